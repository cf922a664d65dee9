/*
 * Builds the stage scene's windows as node trees in code and connects them with the game.
 * BuildStageScene loads the art needed at once, has the main scene built and gives its parts to
 * BuildStageWindows, which calls one function per window and then fills in the pointers between
 * them. The Build struct carries the engine and MainData through these functions and holds their
 * common layout steps. Pictures made through Late take another path: a DeferredSprite notes the
 * file, and LateArtLoader has it decoded after the first frame. The order in which nodes are made
 * decides what is drawn over what.
 */
#include "windows/StageWindows.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "data/AssetPaths.h"
#include "data/GameShape.h"
#include "data/MainData.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "stage/HintCountLabel.h"
#include "stage/MainGame.h"
#include "stage/MainGameScene.h"
#include "ui/DeferredSprite.h"
#include "ui/GameLook.h"
#include "windows/BackKeyControl.h"
#include "windows/DialogueView.h"
#include "windows/EvidenceWindow.h"
#include "windows/GameClearWindow.h"
#include "windows/GameOverWindow.h"
#include "windows/HintManager.h"
#include "windows/OptionWindow.h"
#include "windows/PlusAnimation.h"
#include "windows/SS_Hint.h"
#include "windows/ScriptWindow.h"

using namespace platform;
using namespace platform::ui;
using look::kAmber;
using look::kInk;
using look::kPaper;

namespace {

constexpr Color kRed = Color::Hex(0xd9534f);
constexpr ImageStyle kTouchable{.isRaycastTarget = true};

// The few building steps of the window layouts, over the UI kit.
struct Build {
    Engine& e;
    // Null when the scene has no MainData: labels then show the key's name, and the clear window
    // shows stage 1.
    const MainData* data;

    std::shared_ptr<Sprite> Art(const std::string& name) const { return look::UiSprite(e, name); }
    std::string Label(UiKey key) const { return data ? data->UiText(key) : std::string(UiKeyName(key)); }

