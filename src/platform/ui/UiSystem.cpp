/*
 * Lays out the UI tree, works out which nodes a screen point hits and turns the frame's touches
 * into button clicks. ProcessInput runs layout before dispatch, because hit tests read the rects
 * and matrices that layout sets. Canvases() gives the base order: DrawOrder walks it forwards and
 * RaycastAll backwards, so what is drawn last is hit first. Presses outlive a frame in pressed_,
 * keyed by finger, while overUi_ is rebuilt on each pass and answers IsPointerOverUI until the
 * next.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/device/Device.h"
#include "platform/device/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FixedMetricsTextLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"

namespace platform {

namespace {

bool HasCanvasAncestor(const Node& node) {
    for (const Node* n = node.Parent(); n; n = n->Parent())
        if (n->GetComponent<Canvas>()) return true;
    return false;
}

bool IsRaycastTarget(const Node& node) {
    for (auto& c : node.Components()) {
        if (!c->enabled) continue;
        if (auto* image = ComponentCast<Image>(c.get()); image && image->raycastTarget) return true;
        if (auto* text = ComponentCast<Text>(c.get()); text && text->raycastTarget) return true;
    }
    return false;
}

// Whether a canvas point falls inside the node's rect, following every
// transform between the canvas and the node (scale, turns, flips).
bool HitsRect(const Node& node, const Node& canvasNode, Vec2 canvasPoint) {
    const RectTransform* rt = node.GetRectTransform();
    if (!rt) return false;
    // Built from the node upwards with each parent multiplied on the left, so the product takes
    // node-local points to canvas space. The canvas node's own matrix is left out because
    // canvasPoint is already in that space.
    Mat4 toCanvas(1);
    for (const Node* n = &node; n && n != &canvasNode; n = n->Parent())
        toCanvas = n->LocalMatrix() * toCanvas;
    if (std::abs(glm::determinant(toCanvas)) < 1e-12f) return false;  // scaled to nothing
    Mat4 inv = glm::inverse(toCanvas);
    // A ray along z through the point, met with the node's plane.
    Vec4 origin = inv * Vec4(canvasPoint, 0, 1);
    Vec4 dir = inv * Vec4(0, 0, 1, 0);
    if (std::abs(dir.z) < 1e-6f) return false;  // seen edge-on
    // The rect lies at z = 0 in the node's own space, and t is where the ray gets there: origin.z
    // 4 and dir.z 2 give t = -2, since 4 - 2 * 2 = 0. This keeps the test right for nodes tilted
    // out of the canvas plane.
    float t = -origin.z / dir.z;
    Vec2 local{origin.x + t * dir.x, origin.y + t * dir.y};
    return rt->GetRect().Contains(local);
}

// A list scrolled inside a RectMask2D frame is hit only where it shows.
bool IsMaskedOut(const Node& node, const Node& canvasNode, Vec3 worldPoint) {
    // The node's own mask counts as well as those above it, up to and including the canvas; with
    // nested frames, one that misses the point is enough.
    for (const Node* n = &node; n; n = n->Parent()) {
        for (auto& c : n->Components())
            if (auto* mask = ComponentCast<RectMask2D>(c.get()); mask && mask->IsClipping())
                if (!mask->WorldBounds().Contains({worldPoint.x, worldPoint.y})) return true;
        if (n == &canvasNode) break;
    }
    return false;
}

bool IsHit(const Node& node, const Node& canvasNode, Vec2 canvasPoint, Vec3 worldPoint) {
    return IsRaycastTarget(node) && HitsRect(node, canvasNode, canvasPoint) &&
           !IsMaskedOut(node, canvasNode, worldPoint);
}

void CollectActive(Node* node, std::vector<Node*>& out) {
    // Returning here drops the whole subtree, so children need no check of their ancestors.
    // Parents go in before children, which leaves the topmost nodes last.
    if (!node->IsActiveSelf() || node->IsDestroyed()) return;
    out.push_back(node);
    for (auto& child : node->Children()) CollectActive(child.get(), out);
}

// The Button that gets the events of a hit: the nearest enabled one on the
// hit node or above it.
Button* ButtonOf(Node* hit) {
    // Climbing lets a press on an icon or label inside a button reach that button. A disabled
    // button is passed over, and an enabled one further up can take the event.
    for (Node* n = hit; n; n = n->Parent())
        for (auto& c : n->Components())
            if (auto* b = ComponentCast<Button>(c.get()); b && b->enabled) return b;
    return nullptr;
}

}  // namespace

UiSystem::UiSystem(Engine& engine)
    : engine_(engine), fallbackLayout_(std::make_unique<FixedMetricsTextLayout>()) {}

UiSystem::~UiSystem() = default;

TextLayout& UiSystem::GetTextLayout() const {
    // The choice is made anew on each call and ends at the layout built in the constructor, so
    // callers get a valid reference even without a device.
    if (textLayout_) return *textLayout_;
    if (Device* device = engine_.GetDevice())
        if (TextLayout* layout = device->Text()) return *layout;
    return *fallbackLayout_;
}

void UiSystem::SetTextLayout(std::shared_ptr<TextLayout> layout) {
    textLayout_ = std::move(layout);
}

void UiSystem::LayoutNow() {
    const Screen& screen = engine_.GetScreen();
    std::vector<Node*> stack;
    const auto& roots = engine_.Roots();
    // Pushed in reverse because the stack pops the last entry first: roots A, B go in as B, A and
    // come out as A, B.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
    // Cameras first: the canvases lie on their views.
    std::vector<Node*> all;
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        all.push_back(n);
        for (auto& c : n->Components())
            if (auto* cam = ComponentCast<Camera>(c.get()); cam && cam->isWidthFixed)
                cam->orthographicSize = Camera::HalfHeightFor(screen);
        const auto& children = n->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    // Parents come before children in `all`, so each top RectTransform lays out its subtree.
    for (Node* n : all) {
        // Apply has to precede the layout of the same node, since the rects below are placed
        // within the canvas it sets up. A canvas inside another is part of that one and is not
        // applied by itself.
        if (auto* canvas = n->GetComponent<Canvas>(); canvas && canvas->enabled && !HasCanvasAncestor(*n))
            canvas->Apply();
        RectTransform* rt = n->GetRectTransform();
        // Only a RectTransform whose parent has none starts a layout; the ones beneath it are
        // reached through it, and starting there too would repeat the work.
        if (rt && !(n->Parent() && n->Parent()->GetRectTransform())) rt->LayoutSubtree();
    }
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> out;
    std::vector<Node*> stack;
    const auto& roots = engine_.Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!n->IsActiveSelf() || n->IsDestroyed()) continue;
        if (auto* canvas = n->GetComponent<Canvas>(); canvas && canvas->enabled) {
            out.push_back(canvas);
            continue;  // a canvas inside it is part of it
        }
        const auto& children = n->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    // Stability keeps hierarchy order for equal values: canvases A, B, C with orders 1, 0, 1
    // become B, A, C.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Node*> UiSystem::DrawOrder() const {
    std::vector<Node*> out;
    for (Canvas* canvas : Canvases()) CollectActive(&canvas->GetNode(), out);
    return out;
}

std::vector<Node*> UiSystem::RaycastAll(Vec2 screenPx) const {
    std::vector<Node*> hits;
    auto canvases = Canvases();
    // Both loops run backwards over the draw order, so hits come out topmost first and Raycast can
    // take the front one. The point is converted per canvas, as each has its own mapping from the
    // screen.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        Node& canvasNode = (*c)->GetNode();
        Vec2 point = (*c)->ScreenToCanvas(screenPx);
        Vec3 world = (*c)->CanvasToWorld(point);
        std::vector<Node*> nodes;
        CollectActive(&canvasNode, nodes);
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (IsHit(**it, canvasNode, point, world)) hits.push_back(*it);
    }
    return hits;
}

Node* UiSystem::Raycast(Vec2 screenPx) const {
    auto hits = RaycastAll(screenPx);
    return hits.empty() ? nullptr : hits.front();
}

bool UiSystem::IsPointerOverUI() const {
    return std::any_of(overUi_.begin(), overUi_.end(), [](const auto& entry) { return entry.second; });
}

bool UiSystem::IsPointerOverUI(int fingerId) const {
    auto it = overUi_.find(fingerId);
    return it != overUi_.end() && it->second;
}

void UiSystem::ProcessInput() {
    LayoutNow();
    DispatchButtons();
}

void UiSystem::DispatchButtons() {
    overUi_.clear();
    // A copy: listeners may run and change what the engine holds.
    std::vector<Touch> touches = engine_.GetInput().Touches();
    for (const Touch& t : touches) {
        Node* hit = Raycast(t.position);
        overUi_[t.fingerId] = hit != nullptr;
        Button* over = hit ? ButtonOf(hit) : nullptr;
        // Keeps the farthest distance, not the current one: a finger that goes down at (100, 100),
        // slides to (100, 140) and returns still has travel 40, so coming back does not hide the
        // drag.
        if (auto it = pressed_.find(t.fingerId); it != pressed_.end())
            it->second.travel = std::max(it->second.travel, glm::length(t.position - it->second.start));
        switch (t.phase) {
            case TouchPhase::Began:
                if (over) {
                    // The id is stored, not a pointer, since the node may be gone by the time the
                    // finger lifts; the result of Resolve is therefore checked for null.
                    pressed_[t.fingerId] = Press{over->GetNode().Id(), t.position, 0};
                    ++over->pressCount_;
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                auto it = pressed_.find(t.fingerId);
                if (it == pressed_.end()) break;
                Node* node = engine_.Resolve(it->second.node);
                const float travel = it->second.travel;
                // The entry goes before Invoke runs, so a listener finds this press already over.
                // The travel is copied first because erasing destroys the entry.
                pressed_.erase(it);
                Button* pressed = node ? node->GetComponent<Button>() : nullptr;
                if (!pressed) break;
                pressed->pressCount_ = std::max(0, pressed->pressCount_ - 1);
                // A click needs the finger to lift over the button it went down on, with travel
                // too short to count as a scroll drag. A Canceled touch only lowers the press
                // count.
                if (t.phase == TouchPhase::Ended && over == pressed && pressed->IsInteractable() &&
                    !ScrollRect::IsDragTravel(*node, travel))
                    pressed->Invoke();
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }
    // A finger that vanished without ending lets go of its button.
    for (auto it = pressed_.begin(); it != pressed_.end();) {
        bool isDown = std::any_of(touches.begin(), touches.end(),
                                  [&](const Touch& t) { return t.fingerId == it->first; });
        if (isDown) {
            ++it;
            continue;
        }
        if (Node* node = engine_.Resolve(it->second.node))
            if (auto* b = node->GetComponent<Button>()) b->pressCount_ = std::max(0, b->pressCount_ - 1);
        it = pressed_.erase(it);
    }
}

}  // namespace platform
