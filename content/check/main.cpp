// content-check: proves that every listed difference of every stage is a real, visible change
// and that no change goes without a spot. Exits non-zero with one line per problem.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "content/check/AssetChecker.h"
#include "content/check/ContactSheet.h"
#include "content/check/StageReport.h"
#include "content/draw/Surface.h"

namespace {

// Splits one stage picture into its upper and lower half, compares them and prints a <check>
// element for each region found. The output goes to stdout alone, so it can be redirected as it
// is.
int Suggest(const std::filesystem::path& png) {
    using namespace content::check;
    const auto surface = content::draw::Surface::LoadPng(png);
    // Both halves get the same number of rows; with an odd height the last row is left out.
    const int half = surface.Height() / 2;
    const DiffAnalyzer analyzer;
    const auto regions = analyzer.FindRegions(Image::FromSurface(surface.Raw(), 0, half),
                                              Image::FromSurface(surface.Raw(), half, half));
    std::cout << "<stage_checks count=\"" << regions.size() << "\">\n";
    for (const auto& r : regions) {
        char line[128];
        // Turns pixel centres into fractions of one half, with y flipped to count up from the
        // bottom. In a picture 1280 wide with halves of 480 rows, a centre at (320, 120) becomes x
        // 0.2500, y 0.7500. The index 0 marks a spot that is not evidence.
        std::snprintf(line, sizeof line, "  <check x=\"%.4f\" y=\"%.4f\" evi_index=\"0\" />\n",
                      r.box.CentreX() / surface.Width(), 1.0 - r.box.CentreY() / half);
        std::cout << line;
    }
    std::cout << "</stage_checks>\n";
    return 0;
}

}  // namespace

// Picks one mode from the options, and the first match wins: suggest, crop, contact sheet, then
// the full check. Exit codes are 0 for success, 1 for problems found or an exception, and 2 for a
// mode that lacks an option it needs.
int main(int argc, char** argv) {
    CLI::App app{"Checks the differences of every stage picture against the content document"};
    std::filesystem::path assets, overlays, suggest, facts, reportFile;
    // hardware_concurrency may return 0 when the number is unknown, so at least one thread is
    // used.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    app.add_option("--assets", assets, "generated asset tree (holds full_data.xml)");
    app.add_option("--overlays", overlays, "folder for one review picture per stage");
    app.add_option("--suggest", suggest, "print <check> elements for the changes of one stage picture");
    app.add_option("--jobs", jobs, "threads")->check(CLI::PositiveNumber);
    app.add_option("--scene-facts", facts, "the generator's table of items, empty cells and kinds per stage");
    app.add_option("--report", reportFile, "write the per-stage figures and their totals to this file");
    // Zero means no sheet was asked for. The range check applies only to a value given on the
    // command line, so this default passes.
    int sheetEpisode = 0;
    std::filesystem::path sheetFile;
    app.add_option("--contact-sheet", sheetEpisode, "write a review sheet of this episode's ten stages")
        ->check(CLI::Range(1, 10));
    app.add_option("--sheet-out", sheetFile, "where --contact-sheet and --crop write (PNG)");
    // Stays empty unless --crop is given, and expected(6) then makes sure that crop[0] to crop[5]
    // exist.
    std::vector<int> crop;
    double cropScale = 1.0;
    app.add_option("--crop", crop,
                   "EPISODE STAGE X0 Y0 X1 Y1: both versions of a box of one stage side by side")
        ->expected(6);
    app.add_option("--crop-scale", cropScale, "scale of the --crop close-up")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    try {
        if (!suggest.empty()) return Suggest(suggest);
        if (!crop.empty()) {
            if (assets.empty() || sheetFile.empty()) {
                std::cerr << "content-check: --crop needs --assets DIR and --sheet-out FILE\n";
                return 2;
            }
            content::check::ContactSheet::WriteCrop(assets, crop[0], crop[1], crop[2], crop[3], crop[4],
                                                    crop[5], sheetFile, cropScale);
            return 0;
        }
        if (sheetEpisode > 0) {
            if (assets.empty() || sheetFile.empty()) {
                std::cerr << "content-check: --contact-sheet needs --assets DIR and --sheet-out FILE\n";
                return 2;
            }
            content::check::ContactSheet::Write(assets, sheetEpisode, sheetFile);
            return 0;
        }
        if (assets.empty()) {
            std::cerr << "content-check: --assets DIR or --suggest PNG is required\n";
            return 2;
        }
        const content::check::AssetChecker checker(assets);
        // Without --overlays the checker receives nullopt instead of an empty path.
        const auto report = checker.Run(jobs, overlays.empty() ? std::nullopt : std::optional(overlays));
        for (const auto& e : report.errors) std::cerr << "content-check: " << e << "\n";
        using content::check::StageReport;
        // Without --scene-facts the table is empty, which leaves only the evidence rule in
        // Problems and the edge balance in Goals with something to judge.
        const auto table = facts.empty() ? content::check::SceneFactsTable{} : StageReport::ReadFacts(facts);
        const auto dressing = StageReport::Problems(report, table);
        for (const auto& e : dressing) std::cerr << "content-check: " << e << "\n";
        for (const auto& g : StageReport::Goals(report, table))
            std::cerr << "content-check: goal not reached: " << g << "\n";
        // Reached even when errors were found, since they are collected and not thrown; the
        // figures can then help to explain them.
        if (!reportFile.empty()) {
            std::ofstream out(reportFile);
            StageReport::Write(report, table, out);
            if (!out) throw std::runtime_error(reportFile.string() + ": cannot be written");
        }
        std::cout << "content-check: " << report.stages.size() << " stages, " << report.spotCount
                  << " spots, " << report.regionCount << " changes, "
                  << report.errors.size() + dressing.size() << " problems\n";
        // Checker errors and broken dressing rules both fail the run. Unreached goals were printed
        // above but count neither here nor in the total.
        return report.errors.empty() && dressing.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        // Exceptions from any of the modes end here, such as a facts file that cannot be read or
        // has a malformed line.
        std::cerr << "content-check: " << e.what() << "\n";
        return 1;
    }
}
