#include <gtest/gtest.h>
#include <chrono>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/FakeDevice.h"
#include "platform/Gate.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WorkerPool.h"
#include "platform/render/ImageDecoder.h"
#include "platform/world/Sprite.h"

using namespace platform;

namespace {

// A folder of its own per test, removed afterwards.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string t = (std::filesystem::temp_directory_path() / "sl-assets-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    void Write(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories((path / relative).parent_path());
        std::ofstream(path / relative, std::ios::binary) << content;
    }
    // Pictures Textures/<stem>0 .. n-1 of the given size; their asset paths.
    std::vector<std::string> Pictures(const std::string& stem, int n, int size) const {
        std::vector<std::string> paths;
        for (int i = 0; i < n; ++i) {
            paths.push_back("Textures/" + stem + std::to_string(i));
            Write(paths.back() + ".png", "IMG " + std::to_string(size) + " " + std::to_string(size));
        }
        return paths;
    }
};

// Reads "IMG <w> <h>" files into solid textures and counts its calls.
struct CountingDecoder : ImageDecoder {
    // Atomic because the prefetch test decodes from several threads at once.
    std::atomic<int> calls{0};
    std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string_view name) override {
        ++calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // widen the race window
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        std::string magic;
        int w = 0, h = 0;
        in >> magic >> w >> h;
        // A failed read leaves the sizes at 0, so "not an image" is refused both by its first word
        // and by its sizes.
        if (magic != "IMG" || w <= 0 || h <= 0) return nullptr;
        return Texture::Solid(w, h, Color::White(), std::string(name));
    }
};

// Polls until the condition holds (at most two seconds).
template <class F>
void WaitFor(F&& condition) {
    for (int i = 0; i < 2000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(condition());
}

// The comparison adds 1 for a warning and 0 for any other level.
int Warnings(const Log& log) {
    int n = 0;
    for (auto& [level, text] : log.Captured()) n += level == LogLevel::Warning;
    return n;
}

// Holds the decode of any picture whose name has "slow" in it at a gate.
struct GatedDecoder : CountingDecoder {
    platform::testing::Gate gate;
    std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string_view name) override {
        if (name.find("slow") != std::string_view::npos) gate.Pass();
        return CountingDecoder::Decode(bytes, name);
    }
};

struct AssetsTests : ::testing::Test {
    Log log;
    WorkerPool workers{4};
    Assets assets{log, workers};
    TempFolder folder;
    std::shared_ptr<CountingDecoder> decoder = std::make_shared<CountingDecoder>();
    void SetUp() override {
        log.SetSink([](LogLevel, std::string_view) {});
        // Warnings() counts captured entries, so capture has to start before the first load.
        log.StartCapture();
        assets.SetRoot(folder.path);
        assets.SetImageDecoder(decoder);
    }
};

}  // namespace

TEST_F(AssetsTests, MissingResourcesGiveEmptyResultsAndOneWarningEach) {
    EXPECT_FALSE(assets.LoadText("nothing/here").has_value());
    EXPECT_EQ(Warnings(log), 1);
    EXPECT_EQ(assets.LoadTexture("Textures/none"), nullptr);
    EXPECT_EQ(assets.LoadSprite("Textures/none"), nullptr);
    EXPECT_FALSE(assets.LoadBytes("Sounds/none").has_value());
    // One warning from the text, then one each from the texture, the sprite and the bytes. The
    // texture and the sprite share a path, so a repeated miss warns again.
    EXPECT_EQ(Warnings(log), 4);
    EXPECT_FALSE(assets.Exists("nothing/here"));
    EXPECT_FALSE(assets.LoadText("").has_value());
}

