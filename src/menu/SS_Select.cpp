#include "menu/SS_Select.h"

#include <algorithm>
#include <string>

#include "data/GameShape.h"
#include "data/MainData.h"
#include "menu/IEpisodeDialogue.h"
#include "menu/IEpisodeWindow.h"
#include "menu/IMenuTutorial.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "services/SoundManager.h"
#include "ui/GameLook.h"

using platform::Node;

void SS_Select::Awake() {
    auto& engine = GetEngine();
    if (!mainData)
        if (Node* n = engine.Find("MainData")) mainData = n->GetComponent<MainData>();
    if (!soundManager)
        if (Node* n = engine.Find("SoundManager")) soundManager = n->GetComponent<SoundManager>();
}

void SS_Select::Start() {
    SelectLoad();
}

platform::Button* SS_Select::OwnButton() const {
    return GetNode().GetComponent<platform::Button>();
}

platform::Image* SS_Select::Look() const {
    return GetNode().GetComponent<platform::Image>();
}

void SS_Select::Update() {
    if (mainData && title && titled_ != mainData->currentLanguage) Retitle();
}

void SS_Select::Retitle() {
    if (!mainData || !title || epiNum < 1 || epiNum > game::kEpisodeCount) return;
    titled_ = mainData->currentLanguage;
    title->text = mainData->Localized(mainData->episodeDatas[std::size_t(epiNum - 1)].replacement);
    // Two lines at most, as large as the box allows.
    title->fontSize = titleFont;
    platform::ui::ShrinkToFit(title, titleFont * 0.6f);
}

void SS_Select::ShowWords(bool isOpen, bool isComingSoon) {
    const auto& e = mainData->episodeDatas[std::size_t(epiNum - 1)];
    if (thumb) thumb->SetActive(isOpen);
    if (progress) {
        progress->GetNode().SetActive(isOpen);
        const auto cleared = std::count_if(e.stages.begin(), e.stages.end(),
                                           [](const MainData::StageData& s) { return s.isClear; });
        progress->text = std::to_string(cleared) + " / " + std::to_string(e.stages.size());
    }
    // A locked bar keeps its title as a promise, dimmed; one to come has none yet.
    if (title) {
        title->GetNode().SetActive(!isComingSoon);
        title->color = isOpen ? look::kPaper : look::kDimPaper;
        auto* rt = title->GetNode().GetRectTransform();
        auto* bar = GetNode().GetRectTransform();
        if (!isOpen && rt && bar) {
            // No picture or progress: the title takes their room, in the bar's middle.
            const platform::Vec2 at = rt->anchorMin;
            rt->SetAnchors({0.25f, at.y}, {0.25f, at.y});
            rt->SetPivot({0, 0.5f});
            rt->SetAnchoredPosition({0, 0});
            rt->SetSizeDelta({bar->Size().x * 0.68f, bar->Size().y * 0.5f});
            title->alignment = platform::TextAlignment::MiddleLeft;
        }
        Retitle();
    }
    if (soon) soon->GetNode().SetActive(isComingSoon);
}

void SS_Select::SelectLoad() {
    if (!mainData || epiNum < 1 || epiNum > game::kEpisodeCount) return;
    const auto& e = mainData->episodeDatas[epiNum - 1];
    platform::Button* button = OwnButton();
    platform::Image* look = Look();
    auto show = [&](const std::shared_ptr<platform::Sprite>& sprite, bool open, bool isComingSoon = false) {
        if (look) look->sprite = sprite;
        isActive = open;
        if (number) number->SetActive(open);
        ShowWords(open, isComingSoon);
    };
    if (epiNum == 1) {
        // Episode 1 is always open; its interactability stays as the scene set it.
        show(e.isClear ? clearButtonSprite : activeButtonSprite, true);
        return;
    }
    const bool isPreviousClear = mainData->episodeDatas[epiNum - 2].isClear;
    if (isPreviousClear && e.isClear)
        show(clearButtonSprite, true);
    else if (isPreviousClear && e.isUpdate)
        show(activeButtonSprite, true);
    else if (e.isUpdate && !isPreviousClear)
        show(unactiveButtonSprite, false);
    else
        show(comingSoonButtonSprite, false, true);
    if (button) button->interactable = isActive;
}

void SS_Select::ButtonOn() {
    if (!isActive) return;
    if (platform::Button* button = OwnButton()) button->interactable = true;
}

void SS_Select::ButtonOff() {
    if (!isActive) return;
    if (platform::Button* button = OwnButton()) button->interactable = false;
}

void SS_Select::Tint() {
    // Every button of the list white, this one marked as the selected episode.
    if (Node* list = GetNode().Parent())
        for (const auto& child : list->Children())
            if (child->GetComponent<SS_Select>())
                if (auto* image = child->GetComponent<platform::Image>())
                    image->color = platform::Color::White();
    if (platform::Image* look = Look())
        look->color = platform::Color{kSelectedTint[0], kSelectedTint[1], kSelectedTint[2], kSelectedTint[3]};
}

void SS_Select::ClickEpisode() {
    if (!mainData) return;
    if (tutorial && tutorial->IsEpisodeListTutorialStarted()) tutorial->ESTEnd();
    if (!mainData->isReturnInGame) {
        if (soundManager) soundManager->PlaySfxButton();
        GetNode().SetLocalScale({1, 1, 1});
        thisTween.Kill();
        thisTween = platform::PunchScale(&GetNode(), {0.15f, 0.15f, 0}, 0.5f, 1, 1.0f);
    }
    if (epiNum != 1 && !mainData->episodeDatas[epiNum - 2].isClear) return;
    Tint();
    if (mainData->episodeDatas[epiNum - 1].isShowStartScript || !scripts) {
        if (!mainData->episodeDatas[epiNum - 1].isShowStartScript)
            GetEngine().GetLog().Warning(
                "episode list: no start dialogue in this scene; opening the episode");
        if (!episode) return;
        episode->ClearOpenFlags();
        episode->Open(epiNum);
        return;
    }
    scripts->Load(epiNum);
}
