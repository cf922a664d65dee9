// tools/monkey: the random-input soak. See Monkey.h and docs/architecture.md.
#include <CLI/CLI.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Monkey.h"

int main(int argc, char** argv) {
    Monkey::Options options;
    options.seed = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) % 1000000007u;
    options.assets = SL_DEFAULT_ASSETS;
    options.settings = SL_DEFAULT_SETTINGS;
    CLI::App app{"Random-input soak of Second Look over every registered scene"};
    app.add_option("--seed", options.seed, "Seed; the same seed replays the same run");
    app.add_option("--events", options.events, "Random events to send")->check(CLI::Range(1L, 1000000000L));
    app.add_option("--session-events", options.eventsPerSession, "Events before the app quits and starts again")
        ->check(CLI::Range(10L, 1000000000L));
    app.add_option("--assets", options.assets, "Asset tree")->check(CLI::ExistingDirectory);
    app.add_option("--settings", options.settings, "Settings file")->check(CLI::ExistingFile);
    app.add_option("--seconds", options.seconds, "Stop after this long even if events remain (a long run that must end)")
        ->check(CLI::Range(0.0, 1e7));
    app.add_flag("--verbose", options.isVerbose, "Print the game's log");
    int jobs = 1;
    app.add_option("--jobs", jobs, "Processes sharing the events, seeds seed, seed+1, ...")->check(CLI::Range(1, 64));
    CLI11_PARSE(app, argc, argv);

    if (jobs > 1) {
        // Each child runs its share with its own seed; its own line tells how to replay it.
        const long share = (options.events + jobs - 1) / jobs;
        std::vector<pid_t> children;
        for (int j = 0; j < jobs; ++j) {
            pid_t pid = ::fork();
            if (pid < 0) return 2;
            if (pid == 0) {
                options.seed += std::uint64_t(j);
                options.events = share;
                jobs = 1;
                break;
            }
            children.push_back(pid);
        }
        if (jobs > 1) {
            int worst = 0;
            for (pid_t pid : children) {
                int status = 0;
                ::waitpid(pid, &status, 0);
                const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 3;
                worst = std::max(worst, code);
            }
            std::printf("monkey: %d jobs of %ld events: %s\n", int(children.size()), share,
                        worst == 0 ? "all passed" : "a job failed (see above)");
            return worst;
        }
    }

    const auto started = std::chrono::steady_clock::now();
    Monkey::Figures figures;
    try {
        figures = Monkey(options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "monkey: stopped: %s\n", e.what());
        return 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("monkey: seed %llu: %ld events, %ld frames, %d sessions, %ld scene loads, %ld stage clears, "
                "%ld save checks, %ld frames in the menu, windows opened %ld in stages and %ld in the menu in %.1f s: %s\n",
                static_cast<unsigned long long>(options.seed), figures.events, figures.frames, figures.sessions,
                figures.sceneLoads, figures.clears, figures.saveChecks, figures.menuFrames,
                figures.stageWindowsOpened, figures.menuWindowsOpened, seconds,
                figures.failure.empty() ? "0 invariant breaks" : "1 invariant break");
    if (!figures.failure.empty()) {
        std::fprintf(stderr, "monkey: %s\nmonkey: replay with: tools/monkey --seed %llu --events %ld\n",
                     figures.failure.c_str(), static_cast<unsigned long long>(options.seed), options.events);
        return 1;
    }
    return 0;
}
