#pragma once

// Runs the built app as a player would, in a folder of the test's own.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The app as the build lays it out: <build>/src/second-look beside <build>/tests/test_app.
fs::path AppBinary() {
    if (const char* env = std::getenv("SL_APP_BINARY")) return env;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "second-look";
}

struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class AppTest : public ::testing::Test {
protected:
    static constexpr int kRunSeconds = 120;
    static constexpr int kKilled = 137;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sl_app_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (!fs::exists(AppBinary())) GTEST_SKIP() << "app not built at " << AppBinary();
    }
    void TearDown() override { fs::remove_all(dir); }

    Result Run(const std::vector<std::string>& args) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely on "literal" + string here.
        // The data folder is the test's own: a run never touches the user's save.
        std::string cmd = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy XDG_DATA_HOME=";
        cmd.append(Quote((dir / "xdg").string())).append(" ");
        // Never a hang: a run that outlives the bound is killed (exit 137).
        cmd.append("timeout -s KILL ").append(std::to_string(kRunSeconds)).append(" ");
        cmd.append(Quote(AppBinary().string()));
        for (const auto& a : args) cmd.append(" ").append(Quote(a));
        cmd.append(" > ").append(Quote((dir / "out.txt").string()));
        cmd.append(" 2> ").append(Quote((dir / "err.txt").string()));
        int status = std::system(cmd.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(dir / "out.txt");
        r.err = ReadAll(dir / "err.txt");
        return r;
    }
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }

    fs::path dir;
};

}  // namespace
