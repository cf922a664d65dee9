// The stage content of the generated asset tree obeys the play rules, and the generator that
// made it is deterministic and grows change stages out of the stage before.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "content/check/Image.h"
#include "content/draw/Surface.h"
#include "content/gen/Backdrop.h"
#include "content/gen/Generator.h"
#include "content/gen/PropPainter.h"
#include "content/gen/SceneBuilder.h"
#include "content/gen/StageMaker.h"
#include "content/gen/StagePlan.h"
#include "content/gen/StageRenderer.h"
#include "content/gen/Theme.h"
#include "content/story/Story.h"
#include "data/GameShape.h"

namespace {

namespace fs = std::filesystem;
using content::gen::StagePlan;

// Two sources feed these tests. kAssets is an already generated tree, which the document tests
// read from disk. kStory is the story in the source tree, from which the builder and stage maker
// tests make scenes afresh. Both paths start from macros the build must define.
const fs::path kAssets = SL_TEST_ASSETS;
const fs::path kStory = fs::path(SL_SOURCE_DIR) / "content" / "story";
// Endings joined to an attribute prefix, so "script_" gives script_en, script_kr and so on. A
// language added to or dropped from the data has to be changed here too, as ExpectFamily checks
// just these seven.
constexpr const char* kSuffixes[] = {"en", "kr", "jp", "fr", "es", "ru", "de"};

// Episode numbers below ten get a leading zero: 4 gives Epi_04 and 10 gives Epi_10. The result has
// to match the folder names under Textures exactly.
std::string Folder(int ep) {
    return std::string("Epi_") + (ep < 10 ? "0" : "") + std::to_string(ep);
}

// Parses full_data.xml once for the whole suite and lets every test read the same document. The
// tests must leave the document as it is, since a change made in one would be seen by those that
// run after it.
class GeneratedDocument : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto result = doc_.load_file((kAssets / "full_data.xml").c_str());
        ASSERT_TRUE(result) << (kAssets / "full_data.xml") << ": " << result.description();
    }
    // Copies the node handles into a vector so that a test can count and index them. A pugixml
    // node is a light handle into its document, so the handles stay good because doc_ is static
    // and outlives the tests.
    static std::vector<pugi::xml_node> Episodes() {
        std::vector<pugi::xml_node> out;
        for (auto e : doc_.child("data").children("episode")) out.push_back(e);
        return out;
    }
    static std::vector<pugi::xml_node> Stages(pugi::xml_node ep) {
        std::vector<pugi::xml_node> out;
        for (auto s : ep.children("stage")) out.push_back(s);
        return out;
    }
    // Uses EXPECT rather than ASSERT so that one run names each language that is missing. A
    // missing attribute fails both checks, because pugixml gives an empty string as the value of
    // an attribute that is not there.
    static void ExpectFamily(pugi::xml_node node, const std::string& prefix) {
        for (const char* suffix : kSuffixes) {
            const auto attr = node.attribute((prefix + suffix).c_str());
            EXPECT_TRUE(attr) << node.name() << " lacks " << prefix << suffix;
            EXPECT_STRNE(attr.value(), "") << node.name() << " " << prefix << suffix << " is empty";
        }
    }
    static pugi::xml_document doc_;
};

// A static data member that is not inline needs this one definition outside the class, or the
// tests would not link.
pugi::xml_document GeneratedDocument::doc_;

TEST_F(GeneratedDocument, HasTenEpisodesOfTenStagesNumberedInOrder) {
    const auto episodes = Episodes();
    // Asserted, not just expected: the loop below indexes episodes up to kEpisodeCount and would
    // read past the end of a shorter list. The stage count is asserted for the same reason.
    ASSERT_EQ(episodes.size(), std::size_t(game::kEpisodeCount));
    for (int e = 0; e < game::kEpisodeCount; ++e) {
        EXPECT_EQ(episodes[e].attribute("num").as_int(), e + 1);
        const auto stages = Stages(episodes[e]);
        ASSERT_EQ(stages.size(), std::size_t(game::kStageCount)) << "episode " << e + 1;
        for (int s = 0; s < game::kStageCount; ++s) EXPECT_EQ(stages[s].attribute("num").as_int(), s + 1);
    }
}

// Walks each episode in order, holding the last spot count in `previous` and the number of change
// stages in `changes`. Both start again at zero for every episode, so a new episode may drop back
// to five spots after the eight that ended the last one.
TEST_F(GeneratedDocument, TimeCountAndChangeFollowThePlayRules) {
    for (auto ep : Episodes()) {
        const int e = ep.attribute("num").as_int();
        int previous = 0, changes = 0;
        const auto stages = Stages(ep);
        for (std::size_t s = 0; s < stages.size(); ++s) {
            SCOPED_TRACE("episode " + std::to_string(e) + " stage " + std::to_string(s + 1));
            const int time = stages[s].attribute("time").as_int();
            EXPECT_GE(time, 90);
            EXPECT_LE(time, 240);
            const auto checks = stages[s].child("stage_checks");
            const int count = checks.attribute("count").as_int();
            EXPECT_GE(count, 5);
            EXPECT_LE(count, 8);
            // Equal counts may follow each other, but none may fall: 5, 5, 6 passes and 6, 5
            // fails. The first stage is compared with the starting 0 and so passes this check.
            EXPECT_GE(count, previous) << "count falls";
            previous = count;
            // The count attribute is written apart from the check elements it describes, so the
            // two are compared. A count of 6 over five elements fails here even though 6 lies in
            // the allowed range.
            EXPECT_EQ(std::distance(checks.children("check").begin(), checks.children("check").end()), count);
            const std::string change = stages[s].attribute("change").value();
            // The spelling matters: "true" or "1" fails. The assertion also catches a missing
            // attribute, whose value reads as an empty string and would otherwise pass for a stage
            // without a change.
            ASSERT_TRUE(change == "True" || change == "False") << change;
            if (change == "True") {
                ++changes;
                EXPECT_NE(s, 0u) << "the first stage has no stage before it to change from";
            }
        }
        // Pins both ends of the episode. Together with the rule that the count does not fall, this
        // makes each episode climb from five to eight, though the steps in between are left open.
        EXPECT_EQ(Stages(ep).front().child("stage_checks").attribute("count").as_int(), 5);
        EXPECT_EQ(Stages(ep).back().child("stage_checks").attribute("count").as_int(), 8);
        EXPECT_GE(changes, 1) << "episode " << e;
        EXPECT_LE(changes, 2) << "episode " << e;
    }
}

