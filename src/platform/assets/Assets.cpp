#include "platform/assets/Assets.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <iterator>
#include <system_error>
#include <thread>

#include "platform/assets/RegularFile.h"
#include "platform/core/Log.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/Texture.h"
#include "platform/world/Sprite.h"

namespace platform {

namespace {

constexpr std::array<std::string_view, 4> kTextExtensions{".xml", ".txt", ".json", ""};
constexpr std::array<std::string_view, 2> kImageExtensions{".png", ""};
constexpr std::array<std::string_view, 3> kSoundExtensions{".wav", ".ogg", ""};
// The union of the three lists above, used by Exists; an extension added to one of them belongs
// here too.
constexpr std::array<std::string_view, 7> kAnyExtensions{".xml", ".txt", ".json", ".png", ".wav", ".ogg", ""};

}  // namespace

// A decode in progress, so that two threads asking for the same picture at
// the same moment share one decode.
struct Assets::InFlight {
    std::shared_future<std::shared_ptr<Texture>> result;
};

Assets::Assets(Log& log, WorkerPool& workers) : log_(log), workers_(workers) {}

Assets::~Assets() {
    // A decode ahead runs LoadTextures on these assets: one not started never
    // will, and every running one ends before anything of them goes (waited
    // for outside the lock, which they take).
    std::vector<Batch> running;
    {
        std::lock_guard lock(mutex_);
        for (auto& [name, batch] : prefetched_) running.push_back(std::move(batch));
        prefetched_.clear();
        for (auto& batch : lettingGo_) running.push_back(std::move(batch));
        lettingGo_.clear();
    }
    for (Batch& batch : running) batch.Cancel();
    for (Batch& batch : running) {
        for (Job& job : batch.jobs) {
            try {
                job.Wait();
            } catch (const std::exception& e) {
                log_.Warning(std::string("assets: a decode ahead failed: ") + e.what());
            }
        }
    }
}

void Assets::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(mutex_);
    root_ = std::move(root);
    // Cache keys are relative to the root, so the same key may now name another file. The
    // in-memory maps stay.
    textureCache_.clear();
}

std::filesystem::path Assets::Root() const {
    std::lock_guard lock(mutex_);
    return root_;
}

void Assets::SetImageDecoder(std::shared_ptr<ImageDecoder> decoder) {
    std::lock_guard lock(mutex_);
    decoder_ = std::move(decoder);
}

// Callers must not hold mutex_: Root() locks it, and std::mutex is not recursive. The first match
// wins, so with the text list 'full_data' tries full_data.xml, .txt, .json and then the bare name.
std::optional<std::filesystem::path> Assets::FindFile(std::string_view path,
                                                      std::span<const std::string_view> extensions) const {
    if (path.empty()) return std::nullopt;
    std::filesystem::path root = Root();
    std::error_code ec;
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate = root / (std::string(path) + std::string(ext));
        // With the error_code overload, a folder that cannot be examined counts as no match
        // instead of throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

void Assets::WarnMissing(std::string_view kind, std::string_view path) const {
    log_.Warning("assets: no " + std::string(kind) + " resource '" + std::string(path) + "' under '" +
                 Root().string() + "'");
}

std::optional<std::string> Assets::LoadText(std::string_view path) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = memoryTexts_.find(path); it != memoryTexts_.end()) return it->second;
    }
    if (auto file = FindFile(path, kTextExtensions)) {
        auto read = RegularFile::Read(*file);
        if (!read.text) log_.Warning("assets: " + read.error);
        return std::move(read.text);
    }
    // Something that is not a file where the document should be is named as such, not as missing.
    for (std::string_view ext : kTextExtensions) {
        const auto candidate = Root() / (std::string(path) + std::string(ext));
        if (auto kind = RegularFile::KindOf(candidate); !kind.empty()) {
            log_.Warning("assets: '" + candidate.string() + "' is " + kind + ", not a file");
            return std::nullopt;
        }
    }
    WarnMissing("text", path);
    return std::nullopt;
}

std::shared_ptr<Texture> Assets::LoadTexture(std::string_view path) {
    std::shared_ptr<InFlight> job;
    std::shared_ptr<ImageDecoder> decoder;
    std::promise<std::shared_ptr<Texture>> promise;
    {
        std::lock_guard lock(mutex_);
        if (auto it = memoryTextures_.find(path); it != memoryTextures_.end()) return it->second;
        if (auto it = textureCache_.find(path); it != textureCache_.end())
            if (auto alive = it->second.lock()) return alive;
        if (auto it = inFlight_.find(path); it != inFlight_.end()) {
            job = it->second;
        } else {
            auto mine = std::make_shared<InFlight>();
            mine->result = promise.get_future().share();
            inFlight_.emplace(std::string(path), mine);
            decoder = decoder_;
        }
    }
    // Someone else is decoding this picture: wait for theirs.
    if (job) return job->result.get();

    std::shared_ptr<Texture> texture;
    auto file = FindFile(path, kImageExtensions);
    if (!file) {
        WarnMissing("image", path);
    } else if (!decoder) {
        log_.Warning("assets: no image decoder is set, so '" + std::string(path) + "' cannot be read");
    } else if (auto bytes = RegularFile::ReadBytes(*file)) {
        try {
            texture = decoder->Decode(*bytes, path);
        } catch (const std::exception& e) {
            log_.Warning("assets: decoding '" + file->string() + "' failed: " + e.what());
        }
        if (!texture) log_.Warning("assets: '" + file->string() + "' is not a readable image");
        // Opacity and the half-size copy are worked out here, on the decoding
        // thread, not in the frame that first draws the picture.
        if (texture) texture->Prepare();
    } else {
        log_.Warning("assets: cannot read '" + file->string() + "'");
    }

    {
        std::lock_guard lock(mutex_);
        if (texture) {
            textureCache_[std::string(path)] = texture;
            ++decodeCount_;
        }
        inFlight_.erase(inFlight_.find(path));
    }
    promise.set_value(texture);
    return texture;
}

