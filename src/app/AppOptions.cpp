/*
 * Defines the command line and checks what it says before the app starts. Parse() lets CLI11 write
 * plain options straight into the result, while size, language and stage go through local strings
 * that are converted and range-checked afterwards. Failures of either kind leave through one catch
 * that yields the exit code. The screenshot helpers share one pattern finder, so the check made
 * while parsing and the paths built later for each frame agree on what counts as a pattern.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>

#include "app/GameBoot.h"
#include "app/GameInfo.h"
#include "data/GameShape.h"
#include "data/Language.h"

// The code is parsed to a language and written back as its content suffix, so different spellings
// of one language end up the same.
std::optional<std::string> AppOptions::NormalizeLanguage(std::string_view code) {
    // The game's own reading of a language name, as the content's suffix.
    auto language = ParseLanguage(code);
    if (!language) return std::nullopt;
    return std::string(kLanguageSuffixes[LanguageIndex(*language)]);
}

namespace {

// The first "%d", "%4d" or "%04d" in a file name: where it starts and ends, its width and fill.
struct FramePattern {
    // A begin of npos means that no pattern was found; callers test this before using the other
    // fields.
    std::size_t begin = std::string::npos, end = 0;
    int width = 0;
    char fill = ' ';
};

// Tries each '%' in turn and takes the first that fits. In "100%_%04d.png" the first is followed
// by '_' and passed over, and the second gives width 4 and fill '0'.
FramePattern FindFramePattern(const std::string& s) {
    for (std::size_t at = s.find('%'); at != std::string::npos; at = s.find('%', at + 1)) {
        std::size_t i = at + 1;
        FramePattern p;
        // A leading zero sets the fill and is not part of the width, so "%04d" reads as fill '0'
        // and width 4.
        if (i < s.size() && s[i] == '0') {
            p.fill = '0';
            ++i;
        }
        std::size_t digits = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        // At most two width digits are accepted, which keeps the number small for stoi and the
        // padding under 100 characters. A name that ends early is not a pattern either.
        if (i - digits > 2 || i >= s.size() || s[i] != 'd') continue;
        p.width = i > digits ? std::stoi(s.substr(digits, i - digits)) : 0;
        p.begin = at;
        p.end = i + 1;
        return p;
    }
    return {};
}

// "640x960" -> 640, 960; false for anything else.
bool ParseSize(const std::string& text, int& w, int& h) {
    std::size_t x = text.find('x');
    // Each side needs one to five digits, so stoi cannot overflow below. "640x960" has its x at 3
    // with three characters after it; "x960" and "640x" are refused.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 5 || text.size() - x - 1 > 5)
        return false;
    // Only the first x is exempt, so a second one, a sign or a space is refused here.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != x && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    w = std::stoi(text.substr(0, x));
    h = std::stoi(text.substr(x + 1));
    return true;
}

}  // namespace

bool AppOptions::IsScreenshotPattern() const {
    return FindFramePattern(screenshot).begin != std::string::npos;
}

// Frame 7 with "shot_%04d.png" gives "shot_0007.png". Only the first pattern is filled in; later
// ones stay as text.
std::string AppOptions::ScreenshotPath(int frame) const {
    FramePattern p = FindFramePattern(screenshot);
    if (p.begin == std::string::npos) return screenshot;
    std::string number = std::to_string(frame);
    // The comparison also guards the unsigned subtraction: frame 12345 with width 4 keeps its five
    // digits instead of wrapping to a huge count.
    if (int(number.size()) < p.width) number.insert(0, std::size_t(p.width) - number.size(), p.fill);
    return screenshot.substr(0, p.begin) + number + screenshot.substr(p.end);
}

// Options are written to out while parsing, so after a returned exit code it may be partly filled
// and should not be used.
std::optional<int> AppOptions::Parse(int argc, const char* const* argv, AppOptions& out) {
    CLI::App app{std::string(GameInfo::Name()) + " " + std::string(GameInfo::Version()) +
                 ": a find-the-differences detective game"};
    app.set_version_flag("--version", std::string(GameInfo::Name()) + " " + std::string(GameInfo::Version()));
    // These need more than a type conversion, so they are kept as text and checked after the
    // parse.
    std::string size, lang, stage;
    app.add_option("--data-dir", out.dataDir, "Folder for the save and the local services' files");
    app.add_option("--assets", out.assetsDir, "Asset tree (Textures/, Sounds/, full_data)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--size", size, "Window size in points (offscreen: pixels), e.g. 640x960");
    app.add_flag("--fullscreen", out.isFullscreen, "Start in fullscreen (F11 toggles)");
    app.add_option("--safe-top", out.safeTop, "Simulate a cut-out of N pixels at the top")
        ->check(CLI::Range(0, 4096));
    app.add_option("--lang", lang,
                   "Language: en kr jp fr es ru de (ko and ja accepted); default: the system's");
    app.add_flag("--offscreen", out.isOffscreen,
                 "No window: software rendering in memory, fixed 1/60 s clock");
    app.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::Range(1, 100000000));
    app.add_option("--screenshot", out.screenshot,
                   "Write the last frame as PNG; with a pattern (shot_%04d.png) and --screenshot-every K, "
                   "every K frames");
    app.add_option("--screenshot-every", out.screenshotEvery,
                   "Frames between screenshots (needs a %d pattern)")
        ->check(CLI::Range(1, 100000000));
    app.add_option("--input-script", out.inputScript,
                   "Replay timed input from a file (see docs/input-script.md)")
        ->check(CLI::ExistingFile);
    app.add_option("--scene", out.scene,
                   "Development and tests: start in the named scene (Prologue, Title, Loading, MainGame, "
                   "showcase...) instead of the prologue");
    app.add_option("--stage", stage,
                   "Development and tests: start playing episode E, stage S, e.g. 1-3, skipping the "
                   "prologue, title and loading");
    app.add_flag("--trace", out.isTrace,
                 "Print one line per scene load, window, game event and service call or answer on stdout");
    app.add_flag(
        "--sign-in", out.isSignIn,
        "Choose games-service sign-in before the save is read, as the title's choice does (development)");
    app.add_flag("--show-achievements", out.isShowAchievements,
                 "Open the games service's achievements screen once signed in (development)");
    app.add_option("--settings", out.settingsFile,
                   "Settings INI file (default: the shipped config/second-look.ini)");

    // The checks below throw CLI::ValidationError, which is a ParseError, so they are reported the
    // same way as the library's own errors.
    try {
        app.parse(argc, argv);
        if (!size.empty()) {
            if (!ParseSize(size, out.width, out.height))
                throw CLI::ValidationError("--size", "'" + size + "' is not WIDTHxHEIGHT, e.g. 640x960");
            // Both ends are allowed: 64x64 and 16384x16384 pass, 63x960 does not.
            if (out.width < 64 || out.height < 64 || out.width > 16384 || out.height > 16384)
                throw CLI::ValidationError("--size", "'" + size + "' must be between 64x64 and 16384x16384");
        }
        if (!lang.empty()) {
            auto normal = NormalizeLanguage(lang);
            if (!normal)
                throw CLI::ValidationError(
                    "--lang", "'" + lang + "' is not one of en kr jp fr es ru de (ko, ja accepted)");
            out.language = *normal;
        }
        if (!stage.empty()) {
            auto pair = GameBoot::ParseStage(stage);
            if (!pair)
                throw CLI::ValidationError("--stage", "'" + stage + "' is not EPISODE-STAGE, episode 1 to " +
                                                          std::to_string(game::kEpisodeCount) +
                                                          " and stage 1 to " +
                                                          std::to_string(game::kStageCount) + ", e.g. 1-3");
            out.stageEpisode = pair->first;
            out.stageNumber = pair->second;
            // Both choose where the game starts, so giving the two together is refused rather than
            // letting one win silently.
            if (!out.scene.empty())
                throw CLI::ValidationError("--stage", "give either --stage or --scene, not both");
        }
        // Without a pattern there is no place for the frame number, and the interval would be
        // ignored in favour of the last frame alone.
        if (out.screenshotEvery > 0 && !out.IsScreenshotPattern())
            throw CLI::ValidationError("--screenshot-every",
                                       "needs --screenshot with a frame pattern such as shot_%04d.png");
    } catch (const CLI::ParseError& e) {
        // CLI11 also raises --help and --version as parse errors; exit() prints their text and
        // returns 0 for them, and a non-zero code for real errors.
        return app.exit(e);
    }
    return std::nullopt;
}
