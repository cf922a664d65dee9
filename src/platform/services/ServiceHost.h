#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"

namespace platform {

class SystemScreen;

// Where the local services hand their answers back and show their screens,
// on the persistent node "ServiceHost". Real services answer later, on the
// main thread; so do these: Post queues a call that runs in this behaviour's
// Update once its delay of real time (not slowed by the time scale) is over.
// Everything here is main-thread only.
class ServiceHost : public Behaviour {
public:
    static constexpr const char* kNodeName = "ServiceHost";

    // The engine's host, made (and kept across scene loads) on first use.
    static ServiceHost& Get(Engine& engine);

    // Runs `answer` after `seconds` of real time, never before the next frame.
    // Answers due in the same frame run in the order they were posted.
    void Post(float seconds, std::function<void()> answer);
    std::size_t PendingCount() const { return pending_.size(); }
    // At quit: runs the answers still queued at once, and those they queue in
    // turn, up to `rounds` times, so a save sent by the quit handler lands
    // before the app ends. Answers to requests that never answer stay lost.
    void Flush(int rounds = 8);
    // Inside Flush: answers that wait for work behind the frame wait for it now.
    bool IsFlushing() const { return isFlushing_; }
    // The engine's host if one was made, else nullptr.
    static ServiceHost* Find(Engine& engine);

    // Shows a screen above everything until it closes; it takes all input
    // from the next frame on. Screens stack: the last shown gets the input.
    void Show(std::shared_ptr<SystemScreen> screen);
    // The topmost screen, or nullptr.
    SystemScreen* Top() const;
    std::size_t ScreenCount() const { return screens_.size(); }

    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        double due;
        std::uint64_t serial;
        std::function<void()> answer;
    };
    struct Shown {
        std::shared_ptr<SystemScreen> screen;
        int overlayId;
    };
    void TakeDown(std::size_t index);
    static void RunInOrder(std::vector<Pending>& due);

    double clock_ = 0;
    std::uint64_t serial_ = 0;
    std::vector<Pending> pending_;
    std::vector<Shown> screens_;
    bool isShuttingDown_ = false;
    bool isFlushing_ = false;
};

}  // namespace platform
