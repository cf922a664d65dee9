#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <limits>
#include <stdexcept>

#include "platform/assets/Assets.h"
#include "platform/core/WorkerPool.h"
#include "platform/device/Device.h"
#include "platform/device/Input.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {

// What a frame gives background jobs when there are no worker threads: a
// decode may overrun it, but the queue moves every frame.
constexpr auto kJobSlice = std::chrono::milliseconds(4);

}  // namespace

Engine::Engine() : Engine(WorkerPool::DefaultSize()) {}

Engine::Engine(unsigned workerThreads)
    : workers_(std::make_unique<WorkerPool>(workerThreads)),
      input_(std::make_unique<Input>()),
      tweens_(std::make_unique<TweenManager>(*this)),
      assets_(std::make_unique<Assets>(log_, *workers_)),
      ui_(std::make_unique<UiSystem>(*this)),
      renderer_(std::make_unique<Renderer>(*this)) {}

Engine::~Engine() {
    // Behaviours hear OnDestroy before anything they may reach is gone. An
    // index loop: an OnDestroy may still make nodes, which are told as well.
    for (std::size_t i = 0; i < roots_.size(); ++i) NotifyDestroy(roots_[i].get());
    // Every handle dies before any node is freed: a destructor that resolves
    // one (a pause token letting go, say) gets nothing rather than a freed node.
    for (Slot& s : slots_) {
        if (s.node) s.node->isDestroyed_ = true;
        s.node = nullptr;
        ++s.generation;
    }
    roots_.clear();
}

// --- scenes ---------------------------------------------------------------

void Engine::RegisterScene(std::string_view name, SceneBuilder builder) {
    scenes_[std::string(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

void Engine::SetSceneArt(std::string_view name, std::vector<std::string> paths) {
    sceneArt_[std::string(name)] = std::move(paths);
}

void Engine::PrefetchSceneArt(std::string_view name) {
    if (auto it = sceneArt_.find(name); it != sceneArt_.end())
        assets_->Prefetch("scene " + std::string(name), it->second);
}

void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name))
        throw std::invalid_argument("LoadScene: no scene named '" + std::string(name) +
                                    "' is registered; register it with RegisterScene first");
    pendingScene_ = std::string(name);
}

void Engine::LoadSceneNow(std::string_view name) {
    if (isInFrame_)
        throw std::logic_error(
            "LoadSceneNow called during a frame; use LoadScene, which waits for the frame end");
    if (isLoadingScene_)
        throw std::logic_error(
            "LoadSceneNow called while a scene loads; use LoadScene, which waits for the frame end");
    if (!HasScene(name))
        throw std::invalid_argument("LoadSceneNow: no scene named '" + std::string(name) + "' is registered");
    pendingScene_.clear();
    DoSceneLoad(std::string(name));
}

void Engine::DoSceneLoad(const std::string& name) {
    isLoadingScene_ = true;
    struct LoadGuard {
        bool& flag;
        ~LoadGuard() { flag = false; }
    } guard{isLoadingScene_};
    // Everything of the old scene goes, except the persistent roots. Ids, not
    // pointers: an OnDestroy may destroy other roots first.
    std::vector<NodeId> doomed;
    for (auto& r : roots_)
        if (!r->isPersistent_) doomed.push_back(r->Id());
    for (NodeId id : doomed)
        if (Node* n = Resolve(id)) DestroyNow(n);
    // Destroys asked for before the load, or by OnDestroy during it, may name
    // persistent nodes; they are carried out, not dropped.
    RunPendingDestroys();
    std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) { return Resolve(d.id) == nullptr; });
    activeScene_ = name;
    auto builder = scenes_.find(name)->second;  // copy: the builder may register scenes
    BeginBuild();
    try {
        builder(*this);
    } catch (...) {
        EndBuild();
        assets_->LetGo("scene " + name);
        throw;
    }
    EndBuild();
    // The scene holds what it draws now.
    assets_->LetGo("scene " + name);
    log_.Info("scene loaded: " + name);
}

// --- nodes ----------------------------------------------------------------

Node* Engine::CreateNode(std::string name, Node* parent) {
    TreeChanged();
    auto owned = std::unique_ptr<Node>(new Node(*this, std::move(name)));
    Node* raw = owned.get();
    raw->id_ = Register(raw);
    raw->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        roots_.push_back(std::move(owned));
    return raw;
}

Node* Engine::Instantiate(const Prefab& prefab, Node* parent) {
    BeginBuild();
    Node* root = nullptr;
    try {
        root = prefab(parent);
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
    return root;
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Wake in creation order; Awake may create more behaviours, which wake too.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Node* n = Resolve(pendingAwake_[i]);
        if (n && n->IsActiveInHierarchy()) AwakeSubtree(n);
    }
    pendingAwake_.clear();
}

