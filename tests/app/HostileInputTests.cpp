// Hostile files and arguments, as a player's machine or a careless script
// can make them: each file the game reads as missing, empty, a directory, a
// named pipe, a link to a device, unreadable, huge, truncated and random
// bytes; the option values at and past their edges. Each run ends by itself
// with a message naming the file, a non-zero exit where the game cannot
// start, or a sound start that keeps a broken save aside. Never a hang, a
// crash or lost progress.
#include <sys/stat.h>

#include <climits>
#include <functional>
#include <iostream>
#include <random>

#include "AppFixture.h"
#include "data/Encryption.h"
#include "platform/assets/Settings.h"
#include "platform/services/CloudFolder.h"

namespace {

enum class Kind { Missing, Empty, Directory, Fifo, DeviceLink, Unreadable, Huge, Truncated, RandomBytes };

const char* Name(Kind k) {
    const char* names[] = {"missing",    "empty", "directory", "fifo",        "device link",
                           "unreadable", "huge",  "truncated", "random bytes"};
    return names[int(k)];
}

constexpr Kind kAllKinds[] = {Kind::Missing, Kind::Empty,      Kind::Directory,
                              Kind::Fifo,    Kind::DeviceLink, Kind::Unreadable,
                              Kind::Huge,    Kind::Truncated,  Kind::RandomBytes};

// What a run must come to.
enum class Outcome {
    Refused,  // non-zero exit, the file named on stderr
    Started,  // exit 0, the stage played
    Aside,    // exit 0, the stage played, the broken file kept as <name>.broken-*
    Either,   // Started or Refused: a cut file may still read (and then holds what is needed)
};

bool IsRoot() {
    return ::geteuid() == 0;
}

// Puts the hostile thing at `path`; `good` is the real content it stands in for.
void Make(Kind kind, const fs::path& path, const std::string& good, std::uintmax_t hugeSize) {
    fs::remove_all(path);
    fs::create_directories(path.parent_path());
    switch (kind) {
        case Kind::Missing:
            break;
        case Kind::Empty:
            std::ofstream(path).flush();
            break;
        case Kind::Directory:
            fs::create_directories(path / "inside");
            break;
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            break;
        case Kind::DeviceLink:
            fs::create_symlink("/dev/zero", path);
            break;
        case Kind::Unreadable:
            std::ofstream(path) << good;
            fs::permissions(path, fs::perms::none);
            break;
        case Kind::Huge:
            // Sparse: the size is there at once, the disk is not filled.
            std::ofstream(path) << good;
            fs::resize_file(path, hugeSize);
            break;
        case Kind::Truncated:
            std::ofstream(path) << good.substr(0, good.size() / 2);
            break;
        case Kind::RandomBytes: {
            std::mt19937 random(7);
            std::string bytes(4096, '\0');
            for (char& c : bytes) c = char(random());
            std::ofstream(path, std::ios::binary) << bytes;
            break;
        }
    }
}

class HostileInputTest : public AppTest {
protected:
    // One stage start on the given extra arguments.
    Result Play(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--offscreen", "--trace", "--stage",    "1-1",
                                         "--frames",    "200",     "--data-dir", (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }
    void Expect(const Result& r, Outcome outcome, const fs::path& file, const std::string& label) {
        ASSERT_NE(r.code, kKilled) << label << ": hung";
        EXPECT_LT(r.code, 128) << label << ": crashed\n" << r.err;
        EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << label << "\n" << r.err;
        EXPECT_EQ(r.err.find("AddressSanitizer"), std::string::npos) << label << "\n" << r.err;
        if (outcome == Outcome::Either) outcome = r.code == 0 ? Outcome::Started : Outcome::Refused;
        if (outcome == Outcome::Refused) {
            EXPECT_NE(r.code, 0) << label;
            EXPECT_NE(r.err.find(file.filename().string()), std::string::npos) << label << "\n" << r.err;
            return;
        }
        EXPECT_EQ(r.code, 0) << label << "\n" << r.err;
        EXPECT_NE(r.out.find("stage start 1-1"), std::string::npos) << label << "\n" << r.err;
        if (outcome == Outcome::Aside) {
            bool isKept = false;
            for (auto& e : fs::directory_iterator(file.parent_path()))
                isKept |= e.path().filename().string().rfind(file.filename().string() + ".broken-", 0) == 0;
            EXPECT_TRUE(isKept) << label << ": the broken file was not kept aside";
            EXPECT_NE(r.err.find(file.string()), std::string::npos) << label << "\n" << r.err;
        }
    }
    // Root reads files whatever their mode: an unreadable case would read as good.
    bool SkipsAsRoot(Kind kind) {
        if (kind != Kind::Unreadable || !IsRoot()) return false;
        std::cout
            << "[   NOTE   ] running as root: the unreadable-by-mode case cannot apply and is not run\n";
        return true;
    }
};

std::string ReadShipped(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST_F(HostileInputTest, SettingsFile) {
    const std::string good = ReadShipped(fs::path(SL_SOURCE_DIR) / "config" / "second-look.ini");
    const fs::path file = dir / "settings" / "second-look.ini";
    for (Kind kind : kAllKinds) {
        if (SkipsAsRoot(kind)) continue;
        Make(kind, file, good, 8u << 20);
        // Half the shipped file holds the cipher key, but may end inside a line.
        Outcome outcome = kind == Kind::Truncated ? Outcome::Either : Outcome::Refused;
        Expect(Play({"--settings", file.string()}), outcome, file, std::string("settings ") + Name(kind));
    }
}

TEST_F(HostileInputTest, SaveFile) {
    // A good save first, to stand in for the truncated and unreadable cases.
    const fs::path file = dir / "data" / "user" / "player.xml";
    ASSERT_EQ(Play({}).code, 0);
    const std::string good = ReadShipped(file);
    ASSERT_FALSE(good.empty());
    for (Kind kind : kAllKinds) {
        if (SkipsAsRoot(kind)) continue;
        fs::remove_all(dir / "data");
        Make(kind, file, good, 64u << 20);
        const Outcome outcome = kind == Kind::Missing ? Outcome::Started : Outcome::Aside;
        const std::string label = std::string("save ") + Name(kind);
        Expect(Play({}), outcome, file, label);
        // A whole new save is in place.
        EXPECT_TRUE(fs::is_regular_file(file)) << label;
        EXPECT_GT(fs::file_size(file), 100u) << label;
    }
}

// The shared cloud folder's saved game, as a sync tool or another install can
// leave it. The local save stays in use and whole, the message names the file,
// and the run ends by itself.
class CloudCopyTest : public HostileInputTest {
protected:
    void SetUp() override {
        HostileInputTest::SetUp();
        if (IsSkipped()) return;
        const fs::path shipped = fs::path(SL_SOURCE_DIR) / "config" / "second-look.ini";
        std::string ini = ReadAll(shipped);
        ini = ReplaceValue(ini, "\ncloud_folder =", "\n", " " + (dir / "cloud").string());
        settings = Write("settings.ini", ini);
        cipher = std::make_unique<Encryption>(
            Encryption::FromSettings(platform::Settings::Parse(ini, "settings.ini")));
        // Signs in as Ann when asked (the next starts sign in by themselves) and quits after the first cloud
        // writes.
        script = Write("sign-in.txt", "0.5 type Ann\n0.7 enter\n4.0 quit\n");
    }
    Result PlaySignedIn() {
        return Play({"--settings", settings.string(), "--sign-in", "--input-script", script.string()});
    }
    // This install's version in the cloud folder, after a first signed-in run.
    fs::path OwnVersion() {
        for (auto& e : fs::recursive_directory_iterator(dir / "cloud"))
            if (e.path().extension() == ".save") return e.path();
        return {};
    }
    std::string LocalPlain() {
        auto plain = cipher->TryDecryptData(ReadAll(dir / "data" / "user" / "player.xml"));
        return plain.value_or("");
    }
    void WriteLocal(const std::string& plain) {
        std::ofstream(dir / "data" / "user" / "player.xml", std::ios::binary) << cipher->EncryptData(plain);
    }
    // The text between `key` and the next `end` replaced by `value`.
    static std::string ReplaceValue(std::string text, const std::string& key, const std::string& end,
                                    const std::string& value) {
        const auto from = text.find(key);
        if (from == std::string::npos) return text;
        const auto start = from + key.size();
        return text.replace(start, text.find(end, start) - start, value);
    }
    static std::string WithHints(const std::string& plain, const std::string& hints) {
        return ReplaceValue(plain, "rest_hint_num=\"", "\"", hints);
    }

    fs::path settings, script;
    std::unique_ptr<Encryption> cipher;
};

TEST_F(CloudCopyTest, BrokenFileKeepsTheLocalSave) {
    ASSERT_EQ(PlaySignedIn().code, 0);
    const fs::path version = OwnVersion();
    ASSERT_FALSE(version.empty()) << "the signed-in run wrote no cloud version";
    const std::string goodVersion = ReadAll(version);
    // A local save that no new save could be mistaken for.
    const std::string local = WithHints(LocalPlain(), "7");
    ASSERT_NE(local.find("rest_hint_num=\"7\""), std::string::npos);
    const fs::path data = dir / "data";
    const fs::path keep = dir / "kept-data";
    WriteLocal(local);
    fs::copy(data, keep, fs::copy_options::recursive);
    for (Kind kind : kAllKinds) {
        if (SkipsAsRoot(kind)) continue;
        const std::string label = std::string("cloud copy ") + Name(kind);
        fs::remove_all(data);
        fs::copy(keep, data, fs::copy_options::recursive);
        Make(kind, version, goodVersion, 64u << 20);
        Result r = PlaySignedIn();
        ASSERT_NE(r.code, kKilled) << label << ": hung";
        EXPECT_EQ(r.code, 0) << label << "\n" << r.err;
        EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << label << "\n" << r.err;
        EXPECT_EQ(r.err.find("AddressSanitizer"), std::string::npos) << label << "\n" << r.err;
        // A truncated version is refused whole; none of these can stand for the local save.
        EXPECT_NE(r.out.find("save read: hints 7,"), std::string::npos) << label << "\n" << r.out;
        if (kind != Kind::Missing) {
            EXPECT_NE(r.err.find(version.string()), std::string::npos) << label << "\n" << r.err;
        }
        const std::string after = LocalPlain();
        EXPECT_NE(after.find("rest_hint_num=\"7\""), std::string::npos)
            << label << ": the local save changed";
        EXPECT_NE(after.find("<episode_list>"), std::string::npos)
            << label << ": the local save is not whole";
        for (auto& e : fs::directory_iterator(data / "user"))
            EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos)
                << label << ": " << e.path();
    }
}

TEST_F(CloudCopyTest, HostileCopyFromAnotherInstall) {
    ASSERT_EQ(PlaySignedIn().code, 0);
    const fs::path version = OwnVersion();
    ASSERT_FALSE(version.empty());
    const std::string local = WithHints(LocalPlain(), "7");
    WriteLocal(local);
    const fs::path data = dir / "data";
    const fs::path keep = dir / "kept-data";
    fs::copy(data, keep, fs::copy_options::recursive);
    const Encryption otherKey("12345678901234567890123456789012");
    auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    struct Case {
        const char* label;
        std::int64_t revision, playedMs, modifiedMs;
        std::string data;
        bool isLocalKept;  // else the copy's progress may merge in, held to its ranges
    };
    const Case cases[] = {
        {"last revision", LLONG_MAX, LLONG_MAX, LLONG_MAX, cipher->EncryptData(local), false},
        {"negative times", 1, LLONG_MIN, LLONG_MIN, cipher->EncryptData(local), false},
        {"hint counts past the range", 99, 1, 1, cipher->EncryptData(WithHints(local, "2147483647")), false},
        {"negative hints", 99, LLONG_MAX, 1, cipher->EncryptData(WithHints(local, "-2147483648")), false},
        {"another key", 99, LLONG_MAX, 1, otherKey.EncryptData(local), true},
        {"not enciphered", 99, LLONG_MAX, 1, local, true},
        {"no data", 99, LLONG_MAX, 1, "", true},
    };
    for (const Case& c : cases) {
        fs::remove_all(data);
        fs::copy(keep, data, fs::copy_options::recursive);
        fs::remove_all(version.parent_path());
        fs::create_directories(version.parent_path());
        platform::CloudFolder::Version v;
        v.game.revision = c.revision;
        v.game.playedTimeMs = c.playedMs;
        v.game.description = std::string(5000, 'x') + "\x01\x7f";
        v.game.data = bytes(c.data);
        v.writer = "../../elsewhere";
        v.modifiedMs = c.modifiedMs;
        const fs::path other = version.parent_path() / "0123456789abcdef.save";
        std::ofstream(other, std::ios::binary) << platform::CloudFolder::Encode(v);
        Result r = PlaySignedIn();
        ASSERT_NE(r.code, kKilled) << c.label << ": hung";
        EXPECT_EQ(r.code, 0) << c.label << "\n" << r.err;
        EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << c.label << "\n" << r.err;
        EXPECT_EQ(r.err.find("AddressSanitizer"), std::string::npos) << c.label << "\n" << r.err;
        const auto read = r.out.find("save read: hints ");
        ASSERT_NE(read, std::string::npos) << c.label << "\n" << r.out;
        const long shown = std::stol(r.out.substr(read + 17));
        EXPECT_TRUE(shown >= 0 && shown <= 9999) << c.label << ": hints " << shown;
        if (c.isLocalKept) {
            EXPECT_EQ(shown, 7) << c.label;
            EXPECT_NE(r.err.find(other.string()), std::string::npos) << c.label << "\n" << r.err;
        }
        // Whatever came in, the local save reads whole afterwards.
        EXPECT_NE(LocalPlain().find("<episode_list>"), std::string::npos) << c.label;
        for (auto& e : fs::directory_iterator(data / "user"))
            EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos)
                << c.label << ": " << e.path();
    }
}

TEST_F(HostileInputTest, ContentDocument) {
    // An asset tree of its own: the shipped pictures and sounds, a hostile document.
    const fs::path assets = dir / "assets";
    fs::create_directories(assets);
    for (const char* folder : {"Textures", "Sounds"})
        fs::create_directory_symlink(fs::path(SL_TEST_ASSETS) / folder, assets / folder);
    const std::string good = ReadShipped(fs::path(SL_TEST_ASSETS) / "full_data.xml");
    ASSERT_FALSE(good.empty());
    const fs::path file = assets / "full_data.xml";
    for (Kind kind : kAllKinds) {
        if (SkipsAsRoot(kind)) continue;
        Make(kind, file, good, 200u << 20);
        Expect(Play({"--assets", assets.string()}), Outcome::Refused, fs::path("full_data"),
               std::string("content ") + Name(kind));
    }
}

TEST_F(HostileInputTest, AssetTreeWithoutTheStageFolder) {
    // Once a content error at the stage load and then "time out" at once, exit 0.
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "Textures");
    for (auto& e : fs::directory_iterator(fs::path(SL_TEST_ASSETS) / "Textures"))
        if (e.path().filename() != "UI")
            fs::create_directory_symlink(e.path(), assets / "Textures" / e.path().filename());
    fs::create_directory_symlink(fs::path(SL_TEST_ASSETS) / "Sounds", assets / "Sounds");
    fs::copy_file(fs::path(SL_TEST_ASSETS) / "full_data.xml", assets / "full_data.xml");
    Result r = Play({"--assets", assets.string()});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("Textures/UI"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("time out"), std::string::npos) << r.out;
}

