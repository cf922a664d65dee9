#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace platform {
class Assets;
class Sprite;
}  // namespace platform

// A picture of the catalogue named by its resource path and loaded on first
// use, so that start-up does not decode every portrait and evidence picture.
// Copies share one loaded sprite. Safe to use from several threads (prefetch).
class SpriteRef {
public:
    SpriteRef() = default;
    // assets must outlive every use (the engine's assets do: the catalogue dies first).
    SpriteRef(platform::Assets& assets, std::string path);

    const std::string& Path() const;
    // The whole picture, pivot at the centre, 100 pixels per unit; nullptr when
    // the path names no picture (views then show nothing). Loaded once.
    std::shared_ptr<platform::Sprite> Get() const;
    bool IsLoaded() const;
    explicit operator bool() const { return Get() != nullptr; }

private:
    struct State {
        platform::Assets* assets = nullptr;
        std::string path;
        std::mutex mutex;
        bool isLoaded = false;
        std::shared_ptr<platform::Sprite> sprite;
    };
    std::shared_ptr<State> state_;
};
