/*
 * Plays the whole game with random input from a seeded generator and stops at the first broken
 * rule. Run opens a session with a fresh engine, feeds it one event at a time and closes it after
 * a set number of events or when the game asks to quit. Events advance the game through Step,
 * which checks the stage's hold on play and notes the places reached after each frame. The save
 * file is read back from disk at intervals and after each quit. Fail records the first problem in
 * figures_, and that non-empty text is what makes Step and Run stop.
 */
#include "Monkey.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <span>
#include <stdexcept>

#include "app/GameBoot.h"
#include "app/SceneRegistry.h"
#include "data/Encryption.h"
#include "data/GameShape.h"
#include "data/MainData.h"
#include "menu/SS_ClearScroll.h"
#include "menu/SS_Epi.h"
#include "menu/SS_EpiScroll.h"
#include "menu/SS_Language.h"
#include "menu/SS_Option.h"
#include "menu/SS_Review.h"
#include "menu/SS_Script.h"
#include "menu/SS_Tutorial.h"
#include "platform/assets/Assets.h"
#include "platform/assets/RegularFile.h"
#include "platform/assets/Xml.h"
#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/world/Camera.h"
#include "stage/CheckData.h"
#include "stage/MainGame.h"
#include "stage/StagePauseState.h"
#include "windows/BackKeyControl.h"
#include "windows/EvidenceWindow.h"
#include "windows/GameClearWindow.h"
#include "windows/GameOverWindow.h"
#include "windows/HintManager.h"
#include "windows/OptionWindow.h"
#include "windows/ScriptWindow.h"

using platform::Vec2;

namespace {

// Each step advances the game by this fixed time, not by the real clock, so frame counts stand for
// game seconds: 60 * 60 frames are one minute.
constexpr float kFrame = 1.0f / 60.0f;
// The longest a loaded stage may hold play: the picture change (4.25 s), the
// title card (3 s) and the final flights fit well inside.
constexpr int kStuckFrames = 60 * 60;
// From the scene's start to a loaded stage: the fade and the layout read.
constexpr int kUnloadedFrames = 60 * 30;
// The position in this list, added to Place::FirstSize, is the size's place number. The last two
// are extreme shapes, very wide and very tall.
constexpr std::array<std::array<int, 2>, 7> kSizes{
    {{640, 960}, {1080, 1920}, {768, 1024}, {1440, 3200}, {320, 480}, {2000, 600}, {600, 2000}}};
// Ordered like the language places: an index here plus Place::FirstLanguage gives the place
// number.
constexpr std::array<const char*, 7> kLanguages{"en", "kr", "jp", "fr", "es", "ru", "de"};
// How many of the latest log messages above Info level are kept for a failure report.
constexpr std::size_t kLogLines = 12;
// The places are looked for every few frames: a window stays open far longer.
constexpr long kReachEvery = 4;

// Every live node of the scene and the persistent roots, depth first; with
// activeOnly, only nodes active in the hierarchy.
template <class F>
void ForEachNode(const platform::Node& node, bool activeOnly, F&& f) {
    // Returning here drops the node's whole subtree. Walking from a root, testing each node's own
    // flag is therefore enough to leave out children of an inactive parent.
    if (node.IsDestroyed() || (activeOnly && !node.IsActiveSelf())) return;
    f(node);
    for (const auto& child : node.Children()) ForEachNode(*child, activeOnly, f);
}

template <class F>
void ForEachNode(const platform::Engine& engine, bool activeOnly, F&& f) {
    for (const auto& root : engine.Roots()) ForEachNode(*root, activeOnly, f);
}

}  // namespace