TEST_F(GeneratedDocument, SpotsLieInsideThePictureAndFarApart) {
    for (auto ep : Episodes()) {
        for (auto st : Stages(ep)) {
            // Spot positions in pixels of one half. The fractions are scaled by width and height
            // separately because the half is not square: a step of 0.1 is 128 px across but 80 px
            // up, so distances between raw fractions would be wrong.
            std::vector<std::pair<double, double>> px;
            for (auto c : st.child("stage_checks").children("check")) {
                const double x = c.attribute("x").as_double(), y = c.attribute("y").as_double();
                EXPECT_GT(x, 0.0);
                EXPECT_LT(x, 1.0);
                EXPECT_GT(y, 0.0);
                EXPECT_LT(y, 1.0);
                // strchr gives null when the text holds no comma. A number written under a locale
                // with a decimal comma, such as "0,5", would not be read as one half by a parser
                // that expects a point.
                EXPECT_EQ(std::strchr(c.attribute("x").value(), ','), nullptr) << "decimal point, not comma";
                px.emplace_back(x * content::gen::kHalfWidth, y * content::gen::kHalfHeight);
            }
            // Starting j at i + 1 compares each pair once and no spot with itself; eight spots
            // make 28 pairs.
            for (std::size_t i = 0; i < px.size(); ++i) {
                for (std::size_t j = i + 1; j < px.size(); ++j) {
                    // Straight-line distance, with exactly 120 px allowed. Spots 0.1 apart on both
                    // axes are 128 and 80 px apart, about 151 px in all, and pass; 0.05 across and
                    // 0.1 up is 64 and 80 px, about 102, and fails.
                    EXPECT_GE(std::hypot(px[i].first - px[j].first, px[i].second - px[j].second), 120.0)
                        << "episode " << ep.attribute("num").value() << " stage "
                        << st.attribute("num").value() << " spots " << i + 1 << " and " << j + 1;
                }
            }
        }
    }
}

// Checks the link between spots and evidence. A spot's evi_index is 0 when it is an ordinary
// change, otherwise the position of a piece in the stage's evidence list counted from 1. Each
// piece must be named by one spot, and the pieces of all stages must add up to the episode's
// evi_count.
TEST_F(GeneratedDocument, EvidenceSpotsNameEachPieceExactlyOnce) {
    for (auto ep : Episodes()) {
        const int e = ep.attribute("num").as_int();
        int total = 0;
        for (auto st : Stages(ep)) {
            SCOPED_TRACE("episode " + std::to_string(e) + " stage " + st.attribute("num").value());
            std::vector<pugi::xml_node> pieces;
            for (auto ev : st.child("stage_evidences").children("script")) pieces.push_back(ev);
            EXPECT_LE(pieces.size(), 2u);
            // The first stage may hold no evidence, so every evi_index in it has to be 0 by the
            // range check below.
            if (st.attribute("num").as_int() == 1) {
                EXPECT_TRUE(pieces.empty());
            }
            total += static_cast<int>(pieces.size());
            // One counter for each piece. With two pieces, indices 0, 1, 0, 2 leave {1, 1} and
            // pass; indices 1 and 1 leave {2, 0} and fail for both pieces, one being named twice
            // and the other not at all.
            std::vector<int> hits(pieces.size(), 0);
            for (auto c : st.child("stage_checks").children("check")) {
                const int k = c.attribute("evi_index").as_int();
                // These bounds are asserted because k - 1 is about to index `hits`; a negative or
                // too large index would write outside the vector.
                ASSERT_GE(k, 0);
                ASSERT_LE(k, static_cast<int>(pieces.size()));
                if (k > 0) ++hits[k - 1];
            }
            for (std::size_t k = 0; k < hits.size(); ++k) EXPECT_EQ(hits[k], 1) << "evidence " << k + 1;
            for (auto ev : pieces) {
                const std::string name = ev.attribute("img_name").value();
                // rfind with start position 0 can match just at the beginning, so a result of 0
                // means the name starts with img_. The file looked up below has the prefix added:
                // "knife" is found as img_knife.png, while "img_knife" would be sought as
                // img_img_knife.png.
                EXPECT_NE(name.rfind("img_", 0), 0u) << "the reader prepends img_ itself: " << name;
                EXPECT_TRUE(fs::exists(kAssets / "Textures" / Folder(e) / ("img_" + name + ".png"))) << name;
                ExpectFamily(ev, "script_");
            }
        }
        // The limit is for the episode, on top of the two a stage may hold. Two pieces in each of
        // three stages would pass stage by stage yet make six here.
        EXPECT_LE(total, 5);
        EXPECT_EQ(ep.attribute("evi_count").as_int(), total);
    }
}

// Checks that each text family has its seven languages and that each picture named in the document
// exists on disk. Names in the document carry no folder or extension, so both are added here
// before the lookup.
TEST_F(GeneratedDocument, TextsComeInSevenLanguagesAndPicturesResolve) {
    // Without this check an empty prologue would pass, since the loop after it would have nothing
    // to look at.
    ASSERT_FALSE(doc_.child("data").child("Extra").child("prologue").children("script").empty());
    for (auto block : doc_.child("data").child("Extra").child("prologue").children("script"))
        ExpectFamily(block, "script_");
    for (auto ep : Episodes()) {
        const int e = ep.attribute("num").as_int();
        for (const char* family : {"cn_", "rep_", "pa_", "st_", "clear_script_"}) ExpectFamily(ep, family);
        EXPECT_TRUE(fs::exists(kAssets / "Textures" / "Characters" /
                               (std::string(ep.attribute("img_name").value()) + ".png")));
        EXPECT_TRUE(fs::exists(kAssets / "Textures" / Folder(e) /
                               (std::string(ep.attribute("clear_img_name").value()) + ".png")));
        // Lines from the episode's opening and from the start and end of its stages go into one
        // list, because they carry the same attributes and are held to the same rules in the loop
        // at the end.
        std::vector<pugi::xml_node> lines;
        for (auto l : ep.child("epi_scripts").children("script")) lines.push_back(l);
        for (auto st : Stages(ep)) {
            for (auto l : st.child("stage_scripts").child("start").children("script")) lines.push_back(l);
            for (auto l : st.child("stage_scripts").child("end").children("script")) lines.push_back(l);
            // An empty start element passes, a missing one fails. The loops above can run before
            // this check because pugixml gives an empty range for the children of a node that is
            // not there.
            ASSERT_TRUE(st.child("stage_scripts").child("start")) << "start is required even when empty";
            ASSERT_TRUE(st.child("stage_scripts").child("end"));
        }
        for (auto l : lines) {
            ExpectFamily(l, "object_");
            ExpectFamily(l, "script_");
            const std::string portrait = l.attribute("img_name").value();
            EXPECT_TRUE(fs::exists(kAssets / "Textures" / "Characters" / (portrait + ".png"))) << portrait;
        }
    }
}