TEST_F(AssetsTests, TextTriesXmlTxtJsonThenThePathAsItStands) {
    folder.Write("a.xml", "xml");
    folder.Write("a.txt", "txt");
    folder.Write("b.json", "json");
    folder.Write("b", "bare");
    folder.Write("c", "bare");
    EXPECT_EQ(assets.LoadText("a"), "xml");
    // Both b.json and a bare b exist; the extension is tried first.
    EXPECT_EQ(assets.LoadText("b"), "json");
    EXPECT_EQ(assets.LoadText("c"), "bare");
    // A path that already has its extension is found by the last step, the path as it stands.
    EXPECT_EQ(assets.LoadText("a.txt"), "txt");
    EXPECT_TRUE(assets.Exists("a"));
    // Candidates that fail along the way are not warned about when a later one is found.
    EXPECT_EQ(Warnings(log), 0);
}

TEST_F(AssetsTests, SoundsTryWavThenOgg) {
    folder.Write("Sounds/x.ogg", "OggS");
    folder.Write("Sounds/y.wav", "RIFF");
    folder.Write("Sounds/y.ogg", "OggS");
    auto x = assets.LoadBytes("Sounds/x");
    // y exists in both formats, and the RIFF content below shows that the wav was taken.
    auto y = assets.LoadBytes("Sounds/y");
    ASSERT_TRUE(x && y);
    EXPECT_EQ(std::string(x->begin(), x->end()), "OggS");
    EXPECT_EQ(std::string(y->begin(), y->end()), "RIFF");
}

TEST_F(AssetsTests, SameTextureWhileHeldDecodedAgainOnlyAfterRelease) {
    folder.Write("Textures/star.png", "IMG 4 2");
    auto a = assets.LoadTexture("Textures/star");
    auto b = assets.LoadTexture("Textures/star");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->Width(), 4);
    EXPECT_EQ(a->Name(), "Textures/star");
    EXPECT_EQ(decoder->calls, 1);
    // Both holders must let go; while one remains, the texture would be shared and the count would
    // stay at 1.
    a.reset();
    b.reset();
    auto c = assets.LoadTexture("Textures/star");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(decoder->calls, 2);
}

TEST_F(AssetsTests, SpriteIsTheWholeTextureCentredAt100PixelsPerUnit) {
    folder.Write("Textures/face.png", "IMG 200 50");
    auto s = assets.LoadSprite("Textures/face");
    ASSERT_NE(s, nullptr);
    // The rectangle is in pixels: 200 by 50 at 100 pixels per unit makes a sprite 2 by 0.5 units
    // in the world.
    EXPECT_EQ(s->GetRect(), (Rect{0, 0, 200, 50}));
    EXPECT_EQ(s->Pivot(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(s->PixelsPerUnit(), 100.0f);
}

TEST_F(AssetsTests, UnreadableImageAndMissingDecoderAreWarnedNotThrown) {
    folder.Write("Textures/junk.png", "not an image");
    EXPECT_EQ(assets.LoadTexture("Textures/junk"), nullptr);
    EXPECT_EQ(Warnings(log), 1);
    // Without a decoder even a well-formed picture gives null and one more warning, which brings
    // the total to 2.
    assets.SetImageDecoder(nullptr);
    folder.Write("Textures/ok.png", "IMG 1 1");
    EXPECT_EQ(assets.LoadTexture("Textures/ok"), nullptr);
    EXPECT_EQ(Warnings(log), 2);
}

TEST_F(AssetsTests, InMemoryFixturesComeBeforeTheDisk) {
    folder.Write("full_data.xml", "on disk");
    assets.AddText("full_data", "in memory");
    auto tex = Texture::Solid(3, 3, Color::Black(), "mem");
    assets.AddTexture("Textures/UI/star", tex);
    EXPECT_EQ(assets.LoadText("full_data"), "in memory");
    EXPECT_EQ(assets.LoadTexture("Textures/UI/star"), tex);
    EXPECT_TRUE(assets.Exists("Textures/UI/star"));
    // The texture came back as the very object that was added, with no decoding.
    EXPECT_EQ(decoder->calls, 0);
}

TEST_F(AssetsTests, ParallelPrefetchDecodesEachPictureOnce) {
    for (int i = 0; i < 4; ++i) folder.Write("Textures/p" + std::to_string(i) + ".png", "IMG 8 8");
    // One slot per thread and picture, at t * 4 + i, so threads write without a lock. The slots
    // also hold the textures, which keeps a late thread from decoding a released one again.
    std::vector<std::shared_ptr<Texture>> got(8 * 4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 4; ++i) got[t * 4 + i] = assets.LoadTexture("Textures/p" + std::to_string(i));
        });
    for (auto& t : threads) t.join();
    // 32 loads of 4 pictures: a thread that asks while another is decoding must end up with that
    // same texture.
    EXPECT_EQ(decoder->calls, 4);
    EXPECT_EQ(assets.DecodeCount(), 4u);
    for (int t = 0; t < 8; ++t)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(got[t * 4 + i], got[i]);
}

