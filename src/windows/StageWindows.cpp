#include "windows/StageWindows.h"

#include <cmath>
#include <string>
#include <tuple>

#include "data/MainData.h"
#include "windows/SS_Hint.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "stage/MainGame.h"
#include "stage/MainGameScene.h"
#include "windows/BackKeyControl.h"
#include "windows/EvidenceWindow.h"
#include "windows/GameClearWindow.h"
#include "windows/GameOverWindow.h"
#include "windows/HintManager.h"
#include "windows/OptionWindow.h"
#include "windows/PlusAnimation.h"
#include "windows/ScriptWindow.h"
#include "windows/WindowTexts.h"

using namespace platform;

namespace {

constexpr Color kInk = Color::Hex(0x141a2e);
constexpr Color kPaper = Color::Hex(0xf4ecd8);
constexpr Color kAmber = Color::Hex(0xf3c86b);
constexpr Color kBrass = Color::Hex(0xe0a84a);

// The few building steps of the window layouts.
struct Build {
    Engine& e;
    Language language;

    std::shared_ptr<Sprite> Art(const std::string& name) const {
        return e.GetAssets().LoadSprite("Textures/UI/" + name);
    }
    const std::string& Label(WindowText key) const { return WindowTexts::Get(key, language); }

    RectTransform* Rect(Node* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position,
                        Vec2 size) const {
        auto* rt = RectTransform::Create(e, name, parent);
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    Node* Centered(Node* parent, const std::string& name, Vec2 position, Vec2 size) const {
        return &Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size)->GetNode();
    }
    Node* Stretched(Node* parent, const std::string& name) const {
        auto* rt = RectTransform::Create(e, name, parent);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        return &rt->GetNode();
    }
    Image* Picture(Node* node, const std::string& art, Color color = Color::White(), bool isTarget = false) const {
        auto* image = node->AddComponent<Image>();
        image->sprite = art.empty() ? nullptr : Art(art);
        image->color = color;
        image->raycastTarget = isTarget;
        return image;
    }
    Text* Words(Node* node, const std::string& text, float size, Color color, bool isBold = true,
                TextAlignment align = TextAlignment::MiddleCenter) const {
        auto* t = node->AddComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->color = color;
        t->isBold = isBold;
        t->alignment = align;
        return t;
    }
    // A button with its picture; the window's handler is bound by handle.
    template <class W, class F>
    Button* Press(Node* node, const std::string& art, W& window, F handler) const {
        Picture(node, art, Color::White(), true);
        auto* button = node->AddComponent<Button>();
        button->AddListener(Bind(window, handler));
        return button;
    }
    // A wide button with its label.
    template <class W, class F>
    Button* WideButton(Node* parent, const std::string& name, Vec2 position, Vec2 size, bool isPrimary,
                       WindowText label, W& window, F handler) const {
        Node* node = Centered(parent, name, position, size);
        Button* button = Press(node, isPrimary ? "btn_wide_primary" : "btn_wide_secondary", window, handler);
        Words(Stretched(node, "Label"), Label(label), 26, isPrimary ? kInk : kPaper);
        return button;
    }
    // A full-screen dimmed backdrop, hidden and transparent.
    Image* Backdrop(Node* parent, const std::string& name, Color tint) const {
        Node* node = Stretched(parent, name);
        Image* image = Picture(node, "backdrop_dim", tint.WithAlpha(0), true);
        node->SetActive(false);
        return image;
    }
};

// The windows' own hint counter, shown above their backdrops.
SS_Hint* BuildCounter(const Build& b, Node* parent) {
    Node* root = &b.Rect(parent, "WindowHint", {1, 1}, {1, 1}, {-16, -16}, {140, 56})->GetNode();
    auto* counter = root->AddComponent<SS_Hint>();
    counter->isSafeAreaShift = true;
    Node* art = b.Centered(root, "Counter", {0, 0}, {140, 56});
    b.Picture(art, "count_badge");
    // Child 0 the token (the flights' landing point), child 1 the number.
    b.Picture(b.Centered(art, "Token", {-42, 0}, {48, 48}), "plus_hint");
    b.Words(b.Centered(art, "Count", {22, 0}, {80, 44}), "0", 30, kPaper);
    counter->hintButton = art;
    root->SetActive(false);
    return counter;
}

HintManager* BuildHint(const Build& b, Node* ui, Node* slot) {
    Node* root = b.Stretched(ui, "HintManager");
    auto* hint = root->AddComponent<HintManager>();
    // The bottom bar's button in its two looks.
    Node* yes = b.Centered(slot, "Yes", {0, 0}, {66, 66});
    hint->yes = b.Press(yes, "", *hint, [](HintManager& h) { h.ClickUseHint(); });
    yes->GetComponent<Image>()->color = Color::Clear();
    // Child 0 the stock, child 1 the icon; the label sits in the icon's free corner.
    b.Words(b.Centered(yes, "Stock", {30, -24}, {48, 28}), "+0", 20, kAmber);
    b.Picture(b.Centered(yes, "Icon", {-4, 4}, {58, 58}), "hint_button");
    Node* no = b.Centered(slot, "No", {0, 0}, {66, 66});
    hint->no = b.Press(no, "", *hint, [](HintManager& h) { h.Open(); });
    no->GetComponent<Image>()->color = Color::Clear();
    b.Picture(b.Centered(no, "Icon", {0, 0}, {66, 66}), "hint_button_empty");
    b.Picture(b.Centered(no, "Badge", {22, -22}, {28, 28}), "btn_video");

    hint->hintWindowBg = b.Backdrop(root, "HintWindowBg", kInk);
    auto* bg = hint->hintWindowBg->GetNode().AddComponent<Button>();
    bg->AddListener(Bind(*hint, [](HintManager& h) { h.Close(); }));
    Node* panel = b.Centered(root, "HintWindow", {0, 0}, {560, 420});
    b.Picture(panel, "panel_paper_small", Color::White(), true);
    b.Words(b.Centered(panel, "Title", {0, 130}, {460, 56}), b.Label(WindowText::HintTitle), 30, kInk)->isSerif =
        true;
    b.Words(b.Centered(panel, "Body", {0, 40}, {460, 100}), b.Label(WindowText::HintBody), 26, kInk, false);
    hint->ad = b.Press(b.Centered(panel, "Ad", {0, -90}, {300, 78}), "btn_wide_primary", *hint,
                       [](HintManager& h) { h.ClickAdPlusHint(); });
    b.Picture(b.Centered(&hint->ad->GetNode(), "Video", {-70, 0}, {52, 52}), "btn_video");
    b.Words(b.Centered(&hint->ad->GetNode(), "Reward", {30, 0}, {120, 60}), "+1", 34, kInk);
    hint->adBarrier = b.Centered(&hint->ad->GetNode(), "AdBarrier", {0, 0}, {300, 78});
    b.Picture(hint->adBarrier, "ad_cover_wide", Color::White(), true);
    hint->close = b.Press(b.Centered(panel, "Close", {240, 170}, {64, 64}), "btn_close", *hint,
                          [](HintManager& h) { h.ClickClose(); });
    panel->SetLocalScale({0, 0, 1});
    panel->SetActive(false);
    hint->hintWindow = panel;
    return hint;
}

OptionWindow* BuildOption(const Build& b, Node* ui, Node* optionButton) {
    Node* root = b.Stretched(ui, "OptionWindow");
    auto* option = root->AddComponent<OptionWindow>();
    option->optionButton = optionButton;
    // The stage layout already keeps the top bar below the cut-out.
    option->isOptionButtonShift = false;
    if (optionButton) {
        auto* button = optionButton->AddComponent<Button>();
        button->AddListener(Bind(*option, [](OptionWindow& o) { o.Open(); }));
    }
    Node* bg = &b.Rect(root, "BgButton", {0.5f, 1}, {0.5f, 0.5f}, {0, -1280}, {640, 2560})->GetNode();
    option->bgButton = b.Picture(bg, "backdrop_dim", kInk.WithAlpha(0), true);
    bg->AddComponent<Button>()->AddListener(Bind(*option, [](OptionWindow& o) { o.Close(); }));
    bg->SetActive(false);
    // Hangs from the top edge: hidden above the screen at Y 0.
    Node* panel = &b.Rect(root, "Window", {0.5f, 1}, {0.5f, 0}, {0, 0}, {520, 560})->GetNode();
    b.Picture(panel, "panel_dark", Color::White(), true);
    b.Words(b.Centered(panel, "Title", {0, 205}, {440, 60}), b.Label(WindowText::Options), 38, kAmber)->isSerif =
        true;
    option->musicOn = b.Art("btn_music_on");
    option->musicOff = b.Art("btn_music_off");
    option->soundOn = b.Art("btn_sound_on");
    option->soundOff = b.Art("btn_sound_off");
    option->music = b.Press(b.Centered(panel, "Music", {-150, 90}, {88, 88}), "btn_music_on", *option,
                            [](OptionWindow& o) { o.ClickMusic(); });
    b.Words(b.Centered(panel, "MusicLabel", {50, 90}, {290, 60}), b.Label(WindowText::Music), 28, kPaper, false,
            TextAlignment::MiddleLeft);
    option->sound = b.Press(b.Centered(panel, "Sound", {-150, -20}, {88, 88}), "btn_sound_on", *option,
                            [](OptionWindow& o) { o.ClickSound(); });
    b.Words(b.Centered(panel, "SoundLabel", {50, -20}, {290, 60}), b.Label(WindowText::Sound), 28, kPaper, false,
            TextAlignment::MiddleLeft);
    option->returnMainMenu = b.WideButton(panel, "ReturnMainMenu", {0, -160}, {360, 84}, false,
                                          WindowText::SaveAndLeave, *option,
                                          [](OptionWindow& o) { o.ClickReturnMainMenu(); });
    option->window = panel;
    return option;
}

GameClearWindow* BuildClear(const Build& b, Node* ui, MainData* data) {
    Node* root = b.Stretched(ui, "GameClearWindow");
    auto* clear = root->AddComponent<GameClearWindow>();
    clear->backGround = b.Backdrop(root, "BackGround", Color::Black());
    Node* show = b.Centered(root, "Show", {0, 120}, {640, 640});
    // Drawn at under half the rays' picture size, so the renderer samples its half-size copy.
    Node* effect = b.Centered(show, "BackEffect", {0, 0}, {500, 500});
    // The eight lights first (they are the effect's first children), the rays over them.
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 3.14159265f / 4;
        b.Picture(b.Centered(effect, "Light" + std::to_string(i), {std::cos(a) * 190, std::sin(a) * 190},
                             {100, 100}),
                  "clear_light", Color::White().WithAlpha(0.5f));
    }
    b.Picture(b.Stretched(effect, "Rays"), "clear_rays", Color::White().WithAlpha(0.6f));
    effect->SetLocalScale({0, 0, 1});
    effect->SetActive(false);
    clear->backEffect = effect;
    clear->successImg = b.Centered(show, "SuccessImg", {0, 40}, {260, 260});
    b.Picture(clear->successImg, "success_badge");
    clear->successImg->SetActive(false);
    Node* character = b.Centered(show, "CharacterImg", {0, -150}, {320, 400});
    std::string face = data ? "Characters/face_ep_" + std::string(data->episodeNum < 10 ? "0" : "") +
                                  std::to_string(data->episodeNum)
                            : "";
    clear->characterImg = b.Picture(character, "", Color::White().WithAlpha(0));
    clear->characterImg->sprite = b.e.GetAssets().LoadSprite("Textures/" + face);
    clear->characterImg->preserveAspect = true;
    character->SetActive(false);
    // The two ribbons wait off screen and slide to -200 and 200.
    Node* stageRibbon = b.Centered(show, "StageText", {-760, 215}, {280, 70});
    clear->stageText = b.Picture(stageRibbon, "ribbon_left", Color::White().WithAlpha(0));
    b.Words(b.Stretched(stageRibbon, "Label"),
            b.Label(WindowText::ClearStage) + " " + std::to_string(data ? data->stageNum : 1), 28, kInk);
    stageRibbon->SetActive(false);
    Node* clearRibbon = b.Centered(show, "ClearText", {760, 215}, {280, 70});
    clear->clearText = b.Picture(clearRibbon, "ribbon_right", Color::White().WithAlpha(0));
    b.Words(b.Stretched(clearRibbon, "Label"), b.Label(WindowText::ClearTitle), 30, kInk)->isSerif = true;
    clearRibbon->SetActive(false);

