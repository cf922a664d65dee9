#include "stage/HintCountLabel.h"

#include "data/MainData.h"
#include "platform/Engine.h"
#include "platform/Text.h"

void HintCountLabel::Awake() {
    if (auto* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
}

void HintCountLabel::Update() {
    if (label && mainData) label->text = "+" + std::to_string(mainData->restHintNum);
}
