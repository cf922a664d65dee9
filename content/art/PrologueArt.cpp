// The five prologue scenes. Each scene is a 1080 x 1920 picture space; its animated layers are
// separate pictures whose centres in that space are listed in content/README.md.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/ArtCatalog.h"
#include "art/Scenery.h"
#include "art/UiArt.h"

namespace content::art {

namespace {

constexpr double kPi = std::numbers::pi;
// Picture space shared by the backgrounds and the rain layers. Layers with smaller canvases
// hardcode their own coordinates, so the sizes given in AddPrologueJobs must change together with
// the drawing functions.
constexpr int kW = 1080, kH = 1920;
using namespace palette;

// Wraps one drawing function as a job and appends it. The function is moved into the job and is
// not called here, so whatever a lambda captures must still be valid when the job is drawn. The
// folder prefix is added here, so callers pass bare names.
void Add(std::vector<ArtJob>& jobs, std::string name, int w, int h, std::function<void(cairo_t*)> f,
         bool opaque = false) {
    jobs.push_back({"Textures/Prologue/" + name, w, h, std::move(f), opaque});
}

// A slim figure in silhouette: feet at (0, 0), `h` tall; skirt for the girl, coat and hat for others.
void Figure(cairo_t* cr, double h, bool girl, const Rgba& c) {
    // The figure is designed on a scale of 100 units with y negative upwards, and s turns that
    // into pixels: h = 330 gives s = 3.3, which puts the head's centre 290.4 pixels above the
    // feet. The hat's top is at -104, so the hatted figure stands 4 per cent taller than `h`,
    // while the girl's head ends at -96.
    const double s = h / 100.0;
    cairo_save(cr);
    cairo_scale(cr, s, s);
    SetColor(cr, c);
    EllipsePath(cr, 0, -88, 7, 8);
    cairo_fill(cr);
    if (girl) {
        // Ponytail, dress, legs.
        EllipsePath(cr, 6, -86, 5, 4);
        cairo_fill(cr);
        cairo_move_to(cr, -5, -79);
        cairo_line_to(cr, 5, -79);
        cairo_line_to(cr, 16, -42);
        cairo_line_to(cr, -16, -42);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, -6, -42, 4, 42);
        cairo_rectangle(cr, 2, -42, 4, 42);
        cairo_fill(cr);
    } else {
        EllipsePath(cr, 0, -95, 14, 3);
        cairo_fill(cr);
        cairo_rectangle(cr, -7, -104, 14, 10);
        cairo_fill(cr);
        cairo_move_to(cr, -10, -80);
        cairo_line_to(cr, 10, -80);
        cairo_line_to(cr, 18, -30);
        cairo_line_to(cr, -18, -30);
        cairo_close_path(cr);
        cairo_fill(cr);
        // The legs start at -32, two units above the coat's hem at -30, so the overlap hides the
        // join.
        cairo_rectangle(cr, -8, -32, 6, 32);
        cairo_rectangle(cr, 2, -32, 6, 32);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Painted back to front, so the order of the calls is the depth of the scene: sky, stars, fog,
// city, ground. The vignette comes last to shade the finished picture, and the other backgrounds
// follow the same rule.
void Scene1Bg(cairo_t* cr) {
    NightSky(cr, kW, kH, Hex(0x070912), Hex(0x1b2440));
    Stars(cr, kW, 900, 51, 160, 2.4);
    FogBand(cr, kW, 1300, 300, 0.2);
    FogBand(cr, kW, 1600, 200, 0.15);
    Skyline(cr, kW, 1700, 300, 52, Hex(0x0b0f20), 0.5);
    SetColor(cr, Hex(0x05070f));
    cairo_rectangle(cr, 0, 1690, kW, kH - 1690);
    cairo_fill(cr);
    Vignette(cr, kW, kH, 0.85);
}

void Scene2Bg(cairo_t* cr) {
    NightSky(cr, kW, kH, Hex(0x0b1024), Hex(0x3a3f6a));
    Stars(cr, kW, 1100, 61, 300, 3.0);
    Moon(cr, 540, 520, 200);
    Skyline(cr, kW, 1500, 500, 62, Hex(0x161c3a), 0.55);
    FogBand(cr, kW, 1450, 200, 0.2);
    Skyline(cr, kW, 1750, 300, 63, Hex(0x0b0f20), 0.75);
    SetColor(cr, Hex(0x05070f));
    cairo_rectangle(cr, 0, 1740, kW, kH - 1740);
    cairo_fill(cr);
    Vignette(cr, kW, kH, 0.7);
}

void Cube(cairo_t* cr) {
    // A brass-bound puzzle cube glowing from within: the mystery that starts the story.
    const double cx = 250, cy = 260, a = 130;
    SoftShape(
        cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, 200, 200); }, 70, WithAlpha(amber, 0.6));
    // Isometric projection with 30 degree edges: a = 130 gives dx about 112.6 and dy = 65. Because
    // 2 * dy equals a, the front corner cy - a + 2 * dy falls exactly on (cx, cy), where the three
    // faces meet.
    const double dx = a * std::cos(kPi / 6), dy = a * std::sin(kPi / 6);
    auto face = [&](double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                    const Rgba& c) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_line_to(cr, x3, y3);
        cairo_close_path(cr);
        FillStroke(cr, c, Hex(0x6a4a1e), 6);
    };
    face(cx, cy - a, cx + dx, cy - a + dy, cx, cy - a + 2 * dy, cx - dx, cy - a + dy, Hex(0x3a4a7a));
    face(cx - dx, cy - a + dy, cx, cy - a + 2 * dy, cx, cy + a, cx - dx, cy + a - dy, Hex(0x23305a));
    face(cx + dx, cy - a + dy, cx, cy - a + 2 * dy, cx, cy + a, cx + dx, cy + a - dy, Hex(0x1b2440));
    // Glowing seams.
    cairo_set_line_width(cr, 5);
    SetColor(cr, Hex(0xfff0c0));
    // t = 1/3 and 2/3 divides the two side faces into three columns. On the left face, i = 1 gives
    // a seam at x about 174.9 from y 216.7 to 346.7; the right face mirrors it. The four lines
    // gather in one path and are stroked together.
    for (int i = 1; i < 3; ++i) {
        const double t = i / 3.0;
        cairo_move_to(cr, cx - dx + dx * t, cy - a + dy + dy * t);
        cairo_line_to(cr, cx - dx + dx * t, cy + a - dy + dy * t);
        cairo_move_to(cr, cx + dx - dx * t, cy - a + dy + dy * t);
        cairo_line_to(cr, cx + dx - dx * t, cy + a - dy + dy * t);
    }
    cairo_stroke(cr);
    StarPath(cr, cx, cy - a + dy, 30, 10, 4);
    SetColor(cr, amber);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * 2 * kPi / 3);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 190, -0.4, 0.4);
        StrokePath(cr, WithAlpha(amber, 0.5), 3);
        cairo_restore(cr);
    }
}

void Scene3Bg(cairo_t* cr) {
    // Inside the big top: striped canvas, a dark ring.
    SetLinear(cr, 0, 0, 0, kH, {{0, Hex(0x1a0f1e)}, {1, Hex(0x0d0a14)}});
    cairo_paint(cr);
    // Wedges fan out from one point 200 pixels above the canvas, so they already have some width
    // at the top edge. At y = 1500 they are 80 wide and 140 apart, which leaves 60 of dark canvas
    // between: i = 1 spans x 640 to 720.
    for (int i = -8; i <= 8; ++i) {
        cairo_move_to(cr, 540, -200);
        cairo_line_to(cr, 540 + i * 140 - 40, 1500);
        cairo_line_to(cr, 540 + i * 140 + 40, 1500);
        cairo_close_path(cr);
        // For negative odd i the remainder is -1, which still counts as true, so the two colours
        // alternate without a break across zero.
        SetColor(cr, i % 2 ? Hex(0x5a1f2a, 0.7) : Hex(0x2a1a30, 0.6));
        cairo_fill(cr);
    }
    SetRadial(cr, 540, 900, 100, 900, {{0, Hex(0x000000, 0)}, {1, Hex(0x000000, 0.7)}});
    cairo_paint(cr);
    EllipsePath(cr, 540, 1560, 620, 160);
    SetLinear(cr, 0, 1400, 0, 1720, {{0, Hex(0x5a3a2a)}, {1, Hex(0x2a1a14)}});
    cairo_fill(cr);
    EllipsePath(cr, 540, 1560, 560, 130);
    SetColor(cr, Hex(0x3a2418));
    cairo_fill(cr);
    // Bunting.
    for (int row = 0; row < 2; ++row) {
        const double y0 = 260 + row * 140;
        for (int i = 0; i < 12; ++i) {
            // The sine is zero at i = 0 and i = 11 and peaks between, so the string of flags hangs
            // level at both ends and sags by up to 39.6 pixels in the middle. The last flag starts
            // at x 1076 and is cut by the canvas edge.
            const double x = i * 96 + 20, y = y0 + 40 * std::sin(i * kPi / 11);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 80, y + 8);
            cairo_line_to(cr, x + 40, y + 70);
            cairo_close_path(cr);
            SetColor(
                cr, i % 3 == 0 ? Hex(0xe0a84a, 0.8) : (i % 3 == 1 ? Hex(0xa8323a, 0.8) : Hex(0x3f6aa0, 0.8)));
            cairo_fill(cr);
        }
    }
    Vignette(cr, kW, kH, 0.6);
}

void Scene3Light(cairo_t* cr) {
    // Spotlight cone, 700 x 1400, apex at the top centre.
    cairo_move_to(cr, 300, 0);
    cairo_line_to(cr, 400, 0);
    cairo_line_to(cr, 700, 1300);
    cairo_line_to(cr, 0, 1300);
    cairo_close_path(cr);
    SetLinear(cr, 0, 0, 0, 1400, {{0, Hex(0xfff2c8, 0.55)}, {1, Hex(0xfff2c8, 0.12)}});
    cairo_fill(cr);
    EllipsePath(cr, 350, 1300, 350, 80);
    SetRadial(cr, 350, 1300, 10, 350, {{0, Hex(0xfff2c8, 0.5)}, {1, Hex(0xfff2c8, 0)}});
    cairo_fill(cr);
}

void Scene3Rope(cairo_t* cr) {
    // 1080 x 1000: the rope at y = 200 between two poles.
    for (double x : {70.0, 1010.0}) {
        cairo_rectangle(cr, x - 12, 150, 24, 850);
        SetLinear(cr, x - 12, 0, x + 12, 0, {{0, Hex(0x8a6a3a)}, {1, Hex(0x3a2a18)}});
        cairo_fill(cr);
        EllipsePath(cr, x, 150, 30, 14);
        SetColor(cr, brass);
        cairo_fill(cr);
    }
    // Both control points are at y 215 but the curve does not reach them: at its middle y is (160
    // + 3 * 215 + 3 * 215 + 160) / 8 = 201.25, which gives the rope height of about 200.
    cairo_move_to(cr, 70, 160);
    cairo_curve_to(cr, 400, 215, 680, 215, 1010, 160);
    StrokePath(cr, Hex(0xd9c08a), 7);
}

// One generator with a fixed seed feeds the heads in turn, so adding or removing a single draw
// shifts all the heads after it.
void Scene3People(cairo_t* cr) {
    // 1080 x 500 rows of audience heads and shoulders.
    Rng rng(33);
    for (int row = 0; row < 3; ++row) {
        const double y = 200 + row * 110;
        const Rgba c = Mix(Hex(0x1a1020), Hex(0x05040a), row / 2.0);
        // Each row is a solid band under its heads, so rows stack without gaps.
        SetColor(cr, c);
        cairo_rectangle(cr, 0, y + 70, kW, 500 - (y + 70));
        cairo_fill(cr);
        // Rows start 30 pixels further right each time so that heads do not line up, and run on to
        // 1120 so that shoulders still fill the right edge.
        for (double x = -30 + row * 30; x < 1120; x += rng.Uniform(80, 110)) {
            SetColor(cr, c);
            const double r = rng.Uniform(28, 38);
            const double hy = y + rng.Uniform(-14, 14);
            EllipsePath(cr, x + rng.Uniform(-6, 6), hy, r, r * 1.15);
            cairo_fill(cr);
            // The shoulders' curve peaks at y + 49, above the band's top at y + 70, so each person
            // shows as a hump.
            cairo_move_to(cr, x - 60, y + 160);
            cairo_curve_to(cr, x - 60, y + 12, x + 60, y + 12, x + 60, y + 160);
            cairo_close_path(cr);
            cairo_fill(cr);
            if (rng.Next() % 4 == 0) {
                EllipsePath(cr, x, hy - r, r + 6, 8);
                cairo_fill(cr);
            }
        }
    }
    // The first two stops are fully clear, so the upper 300 pixels keep their transparency and the
    // shade sets in below, reaching 0.6 at the bottom.
    SetLinear(cr, 0, 0, 0, 500, {{0, Hex(0x000000, 0)}, {0.6, Hex(0x000000, 0)}, {1, Hex(0x000000, 0.6)}});
    cairo_paint(cr);
}

void Scene3Girl(cairo_t* cr) {
    // 300 x 420, feet at the bottom centre (on the rope), a parasol for balance.
    cairo_save(cr);
    cairo_translate(cr, 150, 410);
    Figure(cr, 330, true, Hex(0x1a1222));
    cairo_restore(cr);
    // The arm starts at the top of the dress, 79 * 3.3 = 260.7 above the feet at y 410, and holds
    // the parasol's stick. A change of the figure's height must move these fixed points too.
    cairo_move_to(cr, 150, 150);
    cairo_line_to(cr, 236, 96);
    StrokePath(cr, Hex(0x1a1222), 5);
    cairo_move_to(cr, 176, 84);
    cairo_curve_to(cr, 196, 14, 286, 18, 292, 112);
    cairo_curve_to(cr, 262, 92, 210, 82, 176, 84);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xe8b0c0));
    FillThenOutline(cr, Hex(0x1a1222), 4);
}

void Scene3Balloon(cairo_t* cr, const Rgba& c) {
    // 200 x 420, string ending at the bottom centre so the balloon sways about that point.
    cairo_move_to(cr, 100, 420);
    cairo_curve_to(cr, 80, 350, 120, 300, 100, 220);
    StrokePath(cr, Hex(0xd0d0d8), 3);
    cairo_move_to(cr, 100, 20);
    cairo_curve_to(cr, 170, 20, 190, 110, 160, 160);
    cairo_curve_to(cr, 140, 196, 116, 212, 100, 212);
    cairo_curve_to(cr, 84, 212, 60, 196, 40, 160);
    cairo_curve_to(cr, 10, 110, 30, 20, 100, 20);
    cairo_close_path(cr);
    SetRadial(cr, 70, 70, 6, 150, {{0, Shade(c, 0.5)}, {1, Shade(c, -0.2)}});
    cairo_fill(cr);
    cairo_move_to(cr, 92, 212);
    cairo_line_to(cr, 108, 212);
    cairo_line_to(cr, 104, 224);
    cairo_line_to(cr, 96, 224);
    cairo_close_path(cr);
    SetColor(cr, c);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    EllipsePath(cr, 70, 70, 12, 24);
    cairo_fill(cr);
}

