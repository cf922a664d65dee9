/*
 * Turns two equally sized images into a mask of changed pixels, closes small gaps in it and
 * flood-fills the result into regions, whose figures count the really changed pixels only. Check
 * then gives each spot at most one region and collects problems in three passes: over the spots,
 * over the regions and over pairs of regions. The first pass fills the region-to-spots lists that
 * the other two read, so it must come first. The settings are only read, and the colour tables are
 * built once and shared by all calls.
 */
#include "content/check/DiffAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace content::check {

namespace {

using Mask = std::vector<std::uint8_t>;

int Channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xffu);
}

// Max-filter (dilate) or min-filter (erode) with a square window, done per axis.
Mask Morph(const Mask& in, int w, int h, int r, bool dilate) {
    if (r <= 0) return in;
    Mask tmp(in.size()), out(in.size());
    const std::uint8_t hit = dilate ? 1 : 0;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = &in[std::size_t(y) * w];
        // Stands for "no hit on this side", far enough away to fail the distance test. The area
        // outside the picture therefore never counts as a hit, and erosion doesn't eat into a
        // change that touches the border.
        int last = -1000000;  // last x with row[x] == hit
        // Two passes find the nearest hit on each side.
        std::vector<int> left(w), right(w);
        for (int x = 0; x < w; ++x) {
            if (row[x] == hit) last = x;
            left[x] = last;
        }
        last = 1000000;
        for (int x = w - 1; x >= 0; --x) {
            if (row[x] == hit) last = x;
            right[x] = last;
        }
        for (int x = 0; x < w; ++x) {
            const bool near = x - left[x] <= r || right[x] - x <= r;
            tmp[std::size_t(y) * w + x] = near ? hit : static_cast<std::uint8_t>(1 - hit);
        }
    }
    // Must read tmp, not in: only the row result combined with the columns gives the full square.
    for (int x = 0; x < w; ++x) {
        std::vector<int> up(h), down(h);
        int last = -1000000;
        for (int y = 0; y < h; ++y) {
            if (tmp[std::size_t(y) * w + x] == hit) last = y;
            up[y] = last;
        }
        last = 1000000;
        for (int y = h - 1; y >= 0; --y) {
            if (tmp[std::size_t(y) * w + x] == hit) last = y;
            down[y] = last;
        }
        for (int y = 0; y < h; ++y) {
            const bool near = y - up[y] <= r || down[y] - y <= r;
            out[std::size_t(y) * w + x] = near ? hit : static_cast<std::uint8_t>(1 - hit);
        }
    }
    return out;
}

// Colour-vision simulation (Machado, Oliveira and Fernandes 2009, full severity), applied to
// linear RGB.
constexpr double kVisionMatrix[kVisionCount][3][3] = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
};

// Lookup tables for the sRGB curve in both directions, so that simulating a pixel needs no pow
// call. The way back has 4097 entries because a linear value of exactly 1.0 maps to index 4096.
struct VisionTables {
    double toLinear[256];
    std::uint8_t toSrgb[4097];  // linear 0..1 in steps of 1/4096
    VisionTables() {
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            toLinear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        for (int i = 0; i <= 4096; ++i) {
            const double l = i / 4096.0;
            const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
            toSrgb[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
        }
    }
    // v selects the matrix, so the matrices must stay in the order of the Vision enum. out
    // receives red, green and blue as 0..255.
    void Simulate(std::uint32_t p, int v, int out[3]) const {
        const double lin[3] = {toLinear[(p >> 16) & 0xff], toLinear[(p >> 8) & 0xff], toLinear[p & 0xff]};
        for (int c = 0; c < 3; ++c) {
            const auto& m = kVisionMatrix[v][c];
            // The matrices have negative and above-one factors, so sums can leave 0..1 and would
            // index outside the table. Pure green gives 1.052583 for red under the first matrix,
            // which is clamped to 1 and becomes 255.
            const double l = std::clamp(m[0] * lin[0] + m[1] * lin[1] + m[2] * lin[2], 0.0, 1.0);
            out[c] = toSrgb[static_cast<int>(l * 4096 + 0.5)];
        }
    }
};

const VisionTables& Tables() {
    // A function-local static is initialised once even when several threads arrive together, and
    // is only read afterwards.
    static const VisionTables tables;
    return tables;
}

std::string BoxText(const Box& b) {
    std::ostringstream s;
    s << b.Width() << "x" << b.Height() << " px at (" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1
      << ")";
    return s.str();
}

// index is 0-based and printed 1-based; a zero eviIndex is left out of the text.
std::string SpotText(const Spot& s, int index) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(3);
    o << "spot " << index + 1 << " (x=" << s.x << " y=" << s.y;
    if (s.eviIndex != 0) o << " evi_index=" << s.eviIndex;
    o << ")";
    return o.str();
}

}  // namespace