// Place numbers form three ranges in a row: named places, screen sizes, languages. FirstSize + 2,
// for example, gives "size 768x1024". The names must follow the order of the enum; a list with too
// few of them would still compile and leave null entries at its end.
std::string Monkey::PlaceName(std::size_t place) {
    static constexpr std::array<const char*, std::size_t(Place::FirstSize)> kNames{
        "scene Prologue",
        "scene Title",
        "scene Loading",
        "scene StageSelect",
        "scene MainGame",
        "menu: episode list scrolled",
        "menu: episode dialogue",
        "menu: episode window",
        "menu: episode window clear page",
        "menu: story recap scrolled",
        "menu: options",
        "menu: language window",
        "language changed in play",
        "menu: episode list tutorial",
        "menu: stage button tutorial",
        "menu: review prompt",
        "menu: quit confirmation",
        "stage: dialogue",
        "stage: options",
        "stage: hint window",
        "stage: evidence window",
        "stage: clear window",
        "stage: over window"};
    if (place < kNames.size()) return kNames[place];
    if (place < std::size_t(Place::FirstLanguage)) {
        const auto& size = kSizes[place - std::size_t(Place::FirstSize)];
        return "size " + std::to_string(size[0]) + "x" + std::to_string(size[1]);
    }
    if (place < std::size_t(Place::Count))
        return std::string("language ") + kLanguages[place - std::size_t(Place::FirstLanguage)];
    return "?";
}

namespace {

// Gives the tables below a plain function pointer per window class. It also matches classes
// derived from W.
template <class W>
bool IsA(const GameWindow& window) {
    return dynamic_cast<const W*>(&window) != nullptr;
}

// The place an open window of each kind stands for, in either window scene.
struct WindowPlace {
    bool (*is)(const GameWindow&);
    Monkey::Place place;
};
using Place = Monkey::Place;
constexpr std::array<WindowPlace, 4> kMenuWindows{{
    {IsA<SS_Epi>, Place::EpisodeWindow},
    {IsA<SS_Script>, Place::EpisodeDialogue},
    {IsA<SS_Language>, Place::LanguageWindow},
    {IsA<SS_Option>, Place::MenuOptions},
}};
constexpr std::array<WindowPlace, 6> kStageWindows{{
    {IsA<ScriptWindow>, Place::StageDialogue},
    {IsA<OptionWindow>, Place::StageOptions},
    {IsA<HintManager>, Place::HintWindow},
    {IsA<EvidenceWindow>, Place::EvidenceWindow},
    {IsA<GameClearWindow>, Place::ClearWindow},
    {IsA<GameOverWindow>, Place::OverWindow},
}};

}  // namespace

// The size and language places are reached by index arithmetic, so adding an entry to either list
// without widening the enum's range must not compile.
static_assert(std::size_t(Monkey::Place::FirstLanguage) - std::size_t(Monkey::Place::FirstSize) ==
              kSizes.size());
static_assert(std::size_t(Monkey::Place::Count) - std::size_t(Monkey::Place::FirstLanguage) ==
              kLanguages.size());

// The seed is read from options_, as the parameter has already been moved from; options_ must
// therefore stay declared before random_ in the class. The cipher built here lets CheckSave read
// the save without asking the game.
Monkey::Monkey(Options options) : options_(std::move(options)), random_(options_.seed) {
    settings_ = platform::Settings::LoadFile(options_.settings);
    services_ = ServiceSettings::Load(settings_);
    cipher_ = std::make_unique<Encryption>(Encryption::FromSettings(settings_));
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
    // folder's real name is known only after the call.
    std::string folder = (std::filesystem::temp_directory_path() / "sl-monkey-XXXXXX").string();
    if (!::mkdtemp(folder.data())) throw std::runtime_error("cannot make a data folder under /tmp");
    dataDir_ = folder;
    sceneNames_ = SceneRegistry::Names({});
}

Monkey::~Monkey() {
    // The engine goes before its data folder, so that nothing of the game still runs on files
    // being deleted. The error code keeps a failed removal from throwing out of the destructor.
    engine_.reset();
    std::error_code ec;
    if (options_.isVerbose || figures_.failure.empty()) std::filesystem::remove_all(dataDir_, ec);
}

// Both ends are included, which is why callers picking an index pass size - 1. The list must not
// be empty, since a range of 0 to -1 is invalid.
int Monkey::Between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

float Monkey::Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

