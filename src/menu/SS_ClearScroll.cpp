#include "menu/SS_ClearScroll.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "data/MainData.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using platform::Node;
using platform::RectTransform;
using platform::Vec2;

namespace {

RecapItem* PartsOf(Node* item) {
    return item ? item->GetComponent<RecapItem>() : nullptr;
}

bool Has(const Node& item, std::string_view kind) {
    return item.Name().find(kind) != std::string::npos;
}

// A label sizes its height to its text (at its current width); returns it.
float FitHeight(platform::Text* label) {
    if (!label) return 0;
    RectTransform* rt = label->GetNode().GetRectTransform();
    const float height = label->PreferredHeight();
    rt->SetSizeDelta({rt->SizeDelta().x, height});
    return height;
}

// A text box 10 narrower than its parent and as tall as its text + 20;
// returns the box's height.
float FitBox(Node* box, platform::Text* label) {
    if (!box) return 0;
    RectTransform* rt = box->GetRectTransform();
    const RectTransform* parent = rt->ParentRectTransform();
    const float width = parent ? parent->Size().x - 10 : rt->Size().x;
    rt->SetSize({width, rt->Size().y});
    const float height = FitHeight(label) + 20;
    rt->SetSize({width, height});
    return height;
}

}  // namespace

void SS_ClearScroll::Update() {
    if (isChangeSize) return;
    isChangeSize = true;
    StartCoroutine(LayoutNextFrame());
}

platform::Coroutine SS_ClearScroll::LayoutNextFrame() {
    // The texts were just set; they are measured for the layout a frame later.
    co_await platform::NextFrame();
    ChangeSize();
}

std::vector<Node*> SS_ClearScroll::Items() const {
    std::vector<Node*> items;
    if (!content) return items;
    for (const auto& child : content->GetNode().Children())
        if (!child->IsDestroyed()) items.push_back(child.get());
    return items;
}

