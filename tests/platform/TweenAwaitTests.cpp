/*
 * Checks what a coroutine sees when it awaits a tween: true if the tween completed, false if it
 * ended in another way. The behaviour under test logs each result, and the tests step the engine
 * in fixed frames and compare the log. Other cases remove the behaviour, its node or its scene in
 * mid-wait, where the coroutine must not run on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenShortcuts.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A behaviour whose sequences await tweens and write what they saw into `log`.
struct Awaiting : Behaviour {
    std::vector<std::string> log;
    Node* target = nullptr;
    // Default-made, this is a dead handle; a test assigns a live tween before it starts
    // AwaitPending.
    Tween pending;

    // Two moves in a row, as a chain of on-completes would run them.
    Coroutine TwoMoves() {
        // The link ends the tween together with this behaviour, even though the animated node is a
        // different one.
        bool isFirst = co_await TweenLocalPosition(target, {1, 0, 0}, 0.5f).SetLink(*this);
        log.push_back(isFirst ? "first done" : "first ended");
        log.push_back("frame " + std::to_string(GetEngine().GetTime().frameCount));
        bool isSecond = co_await TweenLocalPosition(target, {2, 0, 0}, 0.5f).SetLink(*this);
        log.push_back(isSecond ? "second done" : "second ended");
    }
    Coroutine AwaitPending() {
        bool isDone = co_await pending;
        log.push_back(isDone ? "done" : "ended");
    }
};

// An engine with a moving node and an awaiting behaviour.
struct World {
    // The order of these members matters: both initialisers below use the engine, and MakeAwaiting
    // reads target, so target has to be set before seq.
    Engine engine;
    Node* target = engine.CreateNode("target");
    Awaiting* seq = MakeAwaiting();

    Awaiting* MakeAwaiting() {
        auto* a = engine.CreateNode("seq")->AddComponent<Awaiting>();
        a->target = target;
        return a;
    }
    void Advance(float seconds) {
        // Adding 0.5 rounds to the nearest frame. Plain truncation could turn 0.25 s into 14 steps
        // instead of 15 when the division lands just below.
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) engine.Step(kFrame);
    }
};

struct TweenAwaitTest : ::testing::Test, World {};

}  // namespace

TEST_F(TweenAwaitTest, ResumesRightAfterOnCompleteInTheSameFrame) {
    std::uint64_t completedIn = 0;
    seq->pending = TweenLocalPosition(target, {1, 0, 0}, 0.5f).OnComplete([&] {
        completedIn = engine.GetTime().frameCount;
        seq->log.push_back("on-complete");
    });
    seq->StartCoroutine(seq->AwaitPending());
    Advance(0.5f);
    ASSERT_EQ(seq->log, (std::vector<std::string>{"on-complete", "done"}));
    // No step runs after the completing one, so equal frame counts prove that the coroutine woke
    // in that same frame.
    EXPECT_EQ(completedIn, engine.GetTime().frameCount);
    EXPECT_EQ(seq->RunningCoroutineCount(), 0);
}

TEST_F(TweenAwaitTest, AFlatChainKeepsTheTimingOfNestedCallbacks) {
    // The nested form: the second move starts from the first one's on-complete.
    Node* other = engine.CreateNode("other");
    TweenLocalPosition(other, {1, 0, 0}, 0.5f).OnComplete([other] {
        TweenLocalPosition(other, {2, 0, 0}, 0.5f);
    });
    seq->StartCoroutine(seq->TwoMoves());
    // The two moves take 30 frames each, so 70 steps cover both and a little rest. Comparing in
    // each frame would show a one-frame gap between the awaited moves.
    for (int i = 0; i < 70; ++i) {
        engine.Step(kFrame);
        ASSERT_FLOAT_EQ(target->LocalPosition().x, other->LocalPosition().x) << "frame " << i;
    }
    EXPECT_EQ(seq->log.front(), "first done");
    EXPECT_FLOAT_EQ(target->LocalPosition().x, 2.0f);
}

TEST_F(TweenAwaitTest, EndsWithoutCompletingResumeWithFalseNextFrame) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and get their
        // world as an argument.
        void (*end)(World&);
    } cases[] = {
        {"killed", [](World& t) { t.seq->pending.Kill(); }},
        {"node destroyed mid-tween", [](World& t) { t.engine.Destroy(t.target); }},
        {"all tweens of the node killed", [](World& t) { KillTweens(t.target); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so a killed tween or destroyed node cannot affect the next
        // one.
        World t;
        t.seq->pending = TweenLocalPosition(t.target, {1, 0, 0}, 1.0f);
        t.seq->StartCoroutine(t.seq->AwaitPending());
        t.Advance(0.25f);
        c.end(t);
        EXPECT_TRUE(t.seq->log.empty());  // never from inside the kill
        // The wake-up with false happens while the engine steps, not within the call that ended
        // the tween.
        t.Advance(2 * kFrame);
        EXPECT_EQ(t.seq->log, std::vector<std::string>{"ended"});
        EXPECT_EQ(t.seq->RunningCoroutineCount(), 0);
    }
}

// No step is needed: StartCoroutine runs the body up to its first real wait, and awaiting a dead
// handle does not wait but yields false.
TEST_F(TweenAwaitTest, ADeadHandleResumesAtOnce) {
    seq->StartCoroutine(seq->AwaitPending());  // pending was never made
    EXPECT_EQ(seq->log, std::vector<std::string>{"ended"});
}

TEST_F(TweenAwaitTest, CompleteWakesTheAwaitingCoroutineAtOnce) {
    seq->pending = TweenLocalPosition(target, {1, 0, 0}, 1.0f);
    seq->StartCoroutine(seq->AwaitPending());
    engine.Step(kFrame);
    // Unlike a kill, this resumes the coroutine before the call returns, so the log is checked
    // without another step.
    seq->pending.Complete();
    EXPECT_EQ(seq->log, std::vector<std::string>{"done"});
}

TEST_F(TweenAwaitTest, ATweenLinkedToABehaviourDiesWithIt) {
    // The tween animates a node that stays; the behaviour that started it goes.
    Tween t = TweenLocalPosition(target, {1, 0, 0}, 1.0f).SetLink(*seq);
    bool isCompleted = false;
    t.OnComplete([&] { isCompleted = true; });
    Advance(0.25f);
    float x = target->LocalPosition().x;
    engine.Destroy(&seq->GetNode());
    // The tween counts as ended as soon as the destroy is requested, before any further step.
    EXPECT_FALSE(t.IsActive());
    Advance(1.0f);
    EXPECT_FLOAT_EQ(target->LocalPosition().x, x);
    EXPECT_FALSE(isCompleted);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

// Here the tween has no link, so it outlives the behaviour and must still reach x = 1 without
// touching the freed coroutine.
TEST_F(TweenAwaitTest, BehaviourDestroyedWhileAwaitingNeverResumes) {
    // The awaited tween belongs to a node that outlives the awaiting behaviour.
    seq->pending = TweenLocalPosition(target, {1, 0, 0}, 0.5f);
    seq->StartCoroutine(seq->AwaitPending());
    Advance(0.25f);
    engine.Destroy(&seq->GetNode());
    engine.Step(kFrame);  // the behaviour is freed here
    Advance(0.5f);        // the tween completes with nobody left to wake (ASan watches)
    EXPECT_FLOAT_EQ(target->LocalPosition().x, 1.0f);
}

TEST_F(TweenAwaitTest, SceneLoadWhileAwaitingEndsTheSequenceWithItsScene) {
    int built = 0;
    Awaiting* inScene = nullptr;
    engine.RegisterScene("next", [&](Engine&) { ++built; });
    engine.RegisterScene("first", [&](Engine& e) {
        Node* n = e.CreateNode("moving");
        inScene = e.CreateNode("seq")->AddComponent<Awaiting>();
        inScene->target = n;
    });
    // Builds the scene within the call, so inScene is set for the next line. After the later scene
    // change that pointer dangles and is not used again.
    engine.LoadSceneNow("first");
    inScene->StartCoroutine(inScene->TwoMoves());
    Advance(0.25f);
    engine.LoadScene("next");
    // Longer than both moves together, so a sequence that wrongly went on would have had time to
    // start its second tween.
    Advance(1.5f);  // no resume, no touch of the freed behaviour or its frame
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(TweenAwaitTest, AnInactiveBehaviourResumesOnceActiveAgain) {
    seq->pending = TweenLocalPosition(target, {1, 0, 0}, 0.25f);
    seq->StartCoroutine(seq->AwaitPending());
    seq->GetNode().SetActive(false);
    // The 0.25 s tween completes while the behaviour is inactive. The result is kept, and the
    // first step after reactivation delivers it as true.
    Advance(0.5f);
    EXPECT_TRUE(seq->log.empty());
    seq->GetNode().SetActive(true);
    engine.Step(kFrame);
    EXPECT_EQ(seq->log, std::vector<std::string>{"done"});
}
