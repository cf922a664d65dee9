#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace platform {
class Assets;
class Engine;
class Image;
class Texture;
}  // namespace platform

namespace startup {

// The pictures of a start-up scene, decoded off the main thread. The builder
// names each image's picture instead of loading it; Start decodes them in the
// background, group after group (a group's pictures side by side), and Apply
// hands a group's pictures to their images on the main thread, waiting only
// for what that group still lacks. A scene that never shows a group (the prologue with
// a save) never decodes it; one left early stops decoding after the group in
// hand.
//
// Until Apply an image has no sprite and draws as its flat colour, so a
// group must be applied before anything shows it (the start-up scenes open
// under an opaque cover).
class ScenePictures {
public:
    explicit ScenePictures(platform::Engine& engine);
    ~ScenePictures();
    ScenePictures(const ScenePictures&) = delete;
    ScenePictures& operator=(const ScenePictures&) = delete;

    // Textures/<path> is the picture of `image`, shown with group `group` (0 and up).
    void Add(platform::Image* image, std::string path, int group = 0);
    // Starts decoding every group, lowest first. Once only; later calls do nothing.
    void Start();
    // Waits for the group's pictures (decoding them here when Start was not
    // called) and sets them as the sprites of its images that still exist.
    // Main thread only.
    void Apply(int group);
    // Every group, in order.
    void ApplyAll();
    // Pictures decoded so far (for tests).
    int DecodedCount() const { return progress_->decoded.load(); }

private:
    using Textures = std::vector<std::shared_ptr<platform::Texture>>;
    struct Entry {
        platform::NodeId image;
        std::string path;
        int group;
    };
    struct Group {
        std::vector<std::size_t> entries;
        std::shared_future<Textures> result;  // set by Start
        bool isApplied = false;
    };
    // What the decoding thread shares with the scene: it holds this, never
    // the ScenePictures, which waits for it when destroyed.
    struct Progress {
        std::atomic<bool> isCancelled{false};
        std::atomic<int> decoded{0};
    };
    Group& GroupOf(int group);
    std::vector<std::string> PathsOf(const Group& group) const;
    // The pictures, decoded side by side (on the calling thread and helpers).
    static Textures Decode(platform::Assets& assets, const std::vector<std::string>& paths,
                           Progress& progress);

    platform::Engine& engine_;
    std::vector<Entry> entries_;
    std::vector<Group> groups_;
    std::shared_ptr<Progress> progress_ = std::make_shared<Progress>();
    std::future<void> worker_;
};

}  // namespace startup