TEST_F(GeneratedDocument, EveryStagePictureHoldsTwoHalvesOf1280By800) {
    for (int e = 1; e <= game::kEpisodeCount; ++e) {
        for (int s = 1; s <= game::kStageCount; ++s) {
            const auto path = content::gen::Generator::StagePath(kAssets, e, s);
            ASSERT_TRUE(fs::exists(path)) << path;
            const auto picture = content::draw::Surface::LoadPng(path);
            EXPECT_EQ(picture.Width(), 1280) << path;
            // The two halves lie one above the other: 1600 rows are twice the 800 of one half,
            // while the width is that of a single half.
            EXPECT_EQ(picture.Height(), 1600) << path;
        }
    }
}

// Tests the plan itself rather than the document made from it, so a broken rule here points at the
// plan and not at the writing of the data. The plan's arrays count stages from 0, while episodes
// count from 1.
TEST(StagePlan, EveryEpisodeRisesFromFiveToEightWithOneOrTwoChanges) {
    for (int e = 1; e <= game::kEpisodeCount; ++e) {
        const StagePlan plan = StagePlan::ForEpisode(e);
        EXPECT_EQ(plan.count.front(), 5);
        EXPECT_EQ(plan.count.back(), 8);
        EXPECT_FALSE(plan.change.front());
        int changes = 0;
        for (int s = 0; s < game::kStageCount; ++s) {
            if (s > 0) {
                EXPECT_GE(plan.count[s], plan.count[s - 1]);
            }
            EXPECT_GE(plan.time[s], 90);
            EXPECT_LE(plan.time[s], 240);
            // The flag is a bool and adds 0 or 1, so the sum is the number of change stages in the
            // episode.
            changes += plan.change[s];
        }
        EXPECT_TRUE(changes == 1 || changes == 2) << "episode " << e;
    }
}

// Builds each pair of neighbouring stages without the planted differences and measures how much
// carries over. A change stage must keep the place and at least three quarters of the objects but
// show another view and time of night; a fresh stage must take another seed and keep less than
// half.
TEST(SceneBuilder, AChangeStageKeepsThePlaceAndMostObjectsOfTheStageBefore) {
    const auto story = content::LoadStory(kStory);
    for (int e = 1; e <= game::kEpisodeCount; ++e) {
        const StagePlan plan = StagePlan::ForEpisode(e);
        // BuildBase takes the flags of the whole episode, not just those of the stage asked for.
        // They are copied into a vector because the plan holds them in a container of its own.
        const std::vector<bool> flags(plan.change.begin(), plan.change.end());
        const auto needs = content::gen::StageMaker::NeedsOf(story, e);
        for (int s = 2; s <= game::kStageCount; ++s) {
            const auto before = content::gen::SceneBuilder::BuildBase(e, s - 1, flags, needs);
            const auto now = content::gen::SceneBuilder::BuildBase(e, s, flags, needs);
            // An object keeps its seed however the view of the place changes.
            int kept = 0;
            for (const auto& p : before.props) {
                for (const auto& q : now.props) {
                    if (p.kind == q.kind && p.seed == q.seed) {
                        ++kept;
                        // Stops at the first match so that an object of the earlier stage counts
                        // at most once. Without it two equal objects in the new stage could push
                        // the share above 1.
                        break;
                    }
                }
            }
            // Measured against the stage before, so objects added in the new stage do not lower
            // it. With 80 objects before, 60 found again give 0.75, just enough for a change
            // stage, while a fresh stage may keep 39 at most.
            const double share = static_cast<double>(kept) / static_cast<double>(before.props.size());
            // Stages are numbered from 1 here and the flags from 0, so the flag of stage s is at s
            // - 1. Stage 2 reads flag 1.
            if (plan.change[s - 1]) {
                EXPECT_EQ(now.seed, before.seed) << "same place";
                EXPECT_GE(share, 0.75) << "episode " << e << " stage " << s;
                EXPECT_NE(now.dawn, before.dawn) << "the time of night moves on";
                EXPECT_FALSE(now.view == before.view)
                    << "episode " << e << " stage " << s << ": seen another way";
            } else {
                EXPECT_NE(now.seed, before.seed);
                EXPECT_LT(share, 0.5) << "episode " << e << " stage " << s;
            }
        }
    }
}

TEST(SceneBuilder, EmptyCellsCountsBareCellsAndDressingFillsThem) {
    using content::gen::SceneBuilder;
    // A scene filled in by hand, with just the fields the count needs, so the expected number can
    // be worked out on paper. The episode chooses the set and so where its wall and window are.
    content::gen::Scene bare;
    bare.episode = 3;  // the library: walls all round but the tall window
    bare.floorY = 530;
    // 8 x 5 cells; the window takes the upper cells between 500 and 780 (centres 560, 720).
    EXPECT_EQ(SceneBuilder::EmptyCells(bare), 40 - 2 * 3);
    content::gen::Prop crate;
    crate.x = 80;
    // A prop's y is its foot and x its middle. This crate covers 30 to 130 across and 60 to 160
    // down, so it ends at the lower edge of the first cell without entering the next, and the
    // count falls by one to 33.
    crate.y = 160;
    crate.w = crate.h = 100;  // reaches into cell (0, 0) only
    bare.props.push_back(crate);
    EXPECT_EQ(SceneBuilder::EmptyCells(bare), 40 - 2 * 3 - 1);
    EXPECT_EQ(SceneBuilder::ItemCount(bare), 1);
    // Built scenes are dressed: only cells too cramped for a shelf or a heap stay bare.
    const auto story = content::LoadStory(kStory);
    // A sample of three sets, first stages only. The limits of 80 and 150 things are the same ones
    // the stage report tests hold a picture to.
    for (int e : {1, 3, 7}) {
        const StagePlan plan = StagePlan::ForEpisode(e);
        const std::vector<bool> flags(plan.change.begin(), plan.change.end());
        const auto scene = SceneBuilder::BuildBase(e, 1, flags, content::gen::StageMaker::NeedsOf(story, e));
        EXPECT_EQ(SceneBuilder::EmptyCells(scene), 0) << "episode " << e;
        EXPECT_GE(SceneBuilder::ItemCount(scene), 80) << "episode " << e;
        EXPECT_LE(SceneBuilder::ItemCount(scene), 150) << "episode " << e;
        EXPECT_EQ(SceneBuilder::Unsupported(scene), 0) << "episode " << e;
        EXPECT_EQ(SceneBuilder::OffWall(scene), 0) << "episode " << e;
        // One prop may stand for several things, such as a cluster, so the item count has to be
        // larger than the number of props. A count that simply returned the size of the list would
        // fail here.
        EXPECT_GT(SceneBuilder::ItemCount(scene), static_cast<int>(scene.props.size())) << "clusters count";
    }
}