TEST_F(HostileInputTest, InputScript) {
    const std::string good = "0.5 tap canvas 320 480\n1.0 drag canvas 100 500 300 500 0.4\n2.0 back\n";
    const fs::path file = dir / "scripts" / "flow.txt";
    for (Kind kind : kAllKinds) {
        if (SkipsAsRoot(kind)) continue;
        Make(kind, file, good, 100u << 20);
        // An empty script simply plays; half of one may still read.
        Outcome outcome = kind == Kind::Empty       ? Outcome::Started
                          : kind == Kind::Truncated ? Outcome::Either
                                                    : Outcome::Refused;
        std::vector<std::string> args = {
            "--offscreen",           "--trace",        "--stage",    "1-1", "--data-dir",
            (dir / "data").string(), "--input-script", file.string()};
        Result r = Run(args);
        Expect(r, outcome, file, std::string("input script ") + Name(kind));
    }
    // Times that would overflow the frame count.
    for (const char* line : {"inf back\n", "1e308 back\n", "1 drag canvas 0 0 1 1 1e308\n"}) {
        std::ofstream(file) << line;
        Result r = Run({"--offscreen", "--input-script", file.string()});
        Expect(r, Outcome::Refused, file, line);
        EXPECT_NE(r.err.find("out of range"), std::string::npos) << r.err;
    }
}