void Engine::OnBehaviourAdded(Behaviour* b) {
    Node& n = b->GetNode();
    if (IsBuilding()) {
        pendingAwake_.push_back(n.Id());
        return;
    }
    if (n.IsActiveInHierarchy() && !b->isAwake_) {
        b->isAwake_ = true;
        b->Awake();
    }
}

void Engine::AwakeSubtree(Node* node) {
    if (!node->IsActiveSelf() || node->isDestroyed_) return;
    // Components may be added during Awake; index loops keep that safe.
    for (std::size_t i = 0; i < node->behaviours_.size(); ++i) {
        Behaviour* b = node->behaviours_[i];
        if (!b->isAwake_) {
            b->isAwake_ = true;
            b->Awake();
        }
    }
    for (std::size_t i = 0; i < node->children_.size(); ++i) AwakeSubtree(node->children_[i].get());
}

void Engine::Destroy(Node* node, float delaySeconds) {
    if (!node || node->isDestroyed_) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({node->Id(), time_.time + delaySeconds});
        return;
    }
    node->isDestroyed_ = true;
    pendingDestroys_.push_back(node->Id());
}

void Engine::DontDestroyOnLoad(Node* node) {
    if (node->parent_) node->SetParent(nullptr, true);
    node->isPersistent_ = true;
}

Node* Engine::Find(std::string_view name) const {
    for (int pass = 0; pass < 2; ++pass)
        for (auto& r : roots_) {
            if (r->isPersistent_ != (pass == 1)) continue;
            if (Node* found = FindAlive(r.get(), name)) return found;
        }
    return nullptr;
}

Node* Engine::FindAlive(Node* node, std::string_view name) const {
    if (node->isDestroyed_) return nullptr;
    if (node->name_ == name) return node;
    for (auto& c : node->children_)
        if (Node* found = FindAlive(c.get(), name)) return found;
    return nullptr;
}

Node* Engine::Resolve(NodeId id) const {
    if (!id || id.index > slots_.size()) return nullptr;
    const Slot& s = slots_[id.index - 1];
    return s.generation == id.generation ? s.node : nullptr;
}

NodeId Engine::Register(Node* node) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slots_.push_back({});
        index = std::uint32_t(slots_.size() - 1);
    }
    slots_[index].node = node;
    ++liveNodes_;
    return {index + 1, slots_[index].generation};
}

void Engine::Unregister(Node* node) {
    Slot& s = slots_[node->id_.index - 1];
    s.node = nullptr;
    ++s.generation;  // every old handle now resolves to nothing
    freeSlots_.push_back(node->id_.index - 1);
    --liveNodes_;
}

void Engine::NotifyDestroy(Node* node) {
    // Children first, as a subtree goes down from the leaves.
    for (std::size_t i = 0; i < node->children_.size(); ++i) NotifyDestroy(node->children_[i].get());
    // Index loops: an OnDestroy may add components or listeners.
    for (std::size_t i = 0; i < node->behaviours_.size(); ++i) {
        Behaviour* b = node->behaviours_[i];
        b->StopAllCoroutines();
        if (b->isAwake_) b->OnDestroy();
    }
    for (std::size_t i = 0; i < destroyListeners_.size(); ++i) destroyListeners_[i](*node);
}

void Engine::DestroyNow(Node* node) {
    TreeChanged();
    node->isDestroyed_ = true;
    NotifyDestroy(node);
    // Unregister the whole subtree before freeing it, so handles die together.
    std::vector<Node*> stack{node};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->isDestroyed_ = true;
        Unregister(n);
        for (auto& c : n->children_) stack.push_back(c.get());
    }
    auto& list = node->parent_ ? node->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [node](auto& p) { return p.get() == node; });
    assert(it != list.end());
    auto owned = std::move(*it);
    list.erase(it);
    owned.reset();
    TreeChanged();  // OnDestroy may have added nodes that went with it
}

// --- frame ----------------------------------------------------------------

void Engine::SetDevice(Device* device) {
    device_ = device;
}

void Engine::CollectBehaviours(std::vector<BehaviourRef>& out, bool activeOnly) const {
    out.clear();
    auto& stack = walkStack_;
    stack.clear();
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (activeOnly && (!n->isActive_ || n->isDestroyed_)) continue;
        for (Behaviour* b : n->behaviours_) out.push_back({b, n->id_});
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
}

