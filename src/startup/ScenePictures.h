#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/WorkerPool.h"

namespace platform {
class Assets;
class Engine;
class Image;
class Texture;
}  // namespace platform

namespace startup {

// The pictures of a start-up scene, decoded off the main thread. The builder
// names each image's picture instead of loading it; Start decodes them on the
// engine's pool, group after group (a serial queue; a group's pictures side
// by side), and Apply hands a group's pictures to their images on the main
// thread, waiting only for what that group still lacks (decoding it there
// when no worker has got to it). A scene that never shows a group (the
// prologue with a save) never decodes it; one left early stops decoding
// after the group in hand.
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
    int DecodedCount() const { return progress_->load(); }

private:
    using Textures = std::vector<std::shared_ptr<platform::Texture>>;
    struct Entry {
        platform::NodeId image;
        std::string path;
        int group;
    };
    struct Group {
        std::vector<std::size_t> entries;
        platform::Pending<Textures> result;  // set by Start
        bool isApplied = false;
    };
    // Pictures decoded so far, shared with the jobs (which hold this, never
    // the ScenePictures, which cancels or waits for them when destroyed).
    using Progress = std::atomic<int>;
    Group& GroupOf(int group);
    std::vector<std::string> PathsOf(const Group& group) const;
    // The pictures, decoded side by side (on the calling thread and helpers).
    static Textures Decode(platform::Assets& assets, const std::vector<std::string>& paths,
                           Progress& progress);

    platform::Engine& engine_;
    std::vector<Entry> entries_;
    std::vector<Group> groups_;
    std::shared_ptr<Progress> progress_ = std::make_shared<Progress>(0);
    // The groups' decodes, one after another; set by Start.
    std::unique_ptr<platform::SerialQueue> queue_;
};

}  // namespace startup
