#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the command line asked for. Parse fills it; the app, the scene
// registry and the game's scene builders read it.
struct AppOptions {
    std::string dataDir;       // empty: the platform default
    std::string assetsDir;     // empty: the asset tree the build made
    std::string settingsFile;  // empty: the shipped config/second-look.ini
    int width = 0;             // --size; 0: fit the desktop (offscreen: 640 x 960)
    int height = 0;
    bool isFullscreen = false;
    int safeTop = 0;       // simulated cut-out, pixels
    std::string language;  // en kr jp fr es ru de; empty: the system's
    bool isOffscreen = false;
    int frames = 0;           // 0: no limit in a window; offscreen: 1, or the script's length
    std::string screenshot;   // file, or a pattern with %d-style frame number
    int screenshotEvery = 0;  // with a pattern: every K frames
    std::string inputScript;
    std::string scene;     // start scene; empty: the registry's default
    int stageEpisode = 0;  // --stage E-S: start playing episode E, stage S
    int stageNumber = 0;
    bool isTrace = false;
    bool isSignIn = false;            // --sign-in: choose games-service sign-in, as the title's choice does
    bool isShowAchievements = false;  // --show-achievements: open that screen once signed in

    // Parses the command line. Returns an exit code when the program should
    // stop now (0 after --help or --version; non-zero with a message on stderr
    // for a bad option), or nothing to run.
    static std::optional<int> Parse(int argc, const char* const* argv, AppOptions& out);
    // "ko" -> "kr", "ja" -> "jp", the seven codes as they are; nothing otherwise.
    static std::optional<std::string> NormalizeLanguage(std::string_view code);
    // The screenshot path for a frame: the pattern filled in, or the file itself.
    std::string ScreenshotPath(int frame) const;
    bool IsScreenshotPattern() const;
};
