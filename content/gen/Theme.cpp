#include "content/gen/Theme.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

namespace content::gen {

namespace {

using draw::Color;
using K = PropKind;

Color H(unsigned v) {
    return Color::Hex(v);
}

std::array<Theme, 10> MakeThemes() {
    std::array<Theme, 10> t;
    t[0] = {"circus",
            H(0x3a1f3d),
            H(0x23182f),
            H(0x5a3a2a),
            H(0x8a6040),
            H(0xe0a84a),
            {H(0xc8453b), H(0x3fb6a8), H(0x6c5fb0), H(0xe0a84a), H(0x4a7cc0), H(0xe8dcc0)},
            {H(0xf4ecd8), H(0xf3c86b), H(0x2a3a66), H(0xd9534f), H(0x3fb6a8)},
            {{K::Drum, 120, 100, 3},
             {K::Ball, 90, 90, 3},
             {K::Crate, 110, 95, 2},
             {K::Barrel, 90, 120, 2},
             {K::Person, 95, 230, 3},
             {K::Chest, 130, 100, 1},
             {K::Sign, 110, 170, 1},
             {K::Cat, 72, 84, 1},
             {K::Umbrella, 110, 150, 1},
             {K::Suitcase, 110, 85, 1},
             {K::Rope, 100, 60, 1}},
            {{K::Poster, 110, 150, 3}},
            {{K::Bunting, 520, 90, 2}, {K::HangingLamp, 90, 200, 1}, {K::Balloon, 110, 160, 3}},
            {{K::StreetLamp, 70, 330, 1}},
            500};
    t[1] = {"train station",
            H(0x2c3a55),
            H(0x1d2740),
            H(0x4a4f5c),
            H(0x6e7382),
            H(0xe0a84a),
            {H(0x8a5a3a), H(0x3b6fb6), H(0xb34a40), H(0x5d8a5a), H(0xd8c8a8), H(0x6c5fb0)},
            {H(0xf3c86b), H(0xf4ecd8), H(0x2a3a66), H(0xd9534f)},
            {{K::Bench, 220, 110, 2},
             {K::Suitcase, 110, 85, 3},
             {K::Person, 95, 230, 4},
             {K::Sign, 110, 170, 1},
             {K::Crate, 110, 95, 2},
             {K::Sack, 80, 100, 1},
             {K::Barrel, 90, 120, 1},
             {K::Plant, 110, 170, 1},
             {K::Umbrella, 110, 150, 1},
             {K::Cat, 72, 84, 1},
             {K::Chest, 130, 100, 1}},
            {{K::Poster, 96, 130, 3}, {K::WallClock, 90, 90, 1}},
            {{K::HangingLamp, 90, 200, 1}, {K::WallClock, 96, 96, 2}, {K::Sign, 110, 120, 1}},
            {{K::Column, 80, 440, 1}},
            520};
    t[2] = {"library",
            H(0x3b2a24),
            H(0x261b18),
            H(0x5a2f2f),
            H(0x7a4040),
            H(0xe0a84a),
            {H(0x3b6fb6), H(0xb34a40), H(0x5d8a5a), H(0xc89a5a), H(0x8a6aa8), H(0xd8c8a8)},
            {H(0xf3c86b), H(0xf4ecd8), H(0x2a3a66), H(0x3fb6a8)},
            {{K::BookStack, 84, 76, 3},
             {K::Globe, 92, 150, 2},
             {K::Chair, 90, 150, 2},
             {K::Table, 200, 120, 1},
             {K::Plant, 110, 170, 1},
             {K::Bust, 90, 190, 1},
             {K::Person, 95, 230, 2},
             {K::Cat, 72, 84, 1},
             {K::Telescope, 140, 200, 1},
             {K::Chest, 130, 100, 1},
             {K::Vase, 70, 110, 1}},
            {{K::Frame, 150, 120, 2}, {K::WallClock, 100, 100, 1}},
            {{K::HangingLamp, 90, 200, 1}},
            {{K::Bookshelf, 220, 360, 1}, {K::Candle, 80, 130, 1}},
            530};
    t[3] = {"harbour",
            H(0x1d2a44),
            H(0x141a2e),
            H(0x3a3530),
            H(0x5a4a3a),
            H(0xe0a84a),
            {H(0xc8893b), H(0x3b6fb6), H(0xb34a40), H(0xd8c070), H(0x5d8a5a), H(0xd8c8a8)},
            {H(0xf3c86b), H(0xf4ecd8), H(0x2a3a66), H(0xd9534f)},
            {{K::Crate, 110, 95, 4},
             {K::Barrel, 90, 120, 3},
             {K::Sack, 80, 100, 2},
             {K::Rope, 100, 60, 2},
             {K::Person, 95, 230, 3},
             {K::Umbrella, 110, 150, 2},
             {K::Sign, 110, 170, 1},
             {K::Chest, 130, 100, 1},
             {K::Cat, 72, 84, 1},
             {K::Bench, 220, 110, 1}},
            {{K::Poster, 110, 150, 1}},
            {},
            {{K::StreetLamp, 70, 330, 1}, {K::Lantern, 60, 120, 1}},
            400};
    t[4] = {"museum",
            H(0x3a3f55),
            H(0x262a3c),
            H(0x4a4a5a),
            H(0x6a6a7a),
            H(0xe0a84a),
            {H(0xd8d0c0), H(0xc8893b), H(0x3b6fb6), H(0xb34a40), H(0x5d8a5a), H(0x8a6aa8)},
            {H(0x6a4a3a), H(0x2a3a66), H(0xf3c86b), H(0x8a2f2f)},
            {{K::Bust, 90, 190, 3},
             {K::Vase, 74, 116, 3},
             {K::Globe, 92, 150, 1},
             {K::Plant, 110, 170, 1},
             {K::Bench, 220, 110, 1},
             {K::Person, 95, 230, 3},
             {K::Sign, 110, 170, 1},
             {K::Chest, 130, 100, 1},
             {K::Telescope, 140, 200, 1},
             {K::GrandClock, 100, 300, 1}},
            {{K::Frame, 150, 120, 4}, {K::WallClock, 100, 100, 1}},
            {{K::HangingLamp, 90, 200, 1}},
            {{K::Column, 90, 440, 1}},
            540};
    t[5] = {"opera house",
            H(0x5a1f2a),
            H(0x2e1218),
            H(0x4a2a20),
            H(0x6a3a28),
            H(0xf3c86b),
            {H(0xe0a84a), H(0x3fb6a8), H(0xd8c8a8), H(0x6c5fb0), H(0x3b6fb6), H(0xc8453b)},
            {H(0xf4ecd8), H(0x2a3a66), H(0xf3c86b), H(0x141a2e)},
            {{K::Chair, 90, 150, 3},
             {K::MusicStand, 84, 170, 3},
             {K::Person, 95, 230, 3},
             {K::Vase, 74, 116, 1},
             {K::Plant, 110, 170, 1},
             {K::Bust, 90, 190, 1},
             {K::Spotlight, 100, 190, 1},
             {K::Drum, 120, 100, 2},
             {K::Chest, 130, 100, 1}},
            {{K::Frame, 150, 120, 1}, {K::Poster, 110, 150, 1}},
            {{K::HangingLamp, 90, 200, 1}},
            {{K::Candle, 80, 130, 1}},
            560};
    t[6] = {"greenhouse",
            H(0x1f3a3a),
            H(0x142a2e),
            H(0x4a4038),
            H(0x6a5a48),
            H(0xe0a84a),
            {H(0x5d9a5a), H(0x3fb6a8), H(0x8ab050), H(0x4a8a6a), H(0xc8893b), H(0xb34a40)},
            {H(0xc87a4a), H(0xd8c8a8), H(0x9a6b3c), H(0xe8dcc0)},
            {{K::Plant, 110, 170, 6},
             {K::Vase, 74, 116, 2},
             {K::Bench, 220, 110, 1},
             {K::Sack, 80, 100, 2},
             {K::Table, 200, 120, 1},
             {K::Sign, 110, 170, 1},
             {K::Cat, 72, 84, 1},
             {K::Crate, 110, 95, 2},
             {K::Person, 95, 230, 2},
             {K::FruitBasket, 110, 80, 1}},
            {{K::Plant, 96, 130, 3}, {K::Vase, 64, 96, 2}, {K::FruitBasket, 96, 70, 1}},
            {{K::Lantern, 60, 120, 1}, {K::HangingLamp, 90, 200, 1}, {K::Plant, 90, 110, 3}},
            {},
            560};
    t[7] = {"clock-tower workshop",
            H(0x3a2c26),
            H(0x241a16),
            H(0x4a3a2c),
            H(0x6a5238),
            H(0xe0a84a),
            {H(0xc8893b), H(0x8a5a3a), H(0x3b6fb6), H(0xb34a40), H(0xd8c8a8), H(0x5d8a5a)},
            {H(0xe0a84a), H(0xf4ecd8), H(0x2a3a66), H(0x3fb6a8)},
            {{K::GrandClock, 100, 300, 1},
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
            {{K::Gear, 120, 120, 3}, {K::WallClock, 100, 100, 2}, {K::Frame, 150, 120, 1}},
            {{K::HangingLamp, 90, 200, 1}, {K::Gear, 96, 96, 2}},
            {},
            540};
    t[8] = {"night market",
            H(0x1d2340),
            H(0x141a2e),
            H(0x3a3440),
            H(0x5a5060),
            H(0xf3c86b),
            {H(0xc8453b), H(0xe0a84a), H(0x3fb6a8), H(0x8ab050), H(0x6c5fb0), H(0xd8c8a8)},
            {H(0xf3c86b), H(0xd9534f), H(0x3fb6a8), H(0xf4ecd8)},
            {{K::FruitBasket, 110, 80, 3},
             {K::Crate, 110, 95, 3},
             {K::Person, 95, 230, 4},
             {K::Barrel, 90, 120, 1},
             {K::Sack, 80, 100, 2},
             {K::Umbrella, 110, 150, 1},
             {K::Sign, 110, 170, 1},
             {K::Cat, 72, 84, 1},
             {K::Bottle, 56, 110, 1},
             {K::Bench, 220, 110, 1},
             {K::Chest, 130, 100, 1}},
            {{K::Poster, 110, 150, 2}, {K::Sign, 110, 150, 1}, {K::WallClock, 90, 90, 1}},
            {{K::Lantern, 64, 126, 3}, {K::Bunting, 520, 90, 1}, {K::Sign, 100, 110, 2}},
            {{K::Stall, 330, 260, 1}},
            520};
    t[9] = {"observatory",
            H(0x1a2240),
            H(0x10152a),
            H(0x3a3a50),
            H(0x555570),
            H(0xf3c86b),
            {H(0xc8893b), H(0x3b6fb6), H(0xd8c8a8), H(0x6c5fb0), H(0x3fb6a8), H(0xb34a40)},
            {H(0xe0a84a), H(0xf4ecd8), H(0x2a3a66), H(0xd9534f)},
            {{K::Telescope, 150, 210, 3},
             {K::Globe, 92, 150, 2},
             {K::BookStack, 84, 76, 2},
             {K::Chair, 90, 150, 2},
             {K::Table, 200, 120, 1},
             {K::Chest, 130, 100, 1},
             {K::Person, 95, 230, 2},
             {K::Plant, 110, 170, 1},
             {K::Bust, 90, 190, 1},
             {K::GrandClock, 100, 300, 1}},
            {{K::Frame, 150, 120, 2}, {K::WallClock, 100, 100, 1}, {K::Gear, 110, 110, 1}},
            {{K::HangingLamp, 90, 200, 1}, {K::Ball, 80, 80, 3}},
            {},
            560};
    t[1].wallReach = 205;                    // posters and clocks on the waiting carriage
    t[2].avoidX0 = 500, t[2].avoidX1 = 780;  // the tall window
    t[3].wall.clear();                       // open sky over the water
    t[6].shelfHeight = 170;                  // the potting shelf along the glass
    t[8].wallReach = 215;                    // posters on the house fronts
    t[8].wall = {{K::Poster, 100, 140, 1}};
    t[7].avoidX0 = 420, t[7].avoidX1 = 860;  // the great clock face
    t[9].avoidX0 = 450, t[9].avoidX1 = 830;  // the dome's open slit
    // Things found in one set only.
    t[0].floor.push_back({K::JugglingPins, 90, 110, 2});
    t[1].wall.push_back({K::DepartureBoard, 150, 110, 2});
    t[3].floor.push_back({K::Anchor, 100, 120, 2});
    t[4].floor.push_back({K::Amphora, 80, 140, 2});
    t[5].floor.push_back({K::Harp, 100, 150, 2});
    t[6].floor.push_back({K::Poppies, 90, 120, 3});
    t[7].wall.push_back({K::Cuckoo, 90, 130, 2});
    t[9].floor.push_back({K::Orrery, 120, 140, 2});
    // The circus has tent canvas behind it, not a wall: its bills stand on boards and its
    // balloons float up against the canvas. The harbour's back is sky and water, the
    // greenhouse's glass.
    t[0].wall.clear();
    t[0].hasWall = false;
    t[0].floor.push_back({K::PosterBoard, 110, 210, 2});
    t[3].hasWall = false;
    t[6].hasWall = false;
    // The upper half of the open sets is filled from above: the harbour's yard between two
    // masts carries lanterns, nets, blocks and strings of lamps; the dome's ribs carry models.
    t[3].hanging = {{K::Lantern, 60, 120, 2}, {K::Bunting, 520, 90, 1}};
    for (int i : {0, 3, 6}) t[i].airMin = 6, t[i].airMax = 9;
    t[9].airMin = 5, t[9].airMax = 8;
    t[3].waterTop = 150;  // the water runs from the horizon, this far above the floor line
    t[3].water = {{K::Boat, 220, 90, 2}};
    // Small things of every set that stand on tops of crates, tables and counters.
    for (auto& theme : t) theme.tops = {{K::Goods, 90, 46, 3}};
    for (int i = 0; i < 10; ++i) {
        t[i].designs = ThemeDesigns(i);
        for (int d = 0; d < static_cast<int>(t[i].designs.size()); ++d) {
            const Design& design = t[i].designs[d];
            const PropChoice choice{K::ThemeProp, design.w, design.h, 1.3, i * 100 + d};
            switch (design.support) {
                case Support::Wall:
                    (t[i].hasWall ? t[i].wall : t[i].floor).push_back(choice);
                    break;
                case Support::Ceiling:
                    t[i].hanging.push_back(choice);
                    break;
                case Support::Water:
                    t[i].water.push_back(choice);
                    break;
                case Support::Top:
                    t[i].tops.push_back({K::ThemeProp, design.w, design.h, 2.0, i * 100 + d});
                    break;
                case Support::Floor:
                    t[i].floor.push_back(choice);
                    break;
            }
        }
    }
    // Tables to lay small things and evidence on, where the set has few other tops.
    for (int i : {2, 4, 5, 9}) t[i].floor.push_back({K::Table, 200, 120, 1.5});
    for (int i : {0, 1, 4, 5, 8}) {
        for (auto& choice : t[i].floor) {
            if (choice.kind == K::Person) choice.weight += 2;
        }
    }
    return t;
}

}  // namespace

const Design& Theme::DesignOf(int design) {
    const Theme& t = ForEpisode(design / 100 + 1);
    const int index = design % 100;
    if (design < 0 || index >= static_cast<int>(t.designs.size()))
        throw std::out_of_range("design " + std::to_string(design) + " is no theme's");
    return t.designs[index];
}

int Theme::UniqueKinds() const {
    // A kind (or design) counts when no other theme lists it.
    const auto kindsOf = [](const Theme& theme) {
        std::set<int> kinds;
        for (const auto* list :
             {&theme.floor, &theme.wall, &theme.hanging, &theme.fixed, &theme.water, &theme.tops})
            for (const PropChoice& c : *list)
                kinds.insert(c.kind == K::ThemeProp ? 1000 + c.design : int(c.kind));
        return kinds;
    };
    const std::set<int> mine = kindsOf(*this);
    std::set<int> others;
    for (int e = 1; e <= 10; ++e) {
        const Theme& o = ForEpisode(e);
        if (&o == this) continue;
        const auto k = kindsOf(o);
        others.insert(k.begin(), k.end());
    }
    return static_cast<int>(
        std::count_if(mine.begin(), mine.end(), [&](int k) { return !others.contains(k); }));
}

const Theme& Theme::ForEpisode(int episode) {
    static const std::array<Theme, 10> themes = MakeThemes();
    if (episode < 1 || episode > 10)
        throw std::out_of_range("episode " + std::to_string(episode) + " has no theme");
    return themes[episode - 1];
}

}  // namespace content::gen