    clear->adPlusHint = b.Press(b.Centered(root, "AdPlusHint", {0, -250}, {320, 84}), "btn_wide_primary", *clear,
                                [](GameClearWindow& c) { c.ClickAdPlusHint(); });
    Node* ad = &clear->adPlusHint->GetNode();
    b.Picture(b.Centered(ad, "Video", {-100, 0}, {56, 56}), "btn_video");
    clear->hintPos = b.Centered(ad, "HintPos", {-30, 0}, {48, 48});
    b.Picture(clear->hintPos, "plus_hint");
    clear->singleText = b.Words(b.Centered(ad, "SingleText", {70, 0}, {150, 64}), "+1", 36, kInk);
    clear->doubleText = b.Centered(ad, "DoubleText", {70, 0}, {170, 72});
    b.Words(b.Centered(clear->doubleText, "Word", {0, 17}, {170, 32}), b.Label(WindowText::DoubleReward), 20,
            Color::Hex(0xd9534f));
    b.Words(b.Centered(clear->doubleText, "Count", {0, -15}, {170, 42}), "+2", 28, kInk);
    clear->doubleText->SetActive(false);
    clear->adPlusHintBarrier = b.Centered(ad, "AdPlusHintBarrier", {0, 0}, {320, 84});
    b.Picture(clear->adPlusHintBarrier, "ad_cover_wide", Color::White(), true);
    ad->SetActive(false);
    clear->returnMainMenu = b.WideButton(root, "ReturnMainMenu", {-150, -350}, {270, 80}, false, WindowText::Menu,
                                         *clear, [](GameClearWindow& c) { c.ClickReturnMainMenu(); });
    clear->returnMainMenu->GetNode().SetActive(false);
    clear->next = b.WideButton(root, "Next", {150, -350}, {270, 80}, true, WindowText::Next, *clear,
                               [](GameClearWindow& c) { c.ClickNext(); });
    clear->next->GetNode().SetActive(false);
    return clear;
}

