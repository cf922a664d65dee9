#pragma once

#include <functional>
#include <memory>

#include "platform/device/Audio.h"

namespace platform {

// Audio that is never heard but keeps time: players start, loop, end and
// report positions as a real device would, on a clock that the front-end
// advances (Advance) or that the owner supplies (e.g. an engine's real time).
// Used in tests, in CI and when no sound card can be opened.
class NullAudioDevice : public AudioDevice {
public:
    using Clock = std::function<double()>;
    // Without a clock, time moves only through Advance.
    explicit NullAudioDevice(Clock clock = {});

    bool IsSilent() const override { return true; }
    std::shared_ptr<AudioClip> LoadClip(std::span<const std::uint8_t> bytes, std::string name) override;
    std::unique_ptr<AudioPlayer> CreatePlayer() override;
    std::unique_ptr<AudioPlayer> CreateMusicPlayer() override;
    void Advance(double seconds) override;
    // Current clock reading in seconds.
    double Now() const;

    // Length in seconds of a RIFF/WAVE file, 0 when the bytes are not one.
    static double WavLength(std::span<const std::uint8_t> bytes);

private:
    struct State {
        Clock clock;
        double manual = 0;
        double Now() const { return clock ? clock() : manual; }
    };
    std::shared_ptr<State> state_;
};

}  // namespace platform
