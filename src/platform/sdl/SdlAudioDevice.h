#pragma once

#include <memory>

#include "platform/device/Audio.h"

namespace platform {

class Log;

// Sound through SDL_mixer. Each effect player owns a mixer channel; the music
// player uses the single music stream. Made through Open, which returns
// nullptr (and logs why) when no sound card can be used, so the caller falls
// back to NullAudioDevice.
class SdlAudioDevice : public AudioDevice {
public:
    static std::unique_ptr<SdlAudioDevice> Open(Log& log);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsSilent() const override { return false; }
    std::shared_ptr<AudioClip> LoadClip(std::span<const std::uint8_t> bytes, std::string name) override;
    std::unique_ptr<AudioPlayer> CreatePlayer() override;
    std::unique_ptr<AudioPlayer> CreateMusicPlayer() override;

    struct Shared;

private:
    explicit SdlAudioDevice(Log& log);
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform
