/*
 * Checks a game's asset tree against its XML description and can draw the findings over the stage
 * pictures. Run works in two passes: the first reads the document on one thread into a list of
 * stage jobs, the second loads and analyzes each stage's picture in parallel. A malformed document
 * structure throws and ends the run, while faults within a stage become error strings in its
 * result. After the parallel pass the stage results are merged into the tree's totals in document
 * order.
 */
#include "content/check/AssetChecker.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "content/draw/Paint.h"
#include "content/draw/Parallel.h"
#include "content/draw/Surface.h"
#include "data/AssetPaths.h"

namespace content::check {

namespace {

// Carries one stage from the XML pass to the picture pass, including errors already found, so the
// workers never touch the XML document.
struct StageJob {
    int episode = 0, stage = 0;
    std::vector<Spot> spots;
    std::vector<std::string> errors;
};

std::string Where(int ep, int st) {
    return "episode " + std::to_string(ep) + " stage " + std::to_string(st);
}

// The whole string must be a number: "12" passes, while "12a" and an empty string fail. A missing
// attribute reads as an empty string in pugixml, so it is rejected here too.
bool ParseInt(const char* s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s || *end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}

// Besides trailing text this rejects "inf" and "nan", which strtod accepts. On failure `out` may
// already have been overwritten, so callers must look at the result first.
bool ParseDouble(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end != s && *end == '\0' && std::isfinite(out);
}

}  // namespace

std::string TwoDigits(int n) {
    return AssetPaths::TwoDigits(n);
}

std::filesystem::path StagePicturePath(const std::filesystem::path& root, int episode, int stage) {
    return root / (AssetPaths::StagePicture(episode, stage) + std::string(AssetPaths::kPictureExtension));
}

AssetChecker::AssetChecker(std::filesystem::path assets, AnalyzerSettings settings)
    : assets_(std::move(assets)), analyzer_(settings) {}

TreeReport AssetChecker::Run(unsigned jobs, const std::optional<std::filesystem::path>& overlays) const {
    const auto docPath = assets_ / "full_data.xml";
    pugi::xml_document doc;
    const auto parsed = doc.load_file(docPath.c_str());
    if (!parsed) throw std::runtime_error(docPath.string() + ": " + parsed.description());

    std::vector<StageJob> work;
    int ep = 0;
    for (pugi::xml_node e : doc.child("data").children("episode")) {
        // Episodes past the tenth are ignored. The counter then stands at 11, which still passes
        // the "needs 10" test after the loop; the stage loop works the same way.
        if (++ep > 10) break;
        int st = 0;
        for (pugi::xml_node s : e.children("stage")) {
            if (++st > 10) break;
            StageJob job{ep, st, {}, {}};
            // Captures the job and counters by reference, so it may only be called before the job
            // is moved into `work`.
            const auto fail = [&](const std::string& what) {
                job.errors.push_back(Where(ep, st) + ": " + what);
            };
            std::vector<pugi::xml_node> evidences;
            for (pugi::xml_node ev : s.child("stage_evidences").children("script")) evidences.push_back(ev);
            pugi::xml_node checks = s.child("stage_checks");
            int count = 0;
            if (!ParseInt(checks.attribute("count").value(), count) || count < 0) {
                fail("stage_checks has no valid count");
            } else {
                int index = 0;
                for (pugi::xml_node c : checks.children("check")) {
                    // Check elements beyond the declared count are ignored.
                    if (index == count) break;
                    ++index;
                    Spot spot;
                    if (!ParseDouble(c.attribute("x").value(), spot.x) ||
                        !ParseDouble(c.attribute("y").value(), spot.y) ||
                        !ParseInt(c.attribute("evi_index").value(), spot.eviIndex)) {
                        fail("check " + std::to_string(index) + " has a bad x, y or evi_index");
                        // A check that can't be parsed is left out of the spots but still counted
                        // in `index`, so it doesn't also trigger the "only N check elements" error
                        // below.
                        continue;
                    }
                    // Evidence numbers start at 1 and 0 means none, so with 3 scripts the values 0
                    // to 3 pass. A spot with a wrong number is reported but kept, since its
                    // position can still be checked.
                    if (spot.eviIndex < 0 || spot.eviIndex > static_cast<int>(evidences.size())) {
                        fail("check " + std::to_string(index) + " names evidence " +
                             std::to_string(spot.eviIndex) + " of " + std::to_string(evidences.size()));
                    }
                    job.spots.push_back(spot);
                }
                if (index < count)
                    fail("count is " + std::to_string(count) + " but only " + std::to_string(index) +
                         " check elements");
            }
            const auto folder = assets_ / AssetPaths::EpisodeFolder(ep);
            for (pugi::xml_node ev : evidences) {
                const auto pic = folder / ("img_" + std::string(ev.attribute("img_name").value()) + ".png");
                if (!std::filesystem::exists(pic)) fail("evidence picture missing: " + pic.string());
            }
            work.push_back(std::move(job));
        }
        if (st < 10)
            throw std::runtime_error(docPath.string() + ": episode " + std::to_string(ep) + " has " +
                                     std::to_string(st) + " stages, needs 10");
    }
    if (ep < 10)
        throw std::runtime_error(docPath.string() + ": " + std::to_string(ep) + " episodes, needs 10");

    TreeReport tree;
    // Sized before the workers start, so each one writes only to its own slot without a lock or
    // reallocation, and the order doesn't depend on which finishes first.
    tree.stages.resize(work.size());
    draw::ParallelFor(work.size(), jobs, [&](std::size_t i) {
        StageJob& job = work[i];
        StageResult& out = tree.stages[i];
        out.episode = job.episode;
        out.stage = job.stage;
        out.spots = job.spots;
        out.errors = job.errors;
        const auto picture = StagePicturePath(assets_, job.episode, job.stage);
        try {
            const auto surface = draw::Surface::LoadPng(picture);
            // The picture holds two versions stacked vertically. An odd height is reported but the
            // check goes on: 1001 rows give halves of 500.
            const int half = surface.Height() / 2;
            if (surface.Height() % 2 != 0)
                out.errors.push_back(Where(job.episode, job.stage) + ": picture height is odd");
            const Image top = Image::FromSurface(surface.Raw(), 0, half);
            const Image bottom = Image::FromSurface(surface.Raw(), half, half);
            out.report = analyzer_.Check(top, bottom, job.spots);
            out.edges = MeasureEdges(top);
            for (const auto& p : out.report.problems) {
                out.errors.push_back(Where(job.episode, job.stage) + ": " + p.message);
            }
            if (overlays) {
                WriteOverlay(picture, job.spots, out.report,
                             *overlays / ("overlay_ep_" + TwoDigits(job.episode) + "_st_" +
                                          TwoDigits(job.stage) + ".png"));
            }
        } catch (const std::exception& e) {
            // Caught per stage, so an unreadable picture or a failed overlay costs only that
            // stage; errors recorded earlier stay in its list.
            out.errors.push_back(Where(job.episode, job.stage) + ": " + e.what());
        }
    });
    for (const auto& s : tree.stages) {
        tree.errors.insert(tree.errors.end(), s.errors.begin(), s.errors.end());
        tree.spotCount += static_cast<int>(s.spots.size());
        tree.regionCount += static_cast<int>(s.report.regions.size());
    }
    return tree;
}

void AssetChecker::WriteOverlay(const std::filesystem::path& picture, const std::vector<Spot>& spots,
                                const PairReport& report, const std::filesystem::path& file) {
    const auto source = draw::Surface::LoadPng(picture);
    const int w = source.Width(), h = source.Height(), half = h / 2;
    constexpr double kScale = 0.5;
    draw::Surface out(static_cast<int>(w * kScale), static_cast<int>(h * kScale));
    cairo_t* cr = out.Cr();
    // From here on all coordinates and line widths are in full-size picture pixels; a width of 6
    // comes out as 3 in the file.
    cairo_scale(cr, kScale, kScale);
    cairo_set_source_surface(cr, source.Raw(), 0, 0);
    cairo_paint(cr);
    const auto teal = draw::Color::Hex(0x3fb6a8), red = draw::Color::Hex(0xd9534f),
               amber = draw::Color::Hex(0xf3c86b);
    // Problems carry a box rather than a region index, so regions are matched by comparing all
    // four corners exactly. A problem whose box equals no region's colours nothing.
    std::vector<bool> bad(report.regions.size(), false);
    for (const auto& p : report.problems) {
        for (std::size_t r = 0; r < report.regions.size(); ++r) {
            const Box& b = report.regions[r].box;
            if (b.x0 == p.box.x0 && b.y0 == p.box.y0 && b.x1 == p.box.x1 && b.y1 == p.box.y1) bad[r] = true;
        }
    }
    // The same marks are drawn on both halves, shifted down by `half` for the lower one.
    for (int offset : {0, half}) {
        for (std::size_t r = 0; r < report.regions.size(); ++r) {
            const Box& b = report.regions[r].box;
            cairo_rectangle(cr, b.x0 - 4, b.y0 + offset - 4, b.Width() + 8, b.Height() + 8);
            draw::SetColor(cr, bad[r] ? red : teal);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        }
        for (std::size_t s = 0; s < spots.size(); ++s) {
            // Spot positions are fractions of one half with y pointing up. With a half of 500, y =
            // 0.25 lands at row 375 in the top half and 875 in the bottom.
            const double px = spots[s].x * w, py = (1.0 - spots[s].y) * half + offset;
            // A negative entry means the spot belongs to no region. The size test covers a report
            // with fewer entries than spots.
            const bool lost = s < report.regionOfSpot.size() && report.regionOfSpot[s] < 0;
            cairo_arc(cr, px, py, 30, 0, 2 * std::numbers::pi);
            draw::SetColor(cr, lost ? red : amber);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            cairo_select_font_face(cr, "Noto Sans CJK JP", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, 34);
            cairo_move_to(cr, px + 32, py - 26);
            const std::string label = std::to_string(s + 1) + (spots[s].eviIndex ? "E" : "");
            cairo_text_path(cr, label.c_str());
            draw::SetColor(cr, draw::Color::Hex(0x141a2e));
            cairo_set_line_width(cr, 6);
            // Keeps the path for the fill below, which must come second so it covers the inner
            // part of the dark outline.
            cairo_stroke_preserve(cr);
            draw::SetColor(cr, lost ? red : amber);
            cairo_fill(cr);
        }
    }
    out.WritePng(file);
}

}  // namespace content::check
