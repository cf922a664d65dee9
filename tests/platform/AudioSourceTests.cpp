/*
 * Checks how audio sources start, mute, loop, stop and pick their clip, measured in engine frames.
 * The fixture registers two generated WAV clips by path, Make puts a source on a new node, and
 * Advance steps the engine so that the play position moves. Positions are compared with a small
 * tolerance since they build up from frame steps.
 */
#include <gtest/gtest.h>

#include "fixtures/Wav.h"

#include <cstring>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/device/Audio.h"
#include "platform/device/AudioSource.h"
#include "platform/device/NullAudioDevice.h"

using namespace platform;

namespace {

using fixtures::Wav;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.GetAssets().AddBytes("Sounds/bgm_title", Wav(4.0));
        engine.GetAssets().AddBytes("Sounds/sfx_button", Wav(0.25));
    }
    AudioSource* Make(const std::string& clip, bool isMusic = false) {
        auto* s = engine.CreateNode(clip)->AddComponent<AudioSource>();
        s->clipPath = clip;
        s->isMusic = isMusic;
        return s;
    }
    void Advance(double seconds) {
        // Adding 0.5 rounds to whole frames: 0.1 s gives int(6.5), so 6 steps. Plain truncation
        // could drop a frame when the product falls just below a whole number.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine.Step(1.0f / 60);
    }
    Engine engine;
};

}  // namespace

TEST_F(AudioSourceTest, MutedMusicKeepsItsPositionAdvancing) {
    AudioSource* bgm = Make("Sounds/bgm_title", true);
    bgm->loop = true;
    bgm->Play();
    Advance(1.0);
    bgm->mute = true;
    Advance(1.5);
    EXPECT_TRUE(bgm->IsPlaying());
    // 1.0 s audible and 1.5 s muted add up to 2.5 s, so muting silences the source without pausing
    // it.
    EXPECT_NEAR(bgm->Time(), 2.5, 0.02);
    bgm->mute = false;
    Advance(2.0);  // wraps past the 4 s end
    EXPECT_NEAR(bgm->Time(), 0.5, 0.02);
}

TEST_F(AudioSourceTest, EffectEndsAndARepeatRestartsIt) {
    AudioSource* click = Make("Sounds/sfx_button");
    click->Play();
    Advance(0.1);
    EXPECT_TRUE(click->IsPlaying());
    click->Play();
    EXPECT_NEAR(click->Time(), 0.0, 1e-6);
    // Twice the length of the 0.25 s clip, which does not loop here.
    Advance(0.5);
    EXPECT_FALSE(click->IsPlaying());
    click->Play();
    click->Stop();
    EXPECT_FALSE(click->IsPlaying());
    EXPECT_EQ(click->Time(), 0);
}

TEST_F(AudioSourceTest, MissingClipWarnsAndStaysQuiet) {
    engine.GetLog().StartCapture();
    AudioSource* none = Make("Sounds/no_such_sound");
    none->Play();
    Advance(0.1);
    EXPECT_FALSE(none->IsPlaying());
    bool isWarned = false;
    // One matching warning is enough; other captured messages do not matter.
    for (auto& [level, message] : engine.GetLog().StopCapture())
        isWarned =
            isWarned || (level == LogLevel::Warning && message.find("no_such_sound") != std::string::npos);
    EXPECT_TRUE(isWarned);
}

TEST_F(AudioSourceTest, ClipSetInCodeAndChangedPathAreUsed) {
    NullAudioDevice audio;
    AudioSource* s = Make("");
    s->SetClip(audio.LoadClip(Wav(1.0), "made"));
    s->Play();
    Advance(0.5);
    EXPECT_TRUE(s->IsPlaying());
    s->clipPath = "Sounds/sfx_button";  // a new path is loaded at the next Play
    s->Play();
    ASSERT_TRUE(s->Clip());
    EXPECT_EQ(s->Clip()->Name(), "Sounds/sfx_button");
    // The 0.25 s effect is over by now, while the 1 s clip, had it been restarted, would still be
    // playing.
    Advance(0.5);
    EXPECT_FALSE(s->IsPlaying());
}