TEST_F(AssetsTests, PicturesArePreparedWhereTheyAreDecodedAndLoadSideBySide) {
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) {
        folder.Write("Textures/big" + std::to_string(i) + ".png", "IMG 600 10");
        paths.push_back("Textures/big" + std::to_string(i));
    }
    paths.push_back("Textures/missing");
    auto got = assets.LoadTextures(paths);
    ASSERT_EQ(got.size(), paths.size());
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(got[i]) << paths[i];
        EXPECT_TRUE(got[i]->IsPrepared());
        EXPECT_TRUE(got[i]->IsOpaque());
        // Half of 600 by 10 is 300 by 5, with 4 values per pixel: 6000 in all.
        EXPECT_EQ(got[i]->HalfPixels().size(), std::size_t(300) * 5 * 4);
        EXPECT_EQ(assets.LoadTexture(paths[i]), got[i]) << "held: served from the cache";
    }
    // A missing picture keeps its place as null, so results line up with the paths by index.
    EXPECT_EQ(got[6], nullptr);
    EXPECT_EQ(decoder->calls, 6);
}

// A scene's art decoded ahead is held until let go: a load meanwhile (done
// or joining the decode) decodes nothing more, and once let go and unheld
// the pictures are freed, so the next load decodes again. Letting go of a
// name never held, or twice, is harmless.
TEST_F(AssetsTests, PrefetchedPicturesAreHeldUntilLetGo) {
    const std::vector<std::string> paths = folder.Pictures("menu", 3, 8);
    assets.Prefetch("scene Menu", paths);
    assets.Prefetch("scene Menu", paths);  // already held: not decoded twice
    EXPECT_EQ(assets.PrefetchCount(), 1u);
    WaitFor([&] { return assets.IsPrefetched("scene Menu"); });
    std::weak_ptr<Texture> held = assets.LoadTexture(paths[2]);
    for (const auto& p : paths) EXPECT_NE(assets.LoadTexture(p), nullptr);
    EXPECT_EQ(decoder->calls, 3);
    EXPECT_FALSE(held.expired()) << "held by the prefetch, not by the caller";

    assets.LetGo("scene Menu");
    assets.LetGo("scene Menu");
    assets.LetGo("scene Other");
    EXPECT_EQ(assets.PrefetchCount(), 0u);
    EXPECT_TRUE(held.expired());
    EXPECT_NE(assets.LoadTexture(paths[2]), nullptr);
    EXPECT_EQ(decoder->calls, 4);
}

