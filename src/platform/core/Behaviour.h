#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

namespace platform {

// A component with a lifecycle; every controller of the game is one.
//
// Awake runs once when the behaviour exists and its node is active: at the end
// of the scene build or Engine::Instantiate that made it, at AddComponent
// outside a build, or when its node is first activated. Start runs once before
// its first Update, at the start of the next frame. Update runs every frame
// while active and enabled. OnDestroy runs when its node is destroyed (only if
// Awake ran). Behaviours made during a frame first update on the next frame.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*isPaused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    // Starts a timed sequence owned by this behaviour and runs it up to its
    // first wait. It ends when it returns, when stopped, or when this behaviour
    // is destroyed (its frame is freed then, with every local in it).
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();
    int RunningCoroutineCount() const;
    bool HasCoroutines() const { return !coroutines_.empty(); }

    bool IsAwake() const { return isAwake_; }
    bool IsStarted() const { return isStarted_; }

private:
    friend class Engine;
    struct Running {
        CoroutineId id;
        Coroutine routine;
        std::uint64_t lastFrame = 0;  // frame it last ran in; not stepped again that frame
        bool isStopped = false;
    };
    void StepCoroutines(float scaledDt, float realDt, std::uint64_t frame);
    // Resumes the coroutine now if it still runs and its signal is done.
    void WakeCoroutine(CoroutineId id);

    std::vector<Running> coroutines_;
    int stepping_ = 0;
    bool isAwake_ = false;
    bool isStarted_ = false;
};

}  // namespace platform
