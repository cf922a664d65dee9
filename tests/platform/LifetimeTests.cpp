#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Counter : public Behaviour {
public:
    int calls = 0;
    int sum = 0;
};

struct LifetimeTest : ::testing::Test {
    Engine engine;
    Counter* MakeCounter() { return engine.CreateNode("counter")->AddComponent<Counter>(); }
};

TEST_F(LifetimeTest, BoundCallbackReachesItsOwnerWithArguments) {
    Counter* counter = MakeCounter();
    std::function<void(int)> add = Bind(*counter, [](Counter& self, int n) {
        self.calls += 1;
        self.sum += n;
    });
    add(3);
    add(4);
    EXPECT_EQ(counter->calls, 2);
    EXPECT_EQ(counter->sum, 7);
}

TEST_F(LifetimeTest, BoundCallbackIsDroppedOnceItsOwnerIsMarkedOrGone) {
    Counter* counter = MakeCounter();
    int reached = 0;
    std::function<void()> call = Bind(*counter, [&reached](Counter&) { reached += 1; });
    engine.Destroy(&counter->GetNode());
    call();  // marked for destruction: leaving, so no more calls
    EXPECT_EQ(reached, 0);
    engine.Step(kFrame);
    call();  // freed: the handle resolves to nothing, no use-after-free
    EXPECT_EQ(reached, 0);
}

TEST_F(LifetimeTest, WeakRefDoesNotResolveToANodeThatReusedTheSlot) {
    Counter* counter = MakeCounter();
    WeakRef<Counter> ref(*counter);
    EXPECT_EQ(ref.Get(), counter);
    engine.Destroy(&counter->GetNode());
    engine.Step(kFrame);
    MakeCounter();  // may take the freed slot with a new generation
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(WeakRef<Counter>());
}

}  // namespace