// Thinning makes room by taking small dressing away, but a thinned picture (even thinned twice,
// as the stage maker does late in its tries) still holds more than the least a picture may.
TEST(SceneBuilder, ThinningTakesDressingAwayButKeepsThePictureFull) {
    using content::gen::SceneBuilder;
    const auto story = content::LoadStory(kStory);
    for (int e : {2, 5, 9}) {
        const StagePlan plan = StagePlan::ForEpisode(e);
        const std::vector<bool> flags(plan.change.begin(), plan.change.end());
        const auto needs = content::gen::StageMaker::NeedsOf(story, e);
        for (int stage : {1, 10}) {
            const auto scene = SceneBuilder::BuildBase(e, stage, flags, needs);
            // The second call gets the result of the first, not the full scene, so anything the
            // first one took away stays away.
            const auto twice = SceneBuilder::Thinned(SceneBuilder::Thinned(scene));
            EXPECT_LE(twice.props.size(), scene.props.size());
            // A scene that starts below 86 is held to its own count instead: one with 84 things
            // may lose none on balance, while one with 120 may go down to 86.
            EXPECT_GE(SceneBuilder::ItemCount(twice), std::min(86, SceneBuilder::ItemCount(scene)))
                << "episode " << e << " stage " << stage;
            // Compared with the unthinned scene rather than with zero, so that thinning may
            // neither bare a cell nor fill one, whatever the scene started with.
            EXPECT_EQ(SceneBuilder::EmptyCells(twice), SceneBuilder::EmptyCells(scene));
        }
    }
}

// A set's mark regions decide where its details may change: the first region holding a place
// names its kinds, a star needs a starry sky, and the floor takes boards where the set allows.
TEST(Theme, MarkRegionsNameTheKindsOfEachPlace) {
    using content::gen::Theme;
    using M = content::gen::SetMark::Kind;
    content::gen::Scene night, dawn;
    // The line where the floor begins, so of the places below those at y 200 are above it and
    // those at y 700 are on the floor. The two scenes differ in nothing but `dawn`.
    night.floorY = dawn.floorY = 530;
    dawn.dawn = 0.8;
    const Theme& library = Theme::ForEpisode(3);
    const Theme& circus = Theme::ForEpisode(1);
    struct Case {
        const Theme* theme;
        const content::gen::Scene* scene;
        double x, y;
        std::vector<M> kinds;
    };
    // An empty list means that no detail may be put at that place. The lists are compared in
    // order, so a set that names the same kinds in another order fails as well.
    const std::vector<Case> cases = {
        {&library, &night, 640, 200, {M::Star}},                          // the tall window at night
        {&library, &dawn, 640, 200, {}},                                  // ... at dawn: no star, no wall
        {&library, &night, 200, 200, {M::Stain, M::Crack, M::Ornament}},  // a panelled wall
        {&library, &night, 200, 700, {M::Plank}},                         // the floor
        {&circus, &night, 640, 200, {}},                                  // the king pole
        {&circus, &night, 200, 200, {M::Patch, M::Stain}},                // tent canvas
        {&circus, &night, 200, 700, {}},                                  // the ring's sand
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.theme->MarksAt(*c.scene, c.x, c.y), c.kinds)
            << c.theme->name << " at " << c.x << ", " << c.y;
}

// The open and tall sets (the harbour's sky, the greenhouse's glass, the observatory's dome)
// carry things in their upper half too, each hung from something: the yard between the masts,
// the roof, the dome's ribs. And people sit on the benches and crates they find.
TEST(SceneBuilder, OpenSetsFillTheirUpperHalfAndPeopleSitOnSupports) {
    using content::gen::PropKind;
    using content::gen::SceneBuilder;
    using content::gen::Support;
    const auto story = content::LoadStory(kStory);
    // Counted over the twelve scenes together and checked once after the loops, because a single
    // scene need not have anyone sitting down.
    int sitting = 0;
    for (int e : {2, 4, 7, 10}) {
        const StagePlan plan = StagePlan::ForEpisode(e);
        const std::vector<bool> flags(plan.change.begin(), plan.change.end());
        const auto needs = content::gen::StageMaker::NeedsOf(story, e);
        for (int s : {1, 3, 5}) {
            const auto scene = SceneBuilder::BuildBase(e, s, flags, needs);
            int high = 0;
            for (const auto& p : scene.props) {
                // Since y is the foot, y - h / 2 is the middle of the object, counted when it lies
                // above 400 px, half the picture. A thing 120 px tall with its foot at 450 has its
                // middle at 390 and counts; with its foot at 470 it does not. Bunting is left out,
                // so strings of it cannot make up the number.
                if (p.y - p.h / 2 < content::gen::kHalfHeight / 2.0 && p.kind != PropKind::Bunting) high += 1;
                if (p.kind == PropKind::Person && p.support == Support::Top) ++sitting;
            }
            // Episode 2 is in the list for the people sitting and for the support check; it is not
            // held to the number of things up high.
            if (e != 2) {
                EXPECT_GE(high, 10) << "episode " << e << " stage " << s << ": the upper half is bare";
            }
            EXPECT_EQ(SceneBuilder::Unsupported(scene), 0) << "episode " << e << " stage " << s;
        }
    }
    EXPECT_GT(sitting, 0) << "nobody sits on a bench or a crate";
}