// Two draws in ten land within two pixels of an edge, two in the top and bottom bands, and the
// other six anywhere. Points may lie slightly outside the screen. Values inside the braces are
// drawn from left to right, so the x draws come before the y draws.
Vec2 Monkey::RandomPoint() {
    const float w = float(width_), h = float(height_);
    switch (Between(0, 9)) {
        case 0:  // on or just past an edge
            return {Between(0, 1) ? Uniform(-2, 2) : w + Uniform(-2, 2), Uniform(-4, h + 4)};
        case 1:
            return {Uniform(-4, w + 4), Between(0, 1) ? Uniform(-2, 2) : h + Uniform(-2, 2)};
        case 2:  // the HUD bands at the top and bottom
            return {Uniform(0, w), Uniform(h * 0.88f, h)};
        case 3:
            return {Uniform(0, w), Uniform(0, h * 0.12f)};
        default:
            return {Uniform(0, w), Uniform(0, h)};
    }
}

// Keeps the first failure and ignores later ones, which may only follow from it. The text carries
// the event, frame, session, size and language, then the recent log lines.
void Monkey::Fail(const std::string& what) {
    if (!figures_.failure.empty()) return;
    figures_.failure = "event " + std::to_string(figures_.events) + ", frame " +
                       std::to_string(figures_.frames) + ", session " + std::to_string(figures_.sessions) +
                       " (" + std::to_string(width_) + "x" + std::to_string(height_) + " " +
                       appOptions_.language + "): " + what;
    for (const auto& line : recentLog_) figures_.failure += "\n  log: " + line;
}

// Everything in memory starts anew, but dataDir_ stays the same, so a later session starts on the
// save that earlier ones left behind.
void Monkey::StartSession() {
    ++figures_.sessions;
    const std::size_t sizeIndex = std::size_t(Between(0, int(kSizes.size()) - 1));
    width_ = kSizes[sizeIndex][0];
    height_ = kSizes[sizeIndex][1];
    figures_.reached.set(std::size_t(Place::FirstSize) + sizeIndex);
    appOptions_ = {};
    appOptions_.dataDir = dataDir_.string();
    appOptions_.assetsDir = options_.assets.string();
    const std::size_t languageIndex = std::size_t(Between(0, int(kLanguages.size()) - 1));
    appOptions_.language = kLanguages[languageIndex];
    figures_.reached.set(std::size_t(Place::FirstLanguage) + languageIndex);
    // Filled from MainData at the first look in NoteReached, so a language change is judged
    // against what the game really started with.
    sessionLanguage_ = -1;
    lastScene_.clear();
    isRecapOffsetKnown_ = false;
    engine_ = std::make_unique<platform::Engine>();
    // Set before the scenes are registered and loaded, so that warnings from the start are caught
    // as well. Info messages are only printed in verbose mode; the rest enter a queue that drops
    // its oldest line beyond twelve.
    engine_->GetLog().SetSink([this](platform::LogLevel level, std::string_view message) {
        if (options_.isVerbose) std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
        if (level == platform::LogLevel::Info) return;
        recentLog_.emplace_back(message);
        if (recentLog_.size() > kLogLines) recentLog_.pop_front();
    });
    engine_->GetScreen().SetSize(width_, height_, Between(0, 3) == 0 ? Between(0, 120) : 0);
    engine_->GetAssets().SetRoot(options_.assets);
    engine_->GetAssets().SetImageDecoder(std::make_shared<platform::SdlImageDecoder>());
    SceneRegistry::RegisterAll(*engine_, appOptions_);
    GameBoot::Prepare(*engine_, appOptions_, settings_, services_);
    // As the app starts: the registry's first scene, which is the stage until the start-up scenes land.
    const std::string first = SceneRegistry::DefaultScene(*engine_);
    // The stage scene needs an episode and a stage to play, so it starts through StartStage with
    // random ones.
    if (first == game::scenes::kMainGame)
        GameBoot::StartStage(*engine_, Between(1, 5), Between(1, game::kStageCount));
    else
        engine_->LoadSceneNow(first);
    // barrierFrames_ is missing here because the emptied lastScene_ makes NoteReached take the
    // first scene as new and clear that count itself.
    stuckFrames_ = unloadedFrames_ = 0;
    openWindows_ = 0;
    wasClear_ = false;
    Step(2);
}

