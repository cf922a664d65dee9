/*
 * Plays the trailer from a single clock: Step adds real time to elapsed_ and decides on the reward
 * and on closing, while Draw works out each shot, fade and countdown from that value. ServiceHost
 * steps only the topmost screen, so the video stands still while another screen covers it. After
 * the step the host takes a closed screen down and calls OnClosed, which is why closed is reported
 * after the reward. The shots are painted first, and the bars and buttons over them.
 */
#include "platform/services/RewardedVideoScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <utility>
#include "platform/core/Time.h"
#include "platform/device/Input.h"
#include "platform/render/Texture.h"

namespace platform {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// 0 -> 1 over [a, a + fade], 1 -> 0 over [b - fade, b].
float Window(float t, float a, float b, float fade = 0.5f) {
    // With a = 5 and b = 10.5, both t = 5.25 and t = 10.25 give 0.5.
    return Clamp01((t - a) / fade) * Clamp01((b - t) / fade);
}
float SmoothStep(float v) {
    v = Clamp01(v);
    return v * v * (3 - 2 * v);
}

}  // namespace

// The texture lists must match the lists in creative by index, because the drawing code looks up
// heightFraction and name with the texture's index.
RewardedVideoScreen::RewardedVideoScreen(LocalRewardedVideo::Creative creative,
                                         std::vector<std::shared_ptr<Texture>> pictures,
                                         std::vector<std::shared_ptr<Texture>> portraits, float seconds,
                                         Listener listener)
    : creative_(std::move(creative)),
      pictures_(std::move(pictures)),
      portraits_(std::move(portraits)),
      seconds_(seconds),
      listener_(std::move(listener)) {}

// Step tests taps against the same box that Draw paints, so the two stay together when the height
// changes.
Rect RewardedVideoScreen::ChipBox() const {
    return {400, Height() - 110, 210, 64};
}

void RewardedVideoScreen::Step(const Input& input, const Time& time) {
    if (!isStarted_) {
        isStarted_ = true;
        if (listener_.started) listener_.started();
    }
    elapsed_ += time.unscaledDeltaTime;
    // The chip does not end the video: the clock runs on, and a later tap reports again.
    if (IsTapped(input, ChipBox()) && listener_.leftApplication) listener_.leftApplication();
    // The close button works from the start; closing before the end pays nothing.
    if (IsTapped(input, CloseBox()) || input.IsCapturedBackKeyDown()) return Close();
    // A close on the very frame the time runs out has already returned above, unpaid. The flag
    // keeps the reward to one per screen.
    if (elapsed_ >= seconds_ && !isRewarded_) {
        isRewarded_ = true;
        if (listener_.rewarded) listener_.rewarded();
        Close();
    }
}

void RewardedVideoScreen::OnClosed() {
    // The handler is moved out before the call, so closed is reported at most once.
    if (auto closed = std::exchange(listener_.closed, nullptr)) closed();
}

void RewardedVideoScreen::DrawPan(std::size_t index, float t, float alpha, bool isLeftToRight) {
    if (alpha <= 0 || pictures_.empty()) return;
    // Wraps round, so with a single picture shot 2 shows it again.
    const std::size_t i = index % pictures_.size();
    Texture* tex = pictures_[i].get();
    if (!tex) return;
    const float fraction = creative_.pictures[i].heightFraction;
    const float w = float(tex->Width()), h = float(tex->Height()) * fraction;
    // The frame shows a 3:4 window of the picture moving across it and closing in a little.
    const float area = Height() - 200;
    // A picture 2000 high with heightFraction 0.5 starts with 1000 rows in view and ends, at zoom
    // 1.12, with about 893, centred by y.
    const float zoom = 1.0f + 0.12f * t;
    const float srcH = h / zoom;
    // Capped at the texture's width so that travel cannot go negative. A picture too narrow for
    // the frame is stretched to fill it and does not pan.
    const float srcW = std::min(w, srcH * kWidth / area);
    const float travel = w - srcW;
    const float x = travel * (isLeftToRight ? SmoothStep(t) : 1 - SmoothStep(t));
    const float y = (h - srcH) * 0.5f;
    Picture(*tex, {x, y, srcW, srcH}, {0, 100, kWidth, area}, alpha);
}

