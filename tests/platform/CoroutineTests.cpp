/*
 * Checks how the coroutines of a Behaviour advance as Engine::Step runs frames. StartCoroutine
 * runs a body up to its first wait; after that the steps resume it, and RunningCoroutineCount
 * falls when it ends or is stopped. The bodies push numbers into steps, so a test reads from that
 * vector how far each one came. Waits in scaled time follow the engine's timeScale, realtime waits
 * do not, and a routine ends with its behaviour.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/Engine.h"

using namespace platform;

namespace {

// The expected step counts follow from this: 0.25 seconds take 15 steps, 0.5 seconds 30 and one
// second 60.
constexpr float kFrame = 1.0f / 60.0f;

// A behaviour whose sequences write their progress into `steps`.
struct Sequencer : Behaviour {
    std::vector<int> steps;

    Coroutine WaitScaled(float seconds) {
        steps.push_back(1);
        co_await WaitForSeconds(seconds);
        steps.push_back(2);
    }
    Coroutine WaitReal(float seconds) {
        steps.push_back(1);
        co_await WaitForSecondsRealtime(seconds);
        steps.push_back(2);
    }
    Coroutine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame();
            steps.push_back(i);
        }
    }
    Coroutine Throws() {
        co_await NextFrame();
        throw std::runtime_error("broken sequence");
    }
    Coroutine StartsAnother() {
        co_await NextFrame();
        // Frames(1) suspends at its first wait inside this call, so 100 is pushed before its 0.
        StartCoroutine(Frames(1));
        steps.push_back(100);
    }
};

struct CoroutineTest : ::testing::Test {
    Engine engine;
    // Must stay declared after engine: members are initialised in declaration order, and this one
    // creates its node in the engine. The engine owns the component, so the pointer dangles once
    // the node is destroyed.
    Sequencer* seq = engine.CreateNode("seq")->AddComponent<Sequencer>();

    // Steps first and checks afterwards, so the result is at least 1 even when nothing was
    // running; -1 means the limit ran out.
    int StepsUntilDone(int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            engine.Step(kFrame);
            if (seq->RunningCoroutineCount() == 0) return i;
        }
        return -1;
    }
};

}  // namespace

TEST_F(CoroutineTest, RunsAtOnceUpToItsFirstWait) {
    seq->StartCoroutine(seq->WaitScaled(1));
    EXPECT_EQ(seq->steps, (std::vector<int>{1}));
    EXPECT_EQ(seq->RunningCoroutineCount(), 1);
}

TEST_F(CoroutineTest, ScaledWaitTakesItsSecondsInFrames) {
    seq->StartCoroutine(seq->WaitScaled(1));
    EXPECT_EQ(StepsUntilDone(), 60);
    EXPECT_EQ(seq->steps, (std::vector<int>{1, 2}));
}

TEST_F(CoroutineTest, ScaledWaitStopsWhileTimeScaleIsZeroAndRealWaitGoesOn) {
    engine.GetTime().timeScale = 0;
    auto* other = engine.CreateNode("other")->AddComponent<Sequencer>();
    seq->StartCoroutine(seq->WaitScaled(0.5f));
    other->StartCoroutine(other->WaitReal(0.5f));
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
    EXPECT_EQ(other->steps, (std::vector<int>{1, 2})) << "real time is not scaled";
    EXPECT_EQ(seq->steps, (std::vector<int>{1}));
    for (int i = 0; i < 600; ++i) engine.Step(kFrame);
    EXPECT_EQ(seq->steps, (std::vector<int>{1})) << "scaled time stands still at scale 0";
    engine.GetTime().timeScale = 2;
    // None of the wait was used up at scale 0. At scale 2 a step counts as 1/30 second, so the
    // full 0.5 seconds take 15 steps.
    EXPECT_EQ(StepsUntilDone(), 15);
}

TEST_F(CoroutineTest, NextFrameResumesOncePerFrameStartingNextFrame) {
    seq->StartCoroutine(seq->Frames(3));
    EXPECT_TRUE(seq->steps.empty());
    engine.Step(kFrame);
    EXPECT_EQ(seq->steps, (std::vector<int>{0}));
    // The first step wrote 0; the second of these two steps writes 2 and also ends the routine,
    // with no extra frame to remove it.
    EXPECT_EQ(StepsUntilDone(), 2);
}

TEST_F(CoroutineTest, StartedDuringAFrameIsNotSteppedInThatFrame) {
    struct Starter : Sequencer {
        void Update() override {
            // Updates run before the sequences of the same frame, so the new routine must be held
            // back until the next step.
            if (!isStarted) StartCoroutine(Frames(1));
            isStarted = true;
        }
        bool isStarted = false;
    };
    auto* s = engine.CreateNode("s")->AddComponent<Starter>();
    engine.Step(kFrame);
    EXPECT_TRUE(s->steps.empty());
    engine.Step(kFrame);
    EXPECT_EQ(s->steps, (std::vector<int>{0}));
}

TEST_F(CoroutineTest, ARoutineMayStartAnotherWhileItRuns) {
    seq->StartCoroutine(seq->StartsAnother());
    engine.Step(kFrame);
    EXPECT_EQ(seq->steps, (std::vector<int>{100}));
    EXPECT_EQ(StepsUntilDone(), 1);
    EXPECT_EQ(seq->steps, (std::vector<int>{100, 0}));
}

TEST_F(CoroutineTest, StoppedRoutineNeverResumes) {
    CoroutineId id = seq->StartCoroutine(seq->WaitScaled(0.1f));
    CoroutineId frames = seq->StartCoroutine(seq->Frames(100));
    EXPECT_NE(id, frames);
    seq->StopCoroutine(id);
    EXPECT_EQ(seq->RunningCoroutineCount(), 1);
    for (int i = 0; i < 20; ++i) engine.Step(kFrame);
    // Frames wrote 0..19; the stopped wait never wrote its 2 after the 1.
    EXPECT_EQ(seq->steps.front(), 1);
    // The single 2 is the one Frames wrote. The wait of 0.1 seconds would have been over after
    // about 6 of the 20 steps and would have added a second one.
    EXPECT_EQ(std::count(seq->steps.begin(), seq->steps.end(), 2), 1);
    EXPECT_EQ(seq->steps.size(), 21u);
    seq->StopAllCoroutines();
    EXPECT_EQ(seq->RunningCoroutineCount(), 0);
    seq->StopCoroutine(id);  // again: harmless
}

TEST_F(CoroutineTest, EndsWithItsBehaviourMidWait) {
    seq->StartCoroutine(seq->WaitScaled(0.5f));
    Node* node = &seq->GetNode();
    engine.Step(kFrame);
    engine.Destroy(node);
    engine.Step(kFrame);
    EXPECT_EQ(engine.Find("seq"), nullptr);
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);  // a resumed routine would touch freed memory
}

TEST_F(CoroutineTest, DoesNotAdvanceWhileItsNodeIsInactive) {
    seq->StartCoroutine(seq->WaitScaled(0.25f));
    seq->GetNode().SetActive(false);
    // These 60 frames are four times the wait, yet the 15 steps needed after activation show that
    // none of them counted.
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    EXPECT_EQ(seq->steps, (std::vector<int>{1}));
    seq->GetNode().SetActive(true);
    EXPECT_EQ(StepsUntilDone(), 15);
}

TEST_F(CoroutineTest, EndsWithTheSceneItsBehaviourBelongedTo) {
    engine.RegisterScene("A", [](Engine& e) {
        auto* s = e.CreateNode("s")->AddComponent<Sequencer>();
        s->StartCoroutine(s->Frames(1000));
    });
    engine.RegisterScene("B", [](Engine&) {});
    engine.LoadSceneNow("A");
    engine.Step(kFrame);
    engine.LoadSceneNow("B");
    for (int i = 0; i < 5; ++i) engine.Step(kFrame);
    EXPECT_EQ(engine.Find("s"), nullptr);
}

TEST_F(CoroutineTest, AnExceptionFromTheBodyReachesTheFrameAndTheRestGoesOn) {
    seq->StartCoroutine(seq->Throws());
    seq->StartCoroutine(seq->Frames(5));
    // StartCoroutine ran the body only to its first wait, so the exception leaves through Step.
    EXPECT_THROW(engine.Step(kFrame), std::runtime_error);
    // The failed routine is gone; the other one still runs and is removed when done.
    EXPECT_EQ(seq->RunningCoroutineCount(), 1);
    EXPECT_GT(StepsUntilDone(), 0);
    EXPECT_EQ(seq->RunningCoroutineCount(), 0);
}