// Does nothing without an engine, so Run can call it once more after a session has already ended.
// Quit comes before the check, so the file is judged as the game leaves it.
void Monkey::EndSession() {
    if (!engine_) return;
    engine_->Quit();
    CheckSave("after quit");
    engine_.reset();
}

// Opens the save layer by layer: read, decipher, parse, find player/data, count the episodes. The
// first layer that fails is reported and the rest are skipped. The episode count must match
// exactly, so extra entries fail too.
void Monkey::CheckSave(const char* when) {
    ++figures_.saveChecks;
    const auto file = dataDir_ / MainData::kSavePath;
    auto read = platform::RegularFile::Read(file);
    if (!read.text) return Fail(std::string("save not readable ") + when + ": " + read.error);
    auto plain = cipher_->TryDecryptData(*read.text);
    if (!plain) return Fail(std::string("save does not decipher ") + when);
    auto doc = platform::Xml::TryParse(*plain);
    if (!doc || !platform::Xml::SelectSingleNode(*doc, "player/data"))
        return Fail(std::string("save is not a whole save document ") + when);
    if (platform::Xml::Children(platform::Xml::SelectSingleNode(*doc, "player/data/episode_list"), "episode")
            .size() != std::size_t(game::kEpisodeCount))
        return Fail(std::string("save lacks episodes ") + when);
}

// Tells how far the soak reaches into each window scene: a window stack that
// grew had a window opened.
void Monkey::CountWindows() {
    platform::Node* node = engine_->Find("BackKeyControl");
    auto* keys = node ? node->GetComponent<BackKeyControl>() : nullptr;
    const std::size_t open = keys ? keys->listWindows.size() : 0;
    if (keys && keys->isStageSelect) ++figures_.menuFrames;
    // Compares the stack with the previous frame: going from 1 to 2 counts one opening, going back
    // to 1 counts none. Two windows opened within one frame count once.
    if (keys && open > openWindows_)
        (keys->isStageSelect ? figures_.menuWindowsOpened : figures_.stageWindowsOpened)++;
    openWindows_ = open;
}

