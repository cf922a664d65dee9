/*
 * Plays sound effects and music through SDL_mixer. Opening the device yields loaders and players
 * that all hold one shared record: the log, the output format, the pool of mixer channels and the
 * current owner of the music stream. A clip keeps its encoded bytes and decodes them on first
 * play, as a chunk for effects or as a stream for music. Effect players each hold a channel for
 * life, while music players take turns on one stream, so they check ownership before touching it.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

struct SdlAudioDevice::Shared {
    Log* log = nullptr;
    int frequency = 44100;
    int bytesPerFrame = 4;
    // Channels given back by destroyed players, reused before the mixer is asked for more.
    std::vector<int> freeChannels;
    int channelCount = 0;
    const void* musicOwner = nullptr;  // the music player whose track is in the stream
    bool isOpen = false;
};

namespace {

class MixerClip : public AudioClip {
public:
    MixerClip(std::string name, std::vector<std::uint8_t> bytes,
              std::shared_ptr<SdlAudioDevice::Shared> shared)
        : AudioClip(std::move(name)), bytes_(std::move(bytes)), shared_(std::move(shared)) {}
    // This body runs before the members are destroyed, so the music stream is closed while bytes_
    // still exists.
    ~MixerClip() override {
        if (music_) Mix_FreeMusic(music_);
        if (chunk_) Mix_FreeChunk(chunk_);
    }
    // Reports 0 until the clip has been decoded by a first play. A chunk is already in the output
    // format, so bytes give time: 88200 bytes at 44100 Hz and 4 bytes a frame is 88200 / 176400 =
    // 0.5 s. The max turns the mixer's -1 for an unknown music duration into 0.
    double Length() const override {
        if (chunk_) return double(chunk_->alen) / (shared_->frequency * shared_->bytesPerFrame);
        if (music_) return std::max(0.0, Mix_MusicDuration(music_));
        return 0;
    }
    Mix_Chunk* Chunk() {
        if (!chunk_ && !isChunkFailed_) {
            chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes_.data(), int(bytes_.size())), 1);
            if (!chunk_) {
                // Remembered so that a bad clip is tried and logged once, not at each play.
                isChunkFailed_ = true;
                shared_->log->Warning("audio: cannot decode '" + Name() + "': " + Mix_GetError());
            }
        }
        return chunk_;
    }
    Mix_Music* Music() {
        // The stream reads from our bytes while it plays; they live as long as the clip.
        if (!music_ && !isMusicFailed_) {
            music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes_.data(), int(bytes_.size())), 1);
            if (!music_) {
                isMusicFailed_ = true;
                shared_->log->Warning("audio: cannot decode music '" + Name() + "': " + Mix_GetError());
            }
        }
        return music_;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::shared_ptr<SdlAudioDevice::Shared> shared_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    bool isChunkFailed_ = false;
    bool isMusicFailed_ = false;
};

double Seconds() {
    return double(SDL_GetTicks64()) / 1000.0;
}

// Shared by both kinds of player: the clip, the flags and the start time.
class MixerPlayerBase : public AudioPlayer {
public:
    explicit MixerPlayerBase(std::shared_ptr<SdlAudioDevice::Shared> shared) : shared_(std::move(shared)) {}
    void SetClip(std::shared_ptr<AudioClip> clip) override {
        // Stops first, while the old clip is still held, because playback reads from its data.
        Stop();
        clip_ = std::move(clip);
    }
    const std::shared_ptr<AudioClip>& Clip() const override { return clip_; }
    void SetLoop(bool isLoop) override { isLoop_ = isLoop; }
    void SetMute(bool isMuted) override {
        isMuted_ = isMuted;
        ApplyVolume();
    }
    void SetVolume(float volume) override {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        ApplyVolume();
    }
    // Wall-clock time since the start, wrapped for loops: 5.5 s into a looping 2 s clip gives 1.5.
    double Position() const override {
        if (!IsPlaying()) return 0;
        double elapsed = Seconds() - startTime_;
        double length = clip_ ? clip_->Length() : 0;
        return isLoopingNow_ && length > 0 ? std::fmod(elapsed, length) : elapsed;
    }

protected:
    // Muting leaves volume_ alone, so unmuting restores it. With the mixer's maximum of 128, a
    // volume of 0.5 gives 64.
    int MixerVolume() const { return isMuted_ ? 0 : int(std::lround(volume_ * MIX_MAX_VOLUME)); }
    virtual void ApplyVolume() = 0;
    // Unchecked cast: the clip must be one made by LoadClip here.
    MixerClip* Mixer() const { return static_cast<MixerClip*>(clip_.get()); }

    std::shared_ptr<SdlAudioDevice::Shared> shared_;
    std::shared_ptr<AudioClip> clip_;
    double startTime_ = 0;
    float volume_ = 1;
    bool isLoop_ = false;
    // The loop setting at the last start; SetLoop during playback takes effect at the next Play.
    bool isLoopingNow_ = false;
    bool isMuted_ = false;
};

class ChannelPlayer final : public MixerPlayerBase {
public:
    explicit ChannelPlayer(std::shared_ptr<SdlAudioDevice::Shared> shared)
        : MixerPlayerBase(std::move(shared)) {
        if (!shared_->freeChannels.empty()) {
            channel_ = shared_->freeChannels.back();
            shared_->freeChannels.pop_back();
        } else {
            // With channels 0 to 2 all taken, this player gets 3 and the mixer grows to 4.
            channel_ = shared_->channelCount++;
            Mix_AllocateChannels(shared_->channelCount);
        }
        // A reused channel still has its former player's volume.
        ApplyVolume();
    }
    ~ChannelPlayer() override {
        Mix_HaltChannel(channel_);
        shared_->freeChannels.push_back(channel_);
    }
    void Play() override {
        // Halted before the clip is checked, so playing with no usable clip leaves silence.
        Mix_HaltChannel(channel_);
        Mix_Chunk* chunk = clip_ ? Mixer()->Chunk() : nullptr;
        if (!chunk) return;
        ApplyVolume();
        if (Mix_PlayChannel(channel_, chunk, isLoop_ ? -1 : 0) < 0) return;
        startTime_ = Seconds();
        isLoopingNow_ = isLoop_;
    }
    void Stop() override { Mix_HaltChannel(channel_); }
    bool IsPlaying() const override { return Mix_Playing(channel_) != 0; }

private:
    void ApplyVolume() override { Mix_Volume(channel_, MixerVolume()); }
    int channel_ = 0;
};

class MusicPlayer final : public MixerPlayerBase {
public:
    using MixerPlayerBase::MixerPlayerBase;
    ~MusicPlayer() override { Stop(); }
    void Play() override {
        Stop();
        Mix_Music* music = clip_ ? Mixer()->Music() : nullptr;
        if (!music) return;
        Mix_VolumeMusic(MixerVolume());
        // Here 1 means play once, unlike Mix_PlayChannel, where 0 extra loops does.
        if (Mix_PlayMusic(music, isLoop_ ? -1 : 1) < 0) return;
        // Taking ownership also makes any previous owner report that it is not playing.
        shared_->musicOwner = this;
        startTime_ = Seconds();
        isLoopingNow_ = isLoop_;
    }
    void Stop() override {
        // Without this check, stopping or destroying an idle player would cut off another player's
        // track.
        if (shared_->musicOwner != this) return;
        Mix_HaltMusic();
        shared_->musicOwner = nullptr;
    }
    // Ownership outlasts a track that ends by itself, so the stream is asked too.
    bool IsPlaying() const override { return shared_->musicOwner == this && Mix_PlayingMusic(); }
    double Position() const override {
        if (!IsPlaying()) return 0;
        double p = Mix_GetMusicPosition(Mixer()->Music());
        // A negative position means the decoder cannot tell; the wall clock stands in.
        return p >= 0 ? p : MixerPlayerBase::Position();
    }

private:
    void ApplyVolume() override {
        // The stream has one volume, so a player that does not own it must not change it for the
        // one that does. Play applies the stored value later.
        if (shared_->musicOwner == this || !shared_->musicOwner) Mix_VolumeMusic(MixerVolume());
    }
};

}  // namespace

SdlAudioDevice::SdlAudioDevice(Log& log) : shared_(std::make_shared<Shared>()) {
    shared_->log = &log;
}

// Each failure undoes the steps before it and returns null.
std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("audio: no sound device (") + SDL_GetError() + "); running silently");
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // The dummy driver swallows sound at no pace at all: nothing to keep time by.
    if (!driver || std::string_view(driver) == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        log.Info("audio: no sound card (driver '" + std::string(driver ? driver : "none") +
                 "'); running silently");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.Warning(std::string("audio: cannot open the sound device (") + Mix_GetError() +
                    "); running silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(log));
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may not grant what was asked, and clip lengths depend on the real format: 2
    // channels of 16 bits make 4 bytes a frame.
    if (Mix_QuerySpec(&frequency, &format, &channels)) {
        device->shared_->frequency = frequency;
        device->shared_->bytesPerFrame = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    }
    // Drops the channels the mixer opens with, so its count matches channelCount at 0 and players
    // add their own.
    Mix_AllocateChannels(0);
    device->shared_->isOpen = true;
    log.Info(std::string("audio: SDL_mixer on '") + driver + "'");
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // -1 halts every channel.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Copies the bytes, so the caller's buffer may go afterwards. Nothing is decoded yet: corrupt data
// still gives a clip, and the warning comes at its first play.
std::shared_ptr<AudioClip> SdlAudioDevice::LoadClip(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.empty()) {
        shared_->log->Warning("audio: '" + name + "' is empty");
        return nullptr;
    }
    return std::make_shared<MixerClip>(std::move(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                       shared_);
}

std::unique_ptr<AudioPlayer> SdlAudioDevice::CreatePlayer() {
    return std::make_unique<ChannelPlayer>(shared_);
}

std::unique_ptr<AudioPlayer> SdlAudioDevice::CreateMusicPlayer() {
    return std::make_unique<MusicPlayer>(shared_);
}

}  // namespace platform
