/*
 * Tests the settings reader: text or a file is parsed into sections of keys, and typed getters
 * convert a value when it is asked for. Errors therefore come at two moments: malformed lines,
 * repeated keys and overlong lines fail in Parse, while a value of the wrong type fails only in
 * its getter. The tests check that messages say where the trouble is, and one test loads the
 * settings file in the source tree and checks its contents.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "platform/assets/Settings.h"

using platform::Settings;

namespace {

// Runs fn and returns the message of the Settings::Error it throws. If nothing is thrown, the
// placeholder comes back, so a search for the expected words fails and prints it. An exception of
// another type passes through and fails the test.
std::string ErrorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Settings::Error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(SettingsTests, ReadsSectionsKeysAndTypedValues) {
    auto s = Settings::Parse(
        "; shipped settings\n"
        "[save]\n"
        "cipher_key = 0123\n"
        "[games]\n"
        "enable_saved_games = TRUE\n"
        "request_email = off\n"
        "retries = -3\n"
        "scale = 1.5\n"
        "empty =\n");
    EXPECT_EQ(s.Get("save", "cipher_key"), "0123");
    EXPECT_EQ(s.Get("save", "missing", "fallback"), "fallback");
    EXPECT_TRUE(s.GetBool("games", "enable_saved_games"));
    // The fallback is the opposite of the stored value, so false can only have come from reading
    // "off".
    EXPECT_FALSE(s.GetBool("games", "request_email", true));
    EXPECT_TRUE(s.GetBool("games", "absent", true));
    EXPECT_EQ(s.GetInt("games", "retries"), -3);
    EXPECT_DOUBLE_EQ(s.GetFloat("games", "scale"), 1.5);
    // A key with nothing after the equals sign still counts as present: Has is true, and Get
    // returns the empty value rather than the fallback "x".
    EXPECT_TRUE(s.Has("games", "empty"));
    EXPECT_EQ(s.Get("games", "empty", "x"), "");
    EXPECT_FALSE(s.Has("Games", "retries"));  // names are case-sensitive
}

TEST(SettingsTests, MalformedTextNamesTheFileAndTheLine) {
    std::string error = ErrorOf([] { Settings::Parse("[ok]\na = 1\nthis line is not ini\n", "game.ini"); });
    EXPECT_NE(error.find("game.ini:3"), std::string::npos) << error;
    error = ErrorOf([] { Settings::Parse("[unclosed\n", "other.ini"); });
    EXPECT_NE(error.find("other.ini:1"), std::string::npos) << error;
}

TEST(SettingsTests, MissingFileIsAClearError) {
    std::string error = ErrorOf([] { Settings::LoadFile("/nonexistent/second-look.ini"); });
    EXPECT_NE(error.find("/nonexistent/second-look.ini"), std::string::npos) << error;
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(SettingsTests, ValuesOfTheWrongTypeNameSectionAndKey) {
    // Parse accepts both values, since it does not know which types will be asked for. The file
    // name given here must be kept for the getters' later messages.
    auto s = Settings::Parse("[games]\nretries = three\nflag = maybe\n", "game.ini");
    std::string error = ErrorOf([&] { s.GetInt("games", "retries"); });
    EXPECT_NE(error.find("game.ini"), std::string::npos) << error;
    EXPECT_NE(error.find("[games] retries"), std::string::npos) << error;
    EXPECT_NE(ErrorOf([&] { s.GetBool("games", "flag"); }).find("boolean"), std::string::npos);
    // Require throws when the key is absent, where Get would hand back a fallback.
    EXPECT_NE(ErrorOf([&] { s.Require("save", "cipher_key"); }).find("[save] cipher_key"), std::string::npos);
}

TEST(SettingsTests, ShippedFileReadsAndHoldsEverySetting) {
    auto s = Settings::LoadFile(std::filesystem::path(SL_SOURCE_DIR) / "config" / "second-look.ini");
    const std::string key = s.Require("save", "cipher_key");
    EXPECT_EQ(key.size(), 32u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }));
    // Seven episodes with a start and a clear each make 14 keys, from achievement_episode_1_start
    // to achievement_episode_7_clear.
    for (int e = 1; e <= 7; ++e)
        for (const char* kind : {"start", "clear"}) {
            std::string id = s.Get("achievements", "achievement_episode_" + std::to_string(e) + "_" + kind);
            EXPECT_EQ(id.size(), 18u) << e << kind;
        }
    EXPECT_FALSE(s.Get("store", "page").empty());
    EXPECT_FALSE(s.Get("ads", "rewarded_unit").empty());
    // Only presence is asked for here, so an empty test_device passes, unlike the store page and
    // the ad unit above.
    EXPECT_TRUE(s.Has("ads", "test_device"));
    EXPECT_EQ(s.Get("fonts", "sans"), "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    EXPECT_EQ(s.Get("fonts", "serif"), "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc");
    // Either value will do; the check is that the text reads as a boolean.
    EXPECT_NO_THROW(s.GetBool("games", "enable_saved_games"));
}

TEST(SettingsTests, AKeyGivenTwiceIsAnErrorNamingFileAndLine) {
    // A second cipher_key silently won once, and every old save failed to decipher.
    std::string error = ErrorOf([] {
        Settings::Parse("[cipher]\ncipher_key = 1\n[other]\nx = 1\n[cipher]\ncipher_key = 2\n", "game.ini");
    });
    EXPECT_NE(error.find("game.ini:6"), std::string::npos) << error;
    EXPECT_NE(error.find("[cipher] cipher_key"), std::string::npos) << error;
    // The same key in two sections is two settings.
    auto s = Settings::Parse("[a]\nk = 1\n[b]\nk = 2\n[a]\nj = 3\n");
    // [a] is opened twice here without error: j joins k in the same section, as no key repeats.
    EXPECT_EQ(s.Get("a", "k"), "1");
    EXPECT_EQ(s.Get("b", "k"), "2");
    EXPECT_EQ(s.Get("a", "j"), "3");
}

TEST(SettingsTests, NonFileSettingsNameTheFile) {
    // mkdtemp overwrites the XXXXXX in place to make a unique folder, so it needs a writable
    // string.
    std::string t = (std::filesystem::temp_directory_path() / "sl-settings-XXXXXX").string();
    std::filesystem::path folder = ::mkdtemp(t.data());
    const auto file = folder / "second-look.ini";
    // A directory takes the settings file's name. On Linux, opening a directory for reading can
    // succeed and only the reads fail, so a plain "cannot open" check may not catch it.
    std::filesystem::create_directory(file);
    std::string error = ErrorOf([&] { Settings::LoadFile(file); });
    EXPECT_NE(error.find(file.string() + "' is a directory"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

TEST(SettingsTests, LongLinesAreReadWholeAndOnesOverTheLimitAreRefusedSayingWhy) {
    // A folder path of a thousand characters: before, the reader cut the line
    // at 200 bytes and took the rest for a line of its own.
    const std::string path = "/" + std::string(1000, 'p');
    auto s = Settings::Parse("[games]\ncloud_folder = " + path + "\nlatency_seconds = 1\n", "game.ini");
    EXPECT_EQ(s.Get("games", "cloud_folder"), path);
    EXPECT_EQ(s.Where("games", "latency_seconds"), "game.ini:3");

    // "cloud_folder = /" is 16 characters, so the line is kMaxLineBytes + 16 long, just over the
    // limit.
    const std::string huge = "cloud_folder = /" + std::string(Settings::kMaxLineBytes, 'p');
    std::string error = ErrorOf([&] { Settings::Parse("[games]\n" + huge + "\n", "game.ini"); });
    EXPECT_NE(error.find("game.ini:2: the line is longer than"), std::string::npos) << error;
    EXPECT_NE(error.find("characters a settings line may have"), std::string::npos) << error;
}

TEST(SettingsTests, NumbersMustBeFinite) {
    // The C library's number parsing accepts these words as valid floating-point values, so
    // GetFloat must refuse them itself. Parse still takes them as plain text.
    for (const char* value : {"nan", "-nan", "inf", "-inf", "infinity"}) {
        auto s = Settings::Parse(std::string("[a]\nx = ") + value + "\n", "game.ini");
        std::string error = ErrorOf([&] { s.GetFloat("a", "x"); });
        EXPECT_NE(error.find("is not a number"), std::string::npos) << value << ": " << error;
    }
}
