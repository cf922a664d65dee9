// The generated pictures and sounds: every named portrait, evidence and clear picture exists with
// real content, the UI pieces have their sizes and shapes, the WAV files are valid and the loops
// join without a click.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "content/art/Art.h"
#include "content/art/ArtJob.h"
#include "content/art/EvidenceArt.h"
#include "content/art/Portrait.h"
#include "content/art/Scenery.h"
#include "content/sound/Sound.h"
#include "content/sound/Wav.h"
#include "content/story/Story.h"
#include "data/AssetPaths.h"
#include "data/GameShape.h"

namespace fs = std::filesystem;

namespace {

// Root of the generated tree, set by the build through a macro. The tests on the GeneratedTree
// fixture only read from it; tests that write files use their own folder under the temp directory.
const fs::path kAssets = SL_TEST_ASSETS;
const fs::path kStoryDir = fs::path(SL_SOURCE_DIR) / "content" / "story";

// A PNG loaded through Cairo, with the measures the tests look at.
struct Picture {
    int width = 0, height = 0;
    // Row by row without padding, so pixel (x, y) is at y * width + x whatever stride Cairo used.
    std::vector<std::uint32_t> px;  // premultiplied ARGB

    // Cairo reports a failed load through the surface's status, not through a null pointer. The
    // error surface is destroyed before the throw, since the destructor of a half-built object
    // never runs. The exception fails the test that asked for the picture.
    explicit Picture(const fs::path& path) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            throw std::runtime_error("cannot read " + path.string());
        }
        Take(s);
    }
    // Takes over the caller's reference: Take destroys the surface, so the caller must not use or
    // destroy it afterwards.
    explicit Picture(cairo_surface_t* s) { Take(s); }

    // There is no bounds check, so callers must keep x and y inside the picture. The cast comes
    // before the multiplication so that the index is computed in size_t.
    std::uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
    int Alpha(int x, int y) const { return static_cast<int>(At(x, y) >> 24); }
    // Share of the pixels whose alpha is above 16 of 255, so a faint haze does not count as
    // drawing. A 4 x 4 picture with four pixels at alpha 17 and the rest at 16 gives 4 / 16 =
    // 0.25.
    double Coverage() const {
        size_t n = 0;
        for (std::uint32_t p : px) n += (p >> 24) > 16;
        return static_cast<double>(n) / px.size();
    }
    // Counts distinct colours after dropping the low four bits of each channel, alpha included, so
    // tiny shade differences do not add up. 0xff203040 and 0xff2f3f4f both become 0xff203040 and
    // count once.
    size_t Colours() const {
        std::set<std::uint32_t> c;
        for (std::uint32_t p : px) c.insert(p & 0xf0f0f0f0u);
        return c.size();
    }

private:
    void Take(cairo_surface_t* s) {
        // Drawing may still be pending in Cairo; without the flush the memory read below could
        // lack it.
        cairo_surface_flush(s);
        width = cairo_image_surface_get_width(s);
        height = cairo_image_surface_get_height(s);
        // The stride is in bytes and may exceed width * 4, so each row starts at y * stride and
        // just its first width pixels are copied.
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        px.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            std::copy_n(reinterpret_cast<const std::uint32_t*>(d + static_cast<size_t>(y) * stride), width,
                        px.begin() + static_cast<long>(y) * width);
        // Opaque pictures load as RGB with an unused top byte.
        if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24)
            for (std::uint32_t& p : px) p |= 0xff000000u;
        // The pixels now live in px. This is the single release of the surface for both
        // constructors once loading has succeeded.
        cairo_surface_destroy(s);
    }
};

// Expects a relative resource name without extension, such as "Textures/UI/star". An absolute one
// would replace kAssets, because that is how the path operator / treats it.
fs::path Png(const std::string& resource) {
    return kAssets / (resource + std::string(AssetPaths::kPictureExtension));
}

// Base for the tests that look at files produced before the test run; it generates nothing itself.
class GeneratedTree : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so a missing tree gives one clear
    // message per test instead of a run of load errors. One folder stands for the whole tree;
    // single files are still checked by the tests.
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(kAssets / "Textures" / "Characters"))
            << "no generated asset tree at " << kAssets << " (build the sl_assets target first)";
    }
};

// A picture with real content: not blank, not one flat colour.
void ExpectDrawn(const Picture& p, const std::string& what, double minCoverage = 0.05) {
    // Both checks are non-fatal, so a bad picture reports its coverage and its colour count
    // together.
    EXPECT_GE(p.Coverage(), minCoverage) << what << " is (nearly) transparent";
    // The count is taken on the coarse colours of Colours(): an opaque grey ramp from black to
    // white yields just 16 and fails.
    EXPECT_GE(p.Colours(), 24u) << what << " is nearly a flat colour";
}

}  // namespace

TEST_F(GeneratedTree, EveryPortraitAndFaceOfTheStoryIsABustPortrait) {
    const content::Story story = content::LoadStory(kStoryDir);
    std::vector<std::string> names = story.Portraits();
    // Episode faces are kept apart from the portraits spoken in dialogue, so they are added by
    // hand. A name listed twice is merely checked twice.
    for (const content::Episode& e : story.episodes) names.push_back(e.face);
    // With no names the loop below would pass without looking at a single picture.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const fs::path path = Png(AssetPaths::Portrait(name));
        // Fatal, so the path is shown and the load is not tried. It also ends the test, leaving
        // the names after it unchecked.
        ASSERT_TRUE(fs::exists(path)) << path;
        const Picture p(path);
        EXPECT_EQ(p.width, 512);
        EXPECT_EQ(p.height, 640);
        ExpectDrawn(p, name, 0.3);
        // Transparent background: the top corners are empty, the shoulders reach the bottom edge.
        EXPECT_EQ(p.Alpha(2, 2), 0);
        EXPECT_EQ(p.Alpha(509, 2), 0);
        // Column 256 is the middle of the 512 and row 636 lies three above the last one, so a bust
        // that floats above the edge fails.
        EXPECT_EQ(p.Alpha(256, 636), 255);
    }
}

