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

namespace {

// Resolves another node's behaviour from its destructor, as a pause token
// held by a window does when the whole engine goes down.
class Reacher : public Behaviour {
public:
    WeakRef<Counter> other;
    bool* isReachedFreed = nullptr;
    ~Reacher() override {
        if (isReachedFreed) *isReachedFreed = other.Get() != nullptr;
    }
};

TEST_F(LifetimeTest, HandlesResolveToNothingWhileTheEngineIsTornDown) {
    bool isReached = true;
    {
        auto local = std::make_unique<Engine>();
        // The counter's node is made first, so it is freed before the reacher.
        Counter* counter = local->CreateNode("counter")->AddComponent<Counter>();
        Reacher* reacher = local->CreateNode("reacher")->AddComponent<Reacher>();
        reacher->other = WeakRef<Counter>(*counter);
        reacher->isReachedFreed = &isReached;
        local->Step(kFrame);
    }
    EXPECT_FALSE(isReached);
}

}  // namespace
