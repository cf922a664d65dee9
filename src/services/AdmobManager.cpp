/*
 * Runs the cycle of a rewarded video: load, show, report the outcome, load again. Initialize
 * builds the request that LoadReward needs, then Subscribe stores the network pointer and hooks up
 * the events. ShowReward parks the caller's callback, and the rewarded or closed event, whichever
 * comes first, takes it and answers.
 */
#include "services/AdmobManager.h"

#include "platform/core/Lifetime.h"
#include "platform/core/Trace.h"
#include "services/DebugX.h"

using platform::Bind;

void AdmobManager::Trace(const std::string& line) const {
    platform::Trace(GetEngine(), "ads " + line);
}

void AdmobManager::Initialize() {
    Trace("initialize");
    platform::RewardedVideoNetwork::Request built;
    if (!testDeviceCode.empty()) built.testDevices.push_back(testDeviceCode);
    request = built;
    if (network) network->Initialize(and_AppID);
    Subscribe();
}

void AdmobManager::Subscribe() {
    if (!network) return;
    rewardBasedVideo = network.get();
    platform::RewardedVideoNetwork::Events events;
    events.loaded = Bind(*this, [](AdmobManager& self) {
        self.Trace("event loaded");
        self.isLoadTraced_ = false;
        DebugX::Log(self.GetEngine().GetLog(), "Reward Loaded");
    });
    events.failedToLoad = Bind(*this, [](AdmobManager& self, const std::string& reason) {
        self.Trace("event failed to load: " + reason);
        self.isLoadTraced_ = false;
        DebugX::LogWarning(self.GetEngine().GetLog(), "Reward Failed To Load");
    });
    events.opening = Bind(*this, [](AdmobManager& self) {
        self.Trace("event opening");
        DebugX::Log(self.GetEngine().GetLog(), "Reward Opened");
    });
    events.started = Bind(*this, [](AdmobManager& self) {
        self.Trace("event started");
        DebugX::Log(self.GetEngine().GetLog(), "Reward Started");
    });
    events.rewarded = Bind(*this, [](AdmobManager& self, const std::string&, double) {
        self.Trace("event rewarded");
        DebugX::Log(self.GetEngine().GetLog(), "Reward Rewarded");
        // The exchange empties the member before the call, so a later closed event finds nothing
        // to answer, and a callback that stores a new one through ShowReward does not have it
        // wiped afterwards.
        if (auto callback = std::exchange(self.rewardCallback, nullptr)) callback(true);
    });
    events.closed = Bind(*this, [](AdmobManager& self) {
        self.Trace("event closed");
        self.isLoadTraced_ = false;
        DebugX::Log(self.GetEngine().GetLog(), "Reward Closed");
        if (auto callback = std::exchange(self.rewardCallback, nullptr)) callback(false);
        // Asks for the next video as soon as this one is closed, after the caller has been told.
        self.LoadReward();
    });
    events.leftApplication = Bind(*this, [](AdmobManager& self) {
        self.Trace("event leaving application");
        DebugX::Log(self.GetEngine().GetLog(), "Reward Leaving Application");
    });
    network->Subscribe(std::move(events));
}

void AdmobManager::LoadReward() {
    if (and_RewardvideoAdCode.empty() || !rewardBasedVideo || !request) return;
    // Polled every frame: one trace line until the network answers.
    if (!isLoadTraced_) Trace("load " + and_RewardvideoAdCode);
    // Silences only the trace; the load call below still goes out on each poll. The loaded, failed
    // and closed events reset the flag.
    isLoadTraced_ = true;
    rewardBasedVideo->Load(*request, and_RewardvideoAdCode);
}

bool AdmobManager::IsRewardvideoAdReady() {
    // Picks up a network that was assigned after Initialize ran.
    if (!rewardBasedVideo) Subscribe();
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) return true;
    LoadReward();
    return false;
}

bool AdmobManager::ShowReward(std::function<void(bool)> callback) {
    Trace("show");
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) {
        Trace("show answer false (no video ready)");
        LoadReward();
        return false;
    }
    // Stored before Show, so that an event raised during that call already finds its callback.
    rewardCallback = std::move(callback);
    rewardBasedVideo->Show();
    Trace("show answer true");
    return true;
}