TEST_F(GeneratedTree, TheDetectiveKeepsHerLookAcrossExpressions) {
    // Hat and hair are the same in every expression; the face below the eyes is not.
    const Picture normal(Png(AssetPaths::Portrait("character_01_normal")));
    // Mean absolute difference per channel over rows y0 up to but not including y1, alpha
    // included. If one channel differs by 4 in every pixel, the result is 4 / 4 = 1.0. The other
    // picture must be at least as large as the normal one, since At does not check.
    auto diff = [&](const Picture& other, int y0, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < normal.width; ++x) {
                const std::uint32_t a = normal.At(x, y), b = other.At(x, y);
                for (int k = 0; k < 32; k += 8)
                    sum += std::abs(static_cast<int>((a >> k) & 0xff) - static_cast<int>((b >> k) & 0xff));
            }
        return sum / ((y1 - y0) * normal.width * 4.0);
    };
    for (const char* other : {"character_01_smile", "character_01_surprised", "character_01_serious"}) {
        SCOPED_TRACE(other);
        const Picture p(Png(AssetPaths::Portrait(other)));
        EXPECT_LT(diff(p, 0, 150), 1.0);    // hat crown
        // The mean covers the full width, unchanged background included. At 512 wide, 140 rows *
        // 512 * 4 channels * 0.5 asks for more than 143360 steps of change in total.
        EXPECT_GT(diff(p, 240, 380), 0.5);  // eyes and mouth change
    }
}

TEST_F(GeneratedTree, TheReviewPromptShowsTheDetective) {
    // The prompt speaks in Mira's voice; a stranger's face there reads as a different game.
    const Picture review(Png("Textures/Menu/review_portrait"));
    const Picture mira(Png(AssetPaths::Portrait("character_01_smile")));
    // The sizes are compared first because px alone carries no shape: two pictures with equal
    // pixel counts but different widths could otherwise be taken for the same.
    ASSERT_EQ(review.width, mira.width);
    ASSERT_EQ(review.height, mira.height);
    // Exact equality, so any change to the smiling portrait has to reach this picture as well.
    EXPECT_EQ(review.px, mira.px);
}

TEST_F(GeneratedTree, EveryEvidenceAndClearPictureExists) {
    const content::Story story = content::LoadStory(kStoryDir);
    int evidence = 0;
    for (const content::Episode& e : story.episodes) {
        const Picture clear(Png(AssetPaths::EpisodePicture(e.num, e.clearImage)));
        EXPECT_EQ(clear.width, 960);
        EXPECT_EQ(clear.height, 600);
        // A clear picture has to fill its frame, hence 0.99, where evidence on its card needs 0.6.
        ExpectDrawn(clear, e.clearImage, 0.99);
        for (const content::Stage& s : e.stages)
            for (const content::Evidence& ev : s.evidence) {
                SCOPED_TRACE(ev.image);
                const Picture p(Png(AssetPaths::EvidencePicture(e.num, ev.image)));
                EXPECT_EQ(p.width, 512);
                EXPECT_EQ(p.height, 512);
                ExpectDrawn(p, ev.image, 0.6);
                // The object stands out from the paper card in the middle.
                std::set<std::uint32_t> centre;
                // Samples every fourth pixel of the central 200 x 200 square, 50 * 50 = 2500 in
                // all, and counts coarse colours as Colours() does. A bare card in one or two
                // tones stays far below the limit.
                for (int y = 156; y < 356; y += 4)
                    for (int x = 156; x < 356; x += 4) centre.insert(p.At(x, y) & 0xf0f0f0f0u);
                EXPECT_GT(centre.size(), 12u);
                ++evidence;
            }
    }
    // Guards against a story that loads without evidence, for which the loops would pass unused.
    EXPECT_GT(evidence, 0);
}