    Node* Centered(Node* parent, const std::string& name, Vec2 position, Vec2 size) const {
        return &AddNode(parent, name, Centre(position, size))->GetNode();
    }
    Node* Stretched(Node* parent, const std::string& name) const {
        return &AddNode(parent, name, Stretch())->GetNode();
    }
    Image* Picture(Node* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& art,
                   Color color = Color::White()) const {
        // An empty art name gives an image without a sprite, for a picture set afterwards, as
        // BuildClear does with the episode's face.
        return AddPanel(parent, name, Centre(position, size), art.empty() ? nullptr : Art(art),
                        {.color = color});
    }
    // Art of a node that starts hidden (StageLateArt): the image gets its
    // picture the first time the node shows, decoded by then on a worker.
    Image* Late(Image* image, const std::string& art) const {
        // Only the path is noted here. The name has to stand in StageLateArt as well, or
        // LateArtLoader will not have it decoded ahead.
        image->GetNode().AddComponent<DeferredSprite>()->path = AssetPaths::Ui(art);
        return image;
    }
    Image* LatePicture(Node* parent, const std::string& name, Vec2 position, Vec2 size,
                       const std::string& art, Color color = Color::White()) const {
        return Late(AddPanel(parent, name, Centre(position, size), nullptr, {.color = color}), art);
    }
    // The cover of a rewarded-video button while no video is ready: it takes
    // the taps, veils the button and says why, the lock beside the words.
    Node* AdCover(Node* ad, const std::string& name, float width) const {
        Node* cover = &AddPanel(ad, name, Stretch(), Art("ad_cover_wide"), kTouchable)->GetNode();
        // All places count from the button's left edge, so width must be the button's own. At 300
        // the lock's centre is at -106, 44 in from the edge, and the words start at 68 and run
        // 210, which leaves 22 free on the right.
        Picture(cover, "Lock", {-width * 0.5f + 44, 0}, {26, 32}, "lock");
        Text* why = Words(cover, "Why", Pinned({0, 0.5f}, {0, 0.5f}, {68, 0}, {width - 68 - 22, 50}),
                          Label(UiKey::VideoNone), 20, kPaper, true, TextAlignment::MiddleLeft);
        ShrinkToFit(why, 13);
        return cover;
    }
    Text* Words(Node* parent, const std::string& name, const Place& place, const std::string& text,
                float size, Color color, bool isBold = true,
                TextAlignment align = TextAlignment::MiddleCenter) const {
        return AddLabel(parent, name, place, text,
                        {.fontSize = size, .color = color, .alignment = align, .isBold = isBold});
    }
    // A button with its picture; the window's handler is bound by handle. The
    // window gives the press its punch (some steps wait for the punch's end).
    template <class W, class F>
    Button* Press(Node* node, const std::string& art, W& window, F handler) const {
        // Without art the image is clear but still takes taps, so the whole rectangle of node is
        // the touch area and its look can come from child pictures, as with Yes and No in
        // BuildHint.
        AddImage(node, art.empty() ? nullptr : Art(art),
                 {.color = art.empty() ? Color::Clear() : Color::White(), .isRaycastTarget = true});
        return AddButton(node, Bind(window, handler), NoPunch());
    }
    // A wide button with its label.
    template <class W, class F>
    Button* WideButton(Node* parent, const std::string& name, Vec2 position, Vec2 size, bool isPrimary,
                       const std::string& label, W& window, F handler) const {
        Node* node = Centered(parent, name, position, size);
        Button* button = Press(node, isPrimary ? "btn_wide_primary" : "btn_wide_secondary", window, handler);
        Words(node, "Label", Stretch(), label, 26, isPrimary ? kInk : kPaper);
        return button;
    }
    // A full-screen dimmed backdrop, hidden and transparent.
    Image* Backdrop(Node* parent, const std::string& name, Color tint) const {
        // The aspect is not preserved, so the picture fills a screen of any shape. As a raycast
        // target it also keeps taps from what lies below while it is shown.
        Image* image =
            AddPanel(parent, name, Stretch(), Art("backdrop_dim"),
                     {.color = tint.WithAlpha(0), .isRaycastTarget = true, .preserveAspect = false});
        image->GetNode().SetActive(false);
        return image;
    }
};

// The windows' own hint counter, shown above their backdrops.
SS_Hint* BuildCounter(const Build& b, Node* parent) {
    // Anchor and pivot are both the top right corner, so the counter stays 16 from both edges
    // whatever the canvas size.
    Node* root = &AddNode(parent, "WindowHint", Pinned({1, 1}, {1, 1}, {-16, -16}, {140, 56}))->GetNode();
    auto* counter = root->AddComponent<SS_Hint>();
    Image* pill = AddPanel(root, "Counter", Stretch(), b.Art("count_badge"), {.preserveAspect = false});
    Node* art = &pill->GetNode();
    // The token is the flights' landing point.
    counter->token = &b.Picture(art, "Token", {-42, 0}, {48, 48}, "plus_hint")->GetNode();
    // The token covers x -66 to -18 and the number -18 to 62, so the two meet without overlapping
    // inside the pill, which runs from -70 to 70.
    counter->countLabel = b.Words(art, "Count", Centre({22, 0}, {80, 44}), "0", 30, kPaper);
    // The pill is what bounces, not the root; token and number are its children and scale with it.
    counter->hintButton = art;
    root->SetActive(false);
    return counter;
}

// The parts go to two places: the bar button into slot, which belongs to the main scene, and the
// window under ui. The root with the component stays active, and just the backdrop and the card
// start hidden.
HintManager* BuildHint(const Build& b, Node* ui, Node* slot) {
    Node* root = b.Stretched(ui, "HintManager");
    auto* hint = root->AddComponent<HintManager>();
    // The bottom bar's button in its two looks. On `yes` the stock label sits
    // in the icon's free corner.
    Node* yes = b.Centered(slot, "Yes", {0, 0}, {66, 66});
    hint->yes = b.Press(yes, "", *hint, [](HintManager& h) { h.ClickUseHint(); });
    hint->yesStock = b.Words(yes, "Stock", Centre({30, -24}, {48, 28}), "+0", 20, kAmber);
    hint->yesIcon = &b.Picture(yes, "Icon", {-4, 4}, {58, 58}, "hint_button")->GetNode();
    // No fills the same 66 by 66 as Yes and is made after it, so with both active it would lie on
    // top and take the taps. Their handlers differ: Yes uses a hint, No opens the window.
    Node* no = b.Centered(slot, "No", {0, 0}, {66, 66});
    hint->no = b.Press(no, "", *hint, [](HintManager& h) { h.Open(); });
    hint->noIcon = b.Picture(no, "Icon", {0, 0}, {66, 66}, "hint_button_empty");
    hint->noBadge = b.Picture(no, "Badge", {22, -22}, {28, 28}, "btn_video");

    hint->hintWindowBg = b.Backdrop(root, "HintWindowBg", kInk);
    AddButton(&hint->hintWindowBg->GetNode(), Bind(*hint, [](HintManager& h) { h.Close(); }), NoPunch());
    Image* card =
        AddPanel(root, "HintWindow", Centre({0, 0}, {560, 420}), b.Art("panel_paper_small"), kTouchable);
    // The card is a raycast target over the backdrop, so a tap between its buttons stops there
    // instead of closing the window.
    Node* panel = &card->GetNode();
    b.Words(panel, "Title", Centre({0, 130}, {460, 56}), b.Label(UiKey::HintTitle), 30, kInk)->isSerif = true;
    b.Words(panel, "Body", Centre({0, 40}, {460, 100}), b.Label(UiKey::HintBody), 26, kInk, false);
    Node* ad = b.Centered(panel, "Ad", {0, -90}, {300, 78});
    hint->ad = b.Press(ad, "btn_wide_primary", *hint, [](HintManager& h) { h.ClickAdPlusHint(); });
    b.Picture(ad, "Video", {-70, 0}, {52, 52}, "btn_video");
    b.Words(ad, "Reward", Centre({30, 0}, {120, 60}), "+1", 34, kInk);
    // Made after the video picture and the reward, so it lies over both when shown.
    hint->adBarrier = b.AdCover(ad, "AdBarrier", 300);
    Node* close = b.Centered(panel, "Close", {240, 170}, {64, 64});
    hint->close = b.Press(close, "btn_close", *hint, [](HintManager& h) { h.ClickClose(); });
    // Width and height start at zero, so activating the panel shows nothing until its scale is
    // raised as well.
    panel->SetLocalScale({0, 0, 1});
    panel->SetActive(false);
    hint->hintWindow = panel;
    return hint;
}

OptionWindow* BuildOption(const Build& b, Node* ui, Button* optionButton) {
    Node* root = b.Stretched(ui, "OptionWindow");
    auto* option = root->AddComponent<OptionWindow>();
    // The stage layout already keeps the top bar below the cut-out.
    option->isOptionButtonShift = false;
    // Without a button in the top bar the window is still built; BackKeyControl receives it too.
    if (optionButton) {
        option->optionButton = &optionButton->GetNode();
        optionButton->AddListener(Bind(*option, [](OptionWindow& o) { o.Open(); }));
    }
    // Hangs from the top edge; the window places and sizes it when the scene starts.
    option->bgButton = AddPanel(
        root, "BgButton", Pinned({0.5f, 1}, {0.5f, 0.5f}, {0, -1280}, {640, 2560}), b.Art("backdrop_dim"),
        {.color = kInk.WithAlpha(0), .isRaycastTarget = true, .preserveAspect = false});
    AddButton(&option->bgButton->GetNode(), Bind(*option, [](OptionWindow& o) { o.Close(); }), NoPunch());
    option->bgButton->GetNode().SetActive(false);
    // Hidden above the screen at Y 0.
    Image* card = b.Late(
        AddPanel(root, "Window", Pinned({0.5f, 1}, {0.5f, 0}, {0, 0}, {520, 560}), nullptr, kTouchable),
        "panel_dark");
    // The card's pivot is its bottom edge and its anchor the screen's top, so moving it to Y -560
    // would bring its full height of 560 just into view.
    Node* panel = &card->GetNode();
    b.Words(panel, "Title", Centre({0, 205}, {440, 60}), b.Label(UiKey::OptionTitle), 38, kAmber)->isSerif =
        true;
    // Both looks of each switch are fetched now and are listed in StageSceneArt, so changing one
    // needs no loading. The buttons themselves are built in their "on" look, whatever the player's
    // setting.
    option->musicOn = b.Art("btn_music_on");
    option->musicOff = b.Art("btn_music_off");
    option->soundOn = b.Art("btn_sound_on");
    option->soundOff = b.Art("btn_sound_off");
    option->music = b.Press(b.Centered(panel, "Music", {-150, 90}, {88, 88}), "btn_music_on", *option,
                            [](OptionWindow& o) { o.ClickMusic(); });
    b.Words(panel, "MusicLabel", Centre({50, 90}, {290, 60}), b.Label(UiKey::OptionMusic), 28, kPaper, false,
            TextAlignment::MiddleLeft);
    option->sound = b.Press(b.Centered(panel, "Sound", {-150, -20}, {88, 88}), "btn_sound_on", *option,
                            [](OptionWindow& o) { o.ClickSound(); });
    b.Words(panel, "SoundLabel", Centre({50, -20}, {290, 60}), b.Label(UiKey::OptionSound), 28, kPaper, false,
            TextAlignment::MiddleLeft);
    option->returnMainMenu =
        b.WideButton(panel, "ReturnMainMenu", {0, -160}, {360, 84}, false, b.Label(UiKey::OptionToMenu),
                     *option, [](OptionWindow& o) { o.ClickReturnMainMenu(); });
    option->window = panel;
    panel->SetActive(false);  // shown by the window as it opens
    return option;
}

// The parts are left inactive, so the window draws nothing until GameClearWindow shows them. Show
// gathers the lights, the badge, the character and the ribbons 120 above the middle, and positions
// inside it count from there; the buttons hang from the root.
GameClearWindow* BuildClear(const Build& b, Node* ui) {
    Node* root = b.Stretched(ui, "GameClearWindow");
    auto* clear = root->AddComponent<GameClearWindow>();
    clear->backGround = b.Backdrop(root, "BackGround", Color::Black());
    Node* show = b.Centered(root, "Show", {0, 120}, {640, 640});
    // The rays' picture is drawn stretched: soft, fading shapes, kept as one small copy.
    Node* effect = b.Centered(show, "BackEffect", {0, 0}, {500, 500});
    // The eight lights first, the rays drawn over them.
    for (std::size_t i = 0; i < clear->backLight.size(); ++i) {
        // Steps of an eighth of a turn: light 0 sits at (190, 0), light 2 at (0, 190). With half a
        // light's size of 50 they reach 240 from the centre, inside the 250 of the effect node.
        const float a = float(i) * 3.14159265f / 4;
        clear->backLight[i] =
            b.LatePicture(effect, "Light" + std::to_string(i), {std::cos(a) * 190, std::sin(a) * 190},
                          {100, 100}, "clear_light", Color::White().WithAlpha(0.5f));
    }
    b.Late(AddPanel(effect, "Rays", Stretch(), nullptr, {.color = Color::White().WithAlpha(0.6f)}),
           "clear_rays");
    effect->SetLocalScale({0, 0, 1});
    effect->SetActive(false);
    clear->backEffect = effect;
    clear->successImg = &b.LatePicture(show, "SuccessImg", {0, 40}, {260, 260}, "success_badge")->GetNode();
    clear->successImg->SetActive(false);
    // Shown at 0.6 of this size: its cut lower edge ends behind the reward plate.
    clear->characterImg =
        b.Picture(show, "CharacterImg", {0, -230}, {320, 400}, "", Color::White().WithAlpha(0));
    // The episode's face, from the catalogue.
    if (b.data && b.data->episodeNum >= 1 && b.data->episodeNum <= game::kEpisodeCount)
        clear->characterImg->sprite =
            b.data->episodeDatas[std::size_t(b.data->episodeNum - 1)].characterFace.Get();
    // An episode number outside 1 to kEpisodeCount, or no MainData, leaves the image without a
    // sprite here. Episodes count from 1 and the array from 0, so episode 3 takes entry 2.
    clear->characterImg->GetNode().SetActive(false);
    // The two ribbons wait off screen and slide to -200 and 200, where they
    // end inside the screen's edges.
    const std::string stage = std::to_string(b.data ? b.data->stageNum : 1);
    // On a short (3:4) screen they come lower, under the hint counter's row:
    // their top 80 below the top edge (the show hangs 120 over the middle).
    const Canvas* canvas = Canvas::Find(b.e);
    // The last 35 is half the ribbon's height of 70. A canvas 960 high gives 480 - 235 = 245 and
    // is capped at 215; one 853 high gives 191.5, so the ribbons drop by 23.5. Both ribbons use
    // this one value to stay level.
    const float ribbonY = std::min(215.0f, (canvas ? canvas->Size().y : 960.0f) * 0.5f - 120 - 80 - 35);
    clear->stageText =
        b.Picture(show, "StageText", {-760, ribbonY}, {236, 70}, "ribbon_left", Color::White().WithAlpha(0));
    b.Words(&clear->stageText->GetNode(), "Label", Stretch(),
            b.data ? b.data->uiTexts.Format(UiKey::ClearStage, b.data->currentLanguage, {stage}) : stage, 28,
            kInk);
    clear->stageText->GetNode().SetActive(false);
    clear->clearText = b.LatePicture(show, "ClearText", {760, ribbonY}, {236, 70}, "ribbon_right",
                                     Color::White().WithAlpha(0));
    b.Words(&clear->clearText->GetNode(), "Label", Stretch(), b.Label(UiKey::ClearTitle), 30, kInk)->isSerif =
        true;
    clear->clearText->GetNode().SetActive(false);

    Node* ad = b.Centered(root, "AdPlusHint", {0, -250}, {320, 84});
    clear->adPlusHint =
        b.Press(ad, "btn_wide_primary", *clear, [](GameClearWindow& c) { c.ClickAdPlusHint(); });
    b.Picture(ad, "Video", {-100, 0}, {56, 56}, "btn_video");
    // A node of its own, because the flight of won hints starts from this picture.
    clear->hintPos = &b.Picture(ad, "HintPos", {-30, 0}, {48, 48}, "plus_hint")->GetNode();
    clear->singleText = b.Words(ad, "SingleText", Centre({70, 0}, {150, 64}), "+1", 36, kInk);
    // Stands on the same spot as SingleText and starts hidden. Showing one means hiding the other,
    // or "+1" and "+2" overlap.
    clear->doubleText = b.Centered(ad, "DoubleText", {70, 0}, {170, 72});
    b.Words(clear->doubleText, "Word", Centre({0, 17}, {170, 32}), b.Label(UiKey::ClearDouble), 20, kRed);
    b.Words(clear->doubleText, "Count", Centre({0, -15}, {170, 42}), "+2", 28, kInk);
    clear->doubleText->SetActive(false);
    // The 320 repeats the width of the Ad node above; change both together, since the lock and the
    // words are placed from it.
    clear->adPlusHintBarrier = b.AdCover(ad, "AdPlusHintBarrier", 320);
    ad->SetActive(false);
    clear->returnMainMenu =
        b.WideButton(root, "ReturnMainMenu", {-150, -350}, {270, 80}, false, b.Label(UiKey::Menu), *clear,
                     [](GameClearWindow& c) { c.ClickReturnMainMenu(); });
    clear->returnMainMenu->GetNode().SetActive(false);
    // Menu covers x -285 to -15 and Next 15 to 285, which leaves 30 between them and 35 to each
    // side of the 640-wide canvas.
    clear->next = b.WideButton(root, "Next", {150, -350}, {270, 80}, true, b.Label(UiKey::Next), *clear,
                               [](GameClearWindow& c) { c.ClickNext(); });
    clear->next->GetNode().SetActive(false);
    return clear;
}

GameOverWindow* BuildOver(const Build& b, Node* ui) {
    Node* root = b.Stretched(ui, "GameOverWindow");
    auto* over = root->AddComponent<GameOverWindow>();
    over->backGround = b.Backdrop(root, "BackGround", Color{0.4f, 0.4f, 0.4f, 1});
    over->failImg = b.LatePicture(root, "FailImg", {0, 130}, {480, 343}, "over_paper", Color{1, 1, 1, 0});
    // The pieces, the stamp and the title are children of the sheet: they show and hide with it,
    // and their positions count from it.
    Node* paper = &over->failImg->GetNode();
    // The pieces (0 flies right, 1 left) and the stamp.
    std::size_t i = 0;
    for (auto [name, art, at] : {std::tuple{"PieceRight", "over_piece_right", Vec2(150, 30)},
                                 std::tuple{"PieceLeft", "over_piece_left", Vec2(-100, 30)}}) {
        // The index moves on only in the second statement, so both work on the same piece:
        // PieceRight becomes pieces[0] and PieceLeft pieces[1].
        over->pieces[i] = b.LatePicture(paper, name, at, {96, 69}, art);
        over->pieces[i++]->GetNode().SetActive(false);
    }
    // The stamp waits wholly above the screen's top: the sheet's top is 301.5
    // over the middle, the stamp 85 from its centre to its edge.
    const Canvas* canvas = Canvas::Find(b.e);
    // The value counts upwards from the sheet's top edge, which is at 130 + 343 / 2 = 301.5.
    // Adding 85 puts the stamp's lower edge at the screen's top, and 40 more is spare. A canvas
    // 960 high gives 303.5, so the minimum of 400 holds; one 1400 high gives 523.5. Moving or
    // resizing the sheet changes the 301.5.
    over->stampStart = {0, std::max(400.0f, (canvas ? canvas->Size().y : 960.0f) * 0.5f - 301.5f + 85 + 40)};
    over->stamp =
        b.Late(AddPanel(paper, "Stamp", Pinned({0.5f, 1}, {0.5f, 0.5f}, over->stampStart, {170, 170}),
                        nullptr, {.color = Color{1, 1, 1, 0}}),
               "over_stamp");
    Text* title = b.Words(paper, "TimeUp", Centre({0, 110}, {420, 56}), b.Label(UiKey::OverTitle), 34, kInk);
    title->isSerif = true;
    // Made last, drawn first: under the pieces and the stamp.
    title->GetNode().SetSiblingIndex(0);
    paper->SetActive(false);

    Node* ad = b.Centered(root, "AdPlusTime", {0, -170}, {340, 84});
    over->adPlusTime = b.Press(ad, "btn_wide_primary", *over, [](GameOverWindow& o) { o.ClickAdPlusTime(); });
    b.Picture(ad, "Video", {-120, 0}, {56, 56}, "btn_video");
    // The 180 is plain text and not read from the game, so a different amount has to be changed
    // here too.
    b.Words(ad, "Label", Centre({30, 0}, {260, 64}), b.Label(UiKey::Continue) + " +180", 24, kInk);
    // Given the Ad node's width of 340, and made last so that it covers the picture and the label.
    over->adPlusBarrier = b.AdCover(ad, "AdPlusBarrier", 340);
    ad->SetActive(false);
    over->retry = b.WideButton(root, "Retry", {150, -270}, {270, 80}, true, b.Label(UiKey::Retry), *over,
                               [](GameOverWindow& o) { o.ClickRetry(); });
    over->retry->GetNode().SetActive(false);
    over->returnMainMenu =
        b.WideButton(root, "ReturnMainMenu", {-150, -270}, {270, 80}, false, b.Label(UiKey::Menu), *over,
                     [](GameOverWindow& o) { o.ClickReturnMainMenu(); });
    over->returnMainMenu->GetNode().SetActive(false);
    return over;
}

ScriptWindow* BuildScript(const Build& b, Node* ui) {
    Node* root = b.Stretched(ui, "ScriptWindow");
    auto* script = root->AddComponent<ScriptWindow>();
    // The dialogue's nodes come from a builder of their own, whose pictures StageSceneArt adds
    // through DialogueViewArt.
    BuildDialogueView(root, *script);
    return script;
}

EvidenceWindow* BuildEvidence(const Build& b, Node* ui) {
    Node* root = b.Stretched(ui, "EvidenceWindow");
    auto* evidence = root->AddComponent<EvidenceWindow>();
    Image* bg = b.Backdrop(root, "BgButton", kInk);
    evidence->bgButton =
        AddButton(&bg->GetNode(), Bind(*evidence, [](EvidenceWindow& w) { w.Close(); }), NoPunch());
    // The backdrop cannot be pressed at first, so an early tap does not close the window. The tap
    // cue below starts hidden to match.
    evidence->bgButton->interactable = false;
    // Low enough that its title stays under the slot row, lower still on a short (3:4) screen.
    const Canvas* canvas = Canvas::Find(b.e);
    const float height = canvas ? canvas->Size().y : 960.0f;
    // On a canvas 960 high or more the shift is 0, at 853 it is -53.5, and from 840 down it stays
    // at -60, so the panel never sinks further.
    Node* panel =
        b.Centered(root, "Window", {0, std::clamp(height * 0.5f - 480.0f, -60.0f, 0.0f)}, {480, 700});
    b.Words(panel, "Title", Centre({0, 320}, {440, 56}), b.Label(UiKey::EvidenceTitle), 36, kAmber)->isSerif =
        true;
    b.LatePicture(panel, "Frame", {0, 80}, {420, 420}, "evidence_frame");
    // Shares the frame's centre and is made after it, so it lies on top with 88 of the frame left
    // on each side. It has no sprite yet.
    evidence->evidenceImg = b.Picture(panel, "EvidenceImg", {0, 80}, {244, 244}, "");
    evidence->card = b.LatePicture(panel, "Card", {0, -230}, {480, 200}, "panel_paper_card");
    // The words are a sibling of the card, 30 in from its sides and 20 from its top and bottom.
    // Moving the card alone would leave them behind.
    evidence->script = b.Words(panel, "Script", Centre({0, -230}, {420, 160}), "", 22, kInk, false);
    // Shown once a tap may close the window, so a player tapping on reads first.
    evidence->tapCue =
        b.Words(panel, "TapCue", Centre({0, -350}, {440, 36}), b.Label(UiKey::EvidenceTap), 22, kPaper);
    evidence->tapCue->GetNode().SetActive(false);
    panel->SetLocalScale({0, 0, 1});
    panel->SetActive(false);
    evidence->window = panel;
    return evidence;
}

}  // namespace

