/*
 * Checks the curves behind ApplyEase against known values. One parameterised test runs each row of
 * a table through the same checks: both ends, two sample points and progress beyond the ends. The
 * other tests look at what two samples can't show: how far the back curves swing, where the bounce
 * touches its target and which curves keep within 0..1. A new curve needs a table row and, if it
 * doesn't overshoot, an entry in the last test's list.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "platform/tween/Ease.h"

using namespace platform;

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float atQuarter;  // Penner's value at t = 0.25
    float atHalf;     // and at t = 0.5
};

// Test names and listings show the case by its name.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

}  // namespace

TEST_P(EaseCurves, StartAtZeroEndAtOneAndFollowPenner) {
    const EaseCase& c = GetParam();
    // The ends must be exact, as a comparison with 0 leaves practically no tolerance. The bare
    // exponential 2^(10(t-1)) gives about 0.00098 at t = 0 and would fail here.
    EXPECT_FLOAT_EQ(ApplyEase(c.ease, 0), 0);
    EXPECT_FLOAT_EQ(ApplyEase(c.ease, 1), 1);
    EXPECT_NEAR(ApplyEase(c.ease, 0.25f), c.atQuarter, 1e-4f);
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.atHalf, 1e-4f);
    // Progress outside 0..1 is clamped.
    EXPECT_FLOAT_EQ(ApplyEase(c.ease, -0.5f), 0);
    EXPECT_FLOAT_EQ(ApplyEase(c.ease, 1.5f), 1);
}

INSTANTIATE_TEST_SUITE_P(Penner, EaseCurves,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.25f, 0.5f},
                                           EaseCase{"InQuad", Ease::InQuad, 0.0625f, 0.25f},
                                           EaseCase{"OutQuad", Ease::OutQuad, 0.4375f, 0.75f},
                                           EaseCase{"InOutQuad", Ease::InOutQuad, 0.125f, 0.5f},
                                           EaseCase{"InOutSine", Ease::InOutSine, 0.1464466f, 0.5f},
                                           // 1 + s1^3 (c3) + s1^2 (c1) with c1 = 1.70158, c3 = c1 + 1.
                                           EaseCase{"OutBack", Ease::OutBack, 0.8174097f, 1.0876975f},
                                           EaseCase{"InBack", Ease::InBack, -0.0641365f, -0.0876975f},
                                           EaseCase{"OutExpo", Ease::OutExpo, 0.8232233f, 0.96875f},
                                           EaseCase{"InExpo", Ease::InExpo, 0.0055243f, 0.03125f},
                                           EaseCase{"OutCirc", Ease::OutCirc, 0.6614378f, 0.8660254f},
                                           EaseCase{"OutBounce", Ease::OutBounce, 0.4726563f, 0.765625f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Ease, OutBackOvershootsByPennersTenPercentAndInBackDipsAsMuch) {
    float peak = 0;
    float dip = 0;
    for (int i = 0; i <= 10000; ++i) {
        // Steps this fine land next to the turning points, near t = 0.58 for OutBack and t = 0.42
        // for InBack.
        float t = float(i) / 10000;
        peak = std::max(peak, ApplyEase(Ease::OutBack, t));
        dip = std::min(dip, ApplyEase(Ease::InBack, t));
    }
    // Overshoot 1.70158 is Penner's choice for a 10% swing past the end.
    EXPECT_NEAR(peak, 1.1f, 2e-3f);
    EXPECT_NEAR(dip, -0.1f, 2e-3f);
}

TEST(Ease, OutBounceTouchesOneAtEveryBounce) {
    // Neighbouring arcs meet at 1 here: at 1 / 2.75 the first gives 7.5625 t^2 = 1 and the second
    // 0.25 + 0.75 = 1, so it doesn't matter to which side t is rounded.
    for (float t : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f})
        EXPECT_NEAR(ApplyEase(Ease::OutBounce, t), 1, 1e-3f) << t;
}

TEST(Ease, CurvesWithoutOvershootStayInsideZeroToOne) {
    // OutBack and InBack are left out because they swing to about 1.1 and -0.1.
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InOutSine, Ease::OutExpo,
                   Ease::InExpo, Ease::OutCirc, Ease::OutBounce})
        for (int i = 0; i <= 100; ++i) {
            float v = ApplyEase(e, float(i) / 100);
            EXPECT_GE(v, 0) << int(e);
            EXPECT_LE(v, 1.0f + 1e-6f) << int(e);
        }
}