// Without threads a job runs whole inside a frame, so a batch decodes a
// picture a job: each slice ends after one picture, the held pictures keep
// their places, and a batch let go midway never decodes the rest.
TEST_F(AssetsTests, APoolWithoutThreadsDecodesAheadAPictureASlice) {
    WorkerPool inline0(0);
    Assets own(log, inline0);
    own.SetRoot(folder.path);
    own.SetImageDecoder(decoder);
    const std::vector<std::string> paths = folder.Pictures("stage", 3, 8);
    std::vector<std::string> withMissing = paths;
    withMissing.insert(withMissing.begin() + 1, "Textures/missing");
    own.Prefetch("scene Stage", withMissing);
    EXPECT_EQ(inline0.QueuedCount(), 4u);
    EXPECT_FALSE(own.IsPrefetched("scene Stage"));
    for (std::size_t left = 3; left > 0; --left) {
        EXPECT_EQ(inline0.RunSlice(std::chrono::seconds(0)), 1u);
        EXPECT_EQ(inline0.QueuedCount(), left);
    }
    EXPECT_FALSE(own.IsPrefetched("scene Stage"));
    EXPECT_EQ(inline0.RunSlice(std::chrono::seconds(0)), 1u);
    EXPECT_TRUE(own.IsPrefetched("scene Stage"));
    EXPECT_EQ(decoder->calls, 3);
    std::weak_ptr<Texture> held = own.LoadTexture(paths[2]);
    EXPECT_FALSE(held.expired()) << "held by the batch";
    EXPECT_EQ(decoder->calls, 3);

    own.Prefetch("scene Next", folder.Pictures("next", 3, 8));
    EXPECT_EQ(inline0.RunSlice(std::chrono::seconds(0)), 1u);
    own.LetGo("scene Next");
    own.LetGo("scene Stage");
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(inline0.QueuedCount(), 0u) << "the rest of a batch let go never runs";
    EXPECT_EQ(decoder->calls, 4);
}

// Let go while the decode still runs: nothing waits, and the pictures go
// once it ends.
TEST_F(AssetsTests, PrefetchLetGoWhileDecodingFinishesOnItsOwn) {
    const std::vector<std::string> paths = folder.Pictures("slow", 8, 4);
    assets.Prefetch("scene Slow", paths);
    assets.LetGo("scene Slow");
    EXPECT_EQ(assets.PrefetchCount(), 0u);
    // The assets' end waits for the worker; the sanitizers catch a decode that outlived them.
}

// Assets that end while decodes ahead are queued or running (one held, one
// let go): one not started never starts, a running one ends before the end
// returns, and nothing decodes after it.
TEST_F(AssetsTests, AssetsEndOnlyAfterEveryDecodeAheadAndCancelTheRest) {
    // Pool size, and the fewest and most decodes: the held batch was running
    // (on a worker), so both its pictures decode; the let-go one is cancelled
    // unless a free worker had started it already.
    const struct {
        unsigned size;
        int fewest, most;
    } cases[] = {{0, 0, 0}, {1, 2, 2}, {4, 2, 8}};
    for (auto [size, fewest, most] : cases) {
        SCOPED_TRACE("pool of " + std::to_string(size));
        auto gated = std::make_shared<GatedDecoder>();
        WorkerPool pool(size);
        auto own = std::make_unique<Assets>(log, pool);
        own->SetRoot(folder.path);
        own->SetImageDecoder(gated);
        own->Prefetch("scene Held", folder.Pictures("slow", 2, 4));
        own->Prefetch("scene Gone", folder.Pictures("gone", 6, 4));
        own->LetGo("scene Gone");
        if (size > 0) gated->gate.AwaitReached();  // a worker is inside the first decode
        gated->gate.Open();
        own.reset();
        const int calls = gated->calls;
        EXPECT_GE(calls, fewest);
        EXPECT_LE(calls, most);
        pool.RunSlice(std::chrono::hours(1));
        EXPECT_EQ(gated->calls, calls) << "a decode ran after the assets ended";
    }
}

