#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WorkerPool.h"

namespace platform {

class AssetDownloads;
class ImageDecoder;
class Log;
class Sprite;
class Texture;

// Text, image and sound resources looked up by path without extension under
// an asset root ("Textures/Epi_01/img_ep_01_st_03", "full_data").
//
// A resource that is not there gives an empty result and one warning; nothing
// throws for a missing file. Decoded textures are cached weakly: while anyone
// holds a picture, loading the same path again returns the same texture, and
// it is decoded again only after everyone has let it go.
//
// Every operation may be called from several threads at once (a parallel
// prefetch of pictures); decoding itself runs outside the lock. Background
// decodes run on the given pool, which must outlive the assets.
class Assets {
public:
    Assets(Log& log, WorkerPool& workers);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // Folder that resource paths are relative to. Changing it forgets the cache.
    void SetRoot(std::filesystem::path root);
    std::filesystem::path Root() const;
    // The decoder used for image files; without one only in-memory textures load.
    void SetImageDecoder(std::shared_ptr<ImageDecoder> decoder);

    // The text of path + ".xml", ".txt" or ".json", or of path as it stands.
    std::optional<std::string> LoadText(std::string_view path);
    // The picture at path + ".png" (or path as it stands), decoded once while held.
    std::shared_ptr<Texture> LoadTexture(std::string_view path);
    // Several pictures decoded side by side on the pool's workers and the
    // calling thread (scene art at start-up); the results in the order of the paths, nullptr for a missing
    // one. Held by the caller, they stay cached for LoadTexture.
    std::vector<std::shared_ptr<Texture>> LoadTextures(std::span<const std::string> paths);
    // Pictures decoded ahead on the pool and held under a name until
    // LetGo (a scene's art, while the scene before it fades out, so the new
    // scene's build finds them decoded). A name already held is left as it is.
    void Prefetch(std::string name, std::vector<std::string> paths);
    // Stops holding what Prefetch holds under the name; never waits: a decode
    // not started yet never starts, one running finishes on its worker and is
    // let go there (the device frees its textures' copies on its own thread).
    void LetGo(std::string_view name);
    // Names whose pictures are held now, and whether a name's decode has
    // ended (tests, benchmarks).
    std::size_t PrefetchCount() const;
    bool IsPrefetched(std::string_view name) const;
    // The whole texture as a sprite: pivot at the centre, 100 pixels per unit.
    std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    // The bytes of a sound: path + ".wav" or ".ogg", or path as it stands.
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    // True when any kind of resource answers to path (in memory or on disk).
    bool Exists(std::string_view path) const;

    // In-memory resources, found before the disk; for tests and generated
    // fixtures. They are held strongly until replaced or the assets die.
    void AddTexture(std::string_view path, std::shared_ptr<Texture> texture);
    void AddText(std::string_view path, std::string text);
    void AddBytes(std::string_view path, std::vector<std::uint8_t> bytes);

    // Number of image files decoded so far (cache misses); for tests and benchmarks.
    std::size_t DecodeCount() const;

    // Folders that arrive after the start (a browser's fetches); none on a
    // desktop, where every folder is there. Main thread only.
    void SetDownloads(std::shared_ptr<AssetDownloads> downloads) { downloads_ = std::move(downloads); }
    AssetDownloads* Downloads() const { return downloads_.get(); }

private:
    std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                  std::span<const std::string_view> extensions) const;
    void WarnMissing(std::string_view kind, std::string_view path) const;
    struct InFlight;
    // Pictures decoded ahead: held until let go; a decode that ends after
    // that drops its pictures at once.
    struct Hold {
        std::mutex mutex;
        bool isLetGo = false;
        std::vector<std::shared_ptr<Texture>> pictures;
    };
    // One job for the whole batch, or one a picture with a pool without
    // threads, where a job runs whole inside a frame.
    struct Batch {
        std::shared_ptr<Hold> hold;
        std::vector<Job> jobs;
        bool IsDone() const;
        void Cancel() const;
    };
    // Forgets the let-go batches whose decode has ended; under mutex_.
    void DropFinished();

    Log& log_;
    WorkerPool& workers_;
    mutable std::mutex mutex_;
    std::filesystem::path root_;
    std::shared_ptr<ImageDecoder> decoder_;
    std::map<std::string, std::weak_ptr<Texture>, std::less<>> textureCache_;
    std::map<std::string, std::shared_ptr<InFlight>, std::less<>> inFlight_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> memoryTextures_;
    std::map<std::string, std::string, std::less<>> memoryTexts_;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> memoryBytes_;
    std::size_t decodeCount_ = 0;
    // Decodes ahead; the destructor waits for each before the rest goes.
    std::map<std::string, Batch, std::less<>> prefetched_;
    std::vector<Batch> lettingGo_;
    std::shared_ptr<AssetDownloads> downloads_;
};

}  // namespace platform