// One expected picture: the resource name without extension, as Png takes it, and its exact size
// in pixels.
struct UiCase {
    const char* path;
    int width, height;
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base. The tree check in SetUp
// still runs before each case.
class UiPictures : public GeneratedTree, public ::testing::WithParamInterface<UiCase> {};

TEST_P(UiPictures, ExistsWithItsSizeAndContent) {
    const UiCase c = GetParam();
    const fs::path path = Png(c.path);
    ASSERT_TRUE(fs::exists(path)) << path;
    const Picture p(path);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    // Set low so that small or thin pictures pass: for a 64 x 64 particle, 41 visible pixels out
    // of 4096 are enough.
    EXPECT_GT(p.Coverage(), 0.01) << c.path << " is blank";
}

// Each entry runs as a test of its own, numbered by its place in the list, so inserting one in the
// middle shifts the numbers of those after it. A picture whose size changes in the generator has
// to change here too.
INSTANTIATE_TEST_SUITE_P(
    Scenes, UiPictures,
    ::testing::Values(
        UiCase{"Textures/UI/star", 128, 128}, UiCase{"Textures/UI/slot_question", 112, 112},
        UiCase{"Textures/UI/mark_found", 256, 256}, UiCase{"Textures/UI/mark_hint", 256, 256},
        UiCase{"Textures/UI/mark_fail", 192, 192}, UiCase{"Textures/UI/lock", 128, 160},
        UiCase{"Textures/UI/stamp_clear", 320, 320}, UiCase{"Textures/UI/clock", 96, 96},
        UiCase{"Textures/UI/gauge_back", 640, 48}, UiCase{"Textures/UI/gauge_fill", 640, 48},
        UiCase{"Textures/UI/hint_button", 176, 176}, UiCase{"Textures/UI/hint_button_empty", 176, 176},
        UiCase{"Textures/UI/time_bonus_button", 176, 176}, UiCase{"Textures/UI/btn_option", 144, 144},
        UiCase{"Textures/UI/btn_back_pressed", 144, 144}, UiCase{"Textures/UI/btn_close_disabled", 144, 144},
        UiCase{"Textures/UI/btn_music_off", 144, 144}, UiCase{"Textures/UI/btn_sound_on", 144, 144},
        UiCase{"Textures/UI/btn_wide_primary", 560, 144}, UiCase{"Textures/UI/panel_paper", 1120, 1400},
        UiCase{"Textures/UI/panel_dark", 560, 700}, UiCase{"Textures/UI/dialogue_box", 1200, 400},
        UiCase{"Textures/UI/name_plate", 440, 104}, UiCase{"Textures/UI/tab_on", 400, 112},
        UiCase{"Textures/UI/tab_off", 400, 112}, UiCase{"Textures/UI/pinch_open", 320, 320},
        UiCase{"Textures/UI/pinch_closed", 320, 320}, UiCase{"Textures/UI/minimap_frame", 440, 290},
        UiCase{"Textures/UI/quit_panel", 960, 520}, UiCase{"Textures/UI/lang_button", 400, 112},
        UiCase{"Textures/UI/btn_language", 144, 144}, UiCase{"Textures/UI/particle_dot", 64, 64},
        UiCase{"Textures/UI/particle_sparkle", 64, 64}, UiCase{"Textures/Title/bg", 1080, 1920},
        UiCase{"Textures/Title/logo_second", 1000, 640}, UiCase{"Textures/Title/logo_look", 1000, 640},
        UiCase{"Textures/Title/logo_magnifier", 1000, 640}, UiCase{"Textures/Loading/bg", 1080, 1920},
        UiCase{"Textures/Menu/bg", 1080, 1920}, UiCase{"Textures/Menu/episode_open", 1120, 300},
        UiCase{"Textures/Menu/episode_locked", 1120, 300},
        UiCase{"Textures/Menu/episode_coming_soon", 1120, 300}, UiCase{"Textures/Menu/stage_open", 200, 200},
        UiCase{"Textures/Menu/stage_cleared", 200, 200}, UiCase{"Textures/Menu/stage_locked", 200, 200},
        UiCase{"Textures/Menu/review_portrait", 512, 640}, UiCase{"Textures/Menu/epi_page", 1200, 1320},
        UiCase{"Textures/Menu/tab_stages_on", 380, 128}, UiCase{"Textures/Menu/tab_story_off", 380, 128},
        UiCase{"Textures/Menu/stage_button", 200, 200}, UiCase{"Textures/Menu/stage_lock_mark", 200, 200},
        UiCase{"Textures/Menu/stage_clear_mark", 144, 144}, UiCase{"Textures/Prologue/scene1_bg", 1080, 1920},
        UiCase{"Textures/Prologue/scene2_cubic", 500, 520},
        UiCase{"Textures/Prologue/scene3_red_balloon", 200, 420},
        UiCase{"Textures/Prologue/scene3_blue_balloon", 200, 420},
        UiCase{"Textures/Prologue/scene4_lightning", 400, 1000},
        UiCase{"Textures/Prologue/scene4_rain1", 1080, 1920},
        UiCase{"Textures/Prologue/scene4_rain2", 1080, 1920},
        UiCase{"Textures/Prologue/scene5_bg", 1080, 1920}));

TEST_F(GeneratedTree, WhiteIsAnOpaqueFourByFourWhite) {
    const Picture p(Png("Textures/UI/white"));
    ASSERT_EQ(p.width, 4);
    ASSERT_EQ(p.height, 4);
    // All four channels must be full in all 16 pixels; a single softened edge pixel would fail.
    for (std::uint32_t v : p.px) EXPECT_EQ(v, 0xffffffffu);
}

TEST_F(GeneratedTree, TheWindowBackdropIsWhiteAtTheDimLevel) {
    const Picture p(Png("Textures/UI/backdrop_dim"));
    ASSERT_EQ(p.width, 4);
    ASSERT_EQ(p.height, 4);
    // Alpha 0.78125 of full; premultiplied white, so every channel equals it.
    for (std::uint32_t v : p.px) {
        const int a = int(v >> 24);
        // 0.78125 * 255 is 199.2, so 199 is expected, with one step of room for rounding.
        EXPECT_NEAR(a, 199, 1);
        // For example 0xc7c7c7c7 passes, while 0xc7ffffff, white that was not premultiplied,
        // fails.
        for (int shift : {0, 8, 16}) EXPECT_EQ(int((v >> shift) & 0xffu), a);
    }
}

TEST_F(GeneratedTree, FoundRingIsEvenAllRoundSoARadialRevealGrowsCleanly) {
    const Picture p(Png("Textures/UI/mark_found"));
    EXPECT_EQ(p.Alpha(128, 128), 0) << "the centre must stay clear so the spot shows through";
    // 72 steps of pi / 36, which is 5 degrees each, go once round the circle.
    for (int i = 0; i < 72; ++i) {
        const double a = i * std::numbers::pi / 36;
        // Points lie 94 pixels from the centre (128, 128): step 0 gives (222, 128) and step 18, at
        // 90 degrees, gives (128, 222). Rounding to the nearest pixel keeps the samples on the
        // circle on both sides; a plain cast would pull them all towards the top left.
        const int x = static_cast<int>(std::lround(128 + 94 * std::cos(a)));
        const int y = static_cast<int>(std::lround(128 + 94 * std::sin(a)));
        EXPECT_EQ(p.Alpha(x, y), 255) << "gap in the ring at " << i * 5 << " degrees";
    }
}

TEST_F(GeneratedTree, ThePrologueLayersAreSeparatePictures) {
    for (const char* layer :
         {"scene2_bg",        "scene2_cubic", "scene3_bg",          "scene3_light",        "scene3_rope",
          "scene3_people1",   "scene3_girl",  "scene3_red_balloon", "scene3_blue_balloon", "scene4_bg",
          "scene4_lightning", "scene4_light", "scene4_spark",       "scene4_sonyeo",       "scene4_chas",
          "scene4_rain1",     "scene4_rain2", "scene4_rainfall1",   "scene4_rainfall2",    "scene4_noise",
          "scene5_bg"}) {
        SCOPED_TRACE(layer);
        // A missing layer throws here and ends the test, so the coverage check below only has to
        // rule out blank ones.
        const Picture p(Png(std::string("Textures/Prologue/") + layer));
        EXPECT_GT(p.Coverage(), 0.005);
    }
    // Layers over a background leave it visible: the rain is mostly transparent.
    EXPECT_LT(Picture(Png("Textures/Prologue/scene4_rain1")).Coverage(), 0.5);
}

// ------------------------------------------------------------------ what the UI pictures show

namespace {

// Straight (not premultiplied) channel of a pixel, 0..255; 0 where fully transparent.
int Channel(std::uint32_t p, int shift) {
    // Undoes the premultiplication, so that the colour of a half-transparent pixel can be compared
    // with an opaque one. For 0x80400000 the alpha is 128 and the red 64, giving 64 * 255 / 128 =
    // 127. The zero test also avoids a division by zero.
    const int a = static_cast<int>(p >> 24);
    return a == 0 ? 0 : static_cast<int>(((p >> shift) & 0xffu) * 255 / static_cast<unsigned>(a));
}
// Plain mean of straight red, green and blue, with no weighting for the eye; a transparent pixel
// counts as black.
int Brightness(std::uint32_t p) {
    return (Channel(p, 16) + Channel(p, 8) + Channel(p, 0)) / 3;
}

}  // namespace

TEST_F(GeneratedTree, BubbleTailsJoinTheirBodiesWithoutAHoleOrASeam) {
    // The tail sits at the left, from 0.2 to 0.48 of the height. Along a row through it, from the
    // tip towards the middle, the bubble turns opaque once and stays so, and past the outline no
    // line crosses where the tail meets the body.
    for (const char* name :
         {"Textures/UI/speech_bubble", "Textures/UI/speech_bubble_dark", "Textures/UI/tip_bubble"}) {
        SCOPED_TRACE(name);
        const Picture p(Png(name));
        // 0.3 of the height lies within the tail's span, so the row crosses both tail and body.
        const int y = static_cast<int>(p.height * 0.3);
        int x = 0;
        while (x < p.width / 2 && p.Alpha(x, y) < 255) ++x;
        // x is now the first opaque column. If the row has none in its left half, x has reached
        // the middle, which fails here too for a bubble at least 120 pixels wide.
        ASSERT_LT(x, 60) << "the tail does not reach out to the left";
        // The reference is the bubble's own fill at its middle column, so light and dark bubbles
        // can share one test.
        const int inside = Brightness(p.At(p.width / 2, y));
        for (int i = x; i < p.width / 2; ++i) {
            ASSERT_EQ(p.Alpha(i, y), 255) << "hole at x = " << i;
            // The first ten opaque columns are left to the outline, which may differ in brightness
            // from the fill.
            if (i >= x + 10) {
                EXPECT_NEAR(Brightness(p.At(i, y)), inside, 24) << "a line across the bubble at x = " << i;
            }
        }
    }
}

TEST_F(GeneratedTree, TheGameOverSheetIsPaperWithAPhotographAndNoStrayInk) {
    // The sheet spans (30, 30)-(530, 370) of its 560 x 400 picture. Its torn pieces have nothing
    // outside it (an outline round the piece's clip would show there), and nothing on the sheet
    // or its pieces is grey or cold: no placeholder box, the lines are brown, the photo sepia.
    for (const char* name :
         {"Textures/UI/over_paper", "Textures/UI/over_piece_left", "Textures/UI/over_piece_right"}) {
        SCOPED_TRACE(name);
        const Picture p(Png(name));
        ASSERT_EQ(p.width, 560);
        ASSERT_EQ(p.height, 400);
        const bool piece = std::string(name).find("piece") != std::string::npos;
        int opaque = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                // The sheet's rectangle widened by two pixels on each side, 30 - 2 = 28 and 530 +
                // 2 = 532, which leaves room for softened edges.
                const bool onSheet = x >= 28 && x < 532 && y >= 28 && y < 372;
                if (piece && !onSheet) {
                    // Fatal, so one bad picture gives one message and not one for each of its
                    // stray pixels.
                    ASSERT_EQ(p.Alpha(x, y), 0) << "stray ink at " << x << ", " << y;
                }
                // Partly transparent pixels are skipped: at low alpha, the straight colour is too
                // coarsely rounded to judge its tint.
                if (p.Alpha(x, y) < 255) continue;
                ++opaque;
                const std::uint32_t c = p.At(x, y);
                // Warm means red at least 8 above blue. A paper tone of (240, 228, 200) has a lead
                // of 40; a grey of (128, 128, 128) has 0 and fails.
                ASSERT_GE(Channel(c, 16) - Channel(c, 0), 8) << "grey or cold pixel at " << x << ", " << y;
            }
        // The sheet measures 500 * 340 = 170000 pixels, so the whole one may lose about a tenth
        // and a torn piece must keep about a third. The count also stops an empty picture from
        // passing the colour check unseen.
        EXPECT_GT(opaque, piece ? 60000 : 150000);
    }
}

