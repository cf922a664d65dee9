#pragma once

#include "data/Language.h"
#include "data/UiTexts.h"
#include "platform/core/Behaviour.h"

#include "platform/ui/UiKit.h"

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
    // When above 0: after each retext the font shrinks, down to this size,
    // until the text fits its rect (texts run longer in some languages).
    float minFontSize = 0;
    // Found by the name "MainData" when not set.
    MainData* mainData = nullptr;

private:
    bool isShown_ = false;
    float fullFontSize_ = 0;
    Language shown_ = Language::English;
};

// A new label showing the UI text `key` that follows the language; with
// minFontSize it shrinks to fit its rect. `data` may be null (found by name).
platform::Text* AddKeyedLabel(platform::Node* parent, std::string name, const platform::ui::Place& place,
                              UiKey key, const platform::ui::LabelStyle& style, MainData* data = nullptr,
                              float minFontSize = 0);