void Scene4Bg(cairo_t* cr) {
    // A rainy alley at night.
    NightSky(cr, kW, kH, Hex(0x05070f), Hex(0x1b2a3a));
    // The storm the rain and the lightning come from.
    Clouds(cr, kW, 760, 45, Hex(0x0e1422), Hex(0x5a6a86));
    FogBand(cr, kW, 700, 300, 0.12);
    SetColor(cr, Hex(0x0b101c));
    // The walls mirror each other about x = 540 and leave a wedge of sky between them. Their lower
    // corners at (380, 1500), (700, 1500) and y 1700 on the canvas edges are used again by the
    // cobbles, so the three shapes must change together.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 300, 0);
    cairo_line_to(cr, 380, 1500);
    cairo_line_to(cr, 0, 1700);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, kW, 0);
    cairo_line_to(cr, 780, 0);
    cairo_line_to(cr, 700, 1500);
    cairo_line_to(cr, kW, 1700);
    cairo_close_path(cr);
    cairo_fill(cr);
    Rng rng(44);
    for (int i = 0; i < 14; ++i) {
        const bool left = i % 2 == 0;
        const double y = 200 + (i / 2) * 180;
        const double x = left ? 120 + rng.Uniform(0, 60) : 860 + rng.Uniform(0, 60);
        if (rng.Next() % 3 == 0) {
            SoftShape(
                cr, [&](cairo_t* c) { cairo_rectangle(c, x, y, 60, 90); }, 20, WithAlpha(amber, 0.4));
            cairo_rectangle(cr, x, y, 60, 90);
            SetColor(cr, WithAlpha(amber, 0.75));
            cairo_fill(cr);
        }
    }
    // Wet cobbles reflecting the light.
    SetLinear(cr, 0, 1500, 0, kH, {{0, Hex(0x1b2a3a)}, {1, Hex(0x0b101c)}});
    cairo_move_to(cr, 0, 1700);
    cairo_line_to(cr, 380, 1500);
    cairo_line_to(cr, 700, 1500);
    cairo_line_to(cr, kW, 1700);
    cairo_line_to(cr, kW, kH);
    cairo_line_to(cr, 0, kH);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        EllipsePath(cr, rng.Uniform(0, kW), rng.Uniform(1550, kH), rng.Uniform(20, 60), rng.Uniform(3, 8));
        cairo_set_source_rgba(cr, 0.7, 0.8, 1.0, rng.Uniform(0.05, 0.15));
        cairo_fill(cr);
    }
    Vignette(cr, kW, kH, 0.75);
}

void Lightning(cairo_t* cr) {
    // 400 x 1000 bolt.
    Rng rng(91);
    double x = 200, y = 0;
    cairo_move_to(cr, x, y);
    // Each step goes down 60 to 120, so the bolt has 9 to 17 segments, and the last point lies on
    // or past y = 1000 so that the bolt runs off the bottom edge. The clamp keeps it 60 pixels
    // from the sides to leave room for the glow.
    while (y < 1000) {
        x += rng.Uniform(-70, 70);
        x = std::clamp(x, 60.0, 340.0);
        y += rng.Uniform(60, 120);
        cairo_line_to(cr, x, y);
    }
    // Stroking uses up the path and the bolt is stroked twice, so a copy is kept. It belongs to
    // this function; the lambda holds just the pointer, and the destroy call has to stay after the
    // last append.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    // The callback here does its own stroking: the bolt is an open line, and filling it would
    // close it into a patch.
    SoftDraw(
        cr,
        [path](cairo_t* c) {
            cairo_append_path(c, path);
            cairo_set_line_width(c, 40);
            cairo_stroke(c);
        },
        30, Hex(0xbfd4ff, 0.8));
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, 10);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    SetColor(cr, Hex(0xffffff));
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

// The square canvas is 1080 wide and the radius 540, so the light has faded to zero where it
// touches the edges and no border shows.
void Scene4Light(cairo_t* cr) {
    SetRadial(cr, 540, 540, 0, 540,
              {{0, Hex(0xe8f0ff, 0.9)}, {0.3, Hex(0xbfd4ff, 0.45)}, {1, Hex(0xbfd4ff, 0)}});
    cairo_paint(cr);
}

void Spark(cairo_t* cr) {
    SetRadial(cr, 200, 200, 0, 200,
              {{0, Hex(0xffffff, 1)}, {0.3, Hex(0xbfd4ff, 0.6)}, {1, Hex(0xbfd4ff, 0)}});
    cairo_paint(cr);
    StarPath(cr, 200, 200, 190, 24, 8);
    SetColor(cr, Hex(0xffffff, 0.9));
    cairo_fill(cr);
}

void Sonyeo(cairo_t* cr) {
    // 260 x 520, the girl seen through the rain, pale so she reads against the dark.
    SoftShape(
        cr, [](cairo_t* c) { EllipsePath(c, 130, 280, 110, 240); }, 40, Hex(0xbfd4ff, 0.25));
    cairo_save(cr);
    cairo_translate(cr, 130, 510);
    Figure(cr, 470, true, Hex(0xdce6ff, 0.92));
    cairo_restore(cr);
}

