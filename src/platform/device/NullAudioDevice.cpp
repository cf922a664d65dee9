/*
 * Stands in for a sound card by working out from a clock what would be playing. Clips hold only a
 * name and a length read from the WAV header; players store a start time and derive IsPlaying and
 * Position from it on demand, so nothing has to tick them. The device and its players share one
 * state object, so Advance is seen by them all.
 */
#include "platform/device/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

class SilentClip : public AudioClip {
public:
    SilentClip(std::string name, double length) : AudioClip(std::move(name)), length_(length) {}
    double Length() const override { return length_; }

private:
    double length_;
};

// A player whose only output is its clock.
class SilentPlayer : public AudioPlayer {
public:
    explicit SilentPlayer(std::function<double()> now) : now_(std::move(now)) {}

    void SetClip(std::shared_ptr<AudioClip> clip) override {
        // Stopping first keeps the old start time from being applied to the new clip.
        Stop();
        clip_ = std::move(clip);
    }
    const std::shared_ptr<AudioClip>& Clip() const override { return clip_; }
    void Play() override {
        // isStarted_ is set only past this check, which is why IsPlaying can use clip_ without
        // testing it.
        if (!clip_) return;
        startTime_ = now_();
        isStarted_ = true;
        // Copied here so that SetLoop during playback waits for the next Play.
        isLoopingNow_ = isLoop_;
    }
    void Stop() override { isStarted_ = false; }
    void SetLoop(bool isLoop) override { isLoop_ = isLoop; }
    void SetMute(bool /*isMuted*/) override {}
    void SetVolume(float /*volume*/) override {}
    bool IsPlaying() const override {
        if (!isStarted_) return false;
        double length = clip_->Length();
        // A clip of unknown length (0) counts as playing until Stop.
        return isLoopingNow_ || length <= 0 || now_() - startTime_ < length;
    }
    double Position() const override {
        if (!IsPlaying()) return 0;
        double elapsed = now_() - startTime_;
        double length = clip_->Length();
        // With a 2 s clip, 5 s after Play the position is 1 s.
        if (isLoopingNow_ && length > 0) return std::fmod(elapsed, length);
        return elapsed;
    }

private:
    std::function<double()> now_;
    std::shared_ptr<AudioClip> clip_;
    double startTime_ = 0;
    bool isStarted_ = false;
    bool isLoop_ = false;
    bool isLoopingNow_ = false;
};

std::uint32_t ReadLe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

}  // namespace

NullAudioDevice::NullAudioDevice(Clock clock) : state_(std::make_shared<State>()) {
    state_->clock = std::move(clock);
}

std::shared_ptr<AudioClip> NullAudioDevice::LoadClip(std::span<const std::uint8_t> bytes, std::string name) {
    return std::make_shared<SilentClip>(std::move(name), WavLength(bytes));
}

std::unique_ptr<AudioPlayer> NullAudioDevice::CreatePlayer() {
    // The lambda holds its own reference to the state, so a player may outlive the device.
    auto state = state_;
    return std::make_unique<SilentPlayer>([state] { return state->Now(); });
}

std::unique_ptr<AudioPlayer> NullAudioDevice::CreateMusicPlayer() {
    return CreatePlayer();
}

void NullAudioDevice::Advance(double seconds) {
    // Zero and negative steps are ignored, so the manual time never runs backwards.
    if (seconds > 0) state_->manual += seconds;
}

double NullAudioDevice::Now() const {
    return state_->Now();
}

// Walks the RIFF chunks for the byte rate and the data size; 0 means the length could not be
// found. At 176400 bytes per second, 352800 data bytes give 2 s.
double NullAudioDevice::WavLength(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return 0;
    std::uint32_t byteRate = 0;
    std::size_t pos = 12;
    // Chunks are word-aligned; a size running past the end means a cut file.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::uint32_t size = ReadLe32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && pos + 8 + 16 <= bytes.size()) {
            // The byte rate sits 8 bytes into the chunk body, after the 8-byte chunk header.
            byteRate = ReadLe32(chunk + 8 + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) return 0;
            std::size_t available = bytes.size() - (pos + 8);
            // A declared size larger than what is left is cut to the bytes present, so a truncated
            // file reports its shorter length.
            return double(std::min<std::size_t>(size, available)) / byteRate;
        }
        // Odd sizes carry a pad byte: a size of 5 advances 14 bytes, 8 + 5 + 1.
        pos += 8 + std::size_t(size) + (size & 1);
    }
    return 0;
}

}  // namespace platform
