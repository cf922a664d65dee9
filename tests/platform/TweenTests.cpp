/*
 * Drives the tween system through a real Engine in fixed steps of a sixtieth of a second and
 * compares the animated values with ones worked out by hand. A shortcut such as TweenScale
 * registers a tween for a node and returns a light handle; each engine step then advances it,
 * writes the value and runs the callbacks. The tests cover timing, loops, handles, node and scene
 * lifetime, punches, shakes, paths and typing. Since the callbacks run inside the step, several
 * tests kill, destroy or create things from there.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/SpriteRenderer.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kEps = 1e-4f;

// Compares each axis within eps. An eps of 0 demands the exact value, which the tests use where a
// tween must land on its end or return to its start without rounding drift.
void ExpectVec(Vec3 actual, Vec3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

struct TweenTest : ::testing::Test {
    // Declared before node, because members are initialised in order and node is created from the
    // engine.
    Engine engine;
    Node* node = engine.CreateNode("target");

    void Run(float seconds) {
        // Rounds instead of truncating: 0.1 s should be 6 frames, and a quotient a hair below 6
        // would otherwise lose one.
        int frames = int(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    float X() const { return node->LocalPosition().x; }
};

}  // namespace

// --- values and timing ------------------------------------------------------

TEST_F(TweenTest, MovesFromTheStartToTheEndOnTheDefaultOutQuad) {
    node->SetLocalPosition({2, 0, 0});
    // OutQuad gives 1 - (1 - 0.5)^2 = 0.75 at half time, so x is 2 + 0.75 * 4 = 5 and y is 0.75 *
    // 4 = 3.
    Tween t = TweenLocalPosition(node, {6, 4, 0}, 0.5f);
    EXPECT_TRUE(t.IsActive());
    Run(0.25f);
    // OutQuad at half time: three quarters of the way.
    ExpectVec(node->LocalPosition(), {5, 3, 0});
    Run(0.25f);
    ExpectVec(node->LocalPosition(), {6, 4, 0}, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TheStartValueIsTakenWhenTheDelayIsOver) {
    int updates = 0;
    TweenLocalPosition(node, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { ++updates; });
    Run(0.25f);
    EXPECT_EQ(updates, 0) << "no steps during the delay";
    node->SetLocalPosition({4, 0, 0});  // moved by someone else before the tween starts
    // Ends the delay and plays half of the one second tween. From the new start, x is 4 + 0.5 * 6
    // = 7; a start value taken at creation would have given 5.
    Run(0.25f + 0.5f);
    EXPECT_NEAR(X(), 7, kEps);
    EXPECT_GT(updates, 0);
}

TEST_F(TweenTest, MadeBetweenFramesOrDuringUpdatesAdvancesInTheSameFrame) {
    TweenValue(node, 0, 1, 1, [&](float v) { node->SetLocalPosition({v, 0, 0}); }).SetEase(Ease::Linear);
    engine.Step(kFrame);
    EXPECT_NEAR(X(), kFrame, kEps);
}

TEST_F(TweenTest, MadeInsideATweenCallbackFirstAdvancesNextFrame) {
    Node* other = engine.CreateNode("other");
    // With no duration this tween completes in the first step, so its callback creates the second
    // tween while the tweens are being advanced. That one has to sit out the rest of the frame.
    TweenValue(node, 0, 1, 0, [](float) {}).OnComplete([&] {
        TweenLocalPosition(other, {1, 0, 0}, 1).SetEase(Ease::Linear);
    });
    engine.Step(kFrame);
    EXPECT_EQ(other->LocalPosition().x, 0);
    engine.Step(kFrame);
    EXPECT_NEAR(other->LocalPosition().x, kFrame, kEps);
}

TEST_F(TweenTest, ScaledTweensWaitWhileTimeIsStoppedRealTimeOnesRun) {
    engine.GetTime().timeScale = 0;
    Node* menu = engine.CreateNode("menu");
    TweenLocalPosition(node, {1, 0, 0}, 0.5f);
    // The true makes this tween run on real time, so a time scale of 0 does not hold it. Its 0.25
    // s delay and 0.5 s duration end exactly at the 0.75 s run below, while the scaled tween has
    // not moved.
    TweenLocalPosition(menu, {1, 0, 0}, 0.5f).SetUpdate(true).SetDelay(0.25f);
    Run(0.75f);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(menu->LocalPosition().x, 1);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheEndInTheNextStep) {
    int completions = 0;
    // Even without a duration nothing is written at creation; the end value and the completion
    // both come with the next step.
    TweenScale(node, Vec3(2), 0).OnComplete([&] { ++completions; });
    engine.Step(kFrame);
    ExpectVec(node->LocalScale(), Vec3(2));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ShortcutsReachTheirTargets) {
    Node* parent = engine.CreateNode("parent");
    parent->SetLocalPosition({10, 0, 0});
    Node* child = parent->CreateChild("child");
    auto* sprite = child->AddComponent<SpriteRenderer>();
    auto* image = node->AddComponent<Image>();
    auto* text = node->AddComponent<Text>();
    float value = 0;
    // The target is in world space: under a parent at x = 10 the child has to end at local x = -9.
    TweenPosition(child, {1, 2, 0}, 0.5f);  // world position under a moved parent
    TweenRotation(node, {0, 0, 360}, 0.5f);
    TweenScale(node, {2, 3, 1}, 0.5f);
    TweenAlpha(image, 0.25f, 0.5f);
    TweenColor(text, Color::Hex(0x3fb6a8), 0.5f);
    TweenAlpha(sprite, 0, 0.5f);
    TweenMaterialFloat(sprite, "_FillAmount", 1, 0.5f);
    TweenValue(node, 5, -5, 0.5f, [&](float v) { value = v; });
    Run(0.5f);
    ExpectVec(child->Position(), {1, 2, 0});
    // The angle reads back as 360, not 0, so a full turn is interpolated as a number and not
    // wrapped.
    ExpectVec(node->LocalEulerAngles(), {0, 0, 360});
    ExpectVec(node->LocalScale(), {2, 3, 1});
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    Color teal = Color::Hex(0x3fb6a8);
    EXPECT_NEAR(text->color.r, teal.r, kEps);
    EXPECT_NEAR(text->color.g, teal.g, kEps);
    EXPECT_NEAR(text->color.b, teal.b, kEps);
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    EXPECT_FLOAT_EQ(sprite->GetMaterialFloat("_FillAmount", -1), 1);
    EXPECT_FLOAT_EQ(value, -5);
}

TEST_F(TweenTest, AnchoredPositionTweensMoveTheRectTransform) {
    auto* rt = RectTransform::Create(engine, "slot");
    rt->SetAnchoredPosition({10, 20});
    // The single-axis forms must leave the other axis alone, so y is still 20 after x has moved,
    // and x is left at 50 while y moves.
    TweenAnchoredPositionX(&rt->GetNode(), 50, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(rt->AnchoredPosition().x, 50, kEps);
    EXPECT_NEAR(rt->AnchoredPosition().y, 20, kEps);
    TweenAnchoredPositionY(&rt->GetNode(), -20, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(rt->AnchoredPosition().y, -20, kEps);
    TweenAnchoredPosition(&rt->GetNode(), {0, 0}, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(rt->AnchoredPosition().x, 0, kEps);
    EXPECT_NEAR(rt->AnchoredPosition().y, 0, kEps);
}

TEST_F(TweenTest, AnchoredTweenOfANodeWithoutRectTransformWarnsAndGivesADeadHandle) {
    // Captures the log around the call so that the warning can be counted and its text checked for
    // the node's name.
    engine.GetLog().StartCapture();
    Tween t = TweenAnchoredPosition(node, {1, 1}, 1);
    auto log = engine.GetLog().StopCapture();
    EXPECT_FALSE(t.IsActive());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, LogLevel::Warning);
    EXPECT_NE(log[0].second.find("'target' has no RectTransform"), std::string::npos);
    t.SetEase(Ease::OutBack).OnComplete([] {}).Kill();  // all no-ops
}

TEST_F(TweenTest, NullTargetsGiveDeadHandles) {
    EXPECT_FALSE(TweenScale(nullptr, Vec3(1), 1).IsActive());
    // TweenAlpha accepts an Image as well as a SpriteRenderer, so a bare nullptr would not say
    // which is meant.
    EXPECT_FALSE(TweenAlpha(static_cast<Image*>(nullptr), 1, 1).IsActive());
    EXPECT_FALSE(TweenText(nullptr, 10).IsActive());
    KillTweens(nullptr);
}

// --- loops ------------------------------------------------------------------

struct LoopCase {
    const char* name;
    LoopType type;
    // A negative count loops without end; 0 plays once, like 1.
    int loops;
    float afterSeconds;  // of a 1 s linear tween from 0 to 10
    float expected;
    // Also decides the expected completions: one when done, otherwise none, so passing from one
    // loop to the next must not count as completing.
    bool isDone;
};

// Test names and listings show the case by its name.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

// TweenTest already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, GoRoundAsTheirTypeSays) {
    const LoopCase& c = GetParam();
    int completions = 0;
    Tween t = TweenLocalPosition(node, {10, 0, 0}, 1)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnComplete([&] { ++completions; });
    Run(c.afterSeconds);
    // Wider than kEps because rounding adds up over many steps: the 101.5 s case alone takes 6090
    // frames.
    EXPECT_NEAR(X(), c.expected, 1e-3f);
    EXPECT_EQ(t.IsActive(), !c.isDone);
    EXPECT_EQ(completions, c.isDone ? 1 : 0);
}

// At 1.25 s a restart is a quarter into its second loop, 2.5, while a yoyo is a quarter of the way
// back, 7.5. Incremental loops each start where the last one ended, so 2.5 s gives 2 * 10 + 5 =
// 25, and running past the end stays at 30. After 101 full loops a yoyo is on a return leg, and
// halfway along it is at 5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenLoops,
    ::testing::Values(LoopCase{"restartMidSecondLoop", LoopType::Restart, 3, 1.25f, 2.5f, false},
                      LoopCase{"restartDone", LoopType::Restart, 3, 3, 10, true},
                      LoopCase{"yoyoGoingBack", LoopType::Yoyo, 2, 1.25f, 7.5f, false},
                      LoopCase{"yoyoEvenEndsAtStart", LoopType::Yoyo, 2, 2, 0, true},
                      LoopCase{"yoyoOddEndsAtEnd", LoopType::Yoyo, 3, 3, 10, true},
                      LoopCase{"incrementalClimbs", LoopType::Incremental, 3, 2.5f, 25, false},
                      LoopCase{"incrementalDone", LoopType::Incremental, 3, 4, 30, true},
                      LoopCase{"endlessYoyo", LoopType::Yoyo, -1, 101.5f, 5, false},
                      LoopCase{"endlessRestart", LoopType::Restart, -1, 50.25f, 2.5f, false},
                      LoopCase{"zeroLoopsPlaysOnce", LoopType::Restart, 0, 1, 10, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TweenTest, YoyoUsesTheEaseMirroredOnTheWayBack) {
    // OutQuad is at 7.5 after half a second. One second later the tween is halfway back, and
    // replaying the curve backwards gives 7.5 again; easing afresh from the far end would give
    // 2.5.
    TweenLocalPosition(node, {10, 0, 0}, 1).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Run(0.5f);
    float forward = X();
    Run(1.0f);
    EXPECT_NEAR(X(), forward, 1e-3f) << "half way back is where half way out was";
}

// --- completion, kill and handles ---------------------------------------------

TEST_F(TweenTest, CompletionRunsExactlyOnceAfterTheLastUpdate) {
    std::vector<std::string> calls;
    Tween t = TweenScale(node, Vec3(2), 0.1f).OnUpdate([&] { calls.push_back("update"); }).OnComplete([&] {
        calls.push_back("complete");
    });
    // Runs far beyond the 0.1 s duration, so an update arriving after the completion would show up
    // as the last call.
    Run(1);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.back(), "complete");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete"), 1);
    // The handle is stale by now, so neither call may run the completion a second time.
    t.Complete();
    t.Kill();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete"), 1);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutOnComplete) {
    bool isCompleted = false;
    Tween t =
        TweenLocalPosition(node, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { isCompleted = true; });
    Run(0.5f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    // Another full second passes to show that the killed tween neither moves on nor jumps to its
    // end: x stays at 5.
    Run(1);
    EXPECT_NEAR(X(), 5, 1e-3f);
    EXPECT_FALSE(isCompleted);
    t.Kill();  // twice: harmless
}

TEST_F(TweenTest, CompleteJumpsToTheEndOfTheLastLoopAndRunsOnCompleteOnce) {
    int completions = 0;
    // The callback captures t by reference, so when it runs it sees the assigned handle and can
    // call back into its own tween.
    Tween t = TweenLocalPosition(node, {10, 0, 0}, 1)
                  .SetLoops(3, LoopType::Incremental)
                  .SetDelay(5)
                  .OnComplete([&] {
                      ++completions;
                      t.Complete();  // from inside its own on-complete: already over
                  });
    node->SetLocalPosition({1, 0, 0});
    t.Complete();  // still in its delay: the start value is taken now
    // The start is 1, so one loop covers 9, and three incremental loops end at 1 + 27 = 28.
    EXPECT_NEAR(X(), 1 + 3 * 9, kEps);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    Run(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompleteOfAnEndlessLoopStopsAtTheEndOfTheCurrentLoop) {
    // An endless tween has no last loop to jump to. At 1.5 s the current loop is the way back,
    // whose end is the start value 0.
    Tween t = TweenLocalPosition(node, {10, 0, 0}, 1).SetLoops(-1, LoopType::Yoyo);
    Run(1.5f);  // on the way back
    t.Complete();
    EXPECT_NEAR(X(), 0, kEps);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, HandlesAreWeakAndNeverReachAReusedSlot) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill();
    none.Complete();
    Tween first = TweenScale(node, Vec3(2), 0.1f);
    first.Kill();
    engine.Step(kFrame);  // the slot is free again
    // May take over the slot that first used. The old handle must then compare unequal and do
    // nothing; if its kill or its endless loops reached this tween, it would not end at 3 on time.
    Tween second = TweenScale(node, Vec3(3), 0.5f);
    first.Kill();
    first.SetLoops(-1).SetEase(Ease::InBack);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
    Run(0.5f);
    ExpectVec(node->LocalScale(), Vec3(3));
}

TEST_F(TweenTest, KillTweensStopsOnlyThatNodesTweens) {
    Node* other = engine.CreateNode("other");
    Tween a = TweenScale(node, Vec3(2), 1);
    Tween b = TweenRotation(node, {0, 0, 90}, 1);
    Tween c = TweenScale(other, Vec3(2), 1);
    // Counts the tweens of the whole engine: two on node and one on the other node, which alone is
    // left after the kill.
    EXPECT_EQ(engine.Tweens().ActiveCount(), 3);
    KillTweens(node);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1);
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTweenOrReplaceItsCallback) {
    int updates = 0;
    // Declared before the assignment because the callback captures it by reference and needs the
    // finished handle to kill itself.
    Tween t;
    t = TweenScale(node, Vec3(2), 1).OnUpdate([&] {
        if (++updates == 3) t.Kill();
    });
    Tween u;
    int replaced = 0;
    // Swaps the callback while it is running. Half a second is 30 frames: the first still runs the
    // old callback and the other 29 run the new one.
    u = TweenScale(engine.CreateNode("u"), Vec3(2), 1).OnUpdate([&] { u.OnUpdate([&] { ++replaced; }); });
    Run(0.5f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(replaced, 29);
}

// --- lifetime -------------------------------------------------------------------

TEST_F(TweenTest, ANodeDestroyedMidTweenNeverCallsBack) {
    auto* image = node->AddComponent<Image>();
    int calls = 0;
    Tween move =
        TweenLocalPosition(node, {10, 0, 0}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Tween fade = TweenAlpha(image, 0, 1).OnComplete([&] { ++calls; });
    Run(0.5f);
    // Clears the updates counted so far, so that anything counted from here on happened after the
    // destruction.
    calls = 0;
    engine.Destroy(node);
    EXPECT_FALSE(move.IsActive()) << "marked for destruction counts as gone";
    Run(2);
    EXPECT_EQ(calls, 0);
    // This tween was made through a component, yet it ends with the node that carries it.
    EXPECT_FALSE(fade.IsActive());
    move.Complete();  // the node is gone: nothing to call
    fade.SetLoops(2).Kill();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, ADestroyRequestedInACallbackStopsLaterTweensOfThatNodeInTheSameFrame) {
    Node* victim = engine.CreateNode("victim");
    int victimUpdates = 0;
    NodeId victimId = victim->Id();
    // Created first, so it is advanced before the victim's tween and destroys the node in the very
    // first frame. The callback runs again in later frames, so it looks the node up by id instead
    // of keeping a pointer that would be stale by then.
    TweenValue(node, 0, 1, 1, [](float) {}).OnUpdate([&] { engine.Destroy(engine.Resolve(victimId)); });
    TweenValue(victim, 0, 1, 1, [](float) {}).OnUpdate([&] { ++victimUpdates; });
    Run(0.5f);
    EXPECT_EQ(victimUpdates, 0);
}

TEST_F(TweenTest, SceneLoadInsideOnCompleteIsSafe) {
    Node* badge = nullptr;
    engine.RegisterScene("Stage", [&](Engine& e) {
        Node* marker = e.CreateNode("marker");
        // Asks for the next scene from inside the callback, while the node that owns the running
        // tween belongs to the scene being left.
        TweenScale(marker, Vec3(2), 0.1f).OnComplete([&e] { e.LoadScene("Menu"); });
        TweenScale(e.CreateNode("slow"), Vec3(2), 1).OnComplete([] { FAIL() << "its scene is gone"; });
    });
    engine.RegisterScene("Menu", [&](Engine& e) {
        // Handed out to the test, which checks that a tween made while the new scene is built
        // plays on normally. It has 0.5 s to finish and gets at least the second run below.
        badge = e.CreateNode("badge");
        TweenScale(badge, Vec3(5), 0.5f);
    });
    engine.LoadSceneNow("Stage");
    Run(0.25f);
    EXPECT_EQ(engine.ActiveSceneName(), "Menu");
    EXPECT_EQ(engine.Find("marker"), nullptr);
    Run(0.5f);
    ExpectVec(badge->LocalScale(), Vec3(5));
}

TEST_F(TweenTest, OnCompleteMayDestroyItsOwnNodeAndChainTheNextTween) {
    Node* next = engine.CreateNode("next");
    TweenScale(node, Vec3(2), 0.1f).OnComplete([&] {
        // The callback carries on after destroying the node it belongs to, so it must outlive this
        // request; the tween it then makes is on another node and is not affected.
        engine.Destroy(node);
        TweenScale(next, Vec3(3), 0.1f);
    });
    Run(0.5f);
    EXPECT_EQ(engine.Find("target"), nullptr);
    ExpectVec(next->LocalScale(), Vec3(3));
}

TEST_F(TweenTest, TweensDieQuietlyWithTheEngine) {
    auto engine2 = std::make_unique<Engine>();
    Node* n = engine2->CreateNode("n");
    bool isCalled = false;
    TweenScale(n, Vec3(2), 1).OnComplete([&] { isCalled = true; });
    engine2->Step(kFrame);
    // Destroys the engine with a tween still running, which must count as neither finishing nor
    // completing it.
    engine2.reset();
    EXPECT_FALSE(isCalled);
}

// --- punch and shake ------------------------------------------------------------

TEST_F(TweenTest, PunchSwingsAndReturnsToTheStartValue) {
    node->SetLocalScale(Vec3(1));
    float highest = 1;
    float lowest = 1;
    // A strength of 0.3 limits the swing to 1.3. The checks ask for more than half of that upwards
    // and for a clear dip below 1, so a punch that barely moves would not pass.
    PunchScale(node, Vec3(0.3f), 0.5f, 10, 1).OnUpdate([&] {
        highest = std::max(highest, node->LocalScale().x);
        lowest = std::min(lowest, node->LocalScale().x);
    });
    Run(0.5f);
    ExpectVec(node->LocalScale(), Vec3(1), 0);
    EXPECT_GT(highest, 1.15f);
    EXPECT_LE(highest, 1.3f + kEps);
    EXPECT_LT(lowest, 0.95f) << "elasticity 1 swings back past the start";
}

TEST_F(TweenTest, PunchWithoutElasticityNeverGoesPastTheStart) {
    node->SetLocalPosition({1, 1, 0});
    float lowest = 1;
    // With the last argument at 0 the swing stays on the side of the punch, so x may come back to
    // 1 but not go below it.
    PunchPosition(node, {0.5f, 0, 0}, 1, 6, 0).OnUpdate([&] { lowest = std::min(lowest, X()); });
    Run(1);
    EXPECT_GE(lowest, 1 - kEps);
    ExpectVec(node->LocalPosition(), {1, 1, 0}, 0);
}

TEST_F(TweenTest, PunchRotationStartsFromTheCurrentAngle) {
    node->SetLocalEulerAngles({0, 0, 45});
    PunchRotation(node, {0, 0, 20}, 0.3f);
    Run(0.1f);
    // Proves that the punch did something before the final check, which an idle tween would also
    // pass.
    EXPECT_NE(node->LocalEulerAngles().z, 45);
    Run(0.2f);
    EXPECT_FLOAT_EQ(node->LocalEulerAngles().z, 45);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndReturnsToTheStart) {
    node->SetLocalPosition({2, 3, 0});
    Vec3 farthest(0);
    bool hasMoved = false;
    // Tracks the largest offset per axis, since each axis has its own strength. The hasMoved flag
    // keeps a shake that stands still from passing.
    ShakePosition(node, 1, {0.4f, 0.2f, 0}).OnUpdate([&] {
        Vec3 off = glm::abs(node->LocalPosition() - Vec3(2, 3, 0));
        farthest = glm::max(farthest, off);
        hasMoved = hasMoved || off.x > 0.05f;
    });
    Run(1);
    ExpectVec(node->LocalPosition(), {2, 3, 0}, 0);
    EXPECT_TRUE(hasMoved);
    EXPECT_LE(farthest.x, 0.4f + kEps);
    EXPECT_LE(farthest.y, 0.2f + kEps);
    EXPECT_EQ(farthest.z, 0) << "no strength on z, no movement on z";
}

TEST_F(TweenTest, ShakeWithFadeOutShrinksAndWithoutKeepsItsSize) {
    auto lateSwing = [&](bool fadeOut) {
        Node* n = engine.CreateNode("shaken");
        float late = 0;
        ShakeRotation(n, 1, {0, 0, 30}, 10, 0, fadeOut).OnUpdate([&] {
            // Looks only at the last fifth of the shake, where fading out makes the difference:
            // the faded swing must stay under 9 degrees and the steady one must exceed 24.
            if (engine.GetTime().time > 0.8) late = std::max(late, std::abs(n->LocalEulerAngles().z));
        });
        Run(1);
        EXPECT_FLOAT_EQ(n->LocalEulerAngles().z, 0);
        // Rewinds the clock for the second call. Otherwise its time would start near 1 and every
        // frame would count as late.
        engine.GetTime().time = 0;
        return late;
    };
    float faded = lateSwing(true);
    float steady = lateSwing(false);
    EXPECT_LT(faded, 0.3f * 30);
    EXPECT_GT(steady, 0.8f * 30);
}

TEST_F(TweenTest, ShakeScaleIsRepeatableWithAFixedSeed) {
    auto sample = [&] {
        // Seeds again for each sample so that both shakes draw the same random numbers.
        engine.Tweens().SetRandomSeed(7);
        node->SetLocalScale(Vec3(1));
        ShakeScale(node, 0.5f, Vec3(0.5f), 20, 180);
        Run(0.2f);
        Vec3 s = node->LocalScale();
        // Lets the shake finish before returning, so that it cannot overlap the one in the next
        // sample.
        Run(0.3f);
        return s;
    };
    Vec3 a = sample();
    Vec3 b = sample();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Vec3(1));
}

// --- paths ------------------------------------------------------------------------

TEST_F(TweenTest, PathPassesThroughEveryPointAtSteadySpeedAndEndsOnTheLast) {
    node->SetLocalPosition({0, 0, 0});
    std::vector<Vec3> points{{2, 1, 0}, {4, -1, 0}, {6, 3, 0}, {3, 5, 0}};
    std::vector<float> closest(points.size(), std::numeric_limits<float>::max());
    std::vector<float> stepLengths;
    Vec3 last = node->Position();
    // Linear easing is needed for the speed check, since any other curve would change the step
    // lengths by itself. The callback records how near each point was passed and how far each step
    // went.
    TweenPath(node, points, 2, 20).SetEase(Ease::Linear).OnUpdate([&] {
        Vec3 p = node->Position();
        for (std::size_t i = 0; i < points.size(); ++i)
            closest[i] = std::min(closest[i], glm::distance(p, points[i]));
        stepLengths.push_back(glm::distance(p, last));
        last = p;
    });
    // Fine steps so the samples land close to each point.
    for (int i = 0; i < 2000; ++i) engine.Step(0.001f);
    // The straight legs alone add up to about 13.1, so each of the 2000 steps covers somewhat more
    // than 0.006 and a sample falls well within 0.02 of a point on the path.
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_LT(closest[i], 0.02f) << "point " << i;
    ExpectVec(node->Position(), points.back(), 0);
    // Leaves out the last step, which may be cut short by the end of the path.
    auto [shortest, longest] = std::minmax_element(stepLengths.begin(), stepLengths.end() - 1);
    EXPECT_LT(*longest / *shortest, 1.05f) << "constant speed along the curve";
}

TEST_F(TweenTest, PathSkipsAFirstPointEqualToTheStartAndWorksUnderAParent) {
    Node* parent = engine.CreateNode("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale(Vec3(2));
    Node* token = parent->CreateChild("token");
    token->SetLocalPosition({0, 0, 0});  // world (10, 0)
    // The points are in world space and the first is where the token already stands, which would
    // make a leg of no length.
    TweenPath(token, {{10, 0, 0}, {12, 2, 0}, {14, 0, 0}}, 0.5f);
    Run(0.5f);
    ExpectVec(token->Position(), {14, 0, 0});
    // The parent's offset and scale are undone: (14 - 10) / 2 = 2.
    ExpectVec(token->LocalPosition(), {2, 0, 0});
}

TEST_F(TweenTest, PathWithIncrementalLoopsCarriesOn) {
    // One pass moves the node from 0 to x = 2, and the second repeats the whole path shifted by
    // that much, ending at 4.
    TweenPath(node, {{1, 1, 0}, {2, 0, 0}}, 0.5f).SetLoops(2, LoopType::Incremental);
    Run(1);
    ExpectVec(node->Position(), {4, 0, 0});
}

// --- typing -----------------------------------------------------------------------

TEST_F(TweenTest, TypingCountsOnlyVisibleCharacters) {
    auto* text = node->AddComponent<Text>();
    // Eight visible code points (one of them two bytes); the tags take no time.
    text->text = "<b>Hé</b> <color=#ff0000>there</color>";
    std::vector<int> seen;
    // Eight characters at 8 per second take one second, so half of them are visible after 0.5 s.
    Tween t = TweenText(text, 8).OnUpdate([&] { seen.push_back(text->visibleCharacters); });
    EXPECT_EQ(text->VisibleLength(), 8);
    Run(0.5f);
    EXPECT_EQ(text->visibleCharacters, 4);
    // Checked before the end, because the -1 that stands for all characters would break the rising
    // order.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    Run(0.5f);
    EXPECT_EQ(text->visibleCharacters, -1) << "all shown at the end";
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TypingAnEmptyTextEndsAtOnce) {
    auto* text = node->AddComponent<Text>();
    int completions = 0;
    // No visible characters means no typing time, so the tween completes in its first step and
    // still leaves the count at -1.
    TweenText(text, 20).OnComplete([&] { ++completions; });
    engine.Step(kFrame);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(text->visibleCharacters, -1);
}

// --- generic ------------------------------------------------------------------------

TEST_F(TweenTest, GenericTweenOfFourValues) {
    Vec4 value(0, 1, 2, 3);
    // Works on any value through a getter and a setter, here with the node only as owner.
    // InOutSine is at one half in the middle, so x goes from 0 to 2 and w from 3 down to 2.
    Tween t = engine.Tweens()
                  .To(
                      node->Id(), [&] { return value; }, [&](Vec4 v) { value = v; }, Vec4(4, 3, 2, 1), 0.5f)
                  .SetEase(Ease::InOutSine);
    Run(0.25f);
    EXPECT_NEAR(value.x, 2, 1e-3f);
    EXPECT_NEAR(value.w, 2, 1e-3f);
    Run(0.25f);
    EXPECT_EQ(value, Vec4(4, 3, 2, 1));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, GenericTweenOfADeadOwnerIsRefusedWithAWarning) {
    // Taken while the node still exists; the tween is then asked for with the id of an owner that
    // is already marked for destruction.
    NodeId id = node->Id();
    engine.Destroy(node);
    engine.GetLog().StartCapture();
    Tween t = engine.Tweens().Value(id, 0, 1, 1, [](float) {});
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(engine.GetLog().StopCapture().size(), 1u);
}

TEST_F(TweenTest, ALinkedTweenEndsWithItsLinkToo) {
    Node* controller = engine.CreateNode("controller");
    bool isCalled = false;
    // The link is a second node the tween depends on besides its target. Destroying it halfway
    // ends the tween without completing it, and the target itself stays.
    Tween t = TweenScale(node, Vec3(2), 0.5f).SetLink(controller).OnComplete([&] { isCalled = true; });
    Run(0.25f);
    engine.Destroy(controller);
    Run(0.5f);
    EXPECT_FALSE(isCalled);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NE(engine.Find("target"), nullptr);
}

TEST_F(TweenTest, TypingWithADelayHidesTheTextUntilItStarts) {
    auto* text = node->AddComponent<Text>();
    text->text = "Case closed";
    TweenText(text, 11).SetDelay(0.5f);
    // Holds before any step has run, so the full text does not flash up during the delay.
    EXPECT_EQ(text->visibleCharacters, 0);
    Run(0.5f);
    EXPECT_EQ(text->visibleCharacters, 0);
    Run(0.5f);
    // Half of the one second typing time gives 5.5 of 11 characters, and only whole ones are
    // shown.
    EXPECT_EQ(text->visibleCharacters, 5);
}

TEST_F(TweenTest, KillingATweenStillInItsDelayLeavesTheValueAlone) {
    node->SetLocalPosition({3, 0, 0});
    int calls = 0;
    Tween t =
        TweenLocalPosition(node, {10, 0, 0}, 0.2f).SetDelay(0.5f).OnUpdate([&] { ++calls; }).OnComplete([&] {
            ++calls;
        });
    Run(0.25f);
    // Killed before the delay is over, so no start value was used and nothing was written: x is
    // still 3 and neither callback has run.
    t.Kill();
    Run(1);
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(calls, 0);
}
