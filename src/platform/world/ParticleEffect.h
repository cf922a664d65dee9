#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/world/Sprite.h"

namespace platform {

// A small particle system: a burst and/or a steady emission of particles that
// fly from the node's world position, fall with gravity and fade over their
// life. Particles live in world space (moving the node does not drag the ones
// already out). Simulated in Update on scaled time (or real time); drawn in the
// world pass by sorting layer and order like a sprite.
class ParticleEffect : public Behaviour {
public:
    struct FloatRange {
        float min = 0;
        float max = 0;
    };
    struct Particle {
        Vec2 position{0, 0};  // world units
        Vec2 velocity{0, 0};  // world units per second
        float age = 0;        // seconds
        float lifetime = 1;   // seconds
        float size = 0.1f;    // world units, edge of the square
        Color startColor = Color::White();
    };

    // --- settings (read at Play and while emitting) -----------------------
    bool playOnAwake = true;
    // Seconds of emission per cycle; a looping effect emits until stopped.
    float duration = 1;
    bool isLooping = false;
    // Particles emitted at once when a cycle begins.
    int burstCount = 0;
    // Particles per second while emitting.
    float emissionRate = 10;
    FloatRange lifetime{0.5f, 1.0f};
    FloatRange startSpeed{0.5f, 1.5f};  // world units per second
    FloatRange startSize{0.05f, 0.1f};  // world units
    // Each particle's start colour is picked between these two.
    Color startColorMin = Color::White();
    Color startColorMax = Color::White();
    // Multiplies the start colour at the end of a particle's life (lerped):
    // the default fades to transparent.
    Color endColor = Color::White().WithAlpha(0);
    // Size at the end of life as a multiple of the start size.
    float endSizeScale = 1;
    Vec2 gravity{0, 0};  // world units per second squared
    // Launch direction in degrees (0 = +x, 90 = up) and the cone around it.
    float directionAngle = 90;
    float spreadAngle = 360;
    // Particles start anywhere within this radius of the node (world units).
    float shapeRadius = 0;
    int maxParticles = 500;
    std::uint32_t seed = 1;
    bool useUnscaledTime = false;
    // Picture of one particle; a plain square when empty.
    std::shared_ptr<Sprite> sprite;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    // --- control ----------------------------------------------------------
    // Starts a new cycle (restarting the random sequence from seed); the burst
    // goes out on the next Update, so settings made right after Play count.
    void Play();
    // Stops emitting; live particles finish their life unless clear is true.
    void Stop(bool clear = false);
    // From Play until Stop, or until a non-looping effect has finished
    // emitting and its last particle has died.
    bool IsPlaying() const;
    bool IsEmitting() const { return isEmitting_; }
    int ParticleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Colour and size of a live particle at its current age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Advances the simulation by dt seconds (Update calls it with the frame time).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;

private:
    void Emit(int count);
    float Random(FloatRange range);

    std::vector<Particle> particles_;
    std::mt19937 rng_{1};
    float elapsed_ = 0;
    float emitDebt_ = 0;
    bool isPlaying_ = false;
    bool isEmitting_ = false;
    bool isBurstPending_ = false;
};

}  // namespace platform
