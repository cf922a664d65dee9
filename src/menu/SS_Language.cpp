#include "menu/SS_Language.h"

#include "data/MainData.h"
#include "platform/core/Node.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void SS_Language::Awake() {
    GameWindow::Awake();
    traceName = "language";
    if (window)
        for (int i = 0; i < kLanguageCount; ++i)
            if (!lgbs[std::size_t(i)]) lgbs[std::size_t(i)] = window->GetChild(kFirstButtonChild + i);
}

void SS_Language::MarkButton(Language lang, bool isCurrent) {
    platform::Node* button = lgbs[std::size_t(lang)];
    if (!button) return;
    if (auto* b = button->GetComponent<platform::Button>()) b->interactable = !isCurrent;
    if (platform::Node* look = button->GetChild(0))
        if (auto* image = look->GetComponent<platform::Image>())
            image->color = isCurrent ? kCurrentTint : platform::Color::White();
    // The name stays readable on the dimmed look.
    if (platform::Node* name = button->GetChild(1))
        if (auto* text = name->GetComponent<platform::Text>()) text->color = isCurrent ? kCurrentName : kName;
}

void SS_Language::Open() {
    if (isOpen) return;
    MarkOpen(WindowKind::Language);
    if (mainData)
        for (int i = 0; i < kLanguageCount; ++i)
            MarkButton(Language(i), Language(i) == mainData->currentLanguage);
    OpenPanel(bgButton, 0.25f, window, platform::TweenScale(window, {1, 1, 1}, 0.5f));
}

void SS_Language::Close() {
    if (!BeginClose()) return;
    PlayButtonSound();
    ClosePanel(bgButton, 0.25f, window, platform::TweenScale(window, {0, 0, 0}, 0.25f));
}

void SS_Language::Choose(Language lang) {
    PlayButtonSound();
    if (mainData) {
        MarkButton(mainData->currentLanguage, false);
        mainData->currentLanguage = lang;
    }
    MarkButton(lang, true);
    TraceWindow(std::string("language ") + std::string(kLanguageSuffixes[std::size_t(lang)]));
    Close();
}
