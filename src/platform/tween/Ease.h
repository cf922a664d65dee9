#pragma once

namespace platform {

// Named easing curves (Robert Penner's equations). Each maps 0 to 0 and 1 to 1;
// OutBack and InBack leave 0..1 on the way (overshoot 1.70158).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InOutSine,
    OutBack,
    InBack,
    OutExpo,
    InExpo,
    OutCirc,
    OutBounce,
};

// The eased progress for a linear progress t in 0..1 (clamped).
float ApplyEase(Ease ease, float t);

}  // namespace platform