// Marks the places this frame shows: the scene, the scene change, and every
// open window or window state found on the live tree.
void Monkey::NoteReached() {
    const std::string& scene = engine_->ActiveSceneName();
    // substr(6) cuts off "scene ", so "scene Title" is compared as "Title". The scene entries in
    // PlaceName must therefore spell the engine's scene names exactly.
    for (Place p : {Place::Prologue, Place::Title, Place::Loading, Place::StageSelect, Place::MainGame})
        if (scene == PlaceName(std::size_t(p)).substr(6)) Reach(p);
    if (scene != lastScene_) {
        // The first scene of a session has no predecessor and records no change. Each pair, such
        // as "Title>Loading", is listed once, in the order first seen.
        if (!lastScene_.empty()) {
            std::string change = lastScene_ + ">" + scene;
            auto& changes = figures_.sceneChanges;
            if (std::find(changes.begin(), changes.end(), change) == changes.end()) changes.push_back(change);
        }
        lastScene_ = scene;
        isRecapOffsetKnown_ = false;
        barrierFrames_ = 0;
    }
    // Scene changes above are noted in every frame; the tree walk below costs more and runs on
    // every fourth.
    if (figures_.frames % kReachEvery != 0) return;
    bool isBarrierUp = false;
    if (platform::Node* node = engine_->Find("MainData"))
        if (auto* state = node->GetComponent<MainData>()) {
            const int language = int(state->currentLanguage);
            if (sessionLanguage_ < 0) sessionLanguage_ = language;
            if (language != sessionLanguage_) Reach(Place::LanguageChanged);
        }
    const bool isMenu = scene == game::scenes::kStageSelect;
    ForEachNode(*engine_, true, [&](const platform::Node& node) {
        auto* window = node.GetComponent<GameWindow>();
        // Looked at before isOpen, because a barrier left up by a window that is already closed
        // has to count as well.
        if (window && window->touchBarrier && window->touchBarrier->IsActiveInHierarchy()) isBarrierUp = true;
        if (window && window->isOpen) {
            const auto kinds = isMenu ? std::span<const WindowPlace>(kMenuWindows)
                                      : std::span<const WindowPlace>(kStageWindows);
            for (const WindowPlace& kind : kinds)
                if (kind.is(*window)) Reach(kind.place);
            auto* episode = isMenu ? dynamic_cast<SS_Epi*>(window) : nullptr;
            if (episode && episode->first.clearPage && episode->first.clearPage->IsActiveInHierarchy())
                Reach(Place::EpisodeClearPage);
        }
        // Leaves only this node's visit; the walk goes on. What follows exists in the menu alone.
        if (!isMenu) return;
        if (auto* list = node.GetComponent<SS_EpiScroll>(); list && list->isAnim)
            Reach(Place::EpisodeListScrolled);
        if (auto* tutorial = node.GetComponent<SS_Tutorial>()) {
            if (tutorial->isESTStart) Reach(Place::EpisodeListTutorial);
            if (tutorial->isSSTStart) Reach(Place::StageButtonTutorial);
        }
        if (auto* review = node.GetComponent<SS_Review>();
            review && review->window && review->window->IsActiveInHierarchy())
            Reach(Place::ReviewPrompt);
        if (auto* keys = node.GetComponent<BackKeyControl>(); keys && keys->isShowEndWindow)
            Reach(Place::QuitConfirmation);
        // The recap counts as scrolled when a finger dragging it moved its content.
        if (auto* recap = node.GetComponent<SS_ClearScroll>(); recap && recap->scrollRect) {
            // Needs two looks within one drag: the first stores the offset, a later one finds it
            // changed. Since the offset counts as known only while a finger drags, content that
            // rolls on after release is not taken for a scroll.
            const platform::Vec2 offset = recap->scrollRect->ContentPosition();
            const bool isDragging = recap->scrollRect->IsDragging();
            if (isDragging && isRecapOffsetKnown_ &&
                (offset.x != recapOffset_.x || offset.y != recapOffset_.y))
                Reach(Place::StoryRecapScrolled);
            recapOffset_ = offset;
            isRecapOffsetKnown_ = isDragging;
        }
    });
    // A scene being left keeps its barrier up to the end; the load resets the count.
    barrierFrames_ =
        isBarrierUp && engine_->PendingSceneName().empty() ? barrierFrames_ + int(kReachEvery) : 0;
    // Each look adds 4 frames, so 900 looks in a row reach 3600 and the next one fails.
    if (barrierFrames_ > kStuckFrames)
        Fail("the touch barrier of \"" + scene + "\" stayed up for " + std::to_string(kStuckFrames / 60) +
             " s");
}

// Runs after every frame. Scenes without a stage clear the two stage counters, so time spent in
// the menu never adds to a later stage's count.
void Monkey::CheckFrame() {
    CountWindows();
    NoteReached();
    MainGame* game = StagePauseState::Find(*engine_);
    if (!game) {
        stuckFrames_ = unloadedFrames_ = 0;
        return;
    }
    if (game->PauseCount() < 0) return Fail("stage pause counter is " + std::to_string(game->PauseCount()));
    // A count above zero is right only while something in the scene still holds play; otherwise a
    // release was missed and the stage would stay frozen.
    const bool isHeld = StagePauseState::IsAnyHolderActive(*engine_, *game);
    if (game->PauseCount() != 0 && !isHeld)
        return Fail("stage pause counter is " + std::to_string(game->PauseCount()) +
                    " with nothing holding play");
    // Counts the change to cleared, not the frames spent cleared, so one finished stage adds one.
    if (game->isGameClear && !wasClear_) ++figures_.clears;
    wasClear_ = game->isGameClear;
    if (!game->isLoaded) {
        if (++unloadedFrames_ > kUnloadedFrames) return Fail("the stage never loaded");
        return;
    }
    unloadedFrames_ = 0;
    // A cleared stage waits for its window and an open window for the
    // player's choice; anything else must give play back.
    const bool isWaitingForChoice = game->isGameClear || StagePauseState::IsWindowHolding(*engine_, *game);
    // Counts held frames in a row and falls back to 0 as soon as play is free or the player has a
    // choice to make. The failure comes at frame 3601.
    stuckFrames_ = game->PauseCount() > 0 && !isWaitingForChoice ? stuckFrames_ + 1 : 0;
    if (stuckFrames_ > kStuckFrames) return Fail("play held for " + std::to_string(kStuckFrames / 60) + " s");
}

