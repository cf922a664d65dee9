#include "windows/UiLabel.h"

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"

void UiLabel::Awake() {
    if (!mainData)
        if (platform::Node* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
    Retext();
}

void UiLabel::Update() {
    if (mainData && (!isShown_ || shown_ != mainData->currentLanguage)) Retext();
}

void UiLabel::Retext() {
    auto* text = GetNode().GetComponent<platform::Text>();
    if (!mainData || !text) return;
    text->text = mainData->UiText(key);
    shown_ = mainData->currentLanguage;
    isShown_ = true;
}