GameOverWindow* BuildOver(const Build& b, Node* ui) {
    Node* root = b.Stretched(ui, "GameOverWindow");
    auto* over = root->AddComponent<GameOverWindow>();
    over->backGround = b.Backdrop(root, "BackGround", Color(0.4f, 0.4f, 0.4f, 1));
    Node* paper = b.Centered(root, "FailImg", {0, 130}, {480, 343});
    over->failImg = b.Picture(paper, "over_paper", Color(1, 1, 1, 0));
    // Children 0 and 1: the pieces (0 flies right, 1 left), 2: the stamp.
    for (auto [name, art, at] : {std::tuple{"PieceRight", "over_piece_right", Vec2(150, 30)},
                                 std::tuple{"PieceLeft", "over_piece_left", Vec2(-100, 30)}}) {
        Node* piece = b.Centered(paper, name, at, {96, 69});
        b.Picture(piece, art);
        piece->SetActive(false);
    }
    Node* stamp = &b.Rect(paper, "Stamp", {0.5f, 1}, {0.5f, 0.5f}, {0, 400}, {170, 170})->GetNode();
    b.Picture(stamp, "over_stamp", Color(1, 1, 1, 0));
    b.Words(b.Centered(paper, "TimeUp", {0, 110}, {420, 56}), b.Label(WindowText::TimeUp), 34, kInk)->isSerif =
        true;
    paper->GetChild(3)->SetSiblingIndex(0);  // the title lies under the pieces and the stamp
    paper->GetChild(0)->SetAsLastSibling();
    paper->SetActive(false);

    over->adPlusTime = b.Press(b.Centered(root, "AdPlusTime", {0, -170}, {340, 84}), "btn_wide_primary", *over,
                               [](GameOverWindow& o) { o.ClickAdPlusTime(); });
    Node* ad = &over->adPlusTime->GetNode();
    b.Picture(b.Centered(ad, "Video", {-120, 0}, {56, 56}), "btn_video");
    b.Words(b.Centered(ad, "Label", {30, 0}, {260, 64}), b.Label(WindowText::Continue) + " +180", 24, kInk);
    over->adPlusBarrier = b.Centered(ad, "AdPlusBarrier", {0, 0}, {340, 84});
    b.Picture(over->adPlusBarrier, "ad_cover_wide", Color::White(), true);
    ad->SetActive(false);
    over->retry = b.WideButton(root, "Retry", {150, -270}, {270, 80}, true, WindowText::Retry, *over,
                               [](GameOverWindow& o) { o.ClickRetry(); });
    over->retry->GetNode().SetActive(false);
    over->returnMainMenu = b.WideButton(root, "ReturnMainMenu", {-150, -270}, {270, 80}, false, WindowText::Menu,
                                        *over, [](GameOverWindow& o) { o.ClickReturnMainMenu(); });
    over->returnMainMenu->GetNode().SetActive(false);
    return over;
}

