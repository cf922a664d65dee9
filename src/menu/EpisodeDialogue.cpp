/*
 * Creates the dialogue's node and component, sets its links before the view is built onto it, then
 * points the episode buttons at it.
 */
#include "menu/EpisodeDialogue.h"

#include "menu/SS_Script.h"
#include "menu/SS_Select.h"
#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiKit.h"
#include "windows/DialogueView.h"

SS_Script* BuildEpisodeDialogue(platform::Node* ui, platform::Node* episodeList, BackKeyControl* backKey,
                                IEpisodeWindow* episode) {
    platform::Node* root = &platform::ui::AddNode(ui, "EpisodeDialogue", platform::ui::Stretch())->GetNode();
    auto* dialogue = root->AddComponent<SS_Script>();
    dialogue->backKeyControl = backKey;
    dialogue->episode = episode;
    BuildDialogueView(root, *dialogue);
    // Without a list the dialogue is still built and returned; children that carry no SS_Select
    // are passed over.
    if (episodeList)
        for (const auto& child : episodeList->Children())
            if (auto* select = child->GetComponent<SS_Select>()) select->scripts = dialogue;
    return dialogue;
}
