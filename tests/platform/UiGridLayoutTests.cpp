/*
 * Checks how a GridLayout stacks the active children of a list in one column of fixed-size cells
 * and fits the list's height to them. The fixture builds a canvas and an empty list that carries
 * the grid. The tests add items, let the layout run through LayoutNow, Layout or an engine step,
 * and then compare sizes and rects in the list's own space. Adding an item does not place it by
 * itself here, so a run has to come before the checks.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

using namespace platform;

namespace {

class GridLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        canvas = Canvas::Create(engine);
        list = RectTransform::Create(engine, "List", &canvas->GetNode());
        list->SetAnchors({0, 1}, {1, 1});  // full width, hanging from the top
        list->pivot = {0.5f, 1};
        // The anchors already span the canvas, so no extra width gives 640. The height of 10 is a
        // start value that the fit replaces.
        list->SetSizeDelta({0, 10});
        grid = list->GetNode().AddComponent<GridLayout>();
        grid->cellSize = {300, 100};
        grid->spacing = 20;
        // Left 10, right 30, top 5, bottom 15. All four differ, so mixing up two sides changes a
        // result.
        grid->padding = {10, 30, 5, 15};
    }
    RectTransform* AddItem(std::string name) {
        return RectTransform::Create(engine, std::move(name), &list->GetNode());
    }
    // The item's rect in the list's local space.
    Rect InList(RectTransform* item) {
        Rect r = item->GetRect();
        Vec3 p = item->GetNode().LocalPosition();
        // GetRect is relative to the item's pivot, so adding the local position moves it into the
        // list's space. This holds for items without scale or rotation.
        return {p.x + r.x, p.y + r.y, r.width, r.height};
    }
    Engine engine;
    Canvas* canvas = nullptr;
    RectTransform* list = nullptr;
    GridLayout* grid = nullptr;
};

TEST_F(GridLayoutTest, ArrangesActiveChildrenTopDownAndFitsItsHeight) {
    RectTransform* a = AddItem("A");
    RectTransform* hidden = AddItem("Hidden");
    hidden->GetNode().SetActive(false);
    RectTransform* b = AddItem("B");
    b->pivot = {0, 0};  // pivots are kept; the cell is what counts
    RectTransform* c = AddItem("C");
    engine.GetUi().LayoutNow();

    EXPECT_EQ(grid->ActiveCellCount(), 3);
    // Three cells and the two gaps between them make 360; the hidden item adds neither a cell nor
    // a gap.
    float height = 5 + 3 * 100 + 2 * 20 + 15;
    EXPECT_FLOAT_EQ(list->Size().y, height);
    EXPECT_FLOAT_EQ(list->Size().x, 640);
    // The list's local space: x -320..320, y -height..0 (pivot at its top).
    // Cells are centred between the paddings: (10 - 30) / 2 = -10.
    struct Row {
        RectTransform* item;
        float top;
    };
    for (Row row : {Row{a, -5}, Row{b, -125}, Row{c, -245}}) {
        Rect r = InList(row.item);
        EXPECT_NEAR(r.YMax(), row.top, 1e-3f) << row.item->GetNode().Name();
        EXPECT_NEAR(r.height, 100, 1e-3f);
        EXPECT_NEAR(r.Center().x, -10, 1e-3f);
        EXPECT_NEAR(r.width, 300, 1e-3f);
    }
}

TEST_F(GridLayoutTest, LeftAlignedCellsStartAtThePadding) {
    grid->childAlignX = 0;
    RectTransform* a = AddItem("A");
    grid->Layout();
    EXPECT_NEAR(InList(a).x, -320 + 10, 1e-3f);
    grid->childAlignX = 1;
    grid->Layout();
    EXPECT_NEAR(InList(a).XMax(), 320 - 30, 1e-3f);
}

TEST_F(GridLayoutTest, FollowsChildrenAddedAndShownLater) {
    AddItem("A");
    engine.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(list->Size().y, 5 + 100 + 15);
    RectTransform* b = AddItem("B");
    b->GetNode().SetActive(false);
    engine.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(list->Size().y, 5 + 100 + 15);
    b->GetNode().SetActive(true);
    engine.Step(1.0f / 60.0f);
    // Two cells and one gap: 100 + 20 + 100 = 220.
    EXPECT_FLOAT_EQ(list->Size().y, 5 + 220 + 15);
    EXPECT_NEAR(InList(b).YMax(), -125, 1e-3f);
}

TEST_F(GridLayoutTest, EmptyGridIsJustItsPadding) {
    grid->Layout();
    // Top 5 plus bottom 15. With no cells there is no gap to add or take away.
    EXPECT_FLOAT_EQ(list->Size().y, 20);
    // With the fit off, the layout has to leave the height alone, so the 500 set by hand stays.
    grid->isFitHeight = false;
    list->SetSizeDelta({0, 500});
    grid->Layout();
    EXPECT_FLOAT_EQ(list->Size().y, 500);
}

}  // namespace
