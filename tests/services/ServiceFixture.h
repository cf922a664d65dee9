#pragma once

// One install of the game over the local games service: its own data folder
// and engine, a cloud folder it may share with other installs, a clock the
// test sets, and the real SocialManager on the "MainData" node.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataFixtures.h"
#include "platform/services/LocalAccounts.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/ServiceHost.h"
#include "services/DebugX.h"
#include "services/SocialManager.h"

namespace services_test {

using Clock = std::chrono::system_clock;
using platform::ServiceFaults;

// A UTC wall-clock time: days from the Unix epoch plus hours and minutes.
inline Clock::time_point Utc(int day, int hour, int minute) {
    return Clock::time_point(std::chrono::hours(24 * day + hour) + std::chrono::minutes(minute));
}

inline ServiceFaults Faults(std::string_view list) {
    return ServiceFaults::Parse(list);
}

struct Install {
    // Jobs behind the frame (the cloud writes) run inside the frames, so the
    // frames a test steps decide when a commit answers, however busy the machine.
    fixtures::World world{fixtures::ContentText(), 0};
    std::filesystem::path cloud;
    std::shared_ptr<platform::LocalGamesService> games;
    SocialManager* social = nullptr;
    MainData* mainData = nullptr;
    Clock::time_point now = Utc(20000, 12, 0);

    // `player`: signed in from an earlier run (empty: nobody is).
    explicit Install(std::filesystem::path cloudFolder, std::string player = "Ann", float latency = 0.1f)
        : cloud(std::move(cloudFolder)) {
        if (!player.empty()) Account(player);
        Boot(latency);
    }
    // With worker threads: the jobs behind the frame run beside the frames.
    Install(std::filesystem::path cloudFolder, std::string player, unsigned workerThreads)
        : world(fixtures::ContentText(), workerThreads), cloud(std::move(cloudFolder)) {
        if (!player.empty()) Account(player);
        Boot(0.1f);
    }

    // A new run of the app over the same folders.
    void Restart(float latency = 0.1f) {
        games.reset();
        world.Reset();
        Boot(latency);
    }

    void Account(const std::string& name) {
        platform::Log log;
        platform::LocalAccounts(log, world.folder.path / "games")
            .SignIn({platform::LocalAccounts::IdForName(name), name});
    }

    platform::Engine& Engine() { return *world.engine; }

    void Step(float seconds = 1.0f / 60.0f) {
        const int frames = std::max(1, int(seconds * 60.0f + 0.5f));
        for (int i = 0; i < frames; ++i) Engine().Step(1.0f / 60.0f);
    }

    // The full read of the loading scene with sign-in chosen; true once it has finished.
    bool FullRead(float seconds = 2.0f) {
        // The title's choice: sign-in chosen and saved before the loading scene reads.
        mainData->isGoogleLogin = true;
        mainData->DataSave();
        bool isDone = false;
        mainData->DataLoad([&isDone](bool) { isDone = true; });
        Step(seconds);
        return isDone;
    }

    // The lines the game logged through DebugX (and the service's own), in order.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (auto& [level, text] : world.engine->GetLog().Captured()) out.push_back(text);
        return out;
    }
    int Count(std::string_view line) const {
        int n = 0;
        for (const auto& l : Lines()) n += l == line;
        return n;
    }
    void ClearLines() {
        world.engine->GetLog().StopCapture();
        world.engine->GetLog().StartCapture();
    }

    // This install's saved-game files in the cloud folder.
    std::vector<std::filesystem::path> CloudFiles() const {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        if (!std::filesystem::exists(cloud, ec)) return out;
        for (auto& e : std::filesystem::recursive_directory_iterator(cloud))
            if (e.path().extension() == ".save") out.push_back(e.path());
        return out;
    }

    std::string PlayerId() const { return games->PlayerId(); }
    bool IsCleared(int episode, int stage) const {
        return mainData->episodeDatas[std::size_t(episode - 1)].stages[std::size_t(stage - 1)].isClear;
    }
    void Clear(int episode, int stage) {
        mainData->episodeDatas[std::size_t(episode - 1)].stages[std::size_t(stage - 1)].isClear = true;
    }

private:
    void Boot(float latency) {
        MainData::Setup setup = world.MakeSetup();
        auto* self = this;
        setup.makeSocial = [self, latency](platform::Node& node) {
            auto* s = node.AddComponent<SocialManager>();
            platform::LocalGamesService::Options options;
            options.accountsFolder = self->world.folder.path / "games";
            options.cloudFolder = self->cloud;
            options.latencySeconds = latency;
            options.clockMs = [self] {
                return std::int64_t(
                    std::chrono::duration_cast<std::chrono::milliseconds>(self->now.time_since_epoch())
                        .count());
            };
            self->games = platform::LocalGamesService::Create(node.GetEngine(), options);
            s->games = self->games;
            s->clock = [self] { return self->now; };
            return s;
        };
        mainData = MainData::Create(Engine(), setup);
        social = mainData->social;
        mainData->Load();
        Step();  // the first scene starts: the client is initialised
    }
};

}  // namespace services_test
