#pragma once

// Small fixtures shared by the data tests: a content document built in code,
// in-memory pictures, a private data folder, a device and a games service
// whose answers the test chooses.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/AssetPaths.h"
#include "data/Encryption.h"
#include "data/MainData.h"
#include "data/UiTexts.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Storage.h"
#include "platform/assets/Xml.h"
#include "platform/core/Engine.h"
#include "platform/core/WorkerPool.h"
#include "platform/device/DeviceInfo.h"
#include "platform/render/Texture.h"
#include "services/SocialManager.h"

namespace fixtures {

inline constexpr std::string_view kTestKey = "01234567890123456789012345678901";
// The cipher of the test saves (what the settings would give the game state).
inline Encryption TestCipher() {
    return Encryption(kTestKey);
}

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string t = (std::filesystem::temp_directory_path() / "sl-data-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct FakeDevice : platform::DeviceInfo {
    std::string language = "en";
    std::vector<std::string> opened;
    explicit FakeDevice(std::string code = "en") : language(std::move(code)) {}
    std::string SystemLanguage() const override { return language; }
    bool IsInternetReachable() const override { return true; }
    bool OpenAddress(std::string_view address) override {
        opened.emplace_back(address);
        return true;
    }
};

// Seven attributes prefix + suffix = text + suffix.
inline void Localized(pugi::xml_node n, const std::string& prefix, const std::string& text) {
    for (auto suffix : kLanguageSuffixes)
        n.append_attribute((prefix + std::string(suffix)).c_str()) = (text + std::string(suffix)).c_str();
}

inline void Line(pugi::xml_node parent, const std::string& image, const std::string& text) {
    auto s = parent.append_child("script");
    s.append_attribute("img_name") = image.c_str();
    Localized(s, "object_", "who " + text + " ");
    Localized(s, "script_", text + " ");
}

// A content document in the shipped format. Episode e, stage s (from 1):
// time 100 + s; "change" True only for stage 2; an opening dialogue for odd
// stages, a closing one for stage 10; one evidence ("ev_<e>_<s>") for stage 3;
// three spots (the middle one the evidence on stage 3) plus one extra check
// beyond "count"; two prologue blocks; two opening lines per episode.
inline pugi::xml_document ContentDocument(int episodes = 10, int stages = 10) {
    pugi::xml_document doc;
    auto data = doc.append_child("data");
    auto prologue = data.append_child("Extra").append_child("prologue");
    for (int k = 1; k <= 2; ++k)
        Localized(prologue.append_child("script"), "script_", "prologue " + std::to_string(k) + " ");
    for (int e = 1; e <= episodes; ++e) {
        const std::string E = std::to_string(e);
        auto ep = data.append_child("episode");
        ep.append_attribute("num") = E.c_str();
        ep.append_attribute("img_name") = ("face_" + E).c_str();
        ep.append_attribute("evi_count") = "1";
        Localized(ep, "cn_", "name " + E + " ");
        Localized(ep, "rep_", "rep " + E + " ");
        Localized(ep, "pa_", "pa " + E + " ");
        Localized(ep, "st_", "goal " + E + " ");
        ep.append_attribute("clear_img_name") = "clear";
        Localized(ep, "clear_script_", "cleared " + E + " ");
        auto epi = ep.append_child("epi_scripts");
        Line(epi, "character_01_smile", "hello " + E);
        Line(epi, "character_02", "reply " + E);
        for (int s = 1; s <= stages; ++s) {
            const std::string S = std::to_string(s);
            auto st = ep.append_child("stage");
            st.append_attribute("num") = S.c_str();
            st.append_attribute("time") = std::to_string(100 + s).c_str();
            st.append_attribute("change") = s == 2 ? "True" : "False";
            auto scripts = st.append_child("stage_scripts");
            auto start = scripts.append_child("start");
            auto end = scripts.append_child("end");
            if (s % 2 == 1) Line(start, "character_03", "start " + E + "-" + S);
            if (s == 10) Line(end, "character_01", "end " + E + "-" + S);
            auto evidences = st.append_child("stage_evidences");
            if (s == 3) {
                auto ev = evidences.append_child("script");
                ev.append_attribute("img_name") = ("ev_" + E + "_" + S).c_str();
                Localized(ev, "script_", "clue " + E + "-" + S + " ");
            }
            auto checks = st.append_child("stage_checks");
            checks.append_attribute("count") = "3";
            const float xs[] = {0.1f, 0.5f, 0.9f, 0.3f};
            for (int c = 0; c < 4; ++c) {
                auto check = checks.append_child("check");
                check.append_attribute("x") = std::to_string(xs[c]).c_str();
                check.append_attribute("y") = std::to_string(1.0f - xs[c]).c_str();
                check.append_attribute("evi_index") = (s == 3 && c == 1) ? "1" : "0";
            }
        }
    }
    return doc;
}

// The screens' texts ("ui_text"): every key, each text "<lang> <key>", except
// that the element of swappedKey is replaced by swappedElement.
inline std::string UiTextDocument(std::string_view swappedKey = {}, const std::string& swappedElement = {}) {
    std::string xml = "<ui_text>\n";
    for (int k = 0; k < int(UiKey::Count); ++k) {
        const std::string key(UiKeyName(UiKey(k)));
        if (key == swappedKey) {
            xml += swappedElement;
            continue;
        }
        xml += "<text key=\"" + key + "\"";
        for (std::string_view lang : kLanguageSuffixes)
            xml += " text_" + std::string(lang) + "=\"" + std::string(lang) + " " + key + "\"";
        xml += "/>\n";
    }
    return xml + "</ui_text>\n";
}

inline std::string ContentText(int episodes = 10, int stages = 10) {
    return platform::Xml::Write(ContentDocument(episodes, stages));
}

// A games service whose answers the test sets.
struct FakeSocial : SocialManager {
    bool isAuthOk = true;
    bool isSignedIn = false;
    // The cloud copy a read returns; nothing: the read fails. Empty: a saved game never written.
    std::optional<std::string> cloudCopy;
    std::vector<std::string> sent;
    int authCalls = 0, loadCalls = 0;

