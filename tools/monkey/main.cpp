// tools/monkey: the random-input soak. See Monkey.h and docs/architecture.md.
#include <CLI/CLI.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Monkey.h"

// Runs the soak once in this process, or splits it over forked children whose results the parent
// merges. Command-line values overwrite the defaults set first, then `jobs` picks the path. Each
// child leaves the fork loop, runs its share like a single run and sends its reached places up a
// pipe, while the parent only gathers places and exit codes. The exit code is 0 for a pass, 1 for
// a broken invariant or a place missed under `--require-all`, and 2 when a run throws or a pipe or
// fork call fails.
int main(int argc, char** argv) {
    Monkey::Options options;
    options.seed = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) % 1000000007u;
    options.assets = SL_DEFAULT_ASSETS;
    options.settings = SL_DEFAULT_SETTINGS;
    CLI::App app{"Random-input soak of Second Look over every registered scene"};
    app.add_option("--seed", options.seed, "Seed; the same seed replays the same run");
    app.add_option("--events", options.events, "Random events to send")->check(CLI::Range(1L, 1000000000L));
    app.add_option("--session-events", options.eventsPerSession,
                   "Events before the app quits and starts again")
        ->check(CLI::Range(10L, 1000000000L));
    app.add_option("--assets", options.assets, "Asset tree")->check(CLI::ExistingDirectory);
    app.add_option("--settings", options.settings, "Settings file")->check(CLI::ExistingFile);
    app.add_option("--seconds", options.seconds,
                   "Stop after this long even if events remain (a long run that must end)")
        ->check(CLI::Range(0.0, 1e7));
    app.add_flag("--verbose", options.isVerbose, "Print the game's log");
    bool isRequireAll = false;
    app.add_flag("--require-all", isRequireAll, "Fail when the run (all jobs together) missed a place");
    int jobs = 1;
    app.add_option("--jobs", jobs, "Processes sharing the events, seeds seed, seed+1, ...")
        ->check(CLI::Range(1, 64));
    // Returns from main on a bad option or `--help`, so below here `jobs` is 1 to 64 and can
    // safely divide.
    CLI11_PARSE(app, argc, argv);

    // The places reached, and the verdict on them for --require-all.
    auto reportPlaces = [&](const Monkey::Places& reached) {
        std::string missed;
        for (std::size_t p = 0; p < reached.size(); ++p)
            if (!reached[p]) missed += (missed.empty() ? "" : ", ") + Monkey::PlaceName(p);
        std::printf("monkey: %zu of %zu places reached%s%s\n", reached.count(), reached.size(),
                    missed.empty() ? "" : "; not reached: ", missed.c_str());
        // Missed places count against the run only under `--require-all`; otherwise they are just
        // printed.
        return missed.empty() || !isRequireAll;
    };

    int placesPipe = -1;  // a child writes its places here for the parent
    if (jobs > 1) {
        // Each child runs its share with its own seed; its own line tells how to replay it.
        const long share = (options.events + jobs - 1) / jobs;
        int fds[2];
        if (::pipe(fds) != 0) return 2;
        // Text still buffered at the fork would be copied into each child and printed again.
        std::fflush(stdout);
        std::vector<pid_t> children;
        for (int j = 0; j < jobs; ++j) {
            pid_t pid = ::fork();
            if (pid < 0) return 2;
            if (pid == 0) {
                ::close(fds[0]);
                placesPipe = fds[1];
                options.seed += std::uint64_t(j);
                // The share is rounded up, so no event is lost: 20000 events over 3 jobs give 6667
                // each, 20001 in all. The child's replay line prints this share, not the total.
                options.events = share;
                // Makes the parent's branch below false in the child, which falls through to the
                // single run.
                jobs = 1;
                break;
            }
            children.push_back(pid);
        }
        // The parent must close its own write end first, or the read loop would never see the end
        // of the pipe.
        if (jobs > 1) {
            ::close(fds[1]);
            Monkey::Places reached;
            unsigned long long bits = 0;
            // Each read takes one child's set, in whatever order they finish, and the loop ends
            // once every write end is closed. A child that stopped on an exception sends nothing.
            while (::read(fds[0], &bits, sizeof bits) == ssize_t(sizeof bits))
                reached |= Monkey::Places(bits);
            ::close(fds[0]);
            int worst = 0;
            for (pid_t pid : children) {
                int status = 0;
                ::waitpid(pid, &status, 0);
                // A child killed by a signal has no exit code; 3 ranks it above the codes main
                // returns.
                const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 3;
                worst = std::max(worst, code);
            }
            std::printf("monkey: %d jobs of %ld events: %s\n", int(children.size()), share,
                        worst == 0 ? "all passed" : "a job failed (see above)");
            // The report comes first in the test so that it prints even when a job failed; a
            // missed place only turns a 0 into 1.
            if (!reportPlaces(reached) && worst == 0) worst = 1;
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
    std::printf(
        "monkey: seed %llu: %ld events, %ld frames, %d sessions, %ld scene loads, %ld stage clears, "
        "%ld save checks, %ld frames in the menu, windows opened %ld in stages and %ld in the menu in %.1f "
        "s: %s\n",
        static_cast<unsigned long long>(options.seed), figures.events, figures.frames, figures.sessions,
        figures.sceneLoads, figures.clears, figures.saveChecks, figures.menuFrames,
        figures.stageWindowsOpened, figures.menuWindowsOpened, seconds,
        figures.failure.empty() ? "0 invariant breaks" : "1 invariant break");
    if (!figures.sceneChanges.empty()) {
        std::string changes;
        for (const auto& c : figures.sceneChanges) changes += (changes.empty() ? "" : " ") + c;
        std::printf("monkey: seed %llu: %ld button taps; scene changes seen: %s\n",
                    static_cast<unsigned long long>(options.seed), figures.buttonTaps, changes.c_str());
    }
    if (placesPipe >= 0) {
        // One write of 8 bytes on a pipe is whole, whatever the other children do.
        const unsigned long long bits = figures.reached.to_ullong();
        if (::write(placesPipe, &bits, sizeof bits) != ssize_t(sizeof bits)) return 2;
        ::close(placesPipe);
    } else if (!reportPlaces(figures.reached) && figures.failure.empty()) {
        // With a broken invariant this return is skipped, so the failure and its replay line below
        // still get printed.
        return 1;
    }
    if (!figures.failure.empty()) {
        std::fprintf(stderr, "monkey: %s\nmonkey: replay with: tools/monkey --seed %llu --events %ld\n",
                     figures.failure.c_str(), static_cast<unsigned long long>(options.seed), options.events);
        return 1;
    }
    return 0;
}
