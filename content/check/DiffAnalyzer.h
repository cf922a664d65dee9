// Finds the regions where two versions of a picture really differ and matches them against the
// listed difference spots. A stage is only fair when every spot sits on a visible change, every
// change has exactly one spot, and every change also shows in brightness (players who cannot
// tell some hues apart still see it).
#pragma once

#include <string>
#include <vector>

#include "content/check/Image.h"

namespace content::check {

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, x1/y1 exclusive, y down
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    double CentreX() const { return (x0 + x1) / 2.0; }
    double CentreY() const { return (y0 + y1) / 2.0; }
    bool Contains(double x, double y, double margin) const {
        return x >= x0 - margin && x < x1 + margin && y >= y0 - margin && y < y1 + margin;
    }
    // Gap between two boxes (0 when they touch or overlap), the larger of the axis gaps.
    double GapTo(const Box& o) const;
};

struct Region {
    Box box;
    int changedPixels = 0;  // pixels over the colour threshold inside the region
    int lumaPixels = 0;     // of those, pixels whose brightness changed enough
    bool IsHueOnly(double lumaShare) const { return lumaPixels < lumaShare * changedPixels; }
};

// A listed spot: x, y as fractions of the picture, from its bottom-left corner, y up.
struct Spot {
    double x = 0, y = 0;
    int eviIndex = 0;
};

struct Problem {
    enum class Kind { NoChange, NoSpot, SharedChange, HueOnly, TooSmall, TooClose };
    Kind kind;
    int spot = -1;  // 0-based index of the spot concerned, -1 when none
    Box box;        // the change concerned (empty for NoChange)
    std::string message;
};

struct PairReport {
    std::vector<Region> regions;
    std::vector<int> regionOfSpot;  // per spot: index into regions or -1
    std::vector<Problem> problems;
    bool IsClean() const { return problems.empty(); }
};

struct AnalyzerSettings {
    int colourThreshold = 28;  // Euclidean RGB distance (0..441) that counts as a changed pixel
    int closingRadius = 10;    // pixels; joins the parts of one changed object
    int minArea = 150;         // changed pixels; smaller regions are noise
    int lumaThreshold = 20;    // brightness delta (0..255) that a colour-blind player still sees
    double lumaShare = 0.3;    // share of a region's pixels that must change in brightness
    int minSide = 48;          // a change smaller than this on either side is too small to play
    double spotMargin = 12;    // how far outside a change's box its spot may lie
    int minGap = 120;          // two changes closer than this (box to box) read as one
};

class DiffAnalyzer {
public:
    explicit DiffAnalyzer(AnalyzerSettings settings = {}) : settings_(settings) {}

    // Regions where a and b (same size) differ, in scan order of their first pixel.
    std::vector<Region> FindRegions(const Image& a, const Image& b) const;
    // Regions plus every problem with the listed spots. Messages name the spot (1-based) and
    // the box; callers prefix the stage.
    PairReport Check(const Image& a, const Image& b, const std::vector<Spot>& spots) const;

    const AnalyzerSettings& Settings() const { return settings_; }

private:
    AnalyzerSettings settings_;
};

}  // namespace content::check
