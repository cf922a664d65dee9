/*
 * Runs small input scripts against a live Engine and checks which touches, key presses,
 * screenshots and quits come out, and on which frame; the last tests only parse. Text goes through
 * InputScript::Parse, then Apply is called before Step in each frame, so a command shows in the
 * input state of the frame whose time reaches it. Time is the frame number over 60, which turns
 * the scripts' seconds into the expected frame numbers.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/sdl/InputScript.h"
#include "platform/world/Camera.h"

using namespace platform;

namespace {

struct Seen {
    std::uint64_t frame;
    int fingerId;
    TouchPhase phase;
    Vec2 position;
};

// Runs the script the way the offscreen front-end does: apply, then step at 1/60 s.
std::vector<Seen> RunScript(Engine& engine, InputScript& script, int frames,
                            std::vector<std::string>* shots = nullptr) {
    std::vector<Seen> seen;
    const double dt = 1.0 / 60.0;
    // Counting from 1 keeps f equal to the engine's frameCount after the step, so a command at 1.5
    // s lands on frame 90.
    for (int f = 1; f <= frames; ++f) {
        script.Apply(engine, f * dt, [&](const std::string& path) {
            if (shots) shots->push_back(path);
        });
        engine.Step(float(dt));
        // Touches are read after each step, so a finger adds one entry per frame it is reported
        // in, and two fingers add two.
        for (const Touch& t : engine.GetInput().Touches())
            seen.push_back({engine.GetTime().frameCount, t.fingerId, t.phase, t.position});
    }
    return seen;
}

}  // namespace

TEST(InputScriptTest, TapArrivesAsBeganThenEndedAtItsFrame) {
    Engine engine;
    engine.GetScreen().SetSize(1280, 1920);  // canvas units are half pixels here
    auto script = InputScript::Parse("# a tap\n1.50 tap canvas 320 480\n");
    auto seen = RunScript(engine, script, 100);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].frame, 90u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[0].position, Vec2(640, 960));
    EXPECT_EQ(seen[1].frame, 91u);
    // The release comes one frame after the press, so a reader that polls once per frame sees both
    // phases.
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(script.IsFinished());
}

TEST(InputScriptTest, DragMovesEveryFrameAndEndsAtItsEndPoint) {
    Engine engine;
    engine.GetScreen().SetSize(640, 960);
    auto script = InputScript::Parse("1.0 drag screen 100 500 300 500 0.5");
    auto seen = RunScript(engine, script, 120);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().frame, 60u);
    EXPECT_EQ(seen.front().phase, TouchPhase::Began);
    EXPECT_EQ(seen.front().position, Vec2(100, 500));
    EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
    EXPECT_EQ(seen.back().position, Vec2(300, 500));
    EXPECT_EQ(seen.back().frame, 90u);  // released at 1.5 s
    float lastX = 0;
    int moved = 0;
    for (auto& s : seen) {
        // Equal positions pass, since the release may repeat the last place; only a step backwards
        // fails.
        EXPECT_GE(s.position.x, lastX);
        lastX = s.position.x;
        moved += s.phase == TouchPhase::Moved;
    }
    // Frames 61 to 89 lie between press and release, 29 in all; the bound leaves some slack.
    EXPECT_GE(moved, 25);
}

TEST(InputScriptTest, PinchSpreadsTwoFingersAroundAWorldPoint) {
    Engine engine;
    engine.GetScreen().SetSize(640, 960);
    // World points are turned into screen points through a camera, and no scene is loaded here to
    // supply one.
    engine.CreateNode("Main Camera")->AddComponent<Camera>();
    auto script = InputScript::Parse("0.5 pinch world 0 1.5 0.5 1.5 0.5");
    auto seen = RunScript(engine, script, 80);
    std::vector<Seen> began, ended;
    for (auto& s : seen) {
        if (s.phase == TouchPhase::Began) began.push_back(s);
        if (s.phase == TouchPhase::Ended) ended.push_back(s);
    }
    ASSERT_EQ(began.size(), 2u);
    ASSERT_EQ(ended.size(), 2u);
    // The camera shows 6 units across 640 pixels, about 106.7 each, so 1.5 units up is 160 pixels
    // above the middle: (320, 640).
    const float k = 640.0f / 6.0f;
    Vec2 centre{320, 480 + 1.5f * k};
    EXPECT_NEAR((began[0].position.x + began[1].position.x) / 2, centre.x, 0.01f);
    EXPECT_NEAR(began[0].position.y, centre.y, 0.01f);
    // The absolute value leaves open which finger is on the left; the gap starts near 53.3 pixels
    // and ends at 160.
    EXPECT_NEAR(std::abs(began[1].position.x - began[0].position.x), 0.5f * k, 0.01f);
    EXPECT_NEAR(std::abs(ended[1].position.x - ended[0].position.x), 1.5f * k, 0.01f);
}

TEST(InputScriptTest, BackScreenshotAndQuitHappenAtTheirTimes) {
    Engine engine;
    auto script = InputScript::Parse("0.5 back\n0.25 screenshot a.png\n1.0 quit\n");
    std::vector<std::string> shots;
    const double dt = 1.0 / 60.0;
    std::uint64_t backFrame = 0;
    for (int f = 1; f <= 70 && !engine.IsQuitRequested(); ++f) {
        script.Apply(engine, f * dt,
                     [&](const std::string& p) { shots.push_back(p + "@" + std::to_string(f)); });
        engine.Step(float(dt));
        // A later frame with the key down would overwrite this, so the 30 expected below also
        // shows that the key is not down after it.
        if (engine.GetInput().IsBackKeyDown()) backFrame = engine.GetTime().frameCount;
    }
    EXPECT_EQ(backFrame, 30u);
    EXPECT_EQ(shots, std::vector<std::string>{"a.png@15"});
    EXPECT_TRUE(engine.IsQuitRequested());
    EXPECT_EQ(engine.GetTime().frameCount, 60u);  // the frame at 1.0 s still runs
}

TEST(InputScriptTest, BadLinesNameTheSourceAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Blank lines count towards the line number, surplus words are refused like missing ones, and
    // a number must use up its whole word, as 2y shows.
    const Case cases[] = {
        {"1.0 tap canvas 1", "s.txt:1: missing y"},
        {"\n\n1.0 tap sky 1 2", "s.txt:3: unknown space 'sky'"},
        {"x tap canvas 1 2", "s.txt:1: 'x' is not a number (time)"},
        {"1.0 jump", "s.txt:1: unknown command 'jump'"},
        {"1.0 tap canvas 1 2 3", "s.txt:1: unexpected '3'"},
        {"-1 back", "s.txt:1: time must not be negative"},
        {"1 pinch world 0 0 0 1 1", "s.txt:1: pinch gaps must be above 0"},
        {"1 drag canvas 0 0 1 1 -2", "s.txt:1: duration must not be negative"},
        {"1 screenshot", "s.txt:1: missing file name"},
        {"1 type", "s.txt:1: missing text to type"},
        {"1 enter now", "s.txt:1: unexpected 'now'"},
        {"1", "s.txt:1: missing command"},
        {"1.0 tap canvas 1 2y", "s.txt:1: '2y' is not a number (y)"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.text, "s.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(InputScript::Load("/no/such/script.txt"), std::runtime_error);
}

TEST(InputScriptTest, CommandsAreSortedAndCommentsIgnored) {
    auto script = InputScript::Parse("2.0 back # later\n  # only a comment\n1.0 tap screen 5 6\n");
    ASSERT_EQ(script.Commands().size(), 2u);
    EXPECT_EQ(script.Commands()[0].kind, InputScript::Kind::Tap);
    // Sorting by time puts the tap first, yet it keeps the line it was written on.
    EXPECT_EQ(script.Commands()[0].line, 3);
    EXPECT_DOUBLE_EQ(script.EndTime(), 2.0);
}

TEST(InputScriptTest, TimesBeyondADayAreRefused) {
    // inf or 1e308 once overflowed the frame count and the offscreen run never ended.
    for (const char* text : {"inf back", "1e308 back", "nan back", "86401 back", "1 drag canvas 0 0 1 1 inf",
                             "1 pinch world 0 0 1 2 1e308", "1 tap canvas 1e39 0", "1 tap canvas nan 0"}) {
        SCOPED_TRACE(text);
        try {
            InputScript::Parse(text, "s.txt");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("s.txt:1: '"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos) << e.what();
        }
    }
    // The limit is inclusive and holds for start and duration separately, so the end may reach
    // 86400 + 86400 = 172800 s.
    auto longest = InputScript::Parse("86400 drag canvas 0 0 1 1 86400");
    EXPECT_DOUBLE_EQ(longest.EndTime(), 2 * InputScript::kLongestSeconds);
}