TEST_F(GeneratedTree, StageButtonsCarryNoRowOfStars) {
    // The game has no star rating: below the number a stage button shows at most one mark (the
    // cleared check or the padlock), never a row of pips. Marks are found as pixels that stand
    // out from the face's colour at the left of the same row, grouped into connected blobs.
    for (const char* name :
         {"Textures/Menu/stage_button", "Textures/Menu/stage_lock_mark", "Textures/Menu/stage_open",
          "Textures/Menu/stage_cleared", "Textures/Menu/stage_locked"}) {
        SCOPED_TRACE(name);
        const Picture p(Png(name));
        ASSERT_EQ(p.width, 200);
        // The window below the number: columns 40 to 159 and rows 110 to 165.
        const int x0 = 40, x1 = 160, y0 = 110, y1 = 166;
        // 0 is face, 1 is a mark not yet visited and 2 is a mark already counted into a blob.
        std::vector<int> mark((x1 - x0) * (y1 - y0), 0);
        auto at = [&](int x, int y) -> int& {
            return mark[static_cast<size_t>((y - y0) * (x1 - x0) + x - x0)];
        };
        for (int y = y0; y < y1; ++y) {
            // Column 34 lies left of the window. Taking the face colour afresh in each row keeps a
            // vertical shade on the button from being read as a mark.
            const std::uint32_t face = p.At(34, y);
            for (int x = x0; x < x1; ++x) {
                int d = 0;
                for (int k = 0; k < 32; k += 8)
                    d += std::abs(static_cast<int>((p.At(x, y) >> k) & 0xff) -
                                  static_cast<int>((face >> k) & 0xff));
                // d sums the differences of all four channels. 16 off in three channels makes 48
                // and still counts as face; 17 in each makes 51 and is a mark.
                at(x, y) = d > 48 ? 1 : 0;
            }
        }
        int blobs = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                if (at(x, y) != 1) continue;
                int size = 0;
                // Flood fill with its own stack, started at the first unvisited pixel of each
                // blob.
                std::vector<std::pair<int, int>> todo = {{x, y}};
                // A pixel is set to 2 when it is pushed, not when it is popped. Otherwise two
                // neighbours could both push it and size would come out too large.
                at(x, y) = 2;
                while (!todo.empty()) {
                    const auto [cx, cy] = todo.back();
                    todo.pop_back();
                    ++size;
                    // Pixels touching only at a corner belong to separate blobs. The range test
                    // has to come before at(), which would otherwise index another row or leave
                    // the vector.
                    for (const auto& [nx, ny] :
                         {std::pair{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}})
                        if (nx >= x0 && nx < x1 && ny >= y0 && ny < y1 && at(nx, ny) == 1) {
                            at(nx, ny) = 2;
                            todo.emplace_back(nx, ny);
                        }
                }
                // Specks under 12 pixels are ignored; the comparison adds 0 or 1.
                blobs += size >= 12;
            }
        EXPECT_LE(blobs, 1) << "a row of marks under the number reads as a star rating";
    }
}

