/*
 * Drives one button of the episode list. SelectLoad works out the button's look and isActive from
 * the progress flags of its own episode and the one before it, and ButtonOn and ButtonOff later
 * respect that result. ClickEpisode checks the previous episode again, tints the button, and goes
 * either to the start dialogue or straight to the episode window.
 */
#include "menu/SS_Select.h"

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
#include "services/SoundManager.h"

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

void SS_Select::SelectLoad() {
    // Episode numbers count from 1 while episodeDatas counts from 0, hence the -1 here and the -2
    // for the previous episode.
    if (!mainData || epiNum < 1 || epiNum > game::kEpisodeCount) return;
    const auto& e = mainData->episodeDatas[epiNum - 1];
    platform::Button* button = OwnButton();
    platform::Image* look = Look();
    // Sets sprite, isActive and number label together so they cannot disagree; interactability is
    // copied from isActive at the end.
    auto show = [&](const std::shared_ptr<platform::Sprite>& sprite, bool open) {
        if (look) look->sprite = sprite;
        isActive = open;
        if (number) number->SetActive(open);
    };
    // Handled apart because there is no previous episode: epiNum - 2 would be -1.
    if (epiNum == 1) {
        // Episode 1 is always open; its interactability stays as the scene set it.
        show(e.isClear ? clearButtonSprite : activeButtonSprite, true);
        return;
    }
    // For episode 3 this reads index 1, which is episode 2. If that is not clear and episode 3 has
    // isUpdate set, the button shows the unactive sprite and cannot be pressed; without isUpdate
    // it shows the coming-soon sprite.
    const bool isPreviousClear = mainData->episodeDatas[epiNum - 2].isClear;
    if (isPreviousClear && e.isClear)
        show(clearButtonSprite, true);
    else if (isPreviousClear && e.isUpdate)
        show(activeButtonSprite, true);
    else if (e.isUpdate && !isPreviousClear)
        show(unactiveButtonSprite, false);
    else
        show(comingSoonButtonSprite, false);
    if (button) button->interactable = isActive;
}

void SS_Select::ButtonOn() {
    // Keeps a locked or coming-soon button from becoming pressable when the list is switched back
    // on.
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
    // Must follow the loop, which has just whitened this button along with its siblings.
    if (platform::Image* look = Look())
        look->color = platform::Color{kSelectedTint[0], kSelectedTint[1], kSelectedTint[2], kSelectedTint[3]};
}

void SS_Select::ClickEpisode() {
    if (!mainData) return;
    if (tutorial && tutorial->IsEpisodeListTutorialStarted()) tutorial->ESTEnd();
    if (!mainData->isReturnInGame) {
        if (soundManager) soundManager->PlaySfxButton();
        // Back to full size first, so that a quick second tap does not punch from a half-scaled
        // button and leave it at the wrong size.
        GetNode().SetLocalScale({1, 1, 1});
        thisTween.Kill();
        thisTween = platform::PunchScale(&GetNode(), {0.15f, 0.15f, 0}, 0.5f, 1, 1.0f);
    }
    // Tested here as well because this method can be called without a tap, and then the button's
    // interactability stops nothing. It also keeps Tint from marking a locked episode.
    if (epiNum != 1 && !mainData->episodeDatas[epiNum - 2].isClear) return;
    Tint();
    // A missing dialogue object must not block the episode, so the window opens directly and the
    // shown flag stays unset.
    if (mainData->episodeDatas[epiNum - 1].isShowStartScript || !scripts) {
        if (!mainData->episodeDatas[epiNum - 1].isShowStartScript)
            GetEngine().GetLog().Warning(
                "episode list: no start dialogue in this scene; opening the episode");
        if (!episode) return;
        episode->ClearOpenFlags();
        episode->Open(epiNum);
        return;
    }
    // The dialogue opens the episode window itself when it closes.
    scripts->Load(epiNum);
}