ScriptWindow* BuildScript(const Build& b, Node* ui) {
    Node* root = b.Stretched(ui, "ScriptWindow");
    auto* script = root->AddComponent<ScriptWindow>();
    // Laid over the canvas from its bottom-left corner when a dialogue loads.
    Node* bg = &b.Rect(root, "BackGround", {0, 0}, {0.5f, 0.5f}, {320, 480}, {640, 960})->GetNode();
    script->backGround = b.Picture(bg, "backdrop_dim", kInk, true);
    bg->AddComponent<Button>()->AddListener(Bind(*script, [](ScriptWindow& s) { s.ScriptsUpdate(); }));
    // Portraits stand on the bubble, the left one from the left edge.
    auto portrait = [&](const char* name, Vec2 pivot, Vec2 at) {
        Node* n = &b.Rect(bg, name, {0, 0}, pivot, at, {300, 375})->GetNode();
        Image* image = b.Picture(n, "");
        image->preserveAspect = true;
        return image;
    };
    script->character1 = portrait("Character1", {0, 0.5f}, {-300, 500});
    script->character2 = portrait("Character2", {1, 0.5f}, {940, 500});
    // The bubble turns about y for a left speaker; its plate sits in the
    // middle of its top edge, so it stays in place, and the texts are siblings
    // so they never mirror.
    Node* bubble = &b.Rect(bg, "Script", {0, 0}, {0.5f, 0.5f}, {320, 200}, {620, 207})->GetNode();
    b.Picture(bubble, "dialogue_box");
    b.Picture(b.Centered(bubble, "NamePlate", {0, 108}, {320, 76}), "name_plate");
    script->characterName = b.Words(&b.Rect(bg, "CharacterName", {0, 0}, {0.5f, 0.5f}, {320, 308}, {296, 48})->GetNode(),
                                    "", 21, kInk);
    script->scriptText = b.Words(&b.Rect(bg, "ScriptText", {0, 0}, {0.5f, 0.5f}, {320, 188}, {540, 140})->GetNode(),
                                 "", 22, kPaper, false, TextAlignment::UpperLeft);
    script->script = bubble;
    for (Node* n : {&script->character1->GetNode(), &script->character2->GetNode(), bubble,
                    &script->characterName->GetNode(), &script->scriptText->GetNode()})
        n->SetActive(false);
    bg->SetActive(false);
    return script;
}

