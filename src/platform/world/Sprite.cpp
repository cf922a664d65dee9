/*
 * Cuts sprites out of textures and derives their world bounds and texture coordinates. Create
 * rejects a missing texture, an empty or outlying rectangle and a scale of 0 or less, so the
 * getters can divide without checks.
 */
#include "platform/world/Sprite.h"

#include <stdexcept>

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float ppu) {
    if (!texture) throw std::invalid_argument("Sprite::Create: no texture");
    if (ppu <= 0) throw std::invalid_argument("Sprite::Create: pixels per unit must be above 0");
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.XMax() > texture->Width() ||
        rect.YMax() > texture->Height())
        throw std::invalid_argument("Sprite::Create: rectangle lies outside texture '" + texture->Name() +
                                    "'");
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = ppu;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float ppu) {
    // A null texture gives null here, where Create would throw.
    if (!texture) return nullptr;
    Rect r{0, 0, float(texture->Width()), float(texture->Height())};
    return Create(std::move(texture), r, {0.5f, 0.5f}, ppu);
}

Rect Sprite::LocalBounds() const {
    Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 Sprite::UvMin() const {
    float h = float(texture_->Height());
    // v counts down from the top row, so the smaller v belongs to the rectangle's upper edge: y 10
    // to 30 in a texture 100 high gives 0.7 here and 0.9 in UvMax.
    return {rect_.x / texture_->Width(), (h - rect_.YMax()) / h};
}

Vec2 Sprite::UvMax() const {
    float h = float(texture_->Height());
    return {rect_.XMax() / texture_->Width(), (h - rect_.y) / h};
}

}  // namespace platform
