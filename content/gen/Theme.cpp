/*
 * Holds the table of ten sets, one per episode, and answers questions from it. The table is built
 * once, on first use, and is shared read-only afterwards; a pass over the entries fills in the
 * camera views and sorts each set's own designs into the prop lists they can be placed from.
 * Scenes reach a set through its episode number and a design through a number that encodes set and
 * position. The remaining methods work on one theme: which view a stage gets, which background
 * marks fit a point, and how many kinds of prop no other set has.
 */
#include "content/gen/Theme.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "content/draw/Rng.h"
#include "content/gen/SetArt.h"

namespace content::gen {

namespace {

using draw::Color;
using K = PropKind;
using M = SetMark::Kind;

Color H(unsigned v) {
    return Color::Hex(v);
}

// Mark regions that are centred or measured from the right edge are written with this, so they
// follow the picture's width. The circus, for example, keeps its marks 60 clear of the middle on
// either side.
constexpr double W = kHalfWidth;
// Cloud stands beside Star so that a sky region still offers a mark once MarksAt has dropped the
// stars for a bright scene. The list is filled during start-up, so Themes() should not be called
// first from another file's static initialiser: the sky regions could then copy it while it is
// still empty.
const std::vector<M> kSky = {M::Cloud, M::Star};

// The composed views every place has: the wide room, a corner with its side wall, a counter
// close up, a shelf wall under a curtain's valance, the view from the door, a back room at
// dusk and the first light; each with its own grade.
std::vector<Shot> StandardViews(bool openAir) {
    // Zero alpha means no tint, so the wide view shows the set in its own colours.
    const Color none{0, 0, 0, 0};
    // The wide view has to stay at index 0, because ShotFor looks for that index to open the
    // episode. openAir changes only the names, in five of the seven views; framing, grade and haze
    // are the same indoors and out. The sixth and seventh views set a dawn of 0.35 and 0.8, both
    // past the 0.3 at which MarksAt stops offering stars.
    return {
        {.name = openAir ? "wide view" : "wide room", .view = {1.0, 0, false}, .grade = none, .haze = 0.22},
        {.name = "corner",
         .view = {1.04, 50, false},
         .floorShift = -16,
         .frame = Foreground::SideWall,
         .grade = H(0x3a5a9a).WithAlpha(0.10),
         .haze = 0.26},
        {.name = openAir ? "stall close up" : "counter close up",
         .view = {1.04, -30, false},
         .floorShift = -10,
         .frame = Foreground::Beam,
         .grade = H(0xe0a060).WithAlpha(0.10),
         .haze = 0.3},
        {.name = openAir ? "shop fronts" : "shelf wall",
         .view = {1.05, 30, true},
         .floorShift = 20,
         .frame = Foreground::Curtain,
         .isFrameRight = true,
         .grade = H(0x8a4a7a).WithAlpha(0.08),
         .haze = 0.18},
        {.name = openAir ? "from the gate" : "from the door",
         .view = {1.0, 0, true},
         .frame = Foreground::DoorFrame,
         .grade = H(0x2a2a4a).WithAlpha(0.12),
         .haze = 0.3},
        {.name = openAir ? "side alley" : "back room",
         .view = {1.04, -50, true},
         .floorShift = -24,
         .frame = Foreground::SideWall,
         .isFrameRight = true,
         .dawn = 0.35,
         .grade = H(0xf3a040).WithAlpha(0.10),
         .haze = 0.24},
        {.name = "first light",
         .view = {1.02, 40, false},
         .frame = Foreground::Beam,
         .dawn = 0.8,
         .grade = H(0xf3c0a0).WithAlpha(0.08),
         .haze = 0.34},
    };
}

// One entry per set, in episode order. A new set is a new entry here (with its painter in
// Backdrop, two pictures in PropPainter's motifs and its designs in ThemeDesigns).
std::vector<Theme> MakeThemes() {
    // Position is meaning here: the entry at index 0 is episode 1, and the index also goes into
    // the design numbers given out below, so moving or inserting an entry changes both for those
    // after it. Designated initialisers must follow the order in which Theme declares its fields,
    // and a field left out keeps the default declared there. The same kind may be listed twice, as
    // the library does with Table; the two stay separate entries in the list.
    std::vector<Theme> t = {
        {
            .name = "circus",
            .paintSet = sets::Circus,
            .ceiling = sets::TentRigging,
            .motifs = {motifs::BigTop, motifs::Juggler},
            .designs = designs::Circus(),
            .wallTop = H(0x3a1f3d),
            .wallBottom = H(0x23182f),
            .floorBack = H(0x5a3a2a),
            .floorFront = H(0x8a6040),
            .trim = H(0xe0a84a),
            .mains = {H(0xc8453b), H(0x3fb6a8), H(0x6c5fb0), H(0xe0a84a), H(0x4a7cc0), H(0xe8dcc0)},
            .accents = {H(0xf4ecd8), H(0xf3c86b), H(0x2a3a66), H(0xd9534f), H(0x3fb6a8)},
            // The bills stand on boards: tent canvas is no wall.
            .floor = {{K::Drum, 120, 100, 3},
                      {K::Ball, 90, 90, 3},
                      {K::Crate, 110, 95, 2},
                      {K::Barrel, 90, 120, 2},
                      {K::Person, 95, 230, 5},
                      {K::Chest, 130, 100, 1},
                      {K::Sign, 110, 170, 1},
                      {K::Cat, 72, 84, 1},
                      {K::Umbrella, 110, 150, 1},
                      {K::Suitcase, 110, 85, 1},
                      {K::Rope, 100, 60, 1},
                      {K::JugglingPins, 90, 110, 2},
                      {K::PosterBoard, 110, 210, 2}},
            // Balloons float up against the canvas.
            .hanging = {{K::Bunting, 520, 90, 2}, {K::HangingLamp, 90, 200, 1}, {K::Balloon, 110, 160, 3}},
            .fixed = {{K::StreetLamp, 70, 330, 1}},
            .floorY = 500,
            .hasWall = false,
            .airMin = 6,
            .airMax = 9,
            // Tent canvas above the stands, either side of the king pole; the ring's sand takes no mark.
            .markRegions = {{.x1 = W / 2 - 60, .top = 50, .aboveFloor = 190, .kinds = {M::Patch, M::Stain}},
                            {.x0 = W / 2 + 60, .top = 50, .aboveFloor = 190, .kinds = {M::Patch, M::Stain}}},
            .floorMarks = false,
        },
        {
            .name = "train station",
            .paintSet = sets::Station,
            .ceiling = sets::GlazedRoof,
            .motifs = {motifs::Locomotive, motifs::Rails},
            .designs = designs::Station(),
            .wallTop = H(0x2c3a55),
            .wallBottom = H(0x1d2740),
            .floorBack = H(0x4a4f5c),
            .floorFront = H(0x6e7382),
            .trim = H(0xe0a84a),
            .mains = {H(0x8a5a3a), H(0x3b6fb6), H(0xb34a40), H(0x5d8a5a), H(0xd8c8a8), H(0x6c5fb0)},
            .accents = {H(0xf3c86b), H(0xf4ecd8), H(0x2a3a66), H(0xd9534f)},
            .floor = {{K::Bench, 220, 110, 2},
                      {K::Suitcase, 110, 85, 3},
                      {K::Person, 95, 230, 6},
                      {K::Sign, 110, 170, 1},
                      {K::Crate, 110, 95, 2},
                      {K::Sack, 80, 100, 1},
                      {K::Barrel, 90, 120, 1},
                      {K::Plant, 110, 170, 1},
                      {K::Umbrella, 110, 150, 1},
                      {K::Cat, 72, 84, 1},
                      {K::Chest, 130, 100, 1}},
            .wall = {{K::Poster, 96, 130, 3}, {K::WallClock, 90, 90, 1}, {K::DepartureBoard, 150, 110, 2}},
            .hanging = {{K::HangingLamp, 90, 200, 1}, {K::WallClock, 96, 96, 2}, {K::Sign, 110, 120, 1}},
            .fixed = {{K::Column, 80, 440, 1}},
            .floorY = 520,
            .wallReach = 205,  // posters and clocks on the waiting carriage
            // The glass roof; the carriage's windows are marks of their own.
            .markRegions = {{.top = 40, .aboveFloor = 240, .kinds = kSky}},
            .carriageWindows = true,
        },
        {
            .name = "library",
            .paintSet = sets::Library,
            .ceiling = sets::Cornice,
            .motifs = {motifs::OpenBook, motifs::Quill},
            .designs = designs::Library(),
            .wallTop = H(0x3b2a24),
            .wallBottom = H(0x261b18),
            .floorBack = H(0x5a2f2f),
            .floorFront = H(0x7a4040),
            .trim = H(0xe0a84a),
            .mains = {H(0x3b6fb6), H(0xb34a40), H(0x5d8a5a), H(0xc89a5a), H(0x8a6aa8), H(0xd8c8a8)},
            .accents = {H(0xf3c86b), H(0xf4ecd8), H(0x2a3a66), H(0x3fb6a8)},
            .floor = {{K::BookStack, 84, 76, 3},
                      {K::Globe, 92, 150, 2},
                      {K::Chair, 90, 150, 2},
                      {K::Table, 200, 120, 1},
                      {K::Plant, 110, 170, 1},
                      {K::Bust, 90, 190, 1},
                      {K::Person, 95, 230, 2},
                      {K::Cat, 72, 84, 1},
                      {K::Telescope, 140, 200, 1},
                      {K::Chest, 130, 100, 1},
                      {K::Vase, 70, 110, 1},
                      {K::Table, 200, 120, 1.5}},  // tables to lay small things and evidence on
            .wall = {{K::Frame, 150, 120, 2}, {K::WallClock, 100, 100, 1}},
            .hanging = {{K::HangingLamp, 90, 200, 1}},
            .fixed = {{K::Bookshelf, 220, 360, 1}, {K::Candle, 80, 130, 1}},
            .floorY = 530,
            .avoidX0 = 500,  // the tall window
            .avoidX1 = 780,
            // Panelled walls and the tall window.
            .markRegions =
                {{.x0 = 550, .x1 = 730, .top = 110, .aboveFloor = 210, .kinds = {M::Star}},
                 {.x1 = 480, .top = 70, .aboveFloor = 40, .kinds = {M::Stain, M::Crack, M::Ornament}},
                 {.x0 = 800, .top = 70, .aboveFloor = 40, .kinds = {M::Stain, M::Crack, M::Ornament}}},
        },
        {
            .name = "harbour",
            .paintSet = sets::Harbour,
            .overlay = sets::HarbourRigging,
            .motifs = {motifs::Lighthouse, motifs::ShipUnderSail},
            .designs = designs::Harbour(),
            .wallTop = H(0x1d2a44),
            .wallBottom = H(0x141a2e),
            .floorBack = H(0x3a3530),
            .floorFront = H(0x5a4a3a),
            .trim = H(0xe0a84a),
            .mains = {H(0xc8893b), H(0x3b6fb6), H(0xb34a40), H(0xd8c070), H(0x5d8a5a), H(0xd8c8a8)},
            .accents = {H(0xf3c86b), H(0xf4ecd8), H(0x2a3a66), H(0xd9534f)},
            .floor = {{K::Crate, 110, 95, 4},
                      {K::Barrel, 90, 120, 3},
                      {K::Sack, 80, 100, 2},
                      {K::Rope, 100, 60, 2},
                      {K::Person, 95, 230, 3},
                      {K::Umbrella, 110, 150, 2},
                      {K::Sign, 110, 170, 1},
                      {K::Chest, 130, 100, 1},
                      {K::Cat, 72, 84, 1},
                      {K::Bench, 220, 110, 1},
                      {K::Anchor, 100, 120, 2}},
            // The yard between the two masts carries lanterns, nets, blocks and strings of lamps.
            .hanging = {{K::Lantern, 60, 120, 2}, {K::Bunting, 520, 90, 1}},
            .fixed = {{K::StreetLamp, 70, 330, 1}, {K::Lantern, 60, 120, 1}},
            .floorY = 400,
            .water = {{K::Boat, 220, 90, 2}},
            .hasWall = false,  // open sky over the water
            .waterTop = 150,   // the water runs from the horizon, this far above the floor line
            .airMin = 6,
            .airMax = 9,
            // An overcast sky over the water, the pier's planks.
            .markRegions = {{.x0 = 200, .x1 = W - 200, .top = 60, .aboveFloor = 210, .kinds = {M::Cloud}}},
            .weather = Weather::Rain,
            .openAir = true,
        },
        {
            .name = "museum",
            .paintSet = sets::Museum,
            .ceiling = sets::Cornice,
            .motifs = {motifs::TempleFront, motifs::PaintedAmphora},
            .designs = designs::Museum(),
            .wallTop = H(0x3a3f55),
            .wallBottom = H(0x262a3c),
            .floorBack = H(0x4a4a5a),
            .floorFront = H(0x6a6a7a),
            .trim = H(0xe0a84a),
            .mains = {H(0xd8d0c0), H(0xc8893b), H(0x3b6fb6), H(0xb34a40), H(0x5d8a5a), H(0x8a6aa8)},
            .accents = {H(0x6a4a3a), H(0x2a3a66), H(0xf3c86b), H(0x8a2f2f)},
            .floor = {{K::Bust, 90, 190, 3},
                      {K::Vase, 74, 116, 3},
                      {K::Globe, 92, 150, 1},
                      {K::Plant, 110, 170, 1},
                      {K::Bench, 220, 110, 1},
                      {K::Person, 95, 230, 5},
                      {K::Sign, 110, 170, 1},
                      {K::Chest, 130, 100, 1},
                      {K::Telescope, 140, 200, 1},
                      {K::GrandClock, 100, 300, 1},
                      {K::Amphora, 80, 140, 2},
                      {K::Table, 200, 120, 1.5}},
            .wall = {{K::Frame, 150, 120, 4}, {K::WallClock, 100, 100, 1}},
            .hanging = {{K::HangingLamp, 90, 200, 1}},
            .fixed = {{K::Column, 90, 440, 1}},
            .floorY = 540,
            // Plastered walls over a panelled dado.
            .markRegions = {{.top = 110, .aboveFloor = 140, .kinds = {M::Crack, M::Stain, M::Ornament}},
                            {.aboveFloor = 40, .kinds = {M::Vent}, .topAboveFloor = 100}},
        },
        {
            .name = "opera house",
            .paintSet = sets::Opera,
            .ceiling = sets::Cornice,
            .motifs = {motifs::OperaMasks, motifs::SingerOnStage},
            .designs = designs::Opera(),
            .wallTop = H(0x5a1f2a),
            .wallBottom = H(0x2e1218),
            .floorBack = H(0x4a2a20),
            .floorFront = H(0x6a3a28),
            .trim = H(0xf3c86b),
            .mains = {H(0xe0a84a), H(0x3fb6a8), H(0xd8c8a8), H(0x6c5fb0), H(0x3b6fb6), H(0xc8453b)},
            .accents = {H(0xf4ecd8), H(0x2a3a66), H(0xf3c86b), H(0x141a2e)},
            .floor = {{K::Chair, 90, 150, 3},
                      {K::MusicStand, 84, 170, 3},
                      {K::Person, 95, 230, 5},
                      {K::Vase, 74, 116, 1},
                      {K::Plant, 110, 170, 1},
                      {K::Bust, 90, 190, 1},
                      {K::Spotlight, 100, 190, 1},
                      {K::Drum, 120, 100, 2},
                      {K::Chest, 130, 100, 1},
                      {K::Harp, 100, 150, 2},
                      {K::Table, 200, 120, 1.5}},
            .wall = {{K::Frame, 150, 120, 1}, {K::Poster, 110, 150, 1}},
            .hanging = {{K::HangingLamp, 90, 200, 1}},
            .fixed = {{K::Candle, 80, 130, 1}},
            .floorY = 560,
            // The painted backdrop between the curtains.
            .markRegions = {{.x0 = 220, .x1 = W - 220, .top = 110, .aboveFloor = 220, .kinds = kSky}},
        },
        {
            .name = "greenhouse",
            .paintSet = sets::Greenhouse,
            .ceiling = sets::GlazedRoof,
            .motifs = {motifs::Bloom, motifs::LeafPlate},
            .designs = designs::Greenhouse(),
            .wallTop = H(0x1f3a3a),
            .wallBottom = H(0x142a2e),
            .floorBack = H(0x4a4038),
            .floorFront = H(0x6a5a48),
            .trim = H(0xe0a84a),
            .mains = {H(0x5d9a5a), H(0x3fb6a8), H(0x8ab050), H(0x4a8a6a), H(0xc8893b), H(0xb34a40)},
            .accents = {H(0xc87a4a), H(0xd8c8a8), H(0x9a6b3c), H(0xe8dcc0)},
            .floor = {{K::Plant, 110, 170, 6},
                      {K::Vase, 74, 116, 2},
                      {K::Bench, 220, 110, 1},
                      {K::Sack, 80, 100, 2},
                      {K::Table, 200, 120, 1},
                      {K::Sign, 110, 170, 1},
                      {K::Cat, 72, 84, 1},
                      {K::Crate, 110, 95, 2},
                      {K::Person, 95, 230, 2},
                      {K::FruitBasket, 110, 80, 1},
                      {K::Poppies, 90, 120, 3}},
            // Pots along the potting shelf under the glass.
            .wall = {{K::Plant, 96, 130, 3}, {K::Vase, 64, 96, 2}, {K::FruitBasket, 96, 70, 1}},
            .hanging = {{K::Lantern, 60, 120, 1}, {K::HangingLamp, 90, 200, 1}, {K::Plant, 90, 110, 3}},
            .floorY = 560,
            .shelfHeight = 170,
            .hasWall = false,
            .airMin = 6,
            .airMax = 9,
            // The glass above the potting shelf.
            .markRegions = {{.top = 60, .aboveFloor = 230, .kinds = kSky}},
        },
        {
            .name = "clock-tower workshop",
            .paintSet = sets::Workshop,
            .ceiling = sets::Rafters,
            .motifs = {motifs::ClockFace, motifs::MeshedGears},
            .designs = designs::Workshop(),
            .wallTop = H(0x3a2c26),
            .wallBottom = H(0x241a16),
            .floorBack = H(0x4a3a2c),
            .floorFront = H(0x6a5238),
            .trim = H(0xe0a84a),
            .mains = {H(0xc8893b), H(0x8a5a3a), H(0x3b6fb6), H(0xb34a40), H(0xd8c8a8), H(0x5d8a5a)},
            .accents = {H(0xe0a84a), H(0xf4ecd8), H(0x2a3a66), H(0x3fb6a8)},
            .floor = {{K::GrandClock, 100, 300, 1},
                      {K::Table, 200, 120, 1},
                      {K::Chair, 90, 150, 1},
                      {K::Crate, 110, 95, 2},
                      {K::Bottle, 56, 110, 1},
                      {K::BookStack, 84, 76, 2},
                      {K::Chest, 130, 100, 1},
                      {K::Person, 95, 230, 2},
                      {K::Cat, 72, 84, 1},
                      {K::Globe, 92, 150, 1},
                      {K::Gear, 110, 110, 3},
                      {K::Barrel, 90, 120, 1}},
            .wall = {{K::Gear, 120, 120, 3},
                     {K::WallClock, 100, 100, 2},
                     {K::Frame, 150, 120, 1},
                     {K::Cuckoo, 90, 130, 2}},
            .hanging = {{K::HangingLamp, 90, 200, 1}, {K::Gear, 96, 96, 2}},
            .floorY = 540,
            .avoidX0 = 420,  // the great clock face
            .avoidX1 = 860,
            // Brick walls beside the great clock.
            .markRegions =
                {{.x1 = 380, .top = 150, .aboveFloor = 40, .kinds = {M::Bricks, M::Stain, M::Vent}},
                 {.x0 = 900, .top = 150, .aboveFloor = 40, .kinds = {M::Bricks, M::Stain, M::Vent}}},
        },
        {
            .name = "night market",
            .paintSet = sets::Market,
            .ceiling = sets::BulbStrings,
            .motifs = {motifs::PaperLanterns, motifs::AwningAndFruit},
            .designs = designs::Market(),
            .wallTop = H(0x1d2340),
            .wallBottom = H(0x141a2e),
            .floorBack = H(0x3a3440),
            .floorFront = H(0x5a5060),
            .trim = H(0xf3c86b),
            .mains = {H(0xc8453b), H(0xe0a84a), H(0x3fb6a8), H(0x8ab050), H(0x6c5fb0), H(0xd8c8a8)},
            .accents = {H(0xf3c86b), H(0xd9534f), H(0x3fb6a8), H(0xf4ecd8)},
            .floor = {{K::FruitBasket, 110, 80, 3},
                      {K::Crate, 110, 95, 3},
                      {K::Person, 95, 230, 6},
                      {K::Barrel, 90, 120, 1},
                      {K::Sack, 80, 100, 2},
                      {K::Umbrella, 110, 150, 1},
                      {K::Sign, 110, 170, 1},
                      {K::Cat, 72, 84, 1},
                      {K::Bottle, 56, 110, 1},
                      {K::Bench, 220, 110, 1},
                      {K::Chest, 130, 100, 1},
                      // potted plants and jars: fewer crates over again
                      {K::Plant, 110, 170, 1},
                      {K::Vase, 74, 116, 1}},
            .wall = {{K::Poster, 100, 140, 1}},
            .hanging = {{K::Lantern, 64, 126, 3}, {K::Bunting, 520, 90, 1}, {K::Sign, 100, 110, 2}},
            .fixed = {{K::Stall, 330, 260, 1}},
            .floorY = 520,
            .wallReach = 215,  // posters on the house fronts
            // The house fronts' windows behind the stalls, lit in one version.
            .markRegions = {{.aboveFloor = 90, .kinds = {M::Window}, .topAboveFloor = 200}},
            .openAir = true,
        },
        {
            .name = "observatory",
            .paintSet = sets::Observatory,
            .ceiling = sets::DomeFrame,
            .motifs = {motifs::RingedPlanet, motifs::Constellation},
            .designs = designs::Observatory(),
            .wallTop = H(0x1a2240),
            .wallBottom = H(0x10152a),
            .floorBack = H(0x3a3a50),
            .floorFront = H(0x555570),
            .trim = H(0xf3c86b),
            .mains = {H(0xc8893b), H(0x3b6fb6), H(0xd8c8a8), H(0x6c5fb0), H(0x3fb6a8), H(0xb34a40)},
            .accents = {H(0xe0a84a), H(0xf4ecd8), H(0x2a3a66), H(0xd9534f)},
            .floor = {{K::Telescope, 150, 210, 3},
                      {K::Globe, 92, 150, 2},
                      {K::BookStack, 84, 76, 2},
                      {K::Chair, 90, 150, 2},
                      {K::Table, 200, 120, 1},
                      {K::Chest, 130, 100, 1},
                      {K::Person, 95, 230, 2},
                      {K::Plant, 110, 170, 1},
                      {K::Bust, 90, 190, 1},
                      {K::GrandClock, 100, 300, 1},
                      {K::Orrery, 120, 140, 2},
                      {K::Table, 200, 120, 1.5}},
            .wall = {{K::Frame, 150, 120, 2}, {K::WallClock, 100, 100, 1}, {K::Gear, 110, 110, 1}},
            // The dome's ribs carry models of planets.
            .hanging = {{K::HangingLamp, 90, 200, 1}, {K::Ball, 80, 80, 3}},
            .floorY = 560,
            .avoidX0 = 450,  // the dome's open slit
            .avoidX1 = 830,
            .airMin = 5,
            .airMax = 8,
            // The dome's slit and its walls.
            .markRegions = {{.x0 = 500, .x1 = 780, .top = 60, .aboveFloor = 120, .kinds = {M::Star}},
                            {.x1 = 420, .top = 80, .aboveFloor = 60, .kinds = {M::Crack, M::Stain, M::Vent}},
                            {.x0 = 860, .top = 80, .aboveFloor = 60, .kinds = {M::Crack, M::Stain, M::Vent}}},
        },
    };
    // Every set's designs join the list their support names, and small things of every set
    // stand on tops of crates, tables and counters.
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A reference, since the pass completes the entries in place; a copy would lose the views
        // and the designs added here.
        Theme& theme = t[i];
        // An entry that brings its own views keeps them. None of the ten does at present, so each
        // gets the standard seven, named for indoors or outdoors. This also ensures that ShotFor
        // has at least one view to choose from.
        if (theme.views.empty()) theme.views = StandardViews(theme.openAir);
        // Goods go in front of whatever the entry lists and ahead of the designs added below. As
        // each set receives them, they never count as unique in UniqueKinds.
        theme.tops.insert(theme.tops.begin(), PropChoice{K::Goods, 90, 46, 3});
        for (int d = 0; d < static_cast<int>(theme.designs.size()); ++d) {
            const Design& design = theme.designs[d];
            // Set index times 100 plus the position within the set's designs: the fourth design (d
            // = 3) of the library (i = 2) becomes 203. DesignOf takes the number apart again, so a
            // set can have at most 100 designs before its numbers run into those of the next set.
            // New designs are best added at the end of a set's list, because one put in the middle
            // renumbers those behind it.
            const int id = static_cast<int>(i) * 100 + d;
            const PropChoice choice{K::ThemeProp, design.w, design.h, 1.3, id};
            // The support decides which list a design joins, and with it where the design can be
            // offered. Designs are appended, so the general props written in the table keep their
            // places at the front of each list.
            switch (design.support) {
                // Sets with hasWall false, which are the circus, the harbour and the greenhouse,
                // have their wall designs offered on the floor instead. The greenhouse does fill
                // its wall list, but with pots for the potting shelf, and wall designs stay out of
                // it.
                case Support::Wall:
                    (theme.hasWall ? theme.wall : theme.floor).push_back(choice);
                    break;
                case Support::Ceiling:
                    theme.hanging.push_back(choice);
                    break;
                // Only the harbour's entry lists water props and sets waterTop, so a design that
                // needs water belongs with that set.
                case Support::Water:
                    theme.water.push_back(choice);
                    break;
                // Built afresh and not taken from choice because things for tops carry 2.0 in the
                // fourth place where the other designs carry 1.3. The number is the same, so
                // DesignOf finds both sorts alike.
                case Support::Top:
                    theme.tops.push_back({K::ThemeProp, design.w, design.h, 2.0, id});
                    break;
                case Support::Floor:
                    theme.floor.push_back(choice);
                    break;
            }
        }
    }
    return t;
}

// The one way to the finished table. The static is built on the first call, which C++ guards
// against threads arriving together, and lives until the program ends, so references handed out by
// ForEpisode, DesignOf and ShotFor on its themes stay valid. MakeThemes, and the design lists it
// calls, must not come back here through any of those methods: entering the initialiser of a
// static again while it runs is undefined.
const std::vector<Theme>& Themes() {
    static const std::vector<Theme> themes = MakeThemes();
    return themes;
}

}  // namespace