EvidenceWindow* BuildEvidence(const Build& b, Node* ui) {
    Node* root = b.Stretched(ui, "EvidenceWindow");
    auto* evidence = root->AddComponent<EvidenceWindow>();
    Image* bg = b.Backdrop(root, "BgButton", kInk);
    evidence->bgButton = bg->GetNode().AddComponent<Button>();
    evidence->bgButton->interactable = false;
    evidence->bgButton->AddListener(Bind(*evidence, [](EvidenceWindow& w) { w.Close(); }));
    Node* panel = b.Centered(root, "Window", {0, 40}, {480, 700});
    b.Words(b.Centered(panel, "Title", {0, 320}, {440, 56}), b.Label(WindowText::Evidence), 36, kAmber)->isSerif =
        true;
    b.Picture(b.Centered(panel, "Frame", {0, 80}, {420, 420}), "evidence_frame");
    evidence->evidenceImg = b.Picture(b.Centered(panel, "EvidenceImg", {0, 80}, {244, 244}), "");
    evidence->evidenceImg->preserveAspect = true;
    b.Picture(b.Centered(panel, "Card", {0, -230}, {480, 200}), "panel_paper_small");
    evidence->script =
        b.Words(b.Centered(panel, "Script", {0, -230}, {420, 160}), "", 22, kInk, false, TextAlignment::MiddleCenter);
    panel->SetLocalScale({0, 0, 1});
    panel->SetActive(false);
    evidence->window = panel;
    return evidence;
}

}  // namespace