void Chaser(cairo_t* cr) {
    // 320 x 620, a dark figure in a coat and hat, running.
    cairo_save(cr);
    cairo_translate(cr, 160, 610);
    // Rotating after the move to the feet makes them the pivot. A positive angle turns clockwise
    // on a canvas whose y points down, so the head leans to the right by about a tenth of its
    // height.
    cairo_rotate(cr, 0.1);
    Figure(cr, 560, false, Hex(0x020308));
    cairo_restore(cr);
    SoftShape(
        cr, [](cairo_t* c) { EllipsePath(c, 150, 120, 8, 4); }, 4, Hex(0xd9534f, 0.9));
}

void RainLayer(cairo_t* cr, std::uint32_t seed) {
    RainStreaks(cr, kW, kH, seed, 420, 0.5);
}

void Rainfall(cairo_t* cr, std::uint32_t seed) {
    // 1080 x 400 splashes on the cobbles.
    Rng rng(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 90; ++i) {
        const double x = rng.Uniform(0, kW), y = rng.Uniform(60, 390);
        // Splashes lower in the picture are nearer, so they grow: the factor is 0.65 at y = 60 and
        // 1.475 at y = 390.
        const double r = rng.Uniform(8, 22) * (0.5 + y / 400);
        cairo_set_line_width(cr, 2.5);
        cairo_set_source_rgba(cr, 0.8, 0.88, 1.0, rng.Uniform(0.25, 0.6));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The flattening applies while the circle is being built and is undone before the stroke.
        // Stroking under it would squash the line's thickness as well.
        cairo_scale(cr, 1, 0.3);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_stroke(cr);
        for (int k = -1; k <= 1; k += 2) {
            cairo_move_to(cr, x + k * r * 0.3, y - 2);
            cairo_line_to(cr, x + k * r * 0.6, y - r * 0.8);
        }
        cairo_stroke(cr);
    }
}

void Noise(cairo_t* cr) {
    // 540 x 960 flash with film grain (shown stretched over the screen).
    cairo_set_source_rgba(cr, 0.92, 0.95, 1.0, 0.85);
    cairo_paint(cr);
    Rng rng(17);
    for (int i = 0; i < 9000; ++i) {
        const double v = rng.Uniform(0, 1) < 0.5 ? 0.3 : 1.0;
        cairo_set_source_rgba(cr, v, v, v, rng.Uniform(0.2, 0.6));
        cairo_rectangle(cr, rng.Int(0, 539), rng.Int(0, 959), 2, 2);
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, 0, rng.Uniform(0, 960), 540, rng.Uniform(2, 6));
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_fill(cr);
    }
}