// Ends early once a failure is recorded, so event code can call it several times in a row without
// testing the result each time.
void Monkey::Step(int frames) {
    for (int i = 0; i < frames && figures_.failure.empty(); ++i) {
        engine_->Step(kFrame);
        ++figures_.frames;
        CheckFrame();
    }
}

// Taps the centre of a live, interactable button of the scene, picked at
// random (false when there is none). Random taps seldom find a small button;
// these reach the windows behind the buttons.
bool Monkey::TapLiveButton() {
    // Screen points are gathered first and one is picked afterwards, so no node pointer is held
    // while the frames of the tap run and may change the scene.
    std::vector<platform::Vec2> points;
    ForEachNode(*engine_, true, [&](const platform::Node& node) {
        auto* button = node.GetComponent<platform::Button>();
        auto* rect = node.GetRectTransform();
        auto* canvas = node.GetComponentInParent<platform::Canvas>();
        if (button && rect && canvas && button->IsInteractable())
            points.push_back(canvas->CanvasToScreen(canvas->WorldToCanvas(rect->WorldCenter())));
    });
    if (points.empty()) return false;
    ++figures_.buttonTaps;
    const Vec2 p = points[std::size_t(Between(0, int(points.size()) - 1))];
    platform::Input& input = engine_->GetInput();
    // At least one frame passes between finger down and finger up, so the game sees a press and a
    // release in separate frames.
    input.QueueFingerDown(0, p);
    Step(Between(1, 3));
    input.QueueFingerUp(0, p);
    Step(1);
    return true;
}