TEST_F(HostileInputTest, OptionEdges) {
    struct Case {
        std::vector<std::string> args;
        bool isAccepted;
        const char* option;
    };
    const Case cases[] = {
        {{"--stage", "1-1"}, true, ""},
        {{"--stage", "10-10"}, true, ""},
        {{"--stage", "0-1"}, false, "--stage"},
        {{"--stage", "1-0"}, false, "--stage"},
        {{"--stage", "11-1"}, false, "--stage"},
        {{"--stage", "1-11"}, false, "--stage"},
        {{"--stage", "-1"}, false, "--stage"},
        {{"--stage", "1-"}, false, "--stage"},
        {{"--stage", "1-1-1"}, false, "--stage"},
        {{"--stage", "99999999999-1"}, false, "--stage"},
        {{"--stage", ""}, true, ""},
        {{"--stage", "a-b"}, false, "--stage"},
        {{"--size", "64x64"}, true, ""},
        {{"--size", "63x64"}, false, "--size"},
        {{"--size", "64x63"}, false, "--size"},
        {{"--size", "16385x64"}, false, "--size"},
        {{"--size", "64x16385"}, false, "--size"},
        {{"--size", "0x0"}, false, "--size"},
        {{"--size", "640x"}, false, "--size"},
        {{"--size", "x960"}, false, "--size"},
        {{"--size", "-640x960"}, false, "--size"},
        {{"--size", "640X960"}, false, "--size"},
        {{"--size", "4000x300"}, true, ""},
        {{"--size", "300x4000"}, true, ""},
        {{"--safe-top", "0"}, true, ""},
        {{"--safe-top", "4096"}, true, ""},
        {{"--safe-top", "-1"}, false, "--safe-top"},
        {{"--safe-top", "4097"}, false, "--safe-top"},
        {{"--safe-top", "x"}, false, "--safe-top"},
        {{"--size", "64x64", "--safe-top", "4096"}, true, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--offscreen", "--frames", "10", "--data-dir",
                                         (dir / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string label;
        for (auto& a : c.args) label += a + " ";
        Result r = Run(args);
        ASSERT_NE(r.code, kKilled) << label << ": hung";
        EXPECT_LT(r.code, 128) << label << ": crashed\n" << r.err;
        if (c.isAccepted) {
            EXPECT_EQ(r.code, 0) << label << "\n" << r.err;
        } else {
            EXPECT_NE(r.code, 0) << label;
            EXPECT_NE(r.err.find(c.option), std::string::npos) << label << "\n" << r.err;
        }
    }
}
