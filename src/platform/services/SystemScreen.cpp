/*
 * Shared geometry, tap test and drawing helpers for system screens. Input and drawing meet in one
 * space, 640 units wide with y down: ToUnits brings touches into it, and the drawing helpers
 * multiply by Scale to get device pixels. BeginDraw lends the device and renderer, and EndDraw
 * takes them back; outside that pair the drawing helpers do nothing.
 */
#include "platform/services/SystemScreen.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/device/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace platform {

void SystemScreen::BeginDraw(Device& device, Renderer& renderer) {
    device_ = &device;
    renderer_ = &renderer;
}

void SystemScreen::EndDraw() {
    device_ = nullptr;
    renderer_ = nullptr;
}

float SystemScreen::Height() const {
    return screenPixels_.x > 0 ? kWidth * screenPixels_.y / screenPixels_.x : kWidth * 1.5f;
}

// Touches count y from the bottom, so y is flipped before scaling. On a 1280 by 1920 screen k is
// 0.5, and a touch at (640, 1920) becomes (320, 0), the middle of the top edge.
Vec2 SystemScreen::ToUnits(Vec2 p) const {
    const float k = screenPixels_.x > 0 ? kWidth / screenPixels_.x : 1.0f;
    return {p.x * k, (screenPixels_.y - p.y) * k};
}

// The press point is shared by all boxes and kept between frames, so some call has to run in the
// frame the finger goes down. Only finger 0 counts. A hit clears the point to keep one press from
// serving twice.
bool SystemScreen::IsTapped(const Input& input, Rect box) {
    for (const Touch& t : input.CapturedTouches()) {
        if (t.fingerId != 0) continue;
        const Vec2 at = ToUnits(t.position);
        if (t.phase == TouchPhase::Began) pressedAt_ = at;
        if (t.phase == TouchPhase::Ended && box.Contains(at) && box.Contains(pressedAt_)) {
            pressedAt_ = {-1, -1};
            return true;
        }
    }
    return false;
}

float SystemScreen::Scale() const {
    return device_ ? float(device_->OutputWidth()) / kWidth : 1.0f;
}

void SystemScreen::Fill(Rect box, Color color) {
    if (!device_) return;
    const float k = Scale();
    Renderer::FillRect(*device_, {box.x * k, box.y * k, box.width * k, box.height * k}, color);
}

void SystemScreen::Panel(Rect box, Color fill, Color border) {
    Fill(box, border);
    Fill({box.x + 2, box.y + 2, box.width - 4, box.height - 4}, fill);
}

// The box is scaled to pixels here, but font size and wrap width stay in screen units; k goes
// along for them.
void SystemScreen::Label(std::string_view text, Rect box, float size, Color color, TextAlignment alignment,
                         bool isTitle) {
    if (!device_ || !renderer_) return;
    TextStyle style;
    style.fontSize = size;
    style.color = color;
    style.alignment = alignment;
    style.isSerif = isTitle;
    style.isBold = isTitle;
    style.wrapWidth = box.width;
    const float k = Scale();
    renderer_->DrawText(*device_, text, style, {box.x * k, box.y * k, box.width * k, box.height * k}, k);
}

TextLayout* SystemScreen::TextMeasurer() const {
    return device_ ? device_->Text() : nullptr;
}

void SystemScreen::Picture(Texture& texture, Rect source, Rect box, float alpha) {
    if (!device_ || texture.Width() <= 0 || texture.Height() <= 0) return;
    const float k = Scale();
    const float w = float(texture.Width()), h = float(texture.Height());
    const Rect px{box.x * k, box.y * k, box.width * k, box.height * k};
    // Texture pixels become 0..1 fractions: in a 200 wide texture, a source from x 50 to 150 gives
    // u 0.25 to 0.75.
    const Vec2 uv0{source.x / w, source.y / h}, uv1{source.XMax() / w, source.YMax() / h};
    const Color c = Color::White().WithAlpha(alpha);
    Vertex v[4] = {{{px.x, px.y}, {uv0.x, uv0.y}, c},
                   {{px.XMax(), px.y}, {uv1.x, uv0.y}, c},
                   {{px.XMax(), px.YMax()}, {uv1.x, uv1.y}, c},
                   {{px.x, px.YMax()}, {uv0.x, uv1.y}, c}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // Keep the picture inside the screen's box even when the source overhangs.
    const RectInt clip{int(px.x), int(px.y), int(std::lround(px.width)), int(std::lround(px.height))};
    device_->DrawTriangles(texture.DeviceHandle(*device_), v, kIndices, &clip);
}

}  // namespace platform
