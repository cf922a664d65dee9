#include "menu/StoryRecap.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/AssetPaths.h"
#include "menu/SS_ClearScroll.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "ui/GameLook.h"

using namespace platform;
using namespace platform::ui;

namespace {

constexpr Color kBrass = Color::Hex(0xe0a84a);
constexpr Color kNavy = Color::Hex(0x23304f);
constexpr float kWidth = SS_ClearScroll::kItemWidth;
constexpr float kPortraitWidth = 60;  // portraits are 4:5
constexpr float kBubbleWidth = kWidth - kPortraitWidth - 4;

// A strip hung from the top of its parent, as wide as the parent less the
// side insets; the layout sets its height.
Place TopInset(float left, float right, float top, float height) {
    return {.anchorMin = {0, 1},
            .anchorMax = {1, 1},
            .pivot = {0.5f, 1},
            .position = {(left - right) * 0.5f, -top},
            .size = {-(left + right), height}};
}

// An item hung from the top centre of the content with its parts' record;
// the layout moves and sizes it.
RecapItem* Item(Node* parent, const char* name, float height) {
    Node* item = &AddNode(parent, name, Pinned({0.5f, 1}, {0.5f, 1}, {0, 0}, {kWidth, height}))->GetNode();
    return item->AddComponent<RecapItem>();
}

Text* Body(Node* parent, const Place& place, Color color) {
    return AddLabel(parent, "Text", place, "",
                    {.fontSize = 17, .color = color, .alignment = TextAlignment::UpperLeft});
}

// A picture the recap fills from the catalogue, kept in proportion.
Image* Picture(Node* parent, const Place& place, const char* name = "Picture") {
    Image* image = AddPanel(parent, name, place, nullptr);
    image->preserveAspect = true;
    return image;
}

constexpr const char* kRecapArt[] = {"ribbon_left", "star", "speech_bubble", "evidence_frame"};

struct RecapArt {
    std::shared_ptr<Sprite> ribbon, star, bubble, frame;
    explicit RecapArt(Engine& e)
        : ribbon(look::UiSprite(e, kRecapArt[0])),
          star(look::UiSprite(e, kRecapArt[1])),
          bubble(look::UiSprite(e, kRecapArt[2])),
          frame(look::UiSprite(e, kRecapArt[3])) {}
};

// Header: the ribbon with its star and text.
Prefab HeaderTemplate(std::shared_ptr<RecapArt> art) {
    return [art = std::move(art)](Node* parent) {
        RecapItem* parts = Item(parent, "RecapCenter", 52);
        Node* item = &parts->GetNode();
        Image* ribbon =
            AddPanel(item, "Ribbon", Centre({0, 0}, {208, 52}), art->ribbon, {.preserveAspect = false});
        AddPanel(&ribbon->GetNode(), "Star", Pinned({0, 0.5f}, {0.5f, 0.5f}, {24, 2}, {22, 22}), art->star);
        parts->text = AddLabel(&ribbon->GetNode(), "Text", Centre({8, 2}, {150, 40}), "",
                               {.fontSize = 22, .color = look::kInk, .isBold = true, .isSerif = true});
        return item;
    };
}

// Dialogue line: the portrait, the name and the bubble (its art turned
// towards the portrait, the line over it, so the text never mirrors).
// isPortraitLeft puts the speaker on the left.
Prefab LineTemplate(std::shared_ptr<RecapArt> art, bool isPortraitLeft) {
    return [art = std::move(art), isPortraitLeft](Node* parent) {
        const float side = isPortraitLeft ? 0.0f : 1.0f;
        const float out = isPortraitLeft ? 1.0f : -1.0f;  // from the portrait's edge inwards
        RecapItem* parts = Item(parent, isPortraitLeft ? "RecapLeft" : "RecapRight", 100);
        Node* item = &parts->GetNode();
        parts->picture = Picture(
            item, Pinned({side, 1}, {side, 1}, {0, 0}, {kPortraitWidth, kPortraitWidth * 1.25f}), "Portrait");
        parts->name =
            AddLabel(item, "Name",
                     Pinned({side, 1}, {side, 1}, {out * (kPortraitWidth + 8), -6}, {kBubbleWidth, 26}), "",
                     {.fontSize = 15,
                      .color = kBrass,
                      .alignment = isPortraitLeft ? TextAlignment::MiddleLeft : TextAlignment::MiddleRight,
                      .isBold = true});
        Node* bubble =
            &AddNode(item, "Bubble",
                     Pinned({side, 1}, {side, 1}, {out * (kPortraitWidth + 4), -45}, {kBubbleWidth, 40}))
                 ->GetNode();
        Image* tail = AddPanel(bubble, "Art", Stretch(), art->bubble, {.preserveAspect = false});
        // The art's tail points left; the right speaker's bubble turns about y.
        if (!isPortraitLeft) tail->GetNode().SetLocalEulerAngles({0, 180, 0});
        const float tailSide = 22, plainSide = 12;
        parts->box = bubble;
        parts->text = Body(
            bubble,
            TopInset(isPortraitLeft ? tailSide : plainSide, isPortraitLeft ? plainSide : tailSide, 10, 20),
            look::kInk);
        return item;
    };
}

// A dark card with a brass edge, over the whole item (its art has no
// margins, so the edge follows the item's height exactly).
Node* Card(Node* parent) {
    Image* edge = AddPanel(parent, "Card", Stretch(), nullptr, {.color = kBrass});
    AddPanel(&edge->GetNode(), "Inner", Stretch({2, 2}), nullptr, {.color = look::kInk});
    return &edge->GetNode();
}

// A text box in the card: the text hangs from its top, 10 in from each side.
void Box(RecapItem& parts, Node* parent, float top) {
    Image* box = AddPanel(parent, "TextBox", Pinned({0.5f, 1}, {0.5f, 1}, {0, -top}, {kWidth - 10, 40}),
                          nullptr, {.color = kNavy});
    parts.box = &box->GetNode();
    parts.text = Body(parts.box, TopInset(12, 12, 10, 20), look::kPaper);
}

// Evidence: the card, the picture and the text box with the description.
Prefab EvidenceTemplate(std::shared_ptr<RecapArt> art) {
    return [art = std::move(art)](Node* parent) {
        RecapItem* parts = Item(parent, "RecapEvidence", 240);
        Node* item = &parts->GetNode();
        // The frame lies under the picture (its middle is paper).
        AddPanel(Card(item), "Frame", Pinned({0.5f, 1}, {0.5f, 1}, {0, -10}, {164, 164}), art->frame);
        parts->picture = Picture(item, Pinned({0.5f, 1}, {0.5f, 1}, {0, -22}, {140, 140}));
        Box(*parts, item, 180);
        return item;
    };
}

// Episode clear: a holder with the card, the closing picture and the text
// box with the closing text.
Prefab ClearTemplate() {
    return [](Node* parent) {
        RecapItem* parts = Item(parent, "RecapClear", 360);
        Node* item = &parts->GetNode();
        Node* holder = &AddNode(item, "Holder", Stretch())->GetNode();
        Node* card = Card(holder);
        // The picture keeps its proportions on a dark mat of the full square.
        constexpr float kSide = kWidth - 24;
        AddPanel(card, "Mat", Pinned({0.5f, 1}, {0.5f, 1}, {0, -12}, {kSide, kSide}), nullptr,
                 {.color = Color::Hex(0x0b0f1c)});
        parts->picture = Picture(holder, Pinned({0.5f, 1}, {0.5f, 1}, {0, -12}, {kSide, kSide}));
        Box(*parts, holder, 303);
        return item;
    };
}

}  // namespace

