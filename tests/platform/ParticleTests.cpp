/*
 * Runs particle effects through engine steps or direct Simulate calls and checks how many
 * particles are alive, where they are and how they look. An effect starts playing when its
 * component is added, unless playOnAwake was turned off before Awake, and it reads the other
 * settings as it updates, so tests may fill them in afterwards. Random ranges are mostly given
 * equal ends, which makes the expected numbers exact.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/world/ParticleEffect.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60;

// Gives each particle the same lifetime of half a second and turns steady emission off, so a test
// gets only the particles it asks for.
ParticleEffect* MakeEffect(Engine& engine, Vec3 at = {0, 0, 0}) {
    Node* n = engine.CreateNode("effect");
    n->SetLocalPosition(at);
    auto* e = n->AddComponent<ParticleEffect>();
    e->lifetime = {0.5f, 0.5f};
    e->emissionRate = 0;
    return e;
}

}  // namespace

TEST(Particle, BurstSpawnsOnFirstUpdateAndDiesAfterLifetime) {
    Engine engine;
    auto* e = MakeEffect(engine, {1, 2, 0});
    e->burstCount = 12;  // set after AddComponent: the burst still counts
    // Shorter than the lifetime, so emission is over long before the particles die and only the
    // living ones keep IsPlaying true.
    e->duration = 0.25f;
    EXPECT_TRUE(e->IsPlaying());
    EXPECT_EQ(e->ParticleCount(), 0);
    engine.Step(kDt);
    ASSERT_EQ(e->ParticleCount(), 12);
    for (auto& p : e->Particles()) EXPECT_EQ(p.position, Vec2(1, 2));
    for (int i = 0; i < 28; ++i) engine.Step(kDt);  // aged 28 frames: 0.467 s
    EXPECT_EQ(e->ParticleCount(), 12);
    EXPECT_TRUE(e->IsPlaying());
    // The particles have now aged 31 frames, about 0.517 s, which is past their 0.5 s.
    for (int i = 0; i < 3; ++i) engine.Step(kDt);
    EXPECT_EQ(e->ParticleCount(), 0);
    EXPECT_FALSE(e->IsPlaying());
}

TEST(Particle, EmissionRateOverDurationThenStops) {
    Engine engine;
    auto* e = MakeEffect(engine);
    e->emissionRate = 20;
    e->duration = 0.508f;  // off the frame grid, so rounding cannot move the count
    // Longer than the simulated second, so none die and the count equals the number emitted: 0.508
    // * 20 = 10.16, hence 10 whole particles.
    e->lifetime = {10, 10};
    for (int i = 0; i < 60; ++i) engine.Step(kDt);
    // 20 per second for half a second; nothing after the duration.
    EXPECT_EQ(e->ParticleCount(), 10);
    EXPECT_FALSE(e->IsEmitting());
    EXPECT_TRUE(e->IsPlaying());  // particles still alive
}

TEST(Particle, LoopingEmitsUntilStopped) {
    Engine engine;
    auto* e = MakeEffect(engine);
    e->isLooping = true;
    e->duration = 0.25f;
    e->burstCount = 3;
    e->lifetime = {10, 10};
    for (int i = 0; i < 60; ++i) engine.Step(kDt);
    // A burst at the start of each of the four cycles of the second.
    EXPECT_EQ(e->ParticleCount(), 12);
    // Stop makes IsPlaying false at once although 12 particles are alive, unlike an effect that
    // runs out by itself. Passing true removes the particles too.
    e->Stop();
    EXPECT_FALSE(e->IsPlaying());
    for (int i = 0; i < 30; ++i) engine.Step(kDt);
    EXPECT_EQ(e->ParticleCount(), 12);  // no more after Stop
    e->Stop(true);
    EXPECT_EQ(e->ParticleCount(), 0);
}

TEST(Particle, GravitySpeedAndWorldSpace) {
    Engine engine;
    auto* e = MakeEffect(engine);
    e->burstCount = 1;
    e->startSpeed = {2, 2};
    e->directionAngle = 0;  // +x
    e->spreadAngle = 0;
    e->gravity = {0, -10};
    e->lifetime = {5, 5};
    e->Simulate(0);                                // the burst goes out
    e->GetNode().SetLocalPosition({100, 100, 0});  // particles already out stay in the world
    // One step of half a second. Velocity is updated first, to -10 * 0.5 = -5, and the position
    // then moves with the new value, -5 * 0.5 = -2.5. The result depends on the step length:
    // smaller steps would come closer to -1.25.
    e->Simulate(0.5f);
    ASSERT_EQ(e->ParticleCount(), 1);
    const auto& p = e->Particles()[0];
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -5.0f, 1e-4f);
    EXPECT_NEAR(p.position.y, -2.5f, 1e-4f);
}

TEST(Particle, ColourFadesAndSizeScalesOverLife) {
    Engine engine;
    auto* e = MakeEffect(engine);
    e->burstCount = 1;
    e->lifetime = {1, 1};
    e->startSize = {0.2f, 0.2f};
    e->endSizeScale = 0;
    // Equal ends leave nothing to chance in the starting colour.
    e->startColorMin = e->startColorMax = Color{1, 0.5f, 0, 1};
    e->Simulate(0);
    // Half the lifetime has passed, so alpha drops from 1 to 0.5 and size from 0.2 to 0.1. Green
    // stays at its starting 0.5, since only alpha fades.
    e->Simulate(0.5f);
    const auto& p = e->Particles().at(0);
    Color c = e->ColorOf(p);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    EXPECT_NEAR(e->SizeOf(p), 0.1f, 1e-4f);
}

TEST(Particle, SameSeedSameParticlesAndCapHolds) {
    Engine engine;
    auto make = [&](std::uint32_t seed) {
        auto* e = MakeEffect(engine);
        e->seed = seed;
        e->burstCount = 50;
        // Less than the burst of 50, so the cap decides the count.
        e->maxParticles = 20;
        e->startSpeed = {0, 3};
        e->shapeRadius = 0.5f;
        e->Play();
        e->Simulate(0.1f);
        return e;
    };
    auto* a = make(7);
    auto* b = make(7);
    auto* c = make(8);
    ASSERT_EQ(a->ParticleCount(), 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a->Particles()[i].velocity, b->Particles()[i].velocity);
    EXPECT_NE(a->Particles()[0].velocity, c->Particles()[0].velocity);
    // A particle starts at most 0.5 from the centre and travels at most 3 * 0.1 = 0.3.
    for (auto& p : a->Particles()) EXPECT_LE(glm::length(p.position), 0.5f + 0.3f + 1e-4f);
}

TEST(Particle, NotPlayingWithoutPlayOnAwake) {
    Engine engine;
    Node* n = engine.CreateNode("effect");
    // Built as a template would be: settings land before Awake.
    engine.Instantiate([&](Node*) {
        auto* e = n->AddComponent<ParticleEffect>();
        // Instantiate holds Awake back until this function returns. Set after a plain
        // AddComponent, the flag would come too late.
        e->playOnAwake = false;
        e->burstCount = 5;
        return n;
    });
    auto* e = n->GetComponent<ParticleEffect>();
    engine.Step(kDt);
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_EQ(e->ParticleCount(), 0);
    // An explicit Play works whatever playOnAwake says, and the burst goes out with the next
    // update.
    e->Play();
    engine.Step(kDt);
    EXPECT_EQ(e->ParticleCount(), 5);
}