// Reverses the numbering done in MakeThemes: 203 gives set 2 and index 3, the library's fourth
// design. The result refers into the shared table and is not a copy.
const Design& Theme::DesignOf(int design) {
    const int set = design / 100, index = design % 100;
    // The order of the tests matters. A negative number is refused first, since -5 / 100 is 0 and
    // would pass as the first set with index -5, and the set is checked before its designs are
    // looked up. A number within a set's hundred but past its last design is refused too.
    if (design < 0 || set >= static_cast<int>(Themes().size()) ||
        index >= static_cast<int>(Themes()[set].designs.size()))
        throw std::out_of_range("design " + std::to_string(design) + " is no theme's");
    return Themes()[set].designs[index];
}

// Shuffles the view indices, turns the result so that index 0 leads, and deals them out by stage.
// The order is worked out anew at each call and comes out the same because the seed depends on the
// set's name alone.
const Shot& Theme::ShotFor(int stage) const {
    // The episode's own order of its place's views, then one after another.
    std::vector<std::size_t> order(views.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Renaming a set therefore reorders its views, and with them the pictures of its later stages.
    draw::Rng rng(draw::Rng::SeedOf("views of " + name));
    // A Fisher-Yates shuffle from the back: each step swaps the last open place with one picked
    // among the first i, that place included, then closes it. The loop stops at i = 1, where
    // nothing is left to swap.
    for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[rng.Pick(i)]);
    // The first picture a player sees is the wide room.
    std::rotate(order.begin(), std::find(order.begin(), order.end(), 0), order.end());
    // With seven views, stages 1 to 7 each get a different one and stage 8 starts over with the
    // wide view. Stages below 1 are treated as stage 1, which keeps the subtraction from wrapping
    // round when it is cast to an unsigned type. The modulo needs views to be non-empty, as
    // MakeThemes leaves it.
    return views[order[static_cast<std::size_t>(std::max(stage, 1) - 1) % order.size()]];
}

