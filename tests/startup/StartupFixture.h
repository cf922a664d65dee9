#pragma once

// The start-up scenes on the harness over the generated asset tree (the real
// content document, prologue texts and screens' texts; no image decoder, so
// pictures stay blank), a private data folder that a test may reuse for a
// second launch, and doubles for the games service and the play-time event.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataFixtures.h"
#include "data/GameShape.h"
#include "data/MainData.h"
#include "data/PlayTimeReporter.h"
#include "harness/Harness.h"
#include "menu/StageSelectScene.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Storage.h"
#include "platform/core/Behaviour.h"
#include "platform/render/ImageDecoder.h"
#include "platform/services/ServiceFaults.h"
#include "services/GameServices.h"
#include "services/ServiceSettings.h"
#include "services/SoundManager.h"
#include "startup/LoadingManager.h"
#include "startup/LoadingScene.h"
#include "startup/PrologueManager.h"
#include "startup/PrologueScene.h"
#include "startup/TitleManager.h"
#include "startup/TitleScene.h"

namespace startuptest {

// Records the play-time event and what the save file held at that moment.
struct PlayTime : platform::Behaviour, PlayTimeReporter {
    MainData* mainData = nullptr;
    int sent = 0;
    std::string saveAtEvent;
    void WhenPlayTimeToGame() override {
        ++sent;
        if (mainData) saveAtEvent = mainData->LocalFileText();
    }
};

// A games service whose sign-in answers only when the test says so.
struct SlowSocial : fixtures::FakeSocial {
    Callback pending;
    void AuthenticateUser(Callback callback) override {
        ++authCalls;
        pending = std::move(callback);
    }
};

// A games service that signs in at once but whose read answers only when the
// test says so (late()).
struct SlowReadSocial : fixtures::FakeSocial {
    std::function<void()> late;
    void LoadFromCloud(Callback callback) override {
        ++loadCalls;
        late = [this, callback] { fixtures::FakeSocial::LoadFromCloud(callback); };
    }
};

// Reads every picture file as a small white texture and notes which were read.
struct NotingDecoder : platform::ImageDecoder {
    std::shared_ptr<platform::Texture> Decode(std::span<const std::uint8_t>, std::string_view name) override {
        std::lock_guard lock(mutex);
        names.emplace_back(name);
        return platform::Texture::Solid(4, 4, platform::Color::White(), std::string(name));
    }
    // The pictures read so far whose path starts with `prefix`.
    int CountUnder(std::string_view prefix) {
        std::lock_guard lock(mutex);
        int count = 0;
        for (const auto& name : names) count += name.starts_with(prefix);
        return count;
    }
    std::mutex mutex;
    std::vector<std::string> names;
};

// What the episode list does here: nothing; its scene is only reached.
inline void BuildStageSelectStandIn(platform::Engine& engine) {
    engine.CreateNode("StageSelectStandIn");
}

// How the app is launched.
struct Launch {
    Harness::Options screen;
    std::string language = "en";
    // Sign-in through a games service whose answers the test chooses; none: no games service.
    bool hasGamesService = false;
    // The games service's sign-in waits for the test (slowSocial->pending).
    bool isSignInSlow = false;
    // The games service's read waits for the test (slowRead->late).
    bool isReadSlow = false;
    // Pictures are read (as blank textures, noted in `decoder`); otherwise they stay blank.
    bool isReadingPictures = false;
    // The real episode list instead of a stand-in.
    bool isMenuBuilt = false;
    // The games, ad and analytics services the app installs (the local ones),
    // failing as these faults say, instead of the doubles.
    std::optional<platform::ServiceFaults> localServiceFaults;
    // With the local services: their cloud folder (absolute), shared by installs.
    std::filesystem::path cloudFolder;
    // Another install's data folder instead of the fixture's own.
    std::filesystem::path dataFolder;

