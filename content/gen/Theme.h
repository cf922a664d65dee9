// What an episode's stages are made of, in one entry per set: the painters of its architecture
// and of the pictures on its posters, where its set marks may go, its weather, the colours of
// its objects and which objects belong there, with their sizes at the front of the floor.
#pragma once

#include <cairo.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "content/draw/Color.h"
#include "content/gen/Design.h"
#include "content/gen/Scene.h"

namespace content::gen {

struct Theme;

struct PropChoice {
    PropKind kind;
    double w, h;      // size at the front edge of the floor; farther back objects are smaller
    double weight;    // how often it is picked
    int design = -1;  // PropKind::ThemeProp: which of the theme's designs
};

// A stretch of the set where set marks (SetMark) of some kinds may go, in set coordinates: x
// strictly between x0 and x1, y strictly between top and the floor line less aboveFloor (with
// topAboveFloor set, the top is that high above the floor line too). A star needs a starry sky.
struct MarkRegion {
    double x0 = -std::numeric_limits<double>::infinity();
    double x1 = std::numeric_limits<double>::infinity();
    double top = 0;
    double aboveFloor = 0;
    std::vector<SetMark::Kind> kinds;
    double topAboveFloor = 0;  // 0: top is measured from the picture's top edge
};

enum class Weather { Dry, Rain };

// The set's architecture, drawn in set coordinates through the stage's view.
using SetPainter = void (*)(cairo_t* cr, const Scene& scene, const Theme& theme);
// Drawn over the set in picture space, whatever the view (the harbour's rigging).
using SetOverlay = void (*)(cairo_t* cr, const Scene& scene);
// A picture of the set's own world on a poster or in a frame, in [x, x + w] x [y, y + h].
using MotifPainter = void (*)(cairo_t* cr, const Prop& prop, double x, double y, double w, double h);

struct Theme {
    std::string name;
    SetPainter paintSet = nullptr;
    // What its upper part is built of (a glazed roof, rigging, a cornice), over the set.
    SetPainter ceiling = nullptr;
    SetOverlay overlay = nullptr;
    std::array<MotifPainter, 2> motifs{};
    // The theme's own things (PropKind::ThemeProp); each joins the list its support names.
    std::vector<Design> designs{};
    draw::Color wallTop, wallBottom, floorBack, floorFront, trim;
    std::vector<draw::Color> mains, accents;
    std::vector<PropChoice> floor;    // stand on the floor
    std::vector<PropChoice> wall{};   // hang on the back wall
    std::vector<PropChoice> hanging;  // hang from the ceiling
    std::vector<PropChoice> fixed{};  // set pieces, never a difference
    double floorY = 540;              // typical wall/floor line
    // Where wall objects may hang: their top edge no higher than wallReach above the floor line
    // (0: anywhere), never across [avoidX0, avoidX1] (a window or an opening), and when
    // shelfHeight is set they stand on a shelf that high above the floor line instead.
    double wallReach = 0;
    double avoidX0 = 0, avoidX1 = 0;
    double shelfHeight = 0;
    std::vector<PropChoice> water{};  // float on the water (the harbour)
    std::vector<PropChoice> tops{};   // small things of the theme that stand on a support's top
    // Posters and frames need a wall: false where the back is tent canvas, sky or glass.
    bool hasWall = true;
    double waterTop = 0;  // how far above the floor line the water reaches (0: no water)
    // How many things hang from the ceiling (or the harbour's yard, the dome's ribs): sets
    // without a wall fill their upper half with them.
    int airMin = 3, airMax = 5;
    // Where set marks go, the first region that holds a place deciding its kinds; elsewhere a
    // board of the floor may change where floorMarks is set.
    std::vector<MarkRegion> markRegions{};
    bool floorMarks = true;
    // The set's windows that may be lit or dark are the waiting carriage's (painted with it),
    // not house windows painted by the mark.
    bool carriageWindows = false;
    Weather weather = Weather::Dry;
    // The composed views of the place (at least six distinct ones); empty: the common indoor
    // set, or the open-air one where openAir is set.
    std::vector<Shot> views{};
    bool openAir = false;

    static const Theme& ForEpisode(int episode);  // 1..kSetCount
    // The design a ThemeProp names (theme * 100 + index); throws std::out_of_range otherwise.
    static const Design& DesignOf(int design);
    // The view a fresh stage of the episode shows: the place's views in an order of the episode's
    // own, one after another, so two fresh stages in a row never share one. A stage that grows
    // out of the one before keeps that one's view (the same place, changed).
    const Shot& ShotFor(int stage) const;
    // How many kinds of thing this theme has that no other theme has.
    int UniqueKinds() const;
    // The kinds of set mark that suit the set's place (sx, sy); empty where none does.
    std::vector<SetMark::Kind> MarksAt(const Scene& scene, double sx, double sy) const;
};

}  // namespace content::gen