const char* VisionName(Vision v) {
    switch (v) {
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
    }
    return "?";
}

// Looks for the changed pixel farthest from the square around the spot. Within a row that is
// always one of the two ends, so inner pixels need no test. With half 64 and radius 11, a pixel in
// the spot's row whose centre is 80.5 px away lies 16.5 px outside the square, giving a margin of
// -5.5.
double Region::TapMargin(double px, double py, double half, double radius) const {
    double worst = 0;
    for (const RowSpan& r : rows) {
        // Adding 0.5 measures from the pixel's centre; the clamp to 0 makes offsets within the
        // square cost nothing on that axis.
        const double dy = std::max(0.0, std::abs(r.y + 0.5 - py) - half);
        for (int x : {r.x0, r.x1}) {
            const double dx = std::max(0.0, std::abs(x + 0.5 - px) - half);
            worst = std::max(worst, std::hypot(dx, dy));
        }
    }
    return radius - worst;
}

// On each axis at most one difference is positive for non-empty boxes, and 0 covers overlap. Boxes
// 50 px apart in x and 20 in y have a gap of 50, not the diagonal distance.
double Box::GapTo(const Box& o) const {
    const double gx = std::max({0, o.x0 - x1, x0 - o.x1});
    const double gy = std::max({0, o.y0 - y1, y0 - o.y1});
    return std::max(gx, gy);
}

std::vector<Region> DiffAnalyzer::FindRegions(const Image& a, const Image& b) const {
    if (a.width != b.width || a.height != b.height) throw std::invalid_argument("pictures differ in size");
    const int w = a.width, h = a.height;
    const std::size_t n = std::size_t(w) * h;
    Mask changed(n, 0), bright(n, 0);
    std::vector<float> luma(n, 0.0f);
    // Distances are compared squared, which avoids a root per pixel. At the default 28 the limit
    // is 784: three channels off by 16 give 768 and don't count, by 17 give 867 and do.
    const int t2 = settings_.colourThreshold * settings_.colourThreshold;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = a.pixels[i], q = b.pixels[i];
        if (p == q) continue;
        const int dr = Channel(p, 16) - Channel(q, 16);
        const int dg = Channel(p, 8) - Channel(q, 8);
        const int db = Channel(p, 0) - Channel(q, 0);
        if (dr * dr + dg * dg + db * db < t2) continue;
        changed[i] = 1;
        // The signed differences are weighted before taking the absolute value, so opposite
        // changes cancel. Red +100 with green -30 gives about -0.2: clearly a changed pixel, but
        // not a bright one.
        const double dy = 0.2126 * dr + 0.7152 * dg + 0.0722 * db;
        bright[i] = std::abs(dy) >= settings_.lumaThreshold ? 1 : 0;
        luma[i] = static_cast<float>(std::abs(dy) / 255.0);
    }
    const auto& tables = Tables();
    // Whether the change at pixel i still shows under vision v.
    const auto seen = [&](std::size_t i, int v) {
        int p[3], q[3];
        tables.Simulate(a.pixels[i], v, p);
        tables.Simulate(b.pixels[i], v, q);
        const int dr = p[0] - q[0], dg = p[1] - q[1], db = p[2] - q[2];
        return dr * dr + dg * dg + db * db >= t2;
    };
    std::vector<std::pair<int, int>> members;  // (y, x) of a region's changed pixels
    // Dilating and then eroding joins nearby parts without growing the outline. With radius 10,
    // changed pixels at x=100 and x=120 in one row become 90..130 and then 100..120. Up to 20
    // unchanged pixels between two parts are bridged this way. Changed pixels are never lost, so
    // each ends up in exactly one region.
    const Mask closed =
        Morph(Morph(changed, w, h, settings_.closingRadius, true), w, h, settings_.closingRadius, false);

    std::vector<Region> regions;
    std::vector<std::int32_t> label(n, -1);
    std::vector<std::size_t> stack;
    for (std::size_t start = 0; start < n; ++start) {
        if (!closed[start] || label[start] >= 0) continue;
        Region r;
        // Starts inverted so that the first changed pixel sets all four sides.
        r.box = {w, h, 0, 0};
        const auto id = static_cast<std::int32_t>(regions.size());
        stack.assign(1, start);
        label[start] = id;
        members.clear();
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
            // Pixels that only the closing added connect the parts but count in no figure and
            // don't widen the box.
            if (changed[i]) {
                ++r.changedPixels;
                r.lumaPixels += bright[i];
                r.lumaSum += luma[i];
                for (int v = 0; v < kVisionCount; ++v) r.visiblePixels[v] += seen(i, v) ? 1 : 0;
                members.emplace_back(y, x);
                r.box.x0 = std::min(r.box.x0, x);
                r.box.y0 = std::min(r.box.y0, y);
                r.box.x1 = std::max(r.box.x1, x + 1);
                r.box.y1 = std::max(r.box.y1, y + 1);
            }
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const std::size_t j = std::size_t(ny) * w + nx;
                    if (closed[j] && label[j] < 0) {
                        // Labelled when pushed rather than when popped, so no pixel enters the
                        // stack twice.
                        label[j] = id;
                        stack.push_back(j);
                    }
                }
            }
        }
        // The fill visits pixels in no useful order. Sorted by row and then column, the first
        // pixel of a row opens its span and the last one sets the end: x = 3, 4, 9 becomes the
        // span 3..9.
        std::sort(members.begin(), members.end());
        for (const auto& [y, x] : members) {
            if (r.rows.empty() || r.rows.back().y != y) r.rows.push_back({y, x, x});
            r.rows.back().x1 = x;
        }
        regions.push_back(std::move(r));
    }
    // Removing small regions keeps the order of the rest but shifts their indices, so indices in
    // the report refer to the filtered list.
    std::erase_if(regions, [&](const Region& r) { return r.changedPixels < settings_.minArea; });
    return regions;
}

