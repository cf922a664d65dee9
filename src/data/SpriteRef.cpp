/*
 * Copies of a reference point at one shared state, so the first Get through any copy loads the
 * picture for all of them, under that state's mutex.
 */
#include "data/SpriteRef.h"

#include "platform/assets/Assets.h"
#include "platform/world/Sprite.h"

SpriteRef::SpriteRef(platform::Assets& assets, std::string path) : state_(std::make_shared<State>()) {
    state_->assets = &assets;
    state_->path = std::move(path);
}

const std::string& SpriteRef::Path() const {
    static const std::string kNone;
    return state_ ? state_->path : kNone;
}

std::shared_ptr<platform::Sprite> SpriteRef::Get() const {
    if (!state_) return nullptr;
    std::lock_guard lock(state_->mutex);
    // The flag is separate from the pointer so that a nullptr result also counts as loaded.
    if (!state_->isLoaded) {
        state_->sprite = state_->assets->LoadSprite(state_->path);
        state_->isLoaded = true;
    }
    return state_->sprite;
}

bool SpriteRef::IsLoaded() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return state_->isLoaded;
}