// Small scenes that break one placement rule each: the counts the checker's facts report.
TEST(SceneBuilder, CountsObjectsWithoutSupportAndPostersOffTheWall) {
    using content::gen::Layer;
    using content::gen::Prop;
    using content::gen::PropKind;
    using content::gen::SceneBuilder;
    using content::gen::Support;
    const auto make = [](PropKind kind, Layer layer, Support support, double x, double y, double w,
                         double h) {
        Prop p;
        p.kind = kind;
        p.layer = layer;
        p.support = support;
        p.x = x;
        p.y = y;
        p.w = w;
        p.h = h;
        // The seed comes from the position, so objects made at different places can be told apart:
        // the crate at 300, 700 gets 300700. This matters because `standsOn` names a carrier by
        // its seed.
        p.seed = static_cast<std::uint64_t>(x * 1000 + y);
        return p;
    };
    const Prop crate = make(PropKind::Crate, Layer::Floor, Support::Floor, 300, 700, 100, 90);
    // The crate's top is at 700 - 90 = 610, which is where the foot of the goods is put. Moving
    // the crate or changing its height means changing this number too.
    Prop goods = make(PropKind::Goods, Layer::Floor, Support::Top, 300, 610, 80, 40);
    goods.standsOn = crate.seed;
    // `stand` takes the foot line of the carrier, not its top: 700 here, while the goods
    // themselves rest at 610.
    goods.stand = crate.y;
    Prop stray = goods;
    stray.standsOn = 12345;  // its carrier is not in the scene
    // A bench seat is 0.6 of its height up; a sitter's seat is PropPainter::SeatHeight up from
    // the feet, which hang below it.
    const Prop bench = make(PropKind::Bench, Layer::Floor, Support::Floor, 500, 700, 220, 110);
    // The y of 0 is a placeholder. SeatHeight has to be asked about a finished prop, so the sitter
    // is made first and moved to its seat afterwards. The seed was set by `make` and does not
    // change with the move, so neither does a pose drawn from it.
    Prop sitter = make(PropKind::Person, Layer::Floor, Support::Top, 520, 0, 90, 220);
    sitter.standsOn = bench.seed;
    sitter.stand = bench.y;
    // The cases below mean something only if this person is in a sitting pose, so the test stops
    // here if the seat height is zero.
    ASSERT_GT(content::gen::PropPainter::SeatHeight(sitter), 0);
    // Puts the hips on the bench. Its seat is at 700 - 0.6 * 110 = 634, and the feet go below that
    // by the person's own seat height: with a share of 0.5, say, 110 px lower, at 744.
    sitter.y = bench.y - 0.6 * bench.h + content::gen::PropPainter::SeatHeight(sitter) * sitter.h;
    Prop beside = sitter;
    // The middle moves to 720 while the bench spans 390 to 610, so the sitter, 90 px wide, starts
    // at 675 and is clear of it. The link to the bench is kept, which shows that naming a carrier
    // is not enough.
    beside.x = bench.x + bench.w;
    Prop onSeat = sitter;
    // The feet are at 634, the height of the seat, so the hips are too high. It is the mistake
    // made by treating a sitter like goods on a lid.
    onSeat.y = bench.y - 0.6 * bench.h;
    Prop net = make(PropKind::ThemeProp, Layer::Hanging, Support::Ceiling, 600, 200, 110, 120);
    // The design number is a base of 300 plus the place of the design in the theme's list: third
    // in the list, it would be 302. The loop finds the place by name, so the name must be spelt as
    // in the theme, or the count runs on past the last design.
    net.design = 300;
    for (const auto& d : content::gen::Theme::ForEpisode(4).designs) {
        if (std::string(d.name) == "cargo net") break;
        ++net.design;
    }
    struct Case {
        const char* name;
        int episode;
        std::vector<Prop> props;
        int unsupported, offWall;
    };
    // The two expected numbers are separate. A poster on canvas has nothing to hang on and is also
    // off the wall, so it counts in both; a boat in the sky lacks support but is not a thing that
    // belongs on a wall.
    const Case cases[] = {
        {"a crate on the floor with goods on its lid", 3, {crate, goods}, 0, 0},
        {"goods whose crate is gone", 3, {stray}, 1, 0},
        {"a crate standing above the floor line",
         3,
         {make(PropKind::Crate, Layer::Floor, Support::Floor, 300, 400, 100, 90)},
         1,
         0},
        {"a poster on the library wall",
         3,
         {make(PropKind::Poster, Layer::Wall, Support::Wall, 200, 300, 100, 140)},
         0,
         0},
        {"a poster on the circus canvas",
         1,
         {make(PropKind::Poster, Layer::Wall, Support::Wall, 200, 300, 100, 140)},
         1,
         1},
        {"a frame over the library's tall window",
         3,
         {make(PropKind::Frame, Layer::Wall, Support::Wall, 640, 300, 120, 100)},
         1,
         1},
        {"a boat on the harbour water",
         4,
         {make(PropKind::Boat, Layer::Wall, Support::Water, 600, 450, 200, 80)},
         0,
         0},
        {"a boat up in the harbour sky",
         4,
         {make(PropKind::Boat, Layer::Wall, Support::Water, 600, 200, 200, 80)},
         1,
         0},
        {"a lamp hanging free of the ceiling",
         3,
         {make(PropKind::HangingLamp, Layer::Hanging, Support::Ceiling, 600, 300, 90, 200)},
         1,
         0},
        {"someone sitting on a bench, legs hanging in front", 2, {bench, sitter}, 0, 0},
        {"someone sitting on the air beside the bench", 2, {bench, beside}, 1, 0},
        {"someone with the feet on the seat", 2, {bench, onSeat}, 1, 0},
        {"a cargo net on a line from the harbour's yard", 4, {net}, 0, 0},
    };
    for (const Case& c : cases) {
        content::gen::Scene scene;
        scene.episode = c.episode;
        // The floor begins higher in the harbour than in the other sets used here. The value has
        // to suit the episode, since a crate with its foot at 400 counts as floating because that
        // is above 530.
        scene.floorY = c.episode == 4 ? 470 : 530;
        scene.props = c.props;
        EXPECT_EQ(SceneBuilder::Unsupported(scene), c.unsupported) << c.name;
        EXPECT_EQ(SceneBuilder::OffWall(scene), c.offWall) << c.name;
    }
}

