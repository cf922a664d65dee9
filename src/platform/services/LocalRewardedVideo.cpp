/*
 * Acts as an ad network with delayed answers: a load waits in the ServiceHost queue, a filled one
 * supplies the art for a screen, and that screen's callbacks become the subscriber's events.
 * state_ moves through Idle, Loading, Loaded and Showing and back to Idle, and Load and Show
 * ignore calls made in the wrong state. Queued answers and screen callbacks refer to this object
 * through weak pointers, so it must be owned by a shared_ptr, as Create arranges.
 */
#include "platform/services/LocalRewardedVideo.h"

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/services/RewardedVideoScreen.h"
#include "platform/services/ServiceHost.h"

namespace platform {

using Fault = ServiceFaults::Fault;

std::shared_ptr<LocalRewardedVideo> LocalRewardedVideo::Create(Engine& engine, Options options) {
    return std::make_shared<LocalRewardedVideo>(engine, std::move(options));
}

LocalRewardedVideo::LocalRewardedVideo(Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)) {}

// Skips events the subscriber left unset. Handlers that take arguments are tested where they are
// called.
template <class F>
void LocalRewardedVideo::Tell(const F& handler) {
    if (handler) handler();
}

void LocalRewardedVideo::Initialize(const std::string&) {
    isInitialized_ = true;
}

void LocalRewardedVideo::Load(const Request&, const std::string& adUnitId) {
    // Counts requests that are dropped just below as well.
    ++loadRequests_;
    if (state_ != State::Idle || adUnitId.empty()) return;
    state_ = State::Loading;
    const std::uint64_t serial = ++loadSerial_;
    std::weak_ptr<LocalRewardedVideo> self = weak_from_this();
    // The answer acts only if this load is still the pending one. It reads the faults and
    // isInitialized_ when it runs, so a change made during the delay counts.
    ServiceHost::Get(engine_).Post(options_.loadSeconds, [self, serial] {
        auto network = self.lock();
        if (!network || network->loadSerial_ != serial || network->state_ != State::Loading) return;
        const ServiceFaults& f = network->options_.faults;
        std::string reason;
        // The first match names the reason: with no_internet and no_fill both set, it is "Network
        // error".
        if (!network->isInitialized_)
            reason = "Internal error: the network was not initialised";
        else if (f.Has(Fault::NoInternet))
            reason = "Network error";
        else if (f.Has(Fault::LoadFails))
            reason = "Internal error";
        else if (f.Has(Fault::NoFill))
            reason = "No fill";
        if (!reason.empty()) {
            // Idle comes before the event, so the handler can ask for another load at once.
            network->state_ = State::Idle;
            if (network->events_.failedToLoad) network->events_.failedToLoad(reason);
            return;
        }
        // The fill names the video's art; it is decoded when the video shows,
        // since a loaded video may wait a whole stage or never show, and its
        // two stage pictures alone are some 16 MB of pixels.
        network->creative_ = network->options_.creative ? network->options_.creative() : Creative{};
        network->state_ = State::Loaded;
        network->Tell(network->events_.loaded);
    });
}

void LocalRewardedVideo::Show() {
    if (state_ != State::Loaded) return;
    state_ = State::Showing;
    std::weak_ptr<LocalRewardedVideo> self = weak_from_this();
    // Wraps a member function as a callback that does nothing once the network is gone.
    auto call = [self](void (LocalRewardedVideo::*step)()) {
        return [self, step] {
            if (auto network = self.lock()) ((*network).*step)();
        };
    };
    RewardedVideoScreen::Listener listener{
        call(&LocalRewardedVideo::OnStarted), call(&LocalRewardedVideo::OnRewarded),
        call(&LocalRewardedVideo::OnClosed), call(&LocalRewardedVideo::OnLeftApplication)};
    // Pictures and portraits decode side by side; the screen holds them while it shows.
    std::vector<std::string> paths;
    for (const auto& p : creative_.pictures) paths.push_back(p.path);
    for (const auto& p : creative_.portraits) paths.push_back(p.path);
    auto art = engine_.GetAssets().LoadTextures(paths);
    // Splits the textures by position, which relies on results in path order: after two pictures,
    // the portraits start at index 2.
    const auto portraitsFrom = art.begin() + std::ptrdiff_t(creative_.pictures.size());
    auto screen = std::make_shared<RewardedVideoScreen>(
        creative_, std::vector<std::shared_ptr<Texture>>(art.begin(), portraitsFrom),
        std::vector<std::shared_ptr<Texture>>(portraitsFrom, art.end()), options_.videoSeconds,
        std::move(listener));
    ServiceHost& host = ServiceHost::Get(engine_);
    host.Show(std::move(screen));
    // "Opening" comes as the screen goes up, answered later like every event.
    host.Post(0, [self] {
        if (auto network = self.lock()) network->Tell(network->events_.opening);
    });
}

void LocalRewardedVideo::OnStarted() {
    Tell(events_.started);
}

void LocalRewardedVideo::OnRewarded() {
    if (events_.rewarded) events_.rewarded("Reward", 1.0);
}

void LocalRewardedVideo::OnClosed() {
    // Idle first, so a closed handler can load the next video. A Load from the rewarded handler is
    // dropped, as the state is still Showing then.
    state_ = State::Idle;
    Tell(events_.closed);
}

void LocalRewardedVideo::OnLeftApplication() {
    Tell(events_.leftApplication);
}

}  // namespace platform
