#include "content/gen/SceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "content/draw/Rng.h"
#include "content/gen/Backdrop.h"
#include "content/gen/PropPainter.h"
#include "content/gen/Theme.h"

namespace content::gen {

namespace {

using check::Box;
using draw::Color;
using draw::Rng;

constexpr double W = kHalfWidth, H = kHalfHeight;

// Strict comparisons: boxes that only share an edge, one ending at x 100 and the other starting
// there, do not intersect.
bool Intersects(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Used where an edit changes both the old and the new place of an object, so one box must cover
// the two.
Box Union(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The object's nominal box, without outline or shadow. The casts cut towards zero: x 100.6 with w
// 50 gives 75 to 125, so edges may be off by a fraction of a pixel.
Box Core(const Prop& p) {
    return {static_cast<int>(p.x - p.w / 2), static_cast<int>(p.y - p.h), static_cast<int>(p.x + p.w / 2),
            static_cast<int>(p.y)};
}

// The view maps set coordinates (where the theme's windows and shelves are) to the picture.
double PicX(const View& v, double x) {
    return v.PictureX(x);
}
double SetX(const View& v, double px) {
    return v.SetX(px);
}
double SetX(const Scene& s, double px) {
    return SetX(s.view, px);
}
double SetY(const Scene& s, double py) {
    return (py - s.floorY) / s.view.zoom + s.floorY;
}

// Back to front within a layer: by base line, a thing on a support just after its support.
double DrawKey(const Prop& p) {
    return p.support == Support::Top ? p.stand + 0.5 : p.y;
}

bool Carries(const Scene& s, const Prop& c) {
    return std::any_of(s.props.begin(), s.props.end(),
                       [&](const Prop& q) { return q.support == Support::Top && q.standsOn == c.seed; });
}

// Shared area as a share of the smaller box, so a small object wholly inside a large one gives 1
// whatever the large one's size. A 50 x 50 box with 25 x 50 of it inside a 100 x 100 one gives
// 1250 / 2500 = 0.5. Boxes that are apart, or have no area, give 0.
double OverlapShare(const Box& a, const Box& b) {
    const double ix = std::max(0, std::min(a.x1, b.x1) - std::max(a.x0, b.x0));
    const double iy = std::max(0, std::min(a.y1, b.y1) - std::max(a.y0, b.y0));
    const double smaller = std::min(double(a.Width()) * a.Height(), double(b.Width()) * b.Height());
    return smaller > 0 ? ix * iy / smaller : 0;
}

// Where an object's pixels really go (outline and contact shadow included); spacing between
// differences is planned on these and proved afterwards on the pixels.
Box Tight(const Prop& p) {
    // An object with a cord claims the whole strip up to the top of the picture, since its cord is
    // drawn there. The margin below is wider than the one above to take in the contact shadow.
    const Box c = Core(p);
    return {c.x0 - 12, PropPainter::HasCord(p) ? 0 : c.y0 - 6, c.x1 + 12, c.y1 + 14};
}

bool Inside(const Box& b) {
    return b.x0 >= 0 && b.y0 >= 0 && b.x1 <= W && b.y1 <= H;
}

// How far a change's planned box may reach under the foreground: its drawing margin, which the
// pixels prove afterwards.
constexpr int kFrameReach = 16;

// Changes stay clear of the darkest corners of the vignette and of the shot's foreground.
bool Playable(const Scene& s, const Box& b) {
    const Box clear = Backdrop::FrameClear(s);
    return Inside(b) && b.CentreX() > 60 && b.CentreX() < W - 60 && b.CentreY() > 50 &&
           b.CentreY() < H - 24 && b.x0 >= clear.x0 - kFrameReach && b.y0 >= clear.y0 - kFrameReach &&
           b.x1 <= clear.x1 + kFrameReach && b.y1 <= clear.y1 + kFrameReach;
}

// A change must fit inside the tap area of a spot at its centre (marker collider plus the
// finger's radius), so a tap on any part of it counts. Planned boxes carry a few pixels of
// drawing margin that rarely change, hence the small allowance.
bool FitsTapArea(const Box& b) {
    // The reach is read from the analyzer's default settings, so this limit follows them when they
    // change. Reach counts from the centre, hence the doubling for a full side.
    const check::AnalyzerSettings tap;
    const double side = 2 * (tap.tapHalf + tap.tapRadius) + 10;
    return b.Width() <= side && b.Height() <= side;
}

// A gap of exactly kMinSpotGap is enough, and an empty list accepts any box.
bool FarFromAll(const Box& b, const std::vector<Box>& taken) {
    return std::all_of(taken.begin(), taken.end(), [&](const Box& t) { return b.GapTo(t) >= kMinSpotGap; });
}

// Weighted draw: r starts as a random share of the total and each weight is taken off until it
// drops below zero. With weights 2, 1, 1 and r = 2.5 the first leaves 0.5 and the second goes
// negative, so the second is chosen. The list must not be empty, and the result refers into it.
const PropChoice& PickChoice(const std::vector<PropChoice>& choices, Rng& rng) {
    double total = 0;
    for (const auto& s : choices) total += s.weight;
    double r = rng.Uniform() * total;
    for (const auto& s : choices) {
        if ((r -= s.weight) < 0) return s;
    }
    // Reached when rounding in the subtractions leaves r at zero or just above after the last
    // weight.
    return choices.back();
}

// Perspective size for a base at y: 0.66 at the floor line, rising evenly to 1.14 at the bottom
// edge. With floorY 540, y = 670 is half way and gives 0.90. The floor line must lie above the
// bottom edge, or the division fails.
double DepthScale(const Scene& s, double y) {
    return 0.66 + 0.48 * (y - s.floorY) / (H - s.floorY);
}

Prop MakeProp(const PropChoice& choice, Layer layer, double x, double y, double scale, const Theme& t,
              Rng& rng) {
    Prop p;
    p.kind = choice.kind;
    p.layer = layer;
    p.x = x;
    p.y = y;
    p.w = choice.w * scale * rng.Uniform(0.92, 1.08);
    p.h = choice.h * scale * rng.Uniform(0.92, 1.08);
    p.main = t.mains[rng.Pick(t.mains.size())];
    p.accent = t.accents[rng.Pick(t.accents.size())];
    if (const auto& natural = PropPainter::NaturalColours(choice.kind); !natural.empty())
        p.main = natural[rng.Pick(natural.size())];
    p.seed = rng.Next();
    p.isMirrored = PropPainter::IsAsymmetric(choice.kind) && rng.Chance(0.5);
    p.isFixed = PropPainter::IsGlowing(choice.kind);
    p.design = choice.design;
    p.support = layer == Layer::Wall      ? Support::Wall
                : layer == Layer::Hanging ? Support::Ceiling
                                          : Support::Floor;
    return p;
}

Prop WallProp(const Scene& s, const Theme& t, const PropChoice& choice, Rng& rng) {
    const double scale = rng.Uniform(0.8, 1.05) * s.view.zoom;
    const double top = t.wallReach > 0 ? s.floorY - t.wallReach * s.view.zoom : 70.0;
    const double y = t.shelfHeight > 0 ? s.floorY - t.shelfHeight * s.view.zoom
                                       : rng.Uniform(top + choice.h * scale,
                                                     std::max(top + choice.h * scale + 1, s.floorY - 40));
    return MakeProp(choice, Layer::Wall, rng.Uniform(choice.w / 2 + 20, W - choice.w / 2 - 20), y, scale, t,
                    rng);
}

bool IsPictureOnWall(PropKind k) {
    return k == PropKind::Poster || k == PropKind::Frame || k == PropKind::DepartureBoard;
}

bool WallAllows(const Scene& s, const Theme& t, const Prop& p) {
    const Box b = Core(p);
    const double a0 = PicX(s.view, t.avoidX0), a1 = PicX(s.view, t.avoidX1);
    if (t.avoidX1 > t.avoidX0 && b.x1 > std::min(a0, a1) && b.x0 < std::max(a0, a1)) return false;
    if (t.wallReach > 0 && b.y0 < s.floorY - t.wallReach * s.view.zoom - 1) return false;
    if (IsPictureOnWall(p.kind) && !t.hasWall) return false;  // posters and frames need a wall
    return b.y0 >= 40 && b.x0 >= 4 && b.x1 <= W - 4;
}

// A floor position for a new object where it covers nothing and nothing covers it.
// maxFloorY keeps a floor object's base above that line.
std::optional<Prop> PlaceFree(const Scene& s, const Theme& t, const PropChoice& choice, bool onWall,
                              const std::vector<Box>& taken, Rng& rng, double maxFloorY = H - 12) {
    for (int tries = 0; tries < 160; ++tries) {
        Prop p;
        if (onWall) {
            p = WallProp(s, t, choice, rng);
            if (!WallAllows(s, t, p)) continue;
        } else {
            const double y = rng.Uniform(s.floorY + 40, std::max(s.floorY + 41, maxFloorY));
            const double scale = DepthScale(s, y) * s.view.zoom;
            const double half = choice.w * scale / 2 + 20;
            p = MakeProp(choice, Layer::Floor, rng.Uniform(half, W - half), y, scale, t, rng);
        }
        const Box b = PropPainter::Bounds(p);
        if (!Playable(s, b) || !FarFromAll(Tight(p), taken)) continue;
        // It may stand in front of what is behind it, but nothing may stand in front of it.
        const Box core = Core(p);
        const bool clear = std::none_of(s.props.begin(), s.props.end(), [&](const Prop& q) {
            if (p.layer == Layer::Wall && q.layer == Layer::Wall)
                return Core(q).GapTo(core) < 16;  // frames never overlap
            const bool behind = q.layer < p.layer || (q.layer == p.layer && DrawKey(q) < p.y - 4);
            return behind ? Intersects(Core(q), core) && OverlapShare(Core(q), core) > 0.6
                          : Intersects(Core(q), b);
        });
        if (clear) return p;
    }
    return std::nullopt;
}

// Spreads each set piece over the width in equal slots. Overlaps are not tested here; the later
// steps read these objects and work round them.
void AddSetPieces(Scene& s, const Theme& t, Rng& rng) {
    for (const auto& choice : t.fixed) {
        int n = 1;
        switch (choice.kind) {
            case PropKind::Column:
                n = rng.Int(2, 3);
                break;
            case PropKind::Bookshelf:
                n = rng.Int(2, 3);
                break;
            case PropKind::Stall:
                n = 2;
                break;
            case PropKind::Candle:
                n = rng.Int(1, 2);
                break;
            default:
                n = rng.Int(1, 2);
                break;
        }
        for (int i = 0; i < n; ++i) {
            // The middle of each slot, mapped to 8 to 92 percent of the width. Two pieces get 0.25
            // and 0.75, which is x = 371.2 and 908.8 before the random shift of up to 40 pixels.
            const double slot = (i + 0.5) / n;
            const double x = W * (0.08 + 0.84 * slot) + rng.Uniform(-40, 40);
            // Candles stand out on the floor and so are also scaled by depth below; the other
            // pieces stand close to the wall line at scale 1.
            const double y = choice.kind == PropKind::Candle    ? s.floorY + rng.Uniform(20, 60)
                             : choice.kind == PropKind::Lantern ? s.floorY + 10
                                                                : s.floorY + rng.Uniform(2, 14);
            Prop p = MakeProp(choice, Layer::Floor, x, y,
                              choice.kind == PropKind::Candle ? DepthScale(s, y) : 1.0, t, rng);
            // Keeps set pieces out of whole-object edits; a single part of one may still change.
            p.isFixed = true;
            // Replaces the random colour: the two stalls take entries 0 and 2 of the theme's list,
            // wrapped to its length.
            if (choice.kind == PropKind::Stall) p.main = t.mains[(i * 2) % t.mains.size()];
            s.props.push_back(p);
        }
    }
}

// Aims for 6 to 10 wall objects and settles for fewer when 200 tries run out. Only accepted
// objects advance i.
void AddWallProps(Scene& s, const Theme& t, Rng& rng) {
    if (t.wall.empty()) return;
    const int n = rng.Int(6, 10);
    std::vector<Box> placed;
    // Starting from the set pieces keeps wall objects from ending up behind a column or a
    // bookcase.
    for (const auto& q : s.props) placed.push_back(Core(q));
    for (int i = 0, tries = 0; i < n && tries < 200; ++tries) {
        const PropChoice& choice = PickChoice(t.wall, rng);
        Prop p = WallProp(s, t, choice, rng);
        const Box b = Core(p);
        if (!WallAllows(s, t, p)) continue;
        if (std::any_of(placed.begin(), placed.end(), [&](const Box& o) { return b.GapTo(o) < 24; }))
            continue;
        placed.push_back(b);
        s.props.push_back(p);
        ++i;
    }
}

bool HangsOnACord(PropKind k) {
    return k != PropKind::HangingLamp && k != PropKind::Lantern && k != PropKind::Bunting &&
           k != PropKind::Balloon;
}

void AddHanging(Scene& s, const Theme& t, Rng& rng) {
    if (t.hanging.empty()) return;
    // Where there is no wall (tent canvas, sky over the water, glass) the things in the air
    // fill the upper half; the theme says how many.
    const int n = rng.Int(t.airMin, t.airMax);
    bool bunting = false;
    std::vector<Box> placed;
    for (int i = 0, tries = 0; i < n && tries < 60; ++tries) {
        const PropChoice& choice = PickChoice(t.hanging, rng);
        if (choice.kind == PropKind::Bunting && bunting) continue;
        const double x =
            choice.kind == PropKind::Bunting ? rng.Uniform(300, W - 300) : rng.Uniform(80, W - 80);
        Prop p = MakeProp(choice, Layer::Hanging, x, 0, rng.Uniform(0.85, 1.1), t, rng);
        // Lamps bring their own cord and balloons float up against the ceiling; other things
        // hang lower on a line from it.
        p.y = p.h + (HangsOnACord(choice.kind)          ? rng.Uniform(20, 110)
                     : choice.kind == PropKind::Balloon ? rng.Uniform(2, 12)
                                                        : 0);
        p.isFixed = PropPainter::IsGlowing(choice.kind) || choice.kind == PropKind::Bunting;
        const Box b = Core(p);
        if (b.x0 < 0 || b.x1 > W) continue;
        // Nothing hangs in front of a poster, a frame or a clock on the wall.
        if (choice.kind != PropKind::Bunting &&
            std::any_of(s.props.begin(), s.props.end(), [&](const Prop& q) {
                return q.layer == Layer::Wall && Intersects(Core(q), {b.x0 - 10, 0, b.x1 + 10, b.y1 + 10});
            }))
            continue;
        if (choice.kind != PropKind::Bunting &&
            std::any_of(placed.begin(), placed.end(), [&](const Box& o) { return b.GapTo(o) < 40; })) {
            continue;
        }
        bunting = bunting || choice.kind == PropKind::Bunting;
        if (choice.kind != PropKind::Bunting) placed.push_back(b);
        s.props.push_back(p);
        ++i;
    }
}

void AddFloorProps(Scene& s, const Theme& t, Rng& rng, int target) {
    int added = 0;
    for (int tries = 0; added < target && tries < 600; ++tries) {
        const PropChoice& choice = PickChoice(t.floor, rng);
        const double y = rng.Uniform(s.floorY + 25, H - 10);
        const double scale = DepthScale(s, y) * s.view.zoom;
        const double half = choice.w * scale / 2 + 12;
        Prop p = MakeProp(choice, Layer::Floor, rng.Uniform(half, W - half), y, scale, t, rng);
        const Box b = Core(p);
        const bool crowded = std::any_of(s.props.begin(), s.props.end(), [&](const Prop& q) {
            return q.layer == Layer::Floor && OverlapShare(Core(q), b) > 0.12;
        });
        if (crowded) continue;
        s.props.push_back(p);
        ++added;
    }
}

// Small things on the flat tops of crates, barrels, benches and tables: goods, a lamp, a hat box.
// share: the chance that a free top gets something.
// One of the theme's small things standing on the carrier's top, when it fits there: inside the
// picture and clear of hanging things and wall pictures it would hide.
// `sitter`: a person who sits on it instead, legs hanging in front.
std::optional<Prop> TopFor(const Scene& s, const Theme& t, const Prop& c, Rng& rng,
                           const PropChoice* sitter = nullptr) {
    const double top = PropPainter::TopHeight(c.kind);
    if (top <= 0 || c.layer != Layer::Floor || c.support == Support::Top) return std::nullopt;
    const PropChoice& choice = sitter ? *sitter : PickChoice(t.tops, rng);
    const double scale = DepthScale(s, c.y) * s.view.zoom;
    Prop p = MakeProp(choice, c.layer, c.x + rng.Uniform(-0.08, 0.08) * c.w, c.y - top * c.h, scale, t, rng);
    const double fit = std::min(1.0, c.w * 0.9 / p.w);
    p.w *= fit;
    p.h *= fit;
    p.support = Support::Top;
    p.standsOn = c.seed;
    p.stand = c.y;
    p.isMirrored = sitter && p.isMirrored;
    p.y += PropPainter::SeatHeight(p) * p.h;
    // The feet hang above the floor, never below the carrier's own base.
    if (p.y > c.y - 2) return std::nullopt;
    const Box b = PropPainter::Bounds(p);
    if (!Inside(b) || b.y0 < 40) return std::nullopt;
    if (std::any_of(s.props.begin(), s.props.end(), [&](const Prop& q) {
            return (q.layer == Layer::Hanging || (q.layer == Layer::Wall && q.support != Support::Water)) &&
                   Intersects(Core(q), Core(p));
        }))
        return std::nullopt;
    return p;
}

// Free tops kept for the evidence of the stage and for things a difference puts down.
constexpr int kFreeTops = 3;

void AddTops(Scene& s, const Theme& t, Rng& rng, double share, int most = 1000) {
    const std::size_t n = s.props.size();
    int free = 0;
    for (const Prop& c : s.props) {
        if (PropPainter::TopHeight(c.kind) > 0 && c.support != Support::Top && !Carries(s, c)) ++free;
    }
    for (std::size_t i = 0; i < n && most > 0 && free > kFreeTops; ++i) {
        if (Carries(s, s.props[i]) || !rng.Chance(share)) continue;
        const auto p = TopFor(s, t, s.props[i], rng);
        if (!p) continue;
        if (s.props[i].kind == PropKind::Table) s.props[i].look |= kClearTop;
        s.props.push_back(*p);
        --most;
        --free;
    }
}

// People sitting on benches (and now and then on a crate or a barrel) where the set has people.
void SeatPeople(Scene& s, const Theme& t, Rng& rng) {
    const auto person = std::find_if(t.floor.begin(), t.floor.end(),
                                     [](const PropChoice& c) { return c.kind == PropKind::Person; });
    if (person == t.floor.end()) return;
    const std::size_t n = s.props.size();
    int free = 0;
    for (const Prop& c : s.props) {
        if (PropPainter::TopHeight(c.kind) > 0 && c.support != Support::Top && !Carries(s, c)) ++free;
    }
    for (std::size_t i = 0; i < n && free > kFreeTops; ++i) {
        const Prop& c = s.props[i];
        const double chance = c.kind == PropKind::Bench                                 ? 0.7
                              : c.kind == PropKind::Crate || c.kind == PropKind::Barrel ? 0.15
                                                                                        : 0;
        if (c.isFixed || Carries(s, c) || !rng.Chance(chance)) continue;
        const auto p = TopFor(s, t, c, rng, &*person);
        if (!p) continue;
        s.props.push_back(*p);
        --free;
    }
}

// Boats and buoys on the water between the horizon and the quay.
void AddWaterProps(Scene& s, const Theme& t, Rng& rng) {
    if (t.water.empty() || t.waterTop <= 0) return;
    const double top = s.floorY - t.waterTop * s.view.zoom;
    const int n = rng.Int(3, 5);
    for (int added = 0, tries = 0; added < n && tries < 60; ++tries) {
        const PropChoice& choice = PickChoice(t.water, rng);
        const double y = rng.Uniform(top + 40, s.floorY - 6);
        const double scale = (0.55 + 0.4 * (y - top) / (s.floorY - top)) * s.view.zoom;
        Prop p =
            MakeProp(choice, Layer::Wall,
                     rng.Uniform(choice.w * scale / 2 + 10, W - choice.w * scale / 2 - 10), y, scale, t, rng);
        p.support = Support::Water;
        const Box b = Core(p);
        if (b.y0 < 30 || std::any_of(s.props.begin(), s.props.end(), [&](const Prop& q) {
                return q.support == Support::Water && Core(q).GapTo(b) < 16;
            }))
            continue;
        s.props.push_back(p);
        ++added;
    }
}

const char* PropName(PropKind k) {
    static const char* const kNames[] = {"crate",       "barrel",       "person",        "hanging lamp",
                                         "street lamp", "poster",       "frame",         "chair",
                                         "table",       "plant",        "suitcase",      "bench",
                                         "wall clock",  "bookshelf",    "book stack",    "bottle",
                                         "vase",        "bunting",      "balloon",       "drum",
                                         "ball",        "umbrella",     "lantern",       "gear",
                                         "telescope",   "globe",        "bust",          "cat",
                                         "sack",        "rope",         "sign",          "candle",
                                         "chest",       "fruit basket", "stall",         "column",
                                         "grand clock", "music stand",  "spotlight",     "evidence",
                                         "shelf",       "clutter",      "juggling pins", "departure board",
                                         "anchor",      "harp",         "poppies",       "orrery",
                                         "amphora",     "cuckoo clock", "goods",         "bill board",
                                         "boat",        "theme prop"};
    return kNames[static_cast<int>(k)];
}

}  // namespace

std::string ChangeKey(const std::string& subject, Change::Kind kind) {
    return subject + " " + KindName(kind);
}

std::string SubjectOf(const Prop& p) {
    switch (p.kind) {
        case PropKind::WallClock:
        case PropKind::GrandClock:
        case PropKind::Cuckoo:
            return "clock";
        case PropKind::Poster:
        case PropKind::PosterBoard:
            return "poster";
        case PropKind::HangingLamp:
        case PropKind::StreetLamp:
        case PropKind::Lantern:
        case PropKind::Candle:
            return "lamp";
        case PropKind::BookStack:
        case PropKind::Bookshelf:
            return "books";
        case PropKind::Clutter:
        case PropKind::Goods:
            return "small things";
        case PropKind::Bunting:
            return "string of flags";
        case PropKind::ThemeProp:
            return Theme::DesignOf(p.design).name;
        default:
            return PropName(p.kind);
    }
}

namespace {

// Parts that read alike to a player share a subject: the hands of any clock, the picture on any
// bill, the goods on any stall or shelf.
std::string PartSubject(const PropPart& part) {
    const std::string name = part.name;
    if (name == "clock face and hands") return "clock hands";
    if (name == "bill picture") return "poster picture";
    if (name == "things on a shelf") return "goods";
    return name;
}

// Whether a design's filled shapes use its main colour, so that recolouring it shows.
bool DesignShowsMain(const Design& d) {
    return std::any_of(d.shapes.begin(), d.shapes.end(), [](const Shape& sh) {
        return (sh.ink == Ink::Main || sh.ink == Ink::Dark || sh.ink == Ink::Light) &&
               sh.kind != Shape::Kind::Line && sh.kind != Shape::Kind::Ring;
    });
}

// Whether the thing is drawn mostly in filled shapes, so that taking it away or putting it up
// shows as one solid change, not a thin rim of lines (a trapeze, a hook on a rope).
bool IsSolid(const Prop& p) {
    if (p.kind != PropKind::ThemeProp) return true;
    double filled = 0;
    for (const Shape& sh : Theme::DesignOf(p.design).shapes) {
        if (sh.kind == Shape::Kind::Line || sh.kind == Shape::Kind::Ring) continue;
        const double area = std::abs((sh.x1 - sh.x0) * (sh.y1 - sh.y0));
        filled += sh.kind == Shape::Kind::Rect
                      ? area
                      : area * 0.5;  // ellipses, domes and triangles cover about half
    }
    return filled >= 0.3;
}

std::string WhatOf(const Prop& p) {
    return p.kind == PropKind::ThemeProp ? Theme::DesignOf(p.design).name : PropName(p.kind);
}

// Divides the 1280 x 800 picture into 8 x 5 cells with nothing left over; with a size that does
// not divide evenly, the loops would skip a strip at the right or bottom.
constexpr int kCell = 160;

// Whether a cell of the picture is open sky or a window, where nothing needs to stand.
bool IsOpenCell(const Scene& s, const Theme& t, double px, double py) {
    // Under the shot's foreground (a door jamb, a counter's edge) nothing needs to stand.
    const Box clear = Backdrop::FrameClear(s);
    if (px < clear.x0 || px > clear.x1 || py < clear.y0 || py > clear.y1) return true;
    if (py >= s.floorY) return false;
    const double mx = SetX(s, px), my = SetY(s, py);
    // A cell mostly over a window or an opening counts as open.
    if (t.avoidX1 > t.avoidX0) {
        const double a = SetX(s, px - kCell / 2.0), b = SetX(s, px + kCell / 2.0);
        const double covered = std::min(std::max(a, b), t.avoidX1) - std::max(std::min(a, b), t.avoidX0);
        if (covered > 0.4 * std::abs(b - a)) return true;
    }
    // Above a potting shelf there is only glass.
    return t.wall.empty() || (t.wallReach > 0 && my < s.floorY - t.wallReach) ||
           (t.shelfHeight > 0 && my < s.floorY - t.shelfHeight - 40) ||
           (t.avoidX1 > t.avoidX0 && mx > t.avoidX0 && mx < t.avoidX1);
}

// An object fills a cell when it covers at least a twentieth of it: 1280 of 25600 pixels, such as
// 40 x 32. The sign tests are needed because two negative extents would multiply to a positive
// area.
bool Reaches(const Prop& p, const Box& cell) {
    const Box c = Core(p);
    const int ix = std::min(c.x1, cell.x1) - std::max(c.x0, cell.x0);
    const int iy = std::min(c.y1, cell.y1) - std::max(c.y0, cell.y0);
    return ix > 0 && iy > 0 && ix * iy >= cell.Width() * cell.Height() / 20;
}

// Dresses every bare cell: a shelf of small things on a bare stretch of wall, a little heap of
// things on bare floor. Nothing goes in front of a wall object or over another heap.
void FillBareCells(Scene& s, const Theme& t, Rng& rng) {
    // Heaps of small things round the feet of the larger ones, as in any lived-in place.
    const int heaps = rng.Int(5, 8);
    for (int added = 0, tries = 0; added < heaps && tries < 80; ++tries) {
        const PropChoice heap{PropKind::Clutter, 96, 64, 1};
        const double y = rng.Uniform(s.floorY + 30, H - 12);
        const double scale = DepthScale(s, y) * s.view.zoom;
        Prop p = MakeProp(heap, Layer::Floor, rng.Uniform(60, W - 60), y, scale, t, rng);
        const Box b = Core(p);
        if (std::any_of(s.props.begin(), s.props.end(), [&](const Prop& q) {
                return q.layer == Layer::Floor && Intersects(Core(q), b);  // in the gaps only
            }))
            continue;
        s.props.push_back(p);
        ++added;
    }
    for (int cy = 0; cy + kCell <= H; cy += kCell) {
        for (int cx = 0; cx + kCell <= W; cx += kCell) {
            const Box cell{cx, cy, cx + kCell, cy + kCell};
            const double mx = cx + kCell / 2.0, my = cy + kCell / 2.0;
            if (IsOpenCell(s, t, mx, my)) continue;
            if (std::any_of(s.props.begin(), s.props.end(), [&](const Prop& p) { return Reaches(p, cell); }))
                continue;
            for (int tries = 0; tries < 30; ++tries) {
                Prop p;
                const bool hangInstead =
                    tries >= 12 && tries < 18 && !t.hanging.empty() && cell.y1 <= s.floorY - 100;
                if (my < s.floorY - 30 && !hangInstead) {
                    // A shelf on the bare wall; later tries take a narrower one anywhere it still
                    // covers much of the cell, closer to its neighbours.
                    const PropChoice shelf{PropKind::Shelf,
                                           tries < 6    ? 140.0
                                           : tries < 12 ? 104.0
                                           : tries < 24 ? 90.0
                                                        : 72.0,
                                           74, 1};
                    const double y = std::min<double>(cell.y1 - 10 - (tries >= 18 ? rng.Uniform(0, 60) : 0),
                                                      s.floorY - 40);
                    const double x = tries < 6 ? mx + rng.Uniform(-20, 20) : mx + rng.Uniform(-60, 60);
                    const int gap = tries < 12 ? 10 : tries < 24 ? 3 : 0;
                    p = MakeProp(shelf, Layer::Wall, x, y, rng.Uniform(0.9, 1.05), t, rng);
                    p.x = std::clamp(p.x, p.w / 2 + 6, W - p.w / 2 - 6);
                    if (!WallAllows(s, t, p)) continue;
                    const Box b = Core(p);
                    if (std::any_of(s.props.begin(), s.props.end(), [&](const Prop& q) {
                            return q.layer != Layer::Floor && Core(q).GapTo(b) < gap;
                        }))
                        continue;
                } else if (my < s.floorY - 30) {
                    // High up, where a shelf does not fit among the lamps: something hangs there.
                    const PropChoice& choice = PickChoice(t.hanging, rng);
                    if (choice.kind == PropKind::Bunting) continue;
                    p = MakeProp(choice, Layer::Hanging, mx + rng.Uniform(-30, 30), 0,
                                 rng.Uniform(0.8, 1.0) * s.view.zoom, t, rng);
                    p.y = std::max(p.h, cell.y1 - rng.Uniform(0, 40));
                    if (!HangsOnACord(choice.kind))
                        p.y = p.h + (choice.kind == PropKind::Balloon ? rng.Uniform(2, 12) : 0);
                    p.isFixed = PropPainter::IsGlowing(choice.kind);
                    const Box b = Core(p);
                    if (b.x0 < 0 || b.x1 > W ||
                        std::any_of(s.props.begin(), s.props.end(), [&](const Prop& q) {
                            return (q.layer == Layer::Wall &&
                                    Intersects(Core(q), {b.x0 - 10, 0, b.x1 + 10, b.y1 + 10})) ||
                                   (q.layer == Layer::Hanging && Core(q).GapTo(b) < 30);
                        }))
                        continue;
                } else {
                    const PropChoice heap{PropKind::Clutter, 96, 64, 1};
                    const double y = std::clamp<double>(cell.y1 - rng.Uniform(10, 50), s.floorY + 30, H - 12);
                    p = MakeProp(heap, Layer::Floor, mx + rng.Uniform(-30, 30), y, DepthScale(s, y), t, rng);
                    const Box b = Core(p);
                    if (std::any_of(s.props.begin(), s.props.end(), [&](const Prop& q) {
                            return q.layer == Layer::Floor && OverlapShare(Core(q), b) > (tries < 6    ? 0.3
                                                                                          : tries < 12 ? 0.6
                                                                                                       : 0.9);
                        }))
                        continue;
                }
                s.props.push_back(p);
                break;
            }
        }
    }
}

}  // namespace

const char* KindName(Change::Kind kind) {
    static const char* const kNames[] = {"removed",  "added",    "recoloured", "resized", "moved",
                                         "mirrored", "evidence", "part",       "backdrop"};
    return kNames[static_cast<int>(kind)];
}

std::vector<std::size_t> SceneBuilder::DrawOrder(const Scene& scene) {
    std::vector<std::size_t> order(scene.props.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Prop &pa = scene.props[a], &pb = scene.props[b];
        if (pa.layer != pb.layer) return pa.layer < pb.layer;
        return DrawKey(pa) < DrawKey(pb);
    });
    return order;
}

// Sums nameable pieces and not objects, so a single shelf can add several.
int SceneBuilder::ItemCount(const Scene& scene) {
    int n = 0;
    for (const Prop& p : scene.props) n += PropPainter::Pieces(p);
    return n;
}

// Walks the same grid with the same tests as FillBareCells, and the two must stay in step for the
// count to show what that function could not fill.
int SceneBuilder::EmptyCells(const Scene& scene) {
    const Theme& t = Theme::ForEpisode(scene.episode);
    int empty = 0;
    for (int cy = 0; cy + kCell <= H; cy += kCell) {
        for (int cx = 0; cx + kCell <= W; cx += kCell) {
            const Box cell{cx, cy, cx + kCell, cy + kCell};
            if (IsOpenCell(scene, t, cx + kCell / 2.0, cy + kCell / 2.0)) continue;
            if (std::none_of(scene.props.begin(), scene.props.end(),
                             [&](const Prop& p) { return Reaches(p, cell); }))
                ++empty;
        }
    }
    return empty;
}

int SceneBuilder::Unsupported(const Scene& scene) {
    const Theme& t = Theme::ForEpisode(scene.episode);
    const auto supported = [&](const Prop& p) {
        switch (p.support) {
            case Support::Floor:
                return p.layer == Layer::Floor && p.y >= scene.floorY - 2 && p.y <= H + 10;
            case Support::Wall: {
                // On the wall above the floor line, clear of windows and open sky, or on the
                // set's own long shelf (the greenhouse's potting shelf along the glass).
                const bool onSetShelf =
                    t.shelfHeight > 0 && std::abs(p.y - (scene.floorY - t.shelfHeight * scene.view.zoom)) < 2;
                return p.layer == Layer::Wall && p.y <= scene.floorY + 2 &&
                       (onSetShelf || !IsOpenCell(scene, t, p.x, p.y - p.h / 2));
            }
            case Support::Ceiling:
                return p.layer == Layer::Hanging && (PropPainter::HasCord(p) || p.y - p.h <= 14);
            case Support::Water:
                return t.waterTop > 0 && p.y <= scene.floorY &&
                       p.y >= scene.floorY - t.waterTop * scene.view.zoom;
            case Support::Top:
                return std::any_of(scene.props.begin(), scene.props.end(), [&](const Prop& c) {
                    return c.seed == p.standsOn && PropPainter::TopHeight(c.kind) > 0 &&
                           std::abs(c.y - PropPainter::TopHeight(c.kind) * c.h -
                                    (p.y - PropPainter::SeatHeight(p) * p.h)) < 2 &&
                           std::abs(c.x - p.x) <= c.w / 2;
                });
        }
        return false;
    };
    return static_cast<int>(
        std::count_if(scene.props.begin(), scene.props.end(), [&](const Prop& p) { return !supported(p); }));
}

int SceneBuilder::OffWall(const Scene& scene) {
    const Theme& t = Theme::ForEpisode(scene.episode);
    return static_cast<int>(std::count_if(scene.props.begin(), scene.props.end(), [&](const Prop& p) {
        if (!IsPictureOnWall(p.kind)) return false;
        return !t.hasWall || p.layer != Layer::Wall || p.support != Support::Wall ||
               IsOpenCell(scene, t, p.x, p.y - p.h / 2);
    }));
}

int SceneBuilder::UniqueProps(const Scene& scene) {
    std::vector<int> kinds;
    for (const Prop& p : scene.props)
        kinds.push_back(p.kind == PropKind::ThemeProp ? 1000 + p.design : int(p.kind));
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    return static_cast<int>(std::count_if(kinds.begin(), kinds.end(), [](int k) { return k >= 1000; }));
}

namespace {

// Heaps of small things on the floor, base between yMin and yMax, each over the floor objects
// by at most maxShare of the smaller, until the picture holds `target` things.
struct HeapRun {
    int tries, target;
    PropChoice heap;
    double yMin, yMax, maxShare;
};
void AddHeaps(Scene& s, const Theme& t, Rng& rng, const HeapRun& run) {
    for (int tries = 0; tries < run.tries && SceneBuilder::ItemCount(s) < run.target; ++tries) {
        const double y = rng.Uniform(run.yMin, run.yMax);
        Prop p = MakeProp(run.heap, Layer::Floor, rng.Uniform(60, W - 60), y, DepthScale(s, y) * s.view.zoom,
                          t, rng);
        const Box b = Core(p);
        if (std::any_of(s.props.begin(), s.props.end(), [&](const Prop& q) {
                return q.layer == Layer::Floor && OverlapShare(Core(q), b) > run.maxShare;
            }))
            continue;
        s.props.push_back(p);
    }
}

// Things of the dressing until the picture holds about `target` nameable things: goods on free
// tops first, then heaps on the floor.
void DressToTarget(Scene& s, const Theme& t, Rng& rng, int target) {
    for (int round = 0; round < 6 && SceneBuilder::ItemCount(s) < target; ++round) AddTops(s, t, rng, 0.5, 3);
    // More pots along the set's own shelf.
    for (int tries = 0;
         tries < 40 && t.shelfHeight > 0 && !t.wall.empty() && SceneBuilder::ItemCount(s) < target; ++tries) {
        Prop p = WallProp(s, t, PickChoice(t.wall, rng), rng);
        const Box b = Core(p);
        if (!WallAllows(s, t, p) || std::any_of(s.props.begin(), s.props.end(), [&](const Prop& q) {
                return q.layer != Layer::Floor && Core(q).GapTo(b) < 8;
            }))
            continue;
        s.props.push_back(p);
    }
    // Shelves of books and bottles on the free stretches of wall.
    for (int tries = 0; tries < 60 && SceneBuilder::ItemCount(s) < target; ++tries) {
        const PropChoice shelf{PropKind::Shelf, 140, 74, 1};
        const double y = rng.Uniform(150, s.floorY - 40);
        Prop p = MakeProp(shelf, Layer::Wall, rng.Uniform(80, W - 80), y, rng.Uniform(0.9, 1.05), t, rng);
        if (IsOpenCell(s, t, p.x, p.y - p.h / 2) || !WallAllows(s, t, p)) continue;
        const Box b = Core(p);
        if (std::any_of(s.props.begin(), s.props.end(), [&](const Prop& q) {
                return q.layer != Layer::Floor ? Core(q).GapTo(b) < 12 : Intersects(Core(q), b);
            }))
            continue;
        s.props.push_back(p);
    }
    AddHeaps(s, t, rng, {240, target, {PropKind::Clutter, 96, 64, 1}, s.floorY + 30, H - 12, 0.25});
    // Last, heaps in the gaps between the things at the back, partly behind them.
    AddHeaps(s, t, rng, {200, 84, {PropKind::Clutter, 90, 60, 1}, s.floorY + 24, (s.floorY + H) / 2, 0.5});
}

// Whether the object is all that keeps some cell of the picture from being bare.
bool SoleFiller(const Scene& s, std::size_t index) {
    const Theme& t = Theme::ForEpisode(s.episode);
    for (int cy = 0; cy + kCell <= H; cy += kCell) {
        for (int cx = 0; cx + kCell <= W; cx += kCell) {
            const Box cell{cx, cy, cx + kCell, cy + kCell};
            if (!Reaches(s.props[index], cell) || IsOpenCell(s, t, cx + kCell / 2.0, cy + kCell / 2.0))
                continue;
            bool other = false;
            for (std::size_t j = 0; j < s.props.size() && !other; ++j)
                other = j != index && Reaches(s.props[j], cell);
            if (!other) return true;
        }
    }
    return false;
}

// A picture holds at most kMostItems things; beyond that heaps and goods go first.
constexpr int kMostItems = 136;
void TrimToMost(Scene& s) {
    for (std::size_t i = s.props.size(); i-- > 0 && SceneBuilder::ItemCount(s) > kMostItems;) {
        const Prop& p = s.props[i];
        if ((p.kind == PropKind::Clutter || (p.kind == PropKind::Goods && p.support == Support::Top)) &&
            !SoleFiller(s, i))
            s.props.erase(s.props.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::size_t i = s.props.size(); i-- > 0 && SceneBuilder::ItemCount(s) > kMostItems;) {
        if (s.props[i].kind == PropKind::Shelf && !Carries(s, s.props[i]) && !SoleFiller(s, i))
            s.props.erase(s.props.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Still too many (a library of full book cases): clusters of several things go next.
    for (std::size_t i = s.props.size(); i-- > 0 && SceneBuilder::ItemCount(s) > kMostItems;) {
        const Prop& p = s.props[i];
        if (!p.isFixed && PropPainter::Pieces(p) > 2 && !Carries(s, p) && !SoleFiller(s, i))
            s.props.erase(s.props.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Looks at the same place another way: the props move with the set; what leaves the picture is
// taken away, together with whatever stood on it.
void ApplyView(Scene& s, const View& view) {
    const View old = s.view;
    const double f = view.zoom / old.zoom;
    for (Prop& p : s.props) {
        p.x = PicX(view, SetX(old, p.x));
        if (view.isMirrored != old.isMirrored) p.isMirrored = !p.isMirrored;
        p.y = s.floorY + (p.y - s.floorY) * f;
        if (p.support == Support::Top) p.stand = s.floorY + (p.stand - s.floorY) * f;
        if (p.layer == Layer::Hanging) p.y = std::max(p.h * f, p.y);  // still from the ceiling
        p.w *= f;
        p.h *= f;
    }
    s.view = view;
    std::vector<std::uint64_t> gone;
    for (const Prop& p : s.props) {
        const Box b = Core(p);
        // Set pieces may run off the edge; anything else is in the picture whole or not at all.
        const Box clear = Backdrop::FrameClear(s);
        const bool hidden = b.CentreX() < clear.x0 || b.CentreX() > clear.x1 || b.CentreY() < clear.y0 ||
                            b.CentreY() > clear.y1;
        if (p.isFixed
                ? (b.x1 < 40 || b.x0 > W - 40)
                : (hidden || b.x0 < 0 || b.x1 > W || b.y1 > H + 4 || (p.layer != Layer::Hanging && b.y0 < 0)))
            gone.push_back(p.seed);
    }
    std::erase_if(s.props, [&](const Prop& p) {
        return std::find(gone.begin(), gone.end(), p.seed) != gone.end() ||
               (p.support == Support::Top && std::find(gone.begin(), gone.end(), p.standsOn) != gone.end());
    });
}

}  // namespace

Scene SceneBuilder::BuildFresh(int episode, int stage, int variant, const Shot* view) {
    const Theme& t = Theme::ForEpisode(episode);
    Scene s;
    s.episode = episode;
    s.stage = stage;
    s.seed = variant == 0
                 ? Rng::SeedOf("stage", episode, stage)
                 : Rng::SeedOf("stage-variant", episode, static_cast<std::uint64_t>(stage * 64 + variant));
    Rng rng(s.seed);
    // The place seen through the stage's composed view: its floor line, its time of day.
    const Shot& shot = view ? *view : t.ShotFor(stage);
    s.floorY = t.floorY + shot.floorShift + rng.Uniform(-18, 18);
    s.dawn = shot.dawn;
    s.isLampsLit = shot.dawn < 0.6;
    AddSetPieces(s, t, rng);
    AddWallProps(s, t, rng);
    AddWaterProps(s, t, rng);
    AddHanging(s, t, rng);
    // Sets with a bare wall or ceiling get more on the floor, so every scene stays busy.
    AddFloorProps(s, t, rng, rng.Int(24, 30) + (t.wall.empty() ? 5 : 0) + (t.hanging.empty() ? 2 : 0));
    SeatPeople(s, t, rng);
    AddTops(s, t, rng, 0.45);
    // Then the camera moves to the view's place: what the close view leaves out goes, and what
    // the foreground hides whole; the small things are dressed in at the view's scale.
    s.shot = shot;
    ApplyView(s, shot.view);
    FillBareCells(s, t, rng);
    DressToTarget(s, t, rng, rng.Int(90, 110));
    TrimToMost(s);
    return s;
}

Scene SceneBuilder::Evolve(const Scene& previous, int stage, int variant) {
    const Theme& t = Theme::ForEpisode(previous.episode);
    Scene s = previous;
    s.stage = stage;
    Rng rng(Rng::SeedOf("evolve", previous.episode, static_cast<std::uint64_t>(stage * 64 + variant)));
    // Later that night: the sky turns towards dawn and the lamps go out (or the reverse).
    s.dawn = previous.dawn < 0.5 ? 0.7 : 0.0;
    s.isLampsLit = !previous.isLampsLit;
    // And seen another way: closer in, or from further along, never the view of the stage before.
    // A small zoom only: the things grow with it, and a difference must fit a tap.
    // The same composed view (the same place, changed): its camera mirrored or moved along.
    const View& base = previous.shot.view;
    const View kViews[] = {{base.zoom, base.panX, !base.isMirrored},
                           {base.zoom * 1.06, base.panX + 55, base.isMirrored},
                           {base.zoom * 1.06, base.panX - 55, base.isMirrored},
                           {base.zoom, base.panX + 55, !base.isMirrored},
                           {base.zoom, base.panX - 55, !base.isMirrored}};
    std::vector<View> others;
    for (const View& v : kViews) {
        if (!(v == previous.view)) others.push_back(v);
    }
    ApplyView(s, others[rng.Pick(others.size())]);
    // Things on a support move and go with it.
    const auto moveWith = [&](std::uint64_t carrier, double dx) {
        for (Prop& q : s.props) {
            if (q.support == Support::Top && q.standsOn == carrier) q.x += dx;
        }
    };
    std::vector<std::size_t> movable;
    for (std::size_t i = 0; i < s.props.size(); ++i) {
        if (s.props[i].layer == Layer::Floor && s.props[i].support == Support::Floor && !s.props[i].isFixed)
            movable.push_back(i);
    }
    const int moves = std::min<int>(rng.Int(4, 6), static_cast<int>(movable.size()));
    for (int m = 0; m < moves; ++m) {
        Prop& p = s.props[movable[rng.Pick(movable.size())]];
        const double dx = rng.Uniform(60, 170) * (rng.Chance(0.5) ? -1 : 1);
        const double x = std::clamp(p.x + dx, p.w / 2 + 12, W - p.w / 2 - 12);
        moveWith(p.seed, x - p.x);
        p.x = x;
    }
    for (int r = 0; r < 2 && !movable.empty(); ++r) {
        // What is taken away is something standing free, not a bench someone sits on.
        std::vector<std::size_t> bare;
        for (std::size_t i : movable) {
            if (!Carries(s, s.props[i])) bare.push_back(i);
        }
        const std::vector<std::size_t>& pool = bare.empty() ? movable : bare;
        const std::uint64_t seed = s.props[pool[rng.Pick(pool.size())]].seed;
        std::erase_if(s.props, [&](const Prop& q) {
            return q.seed == seed || (q.support == Support::Top && q.standsOn == seed);
        });
        movable.clear();
        for (std::size_t i = 0; i < s.props.size(); ++i) {
            if (s.props[i].layer == Layer::Floor && s.props[i].support == Support::Floor &&
                !s.props[i].isFixed)
                movable.push_back(i);
        }
    }
    AddFloorProps(s, t, rng, 2);
    AddTops(s, t, rng, 0.4);
    FillBareCells(s, t, rng);
    DressToTarget(s, t, rng, rng.Int(90, 110));
    TrimToMost(s);
    return s;
}

bool SceneBuilder::HasRoom(const Scene& scene, const StageNeeds& needs,
                           const std::vector<std::string>& banned) {
    // Room for several different sets, so that the tries the pixels throw out can be replaced.
    int fits = 0;
    for (std::uint64_t attempt = 0; attempt < 12 && fits < 3; ++attempt) {
        // One difference more than needed: a dressed scene must leave slack for the tries the
        // pixels throw out.
        if (MakeStage(scene, needs.count + 1, needs.evidence, attempt, {}, banned)) ++fits;
    }
    return fits >= 3;
}

Scene SceneBuilder::BuildBase(int episode, int stage, const std::vector<bool>& changeFlags,
                              const std::vector<StageNeeds>& needs) {
    const bool grows =
        stage > 1 && static_cast<std::size_t>(stage - 1) < changeFlags.size() && changeFlags[stage - 1];
    if (grows) {
        const Scene previous = BuildBase(episode, stage - 1, changeFlags, needs);
        return BuildAfter(episode, stage, changeFlags, needs, &previous, {}, 0);
    }
    return BuildAfter(episode, stage, changeFlags, needs, nullptr, {}, 0);
}

Scene SceneBuilder::BuildAfter(int episode, int stage, const std::vector<bool>& changeFlags,
                               const std::vector<StageNeeds>& needs, const Scene* previous,
                               const std::vector<std::string>& banned, int firstVariant) {
    constexpr int kVariants = 48;
    const StageNeeds need =
        static_cast<std::size_t>(stage - 1) < needs.size() ? needs[stage - 1] : StageNeeds{};
    const bool grows = previous && stage > 1 && static_cast<std::size_t>(stage - 1) < changeFlags.size() &&
                       changeFlags[stage - 1];
    if (grows) {
        // A grown stage keeps most of the place: only the first of its ways of growing.
        for (int v = firstVariant; v < firstVariant + kVariants / 2; ++v) {
            Scene s = Evolve(*previous, stage, v);
            if (HasRoom(s, need, banned)) return s;
        }
        // None has room for sure: the way of growing that keeps the most of the place.
        Scene best = Evolve(*previous, stage, 0);
        for (int v = 1; v < kVariants / 2; ++v) {
            Scene s = Evolve(*previous, stage, v);
            if (s.props.size() > best.props.size()) best = std::move(s);
        }
        return best;
    }
    // The stage's own view first; where none of its layouts has room, the place's other views,
    // never the one of the stage before.
    // Before another view, the stage's own without its foreground (the same camera, time and
    // grade), which leaves the picture's edges free.
    const Theme& t = Theme::ForEpisode(episode);
    std::vector<Shot> shots;
    for (std::size_t k = 0; k < t.views.size(); ++k) {
        const Shot& shot = t.ShotFor(stage + static_cast<int>(k));
        if (previous && shot.name == previous->shot.name) continue;
        if (std::none_of(shots.begin(), shots.end(), [&](const Shot& o) { return o.name == shot.name; })) {
            shots.push_back(shot);
            if (shots.size() == 1 && shot.frame != Foreground::None) {
                shots.push_back(shot);
                shots.back().frame = Foreground::None;
            }
        }
    }
    constexpr int kPerView = 12;
    for (const Shot& shot : shots) {
        for (int v = firstVariant; v < firstVariant + kPerView; ++v) {
            Scene s = BuildFresh(episode, stage, v, &shot);
            if (HasRoom(s, need, banned)) return s;
        }
    }
    return BuildFresh(episode, stage, 0, &shots.front());
}

bool SceneBuilder::WantsBackdropChange(const Scene& base) {
    const double late = (std::clamp(base.stage, 1, 10) - 1) / 9.0;
    Rng rng(Rng::SeedOf("set difference", base.seed,
                        static_cast<std::uint64_t>(base.episode * 100 + base.stage)));
    return rng.Chance(0.3 + 0.5 * late);
}

std::vector<SetMark> SceneBuilder::BackdropOptions(const Scene& base, const std::vector<Box>& taken,
                                                   std::uint64_t attempt) {
    Rng rng(Rng::SeedOf("set marks", base.seed, attempt));
    std::vector<SetMark> out;
    for (const SetMark& m : Backdrop::MarkOptions(base, rng)) {
        const Box b = Backdrop::MarkBounds(m);
        if (!Playable(base, b) || !FitsTapArea(b) || !FarFromAll(b, taken)) continue;
        // Marks lie under every object: anything reaching over one, its outline, shadow or
        // cord included, would hide part of it.
        const bool hidden = std::any_of(base.props.begin(), base.props.end(), [&](const Prop& p) {
            return Intersects(Tight(p), b) || Intersects(PropPainter::Bounds(p), b);
        });
        if (!hidden) out.push_back(m);
    }
    // In the order a stage tries them: a kind of the set's at random, then a place of that kind.
    std::vector<std::vector<SetMark>> byKind(SetMark::kKindCount);
    for (const SetMark& m : out) byKind[static_cast<int>(m.kind)].push_back(m);
    std::erase_if(byKind, [](const std::vector<SetMark>& v) { return v.empty(); });
    out.clear();
    while (!byKind.empty()) {
        const std::size_t k = rng.Pick(byKind.size());
        auto& places = byKind[k];
        const std::size_t i = rng.Pick(places.size());
        out.push_back(places[i]);
        places.erase(places.begin() + static_cast<std::ptrdiff_t>(i));
        if (places.empty()) byKind.erase(byKind.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return out;
}

std::optional<StageScenes> SceneBuilder::MakeStage(const Scene& base, int count,
                                                   const std::vector<std::string>& evidence,
                                                   std::uint64_t attempt, const std::vector<Box>& avoid,
                                                   const std::vector<std::string>& bannedSubjects,
                                                   bool strictRamp) {
    const Theme& t = Theme::ForEpisode(base.episode);
    Rng rng(Rng::SeedOf("differences", base.seed, attempt));
    const auto IsBanned = [&](const std::string& subject, Change::Kind kind) {
        const std::string key = ChangeKey(subject, kind);
        return std::any_of(bannedSubjects.begin(), bannedSubjects.end(),
                           [&](const std::string& b) { return b == key || b == subject; });
    };
    StageScenes out{base, base, {}};
    std::vector<Box> taken;
    std::vector<bool> used(base.props.size(), false);

    // What is drawn after each object: a candidate must not be covered, before or after.
    const auto order = DrawOrder(base);
    std::vector<std::size_t> rank(base.props.size());
    for (std::size_t r = 0; r < order.size(); ++r) rank[order[r]] = r;
    // Things standing on the object move and go with it, but a recolour or a part edit shows
    // round them, so they count as covering it only then.
    // In a dressed scene most things are a little behind something; a change may be covered at
    // its edge (a fifth of it at most), and the pixels prove afterwards that it still reads.
    const auto uncoveredBox = [&](std::size_t index, const Box& a, const Box& b, bool ownTopsCover = true) {
        const auto area = [](const Box& x) { return std::max(1.0, double(x.Width()) * x.Height()); };
        const auto overlap = [](const Box& x, const Box& y) {
            return double(std::max(0, std::min(x.x1, y.x1) - std::max(x.x0, y.x0))) *
                   std::max(0, std::min(x.y1, y.y1) - std::max(x.y0, y.y0));
        };
        double coverA = 0, coverB = 0;
        for (std::size_t j = 0; j < base.props.size(); ++j) {
            if (j == index || rank[j] < rank[index]) continue;
            if (!ownTopsCover && base.props[j].support == Support::Top &&
                base.props[j].standsOn == base.props[index].seed)
                continue;
            const Box c = Core(base.props[j]);
            coverA += overlap(c, a);
            coverB += overlap(c, b);
        }
        return coverA <= 0.2 * area(a) && coverB <= 0.2 * area(b);
    };
    const auto uncovered = [&](std::size_t index, const Prop& changed, bool ownTopsCover) {
        return uncoveredBox(index, Core(base.props[index]), Core(changed), ownTopsCover);
    };

    const auto ruledOut = [&](const Box& b) {
        return std::any_of(avoid.begin(), avoid.end(),
                           [&](const Box& a) { return b.Contains(a.CentreX(), a.CentreY(), 0); });
    };
    std::vector<std::size_t> removedFromFirst, removedFromSecond;
    std::vector<Prop> addedToFirst, addedToSecond;

    // A free top (a table, a crate, a shelf board) where a piece of evidence can lie in plain view:
    // nothing drawn after its support covers it.
    // When no free top is left, a laden one is cleared for it (in both versions alike).
    std::vector<std::size_t> supports, laden, clearedForEvidence;
    for (std::size_t i = 0; i < base.props.size(); ++i) {
        const Prop& c = base.props[i];
        if (PropPainter::TopHeight(c.kind) <= 0 || c.support == Support::Top) continue;
        (Carries(base, c) ? laden : supports).push_back(i);
    }
    const auto onSupport = [&](bool low) -> std::optional<std::pair<Prop, std::size_t>> {
        std::vector<std::size_t> shuffled = supports;
        for (std::size_t k = shuffled.size(); k > 1; --k) std::swap(shuffled[k - 1], shuffled[rng.Pick(k)]);
        std::vector<std::size_t> second = laden;
        for (std::size_t k = second.size(); k > 1; --k) std::swap(second[k - 1], second[rng.Pick(k)]);
        shuffled.insert(shuffled.end(), second.begin(), second.end());
        for (const std::size_t i : shuffled) {
            const Prop& c = base.props[i];
            Prop p;
            p.kind = PropKind::Evidence;
            p.layer = c.layer;
            p.w = p.h = std::clamp(c.w * 0.8, 64.0, 88.0);
            p.x = c.x;
            p.y = c.y - PropPainter::TopHeight(c.kind) * c.h;
            p.support = Support::Top;
            p.standsOn = c.seed;
            p.stand = c.y;
            p.seed = rng.Next();
            const Box b = PropPainter::Bounds(p);
            if (!Playable(base, b) || !FitsTapArea(b) || (b.CentreY() > H * 0.75 && !low) ||
                !FarFromAll(Tight(p), taken) || ruledOut(b))
                continue;
            if (!uncoveredBox(i, Core(p), Core(p), false)) continue;
            return std::pair{p, i};
        }
        return std::nullopt;
    };

    for (std::size_t e = 0; e < evidence.size() && static_cast<int>(e) < count; ++e) {
        // Evidence lies on tables, crates and shelves or in the middle of the floor, never in the
        // bottom quarter where a player would learn to look first.
        std::optional<Prop> p;
        const auto putOnSupport = [&](bool low) {
            if (auto on = onSupport(low)) {
                p = on->first;
                // Both versions clear the middle of the support for it.
                out.first.props[on->second].look |= kClearTop;
                out.second.props[on->second].look |= kClearTop;
                for (std::size_t j = 0; j < base.props.size(); ++j) {
                    if (base.props[j].support == Support::Top &&
                        base.props[j].standsOn == base.props[on->second].seed)
                        clearedForEvidence.push_back(j);
                }
                std::erase(supports, on->second);
                std::erase(laden, on->second);
            }
        };
        const bool supportFirst = rng.Chance(0.7);
        if (supportFirst) putOnSupport(false);
        if (!p) {
            PropChoice choice{PropKind::Evidence, 74, 60, 1};
            for (int tries = 0; tries < 4 && (!p || ruledOut(PropPainter::Bounds(*p))); ++tries)
                p = PlaceFree(base, t, choice, false, taken, rng, H * 0.75 + 20);
            if (p && ruledOut(PropPainter::Bounds(*p))) p.reset();
            if (p) {
                p->w = std::max(p->w, 88.0);
                p->h = std::max(p->h, 88.0);
            }
        }
        if (!p && !supportFirst) putOnSupport(false);
        // Only when the rest of the picture has no place for it, in the bottom quarter.
        if (!p) putOnSupport(true);
        if (!p) {
            p = PlaceFree(base, t, PropChoice{PropKind::Evidence, 74, 60, 1}, false, taken, rng);
            if (p && ruledOut(PropPainter::Bounds(*p))) p.reset();
            if (p) p->w = p->h = std::max(p->w, 88.0);
        }
        if (!p) return std::nullopt;
        p->kind = PropKind::Evidence;
        p->variant = evidence[e];
        p->main = t.accents[rng.Pick(t.accents.size())].Mix(Color::Hex(0xd9534f), 0.5);
        const Box b = PropPainter::Bounds(*p);
        taken.push_back(Tight(*p));
        (rng.Chance(0.5) ? addedToSecond : addedToFirst).push_back(*p);
        out.changes.push_back({Change::Kind::Evidence, b, static_cast<int>(e) + 1, evidence[e], "evidence"});
    }

    // A difference of the set itself, on stages that carry one, comes before the objects'
    // so they keep their distance from it.
    if (static_cast<int>(out.changes.size()) < count && WantsBackdropChange(base)) {
        for (const SetMark& m : BackdropOptions(base, taken, attempt)) {
            const Box b = Backdrop::MarkBounds(m);
            if (ruledOut(b) || IsBanned(Backdrop::MarkName(m.kind), Change::Kind::Backdrop)) continue;
            const bool inSecond = rng.Chance(0.5);
            (inSecond ? out.second : out.first).marks.push_back(m);
            if (m.isPaired) {  // a window dark in one version, lit in the other
                SetMark other = m;
                other.isLit = !m.isLit;
                (inSecond ? out.first : out.second).marks.push_back(other);
            }
            taken.push_back(b);
            std::string what = Backdrop::MarkName(m.kind);
            if (m.kind == SetMark::Kind::Window) what += m.isLit ? " lit" : " dark";
            out.changes.push_back({Change::Kind::Backdrop, b, 0, what, Backdrop::MarkName(m.kind)});
            break;
        }
    }

    // Every change that could be made, then a greedy pick that favours small changes so that
    // up to eight fit at the required distance, with no kind used more than a third of the time.
    using Kind = Change::Kind;
    struct Candidate {
        Kind kind;
        std::size_t index;  // object changed (unused for Added)
        Prop after;
        Box box, tight;
        double order;
        std::string what;
        std::vector<std::size_t> group = {};  // things on its top that go or move with it
        std::string subject = {};
    };
    std::vector<Candidate> candidates;
    // Part-level edits: one part of an object (set pieces included) drawn another way.
    for (std::size_t i = 0; i < base.props.size(); ++i) {
        const Prop& p = base.props[i];
        for (const PropPart& part : PropPainter::Parts(p)) {
            Prop q = p;
            q.look ^= part.bit;
            const Box b = PropPainter::PartBounds(p, part);
            if (!Playable(base, b) || !FitsTapArea(b) || b.Width() < 66 || b.Height() < 66 ||
                !FarFromAll(b, taken) || !uncoveredBox(i, b, b, false))
                continue;
            // A part's subject is the part ("lamp shade", "clock hands"): a stage may take a
            // lamp away and change another's shade, never two shades.
            candidates.push_back(
                {Kind::Part, i, q, b, b, 0, WhatOf(p) + ": " + part.name, {}, PartSubject(part)});
        }
    }
    for (std::size_t i = 0; i < base.props.size(); ++i) {
        const Prop& p = base.props[i];
        const bool small = p.support == Support::Top ? p.w < 56 || p.h < 44 : p.w < 60 || p.h < 60;
        if (p.isFixed || small || std::max(p.w, p.h) > 330) continue;
        std::vector<std::size_t> group;
        for (std::size_t j = 0; j < base.props.size(); ++j) {
            if (base.props[j].support == Support::Top && base.props[j].standsOn == p.seed) group.push_back(j);
        }
        std::vector<std::pair<Kind, Prop>> edits;
        edits.push_back({Kind::Removed, p});
        // A clock's or a frame's own colour is only its rim: recolouring it is a thin ring.
        // Some things are drawn in fixed materials only: a recolour would not show at all.
        const bool rimOnly = p.kind == PropKind::WallClock || p.kind == PropKind::Frame ||
                             p.kind == PropKind::GrandClock || p.kind == PropKind::Orrery ||
                             p.kind == PropKind::Anchor || p.kind == PropKind::Amphora ||
                             p.kind == PropKind::Poppies || p.kind == PropKind::Cuckoo ||
                             (p.kind == PropKind::ThemeProp && !DesignShowsMain(Theme::DesignOf(p.design)));
        if (!rimOnly) {
            Prop q = p;
            std::vector<Color> options;
            const auto& natural = PropPainter::NaturalColours(p.kind);
            for (const Color& c : natural.empty() ? t.mains : natural) {
                if (std::abs(c.Luminance() - p.main.Luminance()) > 0.22) options.push_back(c);
            }
            q.main = options.empty() ? p.main.Shade(p.main.Luminance() > 0.45 ? -0.55 : 0.5)
                                     : options[rng.Pick(options.size())];
            edits.push_back({Kind::Recoloured, q});
        }
        for (double f : {1.32, 0.7}) {
            Prop q = p;
            q.w *= f;
            q.h *= f;
            edits.push_back({Kind::Resized, q});
        }
        for (double dir : {-1.0, 1.0}) {
            Prop q = p;
            q.x += p.w * rng.Uniform(0.5, 0.8) * dir;
            edits.push_back({Kind::Moved, q});
        }
        if (PropPainter::MirrorShows(p.kind)) {
            Prop q = p;
            q.isMirrored = !p.isMirrored;
            edits.push_back({Kind::Mirrored, q});
        }
        for (auto& [kind, q] : edits) {
            // Taking away or moving a hanging thing changes its cord too, which would pull the
            // spot off the object and onto the cord.
            // A thing high up on a short line fits a tap with its cord.
            if (PropPainter::HasCord(p) &&
                (kind == Kind::Removed || kind == Kind::Moved || kind == Kind::Resized) &&
                (!IsSolid(p) || !FitsTapArea(Union(PropPainter::Bounds(p), PropPainter::Bounds(q)))))
                continue;
            // Someone sitting stays on the seat: grown, shrunk or moved they would float off it.
            if (PropPainter::SeatHeight(p) > 0 &&
                (kind == Kind::Moved || kind == Kind::Resized || kind == Kind::Mirrored))
                continue;
            // A carrier goes or moves together with what stands on it; it is not resized or
            // mirrored under it.
            const bool withGroup = kind == Kind::Removed || kind == Kind::Moved;
            // The contact shadow of a wide thing reaches past its box.
            if (p.w > 150 && kind != Kind::Recoloured && kind != Kind::Mirrored) continue;
            if (!group.empty() && !withGroup && kind != Kind::Recoloured) continue;
            Box b = Union(PropPainter::Bounds(p), PropPainter::Bounds(q));
            Box tight = Union(Tight(p), Tight(q));
            bool clear = uncovered(i, q, kind != Kind::Recoloured && !withGroup);
            if (withGroup) {
                for (std::size_t j : group) {
                    Prop moved = base.props[j];
                    moved.x += q.x - p.x;
                    b = Union(b, Union(PropPainter::Bounds(base.props[j]), PropPainter::Bounds(moved)));
                    tight = Union(tight, Union(Tight(base.props[j]), Tight(moved)));
                    clear = clear && uncovered(j, moved, true);
                }
            }
            if (!clear || !Playable(base, b) || !FitsTapArea(b) || !FarFromAll(tight, taken)) continue;
            candidates.push_back(
                {kind, i, q, b, tight, 0, WhatOf(p), withGroup ? group : std::vector<std::size_t>{}});
        }
    }
    for (int k = 0; k < 200; ++k) {
        const bool wall = !t.wall.empty() && rng.Chance(0.45);
        auto p = PlaceFree(base, t, PickChoice(wall ? t.wall : t.floor, rng), wall, taken, rng);
        if (!p || p->w < 60 || p->h < 60 || p->isFixed || !FitsTapArea(PropPainter::Bounds(*p))) continue;
        candidates.push_back({Kind::Added, 0, *p, PropPainter::Bounds(*p), Tight(*p), 0, WhatOf(*p)});
    }
    // Something hung up high on a short line, where the set has things in the air.
    std::vector<PropChoice> airborne;
    for (const PropChoice& c : t.hanging) {
        if (!PropPainter::IsGlowing(c.kind) && c.kind != PropKind::Bunting && c.kind != PropKind::Balloon)
            airborne.push_back(c);
    }
    for (int k = 0; k < 40 && !airborne.empty(); ++k) {
        const PropChoice& choice = PickChoice(airborne, rng);
        Prop p = MakeProp(choice, Layer::Hanging, rng.Uniform(90, W - 90), 0,
                          rng.Uniform(0.75, 0.95) * base.view.zoom, t, rng);
        p.y = p.h + rng.Uniform(8, 30);
        const Box b = PropPainter::Bounds(p);
        if (p.w < 60 || p.h < 60 || !IsSolid(p) || !Playable(base, b) || !FitsTapArea(b) ||
            !FarFromAll(Tight(p), taken) || ruledOut(b))
            continue;
        // Clear of the other things in the air and of the wall's pictures, which it would hide.
        if (std::any_of(base.props.begin(), base.props.end(), [&](const Prop& q) {
                return (q.layer == Layer::Hanging && Core(q).GapTo(Core(p)) < 24) ||
                       (q.layer == Layer::Wall && Intersects(Core(q), {b.x0 - 10, 0, b.x1 + 10, b.y1 + 10}));
            }))
            continue;
        candidates.push_back({Kind::Added, 0, p, b, Tight(p), 0, WhatOf(p)});
    }
    // Something put down on a free top: goods on a crate, a lamp on a table.
    for (std::size_t i : supports) {
        const Prop& c = base.props[i];
        if (c.kind == PropKind::Table || c.kind == PropKind::Shelf) continue;  // their tops are laid already
        const auto p = TopFor(base, t, c, rng);
        if (!p || p->w < 56 || p->h < 44) continue;
        const Box b = PropPainter::Bounds(*p);
        const bool hidden =
            std::any_of(order.begin() + static_cast<std::ptrdiff_t>(rank[i]) + 1, order.end(),
                        [&](std::size_t j) { return Intersects(Core(base.props[j]), Core(*p)); });
        if (hidden || !Playable(base, b) || !FitsTapArea(b) || !FarFromAll(Tight(*p), taken)) continue;
        candidates.push_back({Kind::Added, 0, *p, b, Tight(*p), 0, WhatOf(*p)});
    }
    for (Candidate& c : candidates) {
        if (c.subject.empty()) c.subject = SubjectOf(c.kind == Kind::Added ? c.after : base.props[c.index]);
    }
    std::erase_if(candidates, [&](const Candidate& c) {
        if (IsBanned(c.subject, c.kind)) return true;
        return std::any_of(avoid.begin(), avoid.end(),
                           [&](const Box& a) { return c.box.Contains(a.CentreX(), a.CentreY(), 0); });
    });
    std::vector<int> conflicts(candidates.size(), 0);
    for (std::size_t a = 0; a < candidates.size(); ++a) {
        for (std::size_t b = a + 1; b < candidates.size(); ++b) {
            if (candidates[a].tight.GapTo(candidates[b].tight) < kMinSpotGap) {
                ++conflicts[a];
                ++conflicts[b];
            }
        }
    }
    // Random greedy packings until one holds them all. Each kind has its share: part-level
    // edits up to half, a plain recolour or a mirror once at most.
    // The ramp is by subtlety as much as by count: the first three stages of an episode change
    // mostly whole things (taken away, put up), the last three mostly parts inside busy detail,
    // small shifts and changes of size.
    const int stageNumber = std::clamp(base.stage, 1, 10);
    const auto kindCap = [&](Kind k) {
        if (k == Kind::Recoloured || k == Kind::Mirrored) return 1;
        if (k == Kind::Part) return std::max(2, (count + 1) / 2 + (stageNumber >= 8 ? 1 : 0));
        return std::max(2, (count + 2) / 3);
    };
    // Whole things taken away or put up: most of an early stage, few of a late one.
    const bool early = stageNumber <= 3, lateStage = stageNumber >= 8;
    const auto isWhole = [](Kind k) { return k == Kind::Removed || k == Kind::Added; };
    const int wholeCap = lateStage && strictRamp ? std::max(2, count / 3) : count;
    const int subtleCap = early && strictRamp ? std::max(1, count / 3) : count;  // parts, shifts, sizes
    // The episode's difficulty ramp: early stages put big whole-object changes first, late
    // ones small and part-level changes.
    const double late = (std::clamp(base.stage, 1, 10) - 1) / 9.0;
    const int needed = count - static_cast<int>(out.changes.size());
    std::vector<Candidate> picked;
    for (int run = 0; run < 150 && static_cast<int>(picked.size()) < needed; ++run) {
        // Fewest conflicts first (the classic greedy for packing), small ones before large.
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            auto& c = candidates[k];
            const double size = std::sqrt(double(c.box.Width()) * c.box.Height()) / 100.0;
            const double partBias = c.kind == Kind::Part ? 1.5 - late : 0.6 + late;
            c.order =
                (conflicts[k] + 1.0) * std::pow(size, 2.0 * late - 1.2) * partBias * rng.Uniform(0.6, 1.4);
        }
        std::vector<std::size_t> byOrder(candidates.size());
        std::iota(byOrder.begin(), byOrder.end(), 0);
        std::stable_sort(byOrder.begin(), byOrder.end(), [&](std::size_t x, std::size_t y) {
            return candidates[x].order < candidates[y].order;
        });
        std::vector<Box> boxes = taken;
        std::vector<bool> changed(base.props.size(), false);
        int kindUses[Change::kKindCount] = {};
        int wholeUses = 0, subtleUses = 0;
        std::vector<std::string> subjects;
        // One change of each kind on each subject: one lamp shade swapped, one clock taken away.
        for (const Change& c : out.changes) subjects.push_back(ChangeKey(c.subject, c.kind));
        picked.clear();
        for (std::size_t k : byOrder) {
            const Candidate& c = candidates[k];
            if (static_cast<int>(picked.size()) >= needed) break;
            if (c.kind != Kind::Added &&
                (changed[c.index] ||
                 std::any_of(c.group.begin(), c.group.end(), [&](std::size_t j) { return changed[j]; })))
                continue;
            if (kindUses[static_cast<int>(c.kind)] >= kindCap(c.kind) || !FarFromAll(c.tight, boxes))
                continue;
            const bool subtle = c.kind == Kind::Part || c.kind == Kind::Moved || c.kind == Kind::Resized;
            if ((isWhole(c.kind) && wholeUses >= wholeCap) || (subtle && subtleUses >= subtleCap)) continue;
            const std::string key = ChangeKey(c.subject, c.kind);
            if (std::find(subjects.begin(), subjects.end(), key) != subjects.end()) continue;
            subjects.push_back(key);
            if (c.kind != Kind::Added) changed[c.index] = true;
            for (std::size_t j : c.group) changed[j] = true;
            ++kindUses[static_cast<int>(c.kind)];
            wholeUses += isWhole(c.kind) ? 1 : 0;
            subtleUses += subtle ? 1 : 0;
            boxes.push_back(c.tight);
            picked.push_back(c);
        }
    }
    if (static_cast<int>(picked.size()) < needed) return std::nullopt;
    for (const Candidate& c : picked) {
        const bool inSecond = rng.Chance(0.5);
        if (c.kind == Kind::Added) {
            (inSecond ? addedToSecond : addedToFirst).push_back(c.after);
        } else if (c.kind == Kind::Removed) {
            auto& removed = inSecond ? removedFromSecond : removedFromFirst;
            removed.push_back(c.index);
            removed.insert(removed.end(), c.group.begin(), c.group.end());
        } else {
            Scene& version = inSecond ? out.second : out.first;
            for (std::size_t j : c.group) version.props[j].x += c.after.x - version.props[c.index].x;
            version.props[c.index] = c.after;
        }
        out.changes.push_back({c.kind, c.box, 0, c.what, c.subject});
    }
    // Removals last, from the back, so the indices above stay valid.
    const auto removeAll = [](Scene& s, std::vector<std::size_t> idx) {
        std::sort(idx.rbegin(), idx.rend());
        idx.erase(std::unique(idx.begin(), idx.end()), idx.end());
        for (std::size_t i : idx) s.props.erase(s.props.begin() + static_cast<std::ptrdiff_t>(i));
    };
    removedFromFirst.insert(removedFromFirst.end(), clearedForEvidence.begin(), clearedForEvidence.end());
    removedFromSecond.insert(removedFromSecond.end(), clearedForEvidence.begin(), clearedForEvidence.end());
    removeAll(out.first, removedFromFirst);
    removeAll(out.second, removedFromSecond);
    out.first.props.insert(out.first.props.end(), addedToFirst.begin(), addedToFirst.end());
    out.second.props.insert(out.second.props.end(), addedToSecond.begin(), addedToSecond.end());

    // The hint order should not give away which spots are evidence.
    for (std::size_t k = out.changes.size(); k > 1; --k)
        std::swap(out.changes[k - 1], out.changes[rng.Pick(k)]);
    return out;
}

Scene SceneBuilder::Thinned(const Scene& scene) {
    // Thinning never leaves the picture sparse: a few things above the least a picture holds
    // stay for the differences that take one away.
    constexpr int kLeastAfterThinning = 86;
    Scene s = scene;
    int n = 0, items = ItemCount(s);
    for (std::size_t i = s.props.size(); i-- > 0;) {
        const Prop& p = s.props[i];
        if ((p.kind == PropKind::Clutter || p.kind == PropKind::Goods) && n++ % 2 == 0 &&
            items - PropPainter::Pieces(p) >= kLeastAfterThinning && !SoleFiller(s, i)) {
            items -= PropPainter::Pieces(p);
            s.props.erase(s.props.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return s;
}

}  // namespace content::gen