const std::vector<Engine::BehaviourRef>& Engine::PhaseList() {
    if (phaseListVersion_ != treeVersion_) {
        CollectBehaviours(phaseList_, true);
        phaseListVersion_ = treeVersion_;
    }
    return phaseList_;
}

// The phases below iterate the list while behaviours run: a change to the tree
// only marks it stale (it is rebuilt by the next phase), and nothing is freed
// before RunDestroys, so every entry stays valid; each is re-checked through
// its node's handle because an earlier behaviour may have changed it.
void Engine::RunStarts() {
    for (const BehaviourRef& ref : PhaseList()) {
        // A Start may destroy or deactivate others: re-check through the handle.
        Node* n = Resolve(ref.node);
        if (!n || n->isDestroyed_ || !n->IsActiveInHierarchy()) continue;
        Behaviour* b = ref.behaviour;
        if (!b->enabled || !b->isAwake_ || b->isStarted_) continue;
        b->isStarted_ = true;
        b->Start();
    }
}

void Engine::RunUpdates() {
    for (const BehaviourRef& ref : PhaseList()) {
        Node* n = Resolve(ref.node);
        if (!n || n->isDestroyed_ || !n->IsActiveInHierarchy()) continue;
        Behaviour* b = ref.behaviour;
        // Made this frame (not started yet): first update next frame.
        if (!b->enabled || !b->isStarted_) continue;
        b->Update();
    }
}

void Engine::RunSequences() {
    for (const BehaviourRef& ref : PhaseList()) {
        if (!ref.behaviour->HasCoroutines()) continue;
        Node* n = Resolve(ref.node);
        if (!n || n->isDestroyed_ || !n->IsActiveInHierarchy()) continue;
        ref.behaviour->StepCoroutines(time_.deltaTime, time_.unscaledDeltaTime, time_.frameCount);
    }
}

void Engine::RunDestroys() {
    if (!delayedDestroys_.empty()) {
        // Index loop: Destroy never adds delayed entries here (no delay), but stay safe.
        for (std::size_t i = 0; i < delayedDestroys_.size(); ++i) {
            DelayedDestroy d = delayedDestroys_[i];
            if (d.dueTime - time_.time <= 1e-5)
                if (Node* n = Resolve(d.id)) Destroy(n);
        }
        std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) {
            Node* n = Resolve(d.id);
            return !n || n->isDestroyed_;
        });
    }
    RunPendingDestroys();
}

void Engine::RunPendingDestroys() {
    // OnDestroy may destroy more nodes: loop until the list stays empty.
    while (!pendingDestroys_.empty()) {
        auto batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (NodeId id : batch)
            if (Node* n = Resolve(id)) DestroyNow(n);
    }
}

void Engine::Step(float dt) {
    if (isInFrame_) throw std::logic_error("Engine::Step called from inside a frame");
    isInFrame_ = true;
    struct FrameGuard {
        bool& flag;
        ~FrameGuard() { flag = false; }
    } guard{isInFrame_};

    saidChange_ = std::numeric_limits<double>::infinity();
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // Device copies that other threads let go of are freed here, on the device's thread.
    if (device_) device_->DrainReleases();
    workers_->RunSlice(kJobSlice);
    input_->BeginFrame();
    ui_->ProcessInput();
    RunStarts();
    RunUpdates();
    RunSequences();
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
    RunDestroys();
    if (!pendingScene_.empty()) {
        std::string name = std::exchange(pendingScene_, {});
        DoSceneLoad(name);
    }
    // A running tween may change any frame: a window at rest then steps as
    // it did before it knew more (twenty frames a second).
    constexpr double kTweenPace = 1.0 / 20;
    expectedChange_ = tweens_->ActiveCount() > 0 ? std::min(saidChange_, kTweenPace) : saidChange_;
    if (device_ && isRenderingEnabled_) {
        device_->ExpectChangeIn(expectedChange_);
        renderer_->Render(*device_);
    }
}

void Engine::ExpectChangeIn(double realSeconds) {
    saidChange_ = std::min(saidChange_, std::max(realSeconds, 0.0));
}

void Engine::SendApplicationPause(bool isPaused) {
    // Own list: this may be called from inside a frame phase.
    std::vector<BehaviourRef> list;
    CollectBehaviours(list, true);
    for (const BehaviourRef& ref : list)
        if (ref.behaviour->isAwake_) ref.behaviour->OnApplicationPause(isPaused);
}

void Engine::Quit() {
    if (isQuitRequested_) return;
    isQuitRequested_ = true;
    std::vector<BehaviourRef> list;
    CollectBehaviours(list, false);
    for (const BehaviourRef& ref : list)
        if (ref.behaviour->isAwake_) ref.behaviour->OnApplicationQuit();
}

}  // namespace platform