// Every place has six views or more, and an episode's fresh stages never show one twice in a row.
TEST(Theme, EveryPlaceHasSixViewsAndTheStagesTakeThemInTurn) {
    for (int e = 1; e <= game::kEpisodeCount; ++e) {
        const content::gen::Theme& theme = content::gen::Theme::ForEpisode(e);
        std::vector<std::string> names;
        for (const auto& v : theme.views) names.push_back(v.name);
        std::sort(names.begin(), names.end());
        // After sorting, equal names are neighbours, and std::unique returns the end when it finds
        // none to drop. It does not shorten the vector, so the size checked next is still the full
        // number of views.
        EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << theme.name;
        EXPECT_GE(names.size(), 6u) << theme.name;
        EXPECT_EQ(theme.ShotFor(1).name, theme.views.front().name) << "the first picture is the wide view";
        std::vector<std::string> shown;
        for (int st = 1; st <= game::kStageCount; ++st) {
            shown.push_back(theme.ShotFor(st).name);
            if (st > 1) {
                EXPECT_NE(theme.ShotFor(st).name, theme.ShotFor(st - 1).name) << theme.name << " " << st;
            }
        }
        std::sort(shown.begin(), shown.end());
        // The distance from the start to what std::unique returns is the number of different views
        // shown. Six views taken in turn over ten stages would show 1 to 6 and then 1 to 4 again,
        // which makes six.
        EXPECT_GE(std::unique(shown.begin(), shown.end()) - shown.begin(), 6) << theme.name;
    }
}

TEST(Theme, EverySetHasThingsOfItsOwn) {
    for (int e = 1; e <= 10; ++e) {
        const auto& theme = content::gen::Theme::ForEpisode(e);
        EXPECT_GE(theme.UniqueKinds(), 8) << theme.name;
    }
}

// Seeds that give every shape of a kind (the shape comes from the seed) and, for people, every
// pose, hat and clothes.
std::vector<std::uint64_t> ShapeSeeds() {
    std::vector<std::uint64_t> seeds;
    // Varies high and low bits together, whichever of them a shape is drawn from. The low part is
    // at most 77 + 11 * 7919 = 87186, far below 2^37, so it does not carry over and the bits from
    // 37 up hold k itself, 0 to 11.
    for (std::uint64_t k = 0; k < 12; ++k) seeds.push_back(77 + k * (std::uint64_t{1} << 37) + k * 7919);
    return seeds;
}

content::gen::Prop PaintedProp(content::gen::PropKind kind, std::uint64_t seed) {
    using content::gen::PropKind;
    // The prop stands in the middle of the 800 by 400 surface that Painted uses, with its foot 20
    // px above the lower edge. The tallest, 300 px, starts at 80 and the widest, 330 px, spans 235
    // to 565. The room around it lets a pixel drawn outside the box be seen and counted instead of
    // cut off.
    content::gen::Prop p;
    p.kind = kind;
    p.x = 400;
    p.w = kind == PropKind::Stall                                                             ? 330
          : kind == PropKind::Bookshelf || kind == PropKind::Table || kind == PropKind::Bench ? 220
                                                                                              : 110;
    p.h = kind == PropKind::Person || kind == PropKind::Bookshelf ? 300 : 140;
    p.y = 380;
    p.main = content::draw::Color::Hex(0x3b6fb6);
    p.accent = content::draw::Color::Hex(0xf3c86b);
    p.seed = seed;
    return p;
}

content::check::Image Painted(const content::gen::Prop& p, const content::gen::Scene& scene) {
    content::draw::Surface surface(800, 400, false);  // transparent, so what is drawn shows in alpha
    content::gen::PropPainter::Paint(surface.Cr(), p, scene);
    // Cairo may hold back drawing, so the surface is flushed before its pixels are read directly;
    // without this the copy could miss the last strokes.
    cairo_surface_flush(surface.Raw());
    return content::check::Image::FromSurface(surface.Raw(), 0, 400);
}

// Every common kind comes in several shapes, each inside the box the scene builder plans with.
TEST(PropPainter, CommonKindsComeInSeveralShapesThatKeepInsideTheirBox) {
    using content::gen::PropKind;
    content::gen::Scene scene;
    scene.isLampsLit = false;  // a lit lamp's glow reaches past its box on purpose
    for (PropKind kind :
         {PropKind::Crate,       PropKind::Barrel,  PropKind::Chair,       PropKind::Table,
          PropKind::Plant,       PropKind::Bottle,  PropKind::Vase,        PropKind::BookStack,
          PropKind::Suitcase,    PropKind::Bench,   PropKind::Sack,        PropKind::Chest,
          PropKind::FruitBasket, PropKind::Lantern, PropKind::HangingLamp, PropKind::StreetLamp,
          PropKind::Drum,        PropKind::Sign,    PropKind::Umbrella,    PropKind::Person}) {
        // Holds each different picture once. Size, place and colours are the same for all seeds of
        // a kind, so two pictures can differ only through the seed.
        std::vector<std::vector<std::uint32_t>> pictures;
        for (std::uint64_t seed : ShapeSeeds()) {
            auto p = PaintedProp(kind, seed);
            p.layer = content::gen::Layer::Wall;  // no contact shadow: a wide thing's reaches past its box
            const auto image = Painted(p, scene);
            const auto box = content::gen::PropPainter::Bounds(p);
            int outside = 0;
            for (int y = 0; y < image.height; ++y) {
                for (int x = 0; x < image.width; ++x) {
                    // The top byte of a pixel is its alpha. The surface began transparent, so any
                    // value but 0 was painted, and even the faint edge of a smoothed line counts
                    // when it falls outside the box.
                    if ((image.At(x, y) >> 24) != 0 && !box.Contains(x, y, 0)) ++outside;
                }
            }
            EXPECT_EQ(outside, 0) << "kind " << static_cast<int>(kind) << " seed " << seed;
            if (std::find(pictures.begin(), pictures.end(), image.pixels) == pictures.end())
                pictures.push_back(image.pixels);
        }
        // Twelve seeds are tried and three different pictures are enough, so several seeds may
        // share a shape.
        EXPECT_GE(pictures.size(), 3u) << "kind " << static_cast<int>(kind) << ": too few shapes";
    }
}

