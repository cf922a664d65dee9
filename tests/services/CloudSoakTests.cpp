// Two installs playing on one cloud folder, round after round, while a third
// process commits and is killed at random moments and a hostile version turns
// up now and then. After every round a fresh install must read every clear
// that any install committed (a commit that answered "Save Complete").
//
// CI runs a few rounds; the long form sets the count and the seed:
//   SL_CLOUD_SOAK_ROUNDS=2000 SL_CLOUD_SOAK_SEED=7 build/release/tests/test_services
//     --gtest_filter='CloudSoak.*'

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "ServiceFixture.h"
#include "platform/services/CloudFolder.h"

using namespace services_test;

namespace {

using Clear = std::pair<int, int>;

int EnvironmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

std::set<Clear> ClearsOf(const Install& install) {
    std::set<Clear> out;
    for (int e = 1; e <= 10; ++e)
        for (int s = 1; s <= 10; ++s)
            if (install.IsCleared(e, s)) out.insert({e, s});
    return out;
}

// One save of an install, stepped until its commit has answered or `frames` ran out.
struct PendingSave {
    Install* install;
    std::set<Clear> clears;  // what the save holds
    int completedBefore;
};

PendingSave Save(Install& install) {
    PendingSave p{&install, ClearsOf(install), install.Count("Save Complete")};
    install.mainData->DataSave();
    return p;
}

bool IsCommitted(const PendingSave& p) {
    return p.install->Count("Save Complete") > p.completedBefore;
}

// A process that signs in on the shared folder and commits clears in a loop,
// writing each committed set to `ledger` (one "e s" line per clear, then a
// blank line) only once its commit answered. It is killed at any moment.
[[noreturn]] void CommitUntilKilled(const std::filesystem::path& cloud, int ledger, int dataFolderOut,
                                    unsigned seed) {
    Install k(cloud, "Ann");
    const std::string folder = k.world.folder.path.string() + "\n";
    if (::write(dataFolderOut, folder.data(), folder.size()) < 0) ::_exit(2);
    ::close(dataFolderOut);
    if (!k.FullRead()) ::_exit(3);
    std::mt19937 random(seed);
    for (;;) {
        k.Clear(1 + int(random() % 10), 1 + int(random() % 10));
        k.now += std::chrono::minutes(1 + random() % 90);
        PendingSave p = Save(k);
        for (int i = 0; i < 120 && !IsCommitted(p); ++i) k.Step();
        if (!IsCommitted(p)) continue;
        std::string lines;
        for (auto [e, s] : p.clears) lines += std::to_string(e) + " " + std::to_string(s) + "\n";
        lines += "\n";
        // One write of a few hundred bytes: a pipe takes it whole or not at all.
        if (::write(ledger, lines.data(), lines.size()) < 0) ::_exit(4);
    }
}

// The clears of every whole set in the ledger text.
std::set<Clear> LedgerClears(const std::string& text) {
    std::set<Clear> out, set;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            out.insert(set.begin(), set.end());
            set.clear();
            continue;
        }
        int e = 0, s = 0;
        if (std::sscanf(line.c_str(), "%d %d", &e, &s) == 2) set.insert({e, s});
    }
    return out;  // a set cut short by the kill would have had no blank line (never written in part)
}

std::string ReadAll(int fd) {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, std::size_t(n));
    return out;
}

void WriteHostileVersion(const std::filesystem::path& cloud, std::mt19937& random) {
    const std::string id = platform::LocalAccounts::IdForName("Ann");
    const auto folder = cloud / id / "saves" / SocialManager::SavedGameName(id);
    std::filesystem::create_directories(folder);
    platform::CloudFolder::Version v;
    v.game.revision = 1 + std::int64_t(random() % 1000000);
    v.game.playedTimeMs = 86'000'000;
    v.writer = "cccccccccccccccc";
    const std::string junk = "not a cloud copy " + std::to_string(random());
    v.game.data.assign(junk.begin(), junk.end());
    std::ofstream(folder / "cccccccccccccccc.save", std::ios::binary) << platform::CloudFolder::Encode(v);
}

}  // namespace

