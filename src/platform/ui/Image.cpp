/*
 * Works out an image's natural size from its sprite and the area the picture covers; DrawRect
 * takes its proportions from NativeSize, which SetNativeSize also writes into the RectTransform.
 */
#include "platform/ui/Image.h"

#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Sprite.h"

namespace platform {

namespace {
// Canvas units per sprite pixel at 100 pixels per unit: one pixel, one unit.
constexpr float kReferencePixelsPerUnit = 100.0f;
}  // namespace

Vec2 Image::NativeSize() const {
    // The test on PixelsPerUnit also keeps the division below from a zero divisor.
    if (!sprite || sprite->PixelsPerUnit() <= 0) return {0, 0};
    Rect r = sprite->GetRect();
    // A 64-pixel-wide sprite at 50 pixels per unit gets k = 2, so it is 128 canvas units wide.
    float k = kReferencePixelsPerUnit / sprite->PixelsPerUnit();
    return {r.width * k, r.height * k};
}

void Image::SetNativeSize() {
    // Without a sprite the rect keeps its size instead of collapsing to the zero that NativeSize
    // returns.
    if (!sprite) return;
    if (RectTransform* rt = GetNode().GetRectTransform()) rt->SetSize(NativeSize());
}

Rect Image::DrawRect() const {
    RectTransform* rt = GetNode().GetRectTransform();
    if (!rt) return {};
    Rect r = rt->GetRect();
    Vec2 native = NativeSize();
    if (!preserveAspect || native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteAspect = native.x / native.y;
    float rectAspect = r.width / r.height;
    Rect fit = r;
    // A 200x100 sprite in a 100x100 rect compares 2 with 1: it keeps the full width, gets height
    // 50 and starts 25 higher.
    if (spriteAspect > rectAspect) {
        fit.height = r.width / spriteAspect;
        fit.y = r.y + (r.height - fit.height) * 0.5f;
    } else {
        fit.width = r.height * spriteAspect;
        fit.x = r.x + (r.width - fit.width) * 0.5f;
    }
    return fit;
}

}  // namespace platform