void Scene5Bg(cairo_t* cr) {
    // The detective at the window above the city at dawn's edge: the story begins.
    NightSky(cr, kW, kH, Hex(0x0b1024), Hex(0x5a4a6a));
    Stars(cr, kW, 900, 71, 200, 2.8);
    Moon(cr, 780, 420, 110);
    Skyline(cr, kW, 1300, 420, 72, Hex(0x1b2244), 0.6);
    FogBand(cr, kW, 1250, 160, 0.2);
    Landmark(cr, "clock", 330, 1320, 520, Hex(0x111630));
    Skyline(cr, kW, 1500, 240, 73, Hex(0x0b0f20), 0.8);
    // Window frame and sill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Under the even-odd rule the area inside both shapes is left out, so the wall is filled
    // around the window and the city stays visible through it.
    cairo_rectangle(cr, 0, 0, kW, kH);
    RoundedRectPath(cr, 90, 140, 900, 1400, 40);
    SetColor(cr, Hex(0x1a120e));
    cairo_fill(cr);
    // The default rule must come back before the bust is filled: its hair, neck and brim overlap,
    // and even-odd would punch holes where they do.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_width(cr, 22);
    SetColor(cr, Hex(0x3a2a22));
    cairo_move_to(cr, 540, 140);
    cairo_line_to(cr, 540, 1540);
    cairo_move_to(cr, 90, 800);
    cairo_line_to(cr, 990, 800);
    cairo_stroke(cr);
    RoundedRectPath(cr, 90, 140, 900, 1400, 40);
    cairo_stroke(cr);
    SetLinear(cr, 0, 1540, 0, kH, {{0, Hex(0x4a3424)}, {1, Hex(0x1a120e)}});
    cairo_rectangle(cr, 40, 1540, 1000, 80);
    cairo_fill(cr);
    // Mira from behind, hat and bob against the moonlit glass, a rim of light on her shoulder.
    auto bust = [](cairo_t* c) {
        cairo_move_to(c, 420, 1925);
        cairo_curve_to(c, 430, 1760, 520, 1680, 650, 1660);
        cairo_line_to(c, 860, 1660);
        cairo_curve_to(c, 990, 1680, 1070, 1760, 1085, 1925);
        cairo_close_path(c);
        EllipsePath(c, 755, 1560, 92, 110);     // bob of hair
        cairo_rectangle(c, 715, 1600, 80, 80);  // neck
        EllipsePath(c, 755, 1455, 175, 30);     // brim
        cairo_move_to(c, 655, 1460);
        cairo_curve_to(c, 650, 1390, 690, 1350, 730, 1348);
        cairo_curve_to(c, 745, 1356, 765, 1356, 780, 1348);
        cairo_curve_to(c, 820, 1350, 860, 1390, 855, 1460);
        cairo_close_path(c);
    };
    // The same path is used for the glow and for the figure, so they cannot drift apart. The
    // offset of 10 right and 6 up lets the light show on one side.
    SoftShape(cr, bust, 30, Hex(0xf3c86b, 0.35), 10, -6);
    bust(cr);
    SetColor(cr, Hex(0x05060c));
    cairo_fill(cr);
    cairo_move_to(cr, 655, 1436);
    cairo_curve_to(cr, 700, 1446, 810, 1446, 855, 1436);
    StrokePath(cr, Hex(0x6a4a1e), 10);
    Vignette(cr, kW, kH, 0.6);
}

}  // namespace

// Sizes here must equal the canvas each function was drawn for, since the coordinates inside are
// fixed. The full backgrounds pass true for opaque because they cover every pixel; the other
// layers keep their transparency.
void AddPrologueJobs(std::vector<ArtJob>& jobs) {
    Add(jobs, "scene1_bg", kW, kH, Scene1Bg, true);
    Add(jobs, "scene2_bg", kW, kH, Scene2Bg, true);
    Add(jobs, "scene2_cubic", 500, 520, Cube);
    Add(jobs, "scene3_bg", kW, kH, Scene3Bg, true);
    Add(jobs, "scene3_light", 700, 1400, Scene3Light);
    Add(jobs, "scene3_rope", kW, 1000, Scene3Rope);
    Add(jobs, "scene3_people1", kW, 500, Scene3People);
    Add(jobs, "scene3_girl", 300, 420, Scene3Girl);
    Add(jobs, "scene3_red_balloon", 200, 420, [](cairo_t* cr) { Scene3Balloon(cr, Hex(0xd9534f)); });
    Add(jobs, "scene3_blue_balloon", 200, 420, [](cairo_t* cr) { Scene3Balloon(cr, Hex(0x3f6aa0)); });
    Add(jobs, "scene4_bg", kW, kH, Scene4Bg, true);
    Add(jobs, "scene4_lightning", 400, 1000, Lightning);
    Add(jobs, "scene4_light", kW, kW, Scene4Light);
    Add(jobs, "scene4_spark", 400, 400, Spark);
    Add(jobs, "scene4_sonyeo", 260, 520, Sonyeo);
    Add(jobs, "scene4_chas", 320, 620, Chaser);
    Add(jobs, "scene4_rain1", kW, kH, [](cairo_t* cr) { RainLayer(cr, 401); });
    Add(jobs, "scene4_rain2", kW, kH, [](cairo_t* cr) { RainLayer(cr, 402); });
    Add(jobs, "scene4_rainfall1", kW, 400, [](cairo_t* cr) { Rainfall(cr, 403); });
    Add(jobs, "scene4_rainfall2", kW, 400, [](cairo_t* cr) { Rainfall(cr, 404); });
    Add(jobs, "scene4_noise", 540, 960, Noise);
    Add(jobs, "scene5_bg", kW, kH, Scene5Bg, true);
}

}  // namespace content::art
