#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

// A decoded or decodable sound, loaded once and shared by the players that use it.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    const std::string& Name() const { return name_; }
    // Length in seconds; 0 when the format does not tell it.
    virtual double Length() const = 0;

protected:
    explicit AudioClip(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

// One voice: an effect player owns a mixer channel, the music player the music
// stream. Play always starts from the beginning (a repeated effect restarts
// and never layers). Mute sets the volume to 0 and keeps playing, so unmuting
// is heard at the position the sound has reached.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    virtual void SetClip(std::shared_ptr<AudioClip> clip) = 0;
    virtual const std::shared_ptr<AudioClip>& Clip() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Takes effect at the next Play.
    virtual void SetLoop(bool isLoop) = 0;
    virtual void SetMute(bool isMuted) = 0;
    // 0..1, applied at once.
    virtual void SetVolume(float volume) = 0;
    virtual bool IsPlaying() const = 0;
    // Seconds since the start of the clip (wrapped when looping); 0 when stopped.
    virtual double Position() const = 0;
};

// Sound output of a device. A real one plays through the sound card; the
// silent one (NullAudioDevice) keeps the same clocks without output, so the
// game behaves the same in tests and on machines without sound.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // True when nothing is heard (no sound card, tests, CI).
    virtual bool IsSilent() const = 0;
    // Loads a clip from the bytes of a sound file (WAV, OGG...); nullptr and a
    // logged warning when the bytes cannot be read.
    virtual std::shared_ptr<AudioClip> LoadClip(std::span<const std::uint8_t> bytes, std::string name) = 0;
    // An effect player with its own channel.
    virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
    // The music player: one stream, one track at a time.
    virtual std::unique_ptr<AudioPlayer> CreateMusicPlayer() = 0;
    // Advances the clock of a silent device by real seconds (the front-end calls
    // it once per frame); a real device runs on the sound card's clock.
    virtual void Advance(double /*seconds*/) {}
};

}  // namespace platform
