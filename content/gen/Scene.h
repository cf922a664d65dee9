// The model of one stage scene: a themed backdrop and the objects standing in it. Pictures are
// drawn from this model, and the differences between the two versions of a stage are edits
// of it: a whole object that changed, or one part of it (a clock's hands, a row of books).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/draw/Color.h"

namespace content::gen {

// Size of one version of a stage picture; the stage image stacks two of them.
inline constexpr int kHalfWidth = 1280;
inline constexpr int kHalfHeight = 800;

enum class PropKind {
    Crate,
    Barrel,
    Person,
    HangingLamp,
    StreetLamp,
    Poster,
    Frame,
    Chair,
    Table,
    Plant,
    Suitcase,
    Bench,
    WallClock,
    Bookshelf,
    BookStack,
    Bottle,
    Vase,
    Bunting,
    Balloon,
    Drum,
    Ball,
    Umbrella,
    Lantern,
    Gear,
    Telescope,
    Globe,
    Bust,
    Cat,
    Sack,
    Rope,
    Sign,
    Candle,
    Chest,
    FruitBasket,
    Stall,
    Column,
    GrandClock,
    MusicStand,
    Spotlight,
    Evidence,
    Shelf,    // a wall shelf with a row of small things on it
    Clutter,  // a little heap of small things on the floor
    // Things of one theme only.
    JugglingPins,    // circus
    DepartureBoard,  // train station, on the wall
    Anchor,          // harbour
    Harp,            // opera house
    Poppies,         // greenhouse
    Orrery,          // observatory
    Amphora,         // museum
    Cuckoo,          // clock-tower workshop, a cuckoo clock on the wall
    Goods,           // a row of small things standing on a support's top (a crate, a counter)
    PosterBoard,     // a bill on a board standing on the floor, where there is no wall to paste it
    Boat,            // a rowing boat on the water
    ThemeProp,       // one of the theme's own things (Theme::designs, picked by `design`)
};

// Layers are drawn in order; within a layer, objects farther back come first (smaller y, or for
// a thing on a support the support's y).
enum class Layer { Wall = 0, Floor = 1, Hanging = 2 };

// What an object stands or hangs on; the checker's facts count objects whose support is missing.
enum class Support { Floor, Wall, Ceiling, Water, Top };

struct Prop {
    PropKind kind = PropKind::Crate;
    Layer layer = Layer::Floor;
    double x = 0, y = 0;  // centre of the base (Cairo pixels, y down); the object stands on y
    double w = 0, h = 0;  // the object fills [x - w/2, x + w/2] x [y - h, y]
    draw::Color main, accent;
    bool isMirrored = false;
    bool isFixed = false;  // part of the set (stalls, shelves, columns): never a difference
    std::uint64_t seed = 0;
    std::string variant;     // evidence objects: the evidence picture name picks their shape
    std::uint32_t look = 0;  // part variants (PropPainter::Parts); a part-level difference flips one
    Support support = Support::Floor;
    std::uint64_t standsOn = 0;  // Support::Top: the seed of the object whose top carries it
    double stand = 0;            // Support::Top: the carrier's base y (it is drawn just after it)
    int design = -1;             // PropKind::ThemeProp: theme * 100 + index (Theme::DesignOf)
};

// How a change-flagged stage looks at the same place: the set seen from its other side
// (mirrored), zoomed about the middle of the floor line and panned sideways:
// picture x = (x' - W / 2) * zoom + W / 2 + panX with x' the set x, or W - x when mirrored.
struct View {
    double zoom = 1, panX = 0;
    bool isMirrored = false;
    bool operator==(const View&) const = default;
    // Picture x of a set x, and back.
    double PictureX(double x) const {
        return ((isMirrored ? kHalfWidth - x : x) - kHalfWidth / 2.0) * zoom + kHalfWidth / 2.0 + panX;
    }
    double SetX(double px) const {
        const double x = (px - panX - kHalfWidth / 2.0) / zoom + kHalfWidth / 2.0;
        return isMirrored ? kHalfWidth - x : x;
    }
};

// What stands between the camera and the place, over the picture's edges: the jambs and lintel of
// the door the place is seen from, the side wall of a corner, a
// curtain and its valance by a shelf wall, a ceiling beam close over the camera (the side wall
// has one too). Drawn over everything; changes stay clear of it.
enum class Foreground { None, DoorFrame, SideWall, Curtain, Beam };

// One composed view of a place (Theme::views): where the camera stands (View), how high the
// floor line runs, what is in the foreground, the time of day and the view's own colour grade.
struct Shot {
    std::string name;       // "wide room", "corner", ... : the checker counts an episode's views
    View view;              // the camera
    double floorShift = 0;  // the floor line this much lower in the picture (more wall seen)
    Foreground frame = Foreground::None;
    bool isFrameRight = false;      // SideWall, Curtain: on the right edge instead of the left
    double dawn = 0;                // 0 night .. 1 first light
    draw::Color grade{0, 0, 0, 0};  // laid softly over the picture (alpha 0: none)
    double haze = 0.2;              // how much the far plane fades into the air
};

// A detail of the set itself that one version of a stage shows and the other does not (or
// shows another way): a window lit where it was dark, a plank gone from the floor, a stain or
// a crack on the wall, a star or a cloud in the sky. It is painted over the set in picture
// space, before the objects, so whatever stands in front of it hides it.
struct SetMark {
    enum class Kind { Window, Star, Cloud, Stain, Crack, Vent, Bricks, Patch, Plank, Ornament };
    static constexpr int kKindCount = 10;
    Kind kind = Kind::Stain;
    double x = 0, y = 0;    // centre in the picture
    double w = 0, h = 0;    // size in the picture
    bool isLit = false;     // Window: lit in this version
    bool isPaired = false;  // drawn in both versions, lit in one (a house window); else in one only
    std::uint64_t seed = 0;
};

struct Scene {
    int episode = 1;
    int stage = 1;
    std::uint64_t seed = 0;  // backdrop details
    double floorY = 540;     // where the back wall meets the floor
    double dawn = 0;         // 0 deep night .. 1 first light (the change preview shifts it)
    bool isLampsLit = true;
    View view;
    Shot shot;  // the composed view the stage shows (its camera is `view`, which may differ by a mirror or a
                // pan)
    std::vector<Prop> props;
    std::vector<SetMark> marks;  // set details of this version only (none in a base scene)
};

}  // namespace content::gen
