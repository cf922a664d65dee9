/*
 * Shows a stage's remaining time as digits and a shrinking gauge, and warns by sound and colour
 * when it runs low. Each frame Update redraws the time from MainGame, then either resets the
 * warnings during a pause or starts those that are due. Three flags make each warning start once,
 * and a pause clears them so that the warnings start again on resuming.
 */
#include "stage/ClockManager.h"

#include <algorithm>
#include <cmath>

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"
#include "stage/MainGame.h"

using platform::Color;

namespace {
constexpr Color kWarning{0.8f, 0.4f, 0.4f, 1};
}

void ClockManager::Awake() {
    auto& engine = GetEngine();
    if (auto* n = engine.Find("SoundManager")) soundManager = n->GetComponent<SoundManager>();
    if (auto* n = engine.Find("MainData")) mainData = n->GetComponent<MainData>();
    isClockSoundOn = isAlarmSoundOn = isColorChange = false;
}

// 125 seconds give "02 : 05"; from 600 on the minutes need no leading zero, as in "10 : 00". The
// digits are set even when stageTime is 0, where the gauge is left alone to avoid dividing by it.
void ClockManager::CalTimeText() {
    int rest = mainGame->restTime;
    int m = rest / 60;
    int s = rest % 60;
    timeText->text =
        (rest <= 599 ? "0" : "") + std::to_string(m) + " : " + (s <= 9 ? "0" : "") + std::to_string(s);
    if (mainGame->stageTime <= 0) return;
    // The gauge steps with the digits, once a second, to a whole pixel: one
    // that crept by fractions of a pixel made every frame differ from the
    // last, so a stage at rest drew and presented all of them.
    float fill = std::clamp(float(rest) / float(mainGame->stageTime), 0.0f, 1.0f);
    // With 125 of 180 seconds left on a 200-pixel gauge, 0.694 is 138.9 pixels, rounded to 139, so
    // the scale becomes 0.695.
    if (const float pixels = GaugePixels(); pixels >= 1) fill = std::round(fill * pixels) / pixels;
    platform::Node& gauge = frontGauge->GetNode();
    if (gauge.LocalScale().x != fill) gauge.SetLocalScale({fill, 1, 1});
}

// Measures the back gauge because the front one is itself scaled by the fill. A result of 0 makes
// CalTimeText skip the rounding.
float ClockManager::GaugePixels() const {
    const auto* canvas = platform::Canvas::Find(GetEngine());
    const auto* place = backGauge ? backGauge->GetNode().GetRectTransform() : nullptr;
    if (!canvas || !place) return 0;
    const auto corners = place->GetWorldCorners();  // the gauge's full length: bottom-left to bottom-right
    return glm::length(canvas->WorldToCanvas(corners[3]) - canvas->WorldToCanvas(corners[0])) *
           canvas->PixelsPerUnit();
}

void ClockManager::Update() {
    if (!mainGame) return;
    CalTimeText();
    if (mainGame->PauseCount() != 0) {
        isClockSoundOn = isAlarmSoundOn = isColorChange = false;
        if (soundManager) {
            soundManager->StopSfxClock();
            soundManager->StopSfxClockAlarm();
        }
        // The endless tweens are killed before the colours go back to white; left running, they
        // would tint them again.
        ttt.Kill();
        ct.Kill();
        fgt.Kill();
        timeText->color = Color::White();
        clock->color = Color::White();
        frontGauge->color = Color::White();
        return;
    }
    // Tested before the 20-second return below, yet due later: at 18 seconds left the alarm and
    // the pulse start, at 5 the ticking joins them.
    if (mainGame->fRestTime <= 5 && !isClockSoundOn) {
        isClockSoundOn = true;
        if (soundManager) soundManager->PlaySfxClock();
    }
    if (mainGame->fRestTime > 20) return;
    if (!isAlarmSoundOn) {
        isAlarmSoundOn = true;
        if (soundManager) soundManager->PlaySfxClockAlarm();
    }
    if (!isColorChange) {
        isColorChange = true;
        auto pulse = [](platform::Tween t) {
            // Each half takes 0.5 seconds, so a full pulse to the warning colour and back lasts
            // one second, repeating until Kill.
            return t.SetEase(platform::Ease::InOutQuad).SetLoops(-1, platform::LoopType::Yoyo);
        };
        ttt = pulse(platform::TweenColor(timeText, kWarning, 0.5f));
        ct = pulse(platform::TweenColor(clock, kWarning, 0.5f));
        fgt = pulse(platform::TweenColor(frontGauge, kWarning, 0.5f));
    }
}
