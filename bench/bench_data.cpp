// Speed of the content and save paths: the catalogue read at start-up, a save,
// a full read with a cloud merge, and a stage's layout load with its pictures.
//
// The generated content is read from $SL_BENCH_ASSETS or the build's asset
// tree (full_data.xml); without it those cases are skipped with a message and
// the synthetic 10 x 10 document made here still runs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include <pugixml.hpp>

#include "data/AssetPaths.h"
#include "data/Encryption.h"
#include "data/GameShape.h"
#include "data/MainData.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Storage.h"
#include "platform/assets/Xml.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "stage/StageLayoutTarget.h"
#include "stage/XmlManager.h"

namespace {

constexpr std::string_view kKey = "01234567890123456789012345678901";

std::filesystem::path GeneratedAssets() {
    if (const char* env = std::getenv("SL_BENCH_ASSETS"); env && *env) return env;
    return SL_TEST_ASSETS;
}

bool HasGeneratedContent() {
    return std::filesystem::exists(GeneratedAssets() / "full_data.xml");
}

std::string SkipMessage() {
    return "no generated content at " + (GeneratedAssets() / "full_data.xml").string() +
           " (build the assets or set SL_BENCH_ASSETS)";
}

void Localized(pugi::xml_node n, const std::string& prefix, const std::string& text) {
    for (auto suffix : kLanguageSuffixes)
        n.append_attribute((prefix + std::string(suffix)).c_str()) =
            (text + " - a line of story text of ordinary length, " + std::string(suffix)).c_str();
}

void Line(pugi::xml_node parent, int k) {
    auto s = parent.append_child("script");
    s.append_attribute("img_name") = k % 2 ? "character_01_smile" : "character_04";
    Localized(s, "object_", "Speaker");
    Localized(s, "script_", "Line " + std::to_string(k));
}

// A document of the shipped shape and about its size: ten episodes of ten
// stages, five opening lines per episode, two start and two end lines, one
// evidence and seven spots per stage.
std::string SyntheticContent() {
    pugi::xml_document doc;
    auto data = doc.append_child("data");
    auto prologue = data.append_child("Extra").append_child("prologue");
    for (int k = 0; k < 5; ++k) Localized(prologue.append_child("script"), "script_", "Prologue");
    for (int e = 1; e <= game::kEpisodeCount; ++e) {
        auto ep = data.append_child("episode");
        ep.append_attribute("num") = e;
        ep.append_attribute("img_name") = "face";
        ep.append_attribute("evi_count") = 10;
        for (const char* p : {"cn_", "rep_", "pa_", "st_", "clear_script_"}) Localized(ep, p, "Episode text");
        ep.append_attribute("clear_img_name") = "clear";
        auto epi = ep.append_child("epi_scripts");
        for (int k = 0; k < 5; ++k) Line(epi, k);
        for (int s = 1; s <= game::kStageCount; ++s) {
            auto st = ep.append_child("stage");
            st.append_attribute("num") = s;
            st.append_attribute("time") = 180;
            st.append_attribute("change") = "False";
            auto scripts = st.append_child("stage_scripts");
            for (int k = 0; k < 2; ++k) Line(scripts.append_child("start"), k);
            for (int k = 0; k < 2; ++k) Line(scripts.append_child("end"), k);
            auto ev = st.append_child("stage_evidences").append_child("script");
            ev.append_attribute("img_name") = "ev";
            Localized(ev, "script_", "Evidence");
            auto checks = st.append_child("stage_checks");
            checks.append_attribute("count") = 7;
            for (int c = 0; c < 7; ++c) {
                auto check = checks.append_child("check");
                check.append_attribute("x") = 0.1 + 0.1 * c;
                check.append_attribute("y") = 0.8 - 0.1 * c;
                check.append_attribute("evi_index") = c == 3 ? 1 : 0;
            }
        }
    }
    return platform::Xml::Write(doc);
}

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string t = (std::filesystem::temp_directory_path() / "sl-bench-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

// An engine with MainData, over either the generated assets or the synthetic document.
struct Game {
    TempFolder folder;
    platform::Engine engine;
    std::shared_ptr<platform::Storage> storage;
    MainData* md = nullptr;

    explicit Game(bool isGenerated, bool isWritingBehind = false) {
        engine.GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        auto& assets = engine.GetAssets();
        if (isGenerated) {
            assets.SetRoot(GeneratedAssets());
            // As the game reads its own asset tree.
            assets.SetImageDecoder(std::make_shared<platform::SdlImageDecoder>(
                platform::SdlImageDecoder::Checks::kSkipChecksums));
        } else {
            assets.SetRoot(folder.path);
            assets.AddText("full_data", SyntheticContent());
            assets.AddTexture(AssetPaths::Ui("star"),
                              platform::Texture::Solid(128, 128, platform::Color::White()));
            for (int e = 1; e <= game::kEpisodeCount; ++e)
                assets.AddTexture(AssetPaths::EvidencePicture(e, "ev"),
                                  platform::Texture::Solid(512, 512, platform::Color::Black()));
        }
        storage = std::make_shared<platform::Storage>(engine.GetLog(), folder.path);
        MainData::Setup setup;
        setup.storage = storage;
        setup.encryption.emplace(kKey);
        setup.isWritingBehind = isWritingBehind;
        md = MainData::Create(engine, std::move(setup));
        md->Load();
        md->GuestLoading(nullptr);
    }
};

void XmlLoad(benchmark::State& state, bool isGenerated) {
    if (isGenerated && !HasGeneratedContent()) return state.SkipWithError(SkipMessage().c_str());
    Game game(isGenerated);
    for (auto _ : state) {
        game.md->XmlLoad();
        benchmark::DoNotOptimize(game.md->episodeDatas[9].stages[9].stageNum);
    }
}
BENCHMARK_CAPTURE(XmlLoad, generated, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(XmlLoad, synthetic_10x10, false)->Unit(benchmark::kMillisecond);

void DataSave(benchmark::State& state, bool isSynced) {
    Game game(false);
    game.storage->SetSyncEnabled(isSynced);
    for (auto _ : state) {
        ++game.md->restHintNum;
        if (!game.md->DataSave()) state.SkipWithError("the save failed");
    }
}
BENCHMARK_CAPTURE(DataSave, without_flush, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DataSave, with_flush, true)->Unit(benchmark::kMillisecond);

// What a save costs the frame that asks for it in the app: the text and its
// cipher; the write and flush run behind. One save per frame-like step, each
// after the previous one has landed, so the figure is never a queue's.
void DataSaveBehindTheFrame(benchmark::State& state) {
    Game game(false, true);
    for (auto _ : state) {
        ++game.md->restHintNum;
        if (!game.md->DataSave()) state.SkipWithError("the save failed");
        state.PauseTiming();
        if (!game.md->FinishSaving()) state.SkipWithError("the write failed");
        state.ResumeTiming();
    }
}
BENCHMARK(DataSaveBehindTheFrame)->Unit(benchmark::kMillisecond);

void UserDataLoadCloudMerge(benchmark::State& state) {
    Game game(false);
    game.md->episodeDatas[1].stages[4].isClear = true;
    game.md->restHintNum = 9;
    game.md->DataSave();
    // The cloud copy: the same progress without the settings, as a cloud read hands it over.
    std::string plain = platform::Xml::Write(platform::Xml::Parse(
        game.md->GetEncryption().DecryptData(*game.storage->ReadFile(game.md->SaveFilePath())), "save"));
    auto doc = platform::Xml::Parse(plain, "save");
    for (const char* a : {"language", "google_login", "music", "sound", "show_stage_select_tutorial",
                          "show_review", "show_zoom_tutorial"})
        doc.child("player").child("data").remove_attribute(a);
    const std::string cloud = game.md->GetEncryption().EncryptData(platform::Xml::Write(doc));
    for (auto _ : state) {
        if (!game.md->UserDataLoad(cloud, true)) state.SkipWithError("the merge failed");
    }
}
BENCHMARK(UserDataLoadCloudMerge)->Unit(benchmark::kMillisecond);

// Takes the layout as the stage controller will: it loads the stage picture.
struct PictureLoadingGame : StageLayoutTarget {
    platform::Assets* assets = nullptr;
    std::shared_ptr<platform::Texture> picture;
    std::size_t spots = 0;
    double waitSeconds = 0;  // spent in the picture load: waiting for the prefetch, or decoding
    void Load(const std::string& f, CheckSpotList arrC, int, int, bool,
              const std::vector<MainData::ScriptData>&, bool,
              const std::vector<MainData::ScriptData>&) override {
        auto start = std::chrono::steady_clock::now();
        picture = assets->LoadTexture(f);
        waitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        spots = arrC.size();
    }
    std::string problem;  // why the stage did not start, when it did not
    void LeaveStage(const std::string& why) override { problem = why; }
};

void StageLoad(benchmark::State& state, bool isGenerated, bool isPrefetched) {
    if (isGenerated && !HasGeneratedContent()) return state.SkipWithError(SkipMessage().c_str());
    Game game(isGenerated);
    if (!isGenerated)
        game.engine.GetAssets().AddTexture(AssetPaths::StagePicture(3, 6),
                                           platform::Texture::Solid(1200, 1500, platform::Color::White()));
    auto* xml = game.engine.CreateNode("XmlManager")->AddComponent<XmlManager>();
    PictureLoadingGame target;
    target.assets = &game.engine.GetAssets();
    xml->mainGame = &target;
    game.md->episodeNum = 3;
    game.md->stageNum = 6;  // an ordinary stage (no picture change)
    for (auto _ : state) {
        if (isPrefetched) {
            // As in the game: the decode starts with the scene and runs during the 1.5 s opening fade.
            state.PauseTiming();
            xml->PrefetchStagePicture();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            state.ResumeTiming();
        }
        xml->StageLoad();
        if (!target.picture || !xml->LastError().empty()) {
            state.SkipWithError(("stage load failed: " + xml->LastError()).c_str());
            break;
        }
        // Let go of the pictures so the next round decodes them again.
        target.picture.reset();
    }
    state.counters["picture_ms"] =
        benchmark::Counter(target.waitSeconds * 1000, benchmark::Counter::kAvgIterations);
}
// The stage picture's decode alone, for comparison: most of a stage start.
void DecodeStagePicture(benchmark::State& state) {
    if (!HasGeneratedContent()) return state.SkipWithError(SkipMessage().c_str());
    Game game(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.engine.GetAssets().LoadTexture(AssetPaths::StagePicture(3, 6)));
}
BENCHMARK(DecodeStagePicture)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(StageLoad, generated_with_picture, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StageLoad, generated_prefetched_during_fade, true, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(StageLoad, synthetic, false, false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