std::vector<std::shared_ptr<Texture>> Assets::LoadTextures(std::span<const std::string> paths) {
    // This thread and up to one helper per worker, each taking the next path:
    // a helper the pool has not started by the time this thread runs out of
    // paths is run here and finds nothing left.
    const std::size_t helpers = paths.empty() ? 0 : std::min<std::size_t>(paths.size() - 1, workers_.Size());
    std::vector<std::shared_ptr<Texture>> out(paths.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < paths.size();) out[i] = LoadTexture(paths[i]);
    };
    std::vector<Job> running;
    running.reserve(helpers);
    // The helpers use this frame's locals: every one has ended before they go, even on a throw.
    struct WaitAll {
        std::vector<Job>& jobs;
        ~WaitAll() {
            for (Job& job : jobs) job.Cancel();
            for (Job& job : jobs) {
                try {
                    job.Wait();
                } catch (...) {  // rethrown below when nothing else is
                }
            }
        }
    } waitAll{running};
    for (std::size_t k = 0; k < helpers; ++k) running.push_back(workers_.Submit(work));
    work();
    for (Job& job : running) job.Wait();
    return out;
}

void Assets::Prefetch(std::string name, std::vector<std::string> paths) {
    std::lock_guard lock(mutex_);
    DropFinished();
    if (prefetched_.count(name)) return;
    auto hold = std::make_shared<Hold>();
    Batch batch{hold, {}};
    // The assets cancel or wait for these jobs before they go (destructor).
    if (workers_.Size() == 0) {
        // Without threads each job runs whole inside one frame: a picture a
        // job keeps a frame to one decode.
        hold->pictures.resize(paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i)
            batch.jobs.push_back(workers_.Submit([this, hold, i, path = std::move(paths[i])] {
                auto picture = LoadTexture(path);
                std::lock_guard held(hold->mutex);
                if (!hold->isLetGo) hold->pictures[i] = std::move(picture);
            }));
    } else {
        batch.jobs.push_back(workers_.Submit([this, hold, paths = std::move(paths)] {
            auto pictures = LoadTextures(paths);
            std::lock_guard held(hold->mutex);
            if (!hold->isLetGo) hold->pictures = std::move(pictures);
        }));
    }
    prefetched_.emplace(std::move(name), std::move(batch));
}

bool Assets::Batch::IsDone() const {
    return std::all_of(jobs.begin(), jobs.end(), [](const Job& job) { return job.IsDone(); });
}

void Assets::Batch::Cancel() const {
    for (const Job& job : jobs) job.Cancel();
}

void Assets::LetGo(std::string_view name) {
    std::lock_guard lock(mutex_);
    if (auto it = prefetched_.find(name); it != prefetched_.end()) {
        std::vector<std::shared_ptr<Texture>> pictures;
        {
            std::lock_guard held(it->second.hold->mutex);
            it->second.hold->isLetGo = true;
            pictures.swap(it->second.hold->pictures);
        }
        // Not started: it never will be.
        it->second.Cancel();
        lettingGo_.push_back(std::move(it->second));
        prefetched_.erase(it);
        // Freed here, outside the hold's lock (a texture frees its device copy).
        pictures.clear();
    }
    DropFinished();
}

std::size_t Assets::PrefetchCount() const {
    std::lock_guard lock(mutex_);
    return prefetched_.size();
}

bool Assets::IsPrefetched(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = prefetched_.find(name);
    return it != prefetched_.end() && it->second.IsDone();
}

void Assets::DropFinished() {
    std::erase_if(lettingGo_, [](const Batch& b) { return b.IsDone(); });
}

std::shared_ptr<Sprite> Assets::LoadSprite(std::string_view path) {
    return Sprite::FromTexture(LoadTexture(path));
}

std::optional<std::vector<std::uint8_t>> Assets::LoadBytes(std::string_view path) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = memoryBytes_.find(path); it != memoryBytes_.end()) return it->second;
    }
    if (auto file = FindFile(path, kSoundExtensions)) {
        if (auto bytes = RegularFile::ReadBytes(*file)) return bytes;
        log_.Warning("assets: cannot read '" + file->string() + "'");
        return std::nullopt;
    }
    WarnMissing("sound", path);
    return std::nullopt;
}

bool Assets::Exists(std::string_view path) const {
    {
        std::lock_guard lock(mutex_);
        if (memoryTexts_.count(path) || memoryTextures_.count(path) || memoryBytes_.count(path)) return true;
    }
    return FindFile(path, kAnyExtensions).has_value();
}

// LoadTexture looks here before the weak cache, so the entry takes effect even when a disk picture
// is already cached under path.
void Assets::AddTexture(std::string_view path, std::shared_ptr<Texture> texture) {
    std::lock_guard lock(mutex_);
    memoryTextures_[std::string(path)] = std::move(texture);
}

void Assets::AddText(std::string_view path, std::string text) {
    std::lock_guard lock(mutex_);
    memoryTexts_[std::string(path)] = std::move(text);
}

void Assets::AddBytes(std::string_view path, std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    memoryBytes_[std::string(path)] = std::move(bytes);
}

std::size_t Assets::DecodeCount() const {
    std::lock_guard lock(mutex_);
    return decodeCount_;
}

}  // namespace platform