TEST_F(GeneratedTree, TheTitleLensDarkensNothingSeenThroughIt) {
    // The magnifier lies over the word "SECOND"; inside its glass (radius 110 about (780, 250))
    // the layer may only lighten. Laid over white, a pixel darkens it by alpha minus its darkest
    // premultiplied channel.
    const Picture p(Png("Textures/Title/logo_magnifier"));
    int worst = 0;
    // Stops at radius 104, six pixels inside the glass, so the dark rim of the lens is not
    // measured.
    for (int y = 250 - 104; y <= 250 + 104; ++y)
        for (int x = 780 - 104; x <= 780 + 104; ++x) {
            if (std::hypot(x - 780, y - 250) > 104) continue;
            const std::uint32_t c = p.At(x, y);
            const int darkest = static_cast<int>(std::min({(c >> 16) & 0xffu, (c >> 8) & 0xffu, c & 0xffu}));
            // Over white a channel ends at its premultiplied value plus 255 - alpha. With alpha
            // 100 and channels 100, 100 and 90, blue ends at 245, so the pixel darkens by 10.
            worst = std::max(worst, p.Alpha(x, y) - darkest);
        }
    EXPECT_LE(worst, 4) << "the lens casts a shadow on the letter under it";
}

TEST_F(GeneratedTree, RainFallsOnlyFromClouds) {
    // Every picture with rain in it is overcast: no star and no moon (warm light) in its sky.
    // Rain streaks and lit clouds are cold; the sky is the top part of each picture.
    struct Sky {
        std::string path;
        // Fraction of the height, counted from the top, that is searched.
        double skyPart;
        // The large default for right is cut to the picture's width in the loop, so an entry
        // without columns is searched from edge to edge.
        int left = 0, right = 100000;  // the sky's columns
    };
    // Scene 4's sky is the strip between the alley's walls (and their lit windows).
    std::vector<Sky> rainy = {{"Textures/Loading/bg", 0.45}, {"Textures/Prologue/scene4_bg", 0.35, 400, 680}};
    const content::Story story = content::LoadStory(kStoryDir);
    for (const content::Episode& e : story.episodes) {
        // Asks the art code which themes are rainy, so a theme added there is covered here without
        // a second list.
        if (!content::art::RainyTheme(e.theme)) continue;
        rainy.push_back({AssetPaths::EpisodePicture(e.num, e.clearImage), 0.4});
        char thumb[48];
        // Two digits with a leading zero: episode 3 gives "Textures/Menu/episode_thumb_03".
        std::snprintf(thumb, sizeof thumb, "Textures/Menu/episode_thumb_%02d", e.num);
        rainy.push_back({thumb, 0.4});
    }
    // Two entries are fixed and each rainy episode adds two, so fewer than four means that no
    // episode was rainy.
    ASSERT_GE(rainy.size(), 4u) << "no rainy episode in the story";
    for (const Sky& sky : rainy) {
        SCOPED_TRACE(sky.path);
        const Picture p(Png(sky.path));
        int warmLights = 0;
        for (int y = 0; y < static_cast<int>(p.height * sky.skyPart); ++y)
            for (int x = sky.left; x < std::min(p.width, sky.right); ++x) {
                const std::uint32_t c = p.At(x, y);
                // A light is both bright and warm. (255, 240, 200) has brightness 231 and red 55
                // above blue, so it counts; a cold streak of (170, 185, 205) does not.
                warmLights += Brightness(c) > 110 && Channel(c, 16) >= Channel(c, 0) + 10;
            }
        EXPECT_EQ(warmLights, 0) << "stars or a moon above the rain";
    }
}

