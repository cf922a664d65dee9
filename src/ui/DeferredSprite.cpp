/*
 * On Awake, loads the sprite at path into the node's Image, leaving a sprite already set alone.
 */
#include "ui/DeferredSprite.h"

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"

void DeferredSprite::Awake() {
    if (auto* image = GetNode().GetComponent<platform::Image>(); image && !image->sprite)
        image->sprite = GetEngine().GetAssets().LoadSprite(path);
}
