#include "platform/services/ServiceHost.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/render/Renderer.h"
#include "platform/services/SystemScreen.h"

namespace platform {

ServiceHost& ServiceHost::Get(Engine& engine) {
    if (Node* node = engine.Find(kNodeName))
        if (auto* host = node->GetComponent<ServiceHost>()) return *host;
    Node* node = engine.CreateNode(kNodeName);
    engine.DontDestroyOnLoad(node);
    return *node->AddComponent<ServiceHost>();
}

ServiceHost* ServiceHost::Find(Engine& engine) {
    Node* node = engine.Find(kNodeName);
    return node ? node->GetComponent<ServiceHost>() : nullptr;
}

void ServiceHost::Flush(int rounds) {
    isFlushing_ = true;
    for (int i = 0; i < rounds && !pending_.empty(); ++i) {
        std::vector<Pending> due = std::move(pending_);
        pending_.clear();
        RunInOrder(due);
    }
    isFlushing_ = false;
}

void ServiceHost::RunInOrder(std::vector<Pending>& due) {
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.serial < b.serial;
    });
    for (Pending& p : due) p.answer();
}

void ServiceHost::Post(float seconds, std::function<void()> answer) {
    // An answer posted during this frame's pump waits for the next frame, so
    // no answer ever runs inside the call that asked for it.
    pending_.push_back({clock_ + std::max(0.0f, seconds), ++serial_, std::move(answer)});
}

void ServiceHost::Show(std::shared_ptr<SystemScreen> screen) {
    Engine& engine = GetEngine();
    const Screen& s = engine.GetScreen();
    screen->Attach({float(s.width), float(s.height)});
    std::weak_ptr<SystemScreen> weak = screen;
    Renderer* renderer = &engine.GetRenderer();
    const int id = renderer->AddOverlay([weak, renderer](Device& device) {
        auto shown = weak.lock();
        if (!shown) return;
        shown->BeginDraw(device, *renderer);
        shown->Draw();
        shown->EndDraw();
    });
    engine.GetInput().BeginCapture();
    screens_.push_back({std::move(screen), id});
}

SystemScreen* ServiceHost::Top() const {
    return screens_.empty() ? nullptr : screens_.back().screen.get();
}

void ServiceHost::Update() {
    Engine& engine = GetEngine();
    clock_ += engine.GetTime().unscaledDeltaTime;

    // Due answers in order. An answer may post more; those wait (see Post).
    std::vector<Pending> due;
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [this](const Pending& p) { return p.due > clock_; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    RunInOrder(due);

    if (!screens_.empty()) {
        // Held while it steps: a screen's own callbacks may show another one.
        std::shared_ptr<SystemScreen> top = screens_.back().screen;
        const Screen& s = engine.GetScreen();
        top->Attach({float(s.width), float(s.height)});
        top->Step(engine.GetInput(), engine.GetTime());
    }
    for (std::size_t i = screens_.size(); i-- > 0;)
        if (screens_[i].screen->IsClosed()) TakeDown(i);
}

void ServiceHost::TakeDown(std::size_t index) {
    Shown shown = std::move(screens_[index]);
    screens_.erase(screens_.begin() + std::ptrdiff_t(index));
    GetEngine().GetRenderer().RemoveOverlay(shown.overlayId);
    GetEngine().GetInput().EndCapture();
    shown.screen->Close();
    // Going down with the host (the app ends): nobody is left to be told.
    if (!isShuttingDown_) shown.screen->OnClosed();
}

void ServiceHost::OnDestroy() {
    // Answers still queued are dropped with the host, as a service's pending
    // answers are when the app ends.
    pending_.clear();
    isShuttingDown_ = true;
    while (!screens_.empty()) TakeDown(screens_.size() - 1);
}

}  // namespace platform