// ------------------------------------------------------------------ sounds

namespace {

// The name is the file name without ".wav", and both bounds on the length are inclusive. isLoop
// picks the check on the ends: a smooth join for loops, near silence for the others.
struct SoundCase {
    const char* name;
    bool isLoop;
    double minSeconds, maxSeconds;
};

const SoundCase kSounds[] = {
    {"bgm_prologue", true, 20, 40},   {"bgm_stageSelect", true, 20, 40},   {"bgm_mainGame", true, 20, 40},
    {"sfx_button", false, 0.05, 0.5}, {"sfx_evidenceFind", false, 0.5, 4}, {"sfx_paper", false, 0.2, 2},
    {"sfx_stageClear", false, 1, 5},  {"sfx_stageOver", false, 1, 5},      {"sfx_fail", false, 0.1, 1},
    {"sfx_mgchange", false, 0.5, 3},  {"sfx_check", false, 0.2, 2},        {"sfx_hint", false, 0.3, 3},
    {"sfx_clock", true, 0.5, 3},      {"sfx_clockAlarm", true, 0.5, 3},    {"sfx_rain", true, 2, 12},
    {"sfx_thunder", false, 1, 8},     {"sfx_audience", true, 2, 12},
};

// The waveform runs on across the loop point as smoothly as it runs anywhere near it: the
// sample after the seam is no harder to predict from the two before it than its neighbours are.
void ExpectSeamless(const std::vector<std::int16_t>& s, const std::string& name) {
    // The measurements reach 258 samples back and 255 forward from the seam; in a clip this long
    // the two sides cannot overlap.
    ASSERT_GT(s.size(), 1024u);
    const long n = static_cast<long>(s.size());
    // Reads the clip as an endless loop. In C++ the remainder of a negative number is negative,
    // hence the added n: with n = 2000, index -2 becomes 1998, the last sample but one.
    auto at = [&](long i) { return static_cast<int>(s[static_cast<size_t>(((i % n) + n) % n)]); };
    // Distance from a straight line drawn through the two samples before it. After 100 and 110 the
    // guess is 120, so a sample of 123 has an error of 3.
    auto predictionError = [&](long i) { return std::abs(at(i) - (2 * at(i - 1) - at(i - 2))); };
    std::vector<int> around;
    // Samples 0 and 1 are left out because their predictions use samples from both sides of the
    // seam; from 2 on, all three lie after it. That leaves 510 errors.
    for (long i = -256; i < 256; ++i)
        if (i != 0 && i != 1) around.push_back(predictionError(i));
    std::sort(around.begin(), around.end());
    // Entry 459 of the 510 sorted errors, the 90th percentile, so a few sharp spots near the seam
    // do not loosen the limit.
    const int typical = around[around.size() * 9 / 10];
    // The extra 16 steps give room in quiet passages, where the typical error is close to zero.
    EXPECT_LE(predictionError(0), typical + 16) << name << ": click at the loop point";
    EXPECT_LE(predictionError(1), typical + 16) << name << ": click just after the loop point";
}

}  // namespace

TEST_F(GeneratedTree, EverySoundIsAValidPcmWav) {
    double total = 0;
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.name);
        const fs::path path = kAssets / "Sounds" / (std::string(c.name) + ".wav");
        ASSERT_TRUE(fs::exists(path)) << path;
        total += static_cast<double>(fs::file_size(path));
        const content::sound::WavInfo w = content::sound::ReadWav(path);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.sampleRate, 44100);
        EXPECT_EQ(w.bitsPerSample, 16);
        // Samples divided by rate gives the length because the files have a single channel.
        const double seconds = static_cast<double>(w.samples.size()) / w.sampleRate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        int peak = 0;
        for (std::int16_t v : w.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << "nearly silent";
        // A peak of 32767, or 32768 from the lowest negative value, means the wave touches the
        // limit of 16 bits.
        EXPECT_LT(peak, 32767) << "clipped";
        if (c.isLoop) {
            ExpectSeamless(w.samples, c.name);
        } else {
            // One-shots start and stop at silence.
            EXPECT_LT(std::abs(w.samples.front()), 64);
            EXPECT_LT(std::abs(w.samples.back()), 64);
        }
    }
    // One second of 16-bit mono at 44100 Hz takes 88200 bytes, so the budget holds just under five
    // minutes for all the sounds together.
    EXPECT_LT(total, 25.0 * 1024 * 1024) << "sounds are over budget";
}

TEST_F(GeneratedTree, MusicLoopsStartOnARisingZeroCrossing) {
    for (const char* name : {"bgm_prologue", "bgm_stageSelect", "bgm_mainGame"}) {
        SCOPED_TRACE(name);
        const auto w = content::sound::ReadWav(kAssets / "Sounds" / (std::string(name) + ".wav"));
        ASSERT_FALSE(w.samples.empty());
        EXPECT_GE(w.samples.front(), 0);
        // In playback the last sample comes right before the first, so negative followed by zero
        // or more is a crossing on the way up.
        EXPECT_LT(w.samples.back(), 0);
    }
}

