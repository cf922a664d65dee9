#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"

namespace platform {

class Assets;
class Device;
class Input;
class Renderer;
class TweenManager;
class UiSystem;
class WorkerPool;

// A template: a function that builds a subtree under a parent and returns its
// root. Engine::Instantiate runs it so the new behaviours wake up together
// once their references are wired.
using Prefab = std::function<Node*(Node* parent)>;

// Owns one running world: the scene tree, scenes, tweens, sequences, input,
// assets and the clock. No globals: two engines can live in one process.
//
// Frame order of Step(dt): device releases from other threads -> a slice of
// background jobs (pool without threads only) -> input -> pending Starts ->
// Updates -> sequences -> tweens -> deferred destroys -> scene load -> render.
class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    // With the default worker pool (sized from the machine's cores).
    Engine();
    // With a pool of workerThreads threads; 0 runs background jobs on the
    // main thread, a slice a frame (a build without threads).
    explicit Engine(unsigned workerThreads);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- scenes ----------------------------------------------------------
    void RegisterScene(std::string_view name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Loads a scene at the end of the current frame (or of the next Step when
    // called between frames). Every node except the persistent ones is
    // destroyed first, with its tweens and sequences. Safe inside callbacks.
    void LoadScene(std::string_view name);
    // Loads a scene at once; only between frames (start-up, tests), never from
    // a scene builder or an OnDestroy run by a load.
    void LoadSceneNow(std::string_view name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    // The pictures a scene draws (asset paths), for PrefetchSceneArt.
    void SetSceneArt(std::string_view name, std::vector<std::string> paths);
    // Starts decoding a scene's art on a worker (call it as the scene before
    // fades out); the pictures are held until that scene has been built, so
    // its build finds them decoded. Nothing for a scene without art.
    void PrefetchSceneArt(std::string_view name);
    // Name of a scene load requested for the end of this frame, or empty.
    const std::string& PendingSceneName() const { return pendingScene_; }

    // --- nodes -----------------------------------------------------------
    // Makes a node under parent, or a scene root when parent is nullptr.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // Builds a template under parent; its behaviours wake once it is built.
    Node* Instantiate(const Prefab& prefab, Node* parent = nullptr);
    // Marks a node (and its subtree) for destruction at the end of the frame,
    // or after delaySeconds of scaled time (counted from the current time, so
    // a delay asked for during a frame does not include that frame).
    void Destroy(Node* node, float delaySeconds = 0);
    // Keeps a root node alive across scene loads ("MainData", "SoundManager").
    void DontDestroyOnLoad(Node* node);
    // Depth-first search by name: the scene's roots first, then the
    // persistent nodes. Inactive nodes are found too, nodes marked for
    // destruction are not. nullptr when none.
    Node* Find(std::string_view name) const;
    Node* Resolve(NodeId id) const;
    // Scene roots and persistent roots, in creation order.
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
    // Number of live nodes (destroy-pending ones included).
    std::size_t NodeCount() const { return liveNodes_; }

    // --- frame -----------------------------------------------------------
    // Runs one frame of dt real seconds (scaled by Time::timeScale).
    void Step(float dt);
    // Code that knows when what it shows next changes by itself (a clock's
    // next second) says so during a frame, in real seconds from then.
    void ExpectChangeIn(double realSeconds);
    // What the last frame's code said (the soonest), or a twentieth of a
    // second while a tween runs (it may change any frame); infinity when
    // nothing did. A window at rest waits for input up to that long (and
    // never more than a quarter of a second: code that said nothing, a
    // coroutine waiting its seconds, shows that late at most).
    double ExpectedChangeIn() const { return expectedChange_; }
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    // Called by the front-end when the app goes to the background or back.
    void SendApplicationPause(bool isPaused);
    // Runs OnApplicationQuit on every behaviour and asks the front-end to stop.
    void Quit();
    bool IsQuitRequested() const { return isQuitRequested_; }

    // --- subsystems ------------------------------------------------------
    Log& GetLog() { return log_; }
    Screen& GetScreen() { return screen_; }
    const Screen& GetScreen() const { return screen_; }
    Input& GetInput() { return *input_; }
    TweenManager& Tweens() { return *tweens_; }
    Assets& GetAssets() { return *assets_; }
    // The one pool every background job of the game goes through. It outlives
    // everything else of the engine, so owners of jobs may wait for them in
    // their destructors.
    WorkerPool& GetWorkers() { return *workers_; }
    UiSystem& GetUi() { return *ui_; }
    // The device draws, rasterises text and plays sound; nullptr in logic tests.
    Device* GetDevice() const { return device_; }
    void SetDevice(Device* device);
    Renderer& GetRenderer() { return *renderer_; }
    // Frames are drawn only with a device and while rendering is on.
    void SetRenderingEnabled(bool enabled) { isRenderingEnabled_ = enabled; }
    // Whether platform::Trace writes this engine's lines (the app's --trace).
    void SetTraceEnabled(bool enabled) { isTraceEnabled_ = enabled; }
    bool IsTraceEnabled() const { return isTraceEnabled_; }

    // Used by Behaviour::StartCoroutine.
    std::uint64_t NextCoroutineSerial() { return ++coroutineSerial_; }
    // Hooks for code that must hear of every destroyed node (tween ownership).
    using DestroyListener = std::function<void(Node&)>;
    void AddDestroyListener(DestroyListener listener) { destroyListeners_.push_back(std::move(listener)); }
    // True while a scene builder or a prefab runs.
    bool IsBuilding() const { return buildDepth_ > 0; }

private:
    friend class Node;
    struct Slot {
        Node* node = nullptr;
        std::uint32_t generation = 1;
    };
    struct DelayedDestroy {
        NodeId id;
        double dueTime;  // scaled Time::time at which it goes
    };
    // A behaviour seen by a frame phase, with its node's handle to re-check
    // after other behaviours ran.
    struct BehaviourRef {
        Behaviour* behaviour;
        NodeId node;
    };

    NodeId Register(Node* node);
    void Unregister(Node* node);
    void OnBehaviourAdded(Behaviour* b);
    void AwakeSubtree(Node* node);
    void BeginBuild();
    void EndBuild();
    void CollectBehaviours(std::vector<BehaviourRef>& out, bool activeOnly) const;
    // The frame phases walk the tree only after it changed (nodes made, moved,
    // (de)activated or freed, behaviours added); otherwise they reuse the list.
    void TreeChanged() { ++treeVersion_; }
    const std::vector<BehaviourRef>& PhaseList();
    void WakeWhenBuilt(Node* node) { pendingAwake_.push_back(node->Id()); }
    Node* FindAlive(Node* node, std::string_view name) const;
    void RunPendingDestroys();
    void RunStarts();
    void RunUpdates();
    void RunSequences();
    void RunDestroys();
    void DestroyNow(Node* node);
    void NotifyDestroy(Node* node);
    void DoSceneLoad(const std::string& name);

    Log log_;
    Screen screen_;
    Time time_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveNodes_ = 0;
    std::vector<NodeId> pendingDestroys_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<NodeId> pendingAwake_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::map<std::string, std::vector<std::string>, std::less<>> sceneArt_;
    std::string activeScene_;
    std::string pendingScene_;
    std::vector<DestroyListener> destroyListeners_;
    // First of the subsystems: made before and freed after everything that submits to it.
    std::unique_ptr<WorkerPool> workers_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Renderer> renderer_;
    Device* device_ = nullptr;
    std::uint64_t coroutineSerial_ = 0;
    // Reused by the frame phases so a frame allocates nothing once warm.
    mutable std::vector<const Node*> walkStack_;
    std::vector<BehaviourRef> phaseList_;
    std::uint64_t treeVersion_ = 1;
    std::uint64_t phaseListVersion_ = 0;
    int buildDepth_ = 0;
    bool isInFrame_ = false;
    double saidChange_ = 0;      // the soonest change said in this frame
    double expectedChange_ = 0;  // that of the last frame, with its tweens
    bool isLoadingScene_ = false;
    bool isQuitRequested_ = false;
    bool isRenderingEnabled_ = true;
    bool isTraceEnabled_ = false;
};

}  // namespace platform