StageWindowHooks StageWindowHooks::Find(Engine& e) {
    Node* game = e.Find("MainGame");
    return {game ? game->GetComponent<MainGame>() : nullptr, e.Find("LeftTop"), e.Find("HintButton")};
}

void BuildStageScene(Engine& e) {
    BuildMainGameScene(e);
    BuildStageWindows(e, StageWindowHooks::Find(e));
}

void BuildStageWindows(Engine& e, const StageWindowHooks& hooks) {
    MainGame* game = hooks.game;
    Canvas* canvas = Canvas::Find(e);
    Node* ui = &canvas->GetNode();
    MainData* data = e.Find("MainData") ? e.Find("MainData")->GetComponent<MainData>() : nullptr;
    const Build b{e, data ? data->currentLanguage : Language::English};

    Node* keyNode = e.CreateNode("BackKeyControl");
    auto* backKey = keyNode->AddComponent<BackKeyControl>();
    backKey->isStageSelect = false;

    Node* layer = b.Stretched(ui, "Windows");
    HintManager* hint = BuildHint(b, layer, hooks.hintButton);
    ScriptWindow* script = BuildScript(b, layer);
    EvidenceWindow* evidence = BuildEvidence(b, layer);
    GameOverWindow* over = BuildOver(b, layer);
    GameClearWindow* clear = BuildClear(b, layer, data);
    OptionWindow* option = BuildOption(b, layer, hooks.optionButton);
    SS_Hint* counter = BuildCounter(b, layer);

    Node* flights = b.Stretched(layer, "PlusAnimation");
    auto* plus = flights->AddComponent<PlusAnimation>();
    plus->plusHint = [b](Node* parent) {
        Node* token = b.Centered(parent, "PlusHint", {0, 0}, {56, 56});
        b.Picture(token, "plus_hint");
        return token;
    };
    plus->hintPos = counter->hintButton->GetChild(0);
    plus->hintManager = counter;
    plus->hintWindow = hint;
    plus->touchBarrier = game->touchBarrier;

    // The dimmer and the barrier stay above every window.
    game->fadeGround->GetNode().SetAsLastSibling();
    game->touchBarrier->SetAsLastSibling();

    for (GameWindow* w : std::initializer_list<GameWindow*>{hint, script, evidence, over, clear, option}) {
        w->touchBarrier = game->touchBarrier;
        w->fadeGround = game->fadeGround;
        w->backKeyControl = backKey;
        w->mainGame = game;
    }
    hint->plusAnimation = plus;
    hint->restHint = counter;
    clear->plusAnimation = plus;
    clear->restHint = &counter->GetNode();
    over->restHint = &counter->GetNode();
    option->restHint = &counter->GetNode();
    option->canvas = canvas;
    script->gameClearWindow = clear;
    script->canvas = canvas;
    backKey->option = option;

    game->backKeyControl = backKey;
    game->gameOverWindow = over;
    game->gameClearWindow = clear;
    game->evidenceWindow = evidence;
    game->scriptWindow = script;
}