TEST(PropPainter, APartEditChangesPixelsOnlyInsideItsPartBox) {
    using content::gen::PropKind;
    using content::gen::PropPainter;
    using content::gen::Support;
    content::gen::Scene scene;
    for (PropKind kind :
         {PropKind::WallClock, PropKind::Bookshelf, PropKind::HangingLamp, PropKind::Person, PropKind::Stall,
          PropKind::Shelf, PropKind::Crate, PropKind::Barrel, PropKind::Umbrella, PropKind::JugglingPins,
          PropKind::DepartureBoard, PropKind::Anchor, PropKind::Harp, PropKind::Poppies, PropKind::Orrery,
          PropKind::Amphora, PropKind::Cuckoo}) {
        // Every shape and pose; people also sitting on a support, legs hanging.
        for (std::uint64_t seed : ShapeSeeds()) {
            for (const Support support : {Support::Floor, Support::Top}) {
                // Being on a support is tried for people alone, whose legs then hang; other kinds
                // are painted just once for each seed.
                if (support == Support::Top && kind != PropKind::Person) continue;
                content::gen::Prop p = PaintedProp(kind, seed);
                p.support = support;
                for (const auto& part : PropPainter::Parts(p)) {
                    content::gen::Prop q = p;
                    // Flips the one bit that stands for this part and leaves the others, so p and
                    // q differ in a single part whichever state it started in.
                    q.look ^= part.bit;
                    const auto ia = Painted(p, scene), ib = Painted(q, scene);
                    // The box is asked of the unedited prop, yet it has to hold the changed pixels
                    // of both pictures, including any the edited part covers and the original did
                    // not.
                    const auto box = PropPainter::PartBounds(p, part);
                    int changed = 0, outside = 0;
                    for (int y = 0; y < 400; ++y) {
                        for (int x = 0; x < 800; ++x) {
                            if (ia.At(x, y) == ib.At(x, y)) continue;
                            ++changed;
                            if (!box.Contains(x, y, 0)) ++outside;
                        }
                    }
                    // Both limits are needed: an edit that draws nothing would leave no pixel
                    // outside its box and pass the second check alone.
                    EXPECT_GT(changed, 200) << part.name << " seed " << seed;
                    EXPECT_EQ(outside, 0) << part.name << " seed " << seed;
                }
            }
        }
    }
}

// A small scene of a set: a crate and a chair on the floor, late in the episode, from the first
// seed whose stage carries a difference of the set itself.
content::gen::Scene SmallScene(int episode, const content::gen::View& view = {}) {
    content::gen::Scene s;
    s.episode = episode;
    s.stage = 9;
    // Taken from the theme, because the floor line differs between sets; the crate and chair are
    // placed 120 and 200 px below it and so stand on the floor in each of them.
    s.floorY = content::gen::Theme::ForEpisode(episode).floorY;
    s.view = view;
    content::gen::Prop crate = PaintedProp(content::gen::PropKind::Crate, 3);
    crate.x = 300, crate.y = s.floorY + 120, crate.w = 110, crate.h = 95;
    content::gen::Prop chair = PaintedProp(content::gen::PropKind::Chair, 5);
    chair.x = 900, chair.y = s.floorY + 200, chair.w = 90, chair.h = 140;
    chair.seed = 99;
    s.props = {crate, chair};
    // A search with an empty body: the seed goes up until the builder wants a backdrop change, and
    // stays at the first one that fits. If 1 and 2 are refused and 3 is taken, the scene keeps 3.
    // It comes last because the question is put to the finished scene, and it ends only when such
    // a seed exists.
    for (s.seed = 1; !content::gen::SceneBuilder::WantsBackdropChange(s); ++s.seed) {
    }
    return s;
}

// Renders a scene and takes the rows of one half from the top, giving the checker's image type so
// that two scenes can be compared pixel by pixel.
content::check::Image Half(const content::gen::Scene& scene) {
    const auto surface = content::gen::StageRenderer::Render(scene);
    return content::check::Image::FromSurface(surface.Raw(), 0, content::gen::kHalfHeight);
}

// The set's own details differ too (a carriage window lit, a cloud, a stain, a board gone
// from the floor, a house window dark): every changed pixel lies in the change's box and inside
// the tap area of a spot at the centre of the change the pixels show.
TEST(SceneBuilder, ABackdropDifferenceShowsOnlyInsideTheTapAreaOfItsSpot) {
    using content::gen::Change;
    const content::check::DiffAnalyzer analyzer;
    // The tap sizes are read from the analyzer, so the reach computed below follows its settings.
    const auto& tap = analyzer.Settings();
    std::vector<std::string> made;
    for (int e = 1; e <= game::kEpisodeCount; ++e) {
        // Each set is tried in the plain view and in an altered one, because the box of a change
        // must fit the pixels as that view shows them.
        for (const content::gen::View& view : {content::gen::View{}, content::gen::View{1.1, 40, true}}) {
            const auto base = SmallScene(e, view);
            // Asks for a single change and passes no evidence. SmallScene chose the seed so that
            // this one change is a detail of the set, which the kind check below confirms.
            const auto scenes = content::gen::SceneBuilder::MakeStage(base, 1, {}, 0);
            ASSERT_TRUE(scenes.has_value()) << "episode " << e;
            ASSERT_EQ(scenes->changes.size(), 1u);
            const Change& c = scenes->changes[0];
            ASSERT_EQ(c.kind, Change::Kind::Backdrop) << "episode " << e;
            // A change is normally one mark, present in one of the two scenes and absent from the
            // other. A change in episode 9 whose name starts with "window" has two marks in total.
            EXPECT_EQ(scenes->first.marks.size() + scenes->second.marks.size(),
                      c.what.rfind("window", 0) == 0 && e == 9 ? 2u : 1u);
            made.push_back(c.what);
            const auto a = Half(scenes->first), b = Half(scenes->second);
            const auto regions = analyzer.FindRegions(a, b);
            ASSERT_EQ(regions.size(), 1u) << "episode " << e << " " << c.what;
            const content::check::Box& r = regions[0].box;
            // The centre comes from the region measured in the pictures, not from the box the
            // builder planned, since the spot has to sit on what the player sees.
            const double sx = r.CentreX(), sy = r.CentreY();
            const double reach = tap.tapHalf + tap.tapRadius;
            int changed = 0;
            for (int y = 0; y < content::gen::kHalfHeight; ++y) {
                for (int x = 0; x < content::gen::kHalfWidth; ++x) {
                    if (a.At(x, y) == b.At(x, y)) continue;
                    ++changed;
                    // Asserted so that the test stops at the first stray pixel and names it,
                    // rather than reporting thousands of them.
                    ASSERT_TRUE(c.box.Contains(x, y, 0))
                        << "episode " << e << " " << c.what << " at " << x << "," << y;
                    // The larger of the two axis distances is used because the tap area is a
                    // square, and 0.5 is added to measure from the middle of a pixel. With a reach
                    // of 64 + 11 = 75 and the centre at 200, pixel 274 is 74.5 away and fits,
                    // while pixel 275 is 75.5 away and does not.
                    ASSERT_LE(std::max(std::abs(x + 0.5 - sx), std::abs(y + 0.5 - sy)), reach)
                        << "episode " << e << " " << c.what << " at " << x << "," << y;
                }
            }
            EXPECT_GE(regions[0].changedPixels, 1500) << "episode " << e << " " << c.what;
            // Fair by the checker's own rules, the spot where StageMaker puts it.
            const content::check::Spot spot{sx / content::gen::kHalfWidth,
                                            1.0 - sy / content::gen::kHalfHeight, 0};
            const auto report = analyzer.Check(a, b, {spot});
            EXPECT_TRUE(report.IsClean()) << "episode " << e << " " << c.what << ": "
                                          << (report.problems.empty() ? "" : report.problems[0].message);
            EXPECT_GT(changed, 0);
        }
    }
    // The sets between them make several kinds of detail.
    std::sort(made.begin(), made.end());
    // Sorting first makes equal names neighbours, so this leaves each name once and the size
    // becomes the number of different details made.
    made.erase(std::unique(made.begin(), made.end()), made.end());
    EXPECT_GE(made.size(), 4u);
}