// Lists the pictures BuildStageScene has decoded before it makes nodes. A window picture fetched
// through Art belongs in this list or in one of the two it joins; otherwise it is not part of that
// batch.
std::vector<std::string> StageSceneArt() {
    // The windows' own pictures the build gives to images, besides the dialogue's.
    static constexpr const char* kWindowArt[] = {
        "btn_wide_primary", "btn_wide_secondary", "backdrop_dim",      "count_badge",
        "plus_hint",        "hint_button",        "hint_button_empty", "btn_video",
        "btn_close",        "panel_paper_small",  "btn_music_on",      "btn_music_off",
        "btn_sound_on",     "btn_sound_off",      "ad_cover_wide",     "lock"};
    std::vector<std::string> paths = MainGameSceneArt();
    for (const char* name : kWindowArt) paths.push_back(AssetPaths::Ui(name));
    for (auto& path : DialogueViewArt()) paths.push_back(std::move(path));
    // The three lists may name the same picture. Sorting brings equal paths together, which
    // std::unique needs, as it drops only neighbours; each path is then left once.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

// The names match those the builders hand to Late and LatePicture. They are kept out of
// StageSceneArt's own list so that the scene does not wait for them.
std::vector<std::string> StageLateArt() {
    static constexpr const char* kLateArt[] = {"panel_dark",      "clear_light",      "clear_rays",
                                               "success_badge",   "ribbon_right",     "over_paper",
                                               "over_piece_left", "over_piece_right", "over_stamp",
                                               "evidence_frame",  "panel_paper_card"};
    std::vector<std::string> paths;
    for (const char* name : kLateArt) paths.push_back(AssetPaths::Ui(name));
    return paths;
}

namespace {

// Decodes the windows' late art on a worker once the stage has drawn its
// first frame, and holds it while the scene lives, so a window that opens
// finds its pictures decoded.
class LateArtLoader : public Behaviour {
public:
    // Prefetch and LetGo have to be given the same name, so that leaving the scene releases what
    // this loader asked for.
    static constexpr const char* kHold = "MainGame:late";
    void Update() override {
        // The first Update runs before the scene's first frame is drawn.
        if (isStarted_ || ++updates_ < 2) return;
        // Reached on the second Update: the first raises updates_ to 1 and returns, the second
        // makes it 2. From then on the flag ends each Update early, so the art is requested once.
        isStarted_ = true;
        GetEngine().GetAssets().Prefetch(kHold, StageLateArt());
    }
    void OnDestroy() override {
        // A scene left before its second Update has requested nothing, so there is nothing to
        // release.
        if (isStarted_) GetEngine().GetAssets().LetGo(kHold);
    }

private:
    int updates_ = 0;
    bool isStarted_ = false;
};

}  // namespace

void BuildStageScene(Engine& e) {
    // Decoded side by side (or found decoded ahead, PrefetchSceneArt) before the nodes are made.
    const auto art = e.GetAssets().LoadTextures(StageSceneArt());
    // The local art stays in scope through this call, so what LoadTextures returned is held until
    // the nodes have taken their sprites.
    BuildStageWindows(e, BuildMainGameScene(e));
}

// Needs a canvas in the scene and, in parts, the game and the hint slot; the game must already
// have its fade, title card and barrier. The option button, the HUD's hint count and MainData may
// be missing. Windows are made first and linked afterwards, because several of them point to each
// other.
void BuildStageWindows(Engine& e, const MainGameSceneParts& parts) {
    MainGame* game = parts.game;
    Canvas* canvas = Canvas::Find(e);
    Node* ui = &canvas->GetNode();
    MainData* data = e.Find("MainData") ? e.Find("MainData")->GetComponent<MainData>() : nullptr;
    const Build b{e, data};

    Node* keyNode = e.CreateNode("BackKeyControl");
    auto* backKey = keyNode->AddComponent<BackKeyControl>();
    backKey->isStageSelect = false;

    Node* layer = b.Stretched(ui, "Windows");
    layer->AddComponent<LateArtLoader>();
    // Later siblings are drawn over earlier ones, so this order is the stacking: the options over
    // the end windows, the counter over all their backdrops, and the flying tokens, made after it,
    // over the counter.
    HintManager* hint = BuildHint(b, layer, &parts.hintSlot->GetNode());
    ScriptWindow* script = BuildScript(b, layer);
    EvidenceWindow* evidence = BuildEvidence(b, layer);
    GameOverWindow* over = BuildOver(b, layer);
    GameClearWindow* clear = BuildClear(b, layer);
    OptionWindow* option = BuildOption(b, layer, parts.optionButton);
    SS_Hint* counter = BuildCounter(b, layer);

    Node* flights = b.Stretched(layer, "PlusAnimation");
    auto* plus = flights->AddComponent<PlusAnimation>();
    // Captures b by value, because the function is called for later flights, when this local is
    // gone. The copy still refers to the same engine and MainData.
    plus->plusHint = [b](Node* parent) {
        return &b.Picture(parent, "PlusHint", {0, 0}, {56, 56}, "plus_hint")->GetNode();
    };
    plus->hintPos = counter->token;
    if (parts.hudHintCount) parts.hudHintCount->windowCounter = &counter->GetNode();
    plus->hintManager = counter;
    plus->hintWindow = hint;
    plus->touchBarrier = game->touchBarrier;

    // The dimmer, the title card over it and the barrier stay above every window.
    game->fadeGround->GetNode().SetAsLastSibling();
    // Each call moves its node to the end, so the order of the three counts: the barrier, moved
    // last, ends on top. They must also follow the building of the windows, or later nodes could
    // cover them.
    game->stageWindow->SetAsLastSibling();
    game->touchBarrier->SetAsLastSibling();

    // The list type is spelled out because the six pointers have different types and share only
    // the base GameWindow. A new window has to be added here to get the common links.
    for (GameWindow* w : std::initializer_list<GameWindow*>{hint, script, evidence, over, clear, option}) {
        w->touchBarrier = game->touchBarrier;
        w->fadeGround = game->fadeGround;
        w->backKeyControl = backKey;
        w->mainGame = game;
    }
    hint->plusAnimation = plus;
    // HintManager takes the counter component as restHint, while the clear, game over and option
    // windows take its node under the same name; the clear window gets the component too, as
    // hintCounter.
    hint->restHint = counter;
    clear->plusAnimation = plus;
    clear->restHint = &counter->GetNode();
    clear->hintCounter = counter;
    over->restHint = &counter->GetNode();
    option->restHint = &counter->GetNode();
    option->canvas = canvas;
    // HandOver opens this window after a closing dialogue; without the link nothing would follow.
    script->gameClearWindow = clear;
    script->canvas = canvas;
    backKey->option = option;

    // Links the other way: the game reaches its windows through these pointers, set once the
    // windows have their own.
    game->backKeyControl = backKey;
    game->gameOverWindow = over;
    game->gameClearWindow = clear;
    game->evidenceWindow = evidence;
    game->scriptWindow = script;
}
