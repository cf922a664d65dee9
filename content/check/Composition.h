// How a picture's detail is spread: a scene whose upper part is bare wall or sky reads as a
// band of props on a floor. Measured as the share of edge pixels (a clear step in brightness to
// the right or below) in the top 40% of the picture against the rest.
#pragma once

#include "content/check/Image.h"

namespace content::check {

struct EdgeBalance {
    double top = 0;     // share of edge pixels in the top 40%
    double bottom = 0;  // in the lower 60%
    double Ratio() const { return bottom > 0 ? top / bottom : 0; }
};

// The goal: the top of every picture at least this busy, relative to its lower part.
inline constexpr double kEdgeBalanceGoal = 0.8;

EdgeBalance MeasureEdges(const Image& image);

}  // namespace content::check
