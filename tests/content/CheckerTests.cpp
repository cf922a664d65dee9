// The difference checker on small pictures made here: each case plants known changes and
// listed spots and expects exactly the problems a player would run into.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/check/Composition.h"
#include "content/check/DiffAnalyzer.h"
#include "content/check/StageReport.h"

namespace {

using content::check::Box;
using content::check::DiffAnalyzer;
using content::check::Image;
using content::check::Problem;
using content::check::Spot;
using Kind = Problem::Kind;

constexpr int kW = 400, kH = 250;
constexpr std::uint32_t kBackground = 0xff23304fu;  // ink navy
constexpr std::uint32_t kAmber = 0xffe0a84au;
constexpr std::uint32_t kRed = 0xffc83c3cu;    // luminance ~90
constexpr std::uint32_t kGreen = 0xff3c673cu;  // about the same luminance, another hue
// Darker than kRed by 29 levels of brightness, yet the same colour to a protanope.
constexpr std::uint32_t kProtanRed = 0xfff00838u;

void FillRect(Image& img, int x, int y, int w, int h, std::uint32_t colour) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) img.At(xx, yy) = colour;
    }
}

// The outline of a box, `wall` pixels thick, its inside left as it was.
void FrameRect(Image& img, int x, int y, int w, int h, int wall, std::uint32_t colour) {
    FillRect(img, x, y, w, wall, colour);
    FillRect(img, x, y + h - wall, w, wall, colour);
    FillRect(img, x, y + wall, wall, h - 2 * wall, colour);
    FillRect(img, x + w - wall, y + wall, wall, h - 2 * wall, colour);
}

// A spot at the centre of a pixel box, as fractions from the bottom-left corner, y up.
Spot SpotAt(double px, double py, int evi = 0) {
    return {px / kW, 1.0 - py / kH, evi};
}

std::vector<Kind> KindsOf(const std::vector<Problem>& problems) {
    std::vector<Kind> kinds;
    for (const auto& p : problems) kinds.push_back(p.kind);
    return kinds;
}

TEST(DiffAnalyzer, FindsAnAddedSquareWithItsExactBox) {
    Image a(kW, kH, kBackground), b = a;
    FillRect(b, 100, 50, 60, 60, kAmber);
    const auto regions = DiffAnalyzer().FindRegions(a, b);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].box.x0, 100);
    EXPECT_EQ(regions[0].box.y0, 50);
    EXPECT_EQ(regions[0].box.x1, 160);
    EXPECT_EQ(regions[0].box.y1, 110);
    EXPECT_EQ(regions[0].changedPixels, 3600);
    EXPECT_TRUE(DiffAnalyzer().Check(a, b, {SpotAt(130, 80)}).IsClean());
}

TEST(DiffAnalyzer, IgnoresNoiseAndJoinsTheNearPartsOfOneObject) {
    Image a(kW, kH, kBackground), b = a;
    FillRect(b, 10, 10, 5, 5, kAmber);      // 25 px: noise
    FillRect(b, 200, 100, 30, 60, kAmber);  // two halves of one object, 6 px apart
    FillRect(b, 236, 100, 30, 60, kAmber);
    const auto regions = DiffAnalyzer().FindRegions(a, b);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].box.x0, 200);
    EXPECT_EQ(regions[0].box.x1, 266);
}

TEST(DiffAnalyzer, SpotFractionsCountFromTheBottomLeft) {
    Image a(kW, kH, kBackground), b = a;
    FillRect(b, 20, 10, 60, 60, kAmber);  // near the top of the picture
    const DiffAnalyzer analyzer;
    EXPECT_TRUE(analyzer.Check(a, b, {{50.0 / kW, 1.0 - 40.0 / kH, 0}}).IsClean());
    // The same fractions read with y downwards would point near the bottom: no change there.
    const auto flipped = analyzer.Check(a, b, {{50.0 / kW, 40.0 / kH, 0}});
    EXPECT_EQ(KindsOf(flipped.problems), (std::vector<Kind>{Kind::NoChange, Kind::NoSpot}));
}

struct Case {
    const char* name;
    std::function<void(Image& a, Image& b)> paint;
    std::vector<Spot> spots;
    std::vector<Kind> expected;
};