TEST(Wav, WritesAndReadsBackClampedSamples) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("sl_wav_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::vector<float> in = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f};
    content::sound::WriteWav(dir / "t.wav", in, 44100, "t");
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(fs::exists(dir / "t.wav.tmp"));
    // A 44-byte header and two bytes per sample: 44 + 2 * 7 = 58.
    EXPECT_EQ(fs::file_size(dir / "t.wav"), 44u + 2 * in.size());
    const auto w = content::sound::ReadWav(dir / "t.wav");
    // Full scale is 32767 on both sides: 0.5 * 32767 = 16383.5 rounds away from zero to 16384, and
    // -1 gives -32767, not -32768. The inputs 2 and -3 are clamped to 1 and -1 first.
    const std::vector<std::int16_t> expected = {0, 16384, -16384, 32767, -32767, 32767, -32767};
    EXPECT_EQ(w.samples, expected);
    fs::remove_all(dir);
}

TEST(Wav, RejectsATruncatedFile) {
    const fs::path dir = fs::temp_directory_path() / ("sl_wavbad_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    content::sound::WriteWav(dir / "t.wav", std::vector<float>(100, 0.25f), 44100, "t");
    // The whole file is 44 + 200 = 244 bytes. Cutting it to 100 leaves the header intact with 56
    // bytes of samples, so the reader has to notice the missing data itself.
    fs::resize_file(dir / "t.wav", 100);
    EXPECT_THROW(content::sound::ReadWav(dir / "t.wav"), std::runtime_error);
    fs::remove_all(dir);
}

TEST(Synth, LoopingClipWrapsItsTailToTheStart) {
    content::sound::Clip c(1.0, true);
    content::sound::Bell(c, 0.9, 440, 0.5, 0.5f);  // rings 0.4 s past the end
    float head = 0;
    // The bell is struck at 0.9 s, so nothing but its wrapped tail can sound in these first
    // samples, 0.1 s at 44100 Hz.
    for (size_t i = 0; i < 4410; ++i) head = std::max(head, std::abs(c.samples[i]));
    EXPECT_GT(head, 0.05f) << "the tail past the loop end must sound at the start";
}

// ------------------------------------------------------------------ the generator itself

TEST(ArtGenerator, RefusesAResourceNameThatLeavesItsFolder) {
    content::Story story;
    story.episodes[0].num = 1;
    story.episodes[0].opening.push_back(content::Line{"../../escape", {}, {}});
    const fs::path dir = fs::temp_directory_path() / ("sl_art_bad_" + std::to_string(::getpid()));
    // Caught by hand and not with EXPECT_THROW, because the message must also name the offending
    // portrait.
    try {
        content::GenerateArt(story, dir, 2);
        FAIL() << "a portrait name with a path in it was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("../../escape"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.png"));
    fs::remove_all(dir);
}

TEST(ArtGenerator, RefusesTwoPicturesForOneFile) {
    using content::art::ArtJob;
    const auto draw = [](cairo_t* cr) { cairo_paint(cr); };
    // The two jobs differ in size but not in path; the path alone makes them clash.
    const std::vector<ArtJob> jobs = {{"Textures/UI/same", 4, 4, draw}, {"Textures/UI/same", 8, 8, draw}};
    const fs::path dir = fs::temp_directory_path() / ("sl_art_dup_" + std::to_string(::getpid()));
    EXPECT_THROW(content::art::RunArtJobs(jobs, dir, 2), std::runtime_error);
    // Neither job may win: the refusal has to leave no file under the shared name.
    EXPECT_FALSE(fs::exists(dir / "Textures/UI/same.png"));
    fs::remove_all(dir);
}

TEST(ArtGenerator, PortraitsAreDeterministicAndDifferByExpression) {
    using namespace content::art;
    // Draws in memory without touching the disk. Picture takes over the surface that RenderArtJob
    // returns.
    auto render = [](Expression e) {
        const ArtJob job{"t", 256, 320, [e](cairo_t* cr) { DrawPortrait(cr, DetectiveLook(), e, 256, 320); }};
        return Picture(RenderArtJob(job));
    };
    // The smile is drawn twice on purpose: a and b must match to the last bit, so drawing may not
    // depend on time or on state left by an earlier picture.
    const Picture a = render(Expression::Smile), b = render(Expression::Smile), c = render(Expression::Sad);
    EXPECT_EQ(a.px, b.px);
    EXPECT_NE(a.px, c.px);
}

TEST(ArtGenerator, EveryFaceShapeDrawsItsOwnOutline) {
    using namespace content::art;
    // Listed by hand, so a shape added to FaceShape has to be added here to be tested.
    const FaceShape shapes[] = {FaceShape::Oval,  FaceShape::Round,   FaceShape::Square, FaceShape::Long,
                                FaceShape::Heart, FaceShape::Diamond, FaceShape::Broad};
    std::vector<std::vector<std::uint32_t>> jaws;
    for (FaceShape shape : shapes) {
        // All looks start from the same one and differ only in the face shape, so a difference in
        // the compared rows comes from that shape.
        Look l = DetectiveLook();
        l.hat = Hat::None;
        l.face = shape;
        const ArtJob job{"t", 256, 320,
                         [l](cairo_t* cr) { DrawPortrait(cr, l, Expression::Normal, 256, 320); }};
        const Picture p(RenderArtJob(job));
        // Cheeks, jaw and chin: the rows below the eyes, above the collar.
        jaws.emplace_back(p.px.begin() + 150 * p.width, p.px.begin() + 215 * p.width);
    }
    // Compares each pair once, 21 pairs for seven shapes.
    for (std::size_t a = 0; a < jaws.size(); ++a)
        for (std::size_t b = a + 1; b < jaws.size(); ++b)
            EXPECT_NE(jaws[a], jaws[b]) << "face shapes " << a << " and " << b << " draw the same outline";
}