// Collects the kinds of this theme and of the others as plain numbers and counts those found only
// here. Rope is in both the circus and the harbour and counts for neither, while JugglingPins
// count for the circus.
int Theme::UniqueKinds() const {
    // A kind (or design) counts when no other theme lists it.
    const auto kindsOf = [](const Theme& theme) {
        // A set, so a kind listed twice, or both on the wall and hanging, counts once.
        std::set<int> kinds;
        for (const auto* list :
             {&theme.floor, &theme.wall, &theme.hanging, &theme.fixed, &theme.water, &theme.tops})
            for (const PropChoice& c : *list)
                kinds.insert(c.kind == K::ThemeProp ? 1000 + c.design : int(c.kind));
        // Designs share the single kind ThemeProp, so they enter as 1000 plus their number to be
        // told apart; design 203 becomes 1203. This needs the values of PropKind to stay below
        // 1000. As a design's number belongs to one set, each design in a list adds one to the
        // count.
        return kinds;
    };
    const std::set<int> mine = kindsOf(*this);
    std::set<int> others;
    for (const Theme& o : Themes()) {
        // Compares addresses, so this must be called on a theme from the table itself. A copy
        // would not recognise its original, would meet all its own kinds again among the others
        // and would get 0.
        if (&o == this) continue;
        const auto k = kindsOf(o);
        others.insert(k.begin(), k.end());
    }
    return static_cast<int>(
        std::count_if(mine.begin(), mine.end(), [&](int k) { return !others.contains(k); }));
}

