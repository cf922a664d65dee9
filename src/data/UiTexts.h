#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "data/Language.h"

// The texts of the game's own screens, by name. Each has a key in the story
// folder's text/ui/<lang>.txt, where the content tool checks that all seven
// languages give it.
enum class UiKey {
    StageLabel,  // "EPISODE {0}  ·  STAGE {1}"
    Ok,
    Cancel,
    Retry,
    Continue,
    Menu,
    Next,
    Close,
    Yes,
    No,
    OptionTitle,
    OptionMusic,
    OptionSound,
    OptionToMenu,
    OptionLanguage,
    OptionSignIn,
    OptionSignOut,
    OptionAchievements,
    QuitAsk,
    HintTitle,
    HintBody,
    ClearStage,  // "STAGE {0}"
    ClearTitle,
    ClearDouble,
    OverTitle,
    EvidenceTitle,
    MenuPlaceholder,
    PrologueSkip,
    TitleGuest,
    TitleTapToStart,
    TutorialEpisodes,
    TutorialStages,
    ReviewGo,
    ReviewLater,
    SignInTitle,
    SignInLine,
    SignInAccounts,
    SignInName,
    SignInOtherName,
    SignInTypeName,
    SignInConfirm,
    AchievementsUnlocked,  // "{0} / {1} unlocked"
    AchievementsLocked,
    VideoRewardIn,  // "Reward in {0} s"
    VideoRewardEarned,
    VideoPlayNow,
    VideoAd,
    VideoNone,
    QuitAgain,
    EvidenceTap,
    EpisodeComingSoon,
    Count
};

// The key of a text in the text files ("ui.button.ok").
std::string_view UiKeyName(UiKey key);

// The screens' texts in the seven languages, read once per run from the asset
// tree's "ui_text" document (the game state holds them). Before a document is
// read every text reads as its key, so a gap shows on screen, never blank.
class UiTexts {
public:
    static constexpr std::string_view kResource = "ui_text";

    // Every text reads as its key.
    UiTexts();

    // Reads the document (see the generator's ui_text.xml). Throws ContentError
    // naming the resource when it is malformed or lacks a key or a language.
    static UiTexts Parse(std::string_view document);

    // The text in `language`.
    const std::string& Get(UiKey key, Language language) const;
    // The text with {0}, {1}... replaced by `args` in order; other braces stay.
    std::string Format(UiKey key, Language language, std::initializer_list<std::string> args) const;

private:
    std::array<LocalizedText, std::size_t(UiKey::Count)> texts_;
};
