#include "menu/MenuWindowsBuilder.h"

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "data/AssetPaths.h"
#include "data/MainData.h"
#include "menu/SS_Language.h"
#include "menu/SS_Option.h"
#include "menu/SS_Review.h"
#include "menu/SS_Select.h"
#include "menu/SS_Tutorial.h"
#include "menu/StageSelectLayout.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "ui/DeferredSprite.h"
#include "ui/GameLook.h"
#include "windows/UiLabel.h"

using namespace platform;
using namespace platform::ui;
using look::kAmber;
using look::kInk;
using look::kPaper;

namespace {

constexpr ImageStyle kTouchable{.isRaycastTarget = true};
// A window's card, stretched over its rect.
constexpr ImageStyle kCard{.isRaycastTarget = true, .preserveAspect = false};

// Where stage button 1 of the episode window is, from the canvas centre, until
// the window hands the tutorial its button (SS_Tutorial::stageTarget).
constexpr Vec2 kStageOneAt{-190, -40};
// The finger picture's tip, as a pivot (the art is 200 x 280, the tip at (62, 20)).
constexpr Vec2 kFingerTip{62.0f / 200.0f, 1.0f - 20.0f / 280.0f};
constexpr Vec2 kFingerSize{100, 140};

struct Build {
    Engine& e;
    MainData* data;

