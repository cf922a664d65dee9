#include "windows/DialogueView.h"

#include "data/AssetPaths.h"

#include "platform/core/Lifetime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "ui/GameLook.h"
#include "windows/ScriptDialogue.h"

using namespace platform;
using namespace platform::ui;

namespace {
constexpr const char* kBackdrop = "backdrop_dim";
constexpr const char* kBubble = "dialogue_box";
constexpr const char* kNamePlate = "name_plate";
}  // namespace

std::vector<std::string> DialogueViewArt() {
    return {AssetPaths::Ui(kBackdrop), AssetPaths::Ui(kBubble), AssetPaths::Ui(kNamePlate)};
}

void BuildDialogueView(Node* root, ScriptDialogue& window) {
    Engine& e = root->GetEngine();
    // Laid over the canvas from its bottom-left corner when the dialogue loads.
    window.backGround = AddPanel(root, "BackGround", Pinned({0, 0}, {0.5f, 0.5f}, {320, 480}, {640, 960}),
                                 look::UiSprite(e, kBackdrop),
                                 {.color = look::kInk, .isRaycastTarget = true, .preserveAspect = false});
    Node* bg = &window.backGround->GetNode();
    AddButton(bg, Bind(window, [](ScriptDialogue& w) { w.ScriptsUpdate(); }), NoPunch());
    // Portraits stand on the bubble, the left one from the left edge.
    auto portrait = [&](const char* name, Vec2 pivot, Vec2 at) {
        return AddPanel(bg, name, Pinned({0, 0}, pivot, at, {300, 375}), nullptr, {});
    };
    window.character1 = portrait("Character1", {0, 0.5f}, {-300, ScriptDialogue::kPortraitY});
    window.character2 = portrait("Character2", {1, 0.5f}, {940, ScriptDialogue::kPortraitY});
    // The bubble turns about y for a left speaker; its plate sits in the
    // middle of its top edge, so it stays in place, and the texts are siblings
    // so they never mirror.
    Image* bubble = AddPanel(bg, "Script", Pinned({0, 0}, {0.5f, 0.5f}, {320, 200}, {620, 207}),
                             look::UiSprite(e, kBubble));
    AddPanel(&bubble->GetNode(), "NamePlate", Centre({0, 108}, {320, 76}), look::UiSprite(e, kNamePlate));
    window.characterName = AddLabel(bg, "CharacterName", Pinned({0, 0}, {0.5f, 0.5f}, {320, 308}, {296, 48}),
                                    "", {.fontSize = 21, .color = look::kInk, .isBold = true});
    window.scriptText =
        AddLabel(bg, "ScriptText", Pinned({0, 0}, {0.5f, 0.5f}, {320, 188}, {540, 140}), "",
                 {.fontSize = 22, .color = look::kPaper, .alignment = TextAlignment::UpperLeft});
    window.script = &bubble->GetNode();
    for (Node* n : {&window.character1->GetNode(), &window.character2->GetNode(), window.script,
                    &window.characterName->GetNode(), &window.scriptText->GetNode()})
        n->SetActive(false);
    bg->SetActive(false);
}