// Lists the marks that suit the background at a point of the scene; an empty list means that no
// mark belongs there. Regions are tried in table order and the first with a kind left decides, so
// their order matters wherever two overlap.
std::vector<SetMark::Kind> Theme::MarksAt(const Scene& scene, double sx, double sy) const {
    // The scene's floor line, not the theme's floorY, so regions measured from the floor move
    // along when a scene's floor is higher or lower than its set's usual one.
    const double fy = scene.floorY;
    // From a dawn of 0.3 upwards the sky counts as too light for stars.
    const bool starry = scene.dawn < 0.3;
    for (const MarkRegion& r : markRegions) {
        // A region's upper edge is either fixed in the picture or, if topAboveFloor is set,
        // measured from the floor, and the latter wins. In the museum with the floor at 540, the
        // first region runs from 110 down to 400 and the dado's vents lie between 440 and 500.
        const double top = r.topAboveFloor > 0 ? fy - r.topAboveFloor : r.top;
        // The edges themselves are outside on all four sides, so a point exactly on a border gets
        // nothing from that region.
        if (sx <= r.x0 || sx >= r.x1 || sy <= top || sy >= fy - r.aboveFloor) continue;
        std::vector<M> kinds;
        std::copy_if(r.kinds.begin(), r.kinds.end(), std::back_inserter(kinds),
                     [&](M k) { return starry || k != M::Star; });
        // A region left without kinds does not end the search. The library's window offers only
        // stars, so at dawn its points go on to the later regions, which lie to either side of it,
        // and end with the empty list.
        if (!kinds.empty()) return kinds;
    }
    // Planks start more than 50 below the floor line: with the floor at 520, a point at 570 gets
    // none and one at 571 does. The circus switches them off through floorMarks.
    if (floorMarks && sy > fy + 50) return {M::Plank};
    return {};
}

// Episodes count from 1 and the table from 0, so episode 1 is the circus and episode 10 the
// observatory. The reference points into the shared table, which UniqueKinds relies on.
const Theme& Theme::ForEpisode(int episode) {
    // Throws for 0, for negative numbers and for anything past the last entry, so an episode needs
    // its set in MakeThemes before a scene of it can be drawn.
    if (episode < 1 || episode > static_cast<int>(Themes().size()))
        throw std::out_of_range("episode " + std::to_string(episode) + " has no theme");
    return Themes()[episode - 1];
}

}  // namespace content::gen
