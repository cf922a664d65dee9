/*
 * Plays generated WAV clips through two audio devices. The tests move the null device's clock
 * themselves with Advance, so positions can be compared almost exactly. The SDL device runs on
 * drivers picked through SDL_AUDIODRIVER, which has to be set before Open, and its playback is
 * checked against real delays with wide margins. In both cases a clip is loaded, set on a player
 * and played, then IsPlaying and Position are read.
 */
#include <gtest/gtest.h>

#include "fixtures/Wav.h"

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/device/NullAudioDevice.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlDevice.h"

using namespace platform;

namespace {

using fixtures::Wav;

}  // namespace

TEST(NullAudioDeviceTest, WavLengthReadsHeadersAndRefusesOthers) {
    EXPECT_NEAR(NullAudioDevice::WavLength(Wav(1.5)), 1.5, 1e-6);
    auto cut = Wav(2.0);
    // The 44 bytes are the header; 8000 bytes of samples last 0.5 s at 16000 bytes per second. The
    // length follows the data present, not the size the header declares.
    cut.resize(44 + 8000);  // half a second of the promised two
    EXPECT_NEAR(NullAudioDevice::WavLength(cut), 0.5, 1e-6);
    // Twelve bytes are enough for a RIFF/WAVE preamble, so the signature is what rules this out,
    // not the size.
    std::vector<std::uint8_t> ogg = {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(NullAudioDevice::WavLength(ogg), 0);
    EXPECT_EQ(NullAudioDevice::WavLength({}), 0);
    auto noFormat = Wav(1.0);
    std::memcpy(&noFormat[12], "junk", 4);  // the format chunk renamed: no byte rate
    EXPECT_EQ(NullAudioDevice::WavLength(noFormat), 0);
}

TEST(NullAudioDeviceTest, EffectsEndRestartAndLoopOnTheClock) {
    NullAudioDevice audio;
    auto clip = audio.LoadClip(Wav(1.0), "click");
    auto player = audio.CreatePlayer();
    player->SetClip(clip);
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    audio.Advance(0.4);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->Position(), 0.4, 1e-9);
    player->Play();  // a repeat restarts, never layers
    EXPECT_NEAR(player->Position(), 0.0, 1e-9);
    // The restarted 1.0 s clip runs out. Without looping the player stops and its position returns
    // to 0 instead of resting at the end.
    audio.Advance(1.1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Position(), 0);

    player->SetLoop(true);
    player->Play();
    // Two full passes of the 1.0 s clip leave 2.25 - 2.0 = 0.25 s into the third.
    audio.Advance(2.25);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->Position(), 0.25, 1e-9);
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
}

TEST(NullAudioDeviceTest, MutedMusicKeepsAdvancing) {
    NullAudioDevice audio;
    auto music = audio.CreateMusicPlayer();
    music->SetClip(audio.LoadClip(Wav(10.0), "title"));
    music->SetLoop(true);
    music->Play();
    audio.Advance(1.0);
    music->SetMute(true);
    // Muting does not pause: 1.0 + 2.5 = 3.5 s, still inside the 10 s clip, so looping does not
    // affect the number.
    audio.Advance(2.5);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_NEAR(music->Position(), 3.5, 1e-9);
    music->SetMute(false);
    audio.Advance(0.5);
    EXPECT_NEAR(music->Position(), 4.0, 1e-9);
}

TEST(NullAudioDeviceTest, PlayWithoutAClipDoesNothing) {
    NullAudioDevice audio;
    auto player = audio.CreatePlayer();
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
}

TEST(SdlAudioDeviceTest, DummyDriverMeansSilenceSaidOnce) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log log;
    log.StartCapture();
    EXPECT_EQ(SdlAudioDevice::Open(log), nullptr);
    auto lines = log.StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].second.find("silently"), std::string::npos);

    SdlDeviceOptions options;
    options.isOffscreen = true;
    SdlDevice device(options, log);
    // The device still supplies an audio object under the driver for which Open returned null, and
    // that object reports itself silent.
    ASSERT_NE(device.Audio(), nullptr);
    EXPECT_TRUE(device.Audio()->IsSilent());
}

// The real mixer path, on SDL's disk driver: sound goes to a file at the pace
// of a sound card, so positions advance in real time.
TEST(SdlAudioDeviceTest, MixerPlayersKeepTimeAndMutedMusicGoesOn) {
    // The process id keeps test processes running at the same time from writing to one file.
    auto raw = std::filesystem::temp_directory_path() / ("sl_audio_" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    Log log;
    // Once the device is open the variable goes back to dummy, ahead of the possible skip, so
    // later tests in this process do not pick up the disk driver.
    auto audio = SdlAudioDevice::Open(log);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!audio) GTEST_SKIP() << "no disk audio driver";
    EXPECT_FALSE(audio->IsSilent());
    {
        // The block destroys the players and clips before audio.reset() closes the device they
        // came from.
        auto music = audio->CreateMusicPlayer();
        auto clip = audio->LoadClip(Wav(5.0, 22050), "bgm");
        ASSERT_TRUE(clip);
        music->SetClip(clip);
        music->SetLoop(true);
        music->Play();
        ASSERT_TRUE(music->IsPlaying());
        music->SetMute(true);
        SDL_Delay(400);
        EXPECT_TRUE(music->IsPlaying());
        // The delay is 0.4 s; the bounds leave room for buffering and a slow machine, and stay
        // well below the 5 s at which the loop would wrap.
        EXPECT_GT(music->Position(), 0.2);
        EXPECT_LT(music->Position(), 2.0);

        auto click = audio->CreatePlayer();
        click->SetClip(audio->LoadClip(Wav(0.1, 22050), "click"));
        click->Play();
        EXPECT_TRUE(click->IsPlaying());
        SDL_Delay(400);
        EXPECT_FALSE(click->IsPlaying());
        EXPECT_TRUE(music->IsPlaying());
        music->Stop();
        EXPECT_FALSE(music->IsPlaying());

        std::vector<std::uint8_t> junk = {1, 2, 3};
        auto bad = audio->LoadClip(junk, "junk");
        click->SetClip(bad);
        click->Play();  // undecodable: warned, silent, no crash
        EXPECT_FALSE(click->IsPlaying());
    }
    // The disk driver writes to the file while the device is open, so the device is closed before
    // the file is removed.
    audio.reset();
    std::filesystem::remove(raw);
}