void RewardedVideoScreen::DrawPortrait(std::size_t index, Rect box, float alpha) {
    if (alpha <= 0 || portraits_.empty()) return;
    const std::size_t i = index % portraits_.size();
    // Without a texture the name plate below is still drawn.
    if (Texture* tex = portraits_[i].get())
        Picture(*tex, {0, 0, float(tex->Width()), float(tex->Height())}, box, alpha);
    if (creative_.portraits[i].name.empty()) return;
    const Rect plate{box.x, box.YMax() - 44, box.width, 44};
    Fill(plate, Color::Hex(0x141a2e, 0.8f * alpha));
    Label(creative_.portraits[i].name, plate, 22, Color::Hex(0xf3c86b, alpha));
}

void RewardedVideoScreen::Draw() {
    // Shot times are fixed in seconds and do not scale with seconds_, so a video shorter than 10 s
    // closes before the title card. Neighbouring shots overlap by half a second: from 5 to 5.5 s
    // the first fades out as the second fades in.
    const float t = elapsed_;
    const float H = Height();
    Fill({0, 0, kWidth, H}, Color::Hex(0x0b0f1c));

    // Shot 1 (0-5 s): the first picture pans left to right.
    DrawPan(0, t / 5.5f, Window(t, -1, 5.5f), true);
    // Shot 2 (5-10 s): the second picture pans back, a portrait slides in.
    const float two = Window(t, 5, 10.5f);
    DrawPan(1, (t - 5) / 5.5f, two, false);
    // From 5.6 to 6.4 s the portrait moves from x = -260, just off the left edge, to x = 40; at
    // 6.0 s it is at -110.
    const float slide = SmoothStep((t - 5.6f) / 0.8f);
    DrawPortrait(0, {-260 + 300 * slide, H - 560, 260, 320}, two * slide);
    // Shot 3 (10-15 s): the title card with the next portrait.
    const float three = Window(t, 10, seconds_ + 2);
    if (three > 0) {
        Fill({0, 100, kWidth, H - 200}, Color::Hex(0x141a2e, three));
        DrawPortrait(1, {340, H * 0.5f - 120, 260, 320}, three * SmoothStep((t - 10.6f) / 0.8f));
        Label(creative_.title, {30, H * 0.5f - 160, 330, 120}, 46, Color::Hex(0xf3c86b, three),
              TextAlignment::MiddleLeft, true);
        Label(creative_.subtitle, {30, H * 0.5f - 30, 320, 90}, 24, Color::Hex(0xf4ecd8, three),
              TextAlignment::UpperLeft);
        Label(creative_.tagline, {30, H * 0.5f + 70, 320, 60}, 22, Color::Hex(0xc9bfa6, three),
              TextAlignment::UpperLeft);
    }
    // Shot captions over the pictures.
    if (t < 10) {
        const Rect band{0, H - 190, kWidth, 70};
        Fill(band, Color::Hex(0x141a2e, 0.7f));
        Label(t < 5 ? creative_.tagline : creative_.subtitle, band, 26, Color::Hex(0xf4ecd8));
    }

    // Chrome: the ad badge, the countdown, the close button, progress, the chip.
    Fill({0, 0, kWidth, 100}, Color::Hex(0x0b0f1c, 0.85f));
    Fill({0, H - 100, kWidth, 100}, Color::Hex(0x0b0f1c, 0.85f));
    Panel(CloseBox(), Color::Hex(0x23304f), Color::Hex(0xe0a84a));
    Label("X", CloseBox(), 30, Color::White());
    Panel({100, 34, 100, 36}, Color::Hex(0xe0a84a), Color::Hex(0xe0a84a));
    Label(creative_.adBadge, {100, 34, 100, 36}, 20, Color::Hex(0x141a2e));
    // Rounded up, so 0.1 s into a 15 s video still shows 15, and 0 appears only when the time is
    // up.
    const int left = std::max(0, int(std::ceil(seconds_ - t)));
    std::string countdown = creative_.rewardIn;
    // A text without {0} is shown as it is.
    if (auto at = countdown.find("{0}"); at != std::string::npos)
        countdown.replace(at, 3, std::to_string(left));
    Label(isRewarded_ ? creative_.rewardEarned : countdown, {210, 20, 410, 64}, 26, Color::Hex(0xf3c86b),
          TextAlignment::MiddleRight);
    Fill({0, 98, kWidth, 4}, Color::Hex(0x2a3556));
    Fill({0, 98, kWidth * Clamp01(t / seconds_), 4}, Color::Hex(0x3fb6a8));
    Label(creative_.title, {30, H - 100, 360, 100}, 24, Color::Hex(0xf4ecd8), TextAlignment::MiddleLeft,
          true);
    Panel(ChipBox(), Color::Hex(0x3fb6a8), Color::Hex(0x2a7f75));
    Label(creative_.playNow, ChipBox(), 24, Color::Hex(0x0b0f1c));
}

}  // namespace platform
