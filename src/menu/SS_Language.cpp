/*
 * Shows which language is current and lets the player pick another. Open marks the buttons from
 * the game state, Choose moves the mark and writes the new language there before closing, and the
 * panel coroutines scale the window in and out.
 */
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
}

void SS_Language::MarkButton(Language lang, bool isCurrent) {
    const LanguageButton& parts = lgbs[std::size_t(lang)];
    if (parts.button) parts.button->interactable = !isCurrent;
    if (parts.look) parts.look->color = isCurrent ? kCurrentTint : platform::Color::White();
    // The name stays readable on the dimmed look.
    if (parts.name) parts.name->color = isCurrent ? kCurrentName : kName;
}

void SS_Language::Open() {
    if (isOpen) return;
    MarkOpen(WindowKind::Language);
    // Marked afresh at each opening, so the buttons match the game state even if the language was
    // changed elsewhere.
    if (mainData)
        for (int i = 0; i < kLanguageCount; ++i)
            MarkButton(Language(i), Language(i) == mainData->currentLanguage);
    StartCoroutine(OpenPanel(bgButton, 0.25f, window, platform::TweenScale(window, {1, 1, 1}, 0.5f)));
}

void SS_Language::Close() {
    // When BeginClose refuses, neither the sound nor the closing animation starts.
    if (!BeginClose()) return;
    PlayButtonSound();
    StartCoroutine(ClosePanel(bgButton, 0.25f, window, platform::TweenScale(window, {0, 0, 0}, 0.25f)));
}

void SS_Language::Choose(Language lang) {
    PlayButtonSound();
    if (mainData) {
        // The old button is unmarked before the assignment, which overwrites the record of which
        // one it was. Choosing the current language again ends with its button marked as before.
        MarkButton(mainData->currentLanguage, false);
        mainData->currentLanguage = lang;
    }
    MarkButton(lang, true);
    TraceWindow(std::string("language ") + std::string(kLanguageSuffixes[std::size_t(lang)]));
    Close();
}
