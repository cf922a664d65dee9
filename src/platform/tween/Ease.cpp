/*
 * Turns linear progress into eased progress. ApplyEase clamps its input first, so the branches can
 * rely on 0..1, then evaluates one closed formula per curve. The bounce has its own helper because
 * it is pieced together from four parabolas. Nothing is stored between calls.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float kBackOvershoot = 1.70158f;

// n equals d * d, so the first arc reaches 1 at t = 1 / d. Each later arc is centred between its
// limits and lifted so that its ends touch 1 too: the second has half-width 0.5 / d, which gives
// 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InOutSine:
            return 0.5f * (1 - std::cos(pi * t));
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((kBackOvershoot + 1) * u + kBackOvershoot);
        }
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Ease::OutExpo:
            // The exponential never reaches 1 by itself; the ends are pinned.
            return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InExpo:
            return t <= 0 ? 0 : std::exp2(10 * (t - 1));
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(std::max(0.0f, 1 - u * u));
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace platform
