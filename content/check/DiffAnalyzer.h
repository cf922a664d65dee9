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

// The changed pixels of one region in one row: the region is judged on the ends of its rows.
struct RowSpan {
    int y = 0, x0 = 0, x1 = 0;  // x1 inclusive
};

// The colour-vision deficiencies the checker simulates.
enum class Vision { Protanopia, Deuteranopia, Tritanopia };
inline constexpr int kVisionCount = 3;
const char* VisionName(Vision v);

struct Region {
    Box box;
    int changedPixels = 0;                 // pixels over the colour threshold inside the region
    int lumaPixels = 0;                    // of those, pixels whose brightness changed enough
    double lumaSum = 0;                    // sum of the brightness change (0..1) over the changed pixels
    int visiblePixels[kVisionCount] = {};  // changed pixels still over the threshold per vision
    std::vector<RowSpan> rows;             // sorted by y
    bool IsHueOnly(double lumaShare) const { return lumaPixels < lumaShare * changedPixels; }
    // Share of the box that changed: a thin rim or a scatter of specks fills little of it.
    double Fill() const {
        const double area = double(box.Width()) * box.Height();
        return area > 0 ? changedPixels / area : 0;
    }
    // Mean brightness change of the changed pixels, 0..1: how much the change stands out.
    double Contrast() const { return changedPixels > 0 ? lumaSum / changedPixels : 0; }
    double VisibleShare(Vision v) const {
        return changedPixels > 0 ? double(visiblePixels[static_cast<int>(v)]) / changedPixels : 0;
    }
    // How far inside the tap area of a spot at (px, py) the farthest changed pixel lies, in
    // pixels (negative: that many pixels outside). The tap area is the spot's square collider
    // of half-side `half` grown by the finger's radius.
    double TapMargin(double px, double py, double half, double radius) const;
};

// A listed spot: x, y as fractions of the picture, from its bottom-left corner, y up.
struct Spot {
    double x = 0, y = 0;
    int eviIndex = 0;
};

struct Problem {
    enum class Kind {
        NoChange,
        NoSpot,
        SharedChange,
        HueOnly,
        TooSmall,
        TooClose,
        OutOfReach,
        Sparse,
        HiddenToVision
    };
    Kind kind;
    int spot = -1;  // 0-based index of the spot concerned, -1 when none
    Box box;        // the change concerned (empty for NoChange)
    std::string message;
};

struct PairReport {
    std::vector<Region> regions;
    std::vector<int> regionOfSpot;  // per spot: index into regions or -1
    std::vector<double> tapMargin;  // per spot: TapMargin of its change (0 when it has none)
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
    // At 1x on a 1080-px-wide phone a tap on a change must be plausible without zoom: it covers
    // this many pixels or a box this wide and high.
    int minTapPixels = 1100;
    int minTapBox = 64;
    double spotMargin = 12;  // how far outside a change's box its spot may lie
    int minGap = 120;        // two changes closer than this (box to box) read as one
    // A spot's marker collider is a square a tenth of the 1280-px picture wide, and a tap
    // catches it 0.05 world units away: 11 px of a 600-unit frame at zoom 1.
    double tapHalf = 64;
    double tapRadius = 11;
    double minFill = 0.3;      // share of its box a change must fill
    double visionShare = 0.3;  // share of a change still seen under each simulated deficiency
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
