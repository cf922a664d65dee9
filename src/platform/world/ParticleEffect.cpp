/*
 * Drives a particle effect in three steps per frame: live particles age and move, expired ones are
 * removed, then new ones are emitted. Play only resets counters and raises flags; the particles
 * themselves appear in Simulate, which Update calls with the frame's time. The playing flag does
 * not gate Simulate, so particles left behind by a Stop without clear still finish their life. The
 * random draws share one generator, so their order decides what a given seed produces.
 */
#include "platform/world/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace platform {

namespace {

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    rng_.seed(seed);
    elapsed_ = 0;
    emitDebt_ = 0;
    isPlaying_ = true;
    isEmitting_ = true;
    isBurstPending_ = true;
}

void ParticleEffect::Stop(bool clear) {
    isPlaying_ = false;
    isEmitting_ = false;
    isBurstPending_ = false;
    if (clear) particles_.clear();
}

bool ParticleEffect::IsPlaying() const {
    return isPlaying_ && (isEmitting_ || !particles_.empty());
}

float ParticleEffect::Random(FloatRange range) {
    float t = std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
    return range.min + (range.max - range.min) * t;
}

void ParticleEffect::Emit(int count) {
    Node& node = GetNode();
    Vec2 origin(node.Position());
    // Sizes and speeds follow the node's own scale, not its parents'.
    float scale = std::abs(node.LocalScale().x);
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Particle p;
        if (shapeRadius > 0) {
            float a = Random({0, 6.2831853f});
            // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives
            // half the radius, which encloses a quarter of the area.
            float r = shapeRadius * std::sqrt(Random({0, 1}));
            p.position = origin + Vec2(std::cos(a), std::sin(a)) * r * scale;
        } else {
            p.position = origin;
        }
        float angle = glm::radians(directionAngle + Random({-spreadAngle * 0.5f, spreadAngle * 0.5f}));
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * Random(startSpeed) * scale;
        // The floor keeps the age / lifetime divisions in ColorOf and SizeOf away from zero.
        p.lifetime = std::max(Random(lifetime), 1e-4f);
        p.size = Random(startSize) * scale;
        p.startColor = Lerp(startColorMin, startColorMax, Random({0, 1}));
        particles_.push_back(p);
    }
}

void ParticleEffect::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move what is out first, so new particles start at age 0.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their places under maxParticles in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!isEmitting_) return;
    if (isBurstPending_) {
        isBurstPending_ = false;
        Emit(burstCount);
    }
    float emitTime = dt;
    elapsed_ += dt;
    if (!isLooping && elapsed_ >= duration) {
        // Only the part of the step before the end emits: with duration 1, going from 0.9 to 1.2
        // leaves 0.1 seconds.
        emitTime = std::max(0.0f, dt - (elapsed_ - duration));
        isEmitting_ = false;
    }
    if (emissionRate > 0) {
        emitDebt_ += emissionRate * emitTime;
        int n = int(emitDebt_);
        // The fraction carries over, so low rates still emit: at 0.16 particles per step, the
        // seventh step reaches 1.12, emits one and keeps 0.12.
        emitDebt_ -= float(n);
        Emit(n);
    }
    if (isLooping && duration > 0 && elapsed_ >= duration) {
        // A new cycle: the burst comes again.
        elapsed_ = std::fmod(elapsed_, duration);
        isBurstPending_ = true;
    }
}

void ParticleEffect::Update() {
    const Time& t = GetEngine().GetTime();
    Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    if (isPlaying_ && !isEmitting_ && particles_.empty()) isPlaying_ = false;
}

Color ParticleEffect::ColorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.startColor * Lerp(Color::White(), endColor, t);
}

float ParticleEffect::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (1 + (endSizeScale - 1) * t);
}

}  // namespace platform