// Test names and listings show the case by its name.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class CheckCases : public ::testing::TestWithParam<Case> {};

TEST_P(CheckCases, ReportsExactlyTheExpectedProblems) {
    const Case& c = GetParam();
    Image a(kW, kH, kBackground), b = a;
    c.paint(a, b);
    const auto report = DiffAnalyzer().Check(a, b, c.spots);
    EXPECT_EQ(KindsOf(report.problems), c.expected);
    for (const auto& p : report.problems) {
        EXPECT_FALSE(p.message.empty());
        if (p.spot >= 0) {
            EXPECT_NE(p.message.find("spot"), std::string::npos) << p.message;
        }
    }
}

const auto kSquare = [](Image&, Image& b) { FillRect(b, 100, 50, 60, 60, kAmber); };

INSTANTIATE_TEST_SUITE_P(
    Problems, CheckCases,
    ::testing::Values(
        Case{"clean", kSquare, {SpotAt(130, 80)}, {}},
        Case{"spot_without_change", kSquare, {SpotAt(130, 80), SpotAt(320, 200)}, {Kind::NoChange}},
        Case{"change_without_spot", kSquare, {}, {Kind::NoSpot}},
        Case{"two_spots_on_one_change", kSquare, {SpotAt(120, 70), SpotAt(140, 90)}, {Kind::SharedChange}},
        Case{"hue_only_recolour",
             [](Image& a, Image& b) {
                 FillRect(a, 100, 50, 80, 80, kRed);
                 FillRect(b, 100, 50, 80, 80, kGreen);
             },
             {SpotAt(140, 90)},
             {Kind::HueOnly}},
        Case{"recolour_with_brightness",
             [](Image& a, Image& b) {
                 FillRect(a, 100, 50, 80, 80, kRed);
                 FillRect(b, 100, 50, 80, 80, kAmber);
             },
             {SpotAt(140, 90)},
             {}},
        Case{"too_small_to_play",
             [](Image&, Image& b) { FillRect(b, 100, 50, 120, 20, kAmber); },
             {SpotAt(160, 60)},
             {Kind::TooSmall}},
        // At 1x on a phone a tap on a change must be plausible: a hollow ring 50 px across with
        // a 6 px wall is 1,056 pixels in a box under 64 px, too little; the same box filled is fine.
        Case{"too_thin_to_tap_without_zoom",
             [](Image&, Image& b) { FrameRect(b, 100, 50, 50, 50, 6, kAmber); },
             {SpotAt(125, 75)},
             {Kind::TooSmall}},
        Case{"small_but_solid",
             [](Image&, Image& b) { FillRect(b, 100, 50, 50, 50, kAmber); },
             {SpotAt(125, 75)},
             {}},
        Case{"two_changes_too_close",
             [](Image&, Image& b) {
                 FillRect(b, 40, 50, 60, 60, kAmber);
                 FillRect(b, 160, 50, 60, 60, kAmber);  // 60 px gap
             },
             {SpotAt(70, 80), SpotAt(190, 80)},
             {Kind::TooClose}},
        Case{"reaches_outside_the_tap_area",
             [](Image&, Image& b) { FillRect(b, 100, 50, 170, 60, kAmber); },  // 85 px from its centre
             {SpotAt(185, 80)},
             {Kind::OutOfReach}},
        Case{"thin_rim_recolour",
             [](Image&, Image& b) { FrameRect(b, 100, 50, 80, 80, 3, kAmber); },
             {SpotAt(140, 90)},
             {Kind::Sparse}},
        Case{"fades_for_a_protanope",
             [](Image& a, Image& b) {
                 FillRect(a, 100, 50, 80, 80, kRed);
                 FillRect(b, 100, 50, 80, 80, kProtanRed);
             },
             {SpotAt(140, 90)},
             {Kind::HiddenToVision}},
        Case{"two_changes_far_enough",
             [](Image&, Image& b) {
                 FillRect(b, 20, 50, 60, 60, kAmber);
                 FillRect(b, 200, 50, 60, 60, kAmber);  // 120 px gap
             },
             {SpotAt(50, 80), SpotAt(230, 80)},
             {}}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

TEST(DiffAnalyzer, TapMarginCountsFromTheColliderSquareGrownByTheRadius) {
    Image a(kW, kH, kBackground), b = a;
    FillRect(b, 100, 50, 140, 60, kAmber);  // 70 px each side of its centre
    const auto report = DiffAnalyzer().Check(a, b, {SpotAt(170, 80)});
    ASSERT_EQ(report.tapMargin.size(), 1u);
    // Farthest pixel centre 69.5 px out, the square reaches 64, the finger 11 more.
    EXPECT_NEAR(report.tapMargin[0], 11 - 5.5, 1e-9);
    EXPECT_TRUE(report.IsClean());
    // Moved off centre by 10 px, the far end is 4.5 px out of reach.
    const auto off = DiffAnalyzer().Check(a, b, {SpotAt(160, 80)});
    EXPECT_NEAR(off.tapMargin[0], 11 - 15.5, 1e-9);
    EXPECT_EQ(KindsOf(off.problems), (std::vector<Kind>{Kind::OutOfReach}));
}

TEST(DiffAnalyzer, ReportsFillContrastAndVisionPerChange) {
    Image a(kW, kH, kBackground), b = a;
    FillRect(a, 100, 50, 80, 80, kRed);
    FillRect(b, 100, 50, 80, 80, kProtanRed);
    const auto regions = DiffAnalyzer().FindRegions(a, b);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_DOUBLE_EQ(regions[0].Fill(), 1.0);
    EXPECT_NEAR(regions[0].Contrast(), 29.0 / 255, 0.01);
    using content::check::Vision;
    EXPECT_LT(regions[0].VisibleShare(Vision::Protanopia), 0.05);
    EXPECT_GT(regions[0].VisibleShare(Vision::Tritanopia), 0.95);
}

TEST(DiffAnalyzer, RejectsPicturesOfDifferentSizes) {
    EXPECT_THROW(DiffAnalyzer().FindRegions(Image(10, 10), Image(10, 11)), std::invalid_argument);
}

TEST(Box, GapIsTheLargerAxisGapAndZeroWhenOverlapping) {
    const Box a{0, 0, 10, 10};
    EXPECT_EQ(a.GapTo({30, 0, 40, 10}), 20);
    EXPECT_EQ(a.GapTo({30, 50, 40, 60}), 40);
    EXPECT_EQ(a.GapTo({5, 5, 20, 20}), 0);
}

}  // namespace

// The dressing rules on the generator's facts, one broken rule a case, and the evidence share
// of the bottom quarter over the whole tree.
TEST(StageReport, NamesEveryBrokenDressingRule) {
    using content::check::SceneFacts;
    using content::check::StageReport;
    using content::check::TreeReport;
    struct Case {
        const char* name;
        SceneFacts facts;
        std::size_t problems;
    };
    const Case cases[] = {
        {"a dressed stage", {80, 0, 0, 0, 8, {}}, 0},
        {"the most a picture may hold", {150, 0, 0, 0, 8, {}}, 0},
        {"too few things", {79, 0, 0, 0, 8, {}}, 1},
        {"too many things", {151, 0, 0, 0, 8, {}}, 1},
        {"a bare cell", {100, 1, 0, 0, 8, {}}, 1},
        {"something floating", {100, 0, 2, 0, 8, {}}, 1},
        {"a poster on the canvas", {100, 0, 0, 1, 8, {}}, 1},
        {"everything wrong at once", {20, 3, 1, 1, 0, {}}, 4},
    };
    for (const Case& c : cases) {
        content::check::SceneFactsTable table;
        table[{2, 5}] = c.facts;
        const auto problems = StageReport::Problems(TreeReport{}, table);
        EXPECT_EQ(problems.size(), c.problems) << c.name;
        for (const auto& p : problems) EXPECT_NE(p.find("episode 2 stage 5"), std::string::npos) << p;
    }
    const auto treeWith = [](std::vector<double> evidenceHeights) {
        TreeReport tree;
        content::check::StageResult stage;
        stage.episode = 1;
        stage.stage = 1;
        for (double y : evidenceHeights) stage.spots.push_back({0.5, y, 1});
        stage.spots.push_back({0.5, 0.1, 0});  // an ordinary spot low down does not count
        tree.stages.push_back(stage);
        return tree;
    };
    EXPECT_TRUE(StageReport::Problems(treeWith({0.1, 0.6}), {}).empty()) << "half low is allowed";
    EXPECT_EQ(StageReport::Problems(treeWith({0.1, 0.2, 0.6}), {}).size(), 1u) << "two of three low";
}

// A change is its subject and its kind: a stage makes each once (evidence aside, the story
// places it); the report counts repeats of the stage before and subjects per episode.
TEST(StageReport, NamesARepeatedChangeInAStageAndCountsRepeatsOfTheStageBefore) {
    using content::check::SceneFacts;
    using content::check::StageReport;
    using content::check::TreeReport;
    const auto facts = [](std::vector<std::string> kinds, std::vector<std::string> subjects) {
        SceneFacts f{100, 0, 0, 0, 8, std::move(kinds)};
        f.subjects = std::move(subjects);
        return f;
    };
    struct Case {
        const char* name;
        SceneFacts before, now;
        std::size_t problems;
    };
    const Case cases[] = {
        {"all different", facts({"removed"}, {"clock"}), facts({"removed", "part"}, {"lamp", "lamp shade"}),
         0},
        {"one subject, two kinds", facts({"added"}, {"cat"}),
         facts({"removed", "resized"}, {"clock", "clock"}), 0},
        {"the same change twice", facts({"added"}, {"cat"}),
         facts({"part", "part"}, {"lamp shade", "lamp shade"}), 1},
        // counted by the report, not a failure: the generator's last resort
        {"as the stage before", facts({"removed"}, {"clock"}), facts({"removed"}, {"clock"}), 0},
        {"another kind than the stage before", facts({"removed"}, {"clock"}), facts({"part"}, {"clock"}), 0},
        {"evidence again", facts({"evidence"}, {"evidence"}),
         facts({"evidence", "evidence"}, {"evidence", "evidence"}), 0},
    };
    for (const Case& c : cases) {
        content::check::SceneFactsTable table;
        table[{3, 4}] = c.before;
        table[{3, 5}] = c.now;
        const auto problems = StageReport::Problems(TreeReport{}, table);
        EXPECT_EQ(problems.size(), c.problems) << c.name;
        for (const auto& p : problems) EXPECT_NE(p.find("episode 3 stage 5"), std::string::npos) << p;
    }
    content::check::SceneFactsTable repeated;
    repeated[{3, 4}] = facts({"removed", "evidence"}, {"clock", "evidence"});
    repeated[{3, 5}] = facts({"removed", "part", "evidence"}, {"clock", "clock", "evidence"});
    EXPECT_EQ(content::check::RepeatsOfTheStageBefore(repeated, 3, 5),
              (std::vector<std::string>{"clock removed"}));
    EXPECT_TRUE(content::check::RepeatsOfTheStageBefore(repeated, 3, 4).empty()) << "no stage before";
    content::check::SceneFactsTable table;
    table[{3, 4}] = facts({"removed", "added", "part"}, {"clock", "cat", "clock hands"});
    table[{3, 5}] = facts({"part", "removed"}, {"clock", "vase"});
    table[{4, 1}] = facts({"removed"}, {"crate"});
    const auto histogram = content::check::SubjectHistogram(table, 3);
    ASSERT_EQ(histogram.size(), 4u);
    EXPECT_EQ(histogram.front().subject, "clock");
    EXPECT_EQ(histogram.front().count, 2);
    EXPECT_DOUBLE_EQ(histogram.front().share, 0.4);
}

// An episode shows enough of its place's views, never one twice in a row unless the stage grows
// out of the one before; the goals name a subject over its share of a whole episode and a
// picture with a bare top.
TEST(StageReport, NamesTooFewViewsARepeatedViewASubjectOverItsShareAndABareTop) {
    using content::check::SceneFacts;
    using content::check::StageReport;
    using content::check::TreeReport;
    const char* const kViews[] = {"wide room", "corner", "shelf wall", "from the door", "back room"};
    const auto episode = [&](int views, int placeViews, bool growsAtSix, int clocks) {
        content::check::SceneFactsTable table;
        for (int st = 1; st <= 10; ++st) {
            SceneFacts f{100, 0, 0, 0, 8, {"removed", "added", "part", "moved", "resized", "removed"}};
            f.subjects = {"a" + std::to_string(st), "b" + std::to_string(st), "c" + std::to_string(st),
                          "d" + std::to_string(st), "e" + std::to_string(st), st <= clocks ? "clock" : "f"};
            f.view = kViews[(st - 1) % views];
            if (growsAtSix && st == 6) f.view = table[{7, 5}].view;
            f.isGrown = growsAtSix && st == 6;
            f.placeViews = placeViews;
            table[{7, st}] = f;
        }
        return table;
    };
    struct Case {
        const char* name;
        content::check::SceneFactsTable facts;
        std::size_t problems;
    };
    const Case cases[] = {
        {"five views, the sixth stage grown", episode(5, 7, true, 9), 0},
        {"four views", episode(4, 7, false, 0), 1},
        {"a place of five views", episode(5, 5, false, 0), 1},
        {"one view for all", episode(1, 7, false, 0), 10},  // nine repeats, too few
    };
    for (const Case& c : cases) {
        const auto problems = StageReport::Problems(TreeReport{}, c.facts);
        EXPECT_EQ(problems.size(), c.problems) << c.name;
        for (const auto& p : problems) EXPECT_NE(p.find("episode 7"), std::string::npos) << p;
    }
    EXPECT_TRUE(StageReport::Goals(TreeReport{}, episode(5, 7, false, 9)).empty()) << "a clock in 9 of 60";
    const auto over = StageReport::Goals(TreeReport{}, episode(5, 7, false, 10));
    ASSERT_EQ(over.size(), 1u) << "a clock in 10 of 60";
    EXPECT_NE(over[0].find("episode 7: clock changes 10 times"), std::string::npos) << over[0];
    auto repeated = episode(5, 7, false, 0);
    repeated[{7, 6}].view = repeated[{7, 5}].view;
    const auto problems = StageReport::Problems(TreeReport{}, repeated);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("episode 7 stage 6: the same view"), std::string::npos) << problems[0];
    TreeReport tree;
    content::check::StageResult busy, bare;
    busy.episode = bare.episode = 2;
    busy.stage = 1;
    bare.stage = 2;
    busy.edges = {0.09, 0.1};
    bare.edges = {0.07, 0.1};
    tree.stages = {busy, bare};
    const auto bareTop = StageReport::Goals(tree, {});
    ASSERT_EQ(bareTop.size(), 1u);
    EXPECT_NE(bareTop[0].find("episode 2 stage 2: the top 40% is bare"), std::string::npos) << bareTop[0];
}

