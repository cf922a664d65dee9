/*
 * Drives the built app through its command line and judges each run from outside: by its exit
 * code, its captured stdout and stderr, and the files left in the test's folder. The option and
 * settings tests look for a message that points at the bad value. The play tests feed in timed
 * input scripts and match the lines that --trace prints. Runs within one test share a data folder,
 * so a second launch meets the save of the first, while the fixture gives each test a fresh
 * folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "AppFixture.h"
#include "platform/sdl/SdlImageDecoder.h"

TEST_F(AppTest, BadOptionsExitNonZeroWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The messages are fragments, searched for anywhere in stderr. 0-3 and 2-11 have the right
    // form but lie outside 1 to 10, and they get the same message as 'two', which does not parse
    // at all.
    const std::vector<Case> cases = {
        {{"--lang", "xx"}, "'xx' is not one of en kr jp fr es ru de"},
        {{"--size", "640"}, "'640' is not WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "between 64x64"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "many"}, "--frames"},
        {{"--no-such-option"}, "no-such-option"},
        {{"--screenshot", "a.png", "--screenshot-every", "5"}, "needs --screenshot with a frame pattern"},
        {{"--input-script", "/no/such/script.txt"}, "/no/such/script.txt"},
        {{"--assets", "/no/such/folder"}, "/no/such/folder"},
        {{"--offscreen", "--scene", "NoSuchScene"}, "no scene named 'NoSuchScene'"},
        {{"--stage", "0-3"}, "'0-3' is not EPISODE-STAGE"},
        {{"--stage", "2-11"}, "'2-11' is not EPISODE-STAGE"},
        {{"--stage", "two"}, "'two' is not EPISODE-STAGE"},
        {{"--stage", "1-1", "--scene", "showcase"}, "either --stage or --scene"},
    };
    for (const Case& c : cases) {
        Result r = Run(c.args);
        std::string line;
        for (auto& a : c.args) line += a + " ";
        EXPECT_NE(r.code, 0) << line;
        // A run killed at the time bound also exits non-zero, so it is the message that shows the
        // app itself refused the option.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << line << "\nstderr: " << r.err;
    }
}

TEST_F(AppTest, HelpAndVersionExitZero) {
    Result help = Run({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* option :
         {"--data-dir", "--assets", "--size", "--fullscreen", "--safe-top", "--lang", "--offscreen",
          "--frames", "--screenshot", "--input-script", "--scene", "--trace", "--settings"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    Result version = Run({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_NE(version.out.find("Second Look"), std::string::npos);
}

TEST_F(AppTest, SettingsProblemsNameTheFileAndLine) {
    fs::path bad = Write("broken.ini", "[fonts]\nsans = /x.ttc\nthis line is not ini\n");
    Result r = Run({"--offscreen", "--settings", bad.string()});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find(bad.string() + ":3"), std::string::npos) << r.err;

    // A settings file named on the command line must exist: the app stops rather than starting on
    // defaults. There is no line to point at here, so only the path is expected.
    fs::path missing = dir / "missing.ini";
    Result m = Run({"--offscreen", "--settings", missing.string()});
    EXPECT_NE(m.code, 0);
    EXPECT_NE(m.err.find(missing.string()), std::string::npos) << m.err;
}

TEST_F(AppTest, BadInputScriptNamesItsLine) {
    fs::path script = Write("flow.txt", "1.0 tap canvas 10 10\n2.0 wave\n");
    Result r = Run({"--offscreen", "--input-script", script.string()});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find(script.string() + ":2: unknown command 'wave'"), std::string::npos) << r.err;
}

TEST_F(AppTest, OffscreenRunWritesTheLastFrameAndEveryKth) {
    fs::path shot = dir / "last.png";
    Result r = Run({"--offscreen", "--size", "320x480", "--frames", "3", "--screenshot", shot.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(fs::exists(shot));
    std::string bytes = ReadAll(shot);
    // The picture is decoded rather than only found on disk, which shows that it is a readable
    // image of the size given by --size. The span only views the bytes, so the string must outlive
    // the call.
    auto texture = platform::SdlImageDecoder().Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "last");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 320);
    EXPECT_EQ(texture->Height(), 480);

    std::string pattern = (dir / "shot_%03d.png").string();
    // The app fills %03d with the frame number. With 7 frames and a step of 3, frames 3 and 6 are
    // written; frame 7 is the last but no multiple of 3, so it must leave no picture.
    Result every = Run({"--offscreen", "--frames", "7", "--screenshot", pattern, "--screenshot-every", "3"});
    ASSERT_EQ(every.code, 0) << every.err;
    EXPECT_TRUE(fs::exists(dir / "shot_003.png"));
    EXPECT_TRUE(fs::exists(dir / "shot_006.png"));
    EXPECT_FALSE(fs::exists(dir / "shot_007.png"));
}

TEST_F(AppTest, ScriptedTapPressesTheShowcaseButtonAtItsFrame) {
    // The showcase's button sits in the bottom panel, left of centre.
    fs::path script =
        Write("tap.txt", "0.5 tap canvas 170 72\n1.0 screenshot " + (dir / "after.png").string() + "\n");
    // Neither --frames nor a quit command is given, so exit code 0 also requires that the run end
    // by itself.
    Result r = Run({"--offscreen", "--trace", "--scene", "showcase", "--input-script", script.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // "trace <frame> <seconds> showcase button 1"
    std::size_t at = r.out.find(" showcase button 1\n");
    ASSERT_NE(at, std::string::npos) << r.out;
    // Searches backwards from the button text to the start of its own trace line, since many other
    // trace lines may come before it.
    std::size_t lineStart = r.out.rfind("trace ", at);
    ASSERT_NE(lineStart, std::string::npos);
    // Skips the 6 characters of the word trace and its space, and stops before the button text.
    // What is left is the frame number and the seconds, and the read below takes only the first.
    std::istringstream line(r.out.substr(lineStart + 6, at - lineStart - 6));
    int frame = 0;
    line >> frame;
    EXPECT_EQ(frame, 31);  // down before frame 30, released (clicked) in frame 31
    EXPECT_NE(r.out.find("scene showcase"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "after.png"));
}

TEST_F(AppTest, StageStartReadsTheSaveAndPlaysTheChosenStage) {
    // Fade (1.5 s), a picture change if the stage has one (4.25 s), load, title card (3 s).
    Result r = Run({"--offscreen", "--trace", "--stage", "1-4", "--frames", "600"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* expected : {"stage start 1-4", "scene MainGame",
                                 "stage: stage loaded Textures/Epi_01/img_ep_01_st_04", "stage: play begins"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    // The new save went to the data folder, enciphered.
    fs::path save = dir / "xdg" / "second-look" / "user" / "player.xml";
    ASSERT_TRUE(fs::exists(save));
    // A save written as plain XML would contain this opening tag.
    EXPECT_EQ(ReadAll(save).find("<player"), std::string::npos);
}

TEST_F(AppTest, ABadServiceSettingStopsTheStartNamingFileAndLine) {
    // Starts from the shipped settings and spoils one value, so nothing else in the file can be
    // the reason for the refusal.
    std::string shipped = ReadAll(fs::path(SL_SOURCE_DIR) / "config" / "second-look.ini");
    const std::string key = "latency_seconds = 0.25";
    const auto at = shipped.find(key);
    // If the shipped value changes, the test stops here; otherwise the replace below would be
    // given npos and throw.
    ASSERT_NE(at, std::string::npos);
    const int line = 1 + int(std::count(shipped.begin(), shipped.begin() + std::ptrdiff_t(at), '\n'));
    shipped.replace(at, key.size(), "latency_seconds = soon");
    fs::path bad = Write("services.ini", shipped);
    Result r = Run({"--offscreen", "--settings", bad.string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(bad.string() + ":" + std::to_string(line) + ": [games] latency_seconds = 'soon'"),
              std::string::npos)
        << r.err;
}

TEST_F(AppTest, SignInThroughTheScreenReadsTheCloudAndTracesEveryServiceStep) {
    // The quit comes 3.3 s after the name is entered, to leave time for the sign-in answer, the
    // cloud read, the stage start and the first cloud write.
    fs::path script = Write("sign-in.txt", "0.5 type Ann\n0.7 enter\n4.0 quit\n");
    Result r =
        Run({"--offscreen", "--trace", "--stage", "1-1", "--sign-in", "--input-script", script.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // These texts may appear in any order. The read answers with 0 bytes because the test's cloud
    // folder starts out empty.
    for (const char* expected :
         {"games initialize", "games sign-in", "games sign-in answer true", "games load",
          "games read answer true (0 bytes)", "stage start 1-1", "games save", "games commit answer true",
          "ads initialize", "ads load", "ads event loaded", "analytics readiness check",
          "analytics event custum_progress_event PlayTime < 5min"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    // The session, the saved game and the analytics line are on disk.
    const fs::path data = dir / "xdg" / "second-look";
    EXPECT_TRUE(fs::exists(data / "games" / "session.txt"));
    EXPECT_TRUE(fs::exists(data / "analytics" / "events.jsonl"));
    // The saved game's folder and file name are not fixed here, so the whole cloud tree is
    // searched for the extension.
    bool isSaved = false;
    for (auto& e : fs::recursive_directory_iterator(data / "cloud"))
        isSaved |= e.path().extension() == ".save";
    EXPECT_TRUE(isSaved);
}

TEST_F(AppTest, WithoutOptionsTheGameStartsAsAPlayerMeetsIt) {
    // A new player: the prologue, skipped; the title's first-start choice; loading.
    fs::path first = Write("first.txt",
                           "0.5 tap canvas 540 910   # skip, top right\n"
                           "3.5 tap canvas 320 250   # play as guest\n"
                           "5.0 quit\n");
    Result r = Run({"--offscreen", "--trace", "--input-script", first.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    std::size_t at = 0;
    for (const char* expected : {"scene Prologue", "prologue: plays", "prologue: skipped in scene 1",
                                 "scene Title", "title: guest chosen", "scene Loading"}) {
        // Each search starts at the previous match, so the texts must appear in the listed order;
        // one that is logged only earlier gives npos.
        at = r.out.find(expected, at);
        ASSERT_NE(at, std::string::npos) << expected << " (in order)\n" << r.out;
    }
    fs::path save = dir / "xdg" / "second-look" / "user" / "player.xml";
    ASSERT_TRUE(fs::exists(save));
    // Kept to compare byte for byte after the second launch.
    const std::string saved = ReadAll(save);

    // The next launch goes straight to the title; a tap leads on.
    fs::path second = Write("second.txt", "2.0 tap canvas 320 480\n3.5 quit\n");
    // Uses the same data folder as the first run, so this launch finds a save and must not play
    // the prologue.
    r = Run({"--offscreen", "--trace", "--input-script", second.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("prologue: plays"), std::string::npos) << r.out;
    // The second run has its own output, so the ordered search starts again from the top.
    at = 0;
    for (const char* expected :
         {"prologue: a save exists", "scene Title", "title: tap to start", "scene Loading"}) {
        at = r.out.find(expected, at);
        ASSERT_NE(at, std::string::npos) << expected << " (in order)\n" << r.out;
    }
    EXPECT_EQ(ReadAll(save), saved) << "a quit before the full read writes nothing";
}

TEST_F(AppTest, SignInChosenOnTheTitleSignsInThroughTheLocalServiceInTheLoadingScene) {
    // Skip, choose sign-in; the loading scene asks the games service, whose screen takes a name.
    fs::path script = Write("title-sign-in.txt",
                            "0.5 tap canvas 540 910\n"
                            "3.5 tap canvas 320 150   # sign in\n"
                            "6.6 type Ann\n"
                            "6.8 enter\n"
                            "7.2 quit\n");
    // No --sign-in here: the request must come from the tap on the title.
    Result r = Run({"--offscreen", "--trace", "--input-script", script.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    std::size_t at = 0;
    for (const char* expected : {"scene Title", "title: sign-in chosen", "scene Loading", "games sign-in",
                                 "games sign-in answer true"}) {
        at = r.out.find(expected, at);
        ASSERT_NE(at, std::string::npos) << expected << " (in order)\n" << r.out;
    }
}
