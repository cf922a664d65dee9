/*
 * Copies the stock from MainData, looked up once in Awake, to the label each frame; while
 * windowCounter is active, the child nodes are hidden, not this node.
 */
#include "stage/HintCountLabel.h"

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"

void HintCountLabel::Awake() {
    if (auto* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
}

void HintCountLabel::Update() {
    if (label && mainData) label->text = std::to_string(mainData->restHintNum);
    const bool isCovered = windowCounter && windowCounter->IsActiveInHierarchy();
    for (const auto& child : GetNode().Children()) child->SetActive(!isCovered);
}