// The facts table keeps subjects with spaces (written with underscores) and reads tables of
// the older form, without them.
TEST(StageReport, ReadsSubjectsFromTheFactsTable) {
    const auto file = std::filesystem::temp_directory_path() / "sl_facts_subjects.tsv";
    {
        std::ofstream out(file);
        out << "# "
               "header\n1\t2\t90\t0\t0\t0\t5\tremoved,part\tgrand_clock,lamp_"
               "shade\n1\t3\t91\t0\t0\t0\t5\tadded\n";
    }
    const auto table = content::check::StageReport::ReadFacts(file);
    std::filesystem::remove(file);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at({1, 2}).subjects, (std::vector<std::string>{"grand clock", "lamp shade"}));
    EXPECT_EQ(table.at({1, 2}).kinds, (std::vector<std::string>{"removed", "part"}));
    EXPECT_TRUE(table.at({1, 3}).subjects.empty());
}

// The edge balance compares the top 40% of a picture with the rest.
TEST(Composition, EdgeBalanceComparesTheTopWithTheRest) {
    using content::check::MeasureEdges;
    Image bare(200, 100, kBackground);
    EXPECT_DOUBLE_EQ(MeasureEdges(bare).Ratio(), 0);
    Image stripes = bare;
    for (int x = 0; x < 200; x += 4) FillRect(stripes, x, 0, 2, 100, kAmber);  // the same everywhere
    EXPECT_NEAR(MeasureEdges(stripes).Ratio(), 1.0, 0.05);
    Image lowOnly = bare;
    for (int x = 0; x < 200; x += 4) FillRect(lowOnly, x, 40, 2, 60, kAmber);  // nothing up top
    EXPECT_LT(MeasureEdges(lowOnly).Ratio(), 0.05);
}
