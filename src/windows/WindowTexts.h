#pragma once

#include <string>

#include "data/Language.h"

// The labels of the windows, in the seven languages.
enum class WindowText {
    HintTitle,
    HintBody,
    ClearStage,
    ClearTitle,
    DoubleReward,
    Next,
    Menu,
    Retry,
    Continue,
    TimeUp,
    Options,
    Music,
    Sound,
    SaveAndLeave,
    Evidence,
    MenuPlaceholder,
    QuitMessage,
    Count,
};

class WindowTexts {
public:
    static const std::string& Get(WindowText key, Language language);
};