    static Launch OnScreen(int width, int height, int safeTop = 0) {
        Launch launch;
        launch.screen.width = width;
        launch.screen.height = height;
        launch.screen.safeTop = safeTop;
        return launch;
    }
    static Launch InLanguage(std::string code) {
        Launch launch;
        launch.language = std::move(code);
        return launch;
    }
    static Launch WithGamesService(bool isSlow = false) {
        Launch launch;
        launch.hasGamesService = true;
        launch.isSignInSlow = isSlow;
        return launch;
    }
};

class StartupFixture : public ::testing::Test {
protected:
    // Starts the app in its first scene, as a launch of the game does.
    void Start(const Launch& launch = Launch()) {
        harness.reset();
        harness = std::make_unique<Harness>(launch.screen);
        auto& e = harness->GetEngine();
        e.GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        e.GetLog().StartCapture();
        e.GetAssets().SetRoot(SL_TEST_ASSETS);
        decoder.reset();
        if (launch.isReadingPictures) {
            decoder = std::make_shared<NotingDecoder>();
            e.GetAssets().SetImageDecoder(decoder);
        }
        const std::filesystem::path data = launch.dataFolder.empty() ? folder.path : launch.dataFolder;
        storage = std::make_shared<platform::Storage>(e.GetLog(), data);
        MainData::Setup setup;
        setup.storage = storage;
        setup.encryption.emplace(fixtures::kTestKey);
        setup.device = std::make_shared<fixtures::FakeDevice>(launch.language);
        social = nullptr;
        slowSocial = nullptr;
        slowRead = nullptr;
        if (launch.localServiceFaults) {
            ServiceSettings services;
            services.faults = *launch.localServiceFaults;
            services.cloudFolder = launch.cloudFolder.string();
            GameServices::Install(setup, services, data);
        } else if (launch.hasGamesService || launch.isSignInSlow)
            setup.makeSocial = [this, launch](platform::Node& node) {
                if (launch.isSignInSlow)
                    social = slowSocial = node.AddComponent<SlowSocial>();
                else if (launch.isReadSlow)
                    social = slowRead = node.AddComponent<SlowReadSocial>();
                else
                    social = node.AddComponent<fixtures::FakeSocial>();
                social->isAuthOk = isSignInOk;
                social->cloudCopy = cloudCopy;
                return social;
            };
        playTime = nullptr;
        if (!launch.localServiceFaults)
            setup.services.push_back([this](platform::Node& node, MainData& state) {
                playTime = node.AddComponent<PlayTime>();
                playTime->mainData = &state;
            });
        mainData = MainData::Create(e, setup);
        sound = SoundManager::Create(e);
        harness->RegisterScene(game::scenes::kPrologue, BuildPrologueScene);
        harness->RegisterScene(game::scenes::kTitle, BuildTitleScene);
        harness->RegisterScene(game::scenes::kLoading, BuildLoadingScene);
        harness->RegisterScene(game::scenes::kStageSelect,
                               launch.isMenuBuilt ? BuildStageSelectScene : BuildStageSelectStandIn);
        harness->LoadScene(game::scenes::kPrologue);
    }

    // Quits this launch and forgets its save: the next Start is a first launch again.
    void QuitAndForgetSave() {
        harness->GetEngine().Quit();
        std::filesystem::remove_all(folder.path / "user");
    }
    std::string Scene() { return harness->GetEngine().ActiveSceneName(); }
    template <class T>
    T* Manager(const char* name) {
        return harness->FindComponent<T>(name);
    }
    // Frames until the scene is `name`, at most `seconds`; the seconds it took.
    float RunUntilScene(std::string_view name, float seconds) {
        int frames = 0;
        while (Scene() != name && frames < int(seconds * 60 + 0.5f)) {
            harness->AdvanceFrames(1);
            ++frames;
        }
        return frames / 60.0f;
    }
    std::string SaveText() { return mainData->LocalFileText(); }
    // The save file's data element, deciphered.
    pugi::xml_node SaveData(pugi::xml_document& doc) {
        auto plain = fixtures::TestCipher().TryDecryptData(SaveText());
        EXPECT_TRUE(plain.has_value());
        if (!plain) return {};
        doc.load_string(plain->c_str());
        return doc.child("player").child("data");
    }
    bool IsActive(const char* name) {
        platform::Node* node = harness->GetEngine().Find(name);
        return node && node->IsActiveInHierarchy();
    }

    fixtures::TempFolder folder;
    std::shared_ptr<platform::Storage> storage;
    std::unique_ptr<Harness> harness;
    MainData* mainData = nullptr;
    SoundManager* sound = nullptr;
    PlayTime* playTime = nullptr;
    fixtures::FakeSocial* social = nullptr;
    SlowSocial* slowSocial = nullptr;
    SlowReadSocial* slowRead = nullptr;
    std::shared_ptr<NotingDecoder> decoder;
    bool isSignInOk = true;
    std::optional<std::string> cloudCopy;
};

}  // namespace startuptest
