/*
 * Checks what the renderer sends to the graphics device, by reading the draws that a FakeDevice
 * records. The fixtures attach the device to an Engine, add a camera and, for UI tests, a canvas;
 * a test then sets up nodes, runs a frame and inspects positions, uv, colours, clips and draw
 * order. Expected positions are in device pixels with y pointing down, while the scene has y
 * pointing up. The default screen is 640 x 960, where one world unit is 106.667 pixels and the
 * world origin lies at (320, 480). A further group counts text rasterisations to pin down when
 * cached bitmaps are reused or dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/FakeDevice.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "platform/world/LineRenderer.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/SpriteMask.h"
#include "platform/world/SpriteRenderer.h"

using namespace platform;
using platform::testing::FakeDevice;

namespace {

// Tolerance in device pixels. Checks against canvas layouts use a wider 0.01 instead.
constexpr float kPx = 1e-3f;

// A rect of zero width stands for the whole texture. The tests count 100 texture pixels as one
// world unit, so a 200 x 100 sprite is 2 x 1 units. The texture is made per call, which lets
// DrawOf and the sorting test recognise a renderer by its texture handle.
std::shared_ptr<Sprite> MakeSprite(int w, int h, Rect rect = {}, Vec2 pivot = {0.5f, 0.5f}) {
    if (rect.width == 0) rect = {0, 0, float(w), float(h)};
    return Sprite::Create(Texture::Solid(w, h, Color::White()), rect, pivot);
}

class RenderTest : public ::testing::Test {
protected:
    // The device outlives the engine: textures release into it.
    FakeDevice device{640, 960};
    // Declared after the device because members are destroyed in reverse order.
    Engine engine;
    Camera* camera = nullptr;

    void SetUp() override { Resize(640, 960); }

    // The device and the engine's screen hold their own sizes, so both are set together. The
    // camera is created on the first call and kept on later ones, which lets a test resize in
    // mid-run without ending up with two cameras.
    void Resize(int w, int h) {
        device.SetSize(w, h);
        engine.GetScreen().SetSize(w, h);
        engine.SetDevice(&device);
        if (!camera) camera = engine.CreateNode("Main Camera")->AddComponent<Camera>();
    }
    // A full engine step: updates, layout and drawing all happen in it, so changes made by a test
    // show in the device after the next call.
    void Frame() { engine.Step(1.0f / 60); }

    // The position is local, so with a parent it is an offset from that parent.
    SpriteRenderer* AddSprite(const char* name, Vec3 at, std::shared_ptr<Sprite> sprite,
                              Node* parent = nullptr) {
        Node* n = engine.CreateNode(name, parent);
        n->SetLocalPosition(at);
        auto* r = n->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        return r;
    }
    TextureHandle HandleOf(const SpriteRenderer* r) { return r->sprite->GetTexture()->DeviceHandle(device); }
    // Gives null both when the sprite was not drawn and when its texture was used by several
    // draws, so a non-null result also proves that there was exactly one.
    const FakeDevice::Draw* DrawOf(const SpriteRenderer* r) {
        auto draws = device.DrawsWith(HandleOf(r));
        return draws.size() == 1 ? draws[0] : nullptr;
    }
};

}  // namespace

// --- camera math ----------------------------------------------------------------

struct CameraCase {
    int width, height;
    Vec2 camera, sprite;
    Vec2 min, max;  // expected device pixels of a 1x1 unit sprite
};

class RenderCamera : public RenderTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(RenderCamera, SpriteLandsOnTheExpectedPixels) {
    const CameraCase& c = GetParam();
    Resize(c.width, c.height);
    // The camera stands back along z, and the sprites are placed at z 0. Its x and y are what the
    // expected pixels depend on.
    camera->GetNode().SetLocalPosition({c.camera, -10});
    camera->backgroundColor = Color::Hex(0x141a2e);
    auto* r = AddSprite("s", {c.sprite, 0}, MakeSprite(100, 100));
    Frame();
    EXPECT_EQ(device.clearColor, Color::Hex(0x141a2e));
    const auto* d = DrawOf(r);
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->Min().x, c.min.x, kPx);
    EXPECT_NEAR(d->Min().y, c.min.y, kPx);
    EXPECT_NEAR(d->Max().x, c.max.x, kPx);
    EXPECT_NEAR(d->Max().y, c.max.y, kPx);
    // Device y points down: the sprite's top-left corner is the texture's top-left.
    const Vertex& topLeft = d->Nearest(d->Min());
    // Checking two opposite corners is enough to catch a flip in either axis, which positions
    // alone would not show.
    EXPECT_EQ(topLeft.uv, Vec2(0, 0));
    EXPECT_EQ(d->Nearest(d->Max()).uv, Vec2(1, 1));
}

// Six world units fit across the width at both sizes, so a taller screen shows more in y and does
// not shrink the sprite. In the third row the camera sits on the sprite, which puts it at the
// screen centre, 90 pixels to each side. The last row places the sprite exactly in the bottom-left
// corner of the screen.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderCamera,
    ::testing::Values(
        // 640 wide: 106.667 px per unit; (1, 2) is right of and above the centre (320, 480).
        CameraCase{640, 960, {0, 0}, {1, 2}, {373.3333f, 213.3333f}, {480, 320}},
        // 1080 wide: 180 px per unit around (540, 1170).
        CameraCase{1080, 2340, {0, 0}, {1, 2}, {630, 720}, {810, 900}},
        CameraCase{1080, 2340, {1, 2}, {1, 2}, {450, 1080}, {630, 1260}},
        CameraCase{640, 960, {0, 0}, {-2.5f, -4}, {0, 853.3333f}, {106.6667f, 960}}));

// --- masks --------------------------------------------------------------------------

TEST_F(RenderTest, MaskClipsItsSubtreeAndNestedMasksIntersect) {
    // The tree has a mask on the frame, a picture and a far sprite under it, and a second mask
    // beside the picture. The sprite named "free" has the same position as "outsideMask" but no
    // mask above it, so the difference between them comes from the mask alone.
    Node* frame = engine.CreateNode("First");
    frame->AddComponent<SpriteMask>()->sprite = MakeSprite(200, 100);  // 2 x 1 units at the centre
    auto* picture = AddSprite("picture", {0, 0, 0}, MakeSprite(400, 200), frame);
    auto* outside = AddSprite("outsideMask", {0, 3, 0}, MakeSprite(100, 100), frame);
    auto* free = AddSprite("free", {0, 3, 0}, MakeSprite(100, 100));
    // The parent of the picture is the frame, so this mask is nested in the outer one and sits
    // 0.75 units to its right.
    Node* inner = engine.CreateNode("inner", picture->GetNode().Parent());
    inner->SetLocalPosition({0.75f, 0, 0});
    inner->AddComponent<SpriteMask>()->sprite = MakeSprite(100, 100);
    auto* mark = AddSprite("mark", {0, 0, 0}, MakeSprite(100, 100), inner);
    Frame();

    const auto* pd = DrawOf(picture);
    ASSERT_NE(pd, nullptr);
    // The edges are rounded one by one, not the width: 213.33 goes to 213 and 426.67 to 427,
    // giving 214 across. In y, 426.67 and 533.33 go to 427 and 533, giving 106.
    ASSERT_TRUE(pd->clip.has_value());
    // x 320 +- 106.67, y 480 +- 53.33, rounded to pixels.
    EXPECT_EQ(*pd->clip, (RectInt{213, 427, 214, 106}));
    EXPECT_EQ(DrawOf(outside), nullptr) << "wholly outside its mask: not drawn";
    const auto* fd = DrawOf(free);
    ASSERT_NE(fd, nullptr);
    EXPECT_FALSE(fd->clip.has_value());
    const auto* md = DrawOf(mark);
    ASSERT_NE(md, nullptr);
    // The left edge comes from the inner mask, 320 + 0.25 x 106.67 = 346.67, rounded to 347. The
    // right edge comes from the outer one at 427, which leaves 80.
    ASSERT_TRUE(md->clip.has_value());
    // The inner mask spans x 0.25..1.25; the outer one ends at 1.
    EXPECT_EQ(*md->clip, (RectInt{347, 427, 80, 106}));

    // A disabled mask must stop clipping and also stop hiding. The draws are looked up again after
    // the frame, since the earlier pointers describe the previous one.
    frame->GetComponent<SpriteMask>()->enabled = false;
    Frame();
    ASSERT_NE(DrawOf(picture), nullptr);
    EXPECT_FALSE(DrawOf(picture)->clip.has_value());
    EXPECT_NE(DrawOf(outside), nullptr);
}

// --- clip before scaling ------------------------------------------------------------

struct CutCase {
    // One picture seen through a mask or the bare screen. The zoom goes on the picture's node and
    // not on the frame, so the mask keeps its size while the picture grows past it.
    const char* what;
    bool hasMask;
    float zoom;
    bool flipX;
    Vec2 at;        // the picture's centre, world units
    Rect expected;  // the pixels the device is handed
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.what;
}

class RenderCut : public RenderTest, public ::testing::WithParamInterface<CutCase> {};

// A picture larger than its mask (or the screen) reaches the device already
// cut to what shows, and the uv are cut with it: each kept vertex carries the
// uv the whole quad has at that pixel.
TEST_P(RenderCut, QuadIsCutToTheClipInPositionAndUv) {
    // Two things are checked: the outline of the quad that reaches the device, and that the uv at
    // its corners still fit the uncut picture. If the position were cut without the uv, the
    // picture would be squeezed into the mask.
    const CutCase& c = GetParam();
    Node* frame = engine.CreateNode("First");
    if (c.hasMask) frame->AddComponent<SpriteMask>()->sprite = MakeSprite(200, 100);  // 2 x 1 units
    auto* picture = AddSprite("picture", {c.at, 0}, MakeSprite(400, 200), frame);     // 4 x 2 units
    picture->GetNode().SetLocalScale({c.zoom, c.zoom, 1});
    picture->flipX = c.flipX;
    Frame();
    const auto* d = DrawOf(picture);
    ASSERT_NE(d, nullptr) << c.what;
    constexpr float kNear = 0.01f;
    EXPECT_NEAR(d->Min().x, c.expected.x, kNear) << c.what;
    EXPECT_NEAR(d->Min().y, c.expected.y, kNear) << c.what;
    EXPECT_NEAR(d->Max().x, c.expected.XMax(), kNear) << c.what;
    EXPECT_NEAR(d->Max().y, c.expected.YMax(), kNear) << c.what;
    // The whole quad: 4 x 2 units at 106.67 px per unit, times the zoom.
    const float ppu = 640.0f / 6.0f;
    // Half the picture is 2 units wide and 1 high before the zoom. For zoom 2 at (3.5, -1.5) the
    // left edge is 320 + (3.5 - 4) x 106.67 = 266.67 and the top is 480 - 0.5 x 106.67 = 426.67.
    const float left = 320 + (c.at.x - 2 * c.zoom) * ppu, width = 4 * c.zoom * ppu;
    const float top = 480 - (c.at.y + c.zoom) * ppu, height = 2 * c.zoom * ppu;
    for (const Vertex& v : d->vertices) {
        float u = (v.position.x - left) / width;
        // At zoom 3 the uncut quad runs from x -320 over 1280 pixels, so the cut edge at 213 has u
        // = 533 / 1280, about 0.416. Mirrored, the same pixel must show 1 - 0.416 = 0.584.
        EXPECT_NEAR(v.uv.x, c.flipX ? 1 - u : u, 1e-4f) << c.what;
        EXPECT_NEAR(v.uv.y, (v.position.y - top) / height, 1e-4f) << c.what;
    }
}

// The first row stays at fractional pixels, which shows that a quad inside its mask is not snapped
// to the rounded clip. In the last row the picture is 1280 x 640 pixels: it is cut in x by the
// screen but fits in y, from 160 to 800.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderCut,
    ::testing::Values(
        // The mask: x 320 +- 106.67, y 480 +- 53.33, rounded to pixels.
        CutCase{
            "inside its mask: whole", true, 0.4f, false, {0, 0}, {234.6667f, 437.3333f, 170.6667f, 85.3333f}},
        CutCase{"zoom 3 in its mask", true, 3, false, {0, 0}, {213, 427, 214, 106}},
        CutCase{"zoom 3 mirrored", true, 3, true, {0, 0}, {213, 427, 214, 106}},
        // Left edge at x -0.5, top edge at y 0.5; the rest is cut by the mask.
        CutCase{"panned to a corner", true, 2, false, {3.5f, -1.5f}, {266.6667f, 427, 160.3333f, 106}},
        CutCase{"no mask: cut to the screen", false, 3, false, {0, 0}, {0, 160, 640, 640}}));

// --- mirroring ----------------------------------------------------------------------

struct MirrorCase {
    // The expected values name the u on the left and the v on the top of what is seen, since the
    // order of the vertices may change when a quad is mirrored.
    const char* what;
    float turnY;
    bool flipX, flipY;
    float uLeft;  // u of the vertices on the left edge on screen
    float vTop;   // v of the vertices on the top edge on screen
};

void PrintTo(const MirrorCase& c, std::ostream* os) {
    *os << c.what;
}

class RenderMirror : public RenderTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(RenderMirror, UvFollowTheMirroring) {
    const MirrorCase& c = GetParam();
    // The left half of a texture: u 0..0.5.
    auto* r = AddSprite("s", {0, 0, 0}, MakeSprite(100, 100, {0, 0, 50, 100}));
    // A turn of the node and the flip flags mirror by different routes, so the table tests them
    // alone and together.
    r->GetNode().SetLocalEulerAngles({0, c.turnY, 0});
    r->flipX = c.flipX;
    r->flipY = c.flipY;
    Frame();
    const auto* d = DrawOf(r);
    ASSERT_NE(d, nullptr) << c.what;
    float left = d->Min().x, top = d->Min().y;
    // Half of a 100 pixel texture is 0.5 units or 53.33 pixels wide. The pivot is in the middle,
    // so mirroring must leave the outline where it was.
    EXPECT_NEAR(left, 320 - 26.6667f, kPx) << c.what;
    for (auto& v : d->vertices) {
        if (std::abs(v.position.x - left) < kPx) {
            EXPECT_FLOAT_EQ(v.uv.x, c.uLeft) << c.what;
        }
        if (std::abs(v.position.y - top) < kPx) {
            EXPECT_FLOAT_EQ(v.uv.y, c.vTop) << c.what;
        }
    }
}

// The mirrored rows expect u 0.5 on the left, not 1, because the sprite covers just the left half
// of its texture. Mirroring must swap the ends of the sprite's own range and not reach into the
// other half.
INSTANTIATE_TEST_SUITE_P(Table, RenderMirror,
                         ::testing::Values(MirrorCase{"plain", 0, false, false, 0, 0},
                                           MirrorCase{"half turn about y", 180, false, false, 0.5f, 0},
                                           MirrorCase{"flipX", 0, true, false, 0.5f, 0},
                                           MirrorCase{"flipX and half turn cancel", 180, true, false, 0, 0},
                                           MirrorCase{"flipY", 0, false, true, 0, 1}));

// --- sorting ------------------------------------------------------------------------

TEST_F(RenderTest, SortsByLayerThenOrderThenHierarchy) {
    // The order of this list is the drawing order of the layers, back to front.
    engine.GetRenderer().SetSortingLayers({"Background", "Default", "FirstImageLayer"});
    auto sprite = [] { return MakeSprite(10, 10); };
    auto* a = AddSprite("A", Vec3(0), sprite());
    auto* b = AddSprite("B", Vec3(0), sprite());
    b->sortingLayer = "Background";
    b->sortingOrder = 5;
    auto* c = AddSprite("C", Vec3(0), sprite(), &a->GetNode());
    c->sortingLayer = "FirstImageLayer";
    c->sortingOrder = -1;
    auto* f = AddSprite("F", Vec3(0), sprite(), &a->GetNode());
    auto* d = AddSprite("D", Vec3(0), sprite());
    auto* e = AddSprite("E", Vec3(0), sprite(), &d->GetNode());
    e->sortingOrder = -2;
    auto* g = AddSprite("G", Vec3(0), sprite());
    g->sortingLayer = "NotRegistered";  // draws as Default
    g->sortingOrder = 1;
    // The capture spans two frames so that a warning repeated per frame would be counted twice.
    engine.GetLog().StartCapture();
    Frame();
    Frame();
    auto log = engine.GetLog().StopCapture();

    // The layer decides first, so B with order 5 goes before E with -2, and C with -1 goes last.
    // Within Default the order decides next: E, then the zeros, then G. The zeros A, F and D fall
    // back to the hierarchy, parent before child.
    std::vector<const SpriteRenderer*> expected{b, e, a, f, d, g, c};
    // Fatal on a mismatch, since the loop below indexes the draws by the expected count.
    ASSERT_EQ(device.draws.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(device.draws[i].texture, HandleOf(expected[i]))
            << "draw " << i << " should be " << expected[i]->GetNode().Name();
    int warnings = int(std::count_if(log.begin(), log.end(), [](auto& m) {
        return m.first == LogLevel::Warning && m.second.find("NotRegistered") != std::string::npos;
    }));
    EXPECT_EQ(warnings, 1);
}

TEST_F(RenderTest, SortingLayerRegistryRejectsBadLists) {
    Renderer& r = engine.GetRenderer();
    // A repeated name would leave a layer with two places in the order, and an empty name is
    // refused as well.
    EXPECT_THROW(r.SetSortingLayers({"A", "B", "A"}), std::invalid_argument);
    EXPECT_THROW(r.SetSortingLayers({"A", ""}), std::invalid_argument);
    // "Default" is put in front when the list leaves it out, so the given names move up by one and
    // "Front" gets index 2.
    r.SetSortingLayers({"Back", "Front"});
    EXPECT_EQ(r.SortingLayers(), (std::vector<std::string>{"Default", "Back", "Front"}));
    EXPECT_EQ(r.SortingLayerIndex("Front"), 2);
}

// --- what draws nothing ---------------------------------------------------------------

struct HiddenCase {
    // A way to hide a sprite, applied to a renderer that has been seen drawing. The function is a
    // plain pointer, so the lambdas in the table cannot capture anything.
    const char* what;
    void (*hide)(SpriteRenderer&);
};

void PrintTo(const HiddenCase& c, std::ostream* os) {
    *os << c.what;
}

class RenderHidden : public RenderTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(RenderHidden, DrawsNothing) {
    Node* parent = engine.CreateNode("parent");
    auto* r = AddSprite("s", Vec3(0), MakeSprite(100, 100), parent);
    Frame();
    // Proves that the sprite is visible to begin with. Without this the later empty list could
    // come from a broken setup.
    ASSERT_EQ(device.draws.size(), 1u);
    GetParam().hide(*r);
    Frame();
    EXPECT_TRUE(device.draws.empty()) << GetParam().what;
}

// The last row moves the sprite to x 4, where it spans 3.5 to 4.5. The screen ends at 3 units from
// the centre, so no part is left in view.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderHidden,
    ::testing::Values(HiddenCase{"inactive node", [](SpriteRenderer& r) { r.GetNode().SetActive(false); }},
                      HiddenCase{"inactive parent",
                                 [](SpriteRenderer& r) { r.GetNode().Parent()->SetActive(false); }},
                      HiddenCase{"disabled renderer", [](SpriteRenderer& r) { r.enabled = false; }},
                      HiddenCase{"alpha 0", [](SpriteRenderer& r) { r.color.a = 0; }},
                      HiddenCase{"no sprite", [](SpriteRenderer& r) { r.sprite.reset(); }},
                      HiddenCase{"fill 0", [](SpriteRenderer& r) { r.SetMaterialFloat("_FillAmount", 0); }},
                      HiddenCase{"off screen", [](SpriteRenderer& r) {
                                     r.GetNode().SetLocalPosition({4, 0, 0});
                                 }}));

// --- radial fill --------------------------------------------------------------------

struct FillCase {
    // Expected geometry of a partly filled square. The triangle count shows how the shape is
    // built: a fan around the centre with an extra triangle for each corner that the sweep passes.
    float amount;
    float areaShare;  // of the whole quad
    int triangles;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << "fill " << c.amount;
}

class RenderFill : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RenderFill, CoversClockwiseFromTwelve) {
    const FillCase& c = GetParam();
    auto* r = AddSprite("mark", Vec3(0), MakeSprite(100, 100));
    r->SetMaterialFloat("_FillAmount", c.amount);
    Frame();
    const auto* d = DrawOf(r);
    ASSERT_NE(d, nullptr);
    // A 100 x 100 sprite is one unit, or 106.667 pixels, on both sides.
    float whole = 106.6667f * 106.6667f;
    EXPECT_NEAR(d->Area() / whole, c.areaShare, 1e-3f);
    EXPECT_EQ(int(d->indices.size()) / 3, c.triangles);
    // The area cannot tell where the sweep starts or which way it turns, so the positions of the
    // vertices are checked as well.
    if (c.amount <= 0.25f) {
        // Only the top-right quadrant (device y down): right of and above the centre.
        for (auto& v : d->vertices) {
            EXPECT_GE(v.position.x, 320 - kPx);
            EXPECT_LE(v.position.y, 480 + kPx);
        }
    }
    if (c.amount <= 0.5f) {
        for (auto& v : d->vertices) EXPECT_GE(v.position.x, 320 - kPx) << "right half only";
    }
}

// The corners lie at 1/8, 3/8, 5/8 and 7/8 of the turn. An amount of 0.5 passes two of them and
// needs 3 triangles, and 0.999 passes four and needs 5. A full amount is no fan but the plain quad
// of 2 triangles.
INSTANTIATE_TEST_SUITE_P(Table, RenderFill,
                         ::testing::Values(FillCase{0.125f, 0.125f, 1}, FillCase{0.25f, 0.25f, 2},
                                           FillCase{0.5f, 0.5f, 3}, FillCase{0.75f, 0.75f, 4},
                                           FillCase{0.999f, 0.999f, 5}, FillCase{1, 1, 2}));

// --- lines and particles ----------------------------------------------------------

TEST_F(RenderTest, ClosedLineInLocalSpaceDrawsFourQuads) {
    // The node is both moved and scaled, so local points give a different outline from the same
    // numbers read as world points, which the end of the test uses.
    Node* map = engine.CreateNode("map");
    map->SetLocalPosition({1, 0, 0});
    map->SetLocalScale({0.5f, 0.5f, 1});
    auto* line = map->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->loop = true;
    // The width is in world units and is not scaled with the node: at scale 0.5 the line must
    // still be 16 pixels wide, not 8.
    line->width = 0.15f;  // 16 px at 640 wide
    line->color = Color::Hex(0xf3c86b);
    line->points = {{-1, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}, {-1, 0.5f, 0}};
    Frame();
    ASSERT_EQ(device.draws.size(), 1u);
    const auto& d = device.draws[0];
    // Texture 0 is how the device sees a draw in flat colour.
    EXPECT_EQ(d.texture, 0u);
    // Four sides as quads of two triangles make 4 x 6 = 24 indices. Without the loop the closing
    // side goes away and 18 are left.
    EXPECT_EQ(d.indices.size(), 24u);
    // The rectangle spans world x 0.5..1.5, y -0.25..0.25; the width adds 8 px round it.
    EXPECT_NEAR(d.Min().x, 320 + 53.3333f - 8, kPx);
    EXPECT_NEAR(d.Max().x, 320 + 160 + 8, kPx);
    EXPECT_NEAR(d.Min().y, 480 - 26.6667f - 8, kPx);
    EXPECT_NEAR(d.Max().y, 480 + 26.6667f + 8, kPx);
    EXPECT_EQ(d.vertices[0].color, Color::Hex(0xf3c86b));

    line->loop = false;
    Frame();
    EXPECT_EQ(device.draws.at(0).indices.size(), 18u);
    line->useWorldSpace = true;  // the same numbers as world points now
    line->loop = true;
    Frame();
    // Now the node's move and scale must be ignored: x 1 is 106.67 pixels right of the centre,
    // plus half the line width.
    EXPECT_NEAR(device.draws.at(0).Max().x, 320 + 106.6667f + 8, kPx);
}

TEST_F(RenderTest, ParticlesDrawAsQuadsAtTheirWorldPositions) {
    Node* n = engine.CreateNode("effect");
    n->SetLocalPosition({1, 1, 0});
    auto* e = n->AddComponent<ParticleEffect>();
    e->burstCount = 3;
    e->emissionRate = 0;
    // With no speed the three particles stay on the node, so the bounds of the draw are those of a
    // single particle.
    e->startSpeed = {0, 0};
    e->startSize = {0.3f, 0.3f};
    e->lifetime = {1, 1};
    e->sortingOrder = 10;
    auto* s = AddSprite("under", Vec3(0), MakeSprite(10, 10));
    Frame();  // the burst goes out
    Frame();
    // The three particles share one draw, next to the one for the sprite.
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].texture, HandleOf(s)) << "order 10 draws after order 0";
    const auto& d = device.draws[1];
    EXPECT_EQ(d.vertices.size(), 12u);
    // A size of 0.3 units is 32 pixels, so the quad reaches 16 pixels to each side of the node at
    // (426.67, 373.33).
    EXPECT_NEAR(d.Min().x, 320 + 106.6667f - 16, kPx);
    EXPECT_NEAR(d.Max().y, 480 - 106.6667f + 16, kPx);
    EXPECT_LT(d.vertices[0].color.a, 1.0f);  // aged one frame: fading
}

// --- canvas -------------------------------------------------------------------------

class RenderCanvas : public RenderTest {
protected:
    Canvas* canvas = nullptr;
    // The base runs first because it sizes the screen and makes the camera before the canvas is
    // created.
    void SetUp() override {
        RenderTest::SetUp();
        canvas = Canvas::Create(engine);
    }
    // Makes a node with a RectTransform, sizes and places it, and adds the wanted component last.
    // A null parent means the canvas. The returned pointer is the component; the tests reach the
    // rect through its node.
    template <class T>
    T* AddUi(const char* name, Vec2 size, Vec2 at = {0, 0}, Node* parent = nullptr) {
        auto* rt = RectTransform::Create(engine, name, parent ? parent : &canvas->GetNode());
        rt->SetSize(size);
        rt->SetAnchoredPosition(at);
        return rt->GetNode().AddComponent<T>();
    }
};

// Screen size and the expected device pixels of a 100 x 50 panel moved 100 canvas units to the
// right of the centre.
struct ImageCase {
    int width, height;
    Vec2 min, max;
};

class RenderImage : public RenderCanvas, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(RenderImage, ImageCoversItsRectOnScreen) {
    const ImageCase& c = GetParam();
    Resize(c.width, c.height);
    auto* image = AddUi<Image>("panel", {100, 50}, {100, 0});
    image->color = Color::Hex(0xf4ecd8);
    Frame();
    ASSERT_EQ(device.draws.size(), 1u);
    const auto& d = device.draws[0];
    EXPECT_EQ(d.texture, 0u) << "no sprite: a flat colour";
    EXPECT_NEAR(d.Min().x, c.min.x, 0.01f);
    EXPECT_NEAR(d.Min().y, c.min.y, 0.01f);
    EXPECT_NEAR(d.Max().x, c.max.x, 0.01f);
    EXPECT_NEAR(d.Max().y, c.max.y, 0.01f);
    EXPECT_EQ(d.vertices[0].color, Color::Hex(0xf4ecd8));
}

// The panel spans 50 to 150 units right of the centre and 25 above and below it. On the wider
// screen these distances are scaled by 1080 / 640 = 1.6875 around (540, 1170).
INSTANTIATE_TEST_SUITE_P(Table, RenderImage,
                         ::testing::Values(
                             // One canvas unit is one pixel at 640 wide.
                             ImageCase{640, 960, {370, 455}, {470, 505}},
                             // 1.6875 pixels per canvas unit at 1080 wide.
                             ImageCase{1080,
                                       2340,
                                       {540 + 50 * 1.6875f, 1170 - 25 * 1.6875f},
                                       {540 + 150 * 1.6875f, 1170 + 25 * 1.6875f}}));

TEST_F(RenderCanvas, CanvasDrawsAfterTheWorldInHierarchyOrderThenOverlays) {
    auto* world = AddSprite("world", Vec3(0), MakeSprite(10, 10));
    // A high order in the world must not lift the sprite above the canvas.
    world->sortingOrder = 1000;
    auto* back = AddUi<Image>("back", {640, 960});
    auto* front = AddUi<Image>("front", {50, 50});
    // The images and overlays have no texture of their own to be told apart by, so nearly black
    // colours serve as their labels.
    back->color = Color::Hex(0x000001);
    front->color = Color::Hex(0x000002);
    Renderer& r = engine.GetRenderer();
    int added = 0;
    // The callback refers to locals of this test, so it must not be drawn after they are gone. The
    // counter lets it register the second overlay a single time, even though it runs again in the
    // next frame.
    int id = r.AddOverlay([&](Device& d) {
        Renderer::FillRect(d, {0, 0, 10, 10}, Color::Hex(0x000003));
        // Adding while drawing is safe; it shows from the next frame.
        if (!added++)
            r.AddOverlay([](Device& dev) { Renderer::FillRect(dev, {0, 0, 5, 5}, Color::Hex(0x000004)); });
    });
    Frame();
    ASSERT_EQ(device.draws.size(), 4u);
    EXPECT_EQ(device.draws[0].texture, HandleOf(world));
    EXPECT_EQ(device.draws[1].vertices[0].color, Color::Hex(0x000001));
    EXPECT_EQ(device.draws[2].vertices[0].color, Color::Hex(0x000002));
    EXPECT_EQ(device.draws[3].vertices[0].color, Color::Hex(0x000003));
    // The overlay added during the first frame now joins in, drawn after the one that was there
    // before it.
    Frame();
    ASSERT_EQ(device.draws.size(), 5u);
    EXPECT_EQ(device.draws[4].vertices[0].color, Color::Hex(0x000004));
    // Taking out the first overlay must leave the one it added in place. In the same frame the
    // sibling change swaps the two images.
    r.RemoveOverlay(id);
    front->GetNode().SetAsFirstSibling();
    Frame();
    ASSERT_EQ(device.draws.size(), 4u);
    EXPECT_EQ(device.draws[1].vertices[0].color, Color::Hex(0x000002));
    EXPECT_EQ(device.draws[3].vertices[0].color, Color::Hex(0x000004));
}

TEST_F(RenderCanvas, FilledImageUsesTheRadialFill) {
    auto* image = AddUi<Image>("gauge", {100, 100});
    image->type = ImageType::Filled;
    image->fillAmount = 0.25f;
    Frame();
    ASSERT_EQ(device.draws.size(), 1u);
    // A quarter of 100 x 100 pixels. The area is the same for both directions, so the side on
    // which the vertices lie is what tells them apart.
    EXPECT_NEAR(device.draws[0].Area(), 2500, 0.5f);
    for (auto& v : device.draws[0].vertices) EXPECT_GE(v.position.x, 320 - kPx);
    image->fillClockwise = false;
    Frame();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_NEAR(device.draws[0].Area(), 2500, 0.5f);
    for (auto& v : device.draws[0].vertices) EXPECT_LE(v.position.x, 320 + kPx) << "counter-clockwise: left";
}

TEST_F(RenderCanvas, TextRasterisesOnlyWhenItChanges) {
    auto* text = AddUi<Text>("label", {200, 50});
    text->text = "Case closed";
    text->fontSize = 20;
    Renderer& r = engine.GetRenderer();
    // The fake layout counts its calls and remembers the last arguments, which makes it visible
    // whether the renderer asked for a new bitmap.
    auto& layout = device.textLayout;
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(layout.rasteriseCount, 1);
    EXPECT_EQ(r.TextRasteriseCount(), 1u);
    ASSERT_EQ(device.draws.size(), 1u);
    // Upper-left in a 200 x 50 rect centred on the screen: the bitmap hangs from the top.
    EXPECT_NEAR(device.draws[0].Min().x, 220, 0.01f);
    EXPECT_NEAR(device.draws[0].Min().y, 455, 0.01f);
    EXPECT_NEAR(device.draws[0].Max().x, 420, 0.01f);

    // Alpha alone must not cost a new bitmap, otherwise a fading label would be rasterised again
    // in every frame of the fade. A change of the colour itself does, as the list below shows.
    text->color.a = 0.5f;  // fades go on the vertices
    Frame();
    EXPECT_EQ(layout.rasteriseCount, 1);
    EXPECT_FLOAT_EQ(device.draws.at(0).vertices[0].color.a, 0.5f);
    text->GetNode().SetLocalScale({2, 2, 1});  // a pop-open tween stretches the quad
    Frame();
    EXPECT_EQ(layout.rasteriseCount, 1);

    // One change that has to produce exactly one new bitmap.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up and are not undone, which is why the visible character count of 4 can
    // still be read after the last one.
    std::vector<Change> changes{
        {"text", [&] { text->text = "Case open"; }},
        {"visible characters", [&] { text->visibleCharacters = 4; }},
        {"font size", [&] { text->fontSize = 22; }},
        {"bold", [&] { text->isBold = true; }},
        {"colour", [&] { text->color = Color::Hex(0xe0a84a); }},
        {"rect width",
         [&] {
             text->GetNode().GetRectTransform()->SetSize({300, 50});
         }},
        {"screen scale", [&] { Resize(1080, 2340); }},
    };
    int expected = 1;
    // Two frames per change: the first has to rasterise and the second has to reuse the result, so
    // the count goes up by exactly one.
    for (auto& c : changes) {
        c.apply();
        Frame();
        Frame();
        EXPECT_EQ(layout.rasteriseCount, ++expected) << c.what;
    }
    EXPECT_EQ(layout.lastVisibleCharacters, 4);
    // The last bitmap was made for the resized screen, at 1.6875 pixels per canvas unit, so the
    // text stays sharp instead of being stretched.
    EXPECT_FLOAT_EQ(layout.lastScale, 1080.0f / 640);

    // Eight bitmaps were made by now, but the outdated ones must have left the cache.
    EXPECT_EQ(r.TextCacheSize(), 1u);
    // The changes above may already have released textures, so the release below is measured
    // against the count at this point.
    int destroyedBefore = device.destroyedTextures;
    engine.Destroy(&text->GetNode());
    Frame();
    EXPECT_EQ(r.TextCacheSize(), 0u);
    EXPECT_EQ(device.destroyedTextures, destroyedBefore + 1) << "the cached bitmap's texture is released";
}

TEST_F(RenderCanvas, HiddenTextIsNotRasterised) {
    auto* text = AddUi<Text>("label", {200, 50});
    text->text = "hidden";
    // Switched off before the first frame, so it has had no chance to be rasterised.
    text->GetNode().SetActive(false);
    Frame();
    // Active but with no characters, which must cost neither a bitmap nor a draw.
    auto* empty = AddUi<Text>("empty", {200, 50});
    (void)empty;
    Frame();
    EXPECT_EQ(device.textLayout.rasteriseCount, 0);
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(RenderCanvas, RectMaskClipsAScrolledList) {
    auto* view = AddUi<Image>("view", {200, 100});
    view->color.a = 0;  // an invisible frame that still clips
    view->GetNode().AddComponent<RectMask2D>();
    // In canvas units this item reaches from y -55 to 95 and the frame from -50 to 50, so it
    // overlaps and is clipped. The next one lies between -120 and -80, wholly below the frame.
    auto* inside = AddUi<Image>("inside", {180, 150}, {0, 20}, &view->GetNode());
    auto* below = AddUi<Image>("below", {180, 40}, {0, -100}, &view->GetNode());
    inside->color = Color::Hex(0x000001);
    below->color = Color::Hex(0x000002);
    Frame();
    ASSERT_EQ(device.draws.size(), 1u) << "the item scrolled out of the frame is not drawn";
    EXPECT_EQ(device.draws[0].vertices[0].color, Color::Hex(0x000001));
    // The clip is the frame's rect in device pixels: 200 x 100 around (320, 480) starts at (220,
    // 430).
    ASSERT_TRUE(device.draws[0].clip.has_value());
    EXPECT_EQ(*device.draws[0].clip, (RectInt{220, 430, 200, 100}));
}

TEST_F(RenderCanvas, TextScrolledOutOfAMaskIsNotRasterisedUntilItComesIntoView) {
    auto* view = AddUi<Image>("view", {200, 100});
    view->color.a = 0;
    view->GetNode().AddComponent<RectMask2D>();
    // Four lines in a one-line rect, hanging from its top: the bitmap runs
    // 60 units below the rect, so a rect just under the frame still shows.
    auto* overflowing = AddUi<Text>("overflowing", {180, 20}, {0, 70}, &view->GetNode());
    // The rect covers y 60 to 80 while the frame ends at 50, so a test of the rect alone would
    // wrongly drop this text. Whether to skip has to be decided by how far the lines reach.
    overflowing->text = "one\ntwo\nthree\nfour";
    overflowing->fontSize = 20;
    auto* far = AddUi<Text>("far", {180, 20}, {0, -400}, &view->GetNode());
    far->text = "far below";
    far->fontSize = 20;
    Frame();
    EXPECT_EQ(device.textLayout.rasteriseCount, 1) << "only the text that reaches into the frame";
    // Once it is in view the text must be rasterised although nothing about the text itself has
    // changed.
    far->GetNode().GetRectTransform()->SetAnchoredPosition({0, 0});
    Frame();
    EXPECT_EQ(device.textLayout.rasteriseCount, 2) << "scrolled into the frame";
}

TEST_F(RenderCanvas, HigherCanvasOrderDrawsOnTop) {
    Canvas* popup = Canvas::Create(engine);
    popup->GetNode().SetName("Popup");
    popup->sortingOrder = 5;
    auto* top = AddUi<Image>("top", {10, 10}, {0, 0}, &popup->GetNode());
    // Created after the popup's image, so creation order would put it on top; the canvas order has
    // to win.
    auto* bottom = AddUi<Image>("bottom", {10, 10});  // on the first canvas, made later
    top->color = Color::Hex(0x000001);
    bottom->color = Color::Hex(0x000002);
    Frame();
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].vertices[0].color, Color::Hex(0x000002));
    EXPECT_EQ(device.draws[1].vertices[0].color, Color::Hex(0x000001));
}

// The horizontal alignment cannot show in these positions, because the bitmap is as wide as the
// rect. What differs is y.
struct AlignCase {
    TextAlignment alignment;
    Vec2 min;  // device pixels of the bitmap's top-left corner
};

class RenderTextAlign : public RenderCanvas, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(RenderTextAlign, BitmapSitsInTheRectByAlignment) {
    // A 200 x 100 rect centred on the screen: x 220..420, y 430..530; the
    // bitmap is the rect's width and one 20-unit line (24 px) high.
    auto* text = AddUi<Text>("label", {200, 100});
    text->text = "Evidence";
    text->fontSize = 20;
    text->alignment = GetParam().alignment;
    Frame();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_NEAR(device.draws[0].Min().x, GetParam().min.x, 0.01f);
    EXPECT_NEAR(device.draws[0].Min().y, GetParam().min.y, 0.01f);
    EXPECT_NEAR(device.draws[0].Max().y - device.draws[0].Min().y, 24, 0.01f);
}

// The rect leaves 100 - 24 = 76 pixels free: none of it goes above the text for the upper rows,
// half of it for the middle one (430 + 38 = 468) and all of it for the lower one (506).
INSTANTIATE_TEST_SUITE_P(Table, RenderTextAlign,
                         ::testing::Values(AlignCase{TextAlignment::UpperLeft, {220, 430}},
                                           AlignCase{TextAlignment::UpperCenter, {220, 430}},
                                           AlignCase{TextAlignment::MiddleCenter, {220, 468}},
                                           AlignCase{TextAlignment::LowerRight, {220, 506}}));

TEST_F(RenderTest, OverlayTextIsCachedWhileDrawnAndDroppedAfter) {
    Renderer& r = engine.GetRenderer();
    TextStyle style;
    style.fontSize = 20;
    style.alignment = TextAlignment::MiddleCenter;
    // The overlay holds a reference to this string, so assigning to it later changes what the next
    // frame draws without registering anything anew.
    std::string label = "Close in 5";
    int id = r.AddOverlay([&](Device& d) { r.DrawText(d, label, style, {100, 200, 300, 60}, 1.5f); });
    Frame();
    Frame();
    EXPECT_EQ(device.textLayout.rasteriseCount, 1);
    ASSERT_EQ(device.draws.size(), 1u);
    // 300 px wide; one 20-unit line at 1.5 px per unit is 36 px, centred in the 60 px box.
    EXPECT_NEAR(device.draws[0].Min().x, 100, 0.01f);
    EXPECT_NEAR(device.draws[0].Max().x, 400, 0.01f);
    // 60 - 36 leaves 24 pixels free, and half of that below the box's top at 200 gives 212.
    EXPECT_NEAR(device.draws[0].Min().y, 212, 0.01f);
    label = "Close in 4";
    Frame();
    // A new string needs a new bitmap, while the second of the two frames before it was served
    // from the cache.
    EXPECT_EQ(device.textLayout.rasteriseCount, 2);
    EXPECT_EQ(r.TextCacheSize(), 1u) << "the old countdown text is dropped once unused";
    // Removing the overlay does not empty the cache by itself here: a frame runs in which the text
    // goes unused, and after it the entry must be gone.
    r.RemoveOverlay(id);
    Frame();
    EXPECT_EQ(r.TextCacheSize(), 0u);
    EXPECT_EQ(r.OverlayCount(), 0u);
}
