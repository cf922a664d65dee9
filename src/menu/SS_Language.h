#pragma once

#include <array>
#include <string_view>

#include "data/Language.h"
#include "platform/core/Color.h"
#include "ui/GameLook.h"
#include "windows/GameWindow.h"

namespace platform {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform

// The language window over the menu options: seven buttons, one per
// language, the current one tinted and not interactable. Choosing another
// language sets it on the game state and closes the window; every text of the
// scene follows the game state's language by itself (it is saved with the
// next save).
class SS_Language : public GameWindow {
public:
    void Awake() override;

    void Open();
    void Close() override;
    void ClickEnglish() { Choose(Language::English); }
    void ClickKorean() { Choose(Language::Korean); }
    void ClickJapanese() { Choose(Language::Japanese); }
    void ClickFrench() { Choose(Language::French); }
    void ClickSpanish() { Choose(Language::Spanish); }
    void ClickRussian() { Choose(Language::Russian); }
    void ClickGerman() { Choose(Language::German); }
    // The handler of the language `lang` (ClickEnglish ... ClickGerman).
    void Choose(Language lang);

    // Each language's own name on its button, the same in every language.
    static constexpr std::array<std::string_view, kLanguageCount> kNames = {
        "English", "한국어", "日本語", "Français", "Español", "Русский", "Deutsch"};
    // The look of the current language's button.
    static constexpr platform::Color kCurrentTint{0.2f, 0.2f, 0.2f, 1};
    // The name on a button, and on the current language's.
    static constexpr platform::Color kName = look::kInk;
    static constexpr platform::Color kCurrentName = look::kAmber;

    // One language's button, as the scene builder made it.
    struct LanguageButton {
        platform::Node* root = nullptr;
        platform::Button* button = nullptr;
        platform::Image* look = nullptr;
        platform::Text* name = nullptr;
    };

    platform::Image* bgButton = nullptr;
    platform::Node* window = nullptr;
    // Indexed by Language.
    std::array<LanguageButton, kLanguageCount> lgbs{};

private:
    // Marks lang's button current (tinted, not interactable) or gives it its
    // white look back.
    void MarkButton(Language lang, bool isCurrent);
};