TEST(CloudSoak, AfterEveryRoundAFreshInstallReadsEveryClearAnyInstallCommitted) {
    const int rounds = EnvironmentNumber("SL_CLOUD_SOAK_ROUNDS", 6);
    const unsigned seed = unsigned(EnvironmentNumber("SL_CLOUD_SOAK_SEED", 20270104));
    fixtures::TempFolder shared;
    const auto cloud = shared.path / "cloud";
    std::mt19937 random(seed);
    Install a(cloud, "Ann");
    Install b(cloud, "Ann");
    ASSERT_TRUE(a.FullRead());
    ASSERT_TRUE(b.FullRead());
    std::set<Clear> committed;
    int kills = 0, hostile = 0, restarts = 0, commits = 0, ran = 0;

    for (int round = 1; round <= rounds; ++round, ++ran) {
        SCOPED_TRACE("round " + std::to_string(round) + " of seed " + std::to_string(seed));
        // Now and then a run ends (killed or quit before its commit answered) and the next one starts.
        for (Install* install : {&a, &b})
            if (random() % 3 == 0) {
                install->Restart();
                ASSERT_TRUE(install->FullRead());
                ++restarts;
            }
        if (random() % 4 == 0) {
            WriteHostileVersion(cloud, random);
            ++hostile;
        }

        // A third install commits in another process until it is killed.
        int ledger[2], dataFolder[2];
        ASSERT_EQ(::pipe2(ledger, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(dataFolder, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ledger[0]);
            ::close(dataFolder[0]);
            CommitUntilKilled(cloud, ledger[1], dataFolder[1], seed * 31 + unsigned(round));
        }
        ::close(ledger[1]);
        ::close(dataFolder[1]);

        // Both installs clear a stage and save at once, racing on one revision.
        for (Install* install : {&a, &b}) {
            install->Clear(1 + int(random() % 10), 1 + int(random() % 10));
            install->now += std::chrono::minutes(1 + random() % 120);
        }
        std::vector<PendingSave> saves = {Save(a), Save(b)};
        const int frames = int(random() % 60);  // often fewer than a commit needs
        for (int i = 0; i < frames; ++i) {
            a.Step();
            b.Step();
        }
        ::usleep(useconds_t(20000 + random() % 200000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ++kills;
        const std::string childFolder = ReadAll(dataFolder[0]);
        ::close(dataFolder[0]);
        if (!childFolder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(childFolder.substr(0, childFolder.find('\n')), ec);
        }
        const auto childClears = LedgerClears(ReadAll(ledger[0]));
        ::close(ledger[0]);
        committed.insert(childClears.begin(), childClears.end());
        // A save still under way either lands now or its run ends before the
        // answer (a kill or a quit): no answer is left for the next round.
        for (const PendingSave& p : saves) {
            if (!IsCommitted(p) && random() % 2 == 0)
                for (int i = 0; i < 120 && !IsCommitted(p); ++i) p.install->Step();
            if (IsCommitted(p)) {
                committed.insert(p.clears.begin(), p.clears.end());
                ++commits;
            } else {
                p.install->Restart();
                ASSERT_TRUE(p.install->FullRead());
                ++restarts;
            }
        }

        Install fresh(cloud, "Ann");
        ASSERT_TRUE(fresh.FullRead());
        const auto seen = ClearsOf(fresh);
        for (const Clear& c : committed)
            EXPECT_TRUE(seen.count(c)) << "stage " << c.first << "-" << c.second
                                       << " was committed but a fresh install does not read it";
        if (::testing::Test::HasFailure()) break;
    }
    std::cout << "cloud soak: " << ran << " of " << rounds << " rounds, " << commits
              << " commits of the two installs, " << kills << " kills, " << restarts << " restarts, "
              << hostile << " hostile versions, " << committed.size() << " clears committed"
              << (::testing::Test::HasFailure() ? ", NOT ALL read by a fresh install\n"
                                                : ", all read by a fresh install after every round\n");
}
