#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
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

namespace platform {

namespace {

// Points of a radial fill over the unit square, clockwise from 12 o'clock:
// the centre first, then the rim from the top middle round to the fill's end.
// Angles are taken in the square's own proportions, so a quarter fill is
// exactly the top-right quadrant whatever the sprite's aspect.
void RadialFan(float amount, std::vector<Vec2>& out) {
    // An amount of 0 leaves the list empty, so the caller then emits no triangles.
    out.clear();
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    // Dividing the direction by its larger component pushes the point from the circle out to the
    // square's edge: 90 degrees gives (1, 0.5) and 45 degrees the corner (1, 1).
    auto rim = [](float degrees) {
        float a = glm::radians(degrees);
        Vec2 d(std::sin(a), std::cos(a));
        d /= std::max(std::abs(d.x), std::abs(d.y));
        return Vec2(0.5f) + d * 0.5f;
    };
    float end = 360.0f * amount;
    out.push_back({0.5f, 0.5f});
    out.push_back({0.5f, 1.0f});
    // Without the corners passed on the way, a triangle would cut straight across them. For amount
    // 0.25 the end is 90 degrees, so the list is centre, (0.5, 1), (1, 1), (1, 0.5). The strict
    // comparison keeps a corner from being added twice when the fill ends right on it.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < end) out.push_back(rim(corner));
    // A full turn reuses the exact starting point, as the sine of 360 degrees in floats is not
    // quite 0 and would leave the fan slightly open.
    out.push_back(amount >= 1 ? Vec2(0.5f, 1.0f) : rim(end));
}

// A quad of four corners (any order round the quad) with their uv.
struct Quad {
    // Corner i of the position belongs to corner i of the uv. The helpers below take corner 0 as
    // the origin and corners 1 and 3 as the ends of its two edges.
    std::array<Vec2, 4> position;
    std::array<Vec2, 4> uv;
};

// The part of a quad between a0..a1 along its first edge (corner 0 to 1) and
// b0..b1 along its last (corner 0 to 3), in position and uv alike.
Quad SubQuad(const Quad& q, float a0, float a1, float b0, float b1) {
    // Corner 2 is not read: the quad is taken to be a parallelogram, so the origin and two edges
    // describe it fully.
    const Vec2 p0 = q.position[0], e1 = q.position[1] - p0, e3 = q.position[3] - p0;
    const Vec2 uv0 = q.uv[0], f1 = q.uv[1] - uv0, f3 = q.uv[3] - uv0;
    // The new corners as fractions along the two edges, in the same order as the old ones. With 0,
    // 1, 0, 0.25 the result is the quarter of the quad that lies along its first edge.
    const std::array<Vec2, 4> ab = {Vec2(a0, b0), Vec2(a1, b0), Vec2(a1, b1), Vec2(a0, b1)};
    Quad out;
    for (int i = 0; i < 4; ++i) {
        out.position[i] = p0 + e1 * ab[i].x + e3 * ab[i].y;
        out.uv[i] = uv0 + f1 * ab[i].x + f3 * ab[i].y;
    }
    return out;
}

// Cuts a quad whose edges run along the axes to the area, in position and uv
// alike, so a backend stretches only what shows (a zoomed picture then costs
// what its visible part costs). Other quads are left to the device's clip.
// False when nothing of the quad lies in the area.
bool CutToArea(Quad& q, const RectInt& area) {
    const Vec2 p0 = q.position[0], e1 = q.position[1] - p0, e3 = q.position[3] - p0;
    constexpr float kEps = 1e-3f;
    if (glm::length(q.position[2] - (q.position[1] + e3)) > kEps) return true;  // not a parallelogram
    const bool isE1Horizontal = std::abs(e1.y) < kEps && std::abs(e3.x) < kEps;
    const bool isE1Vertical = std::abs(e1.x) < kEps && std::abs(e3.y) < kEps;
    if (!isE1Horizontal && !isE1Vertical) return true;  // turned: the device clips it
    // The part of [0, 1] along an edge of length `span` from `start` that
    // falls between lo and hi.
    auto range = [](float start, float span, float lo, float hi, float& a, float& b) {
        if (std::abs(span) < kEps) return start >= lo && start <= hi;
        float t0 = (lo - start) / span, t1 = (hi - start) / span;
        if (t0 > t1) std::swap(t0, t1);
        a = std::max(0.0f, t0);
        b = std::min(1.0f, t1);
        return a < b;
    };
    const float x0 = float(area.x), x1 = float(area.x + area.width);
    const float y0 = float(area.y), y1 = float(area.y + area.height);
    float a0 = 0, a1 = 1, b0 = 0, b1 = 1;
    bool isVisible = isE1Horizontal ? range(p0.x, e1.x, x0, x1, a0, a1) && range(p0.y, e3.y, y0, y1, b0, b1)
                                    : range(p0.y, e1.y, y0, y1, a0, a1) && range(p0.x, e3.x, x0, x1, b0, b1);
    if (!isVisible) return false;
    if (a0 <= 0 && a1 >= 1 && b0 <= 0 && b1 >= 1) return true;
    q = SubQuad(q, a0, a1, b0, b1);
    return true;
}

// Frame-like art with a transparent middle, as the quads of its visible
// edges: the band above the hole, the band below, and the two sides between.
// One part (the quad itself) when the art has no hole or the quad is turned.
int SplitAroundHole(const Quad& q, const Texture* texture, std::array<Quad, 4>& parts) {
    parts[0] = q;
    if (!texture) return 1;
    const RectInt& hole = texture->TransparentHole();
    if (IsEmpty(hole)) return 1;
    const Vec2 uv0 = q.uv[0], f1 = q.uv[1] - uv0, f3 = q.uv[3] - uv0;
    constexpr float kEps = 1e-6f;
    const bool isUAlongE1 =
        std::abs(f1.y) < kEps && std::abs(f3.x) < kEps && std::abs(f1.x) > kEps && std::abs(f3.y) > kEps;
    if (!isUAlongE1) return 1;
    const float w = float(texture->Width()), h = float(texture->Height());
    float a0 = (float(hole.x) / w - uv0.x) / f1.x, a1 = (float(hole.x + hole.width) / w - uv0.x) / f1.x;
    float b0 = (float(hole.y) / h - uv0.y) / f3.y, b1 = (float(hole.y + hole.height) / h - uv0.y) / f3.y;
    if (a0 > a1) std::swap(a0, a1);
    if (b0 > b1) std::swap(b0, b1);
    a0 = std::max(a0, 0.0f), a1 = std::min(a1, 1.0f), b0 = std::max(b0, 0.0f), b1 = std::min(b1, 1.0f);
    if (a0 >= a1 || b0 >= b1) return 1;
    int n = 0;
    if (b0 > 0) parts[n++] = SubQuad(q, 0, 1, 0, b0);
    if (b1 < 1) parts[n++] = SubQuad(q, 0, 1, b1, 1);
    if (a0 > 0) parts[n++] = SubQuad(q, 0, a0, b0, b1);
    if (a1 < 1) parts[n++] = SubQuad(q, a1, 1, b0, b1);
    return n;
}

}  // namespace

// --- View -----------------------------------------------------------------

Vec2 Renderer::View::WorldToPixel(Vec2 world) const {
    // World y points up and pixel y down, hence the two signs. With a 640 by 960 output, 100
    // pixels per unit and the centre at the origin, world (1, 1) lands on pixel (420, 380).
    return {(world.x - center.x) * pixelsPerUnit + width * 0.5f,
            height * 0.5f - (world.y - center.y) * pixelsPerUnit};
}

// The top edge in the world becomes the smaller pixel y, so the first corner is taken from YMax.
// Edges are rounded, not sizes, so two rectangles sharing a world edge also share the pixel edge,
// without gap or overlap.
RectInt Renderer::View::WorldRectToPixels(const Rect& world) const {
    Vec2 a = WorldToPixel(Vec2(world.x, world.YMax()));
    Vec2 b = WorldToPixel(Vec2(world.XMax(), world.y));
    int x0 = int(std::lround(a.x)), y0 = int(std::lround(a.y));
    int x1 = int(std::lround(b.x)), y1 = int(std::lround(b.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// --- text cache -------------------------------------------------------------

struct Renderer::TextEntry {
    // The fields up to the scale are the inputs the bitmap was made from, and Matches compares
    // them. Overlay entries leave them unset, since their map key does that work.
    std::string text;
    TextStyle style;
    float boxWidth = 0;
    int visibleCharacters = -1;
    // 0 marks an entry that has not been rasterised yet; Frame::DrawText checks for it.
    float scale = 0;
    std::shared_ptr<Texture> texture;  // nullptr when the text draws no pixels
    // The frame serial of the last use. Render drops overlay entries whose value is not the
    // current serial.
    std::uint64_t lastFrame = 0;

    // Floats are compared exactly: any change at all means the cached pixels may be stale.
    bool Matches(std::string_view t, const TextStyle& s, float w, int visible, float sc) const {
        return text == t && style == s && boxWidth == w && visibleCharacters == visible && scale == sc;
    }
};

// --- one frame --------------------------------------------------------------

struct Renderer::Item {
    // A position in the list of sorting layers, not a name, so that sorting compares numbers.
    int layer = 0;
    int order = 0;
    // Borrowed from the node tree and used only within the Run that collected it. The kind below
    // records the concrete type, which DrawItem relies on for its cast.
    const Component* component = nullptr;
    enum class Kind { Sprite, Line, Particles } kind = Kind::Sprite;
    // The clip rectangle, in output pixels, has a meaning only when this flag is set.
    bool hasClip = false;
    RectInt clip;
};

class Renderer::Frame {
public:
    // The buffers stay with the renderer between frames, so a steady scene
    // draws without allocating.
    explicit Frame(Renderer& renderer) : r_(renderer) {}

    void Run(Device& device);

private:
    // Walks for the world pass; canvases are left to the canvas pass.
    void CollectWorld(const Node& node, bool hasClip, RectInt clip);
    void CollectCanvases(const Node& node, std::vector<const Canvas*>& out);
    void DrawCanvasNode(const Node& node, bool hasClip, RectInt clip);
    // A mask on this node narrows the clip for the node and its subtree; false
    // when nothing can show.
    bool ApplyMask(const Node& node, bool& hasClip, RectInt& clip) const;

    void DrawItem(const Item& item);
    void DrawSprite(const SpriteRenderer& sprite, const RectInt* clip);
    void DrawLine(const LineRenderer& line, const RectInt* clip);
    void DrawParticles(const ParticleEffect& effect, const RectInt* clip);
    void DrawImage(const Image& image, const RectInt* clip);
    void DrawText(const Text& text, const RectInt* clip);
    // Whether some of a text may fall inside the view and clip; one wholly
    // outside (scrolled out of a masked list) is not rasterised at all.
    bool MayShow(const Text& text, const Rect& rect, float measuredHeight, const RectInt* clip) const;
    // A quad, whole or as a radial fill of the given amount (1: whole).
    // source: the texture behind the handle, for art drawn as its visible
    // edges; nullptr draws the quad whole.
    void DrawQuad(TextureHandle texture, const Texture* source, const Quad& quad, Color color, float fill,
                  const RectInt* clip);
    void Submit(TextureHandle texture, const RectInt* clip);

    Renderer& r_;
    // Borrowed from the caller of Render and set at the start of Run, before a draw method needs
    // it.
    Device* devicePtr_ = nullptr;
    View view_;
    std::vector<Item> items_;
    std::vector<const Canvas*> canvases_;
    // Filled by one draw method and emptied by its Submit. Indices count from the start of this
    // buffer, so each new shape adds the current size as its base.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> fan_;
    // Counts the batches Submit passes to the device. What overlays draw goes past Submit and is
    // not included.
    int drawCalls_ = 0;
    friend class Renderer;
};

bool Renderer::Frame::ApplyMask(const Node& node, bool& hasClip, RectInt& clip) const {
    for (auto& c : node.Components()) {
        Rect bounds;
        if (auto* mask = ComponentCast<SpriteMask>(c.get())) {
            if (!mask->IsClipping()) continue;
            bounds = mask->WorldBounds();
        } else if (auto* rectMask = ComponentCast<RectMask2D>(c.get())) {
            if (!rectMask->IsClipping()) continue;
            bounds = rectMask->WorldBounds();
        } else {
            continue;
        }
        RectInt r = view_.WorldRectToPixels(bounds);
        clip = hasClip ? Intersect(clip, r) : r;
        hasClip = true;
    }
    return !hasClip || !IsEmpty(clip);
}

void Renderer::Frame::CollectWorld(const Node& node, bool hasClip, RectInt clip) {
    if (!node.IsActiveSelf() || node.IsDestroyed()) return;
    if (node.GetComponent<Canvas>()) return;
    if (!ApplyMask(node, hasClip, clip)) return;
    for (auto& c : node.Components()) {
        if (!c->enabled) continue;
        Item item;
        item.component = c.get();
        item.hasClip = hasClip;
        item.clip = clip;
        if (auto* s = ComponentCast<SpriteRenderer>(c.get())) {
            item.layer = r_.SortingLayerIndex(s->sortingLayer);
            item.order = s->sortingOrder;
            item.kind = Item::Kind::Sprite;
        } else if (auto* l = ComponentCast<LineRenderer>(c.get())) {
            item.layer = r_.SortingLayerIndex(l->sortingLayer);
            item.order = l->sortingOrder;
            item.kind = Item::Kind::Line;
        } else if (auto* p = ComponentCast<ParticleEffect>(c.get())) {
            item.layer = r_.SortingLayerIndex(p->sortingLayer);
            item.order = p->sortingOrder;
            item.kind = Item::Kind::Particles;
        } else {
            continue;
        }
        items_.push_back(item);
    }
    for (auto& child : node.Children()) CollectWorld(*child, hasClip, clip);
}

void Renderer::Frame::CollectCanvases(const Node& node, std::vector<const Canvas*>& out) {
    if (!node.IsActiveSelf() || node.IsDestroyed()) return;
    // The first canvas on the way down ends the search. The sorting order of a canvas nested
    // inside it therefore plays no part.
    if (auto* canvas = node.GetComponent<Canvas>()) {
        // A canvas inside a canvas draws with its parent, in hierarchy order.
        if (canvas->enabled) out.push_back(canvas);
        return;
    }
    for (auto& child : node.Children()) CollectCanvases(*child, out);
}

void Renderer::Frame::DrawCanvasNode(const Node& node, bool hasClip, RectInt clip) {
    if (!node.IsActiveSelf() || node.IsDestroyed()) return;
    if (!ApplyMask(node, hasClip, clip)) return;
    const RectInt* clipPtr = hasClip ? &clip : nullptr;
    for (auto& c : node.Components()) {
        if (!c->enabled) continue;
        if (auto* image = ComponentCast<Image>(c.get()))
            DrawImage(*image, clipPtr);
        else if (auto* text = ComponentCast<Text>(c.get()))
            DrawText(*text, clipPtr);
        else if (auto* s = ComponentCast<SpriteRenderer>(c.get()))
            DrawSprite(*s, clipPtr);
        else if (auto* l = ComponentCast<LineRenderer>(c.get()))
            DrawLine(*l, clipPtr);
        else if (auto* p = ComponentCast<ParticleEffect>(c.get()))
            DrawParticles(*p, clipPtr);
    }
    for (auto& child : node.Children()) DrawCanvasNode(*child, hasClip, clip);
}

// Resets the kept state, then draws the world pass and, over it, the canvas pass.
void Renderer::Frame::Run(Device& device) {
    devicePtr_ = &device;
    view_ = r_.MakeView(device.OutputWidth(), device.OutputHeight());
    drawCalls_ = 0;
    items_.clear();
    canvases_.clear();
    vertices_.clear();
    indices_.clear();
    Engine& engine = r_.engine_;
    Camera* camera = Camera::Main(engine);
    // Comes before the size check, so the EndFrame in Render has its BeginFrame even when nothing
    // is drawn.
    devicePtr_->BeginFrame(camera ? camera->backgroundColor : Color::Black());
    // A minimised window has no pixels to fill.
    if (view_.width <= 0 || view_.height <= 0) return;

    // World: collected in hierarchy order, then a stable sort keeps that
    // order among equal layer and order.
    for (auto& root : engine.Roots()) CollectWorld(*root, false, {});
    // The layer decides first: order 50 in layer 0 is drawn before order -3 in layer 1, and so
    // lies beneath it.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.order < b.order;
    });
    for (auto& item : items_) DrawItem(item);

    std::vector<const Canvas*>& canvases = canvases_;
    for (auto& root : engine.Roots()) CollectCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Each canvas starts without a clip, so masks on nodes above it in the tree do not reach it.
    for (const Canvas* canvas : canvases) DrawCanvasNode(canvas->GetNode(), false, {});
}

// The static casts hold because CollectWorld sets the kind only after a dynamic_cast to that very
// type has succeeded.
void Renderer::Frame::DrawItem(const Item& item) {
    const RectInt* clip = item.hasClip ? &item.clip : nullptr;
    switch (item.kind) {
        case Item::Kind::Sprite:
            DrawSprite(static_cast<const SpriteRenderer&>(*item.component), clip);
            break;
        case Item::Kind::Line:
            DrawLine(static_cast<const LineRenderer&>(*item.component), clip);
            break;
        case Item::Kind::Particles:
            DrawParticles(static_cast<const ParticleEffect&>(*item.component), clip);
            break;
    }
}

// Sends the gathered triangles as one device call with one texture. Shapes that need another
// texture or clip must therefore be submitted separately.
void Renderer::Frame::Submit(TextureHandle texture, const RectInt* clip) {
    if (indices_.empty()) return;
    // Skip what lies wholly outside the output or the clip.
    Vec2 lo(1e30f), hi(-1e30f);
    // The test uses the bounding box of the whole batch. It can let through a turned shape that
    // misses the area, but it does not drop one that shows.
    for (auto& v : vertices_) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    RectInt area{0, 0, view_.width, view_.height};
    if (clip) area = Intersect(area, *clip);
    bool isVisible = !IsEmpty(area) && hi.x > float(area.x) && lo.x < float(area.x + area.width) &&
                     hi.y > float(area.y) && lo.y < float(area.y + area.height);
    if (isVisible) {
        devicePtr_->DrawTriangles(texture, vertices_, indices_, clip);
        ++drawCalls_;
    }
    // Emptied even when the batch was skipped; otherwise its triangles would be drawn with the
    // next shape's texture.
    vertices_.clear();
    indices_.clear();
}

// Fully transparent or unfilled quads end here. A whole quad is split and cut before it is
// submitted, while a partial fill goes out as a fan that the device's clip trims.
void Renderer::Frame::DrawQuad(TextureHandle texture, const Texture* source, const Quad& quad, Color color,
                               float fill, const RectInt* clip) {
    if (color.a <= 0 || fill <= 0) return;
    if (fill >= 1) {
        RectInt area{0, 0, view_.width, view_.height};
        if (clip) area = Intersect(area, *clip);
        if (IsEmpty(area)) return;
        std::array<Quad, 4> parts;
        const int count = SplitAroundHole(quad, source, parts);
        for (int p = 0; p < count; ++p) {
            Quad& q = parts[p];
            // Each visible part is its own batch: framed art with a hole in the middle can take
            // four draw calls, though parts outside the area cost none.
            if (!CutToArea(q, area)) continue;
            int base = int(vertices_.size());
            for (int i = 0; i < 4; ++i) vertices_.push_back({q.position[i], q.uv[i], color});
            for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
            Submit(texture, clip);
        }
        return;
    } else {
        const Quad& q = quad;
        // Corners in order bottom-left, bottom-right, top-right, top-left: a
        // point (s, t) of the unit square maps bilinearly (the quad is a
        // parallelogram, so this is exact).
        RadialFan(fill, fan_);
        // The centre is the first fan point, so this base is the corner shared by all the
        // triangles below.
        int base = int(vertices_.size());
        for (Vec2 st : fan_) {
            Vec2 p = q.position[0] + (q.position[1] - q.position[0]) * st.x +
                     (q.position[3] - q.position[0]) * st.y;
            Vec2 uv = q.uv[0] + (q.uv[1] - q.uv[0]) * st.x + (q.uv[3] - q.uv[0]) * st.y;
            vertices_.push_back({p, uv, color});
        }
        // Each neighbouring pair of rim points forms a triangle with the centre. The four points
        // of a quarter fill give (0, 1, 2) and (0, 2, 3); an empty fan gives none.
        for (int i = 1; i + 1 < int(fan_.size()); ++i) {
            indices_.push_back(base);
            indices_.push_back(base + i);
            indices_.push_back(base + i + 1);
        }
    }
    Submit(texture, clip);
}

void Renderer::Frame::DrawSprite(const SpriteRenderer& s, const RectInt* clip) {
    if (!s.sprite || s.color.a <= 0) return;
    Vec3 corners[4];
    // The uv below pair with the corners in the order bottom-left, bottom-right, top-right,
    // top-left.
    s.WorldCorners(corners);
    Vec2 uvMin = s.sprite->UvMin(), uvMax = s.sprite->UvMax();
    Quad q;
    for (int i = 0; i < 4; ++i) q.position[i] = view_.WorldToPixel(corners[i]);
    // uv v = 0 is the texture's top row: the sprite's top edge takes uvMin.y.
    q.uv = {Vec2(uvMin.x, uvMax.y), Vec2(uvMax.x, uvMax.y), Vec2(uvMax.x, uvMin.y), Vec2(uvMin.x, uvMin.y)};
    float fill = std::clamp(s.GetMaterialFloat("_FillAmount", 1.0f), 0.0f, 1.0f);
    const Texture* source = s.sprite->GetTexture().get();
    DrawQuad(s.sprite->GetTexture()->DeviceHandle(*devicePtr_), source, q, s.color, fill, clip);
}

void Renderer::Frame::DrawLine(const LineRenderer& line, const RectInt* clip) {
    if (line.color.a <= 0 || line.width <= 0 || line.points.size() < 2) return;
    // A local copy, overwritten with pixel positions on the next line; the component keeps its
    // world points.
    std::vector<Vec2> pts = line.WorldPoints();
    for (auto& p : pts) p = view_.WorldToPixel(p);
    int n = int(pts.size());
    // Closing a line of two points would only draw the same segment a second time, so a loop needs
    // three.
    bool isClosed = line.loop && n >= 3;
    int segments = isClosed ? n : n - 1;
    float half = line.width * view_.pixelsPerUnit * 0.5f;
    for (int i = 0; i < segments; ++i) {
        // The remainder leads the last segment of a closed line back to the first point.
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        Vec2 d = b - a;
        float len = glm::length(d);
        // Two points in the same place have no direction, and normalising would divide by zero.
        if (len <= 1e-6f) continue;
        d /= len;
        // Joined ends reach half a width further so corners close squarely.
        if (isClosed || i > 0) a -= d * half;
        // With half a width of 5, the open line (0, 0), (100, 0), (100, 50) gives a first segment
        // from x 0 to 105 and a second from y -5 to 50. The free ends are not lengthened.
        if (isClosed || i + 1 < segments) b += d * half;
        // The direction turned by a quarter and scaled to half the width; adding and subtracting
        // it gives the two long sides.
        Vec2 nrm(-d.y * half, d.x * half);
        int base = int(vertices_.size());
        for (Vec2 p : {a - nrm, b - nrm, b + nrm, a + nrm}) vertices_.push_back({p, {0, 0}, line.color});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    Submit(0, clip);
}

// All particles share one texture and therefore go out as one batch, in the order of the list.
void Renderer::Frame::DrawParticles(const ParticleEffect& effect, const RectInt* clip) {
    if (effect.Particles().empty()) return;
    TextureHandle texture = 0;
    // Without a sprite the quads keep texture 0 and the full uv range, and show the particle's
    // colour.
    Vec2 uvMin(0), uvMax(1);
    if (effect.sprite) {
        texture = effect.sprite->GetTexture()->DeviceHandle(*devicePtr_);
        uvMin = effect.sprite->UvMin();
        uvMax = effect.sprite->UvMax();
    }
    for (auto& p : effect.Particles()) {
        Color c = effect.ColorOf(p);
        if (c.a <= 0) continue;
        Vec2 centre = view_.WorldToPixel(p.position);
        // The size is the full side in world units; h is half of it in pixels.
        float h = effect.SizeOf(p) * view_.pixelsPerUnit * 0.5f;
        if (h <= 0) continue;
        int base = int(vertices_.size());
        // Pixel y grows downwards, so +h is the lower edge and takes uvMax.y, the lower row of the
        // sprite.
        vertices_.push_back({centre + Vec2(-h, h), {uvMin.x, uvMax.y}, c});
        vertices_.push_back({centre + Vec2(h, h), {uvMax.x, uvMax.y}, c});
        vertices_.push_back({centre + Vec2(h, -h), {uvMax.x, uvMin.y}, c});
        vertices_.push_back({centre + Vec2(-h, -h), {uvMin.x, uvMin.y}, c});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    Submit(texture, clip);
}

void Renderer::Frame::DrawImage(const Image& image, const RectInt* clip) {
    if (image.color.a <= 0) return;
    const RectTransform* rt = image.GetNode().GetRectTransform();
    if (!rt) return;
    // The rect, or the centred fit when the image keeps its proportions.
    Rect rect = image.DrawRect();
    TextureHandle texture = 0;
    const Texture* source = nullptr;
    Vec2 uvMin(0), uvMax(1);
    if (image.sprite) {
        source = image.sprite->GetTexture().get();
        texture = image.sprite->GetTexture()->DeviceHandle(*devicePtr_);
        uvMin = image.sprite->UvMin();
        uvMax = image.sprite->UvMax();
    }
    // The rect is in the node's own space; the world matrix brings in position, turn and scale,
    // its parents' included.
    Mat4 m = image.GetNode().WorldMatrix();
    Vec2 local[4] = {
        {rect.x, rect.y}, {rect.XMax(), rect.y}, {rect.XMax(), rect.YMax()}, {rect.x, rect.YMax()}};
    Quad q;
    for (int i = 0; i < 4; ++i) q.position[i] = view_.WorldToPixel(Vec2(m * Vec4(local[i], 0, 1)));
    q.uv = {Vec2(uvMin.x, uvMax.y), Vec2(uvMax.x, uvMax.y), Vec2(uvMax.x, uvMin.y), Vec2(uvMin.x, uvMin.y)};
    // The fill amount counts only for the Filled type; other images are drawn whole whatever it
    // holds.
    float fill = image.type == ImageType::Filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (!image.fillClockwise) {
        // Counter-clockwise is the clockwise fan of the mirrored quad.
        std::swap(q.position[0], q.position[1]);
        std::swap(q.position[2], q.position[3]);
        std::swap(q.uv[0], q.uv[1]);
        std::swap(q.uv[2], q.uv[3]);
    }
    DrawQuad(texture, source, q, image.color, fill, clip);
}

bool Renderer::Frame::MayShow(const Text& text, const Rect& rect, float measuredHeight,
                              const RectInt* clip) const {
    RectInt area{0, 0, view_.width, view_.height};
    if (clip) area = Intersect(area, *clip);
    if (IsEmpty(area)) return false;
    // The bitmap is as wide as the rect and as tall as the text, placed by the
    // alignment, so it may run past the rect's top or bottom: reach that far
    // either way, and a line further for rounding.
    const float margin = text.fontSize;
    const float reach = std::max(rect.height, measuredHeight) + margin;
    const Rect around{rect.x - margin, rect.y - reach, rect.width + 2 * margin, rect.height + 2 * reach};
    const Rect world = TransformedBounds(text.GetNode().WorldMatrix(), around);
    const Vec2 a = view_.WorldToPixel(Vec2(world.x, world.y)),
               b = view_.WorldToPixel(Vec2(world.XMax(), world.YMax()));
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y),
                y1 = std::max(a.y, b.y);
    return x1 >= float(area.x) && x0 <= float(area.x + area.width) && y1 >= float(area.y) &&
           y0 <= float(area.y + area.height);
}

void Renderer::Frame::DrawText(const Text& text, const RectInt* clip) {
    if (text.color.a <= 0 || text.text.empty()) return;
    const RectTransform* rt = text.GetNode().GetRectTransform();
    TextLayout* layout = devicePtr_->Text();
    if (!rt || !layout) return;
    Rect rect = rt->GetRect();
    // Rasterised at the screen's pixels per canvas unit; the node's own scale
    // (a window popping open) stretches the quad instead of re-rasterising.
    float scale = float(view_.width) / Canvas::kReferenceWidth;
    TextStyle style = text.Style();
    // Alpha goes on the vertices so fades do not re-rasterise.
    style.color = text.color.WithAlpha(1);
    if (!MayShow(text, rect, layout->Measure(text.text, style).height, clip)) return;

    auto& slot = r_.textCache_[&text];
    if (!slot) slot = std::make_unique<TextEntry>();
    TextEntry& entry = *slot;
    entry.lastFrame = r_.frameSerial_;
    if (!entry.Matches(text.text, style, rect.width, text.visibleCharacters, scale) || entry.scale == 0) {
        TextBitmap bmp = layout->Rasterise(text.text, style, rect.width, text.visibleCharacters, scale);
        ++r_.textRasterised_;
        entry.text = text.text;
        entry.style = style;
        entry.boxWidth = rect.width;
        entry.visibleCharacters = text.visibleCharacters;
        entry.scale = scale;
        if (bmp.width <= 0 || bmp.height <= 0 || bmp.rgba.size() != std::size_t(bmp.width) * bmp.height * 4)
            entry.texture.reset();
        else if (entry.texture && entry.texture->Width() == bmp.width &&
                 entry.texture->Height() == bmp.height)
            entry.texture->SetPixels(std::move(bmp.rgba));
        else
            entry.texture = std::make_shared<Texture>(bmp.width, bmp.height, std::move(bmp.rgba), "text");
    }
    if (!entry.texture) return;

    // Place the bitmap in the rect by the alignment (canvas units, y up).
    float w = entry.texture->Width() / scale, h = entry.texture->Height() / scale;
    int a = int(text.alignment);
    int column = a % 3, row = a / 3;
    float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - w) * 0.5f : rect.XMax() - w;
    float y = row == 0 ? rect.YMax() - h : row == 1 ? rect.y + (rect.height - h) * 0.5f : rect.y;
    Mat4 m = text.GetNode().WorldMatrix();
    Vec2 local[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Quad q;
    for (int i = 0; i < 4; ++i) q.position[i] = view_.WorldToPixel(Vec2(m * Vec4(local[i], 0, 1)));
    q.uv = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
    DrawQuad(entry.texture->DeviceHandle(*devicePtr_), nullptr, q, Color::White().WithAlpha(text.color.a), 1,
             clip);
}

// --- Renderer -----------------------------------------------------------------

Renderer::Renderer(Engine& engine) : engine_(engine), frame_(std::make_unique<Frame>(*this)) {
    // A dead Text takes its cached bitmap with it.
    engine_.AddDestroyListener([this](Node& node) {
        for (auto& c : node.Components())
            if (auto* t = ComponentCast<Text>(c.get())) textCache_.erase(t);
    });
}

// Defined here because destroying the unique_ptr members needs the full types of Frame and
// TextEntry, which only this point knows.
Renderer::~Renderer() = default;

void Renderer::Render(Device& device) {
    // A nested call would clear the buffers and items that the outer frame is still walking
    // through.
    if (isRendering_) throw std::logic_error("Renderer::Render called while a frame is being drawn");
    isRendering_ = true;
    // Clears the flag on every way out, so an exception from a draw or an overlay does not block
    // later frames.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{isRendering_};
    // Raised before anything is drawn, since text entries are stamped with this value as they are
    // used.
    ++frameSerial_;

    Frame& frame = *frame_;
    frame.Run(device);
    // Copied: an overlay may add or remove overlays while it draws.
    auto overlays = overlays_;
    for (auto& o : overlays)
        if (o.draw) o.draw(device);
    // Has to come after the overlays: only then do the entries still in use carry the current
    // serial.
    std::erase_if(overlayTextCache_, [this](auto& e) { return e.second->lastFrame != frameSerial_; });
    device.EndFrame();
    lastDrawCalls_ = frame.drawCalls_;
}

void Renderer::SetSortingLayers(std::vector<std::string> names) {
    // All names are checked before the member is touched, so a throw leaves the earlier layers in
    // force.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) throw std::invalid_argument("SetSortingLayers: a sorting layer needs a name");
        for (std::size_t j = 0; j < i; ++j)
            if (names[j] == names[i])
                throw std::invalid_argument("SetSortingLayers: layer '" + names[i] + "' is listed twice");
    }
    // A list without Default gets it at the bottom: Back, Front becomes Default 0, Back 1, Front
    // 2. A caller who lists it chooses its place.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    sortingLayers_ = std::move(names);
    // A name still missing from the new list is reported once more.
    warnedLayers_.clear();
}

// The index is also the drawing order, so a later layer lies on top.
int Renderer::SortingLayerIndex(std::string_view name) const {
    for (int i = 0; i < int(sortingLayers_.size()); ++i)
        if (sortingLayers_[i] == name) return i;
    // Each unknown name is remembered and reported once; otherwise the log would gain a line per
    // component and frame.
    if (std::find(warnedLayers_.begin(), warnedLayers_.end(), name) == warnedLayers_.end()) {
        warnedLayers_.emplace_back(name);
        engine_.GetLog().Warning(
            "sorting layer '" + std::string(name) +
            "' is not registered; drawing it as Default (register it with SetSortingLayers)");
    }
    for (int i = 0; i < int(sortingLayers_.size()); ++i)
        if (sortingLayers_[i] == "Default") return i;
    return 0;
}

int Renderer::AddOverlay(Overlay overlay) {
    // Ids count up and do not depend on the position in the list, so removing one overlay leaves
    // the others' ids valid.
    int id = nextOverlayId_++;
    overlays_.push_back({id, std::move(overlay)});
    return id;
}

// An id that is not in the list removes nothing.
void Renderer::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& o) { return o.id == id; });
}

