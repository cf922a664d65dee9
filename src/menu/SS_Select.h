#pragma once

#include <memory>

#include "data/Language.h"
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

namespace platform {
class Button;
class Image;
class Node;
class Sprite;
class Text;
}  // namespace platform
class IEpisodeWindow;
class IEpisodeDialogue;
class IMenuTutorial;
class MainData;
class SoundManager;

// One button of the episode list: shows whether its episode is open, locked,
// cleared or still to come, and opens it when tapped (the first time through
// its start dialogue, afterwards straight into the episode window).
class SS_Select : public platform::Behaviour {
public:
    void Awake() override;
    void Start() override;
    // Retexts the title when the language changes.
    void Update() override;

    // Sets the look, isActive, the interactability and the number label from
    // the progress flags. Runs once when the scene starts.
    void SelectLoad();
    // Interactable / not, but only for an open episode's button.
    void ButtonOn();
    void ButtonOff();
    // Bound to the button; also called to reopen the episode the player came
    // back from (then without sound or press animation).
    void ClickEpisode();

    // The selection tint of the episode shown in the episode window.
    static constexpr float kSelectedTint[4] = {0.5f, 1.0f, 0.75f, 1.0f};

    int epiNum = 1;
    bool isActive = false;
    IEpisodeWindow* episode = nullptr;
    platform::Node* number = nullptr;
    // The bar's words and picture, each may be null: the episode's picture,
    // its title, its progress ("6 / 10") and the coming-soon line.
    platform::Node* thumb = nullptr;
    platform::Text* title = nullptr;
    platform::Text* progress = nullptr;
    platform::Text* soon = nullptr;
    float titleFont = 20;  // the title's size before it is fitted
    std::shared_ptr<platform::Sprite> activeButtonSprite;
    std::shared_ptr<platform::Sprite> unactiveButtonSprite;
    std::shared_ptr<platform::Sprite> clearButtonSprite;
    std::shared_ptr<platform::Sprite> comingSoonButtonSprite;
    platform::Tween thisTween;
    MainData* mainData = nullptr;
    SoundManager* soundManager = nullptr;
    IEpisodeDialogue* scripts = nullptr;
    IMenuTutorial* tutorial = nullptr;

private:
    platform::Button* OwnButton() const;
    platform::Image* Look() const;
    void Tint();
    void ShowWords(bool isOpen, bool isComingSoon);
    void Retitle();

    Language titled_ = Language::English;
};
