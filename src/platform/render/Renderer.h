#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/device/Device.h"
#include "platform/ui/TextLayout.h"

namespace platform {

class Engine;
class Node;
class Text;
class Texture;

// Turns the scene into device draw calls, once per frame (Engine::Step calls
// Render when a device is set):
//   1. BeginFrame with the main camera's background colour;
//   2. the world pass: sprites, lines and particles outside the canvas, sorted
//      by sorting layer (registered order), then sorting order, then hierarchy
//      order, each clipped by the sprite masks above it;
//   3. the canvas pass: every node under a Canvas in hierarchy order (images,
//      texts, and any sprite, line or particle placed inside the canvas);
//   4. system overlays, in the order they were added;
//   5. EndFrame.
// Inactive nodes, disabled components and alpha 0 draw nothing.
class Renderer {
public:
    // How world units meet the device's pixels this frame: the screen is always
    // 6 world units wide, centred on the main camera; device y points down.
    struct View {
        Vec2 center{0, 0};        // world point at the middle of the output
        float pixelsPerUnit = 1;  // output pixels per world unit
        int width = 0;            // output pixels
        int height = 0;
        // World x/y to device pixels (origin top-left, y down).
        Vec2 WorldToPixel(Vec2 world) const;
        Vec2 WorldToPixel(Vec3 world) const { return WorldToPixel(Vec2(world)); }
        // World rect (y up) to the device pixel rect it covers (y down), rounded
        // to whole pixels.
        RectInt WorldRectToPixels(const Rect& world) const;
        // Half the world height shown (the camera's half-height).
        float HalfHeight() const { return height * 0.5f / pixelsPerUnit; }
    };
    using Overlay = std::function<void(Device&)>;

    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame on the device. Not re-entrant: overlays must not call it.
    void Render(Device& device);

    // --- sorting layers ---------------------------------------------------
    // Registers the layer names from back to front ("Default" is added at the
    // front when missing). Throws std::invalid_argument on an empty or repeated
    // name. A renderer naming an unknown layer draws as "Default" (warned once).
    void SetSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& SortingLayers() const { return sortingLayers_; }
    // Position of the layer in the draw order; unknown names give Default's.
    int SortingLayerIndex(std::string_view name) const;

    // --- overlays ---------------------------------------------------------
    // Adds a drawing step run after the canvas, above everything (rewarded-video
    // and games-service screens). Returns an id for RemoveOverlay. An overlay
    // may add or remove overlays while it runs; the change counts next frame.
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);
    std::size_t OverlayCount() const { return overlays_.size(); }

    // --- helpers for overlays and tools -------------------------------------
    // The view for a device of this size and the engine's main camera.
    View MakeView(int outputWidth, int outputHeight) const;
    // A filled rectangle in device pixels (origin top-left), optional clip.
    static void FillRect(Device& device, Rect pixelRect, Color color, const RectInt* clip = nullptr);
    // Text laid out in a box of device pixels (top-left origin) at `scale`
    // pixels per canvas unit (style sizes are canvas units). Cached until a
    // frame passes without it.
    void DrawText(Device& device, std::string_view text, const TextStyle& style, Rect pixelBox, float scale);

    // --- counters (tests, tools) ------------------------------------------
    // Times a text was rasterised since the renderer was made.
    std::uint64_t TextRasteriseCount() const { return textRasterised_; }
    // Cached text bitmaps held now (canvas texts and overlay texts).
    std::size_t TextCacheSize() const { return textCache_.size() + overlayTextCache_.size(); }
    // Draw calls issued in the last frame.
    int LastFrameDrawCalls() const { return lastDrawCalls_; }

private:
    struct TextEntry;
    struct Item;
    class Frame;
    friend class Frame;

    Engine& engine_;
    std::vector<std::string> sortingLayers_{"Default"};
    mutable std::vector<std::string> warnedLayers_;
    struct OverlayEntry {
        int id;
        Overlay draw;
    };
    std::vector<OverlayEntry> overlays_;
    int nextOverlayId_ = 1;
    std::unordered_map<const Text*, std::unique_ptr<TextEntry>> textCache_;
    std::unordered_map<std::string, std::unique_ptr<TextEntry>> overlayTextCache_;
    std::uint64_t textRasterised_ = 0;
    std::uint64_t frameSerial_ = 0;
    int lastDrawCalls_ = 0;
    std::unique_ptr<Frame> frame_;
    bool isRendering_ = false;
};

}  // namespace platform
