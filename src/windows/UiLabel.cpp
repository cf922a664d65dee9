/*
 * Keeps a text in step with the chosen language by polling: each update compares the language last
 * shown with the one in MainData, and retexts only on a difference.
 */
#include "windows/UiLabel.h"

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"

void UiLabel::Awake() {
    if (!mainData)
        if (platform::Node* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
    Retext();
}

void UiLabel::Update() {
    // isShown_ stays false while the node has no Text, so the retext is tried again each frame
    // until it succeeds.
    if (mainData && (!isShown_ || shown_ != mainData->currentLanguage)) Retext();
}

void UiLabel::Retext() {
    auto* text = GetNode().GetComponent<platform::Text>();
    if (!mainData || !text) return;
    text->text = mainData->UiText(key);
    if (minFontSize > 0) {
        // The full size is taken once, before the first shrink. Later retexts start from it, so a
        // short text after a long one grows back.
        if (fullFontSize_ <= 0) fullFontSize_ = text->fontSize;
        text->fontSize = fullFontSize_;
        platform::ui::ShrinkToFit(text, minFontSize);
    }
    shown_ = mainData->currentLanguage;
    isShown_ = true;
}

platform::Text* AddKeyedLabel(platform::Node* parent, std::string name, const platform::ui::Place& place,
                              UiKey key, const platform::ui::LabelStyle& style, MainData* data,
                              float minFontSize) {
    platform::Text* text = platform::ui::AddLabel(
        parent, std::move(name), place, data ? data->UiText(key) : std::string(UiKeyName(key)), style);
    auto* label = text->GetNode().AddComponent<UiLabel>();
    label->key = key;
    if (data) label->mainData = data;
    label->minFontSize = minFontSize;
    label->Retext();
    return text;
}