// A decode ahead let go while it runs drops its pictures on the worker. When
// one of them is a picture the main thread had drawn (and let go of since),
// the worker's drop is the last, and its device copy must still be freed on
// the device's thread: queued, then freed there at the next frame's start.
TEST_F(AssetsTests, APictureLastHeldByAWorkerIsFreedOnTheDeviceThread) {
    auto gated = std::make_shared<GatedDecoder>();
    platform::testing::FakeDevice device;
    {
        Assets own(log, workers);
        own.SetRoot(folder.path);
        own.SetImageDecoder(gated);
        const auto shared = folder.Pictures("shown", 1, 4);
        const auto slow = folder.Pictures("slow", 1, 4);
        auto shown = own.LoadTexture(shared[0]);
        ASSERT_TRUE(shown);
        ASSERT_NE(shown->DeviceHandle(device), 0u);
        own.Prefetch("scene Next", {shared[0], slow[0]});
        gated->gate.AwaitReached();  // the slow picture is decoding on a worker
        // The drawn one is looked up by whichever thread took it, maybe still
        // on its way: wait until a worker holds it (the cache holds it weakly).
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (shown.use_count() < 2 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // (No ASSERT here: leaving with the gate shut would never end.)
        EXPECT_EQ(shown.use_count(), 2) << "no worker took the drawn picture";
        own.LetGo("scene Next");
        shown.reset();  // the worker's reference is the last now
        gated->gate.Open();
    }  // waits for the decode, whose end drops the drawn picture on the worker
    for (auto thread : device.destroyThreads) EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(device.destroyedTextures, 0);
    EXPECT_EQ(device.PendingReleases(), 1u);
    device.DrainReleases();
    EXPECT_EQ(device.destroyedTextures, 1);
    EXPECT_EQ(device.PendingReleases(), 0u);
    EXPECT_TRUE(device.textures.empty());
}

// The engine drains the releases at the start of each frame, so a picture a
// worker let go of is freed on the main thread one frame later.
TEST_F(AssetsTests, TheEngineFreesReleasedCopiesAtTheNextFrame) {
    Engine engine;
    platform::testing::FakeDevice device;
    engine.SetDevice(&device);
    auto picture = Texture::Solid(4, 4, Color::White(), "released");
    ASSERT_NE(picture->DeviceHandle(device), 0u);
    platform::testing::Gate gate;
    Job drop = engine.GetWorkers().Submit([&gate, picture = std::move(picture)]() mutable {
        gate.Pass();
        picture.reset();
    });
    gate.AwaitReached();  // on a worker: the drop happens there
    gate.Open();
    drop.Wait();
    EXPECT_EQ(device.destroyedTextures, 0);
    EXPECT_EQ(device.PendingReleases(), 1u);
    engine.Step(1 / 60.0f);
    EXPECT_EQ(device.destroyedTextures, 1);
    ASSERT_EQ(device.destroyThreads.size(), 1u);
    EXPECT_EQ(device.destroyThreads[0], std::this_thread::get_id());
}

// The engine decodes a scene's art ahead when asked and lets it go once the
// scene is built: the build decodes nothing itself and keeps what it draws.
TEST_F(AssetsTests, SceneArtDecodedAheadServesItsBuildAndIsLetGoAfter) {
    Engine engine;
    engine.GetLog().SetSink([](LogLevel, std::string_view) {});
    engine.GetAssets().SetRoot(folder.path);
    engine.GetAssets().SetImageDecoder(decoder);
    const std::vector<std::string> paths = folder.Pictures("art", 3, 8);
    engine.SetSceneArt("Menu", paths);
    std::vector<std::shared_ptr<Texture>> drawn;
    int callsInBuild = -1;
    engine.RegisterScene("Menu", [&](Engine& e) {
        const int before = decoder->calls;
        drawn = e.GetAssets().LoadTextures(paths);
        callsInBuild = decoder->calls - before;
    });
    engine.RegisterScene("Plain", [](Engine&) {});
    engine.PrefetchSceneArt("Plain");  // no art: nothing held
    EXPECT_EQ(engine.GetAssets().PrefetchCount(), 0u);
    engine.PrefetchSceneArt("Menu");
    EXPECT_EQ(engine.GetAssets().PrefetchCount(), 1u);
    // As a fade out would: the decodes end before the scene loads.
    WaitFor([&] { return engine.GetAssets().IsPrefetched("scene Menu"); });
    engine.LoadSceneNow("Menu");
    EXPECT_EQ(callsInBuild, 0) << "the pictures were held decoded for the build";
    EXPECT_EQ(decoder->calls, 3);
    EXPECT_EQ(engine.GetAssets().PrefetchCount(), 0u);
    for (auto& t : drawn) EXPECT_NE(t, nullptr);
}
