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
    // The decode uses the engine's assets: it must end before they can go.
    progress_->isCancelled = true;
    if (worker_.valid()) worker_.wait();
}

ScenePictures::Group& ScenePictures::GroupOf(int group) {
    if (group < 0) throw std::invalid_argument("ScenePictures: groups are numbered from 0");
    if (std::size_t(group) >= groups_.size()) groups_.resize(std::size_t(group) + 1);
    return groups_[std::size_t(group)];
}

void ScenePictures::Add(platform::Image* image, std::string path, int group) {
    if (worker_.valid())
        throw std::logic_error("ScenePictures::Add after Start: name every picture while the scene is built");
    if (!image) return;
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
    progress.decoded +=
        int(std::count_if(textures.begin(), textures.end(), [](const auto& t) { return bool(t); }));
    return textures;
}

void ScenePictures::Start() {
    if (worker_.valid()) return;
    // The thread gets its own copy of the paths and the promises; a group
    // left undecoded (cancelled) breaks its promise, and nobody waits on it.
    struct Job {
        std::vector<std::string> paths;
        std::promise<Textures> promise;
    };
    std::vector<Job> jobs;
    for (Group& group : groups_) {
        jobs.push_back({PathsOf(group), {}});
        group.result = jobs.back().promise.get_future().share();
    }
    worker_ = std::async(std::launch::async, [&assets = engine_.GetAssets(), progress = progress_,
                                              jobs = std::move(jobs)]() mutable {
        for (Job& job : jobs) {
            if (progress->isCancelled) return;
            job.promise.set_value(Decode(assets, job.paths, *progress));
        }
    });
}

void ScenePictures::Apply(int group) {
    if (group < 0 || std::size_t(group) >= groups_.size()) return;
    Group& g = groups_[std::size_t(group)];
    if (g.isApplied) return;
    g.isApplied = true;
    const auto textures =
        worker_.valid() ? g.result.get() : Decode(engine_.GetAssets(), PathsOf(g), *progress_);
    for (std::size_t i = 0; i < g.entries.size(); ++i) {
        platform::Node* node = engine_.Resolve(entries_[g.entries[i]].image);
        auto* image = node ? node->GetComponent<platform::Image>() : nullptr;
        if (image && textures[i]) image->sprite = platform::Sprite::FromTexture(textures[i]);
    }
}

void ScenePictures::ApplyAll() {
    for (std::size_t group = 0; group < groups_.size(); ++group) Apply(int(group));
}

}  // namespace startup
