/*
 * Plays a sound through a player that is made on first need and then kept. Play gets the player,
 * resolves clipPath to a clip, passes on loop, mute and volume, and only then starts the sound.
 * Update carries later mute and volume changes across. Clip and player come from the same audio
 * device, the engine's or a private silent one.
 */
#include "platform/device/AudioSource.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/device/Audio.h"
#include "platform/device/Device.h"
#include "platform/device/NullAudioDevice.h"

namespace platform {

namespace {

// The asset store grows a byte loader; until it has one no clip can be found by path.
template <class A>
std::optional<std::vector<std::uint8_t>> LoadClipBytes(A& assets, std::string_view path) {
    // Decided at compile time: the test depends on A, so the LoadBytes branch is not compiled for
    // a store without that method.
    if constexpr (requires { assets.LoadBytes(path); }) {
        auto bytes = assets.LoadBytes(path);
        if (!bytes) return std::nullopt;
        return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
    } else {
        (void)assets;
        (void)path;
        return std::nullopt;
    }
}

}  // namespace

AudioSource::~AudioSource() {
    if (player_) player_->Stop();
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    ApplySettings();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    isClipResolved_ = true;
    // Noting the current path makes Clip() keep this clip; a later change of clipPath makes it
    // load by path again.
    loadedPath_ = clipPath;
    if (player_) player_->SetClip(clip_);
}

const std::shared_ptr<AudioClip>& AudioSource::Clip() {
    if (!isClipResolved_ || loadedPath_ != clipPath) {
        // Marked before loading, so a path that fails warns once and is not retried while clipPath
        // stays the same.
        isClipResolved_ = true;
        loadedPath_ = clipPath;
        clip_.reset();
        if (!clipPath.empty()) {
            Engine& engine = GetEngine();
            auto bytes = LoadClipBytes(engine.GetAssets(), clipPath);
            if (bytes) {
                // This must come first: it sets fallback_ when the engine has no device, and the
                // next line relies on that.
                EnsurePlayer();
                AudioDevice* audio = fallback_ ? fallback_.get() : engine.GetDevice()->Audio();
                clip_ = audio->LoadClip(*bytes, clipPath);
            } else {
                engine.GetLog().Warning("AudioSource: no sound at '" + clipPath + "'");
            }
        }
        if (player_) player_->SetClip(clip_);
    }
    return clip_;
}

AudioPlayer* AudioSource::EnsurePlayer() {
    if (player_) return player_.get();
    Engine& engine = GetEngine();
    AudioDevice* audio = engine.GetDevice() ? engine.GetDevice()->Audio() : nullptr;
    if (!audio) {
        // No device (or one without sound): keep time on the engine's real clock, which tests advance.
        fallback_ = std::make_unique<NullAudioDevice>([&engine] { return engine.GetTime().unscaledTime; });
        audio = fallback_.get();
    }
    // isMusic is read only here; changing it once the player exists has no effect.
    player_ = isMusic ? audio->CreateMusicPlayer() : audio->CreatePlayer();
    player_->SetClip(clip_);
    return player_.get();
}

void AudioSource::ApplySettings() {
    if (!player_) return;
    if (mute != appliedMute_) {
        player_->SetMute(mute);
        appliedMute_ = mute;
    }
    // appliedVolume_ starts at -1, outside 0..1, so a new player gets its volume on the first
    // pass.
    if (volume != appliedVolume_) {
        player_->SetVolume(volume);
        appliedVolume_ = volume;
    }
}

void AudioSource::Play() {
    AudioPlayer* player = EnsurePlayer();
    Clip();
    player->SetLoop(loop);
    ApplySettings();
    player->Play();
}

void AudioSource::Stop() {
    if (player_) player_->Stop();
}

bool AudioSource::IsPlaying() const {
    return player_ && player_->IsPlaying();
}

double AudioSource::Time() const {
    return player_ ? player_->Position() : 0;
}

}  // namespace platform
