#pragma once

#include "data/Language.h"
#include "data/UiTexts.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Text;
}
class MainData;

// A label of the game's own screens that shows one UI text and follows the
// game state's current language: a language change retexts it in the same
// frame's update, before anything is drawn. Put it on the node of the Text.
class UiLabel : public platform::Behaviour {
public:
    void Awake() override;
    void Update() override;

    // Sets the text in the current language now.
    void Retext();

    UiKey key = UiKey::Ok;
    // Found by the name "MainData" when not set.
    MainData* mainData = nullptr;

private:
    bool isShown_ = false;
    Language shown_ = Language::English;
};