    void AuthenticateUser(Callback callback) override {
        ++authCalls;
        isSignedIn = isAuthOk;
        callback(isAuthOk);
    }
    bool IsAuthenticated() const override { return isSignedIn; }
    void SaveToCloud(const std::string& data, Callback) override { sent.push_back(data); }
    // As the games-service wrapper does: the merge (or the local read) first, then the callback.
    void LoadFromCloud(Callback callback) override {
        ++loadCalls;
        if (!cloudCopy) return callback(false);
        if (cloudCopy->empty())
            mainData->UserDataLoad(mainData->LocalFileText(), false);
        else
            mainData->UserDataLoad(*cloudCopy, true);
        callback(true);
    }
};

// One engine with the content in memory, a star and evidence pictures, and a
// private data folder.
struct World {
    TempFolder folder;
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<platform::Storage> storage;
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    FakeSocial* social = nullptr;
    // The save file's cipher, as the settings give it to the game state.
    Encryption cipher = TestCipher();

    // The engine's worker threads: the machine's by default; 0 runs the
    // background jobs inside the frames, so a test's frames decide when they end.
    unsigned workerThreads = platform::WorkerPool::DefaultSize();

    explicit World(std::string content = ContentText()) { Reset(std::move(content)); }
    World(std::string content, unsigned threads) : workerThreads(threads) { Reset(std::move(content)); }

    // A fresh engine (a new run of the app) over the same data folder.
    void Reset(std::string content = ContentText()) {
        engine.reset();
        engine = std::make_unique<platform::Engine>(workerThreads);
        engine->GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        engine->GetLog().StartCapture();
        storage = std::make_shared<platform::Storage>(engine->GetLog(), folder.path);
        auto& assets = engine->GetAssets();
        assets.SetRoot(folder.path / "no-assets");
        assets.AddText("full_data", std::move(content));
        assets.AddText("ui_text", UiTextDocument());
        assets.AddTexture(AssetPaths::Ui("star"),
                          platform::Texture::Solid(64, 32, platform::Color::White(), "star"));
        for (int e = 1; e <= 10; ++e)
            assets.AddTexture(AssetPaths::EvidencePicture(e, "ev_" + std::to_string(e) + "_3"),
                              platform::Texture::Solid(40, 20, platform::Color::Black(), "ev"));
        social = nullptr;
    }

    MainData::Setup MakeSetup(std::optional<Language> override = std::nullopt) {
        MainData::Setup setup;
        setup.storage = storage;
        setup.encryption = cipher;
        setup.device = device;
        setup.languageOverride = override;
        setup.makeSocial = [this](platform::Node& node) { return social = node.AddComponent<FakeSocial>(); };
        return setup;
    }

    MainData* Create(std::optional<Language> override = std::nullopt) {
        return MainData::Create(*engine, MakeSetup(override));
    }

    std::filesystem::path SavePath() const { return folder.path / "user" / "player.xml"; }
    // The save file deciphered, or "" when there is none.
    std::string SavePlain() const {
        auto text = storage->ReadFile(SavePath());
        if (!text) return "";
        return cipher.DecryptData(*text);
    }
    void WriteSavePlain(const std::string& plain) const {
        std::filesystem::create_directories(SavePath().parent_path());
        storage->WriteFileAtomic(SavePath(), cipher.EncryptData(plain));
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (auto& [level, text] : engine->GetLog().Captured())
            if (level != platform::LogLevel::Info) out.push_back(text);
        return out;
    }
    std::vector<std::string> UserFolderEntries() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(SavePath().parent_path()))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// A save document text in the file's format, for hand-made cases.
struct SaveText {
    std::string dataAttributes =
        "rest_hint_num=\"3\" language=\"0\" google_login=\"False\" music=\"True\" "
        "sound=\"True\" show_stage_select_tutorial=\"True\" show_review=\"True\" "
        "show_zoom_tutorial=\"True\"";
    std::vector<std::string> episodes;  // each: the attributes and inner stages of one <episode>

    static std::string Episode(std::string attributes, const std::string& stageClears = "FFFFFFFFFF") {
        std::string out = "<episode " + attributes + ">";
        for (char c : stageClears)
            out += std::string("<stage clear=\"") + (c == 'T' ? "True" : "False") + "\"/>";
        return out + "</episode>";
    }
    static SaveText Default(int count = 10) {
        SaveText t;
        for (int i = 0; i < count; ++i)
            t.episodes.push_back(Episode(std::string("show_script=\"False\" all_clear=\"False\" update=\"") +
                                         (i < 5 ? "True" : "False") + "\""));
        return t;
    }
    std::string Text() const {
        std::string out = "<player><data " + dataAttributes + "><episode_list>";
        for (auto& e : episodes) out += e;
        return out + "</episode_list></data></player>";
    }
};

}  // namespace fixtures
