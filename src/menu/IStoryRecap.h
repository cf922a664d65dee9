#pragma once

// What the episode window asks of the story recap on its clear page
// (SS_ClearScroll).
class IStoryRecap {
public:
    virtual ~IStoryRecap() = default;
    // Rebuilds the recap of episode en from the catalogue and the progress;
    // isClearMode scrolls it to the episode's clear item once laid out.
    virtual void ClearLoad(int en, bool isClearMode) = 0;
    // Retexts every item in the current language and lays it out again.
    virtual void ChangeLanguage() = 0;
};