SS_ClearScroll* BuildStoryRecap(Engine& e, Node* recapArea) {
    // The viewport catches drags on its empty parts and clips the items.
    Image* view = AddPanel(recapArea, "ClearScroll", Stretch(), nullptr,
                           {.color = Color::Clear(), .isRaycastTarget = true});
    Node* viewNode = &view->GetNode();
    viewNode->AddComponent<RectMask2D>();
    RectTransform* content = AddNode(viewNode, "Content", TopStrip(SS_ClearScroll::kSpacing));
    auto* scroll = viewNode->AddComponent<ScrollRect>();
    scroll->content = content;
    auto* recap = viewNode->AddComponent<SS_ClearScroll>();
    recap->content = content;
    recap->scrollRect = scroll;
    auto art = std::make_shared<RecapArt>(e);
    recap->stageScript = HeaderTemplate(art);
    recap->leftScript = LineTemplate(art, true);
    recap->rightScript = LineTemplate(art, false);
    recap->evidenceScript = EvidenceTemplate(art);
    recap->clearScript = ClearTemplate();
    return recap;
}

std::vector<std::string> StoryRecapArt() {
    std::vector<std::string> paths;
    for (const char* name : kRecapArt) paths.push_back(AssetPaths::Ui(name));
    return paths;
}