    std::shared_ptr<Sprite> Art(const std::string& name) const { return look::UiSprite(e, name); }
    // A picture of a node that starts hidden, decoded the first time it shows
    // (the windows' cards, the review prompt): the scene starts without them.
    Image* Deferred(Image* image, std::string path) const {
        image->GetNode().AddComponent<DeferredSprite>()->path = std::move(path);
        return image;
    }
    Image* DeferredUi(Image* image, const std::string& name) const {
        return Deferred(image, AssetPaths::Ui(name));
    }
    Image* DeferredMenu(Image* image, const std::string& name) const {
        return Deferred(image, "Textures/Menu/" + name);
    }
    // A label showing a UI text that follows the language.
    Text* Keyed(Node* parent, const std::string& name, const Place& place, UiKey key,
                const LabelStyle& style) const {
        return AddKeyedLabel(parent, name, place, key, style, data);
    }
    // A full-screen dimmed backdrop, hidden and transparent; a tap on it runs onTap.
    Image* Backdrop(Node* parent, const std::string& name, const Place& place,
                    std::function<void()> onTap) const {
        Image* image =
            AddPanel(parent, name, place, Art("backdrop_dim"),
                     {.color = kInk.WithAlpha(0), .isRaycastTarget = true, .preserveAspect = false});
        if (onTap) AddButton(&image->GetNode(), std::move(onTap), NoPunch());
        image->GetNode().SetActive(false);
        return image;
    }
    // A round icon button; the window punches it itself.
    Button* Icon(Node* parent, const std::string& name, Vec2 at, float size, const std::string& art,
                 std::function<void()> onClick) const {
        Image* image = AddPanel(parent, name, Centre(at, {size, size}), Art(art), kTouchable);
        return AddButton(&image->GetNode(), std::move(onClick), NoPunch());
    }
};

// --- the option window -------------------------------------------------------------

SS_Option* BuildOption(const Build& b, Node* layer) {
    Node* root = &AddNode(layer, "SS_Option", Stretch())->GetNode();
    auto* option = root->AddComponent<SS_Option>();
    // Top left, under the cut-out (the window moves it down when the scene starts).
    Button* opener = b.Icon(layer, "OptionButton", {0, 0}, 64, "btn_option",
                            Bind(*option, [](SS_Option& o) { o.Open(); }));
    auto* openerPlace = opener->GetNode().GetRectTransform();
    openerPlace->SetAnchors({0, 1}, {0, 1});
    openerPlace->SetAnchoredPosition({16 + 32, -20 - 32});
    option->optionButton = &opener->GetNode();

    // Hangs from the top edge; the window places and sizes it to the canvas when the scene starts.
    option->bgButton = b.Backdrop(root, "BgButton", Pinned({0.5f, 1}, {0.5f, 0.5f}, {0, -480}, {640, 960}),
                                  Bind(*option, [](SS_Option& o) { o.Close(); }));
    // Hidden above the screen at Y 0; drops to 285 below the canvas's middle.
    Image* card = b.DeferredUi(
        AddPanel(root, "Window", Pinned({0.5f, 1}, {0.5f, 0}, {0, 0}, {520, 600}), nullptr, kCard),
        "panel_dark");
    Node* panel = &card->GetNode();
    b.Keyed(panel, "Title", Centre({0, 240}, {440, 64}), UiKey::OptionTitle,
            {.fontSize = 38, .color = kAmber, .isBold = true, .isSerif = true});

    // One row each: the icon button at the left, its label beside it.
    float y = 150;
    auto row = [&](const std::string& name, const std::string& art, UiKey key, auto handler) {
        Button* button = b.Icon(panel, name, {-175, y}, 80, art, Bind(*option, handler));
        Text* text = b.Keyed(panel, name + "Label", Centre({50, y}, {320, 64}), key,
                             {.fontSize = 27, .color = kPaper, .alignment = TextAlignment::MiddleLeft});
        y -= 92;
        return std::pair{button, text};
    };
    option->musicOn = b.Art("btn_music_on");
    option->musicOff = b.Art("btn_music_off");
    option->soundOn = b.Art("btn_sound_on");
    option->soundOff = b.Art("btn_sound_off");
    option->login = b.Art("btn_signin");
    option->logout = b.Art("btn_signout");
    option->achievementOn = b.Art("btn_achievements");
    option->achievementOff = b.Art("btn_achievements_off");
    option->music =
        row("Music", "btn_music_on", UiKey::OptionMusic, [](SS_Option& o) { o.ClickMusic(); }).first;
    option->sound =
        row("Sound", "btn_sound_on", UiKey::OptionSound, [](SS_Option& o) { o.ClickSound(); }).first;
    auto [google, googleText] =
        row("GoogleLogin", "btn_signout", UiKey::OptionSignOut, [](SS_Option& o) { o.ClickGoogle(); });
    option->googleLogin = google;
    option->googleLoginLabel = googleText->GetNode().GetComponent<UiLabel>();
    option->achievement = row("Achievement", "btn_achievements", UiKey::OptionAchievements, [](SS_Option& o) {
                              o.ClickAchievement();
                          }).first;
    option->language =
        row("Language", "btn_language", UiKey::OptionLanguage, [](SS_Option& o) { o.ClickLanguage(); }).first;
    option->window = panel;
    panel->SetActive(false);
    return option;
}

// --- the language window ----------------------------------------------------------------

SS_Language* BuildLanguage(const Build& b, Node* layer) {
    Node* root = &AddNode(layer, "SS_Language", Stretch())->GetNode();
    auto* language = root->AddComponent<SS_Language>();
    language->bgButton =
        b.Backdrop(root, "BgButton", Stretch(), Bind(*language, [](SS_Language& l) { l.Close(); }));
    Image* card =
        b.DeferredUi(AddPanel(root, "Window", Centre({0, 20}, {520, 500}), nullptr, kCard), "panel_dark");
    Node* panel = &card->GetNode();
    b.Keyed(panel, "Title", Centre({0, 195}, {440, 60}), UiKey::OptionLanguage,
            {.fontSize = 36, .color = kAmber, .isBold = true, .isSerif = true});
    AddPanel(panel, "Rule", Centre({0, 155}, {400, 3}), nullptr, {.color = kAmber.WithAlpha(0.6f)});
    using Handler = void (SS_Language::*)();
    constexpr Handler handlers[kLanguageCount] = {&SS_Language::ClickEnglish,  &SS_Language::ClickKorean,
                                                  &SS_Language::ClickJapanese, &SS_Language::ClickFrench,
                                                  &SS_Language::ClickSpanish,  &SS_Language::ClickRussian,
                                                  &SS_Language::ClickGerman};
    for (int i = 0; i < kLanguageCount; ++i) {
        // Two columns; the seventh alone in the middle of the last row.
        const bool isAlone = i == kLanguageCount - 1;
        const int row = i / 2;
        const Vec2 at{isAlone ? 0.0f : (i % 2 == 0 ? -118.0f : 118.0f), 95.0f - float(row) * 86.0f};
        const std::string name(kLanguageSuffixes[std::size_t(i)]);
        Node* button = &AddNode(panel, "Lang_" + name, Centre(at, {216, 72}))->GetNode();
        SS_Language::LanguageButton& parts = language->lgbs[std::size_t(i)];
        parts.root = button;
        parts.look =
            AddPanel(button, "Look", Stretch(), nullptr, {.isRaycastTarget = true, .preserveAspect = false});
        b.DeferredUi(parts.look, "lang_button");
        parts.name =
            AddLabel(button, "Name", Stretch({12, 6}), std::string(SS_Language::kNames[std::size_t(i)]),
                     {.fontSize = 26, .color = kInk, .isBold = true});
        parts.button =
            AddButton(button, Bind(*language, [h = handlers[i]](SS_Language& l) { (l.*h)(); }), NoPunch());
    }
    panel->SetLocalScale({0, 0, 1});
    panel->SetActive(false);
    language->window = panel;
    return language;
}

// --- the tutorials -----------------------------------------------------------------------

// A finger with its tip at `tip` and a bubble with its text, both hidden.
std::pair<Node*, Node*> BuildPointer(const Build& b, Node* layer, const std::string& name, const Place& tip,
                                     Vec2 bubbleFromTip, UiKey key) {
    Node* group = &AddNode(layer, name + "Pointer", tip)->GetNode();
    Image* finger = AddPanel(group, name + "Finger", Pinned({0.5f, 0.5f}, kFingerTip, {0, 0}, kFingerSize),
                             b.Art("finger"));
    // The bubble's tail points back at the finger: on its left when the bubble
    // is right of the tip, on its right when it is left of it.
    const bool isTailRight = bubbleFromTip.x < 0;
    Image* bubble =
        AddPanel(group, name + "Window", Centre(bubbleFromTip, {380, 163}),
                 b.Art(isTailRight ? "tip_bubble_right" : "tip_bubble"), {.preserveAspect = false});
    // The text sits on the bubble's body, beside its tail.
    Text* text = b.Keyed(&bubble->GetNode(), "Text", Stretch({40, 22}), key,
                         {.fontSize = 21, .color = kInk, .isBold = true});
    text->GetNode().GetRectTransform()->SetAnchoredPosition({isTailRight ? -14.0f : 14.0f, 0});
    return {&finger->GetNode(), &bubble->GetNode()};
}

SS_Tutorial* BuildTutorial(const Build& b, Node* layer, const StageSelectLayout& layout, float unsafe) {
    Node* root = &AddNode(layer, "SS_Tutorial", Stretch())->GetNode();
    auto* tutorial = root->AddComponent<SS_Tutorial>();
    tutorial->mainData = b.data;
    // The episode list's first button, right of its middle (the list is moved
    // below the cut-out when the scene starts, and so is this).
    const float firstY = -(layout.listTop + unsafe + layout.cell.y * 0.55f);
    auto [epiFinger, epiWindow] =
        BuildPointer(b, root, "Epi", Pinned({0.5f, 1}, {0.5f, 0.5f}, {layout.cell.x * 0.22f, firstY}, {0, 0}),
                     {-150, -200}, UiKey::TutorialEpisodes);
    tutorial->epiFinger = epiFinger;
    tutorial->epiWindow = epiWindow;

    // On the canvas itself, so that raising it puts it over the episode window
    // whichever builder made that.
    Node* stageLayer = &AddNode(layer->Parent(), "StageTutorial", Stretch())->GetNode();
    auto [stageFinger, stageWindow] =
        BuildPointer(b, stageLayer, "Stage", Centre(kStageOneAt, {0, 0}), {150, -200}, UiKey::TutorialStages);
    tutorial->stageFinger = stageFinger;
    tutorial->stageWindow = stageWindow;
    tutorial->stageLayer = stageLayer;
    return tutorial;
}

// --- the review prompt -----------------------------------------------------------------------

SS_Review* BuildReview(const Build& b, Node* layer) {
    Node* root = &AddNode(layer, "SS_Review", Stretch())->GetNode();
    auto* review = root->AddComponent<SS_Review>();
    review->backGround = b.Backdrop(root, "BackGround", Stretch(), {});
    // Starts out to the right, transparent; slides in to 165. She stands behind
    // the card: her bust ends at its top edge. On a short screen she is drawn
    // smaller, so her hat stays under the hint counter's row.
    const Canvas* canvas = Canvas::Find(layer->GetEngine());
    const float room = canvas ? canvas->Size().y * 0.5f - canvas->UnsafeHeight() - 92 - 20 : 330.0f;
    const float k = std::clamp(room / 330.0f, 0.6f, 1.0f);
    review->rachel = b.DeferredMenu(
        AddPanel(root, "Rachel",
                 Pinned({0.5f, 0.5f}, {0.5f, 0}, {SS_Review::kPortraitAwayX, 20}, {264 * k, 330 * k}),
                 nullptr, {.color = Color::White().WithAlpha(0)}),
        "review_portrait");
    review->rachel->GetNode().SetActive(false);
    Image* card = b.DeferredMenu(AddPanel(root, "Window", Centre({-20, -150}, {520, 340}), nullptr, kCard),
                                 "review_panel");
    Node* panel = &card->GetNode();
    review->script = AddLabel(
        panel, "Script", Centre({0, 50}, {440, 150}),
        std::string(SS_Review::scripts[std::size_t(b.data ? b.data->currentLanguage : Language::English)]),
        {.fontSize = 27, .color = kInk, .isBold = true, .lineSpacing = 1.1f});
    auto button = [&](const std::string& name, Vec2 at, bool isPrimary, UiKey key, auto handler) {
        Image* image = b.DeferredUi(AddPanel(panel, name, Centre(at, {232, 72}), nullptr, kCard),
                                    isPrimary ? "btn_wide_primary" : "btn_wide_secondary");
        b.Keyed(&image->GetNode(), "Label", Stretch({10, 6}), key,
                {.fontSize = 21, .color = isPrimary ? kInk : kPaper, .isBold = true});
        AddButton(&image->GetNode(), Bind(*review, handler));
    };
    button("Later", {-122, -100}, false, UiKey::ReviewLater, [](SS_Review& r) { r.Close(); });
    button("Go", {122, -100}, true, UiKey::ReviewGo, [](SS_Review& r) { r.ClickGo(); });
    panel->SetLocalScale({0, 0, 1});
    panel->SetActive(false);
    review->window = panel;
    return review;
}

}  // namespace