// Draws 0 to 99 and compares it with rising limits, so each gap is a share in percent: button 14,
// tap 8, spot 22, drag 10, pinch 10, back key 6, burst 6, background 4, short wait 12, long wait
// 7, scene change 1. Moving one limit also changes the share of the next branch.
void Monkey::OneEvent() {
    platform::Input& input = engine_->GetInput();
    const int kind = Between(0, 99);
    if (kind < 14) {  // a tap on a button
        if (!TapLiveButton()) Step(1);
    } else if (kind < 22) {  // a tap
        Vec2 p = RandomPoint();
        input.QueueFingerDown(0, p);
        Step(Between(1, 3));
        input.QueueFingerUp(0, p);
        Step(1);
    } else if (kind < 44) {  // a tap on a spot, so that stages get cleared
        MainGame* game = StagePauseState::Find(*engine_);
        platform::Camera* camera = platform::Camera::Main(*engine_);
        if (game && camera && !game->arrChecks.empty()) {
            CheckData* spot = game->arrChecks[std::size_t(Between(0, int(game->arrChecks.size()) - 1))];
            // Starts from a random spot, then each unchecked one replaces it with even odds. With
            // three unchecked spots, the last is taken in 1/2 of cases, the middle in 1/4 and the
            // first in 1/8, with the random pick left for the rest.
            for (CheckData* c : game->arrChecks)
                if (c->data && !c->data->isCheck && Between(0, 1)) spot = c;
            // A spot can be tapped at either of its two markers; if the chosen one is null, the
            // spot's own node gives the position.
            platform::Node* marker = Between(0, 1) ? spot->firstCheck : spot->secondCheck;
            const auto s =
                camera->WorldToScreenPoint(marker ? marker->Position() : spot->GetNode().Position());
            const Vec2 p(s.x, s.y);
            input.QueueFingerDown(0, p);
            Step(1);
            input.QueueFingerUp(0, p);
            Step(1);
        } else if (!TapLiveButton()) {  // no stage: a button of the menu or the start-up scenes
            Step(1);
        }
    } else if (kind < 54) {  // a drag
        Vec2 from = RandomPoint(), to = RandomPoint();
        const int frames = Between(1, 20);
        input.QueueFingerDown(0, from);
        Step(1);
        for (int f = 1; f <= frames; ++f) {
            // The last step has f equal to frames, so the finger arrives exactly at the end point
            // before it is lifted there.
            input.QueueFingerMove(0, from + (to - from) * (float(f) / float(frames)));
            Step(1);
        }
        input.QueueFingerUp(0, to);
        Step(1);
    } else if (kind < 64) {  // a pinch, random centre and gaps
        Vec2 centre = RandomPoint();
        const float g0 = Uniform(1, float(width_)), g1 = Uniform(1, float(width_));
        const int frames = Between(1, 20);
        auto fingers = [&](float gap) {
            return std::pair{centre - Vec2(gap * 0.5f, 0), centre + Vec2(gap * 0.5f, 0)};
        };
        auto [l0, r0] = fingers(g0);
        input.QueueFingerDown(0, l0);
        input.QueueFingerDown(1, r0);
        Step(1);
        for (int f = 1; f <= frames; ++f) {
            // The gap changes evenly while the centre stays put: from 100 to 300 over 10 frames it
            // grows by 20 a frame. Fingers near an edge may lie off the screen.
            auto [l, r] = fingers(g0 + (g1 - g0) * float(f) / float(frames));
            input.QueueFingerMove(0, l);
            input.QueueFingerMove(1, r);
            Step(1);
        }
        auto [l1, r1] = fingers(g1);
        input.QueueFingerUp(0, l1);
        input.QueueFingerUp(1, r1);
        Step(1);
    } else if (kind < 70) {  // the back key
        input.QueueBackKey();
        Step(1);
    } else if (kind < 76) {  // a burst of taps in one frame
        const int n = Between(2, 8);
        std::vector<Vec2> points;
        for (int f = 0; f < n; ++f) {
            // The points are kept because each finger is lifted where it was put down. All presses
            // reach the game in one frame and all releases in the next.
            points.push_back(RandomPoint());
            input.QueueFingerDown(f, points.back());
        }
        Step(1);
        for (int f = 0; f < n; ++f) input.QueueFingerUp(f, points[std::size_t(f)]);
        Step(1);
    } else if (kind < 80) {  // the app goes to the background and comes back
        engine_->SendApplicationPause(true);
        Step(Between(0, 30));
        engine_->SendApplicationPause(false);
        Step(1);
    } else if (kind < 92) {  // time passes
        Step(Between(1, 90));
    } else if (kind < 99) {  // a spell of waiting: clocks run out, windows and flights end
        Step(Between(60, 600));
    } else {  // another scene, by name from the registry
        const std::string& name = sceneNames_[std::size_t(Between(0, int(sceneNames_.size()) - 1))];
        if (platform::Node* node = engine_->Find("MainData"))
            if (auto* state = node->GetComponent<MainData>()) {
                // Chosen before the load, so that a stage scene picked by name finds a random
                // episode and stage within range.
                state->episodeNum = Between(1, 5);
                state->stageNum = Between(1, game::kStageCount);
            }
        engine_->LoadScene(name);
        ++figures_.sceneLoads;
        Step(2);
    }
}

// Ends on the event limit, a failure or the time limit, whichever comes first; seconds of 0 or
// less means no time limit. Time is tested between events only, so a long wait of up to 600 frames
// can run past it.
Monkey::Figures Monkey::Run() {
    long inSession = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options_.seconds);
    auto isOverTime = [&] { return options_.seconds > 0 && std::chrono::steady_clock::now() >= deadline; };
    while (figures_.events < options_.events && figures_.failure.empty() && !isOverTime()) {
        if (!engine_) {
            StartSession();
            inSession = 0;
        }
        OneEvent();
        ++figures_.events;
        if (figures_.events % 500 == 0) CheckSave("during play");
        // A quit asked for by the game ends the session like the event limit does, and the next
        // turn of the loop starts a new one.
        if (++inSession >= options_.eventsPerSession || engine_->IsQuitRequested()) EndSession();
    }
    // Also closes a session cut short by a failure. The save check in it can't replace that
    // failure, as Fail keeps the first.
    EndSession();
    return figures_;
}