// A set mark lies under every object: a place an object stands in front of is never offered,
// and the mark a stage picks shows in full in the final picture.
TEST(SceneBuilder, ABackdropChangeHiddenBehindAnObjectIsNotChosen) {
    using content::gen::Backdrop;
    using content::gen::SceneBuilder;
    for (int e : {3, 5, 8}) {
        auto scene = SmallScene(e);
        const auto open = SceneBuilder::BackdropOptions(scene, {}, 0);
        // The first option is used just below, so the list must not be empty.
        ASSERT_FALSE(open.empty()) << "episode " << e;
        // Hang a big frame over the first place offered: the same try no longer offers it.
        const auto first = Backdrop::MarkBounds(open.front());
        content::gen::Prop frame = PaintedProp(content::gen::PropKind::Frame, 7);
        frame.layer = content::gen::Layer::Wall;
        frame.support = content::gen::Support::Wall;
        frame.seed = 1234;
        // The frame is 40 px larger than the mark each way and its foot is 20 px lower, which
        // leaves a border of 20 px all round. A mark from 100 to 200 across and 50 to 150 down
        // gets a frame from 80 to 220 and 30 to 170.
        frame.w = first.Width() + 40;
        frame.h = first.Height() + 40;
        frame.x = first.CentreX();
        frame.y = first.y1 + 20;
        scene.props.push_back(frame);
        const auto cover = content::gen::PropPainter::Bounds(frame);
        // Seed and try number are the same as for `open`, so the frame alone accounts for the
        // difference between the two lists.
        const auto behind = SceneBuilder::BackdropOptions(scene, {}, 0);
        EXPECT_LT(behind.size(), open.size()) << "episode " << e;
        for (const auto& m : behind) {
            const auto b = Backdrop::MarkBounds(m);
            // Two boxes overlap when they do so on both axes. The comparisons are strict, so boxes
            // that merely share an edge are not counted as overlapping.
            EXPECT_FALSE(b.x0 < cover.x1 && cover.x0 < b.x1 && b.y0 < cover.y1 && cover.y0 < b.y1)
                << "episode " << e << ": " << Backdrop::MarkName(m.kind) << " behind the frame";
        }
        // The stage's pick: every pixel of the mark is still seen over the objects.
        const auto scenes = SceneBuilder::MakeStage(scene, 1, {}, 0);
        ASSERT_TRUE(scenes.has_value());
        ASSERT_EQ(scenes->changes[0].kind, content::gen::Change::Kind::Backdrop);
        // The change may add a detail or take one away, so the mark can be in either scene; the
        // one that has it is used.
        const auto& marks = scenes->first.marks.empty() ? scenes->second.marks : scenes->first.marks;
        ASSERT_EQ(marks.size(), 1u);
        // From here four scenes are made: without objects and with them, each with the mark and
        // without it. They are copies of one stage scene, so within each pair nothing but the mark
        // differs.
        auto bare = scenes->first;
        bare.props.clear();
        auto bareMarked = bare;
        bareMarked.marks = marks;
        bare.marks.clear();
        auto dressed = bare;
        dressed.props = scene.props;
        auto dressedMarked = dressed;
        dressedMarked.marks = marks;
        const auto onBare = Half(bare), onBareMarked = Half(bareMarked);
        const auto onDressed = Half(dressed), onDressedMarked = Half(dressedMarked);
        int seenBare = 0, seenDressed = 0;
        for (int y = 0; y < content::gen::kHalfHeight; ++y) {
            for (int x = 0; x < content::gen::kHalfWidth; ++x) {
                seenBare += onBare.At(x, y) != onBareMarked.At(x, y);
                seenDressed += onDressed.At(x, y) != onDressedMarked.At(x, y);
            }
        }
        EXPECT_GT(seenBare, 0);
        // An object in front hides the mark in both pictures of the dressed pair, so a covered
        // pixel shows no difference there. If 2,000 pixels differ without objects and 1,990 with
        // them, ten are hidden, and the test fails.
        EXPECT_EQ(seenDressed, seenBare) << "episode " << e << ": part of the mark is hidden";
    }
}

// Makes one stage twice in the same run and compares the results. Anything drawn from a clock, an
// address or state left by the first call would show up as a difference.
TEST(StageMaker, SameStageGivesTheSamePixelsAndSpots) {
    const auto story = content::LoadStory(kStory);
    const auto a = content::gen::StageMaker::Make(story, 4, 6);
    const auto b = content::gen::StageMaker::Make(story, 4, 6);
    ASSERT_EQ(a.spots.size(), b.spots.size());
    for (std::size_t i = 0; i < a.spots.size(); ++i) {
        // Compared without a tolerance: the same steps on the same input must give the same
        // doubles, and even a difference in the last digit means that the two runs took different
        // paths.
        EXPECT_EQ(a.spots[i].x, b.spots[i].x);
        EXPECT_EQ(a.spots[i].y, b.spots[i].y);
        EXPECT_EQ(a.spots[i].eviIndex, b.spots[i].eviIndex);
    }
    // The whole height is read, so both halves of the picture are compared and not just the upper
    // one.
    const auto pa = content::check::Image::FromSurface(a.image.Raw(), 0, a.image.Height());
    const auto pb = content::check::Image::FromSurface(b.image.Raw(), 0, b.image.Height());
    EXPECT_TRUE(pa.pixels == pb.pixels);
}

}  // namespace
