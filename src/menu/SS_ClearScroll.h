#pragma once

#include <string>
#include <vector>

#include "data/CatalogueRecords.h"
#include "data/Language.h"
#include "menu/IStoryRecap.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"

namespace platform {
class Image;
class Node;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform
class MainData;

// The story recap on the episode window's clear page: the episode's story as
// far as the player has played it, rebuilt from the catalogue at every load
// (the start dialogue; for each cleared stage in order its start dialogue,
// evidences and end dialogue under a "Stage n" header; the closing picture and
// text once the episode is cleared). The items are laid out top-down one
// frame after a load or a retext, from the measured heights of their texts.
// The parts of one recap item, as its template made them (a part the kind
// has not is null): the portrait or picture, the speaker's name, the text,
// and the box the layout sizes to the text (the bubble or the text box).
struct RecapItem : platform::Component {
    platform::Image* picture = nullptr;
    platform::Text* name = nullptr;
    platform::Text* text = nullptr;
    platform::Node* box = nullptr;
};

class SS_ClearScroll : public platform::Behaviour, public IStoryRecap {
public:
    // One text of the recap that follows the language. The texts belong to
    // the catalogue; the label is held by handle.
    struct changeScriptData {
        const LocalizedText* scripts = nullptr;
        platform::WeakRef<platform::Text> text;
    };

    void Update() override;

    void ClearLoad(int en, bool ec) override;
    void ChangeLanguage() override;
    // The layout pass; runs one frame after a load or a retext.
    void ChangeSize();
    // Scrolls so the episode clear item is at the top of the view.
    void EpisodeClear();

    // Between two items and above the first, canvas units.
    static constexpr float kSpacing = 10;
    static constexpr float kItemWidth = 300;

    platform::RectTransform* content = nullptr;
    platform::ScrollRect* scrollRect = nullptr;
    // Item templates. The layout tells the kinds apart by name: "Center"
    // (header), "Left" / "Right" (dialogue line), "Clear", "Evidence".
    // Header: child 0's child 1 is the text.
    platform::Prefab stageScript;
    // Dialogue line: child 0 the portrait, 1 the name, 2 the bubble, whose
    // child 1 is the line.
    platform::Prefab leftScript;
    platform::Prefab rightScript;
    // Evidence: child 1 the picture, child 2 the text box, whose child 0 is
    // the description.
    platform::Prefab evidenceScript;
    // Clear item: child 0 holds the picture (child 1) and the text box (child
    // 2), whose child 0 is the closing text.
    platform::Prefab clearScript;
    MainData* mainData = nullptr;  // found by name at every load
    Language language = Language::English;
    std::vector<changeScriptData> listScripts;
    // False while a layout pass is pending.
    bool isChangeSize = true;
    // After the next layout, scroll to the episode clear item.
    bool isEpiClear = false;

private:
    platform::Node* AddItem(const platform::Prefab& prefab);
    void AddHeader(const std::string& text);
    void AddLine(const ScriptData& line);
    void AddEvidence(const EvidenceData& evidence);
    void AddClear(const EpisodeData& episode);
    // Sets the label to the text in the recap's language and keeps it for a retext.
    void Register(platform::Text* label, const LocalizedText& texts);
    platform::Coroutine LayoutNextFrame();
    // The live items of the content, in order.
    std::vector<platform::Node*> Items() const;
};