Renderer::View Renderer::MakeView(int outputWidth, int outputHeight) const {
    View v;
    v.width = outputWidth;
    v.height = outputHeight;
    // By default the output width shows a fixed span of world units, and the height follows from
    // the shape of the output. An output without width gets 1, so the scale is never 0.
    v.pixelsPerUnit = outputWidth > 0 ? float(outputWidth) / Camera::kViewWidth : 1.0f;
    if (Camera* camera = Camera::Main(engine_)) {
        Vec3 p = camera->GetNode().Position();
        v.center = {p.x, p.y};
        // A camera freed from the fixed width shows its own half-height.
        if (!camera->isWidthFixed && camera->HalfHeight() > 0 && outputHeight > 0)
            v.pixelsPerUnit = float(outputHeight) / (2 * camera->HalfHeight());
    }
    return v;
}

// Takes output pixels with y down, not world units, and draws directly without the frame's
// buffers.
void Renderer::FillRect(Device& device, Rect px, Color color, const RectInt* clip) {
    if (color.a <= 0 || px.width <= 0 || px.height <= 0) return;
    Vertex v[4] = {{{px.x, px.y}, {0, 0}, color},
                   {{px.XMax(), px.y}, {1, 0}, color},
                   {{px.XMax(), px.YMax()}, {1, 1}, color},
                   {{px.x, px.YMax()}, {0, 1}, color}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    device.DrawTriangles(0, v, kIndices, clip);
}

void Renderer::DrawText(Device& device, std::string_view text, const TextStyle& style, Rect box,
                        float scale) {
    TextLayout* layout = device.Text();
    if (!layout || text.empty() || scale <= 0 || style.color.a <= 0) return;
    // The box is in output pixels while the rasteriser takes the width before scaling: a box of
    // 300 at scale 2 wraps at 150.
    float boxWidth = box.width / scale;
    TextStyle opaque = style;
    // The alpha stays out of the bitmap and the key, so a fading text keeps using the same entry.
    opaque.color = style.color.WithAlpha(1);
    // Keyed by everything that changes the pixels.
    std::string key(text);
    // A control character parts the text from the numbers, so that text ending in digits does not
    // run into them.
    key += '\x1f';
    key += std::to_string(opaque.fontSize) + ',' + std::to_string(int(opaque.alignment)) + ',' +
           std::to_string(opaque.isBold) + std::to_string(opaque.isSerif) + ',' +
           std::to_string(opaque.wrapWidth) + ',' + std::to_string(opaque.lineSpacing) + ',' +
           std::to_string(opaque.color.r) + ',' + std::to_string(opaque.color.g) + ',' +
           std::to_string(opaque.color.b) + ',' + std::to_string(boxWidth) + ',' + std::to_string(scale);
    auto& slot = overlayTextCache_[key];
    if (!slot) {
        slot = std::make_unique<TextEntry>();
        TextBitmap bmp = layout->Rasterise(text, opaque, boxWidth, -1, scale);
        ++textRasterised_;
        // An unusable bitmap leaves the entry without a texture. The entry stays, so the text is
        // not rasterised again while it is drawn in each frame.
        if (bmp.width > 0 && bmp.height > 0 && bmp.rgba.size() == std::size_t(bmp.width) * bmp.height * 4)
            slot->texture =
                std::make_shared<Texture>(bmp.width, bmp.height, std::move(bmp.rgba), "overlay text");
    }
    slot->lastFrame = frameSerial_;
    if (!slot->texture) return;
    // Already in output pixels, so unlike canvas text the size is not divided by the scale.
    float w = float(slot->texture->Width()), h = float(slot->texture->Height());
    int a = int(style.alignment);
    int row = a / 3;
    // With y down, row 0 sits at box.y and the last row ends at YMax, the reverse of canvas text.
    // The left edge is at box.x for every column.
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.height - h) * 0.5f : box.YMax() - h;
    Color c = Color::White().WithAlpha(style.color.a);
    Vertex v[4] = {{{box.x, y}, {0, 0}, c},
                   {{box.x + w, y}, {1, 0}, c},
                   {{box.x + w, y + h}, {1, 1}, c},
                   {{box.x, y + h}, {0, 1}, c}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    device.DrawTriangles(slot->texture->DeviceHandle(device), v, kIndices, nullptr);
}

}  // namespace platform
