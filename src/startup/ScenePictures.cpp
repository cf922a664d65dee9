/*
 * Collects the pictures a scene needs, decodes them in numbered groups and sets them as sprites.
 * Add files each picture under its group, Start queues one Decode job per group, and Apply takes a
 * group's textures and gives them to its images. Without Start there is no queue, and Apply
 * decodes on the calling thread instead. Images are held by node id, so one destroyed in between
 * is skipped.
 */
#include "startup/ScenePictures.h"

#include <algorithm>
#include <stdexcept>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/world/Sprite.h"

namespace startup {

ScenePictures::ScenePictures(platform::Engine& engine) : engine_(engine) {}

ScenePictures::~ScenePictures() {
    // The decodes use the engine's assets: the groups not started never
    // start, and the one under way ends before the queue goes.
    for (Group& group : groups_) group.result.Cancel();
    // A second pass, so that every group has been told to cancel before this thread waits for one.
    for (Group& group : groups_) group.result.CancelOrWait();
}

ScenePictures::Group& ScenePictures::GroupOf(int group) {
    if (group < 0) throw std::invalid_argument("ScenePictures: groups are numbered from 0");
    // Fills any gap with empty groups: a first Add to group 4 makes five, 0 to 3 without entries.
    // Growing can move the groups, so a reference returned earlier must not be kept.
    if (std::size_t(group) >= groups_.size()) groups_.resize(std::size_t(group) + 1);
    return groups_[std::size_t(group)];
}

void ScenePictures::Add(platform::Image* image, std::string path, int group) {
    if (queue_)
        throw std::logic_error("ScenePictures::Add after Start: name every picture while the scene is built");
    if (!image) return;
    // Taken before the push below, so the size is the index the new entry will get.
    GroupOf(group).entries.push_back(entries_.size());
    entries_.push_back({image->GetNode().Id(), "Textures/" + std::move(path), group});
}

std::vector<std::string> ScenePictures::PathsOf(const Group& group) const {
    std::vector<std::string> paths;
    for (std::size_t k : group.entries) paths.push_back(entries_[k].path);
    return paths;
}

ScenePictures::Textures ScenePictures::Decode(platform::Assets& assets, const std::vector<std::string>& paths,
                                              Progress& progress) {
    auto textures = assets.LoadTextures(paths);
    // Only textures that loaded count. A failed one keeps its null slot, because Apply matches
    // textures to entries by position.
    progress += int(std::count_if(textures.begin(), textures.end(), [](const auto& t) { return bool(t); }));
    return textures;
}

void ScenePictures::Start() {
    if (queue_) return;
    queue_ = std::make_unique<platform::SerialQueue>(engine_.GetWorkers());
    // Each job gets its own copy of the paths and the shared progress; the
    // assets are the engine's, which outlive every scene.
    for (Group& group : groups_)
        group.result = queue_->Compute([&assets = engine_.GetAssets(), progress = progress_,
                                        paths = PathsOf(group)] { return Decode(assets, paths, *progress); });
}

void ScenePictures::Apply(int group) {
    if (group < 0 || std::size_t(group) >= groups_.size()) return;
    Group& g = groups_[std::size_t(group)];
    if (g.isApplied) return;
    // Set before the wait, so a repeated call returns early and the result is taken only once.
    g.isApplied = true;
    const auto textures = queue_ ? g.result.Get() : Decode(engine_.GetAssets(), PathsOf(g), *progress_);
    for (std::size_t i = 0; i < g.entries.size(); ++i) {
        platform::Node* node = engine_.Resolve(entries_[g.entries[i]].image);
        auto* image = node ? node->GetComponent<platform::Image>() : nullptr;
        // A picture that failed to load leaves its image without a sprite.
        if (image && textures[i]) image->sprite = platform::Sprite::FromTexture(textures[i]);
    }
}

void ScenePictures::ApplyAll() {
    for (std::size_t group = 0; group < groups_.size(); ++group) Apply(int(group));
}

}  // namespace startup