std::vector<std::string> MenuWindowsArt() {
    std::vector<std::string> paths;
    for (const char* name :
         {"backdrop_dim", "btn_option", "btn_music_on", "btn_music_off", "btn_sound_on", "btn_sound_off",
          "btn_signin", "btn_signout", "btn_achievements", "btn_achievements_off", "btn_language", "finger",
          "tip_bubble", "tip_bubble_right"})
        paths.push_back(AssetPaths::Ui(name));
    return paths;
}

MenuWindows BuildMenuWindows(Engine& e, Node* ui, BackKeyControl* backKey, Image* fadeGround) {
    // Decoded side by side before the nodes are made (the loads below then find them in the cache).
    const std::vector<std::string> paths = MenuWindowsArt();
    const auto art = e.GetAssets().LoadTextures(paths);
    Node* mainDataNode = e.Find("MainData");
    MainData* data = mainDataNode ? mainDataNode->GetComponent<MainData>() : nullptr;
    const Build b{e, data};
    Canvas* canvas = Canvas::Find(e);
    const StageSelectLayout layout = StageSelectLayout::For(canvas->Size(), canvas->UnsafeHeight());

    Node* layer = &AddNode(ui, "MenuWindows", Stretch())->GetNode();
    MenuWindows out;
    out.tutorial = BuildTutorial(b, layer, layout, canvas->UnsafeHeight());
    out.option = BuildOption(b, layer);
    out.language = BuildLanguage(b, layer);
    out.review = BuildReview(b, layer);

    // The barrier takes every touch while a window or the prompt moves.
    Image* barrier = AddPanel(ui, "TouchBarrier", Stretch(), nullptr,
                              {.color = Color::Clear(), .isRaycastTarget = true, .preserveAspect = false});
    barrier->GetNode().SetActive(false);
    Node* touchBarrier = &barrier->GetNode();
    for (GameWindow* w : std::initializer_list<GameWindow*>{out.option, out.language}) {
        w->touchBarrier = touchBarrier;
        w->fadeGround = fadeGround;
        w->backKeyControl = backKey;
        w->mainData = data;
    }
    out.option->canvas = canvas;
    out.option->languageWindow = out.language;
    out.option->tutorial = out.tutorial;
    out.review->touchBarrier = touchBarrier;
    out.review->mainData = data;
    out.review->canvas = canvas;

    if (Node* list = e.Find("EpiContent"))
        for (const auto& child : list->Children())
            if (auto* select = child->GetComponent<SS_Select>()) select->tutorial = out.tutorial;

    // The dimmer over everything, the barrier over it.
    if (fadeGround) fadeGround->GetNode().SetAsLastSibling();
    touchBarrier->SetAsLastSibling();
    return out;
}
