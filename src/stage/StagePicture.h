#pragma once

#include <memory>
#include <utility>

#include "platform/render/Texture.h"
#include "platform/world/Sprite.h"

// A stage picture holds both versions of the scene, the first above the
// second. Each half becomes a sprite one world unit wide (pixels per unit =
// the picture's width) with its pivot at the centre.
struct StagePicture {
    std::shared_ptr<platform::Sprite> upper;
    std::shared_ptr<platform::Sprite> lower;

    static StagePicture Cut(const std::shared_ptr<platform::Texture>& texture) {
        const float w = float(texture->Width());
        const int halfRows = texture->Height() / 2;  // whole rows: an odd last row is left out
        const float half = float(halfRows);
        return {platform::Sprite::Create(texture, {0, half, w, half}, {0.5f, 0.5f}, w),
                platform::Sprite::Create(texture, {0, 0, w, half}, {0.5f, 0.5f}, w)};
    }
};