TEST(ArtGenerator, ThePrincipalCastAreToldApartByTheirFaces) {
    // Fourteen speakers share one dialogue box: no two may share face shape, nose and hair.
    using namespace content::art;
    // The set treats two keys as equal when neither is less than the other, which through std::tie
    // means that all three features match. Sharing one or two of them is allowed.
    struct Key {
        FaceShape face;
        Nose nose;
        HairStyle hair;
        bool operator<(const Key& o) const {
            return std::tie(face, nose, hair) < std::tie(o.face, o.nose, o.hair);
        }
    };
    std::set<Key> seen;
    const Look mira = DetectiveLook();
    // The detective goes in first, so the thirteen others are compared with her as well as with
    // each other.
    seen.insert({mira.face, mira.nose, mira.hairStyle});
    for (const char* name : {"Inspector Hollis", "Selene Vasque", "Otto Kessler", "Agnes Thorne",
                             "Nell Harrow", "Julian Ashby", "Lucia Bellamy", "Hazel Fenwick", "Anton Weiss",
                             "Mother Sable", "Theo Lenz", "Pippo", "The Ringmaster"}) {
        // Number and theme are the same for all of them, so the name alone has to tell them apart.
        const Look l = NamedCastLook(5, name, "museum", false);
        EXPECT_TRUE(seen.insert({l.face, l.nose, l.hairStyle}).second) << name << " looks like someone else";
    }
}

TEST(ArtGenerator, EveryEvidenceOfTheStoryHasItsOwnDrawing) {
    // A name the painter does not know comes out as a plain box, on its card and in the scene,
    // whatever its text says.
    const content::Story story = content::LoadStory(kStoryDir);
    int checked = 0;
    for (const content::Episode& e : story.episodes)
        for (const content::Stage& s : e.stages)
            for (const content::Evidence& ev : s.evidence) {
                EXPECT_TRUE(content::art::HasEvidenceDrawing(ev.image))
                    << ev.image << " would be a plain box";
                ++checked;
            }
    EXPECT_GE(checked, 35);
    // The counter-check: if HasEvidenceDrawing said yes to any name, the loop above would prove
    // nothing.
    EXPECT_FALSE(content::art::HasEvidenceDrawing("ep01_mystery_object"));
}

TEST(ArtGenerator, WomenOfTheCastNeverGetAMoustache) {
    // Random cast features are drawn before the name decides the figure; the name must win.
    for (const char* name : {"Hazel Fenwick", "Mother Sable", "Mrs Vale", "Selene Vasque", "Nell Harrow"})
        for (int number = 2; number < 40; ++number) {
            const content::art::Look l =
                content::art::NamedCastLook(number, name, "botanical greenhouse", false);
            EXPECT_TRUE(l.feminine) << name;
            EXPECT_FALSE(l.mustache || l.beard) << name << " as character " << number;
        }
}

TEST(ArtGenerator, ExpressionsAreReadFromThePortraitName) {
    using content::art::Expression;
    using content::art::ExpressionFromName;
    EXPECT_EQ(ExpressionFromName("character_01_smile"), Expression::Smile);
    EXPECT_EQ(ExpressionFromName("character_13_sad"), Expression::Sad);
    EXPECT_EQ(ExpressionFromName("character_02_surprised"), Expression::Surprised);
    EXPECT_EQ(ExpressionFromName("character_04_serious"), Expression::Serious);
    // An ending that names no expression falls back to Normal and is not an error.
    EXPECT_EQ(ExpressionFromName("character_05_whatever"), Expression::Normal);
    EXPECT_EQ(content::art::CharacterNumber("character_14_normal"), 14);
    // Digits alone are not enough: a name that is not a character's gives 0.
    EXPECT_EQ(content::art::CharacterNumber("face_ep_01"), 0);
}

TEST(ArtGenerator, WritesEveryPictureOfASmallStoryAndNoTemporaryFiles) {
    content::Story story;
    // Every episode gets a number, theme, face and clear picture.
    for (int i = 0; i < game::kEpisodeCount; ++i) {
        content::Episode& e = story.episodes[static_cast<size_t>(i)];
        e.num = i + 1;
        e.theme = i % 2 ? "night market" : "museum";
        // The picture names count from 10 while the episodes count from 1, so the tenth episode's
        // clear picture is Textures/Epi_10/clear_ep_19.png. A mix-up of the two numbers would show
        // in the paths checked below.
        e.face = "face_ep_" + std::to_string(10 + i);
        e.clearImage = "clear_ep_" + std::to_string(10 + i);
    }
    story.episodes[0].opening.push_back(content::Line{"character_01_smile", {"Mira"}, {}});
    // Placed in the second stage, so the generator must collect portraits from stage openings too,
    // and beyond the first stage.
    story.episodes[0].stages[1].opening.push_back(content::Line{"character_07_angry", {"Mrs Vale"}, {}});
    story.episodes[0].stages[1].evidence.push_back(content::Evidence{"ep01_key", {}});
    const fs::path dir = fs::temp_directory_path() / ("sl_art_small_" + std::to_string(::getpid()));
    // An earlier run that broke off under the same process id could have left files here, and
    // these would satisfy the checks below.
    fs::remove_all(dir);
    // hardware_concurrency may return 0 when the count is unknown; the maximum keeps the argument
    // at two or more.
    content::GenerateArt(story, dir, std::max(2u, std::thread::hardware_concurrency()));
    for (const char* p :
         {"Textures/Characters/character_01_smile.png", "Textures/Characters/character_07_angry.png",
          "Textures/Characters/face_ep_10.png", "Textures/Epi_01/img_ep01_key.png",
          "Textures/Epi_01/clear_ep_10.png", "Textures/Epi_10/clear_ep_19.png", "Textures/UI/star.png",
          "Textures/Title/logo_look.png"})
        EXPECT_TRUE(fs::exists(dir / p)) << p;
    // Walks all subfolders, since a leftover could lie beside any of the pictures.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    fs::remove_all(dir);
}
