/*
 * Builds the story recap inside a booted menu scene and checks which items a load produces, how
 * they are stacked, how they react to a language change and where the list comes to rest. A test
 * edits mainData first, then builds the recap, loads an episode and advances frames, because the
 * layout runs on a later frame than the load. The helpers turn the resulting node tree into short
 * "kind:text" strings and into heights and tops that can be compared. Those helpers reach labels
 * by fixed child positions, so a change in the shape of an item has to be matched here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "data/GameShape.h"
#include "menu/MenuFixture.h"
#include "menu/SS_ClearScroll.h"
#include "menu/StoryRecap.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"

using namespace menutest;
using platform::Node;

namespace {

// Follows child indices downwards: {0, 2, 0} means child 0, then its child 2, then that one's
// child 0. Once a step yields null the rest of the path is skipped and null comes back.
Node* At(Node* root, std::initializer_list<int> path) {
    for (int i : path) root = root ? root->GetChild(i) : nullptr;
    return root;
}

// Matches any part of the node's name, so the item must not be null and a name may carry more than
// the kind.
bool Is(const Node* item, const char* kind) {
    return item->Name().find(kind) != std::string::npos;
}

// The item's kind and the text the layout measures for it.
const char* Kind(const Node* item) {
    // The first kind found in the name wins, so the order matters if a name ever contains two of
    // them.
    for (const char* kind : {"Center", "Left", "Right", "Clear", "Evidence"})
        if (Is(item, kind)) return kind;
    return "?";
}
// Each kind keeps its measured label at a different place in its tree. Left and Right share the
// last path, which an unrecognised kind also falls into. The result is null when the node or its
// Text is absent.
platform::Text* MainText(Node* item) {
    const std::string kind = Kind(item);
    Node* n = kind == "Center"     ? At(item, {0, 1})
              : kind == "Clear"    ? At(item, {0, 2, 0})
              : kind == "Evidence" ? At(item, {2, 0})
                                   : At(item, {2, 1});
    return n ? n->GetComponent<platform::Text>() : nullptr;
}
Node* TextBox(Node* item) {
    // The clear item's box is in its holder; the others' (and a line's bubble) is child 2.
    return Is(item, "Clear") ? At(item, {0, 2}) : At(item, {2});
}
float Height(Node* n) {
    return n->GetRectTransform()->Size().y;
}
// Anchored y falls as items go down, so the sign is flipped: an item at y = -105 has a top of 105.
float Top(Node* item) {
    return -item->GetRectTransform()->AnchoredPosition().y;
}

class StoryRecap : public MenuFixture {
protected:
    // Booting alone gives the tests their mainData; the scene is entered later, in Build, after
    // the test has arranged the progress it wants.
    void SetUp() override { Boot(); }

    // The recap in a parent of its own, as the episode window's clear page
    // will hold it.
    void Build(float areaHeight = 600) {
        Enter();
        Node* canvas = &platform::Canvas::Find(harness->GetEngine())->GetNode();
        Node* area =
            &platform::ui::AddNode(canvas, "RecapArea", platform::ui::Centre({0, 0}, {520, areaHeight}))
                 ->GetNode();
        recap = BuildStoryRecap(harness->GetEngine(), area);
        harness->AdvanceFrames(1);
    }

    // Stages 1..n of episode en cleared (and the episode when all ten are).
    void ClearStages(int en, int n, bool isEpisodeClear = false) {
        // Episode numbers start at 1 and the array at 0. Stages beyond n keep whatever flag they
        // had, while the episode's own flag is overwritten either way.
        auto& episode = mainData->episodeDatas[std::size_t(en - 1)];
        for (int s = 0; s < n; ++s) episode.stages[std::size_t(s)].isClear = true;
        episode.isClear = isEpisodeClear;
    }

    // Destroyed children can still be listed under the content, for example after two loads in one
    // frame, so they are filtered out. The pointers do not own the nodes and should be fetched
    // again after another load.
    std::vector<Node*> Items() {
        std::vector<Node*> items;
        for (const auto& child : recap->content->GetNode().Children())
            if (!child->IsDestroyed()) items.push_back(child.get());
        return items;
    }

    std::vector<std::string> Described() {
        std::vector<std::string> out;
        for (Node* item : Items()) {
            platform::Text* text = MainText(item);
            out.push_back(std::string(Kind(item)) + ":" + (text ? text->text : "<none>"));
        }
        return out;
    }

    // Loads and lets the layout run (it runs on a later frame).
    void LoadAndLayOut(int en, bool isClearMode = false) {
        recap->ClearLoad(en, isClearMode);
        harness->AdvanceFrames(3);
    }

    // Every item laid out from its measured text: the heights the item kinds
    // get, stacked top-down 10 apart with nothing overlapping, and the content
    // as tall as the stack.
    void ExpectLaidOut() {
        // Walks the items with a running expected top. With a spacing of 10, a line whose text
        // measures 20 has a box of 40 and a height of 85, so the first top is 10 and the next is
        // 10 + 85 + 10 = 105.
        float expectedTop = SS_ClearScroll::kSpacing;
        for (Node* item : Items()) {
            SCOPED_TRACE(item->Name() + " " + (MainText(item) ? MainText(item)->text : ""));
            platform::Text* text = MainText(item);
            // A failed ASSERT leaves only this helper; the calling test carries on after it.
            ASSERT_NE(text, nullptr);
            EXPECT_FLOAT_EQ(Top(item), expectedTop);
            const float measured = text->PreferredHeight();
            // Headers are checked for position only, but their height still counts towards the
            // items below.
            if (!Is(item, "Center")) {
                EXPECT_FLOAT_EQ(Height(&text->GetNode()), measured) << "the label fits its text";
                EXPECT_FLOAT_EQ(item->GetRectTransform()->Size().x, SS_ClearScroll::kItemWidth);
            }
            if (Is(item, "Left") || Is(item, "Right")) {
                EXPECT_FLOAT_EQ(Height(TextBox(item)), measured + 20);
                EXPECT_FLOAT_EQ(Height(item), measured + 65);
            } else if (Is(item, "Clear")) {
                EXPECT_FLOAT_EQ(Height(TextBox(item)), measured + 20);
                EXPECT_FLOAT_EQ(Height(item), measured + 20 + 323);
            } else if (Is(item, "Evidence")) {
                EXPECT_FLOAT_EQ(Height(TextBox(item)), measured + 20);
                EXPECT_FLOAT_EQ(Height(item), measured + 20 + 200);
            }
            expectedTop += Height(item) + SS_ClearScroll::kSpacing;
        }
        // The running top already includes the gap after the last item, so it equals the full
        // content height. With no items it would be a single spacing.
        EXPECT_FLOAT_EQ(recap->content->Size().y, expectedTop) << "10 + every item's height + 10";
    }

    // Not owned here, and null until Build has run.
    SS_ClearScroll* recap = nullptr;
};

// --- what the recap holds ------------------------------------------------------

struct ItemsCase {
    const char* name;
    int clearedStages;  // stages 1..n of episode 1
    bool isEpisodeClear;
    bool isStage3WithoutStartDialogue;
    // The complete expected list, in order, in the form Described returns.
    std::vector<std::string> items;
};

std::ostream& operator<<(std::ostream& os, const ItemsCase& c) {
    return os << c.name;
}

class StoryRecapItems : public StoryRecap, public ::testing::WithParamInterface<ItemsCase> {};

TEST_P(StoryRecapItems, TheStoryAsFarAsThePlayerHasPlayedIt) {
    const ItemsCase& c = GetParam();
    ClearStages(1, c.clearedStages, c.isEpisodeClear);
    if (c.isStage3WithoutStartDialogue) mainData->episodeDatas[0].stages[2].isStartScript = false;
    Build();
    LoadAndLayOut(1);
    EXPECT_EQ(Described(), c.items);
    EXPECT_EQ(recap->language, Language::English);
}

// The opening of episode 1, expected in every case, even when no stage is cleared.
const std::vector<std::string> kStart = {"Center:Episode", "Right:hello 1 en", "Left:reply 1 en"};

// Takes the first list by value, so appending leaves kStart unchanged for the other cases.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Stages 1, 3, 5, 7 and 9 have a start line, stage 3 also has a clue, and stage 10 has an end
// line. The other even stages add nothing, not even a header, which is why two cleared stages show
// only Stage 1. The row names become test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Episodes, StoryRecapItems,
    ::testing::Values(ItemsCase{"fresh", 0, false, false, kStart},
                      ItemsCase{"stage_2_only_has_nothing_to_tell", 2, false, false,
                                Join(kStart, {"Center:Stage 1", "Left:start 1-1 en"})},
                      ItemsCase{"part_played", 3, false, false,
                                Join(kStart, {"Center:Stage 1", "Left:start 1-1 en", "Center:Stage 3",
                                              "Left:start 1-3 en", "Evidence:clue 1-3 en"})},
                      ItemsCase{"evidence_gets_the_header_without_a_start_dialogue", 3, false, true,
                                Join(kStart, {"Center:Stage 1", "Left:start 1-1 en", "Center:Stage 3",
                                              "Evidence:clue 1-3 en"})},
                      ItemsCase{"cleared", 10, true, false,
                                Join(kStart, {"Center:Stage 1", "Left:start 1-1 en", "Center:Stage 3",
                                              "Left:start 1-3 en", "Evidence:clue 1-3 en", "Center:Stage 5",
                                              "Left:start 1-5 en", "Center:Stage 7", "Left:start 1-7 en",
                                              "Center:Stage 9", "Left:start 1-9 en", "Center:Stage 10",
                                              "Right:end 1-10 en", "Clear:cleared 1 en"})}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(StoryRecap, ItStopsAtTheFirstStageNotClearedEvenWithLaterOnesCleared) {
    ClearStages(1, 10);
    // Index 3 is stage 4, which has no items of its own. The list must therefore end with stage
    // 3's clue, and Stage 5 must be absent although it is cleared.
    mainData->episodeDatas[0].stages[3].isClear = false;
    Build();
    LoadAndLayOut(1);
    const auto items = Described();
    EXPECT_EQ(items.back(), "Evidence:clue 1-3 en");
    EXPECT_EQ(std::count(items.begin(), items.end(), "Center:Stage 5"), 0);
}

TEST_F(StoryRecap, EveryLoadReplacesTheItemsAndTheirTexts) {
    ClearStages(1, 10, true);
    Build();
    LoadAndLayOut(1);
    // Two loads in one frame: only the last one's items are laid out.
    recap->ClearLoad(1, false);
    recap->ClearLoad(2, false);
    harness->AdvanceFrames(3);
    EXPECT_EQ(Described(),
              (std::vector<std::string>{"Center:Episode", "Right:hello 2 en", "Left:reply 2 en"}));
    // The header's label is not in this list. Labels left over from the earlier loads would push
    // the count above 4.
    EXPECT_EQ(recap->listScripts.size(), 4u) << "two names and two lines";
    ExpectLaidOut();
}

// --- layout ----------------------------------------------------------------------

TEST_F(StoryRecap, TheLayoutRunsAFrameLaterFromTheMeasuredTextHeights) {
    ClearStages(1, 10, true);
    // Texts of very different lengths, so the measured heights differ.
    auto& episode = mainData->episodeDatas[0];
    // Each replace swaps one character for a space, so the length stays 400 and the text splits
    // into runs of 50, 99 and 249 characters.
    episode.epiScripts[0].script[0] = std::string(400, 'x').replace(50, 1, " ").replace(150, 1, " ");
    episode.stages[2].evidences[0].descript[0] = "A long description of the clue, " + std::string(30, 'y') +
                                                 " that wraps over a few lines of the text box.";
    episode.clearScript[0] = "The end of the episode. " + std::string(120, 'z');
    Build();
    recap->ClearLoad(1, false);
    EXPECT_FALSE(recap->isChangeSize) << "a layout is pending";
    for (Node* item : Items()) EXPECT_FLOAT_EQ(Top(item), 0) << "not laid out before the texts are measured";
    harness->AdvanceFrames(3);
    EXPECT_TRUE(recap->isChangeSize);
    ExpectLaidOut();
    // The long line took several lines of text, the short one one.
    const auto items = Items();
    // Both items add the same 65 to their text height, so the difference comes from the text
    // alone.
    EXPECT_GT(Height(items[1]), Height(items[2]) + 40);
}

// --- language -----------------------------------------------------------------------

TEST_F(StoryRecap, ALanguageChangeRetextsEveryTextButTheHeadersAndLaysOutAgain) {
    ClearStages(1, 10, true);
    // Script 1 is the reply, shown as item 2 because the header is item 0. Its long Korean text
    // does not end in "kr", so the loop below has to exempt it.
    auto& line = mainData->episodeDatas[0].epiScripts[1].script;
    line[int(Language::Korean)] = std::string(300, 'k').replace(100, 1, " ").replace(200, 1, " ");
    Build();
    LoadAndLayOut(1);
    const float englishHeight = Height(Items()[2]);
    const float englishContent = recap->content->Size().y;

    // ChangeLanguage takes no argument, so the new language has to be in mainData before the call.
    mainData->currentLanguage = Language::Korean;
    recap->ChangeLanguage();
    for (const std::string& item : Described()) {
        const bool isHeader = item.rfind("Center:", 0) == 0;
        // The size check comes first because size() - 2 would wrap round on a shorter string and
        // compare would throw.
        const bool isKorean = item.size() >= 2 && item.compare(item.size() - 2, 2, "kr") == 0;
        if (isHeader) {
            EXPECT_TRUE(item == "Center:Episode" || item.rfind("Center:Stage ", 0) == 0) << item;
        } else if (item != "Left:" + line[int(Language::Korean)]) {
            EXPECT_TRUE(isKorean) << item;
        }
    }
    for (Node* item : Items())
        if (Is(item, "Left") || Is(item, "Right")) {
            // Child 1 is the speaker's name, which Described does not report, so it is checked
            // separately.
            const std::string name = item->GetChild(1)->GetComponent<platform::Text>()->text;
            EXPECT_EQ(name.substr(name.size() - 2), "kr") << name;
        }
    EXPECT_FALSE(recap->isChangeSize);
    harness->AdvanceFrames(3);
    ExpectLaidOut();
    EXPECT_GT(Height(Items()[2]), englishHeight + 20);
    EXPECT_GT(recap->content->Size().y, englishContent + 20);

    // The same language again: nothing to do.
    recap->ChangeLanguage();
    // A second layout request would have set this back to false.
    EXPECT_TRUE(recap->isChangeSize);
}

// --- clear mode ------------------------------------------------------------------------

struct ClearModeCase {
    const char* name;
    bool isEpisodeClear;
    float areaHeight;
    enum { ClearItemAtTop, AtTheEnd, AtTheTop } where;
};

std::ostream& operator<<(std::ostream& os, const ClearModeCase& c) {
    return os << c.name;
}

class StoryRecapClearMode : public StoryRecap, public ::testing::WithParamInterface<ClearModeCase> {};

// The scroll offset should equal the clear item's top, limited by how far the list can scroll.
// With a top of 700 and a limit of 500 it rests at 500, which is the AtTheEnd case.
TEST_P(StoryRecapClearMode, TheReturnFromTheLastStageScrollsToTheClearItem) {
    const ClearModeCase& c = GetParam();
    ClearStages(1, c.isEpisodeClear ? 10 : 9, c.isEpisodeClear);
    Build(c.areaHeight);
    LoadAndLayOut(1, true);
    EXPECT_FALSE(recap->isEpiClear);
    const float y = recap->scrollRect->ContentPosition().y;
    Node* last = Items().back();
    switch (c.where) {
        case ClearModeCase::ClearItemAtTop:
            ASSERT_TRUE(Is(last, "Clear"));
            EXPECT_FLOAT_EQ(y, Top(last));
            break;
        case ClearModeCase::AtTheEnd:
            // The clear item is shorter than the view: the list ends at the
            // view's bottom rather than leaving an empty view below it.
            EXPECT_GT(recap->scrollRect->MaxScroll().y, 0);
            EXPECT_FLOAT_EQ(y, recap->scrollRect->MaxScroll().y);
            // Shows that the limit really took effect; otherwise this row would test the same
            // thing as ClearItemAtTop.
            EXPECT_LT(y, Top(last));
            break;
        case ClearModeCase::AtTheTop:
            EXPECT_FLOAT_EQ(y, 0);
            break;
    }
    harness->AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(recap->scrollRect->ContentPosition().y, y) << "resting, no spring back";
    // A normal load scrolls back to the top.
    LoadAndLayOut(1, false);
    EXPECT_FLOAT_EQ(recap->scrollRect->ContentPosition().y, 0);
}

// A clear item is at least 20 + 323 = 343 tall, more than a view of 300, so its top can reach the
// view's top. The last row keeps the small view but clears only nine stages, so the list stays at
// 0 for want of a clear item, not for want of room to scroll.
INSTANTIATE_TEST_SUITE_P(
    Views, StoryRecapClearMode,
    ::testing::Values(ClearModeCase{"small_view", true, 300, ClearModeCase::ClearItemAtTop},
                      ClearModeCase{"view_taller_than_the_clear_item", true, 600, ClearModeCase::AtTheEnd},
                      ClearModeCase{"everything_fits", true, 5000, ClearModeCase::AtTheTop},
                      ClearModeCase{"lost_last_stage_has_no_clear_item", false, 300,
                                    ClearModeCase::AtTheTop}),
    [](const auto& row) { return std::string(row.param.name); });

// --- lifetimes ---------------------------------------------------------------------------

TEST_F(StoryRecap, LeavingTheSceneWithALayoutPendingIsSafe) {
    ClearStages(1, 10, true);
    Build();
    recap->ClearLoad(1, true);
    // No frame passes between the load and the scene change, so the layout is still pending when
    // the scene goes. Afterwards the checks look nodes up by name and leave the recap pointer
    // alone.
    harness->GetEngine().LoadScene(game::scenes::kMainGame);
    harness->AdvanceFrames(3);
    EXPECT_NE(harness->Find("Stage"), nullptr);
    EXPECT_EQ(harness->Find("ClearScroll"), nullptr);
}

TEST_F(StoryRecap, ALanguageChangeAfterItsLabelsWereDestroyedIsSafe) {
    ClearStages(1, 3);
    Build();
    LoadAndLayOut(1);
    // Items returns a separate vector, so destroying nodes does not disturb the loop.
    for (Node* item : Items()) harness->GetEngine().Destroy(item);
    harness->AdvanceFrames(1);
    mainData->currentLanguage = Language::German;
    recap->ChangeLanguage();
    harness->AdvanceFrames(3);
    // The layout still runs with nothing to stack, which leaves the content one spacing tall.
    EXPECT_FLOAT_EQ(recap->content->Size().y, SS_ClearScroll::kSpacing);
}

}  // namespace
