#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"

namespace platform {

class AudioClip;
class AudioDevice;
class AudioPlayer;

// Plays one clip through the engine device's audio (an effect channel, or the
// music stream when isMusic). The clip is an asset path without extension,
// loaded on first use; with no device the source keeps time silently on the
// engine's real clock, so logic tests see the same IsPlaying and Time().
// loop, mute and volume may be changed at any time; they reach the player at
// once in Play and otherwise on the next frame.
class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    std::string clipPath;  // e.g. "Sounds/sfx_button"
    bool isMusic = false;  // use the single music stream
    bool loop = false;
    bool mute = false;
    float volume = 1;
    bool playOnAwake = false;

    // Uses a clip loaded elsewhere instead of clipPath.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip();
    // Starts the clip from its beginning (restarting it when it plays).
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip; 0 when stopped.
    double Time() const;

    void Awake() override;
    void Update() override;

private:
    AudioPlayer* EnsurePlayer();
    void ApplySettings();

    std::unique_ptr<AudioDevice> fallback_;  // when the engine has no device
    std::unique_ptr<AudioPlayer> player_;
    std::shared_ptr<AudioClip> clip_;
    std::string loadedPath_;
    bool isClipResolved_ = false;
    bool appliedMute_ = false;
    float appliedVolume_ = -1;
};

}  // namespace platform
