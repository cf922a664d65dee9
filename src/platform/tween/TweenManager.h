#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace platform {

class Engine;

// Runs every tween of one engine, in the tween phase of Engine::Step (after
// the sequences, before the deferred destroys).
//
// A tween animates up to four floats (a Vec4; shortcuts use what they need)
// that it reads through a getter once, when it starts, and writes through a
// setter every step. It belongs to an owner node and is resolved through the
// node's handle before every step: when the node is gone (or marked for
// destruction) the tween ends silently, so a setter may hold plain pointers to
// the node and its components. A scene load ends the old scene's tweens this
// way. Making a tween for an owner that is already gone logs a warning and
// gives a dead handle.
//
// Timing: a tween made before the tween phase of a frame advances in that
// frame; one made during the tween phase (inside a callback) first advances in
// the next frame. Its delay and its steps run on scaled time, or on real time
// after SetUpdate(true). Callbacks may make and kill tweens, destroy nodes and
// load scenes (both deferred by the engine).
//
// Most code uses the named shortcuts of TweenShortcuts.h; the generic makers
// below are for values those do not cover.
class TweenManager {
public:
    using Getter = std::function<Vec4()>;
    using Setter = std::function<void(Vec4)>;

    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // From the getter's value at the start to `end` in `seconds`.
    Tween To(NodeId owner, Getter get, Setter set, Vec4 end, float seconds);
    // From `from` to `to` (no getter) through a one-float setter.
    Tween Value(NodeId owner, float from, float to, float seconds, std::function<void(float)> set);
    // Swings around the start value towards `punch` and back, ending on the
    // start value. vibrato: number of half swings; elasticity 0..1: how far
    // the swings go past the start on the other side (0: never).
    Tween Punch(NodeId owner, Getter get, Setter set, Vec4 punch, float seconds, int vibrato,
                float elasticity);
    // Jolts around the start value up to `strength` per component, ending on
    // the start value. vibrato: jolts per second; randomness 0..180: 0
    // alternates sides strictly, 180 is fully random; fadeOut: the jolts shrink
    // to nothing by the end.
    Tween Shake(NodeId owner, Getter get, Setter set, Vec4 strength, float seconds, int vibrato,
                float randomness, bool fadeOut);
    // Moves a point (x, y, z of the Vec4) from its start along a uniform
    // Catmull-Rom curve through every one of `points`, at constant speed along
    // the curve (before easing). A first point equal to the start is skipped.
    // samplesPerSegment: samples per segment of the length table (at least 1).
    Tween Path(NodeId owner, Getter get, Setter set, std::vector<Vec3> points, float seconds,
               int samplesPerSegment);

    // Kills every tween owned by the node (no on-complete).
    void Kill(NodeId owner);
    // Number of tweens running or waiting in their delay.
    int ActiveCount() const;
    // Shakes draw from this generator; tests fix the seed.
    void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }

    // Advances every tween; called by Engine::Step in the tween phase.
    void Update(float scaledDt, float realDt);

private:
    friend class Tween;
    enum class Kind : std::uint8_t { To, Punch, Shake, Path };
    struct Record {
        std::uint32_t generation = 1;
        bool isAlive = false;  // made and not ended
        bool isStarted = false;
        bool isRealTime = false;
        bool isFadeOut = true;
        Kind kind = Kind::To;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        int vibrato = 10;
        float amount = 1;  // punch elasticity or shake randomness
        int samplesPerSegment = 10;
        NodeId owner;
        NodeId link;  // a second node it dies with; none when zero
        float duration = 0;
        double delayLeft = 0;
        double elapsed = 0;
        Vec4 start{0};
        Vec4 target{0};  // end value, punch or shake strength
        Getter get;
        Setter set;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        std::vector<std::shared_ptr<WaitSignal>> waiters;  // coroutines awaiting it
        std::vector<Vec3> points;                          // path: the curve's control points (start first)
        std::vector<float> lengths;                        // path: arc length at every sample
        std::vector<Vec4> shakeOffsets;  // shake: offset at every jolt (first and last zero)
    };

    Tween Make(Kind kind, NodeId owner, Getter get, Setter set, Vec4 target, float seconds);
    Record* Find(const Tween& t);
    const Record* Find(const Tween& t) const;
    bool IsOwnerAlive(const Record& r) const;
    void Begin(Record& r);
    void Advance(Record& r, double dt);
    void Finish(Record& r);
    Vec4 ValueAt(const Record& r, int cycle, float t) const;
    Vec3 PathPoint(const Record& r, float fraction) const;
    Vec4 ShakeOffset(const Record& r, float fraction) const;
    void End(Record& r);
    void Release(std::uint32_t slot);

    // Used by the Tween handle.
    void SetEase(const Tween& t, Ease ease);
    void SetDelay(const Tween& t, float seconds);
    void SetLoops(const Tween& t, int loops, LoopType type);
    void SetOnUpdate(const Tween& t, std::function<void()> callback);
    void SetOnComplete(const Tween& t, std::function<void()> callback);
    void SetRealTime(const Tween& t, bool isRealTime);
    void SetLink(const Tween& t, Node* node);
    void AddWaiter(const Tween& t, std::shared_ptr<WaitSignal> signal);
    void Kill(const Tween& t);
    void Complete(const Tween& t);
    bool IsActive(const Tween& t) const;

    Engine& engine_;
    std::deque<Record> records_;  // a deque: records stay put while callbacks add more
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> running_;  // slots stepped by Update
    std::vector<std::uint32_t> joining_;  // made since the last tween phase began
    std::minstd_rand random_{20161};
};

}  // namespace platform
