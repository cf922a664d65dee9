/*
 * Pins down the order in which an Engine wakes, starts, updates and destroys behaviours, and how
 * scene loads, persistent nodes, delayed destroys and tracing fit into that order. Most tests
 * attach behaviours that write their lifecycle calls into one shared journal, advance the engine
 * by hand with Step and compare the journal with an exact list. Taking the journal also empties
 * it, so each comparison covers only what happened since the last one. Hooks on the recording
 * behaviour let a test act from inside a callback, where the engine has to defer work. Nodes are
 * tracked by id wherever they may be freed, because a raw pointer would then dangle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/tween/TweenShortcuts.h"

using namespace platform;

namespace {

// In seconds, so 60 steps make one second at a time scale of 1.
constexpr float kFrame = 1.0f / 60.0f;

using Journal = std::vector<std::string>;

// Writes every lifecycle call as "name:Event" into a shared journal.
class Recorder : public Behaviour {
public:
    Recorder(std::shared_ptr<Journal> journal, std::string name)
        : journal_(std::move(journal)), name_(std::move(name)) {}
    void Awake() override { Write("Awake"); }
    // The entry is written before the hook runs, so whatever the hook causes appears after it in
    // the journal. Update and OnDestroy keep the same order.
    void Start() override {
        Write("Start");
        if (onStart) onStart();
    }
    void Update() override {
        Write("Update");
        // Counted apart from the journal, so a test can check updates without taking the entries.
        ++updates;
        if (onUpdate) onUpdate();
    }
    void OnApplicationPause(bool isPaused) override { Write(isPaused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Write("Quit"); }
    void OnDestroy() override {
        Write("Destroy");
        if (onDestroy) onDestroy();
    }

    int updates = 0;
    std::function<void()> onStart, onUpdate, onDestroy;

private:
    void Write(const char* event) { journal_->push_back(name_ + ":" + event); }
    std::shared_ptr<Journal> journal_;
    std::string name_;
};

// The journal is declared after the engine and so is released first. Each Recorder holds its own
// share, which keeps the journal alive for as long as a behaviour in the engine could still write
// to it.
struct EngineTest : ::testing::Test {
    Engine engine;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    // The engine owns the result, which is valid only until its node is destroyed. Outside a scene
    // build and under active parents, Awake has already run when this returns, so hooks set
    // afterwards are in time for Start but not for Awake.
    Recorder* MakeRecorder(const std::string& name, Node* parent = nullptr) {
        Node* node = engine.CreateNode(name, parent);
        return node->AddComponent<Recorder>(journal, name);
    }
    // Empties the shared vector in place instead of replacing it, so the recorders go on writing
    // to the same journal.
    Journal Take() { return std::exchange(*journal, {}); }
};

}  // namespace

TEST_F(EngineTest, AwakeAtOnceStartBeforeFirstUpdateThenEveryFrame) {
    MakeRecorder("a");
    EXPECT_EQ(Take(), (Journal{"a:Awake"}));
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update"}));
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (Journal{"a:Update"}));
}

TEST_F(EngineTest, SceneBuildWakesEveryBehaviourAfterTheBuildInCreationOrder) {
    engine.RegisterScene("One", [this](Engine&) {
        MakeRecorder("first");
        MakeRecorder("second");
        // Both behaviours are already attached here, yet "built" comes first in the journal: Awake
        // is held back until the builder returns.
        journal->push_back("built");
    });
    engine.LoadSceneNow("One");
    EXPECT_EQ(Take(), (Journal{"built", "first:Awake", "second:Awake"}));
    engine.Step(kFrame);
    // All the Start calls come before the first Update, so an Update can rely on what another
    // behaviour set up in Start.
    EXPECT_EQ(Take(), (Journal{"first:Start", "second:Start", "first:Update", "second:Update"}));
}

TEST_F(EngineTest, BehaviourMadeDuringUpdateStartsAndUpdatesNextFrame) {
    Recorder* maker = MakeRecorder("maker");
    engine.Step(kFrame);
    Take();
    // std::exchange returns the old flag, so only the first call makes a node. Without it every
    // later frame would add another "late" and spoil the second comparison.
    maker->onUpdate = [this, isDone = false]() mutable {
        if (!std::exchange(isDone, true)) MakeRecorder("late");
    };
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (Journal{"maker:Update", "late:Awake"}));
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (Journal{"late:Start", "maker:Update", "late:Update"}));
}

TEST_F(EngineTest, BehaviourMadeDuringStartFirstStartsNextFrame) {
    Recorder* maker = MakeRecorder("maker");
    maker->onStart = [this] { MakeRecorder("child"); };
    Take();
    engine.Step(kFrame);
    // The child wakes at once, but the round of Start calls already under way doesn't pick it up,
    // and without a Start it gets no Update either.
    EXPECT_EQ(Take(), (Journal{"maker:Start", "child:Awake", "maker:Update"}));
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (Journal{"child:Start", "maker:Update", "child:Update"}));
}

TEST_F(EngineTest, InactiveParentStopsChildrenAndWakesThemWhenActivated) {
    Node* parent = engine.CreateNode("parent");
    // Must come before the child is made, or the child would wake as soon as its component is
    // added.
    parent->SetActive(false);
    Recorder* child = MakeRecorder("child", parent);
    EXPECT_TRUE(Take().empty()) << "no Awake under an inactive parent";
    engine.Step(kFrame);
    EXPECT_EQ(child->updates, 0);
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"child:Awake"}));
    engine.Step(kFrame);
    EXPECT_EQ(child->updates, 1);
    parent->SetActive(false);
    engine.Step(kFrame);
    EXPECT_EQ(child->updates, 1);
    // Switching off the parent changes only the effective state. The child's own flag stays true,
    // which is why activating the parent is enough to bring it back.
    EXPECT_FALSE(child->GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(child->GetNode().IsActiveSelf());
}

TEST_F(EngineTest, DeactivatedDuringUpdateIsSkippedInTheSameFrame) {
    Recorder* first = MakeRecorder("first");
    Recorder* second = MakeRecorder("second");
    engine.Step(kFrame);
    // Updates run in creation order, so this takes effect before second has had its turn. Its
    // count stays at the 1 from the frame before.
    first->onUpdate = [second] { second->GetNode().SetActive(false); };
    engine.Step(kFrame);
    EXPECT_EQ(second->updates, 1);
}

TEST_F(EngineTest, DisabledBehaviourIsNotUpdated) {
    Recorder* r = MakeRecorder("r");
    engine.Step(kFrame);
    // Switches off the one behaviour while its node stays active.
    r->enabled = false;
    engine.Step(kFrame);
    EXPECT_EQ(r->updates, 1);
}

TEST_F(EngineTest, NodeActivatedInsideABuildWakesWhenTheBuildEnds) {
    // A persistent node whose behaviour was added while it was inactive.
    Node* keeper = engine.CreateNode("keeper");
    keeper->SetActive(false);
    Recorder* r = keeper->AddComponent<Recorder>(journal, "keeper");
    // Without this the load below would destroy the node along with the old scene, and the builder
    // would use a dangling pointer.
    engine.DontDestroyOnLoad(keeper);
    engine.RegisterScene("S", [keeper](Engine&) { keeper->SetActive(true); });
    engine.LoadSceneNow("S");
    EXPECT_EQ(Take(), (Journal{"keeper:Awake"}));
    engine.Step(kFrame);
    EXPECT_EQ(r->updates, 1);
}

TEST_F(EngineTest, DestroyIsDeferredToTheFrameEndAndRunsOnDestroyOnce) {
    Recorder* first = MakeRecorder("first");
    Recorder* second = MakeRecorder("second");
    // Copied now, because second can't be dereferenced once the frame has ended.
    NodeId secondId = second->GetNode().Id();
    engine.Step(kFrame);
    Take();
    first->onUpdate = [&] {
        engine.Destroy(&second->GetNode());
        engine.Destroy(&second->GetNode());  // twice: still one OnDestroy
    };
    engine.Step(kFrame);
    // Marked, so skipped in this frame's updates; gone at the frame end.
    EXPECT_EQ(Take(), (Journal{"first:Update", "second:Destroy"}));
    EXPECT_EQ(engine.Resolve(secondId), nullptr);
    EXPECT_EQ(engine.NodeCount(), 1u);
}

TEST_F(EngineTest, DestroyTakesTheSubtreeAndChildrenHearFirst) {
    Recorder* parent = MakeRecorder("parent");
    Recorder* child = MakeRecorder("child", &parent->GetNode());
    NodeId childId = child->GetNode().Id();
    Take();
    engine.Destroy(&parent->GetNode());
    engine.Step(kFrame);
    // Neither node has a Start or Update entry, since both were marked before the frame began. A
    // parent can still reach its children's nodes only until their turn is over.
    EXPECT_EQ(Take(), (Journal{"child:Destroy", "parent:Destroy"}));
    EXPECT_EQ(engine.Resolve(childId), nullptr);
    EXPECT_EQ(engine.NodeCount(), 0u);
}

TEST_F(EngineTest, OnDestroyMayDestroyMoreNodes) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    // Runs during the destroy pass at the frame end. That pass has to pick up b as well, so both
    // nodes are gone after a single Step.
    a->onDestroy = [&] { engine.Destroy(&b->GetNode()); };
    Take();
    engine.Destroy(&a->GetNode());
    engine.Step(kFrame);
    // a, marked before the frame, never starts.
    EXPECT_EQ(Take(), (Journal{"b:Start", "b:Update", "a:Destroy", "b:Destroy"}));
    EXPECT_EQ(engine.NodeCount(), 0u);
}

TEST_F(EngineTest, DestroyAfterDelayCountsScaledTimeFromTheRequest) {
    Node* node = engine.CreateNode("fail mark");
    NodeId id = node->Id();
    engine.Destroy(node, 1.0f);
    // 59 frames make about 0.983 s, just short of the delay, and the 60th brings it to 1 s.
    for (int i = 0; i < 59; ++i) engine.Step(kFrame);
    EXPECT_NE(engine.Resolve(id), nullptr) << "gone before its second was up";
    engine.Step(kFrame);
    EXPECT_EQ(engine.Resolve(id), nullptr);
}

TEST_F(EngineTest, DestroyAfterDelayWaitsWhileTimeIsStopped) {
    Node* node = engine.CreateNode("n");
    NodeId id = node->Id();
    engine.Destroy(node, 0.5f);
    engine.GetTime().timeScale = 0;
    // Two seconds' worth of frames, four times the delay, none of which may count. The 30 frames
    // after the restart make up the full 0.5 s.
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
    EXPECT_NE(engine.Resolve(id), nullptr);
    engine.GetTime().timeScale = 1;
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
    EXPECT_EQ(engine.Resolve(id), nullptr);
}

TEST_F(EngineTest, DelayedDestroyOfANodeGoneWithItsSceneIsHarmless) {
    engine.RegisterScene("A", [](Engine& e) { e.Destroy(e.CreateNode("temp"), 0.5f); });
    engine.RegisterScene("B", [](Engine& e) { e.CreateNode("other"); });
    engine.LoadSceneNow("A");
    engine.LoadSceneNow("B");
    // The 0.5 s run out halfway through these frames, when "temp" went long ago with scene A. The
    // late request must not fail or hit a node of the new scene.
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    EXPECT_NE(engine.Find("other"), nullptr);
}

TEST_F(EngineTest, FindLooksInTheSceneBeforeThePersistentNodes) {
    Node* persistent = engine.CreateNode("MainData");
    engine.DontDestroyOnLoad(persistent);
    engine.RegisterScene("S", [](Engine& e) {
        Node* root = e.CreateNode("Root");
        // Two levels down, so the search has to go through descendants and not just the roots.
        root->CreateChild("Panel")->CreateChild("MainData");
    });
    engine.LoadSceneNow("S");
    Node* found = engine.Find("MainData");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Parent()->Name(), "Panel");
    // With the scene's one marked for destruction, the persistent one answers.
    engine.Destroy(found);
    // No Step in between: a marked node is passed over at once, although it isn't freed before the
    // frame end.
    EXPECT_EQ(engine.Find("MainData"), persistent);
    EXPECT_EQ(engine.Find("nothing"), nullptr);
}

TEST_F(EngineTest, FindFindsInactiveNodes) {
    // Hidden is active itself and inactive only through its parent, which is switched off on the
    // next line.
    Node* hidden = engine.CreateNode("Parent")->CreateChild("Hidden");
    hidden->Parent()->SetActive(false);
    EXPECT_EQ(engine.Find("Hidden"), hidden);
}

namespace {
struct Keeper : Behaviour {
    int episodeNum = 0;
    std::string language;
    int starts = 0;
    void Start() override { ++starts; }
};
}  // namespace

TEST_F(EngineTest, PersistentNodesSurviveASceneLoadWithTheirFieldsUnchanged) {
    engine.RegisterScene("Title", [](Engine& e) {
        // Keeps a second visit to this scene from making another MainData beside the one that
        // survived.
        if (!e.Find("MainData")) {
            Node* data = e.CreateNode("MainData");
            data->CreateChild("Child");
            data->AddComponent<Keeper>();
            e.DontDestroyOnLoad(data);
        }
        e.CreateNode("TitleLogo");
    });
    engine.RegisterScene("Loading", [](Engine& e) { e.CreateNode("Spinner"); });
    engine.LoadSceneNow("Title");
    // Lets Start run once before the load, so that a repeated Start would show up as a count of 2
    // at the end.
    engine.Step(kFrame);
    Node* data = engine.Find("MainData");
    auto* keeper = data->GetComponent<Keeper>();
    keeper->episodeNum = 3;
    keeper->language = "kr";
    data->SetLocalPosition({1, 2, 3});
    NodeId dataId = data->Id();

    // Only records the request. The name stays pending until the Step below carries out the load
    // at its frame end.
    engine.LoadScene("Loading");
    EXPECT_EQ(engine.PendingSceneName(), "Loading");
    engine.Step(kFrame);
    EXPECT_EQ(engine.ActiveSceneName(), "Loading");
    EXPECT_EQ(engine.Find("TitleLogo"), nullptr);
    ASSERT_NE(engine.Find("Spinner"), nullptr);
    // Has to hold before keeper is used again, since keeper points into this node.
    ASSERT_EQ(engine.Resolve(dataId), data);
    EXPECT_EQ(keeper->episodeNum, 3);
    EXPECT_EQ(keeper->language, "kr");
    EXPECT_EQ(data->LocalPosition(), Vec3(1, 2, 3));
    EXPECT_NE(data->FindChild("Child"), nullptr);
    engine.Step(kFrame);
    EXPECT_EQ(keeper->starts, 1) << "a persistent behaviour starts only once";
}

TEST_F(EngineTest, DontDestroyOnLoadLiftsAChildToARootKeepingItsWorldPosition) {
    Node* parent = engine.CreateNode("parent");
    parent->SetLocalPosition({5, 0, 0});
    Node* child = parent->CreateChild("SoundManager");
    child->SetLocalPosition({1, 1, 0});
    engine.DontDestroyOnLoad(child);
    EXPECT_EQ(child->Parent(), nullptr);
    // The parent's 5 plus the local 1: the local position is rewritten when the node loses its
    // parent.
    EXPECT_NEAR(child->Position().x, 6, 1e-5);
    engine.RegisterScene("Next", [](Engine&) {});
    engine.LoadSceneNow("Next");
    EXPECT_EQ(engine.Find("SoundManager"), child);
    // The former parent goes with its scene, which shows that the child no longer depends on it.
    EXPECT_EQ(engine.Find("parent"), nullptr);
}

TEST_F(EngineTest, PersistentNodeDestroyedBetweenFramesIsNotLeftHalfDead) {
    Node* keeper = engine.CreateNode("keeper");
    engine.DontDestroyOnLoad(keeper);
    NodeId id = keeper->Id();
    engine.RegisterScene("S", [](Engine&) {});
    engine.Destroy(keeper);
    // The load has to finish off the marked node even though it is persistent. Otherwise it would
    // linger, marked but not freed.
    engine.LoadSceneNow("S");
    EXPECT_EQ(engine.Resolve(id), nullptr);
    EXPECT_EQ(engine.NodeCount(), 0u);
}

TEST_F(EngineTest, SceneLoadFromACallbackHappensAtTheFrameEnd) {
    engine.RegisterScene("A", [this](Engine&) { MakeRecorder("a"); });
    engine.RegisterScene("B", [this](Engine&) { MakeRecorder("b"); });
    engine.LoadSceneNow("A");
    engine.Step(kFrame);
    Take();
    // The builder kept no pointer, so the recorder is looked up by node name.
    auto* a = engine.Find("a")->GetComponent<Recorder>();
    a->onUpdate = [this] {
        engine.LoadScene("B");
        // Still the old scene until the frame ends.
        EXPECT_NE(engine.Find("a"), nullptr);
    };
    engine.Step(kFrame);
    // The old scene is torn down before the new one is built, and b gets no Start in this frame.
    EXPECT_EQ(Take(), (Journal{"a:Update", "a:Destroy", "b:Awake"}));
    EXPECT_EQ(engine.ActiveSceneName(), "B");
    EXPECT_TRUE(engine.PendingSceneName().empty());
}

TEST_F(EngineTest, SceneLoadFromAnOnDestroyDuringALoadWaitsForTheNextFrame) {
    engine.RegisterScene("A",
                         [this](Engine& e) { MakeRecorder("a")->onDestroy = [&e] { e.LoadScene("C"); }; });
    engine.RegisterScene("B", [](Engine& e) { e.CreateNode("b"); });
    engine.RegisterScene("C", [](Engine& e) { e.CreateNode("c"); });
    engine.LoadSceneNow("A");
    // Tearing down A fires its hook, which asks for C in the middle of this load. B must still be
    // completed, and the request stays pending until the next Step.
    engine.LoadSceneNow("B");
    EXPECT_EQ(engine.ActiveSceneName(), "B");
    engine.Step(kFrame);
    EXPECT_EQ(engine.ActiveSceneName(), "C");
    EXPECT_NE(engine.Find("c"), nullptr);
}

TEST_F(EngineTest, MisusedSceneLoadsSayWhatToDo) {
    EXPECT_THROW(engine.LoadScene("Nope"), std::invalid_argument);
    EXPECT_THROW(engine.LoadSceneNow("Nope"), std::invalid_argument);
    engine.RegisterScene("A", [](Engine& e) { e.LoadSceneNow("A"); });
    // The inner call throws inside the builder, and the exception has to come out through the
    // outer load.
    EXPECT_THROW(engine.LoadSceneNow("A"), std::logic_error);
    // Registered so that an unknown name can't be the cause: std::invalid_argument is itself a
    // std::logic_error and would be caught below too. The recorder also shows that the engine
    // still runs after the failed build, as threw is set only if its Update is called.
    engine.RegisterScene("B", [](Engine&) {});
    Recorder* r = MakeRecorder("r");
    bool threw = false;
    r->onUpdate = [&] {
        try {
            engine.LoadSceneNow("B");
        } catch (const std::logic_error&) {
            threw = true;
        }
    };
    engine.Step(kFrame);
    EXPECT_TRUE(threw);
}

TEST_F(EngineTest, InstantiateWakesThePrefabOnceItIsWired) {
    struct Wired : Behaviour {
        Node* target = nullptr;
        Node** seen = nullptr;
        // Reports what was wired at the moment of waking. If Awake ran inside AddComponent, seen
        // would still be null here and the write would crash.
        void Awake() override { *seen = target; }
    };
    Node* seen = nullptr;
    Node* root = engine.Instantiate([&](Node* parent) {
        Node* n = engine.CreateNode("prefab", parent);
        auto* w = n->AddComponent<Wired>();
        w->seen = &seen;
        w->target = n->CreateChild("part");  // wired after AddComponent
        return n;
    });
    EXPECT_EQ(seen, root->FindChild("part"));
}

TEST_F(EngineTest, PauseAndQuitReachAwakeBehaviours) {
    MakeRecorder("a");
    Node* off = engine.CreateNode("off");
    off->SetActive(false);
    // Added to an inactive node, so it hasn't been woken and must hear neither pause nor quit.
    off->AddComponent<Recorder>(journal, "off");
    Take();
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    engine.Quit();
    // The second call must not send another Quit.
    engine.Quit();
    EXPECT_EQ(Take(), (Journal{"a:Pause", "a:Resume", "a:Quit"}));
    EXPECT_TRUE(engine.IsQuitRequested());
}

TEST_F(EngineTest, FrameOrderUpdatesThenSequencesThenTweensThenDestroysThenLoad) {
    struct Seq : Behaviour {
        std::shared_ptr<Journal> journal;
        Coroutine Run() {
            // Suspends the coroutine once, so that its entry falls in the sequence phase of the
            // measured frame.
            co_await NextFrame();
            journal->push_back("sequence");
        }
        void Update() override { journal->push_back("update"); }
    };
    engine.RegisterScene("Next", [this](Engine&) { journal->push_back("load"); });
    Node* n = engine.CreateNode("n");
    auto* s = n->AddComponent<Seq>();
    // Set after AddComponent, but before the first Step calls Update, which dereferences it.
    s->journal = journal;
    // Gets the first frame out of the way, so that the journal below holds exactly one.
    engine.Step(kFrame);
    Take();
    s->StartCoroutine(s->Run());
    // With a duration of 0 the tween reports a value and completes within one frame. Its
    // completion then requests a destroy and a load, both of which have to wait for the tween
    // phase to end.
    TweenValue(n, 0, 1, 0, [this](float) { journal->push_back("tween"); }).OnComplete([this, n] {
        journal->push_back("complete");
        n->GetEngine().Destroy(n);
        n->GetEngine().LoadScene("Next");
    });
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (Journal{"update", "sequence", "tween", "complete", "load"}));
}

// The trace switch belongs to an engine: a test (or a second engine in the
// same process) that turns it on must not make every other engine write.
TEST(EngineTrace, OnlyAnEngineWithTheTraceOnWritesLines) {
    Engine traced;
    Engine quiet;
    traced.SetTraceEnabled(true);
    ::testing::internal::CaptureStdout();
    Trace(traced, "from the traced engine");
    Trace(quiet, "from the quiet engine");
    traced.SetTraceEnabled(false);
    Trace(traced, "after the trace went off");
    // Ends the capture before the checks, so that their failure messages reach the real output.
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The match runs from the prefix to the line break, so it fixes the format of the whole line.
    EXPECT_NE(out.find("trace 0 0.000 from the traced engine\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("quiet"), std::string::npos) << out;
    EXPECT_EQ(out.find("after"), std::string::npos) << out;
}
