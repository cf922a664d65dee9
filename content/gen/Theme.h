// What an episode's stages are made of: the set (drawn by Backdrop), the colours of its
// objects and which objects belong there, with their sizes at the front of the floor.
#pragma once

#include <string>
#include <vector>

#include "content/draw/Color.h"
#include "content/gen/Design.h"
#include "content/gen/Scene.h"

namespace content::gen {

struct PropChoice {
    PropKind kind;
    double w, h;      // size at the front edge of the floor; farther back objects are smaller
    double weight;    // how often it is picked
    int design = -1;  // PropKind::ThemeProp: which of the theme's designs
};

struct Theme {
    std::string name;
    draw::Color wallTop, wallBottom, floorBack, floorFront, trim;
    std::vector<draw::Color> mains, accents;
    std::vector<PropChoice> floor;    // stand on the floor
    std::vector<PropChoice> wall;     // hang on the back wall
    std::vector<PropChoice> hanging;  // hang from the ceiling
    std::vector<PropChoice> fixed;    // set pieces, never a difference
    double floorY = 540;              // typical wall/floor line
    // Where wall objects may hang: their top edge no higher than wallReach above the floor line
    // (0: anywhere), never across [avoidX0, avoidX1] (a window or an opening), and when
    // shelfHeight is set they stand on a shelf that high above the floor line instead.
    double wallReach = 0;
    double avoidX0 = 0, avoidX1 = 0;
    double shelfHeight = 0;
    std::vector<PropChoice> water{};  // float on the water (the harbour)
    std::vector<PropChoice> tops{};   // small things of the theme that stand on a support's top
    std::vector<Design> designs{};    // the theme's own things (PropKind::ThemeProp)
    // Posters and frames need a wall: false where the back is tent canvas, sky or glass.
    bool hasWall = true;
    double waterTop = 0;  // how far above the floor line the water reaches (0: no water)
    // How many things hang from the ceiling (or the harbour's yard, the dome's ribs): sets
    // without a wall fill their upper half with them.
    int airMin = 3, airMax = 5;

    static const Theme& ForEpisode(int episode);  // 1..10
    // The design a ThemeProp names (theme * 100 + index); throws std::out_of_range otherwise.
    static const Design& DesignOf(int design);
    // How many kinds of thing this theme has that no other theme has.
    int UniqueKinds() const;
};

}  // namespace content::gen