PairReport DiffAnalyzer::Check(const Image& a, const Image& b, const std::vector<Spot>& spots) const {
    PairReport report;
    report.regions = FindRegions(a, b);
    const auto& regions = report.regions;
    std::vector<std::vector<int>> spotsOfRegion(regions.size());
    for (std::size_t s = 0; s < spots.size(); ++s) {
        const double px = spots[s].x * a.width;
        // Spots count y upwards and boxes downwards: y = 0.25 in a picture 800 high is row 600.
        const double py = (1.0 - spots[s].y) * a.height;
        int best = -1;
        double bestDist = 0;
        for (std::size_t r = 0; r < regions.size(); ++r) {
            // Several grown boxes can contain one spot; the one with the nearest centre wins, and
            // on a tie the earlier region stays.
            if (!regions[r].box.Contains(px, py, settings_.spotMargin)) continue;
            const double d = std::hypot(regions[r].box.CentreX() - px, regions[r].box.CentreY() - py);
            if (best < 0 || d < bestDist) {
                best = static_cast<int>(r);
                bestDist = d;
            }
        }
        // regionOfSpot and tapMargin get exactly one entry per spot, with or without a region, so
        // both can be indexed by spot.
        report.regionOfSpot.push_back(best);
        report.tapMargin.push_back(
            best < 0 ? 0 : regions[best].TapMargin(px, py, settings_.tapHalf, settings_.tapRadius));
        // Rounded up, so even a fraction of a pixel outside is reported as at least 1 px.
        if (best >= 0 && report.tapMargin.back() < 0) {
            std::ostringstream o;
            o << SpotText(spots[s], static_cast<int>(s)) << ": part of its change lies "
              << static_cast<int>(std::ceil(-report.tapMargin.back()))
              << " px outside the spot's tap area, a tap there counts as a miss ("
              << BoxText(regions[best].box) << ")";
            report.problems.push_back(
                {Problem::Kind::OutOfReach, static_cast<int>(s), regions[best].box, o.str()});
        }
        if (best < 0) {
            report.problems.push_back(
                {Problem::Kind::NoChange,
                 static_cast<int>(s),
                 {},
                 SpotText(spots[s], static_cast<int>(s)) + ": no real change under it"});
        } else {
            spotsOfRegion[best].push_back(static_cast<int>(s));
        }
    }
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const Region& reg = regions[r];
        const auto& owners = spotsOfRegion[r];
        // The checks further down name the region's first spot, so a region without one must stop
        // here.
        if (owners.empty()) {
            report.problems.push_back(
                {Problem::Kind::NoSpot, -1, reg.box, "change of " + BoxText(reg.box) + " has no spot"});
            continue;
        }
        // The first spot keeps the change and each further one is reported against it. Spots 1, 3
        // and 5 on one region give two problems, for 3 and for 5.
        for (std::size_t k = 1; k < owners.size(); ++k) {
            report.problems.push_back({Problem::Kind::SharedChange, owners[k], reg.box,
                                       SpotText(spots[owners[k]], owners[k]) + " and spot " +
                                           std::to_string(owners[0] + 1) + " share one change (" +
                                           BoxText(reg.box) + ")"});
        }
        if (reg.IsHueOnly(settings_.lumaShare)) {
            report.problems.push_back(
                {Problem::Kind::HueOnly, owners[0], reg.box,
                 SpotText(spots[owners[0]], owners[0]) +
                     ": the change differs in hue only, its brightness barely changes (" + BoxText(reg.box) +
                     ")"});
        }
        // A hue-only change has its own problem already, so the vision test is skipped to avoid a
        // second report of much the same thing.
        if (!reg.IsHueOnly(settings_.lumaShare)) {
            for (int v = 0; v < kVisionCount; ++v) {
                if (reg.VisibleShare(static_cast<Vision>(v)) >= settings_.visionShare) continue;
                report.problems.push_back(
                    {Problem::Kind::HiddenToVision, owners[0], reg.box,
                     SpotText(spots[owners[0]], owners[0]) + ": the change is hard to see with " +
                         VisionName(static_cast<Vision>(v)) + " (" + BoxText(reg.box) + ")"});
                // One report per region is enough: the first vision in enum order that falls below
                // the share is named.
                break;
            }
        }
        // A 100 x 100 box with 2500 changed pixels is 25% full and fails the default of 30%. The
        // percentage in the text is cut, not rounded.
        if (reg.Fill() < settings_.minFill) {
            std::ostringstream o;
            o << SpotText(spots[owners[0]], owners[0]) << ": the change fills only "
              << static_cast<int>(reg.Fill() * 100) << "% of its box, a thin rim or a scatter ("
              << BoxText(reg.box) << ")";
            report.problems.push_back({Problem::Kind::Sparse, owners[0], reg.box, o.str()});
        }
        // Enough pixels or a large enough box will do, but the minimum side applies regardless. By
        // default a 50 x 50 box with 1200 changed pixels passes, with 1000 it fails, and a box 40
        // wide fails whatever its count.
        const bool tapSized =
            reg.changedPixels >= settings_.minTapPixels ||
            (reg.box.Width() >= settings_.minTapBox && reg.box.Height() >= settings_.minTapBox);
        if (reg.box.Width() < settings_.minSide || reg.box.Height() < settings_.minSide || !tapSized) {
            report.problems.push_back({Problem::Kind::TooSmall, owners[0], reg.box,
                                       SpotText(spots[owners[0]], owners[0]) + ": the change is too small (" +
                                           BoxText(reg.box) + ")"});
        }
    }
    for (std::size_t r = 0; r < regions.size(); ++r) {
        for (std::size_t q = r + 1; q < regions.size(); ++q) {
            // Only changes that have spots are compared; one without a spot is already reported as
            // such.
            if (spotsOfRegion[r].empty() || spotsOfRegion[q].empty()) continue;
            const double gap = regions[r].box.GapTo(regions[q].box);
            if (gap >= settings_.minGap) continue;
            // A spot belongs to at most one region, so the two numbers differ. The lower is named
            // first, whatever the scan order of the regions.
            const int one = spotsOfRegion[r][0], other = spotsOfRegion[q][0];
            report.problems.push_back({Problem::Kind::TooClose, std::max(one, other), regions[q].box,
                                       "spots " + std::to_string(std::min(one, other) + 1) + " and " +
                                           std::to_string(std::max(one, other) + 1) + " are only " +
                                           std::to_string(static_cast<int>(gap)) + " px apart (need " +
                                           std::to_string(settings_.minGap) + ")"});
        }
    }
    return report;
}

}  // namespace content::check
