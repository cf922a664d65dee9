#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {

class Canvas;
class Engine;
class FixedMetricsTextLayout;
class Node;
class TextLayout;

// Canvas layout, UI raycasts and button events of one engine.
//
// Draw order of the UI (also the raycast order, last = topmost): root
// canvases by sortingOrder, ties in hierarchy order; inside a canvas,
// depth-first with a parent before its children and later siblings above
// earlier ones. Inactive nodes and disabled components are skipped.
class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Lays out the UI, finds what each touch of this frame is over and turns
    // the touches into button events (listeners run here). Called by
    // Engine::Step right after input.
    void ProcessInput();
    // Lays out every root canvas (on its camera, sized to the screen) and every
    // RectTransform and grid. Also run by ProcessInput; a renderer may run it
    // again before drawing so changes made during the frame show at once.
    void LayoutNow();

    // The node of the topmost active raycast-target graphic (Image, or Text
    // with raycastTarget) under a screen point (pixels, origin bottom-left);
    // nullptr when none.
    Node* Raycast(Vec2 screenPx) const;
    // Every hit, topmost first.
    std::vector<Node*> RaycastAll(Vec2 screenPx) const;
    // Whether some touch of this frame (or the given finger's) was over a
    // raycast target when ProcessInput ran.
    bool IsPointerOverUI() const;
    bool IsPointerOverUI(int fingerId) const;

    // Active root canvases in draw order.
    std::vector<Canvas*> Canvases() const;
    // Active UI nodes (under active root canvases) in draw order.
    std::vector<Node*> DrawOrder() const;

    // The layout texts measure with: the one set here, else the device's,
    // else a built-in FixedMetricsTextLayout.
    TextLayout& GetTextLayout() const;
    // nullptr goes back to the default choice.
    void SetTextLayout(std::shared_ptr<TextLayout> layout);

private:
    void DispatchButtons();

    Engine& engine_;
    std::shared_ptr<TextLayout> textLayout_;
    std::unique_ptr<FixedMetricsTextLayout> fallbackLayout_;
    // Finger -> the button it pressed, where it went down and the farthest it
    // got from there (pixels): a drag in a scroll view clicks nothing.
    struct Press {
        NodeId node;
        Vec2 start{0, 0};
        float travel = 0;
    };
    std::unordered_map<int, Press> pressed_;
    // Finger -> whether it was over a raycast target this frame.
    std::unordered_map<int, bool> overUi_;
};

}  // namespace platform
