#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"

namespace platform {
class Canvas;
class Image;
class Text;
}  // namespace platform

class MainData;

// The "Loading" scene: fades in, types "Loading..." over and over while the
// game state reads the save in full (signing in and merging the cloud copy
// when sign-in was chosen) and, in a browser, the pictures the menu needs
// arrive, then opens "StageSelect". A failed fetch says so and a tap retries.
class LoadingManager : public platform::Behaviour {
public:
    static constexpr std::string_view kLabel = "Loading...";
    // Seconds the label takes to type out, each time round.
    static constexpr float kTypeSeconds = 3;

    platform::Image* fadeGround = nullptr;
    platform::Image* backGround = nullptr;
    platform::Text* loadingText = nullptr;
    // Under the label: how much of the pictures arriving from a server is
    // there, or why a fetch failed and that a tap tries again.
    platform::Text* statusText = nullptr;
    platform::Canvas* canvas = nullptr;
    MainData* mainData = nullptr;

    // Finds "Canvas" and "MainData".
    void Awake() override;
    void Start() override;

    // True from the moment the full read was asked for.
    bool IsReading() const { return isReading_; }

private:
    platform::Coroutine FadeInAndRead();
    // After the read: waits for the asset folders the menu needs where they
    // arrive from a server (a browser), then opens the menu.
    platform::Coroutine AwaitAssetsThenMenu();

    bool isReading_ = false;
};