void SS_ClearScroll::ClearLoad(int en, bool ec) {
    if (!content) return;
    if (scrollRect)
        scrollRect->SetContentPosition({0, 0});
    else
        content->SetAnchoredPosition({0, 0});
    mainData = nullptr;
    if (Node* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
    listScripts.clear();
    isChangeSize = false;
    isEpiClear = ec;
    // Gone from the layout at once; freed at the end of the frame.
    for (Node* item : Items()) {
        item->SetActive(false);
        GetEngine().Destroy(item);
    }
    if (!mainData || en < 1 || en > int(mainData->episodeDatas.size())) {
        GetEngine().GetLog().Warning("story recap: no episode " + std::to_string(en) + " to show");
        return;
    }
    language = mainData->currentLanguage;
    const EpisodeData& episode = mainData->episodeDatas[std::size_t(en - 1)];

    AddHeader("Episode");
    for (const ScriptData& line : episode.epiScripts) AddLine(line);
    for (const StageData& stage : episode.stages) {
        // The story goes as far as the player has: up to the first stage not cleared.
        if (!stage.isClear) break;
        bool isHeader = false;
        auto header = [&] {
            if (isHeader) return;
            AddHeader("Stage " + std::to_string(stage.stageNum));
            isHeader = true;
        };
        if (stage.isStartScript) {
            header();
            for (const ScriptData& line : stage.startScripts) AddLine(line);
        }
        if (stage.isEvidence) {
            header();
            for (const EvidenceData& evidence : stage.evidences) AddEvidence(evidence);
        }
        if (stage.isEndScript) {
            header();
            for (const ScriptData& line : stage.endScripts) AddLine(line);
        }
    }
    if (episode.isClear) AddClear(episode);
}

Node* SS_ClearScroll::AddItem(const platform::Prefab& prefab) {
    if (!prefab) return nullptr;
    Node* item = GetEngine().Instantiate(prefab, &content->GetNode());
    if (!item) return nullptr;
    item->SetAsLastSibling();
    item->SetLocalScale({1, 1, 1});
    item->SetLocalPosition({0, 0, 0});
    // Shown by the layout: until then every item would sit at the top, one
    // over the other, and be drawn there for a frame.
    item->SetActive(false);
    return item;
}

void SS_ClearScroll::Register(platform::Text* label, const LocalizedText& texts) {
    if (!label) return;
    label->text = texts[std::size_t(language)];
    listScripts.push_back({&texts, platform::WeakRef<platform::Text>(*label)});
}

void SS_ClearScroll::AddHeader(const std::string& text) {
    // Headers are not registered: they read the same in every language.
    if (RecapItem* parts = PartsOf(AddItem(stageScript)); parts && parts->text) parts->text->text = text;
}

void SS_ClearScroll::AddLine(const ScriptData& line) {
    // The recap puts each speaker on the side opposite to the dialogue windows'.
    RecapItem* parts = PartsOf(AddItem(line.isLeft ? rightScript : leftScript));
    if (!parts) return;
    if (parts->picture) parts->picture->sprite = line.character.Get();
    Register(parts->name, line.name);
    Register(parts->text, line.script);
}

void SS_ClearScroll::AddEvidence(const EvidenceData& evidence) {
    RecapItem* parts = PartsOf(AddItem(evidenceScript));
    if (!parts) return;
    if (parts->picture) parts->picture->sprite = evidence.evidence.Get();
    Register(parts->text, evidence.descript);
}

void SS_ClearScroll::AddClear(const EpisodeData& episode) {
    RecapItem* parts = PartsOf(AddItem(clearScript));
    if (!parts) return;
    if (parts->picture) parts->picture->sprite = episode.clearSprite.Get();
    Register(parts->text, episode.clearScript);
}

void SS_ClearScroll::ChangeLanguage() {
    if (!mainData || language == mainData->currentLanguage) return;
    language = mainData->currentLanguage;
    for (const changeScriptData& entry : listScripts)
        if (platform::Text* label = entry.text.Get()) label->text = (*entry.scripts)[std::size_t(language)];
    // Heights change with the language.
    isChangeSize = false;
}

void SS_ClearScroll::ChangeSize() {
    if (!content) return;
    content->SetSizeDelta({0, kSpacing});
    float height = kSpacing;
    for (Node* item : Items()) {
        RectTransform* rt = item->GetRectTransform();
        if (!rt) continue;
        item->SetActive(true);
        if (Has(*item, "Center")) {
            rt->SetAnchoredPosition({0, -height});
        } else if (Has(*item, "Left") || Has(*item, "Right")) {
            rt->SetAnchoredPosition({0, -height});
            RecapItem* parts = PartsOf(item);
            const float line = FitHeight(parts ? parts->text : nullptr);
            if (Node* bubble = parts ? parts->box : nullptr)
                bubble->GetRectTransform()->SetSize({bubble->GetRectTransform()->Size().x, line + 20});
            rt->SetSize({kItemWidth, line + 65});
        } else if (Has(*item, "Clear")) {
            RecapItem* parts = PartsOf(item);
            const float box = FitBox(parts ? parts->box : nullptr, parts ? parts->text : nullptr);
            rt->SetAnchoredPosition({0, -height});
            rt->SetSize({kItemWidth, box + 323});
        } else if (Has(*item, "Evidence")) {
            rt->SetAnchoredPosition({0, -height});
            RecapItem* parts = PartsOf(item);
            const float box = FitBox(parts ? parts->box : nullptr, parts ? parts->text : nullptr);
            rt->SetSize({kItemWidth, box + 200});
        }
        height += rt->Size().y + kSpacing;
    }
    content->SetSizeDelta({0, height});
    if (isEpiClear) EpisodeClear();
}

void SS_ClearScroll::EpisodeClear() {
    isEpiClear = false;
    const std::vector<Node*> items = Items();
    // A lost last stage asks for the clear item of an episode not cleared:
    // there is none, and the recap stays at the top.
    if (items.empty() || !Has(*items.back(), "Clear") || !content) return;
    // The top of the clear item (kSpacing below it) at the top of the view.
    const float height = content->Size().y;
    float y = height - (items.back()->GetRectTransform()->Size().y + kSpacing);
    if (scrollRect) {
        y = std::clamp(y, 0.0f, scrollRect->MaxScroll().y);
        scrollRect->SetContentPosition({0, y});
    } else {
        content->SetAnchoredPosition({0, y});
    }
}
