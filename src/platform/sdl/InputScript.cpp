/*
 * Turns a text of timed commands into a list in time order and plays it into the engine's input.
 * Parse refuses a bad line with its source and number; Apply, called with the current time, first
 * moves the gestures under way and then starts the commands that have come due. next_ marks the
 * first command not yet started and active_ holds the indices of unfinished drags and pinches, so
 * a script plays through once and the times passed in should not run backwards.
 */
#include "platform/sdl/InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "platform/assets/RegularFile.h"
#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/world/Camera.h"

namespace platform {

namespace {

constexpr double kDue = 1e-6;  // frame times are sums of 1/60: forgive rounding
constexpr double kLargestCoordinate = 1e6;

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view sourceName) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A # starts a comment anywhere in a line, even inside a word, so typed text and file
        // names cannot contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        auto w = Words(raw);
        if (w.empty()) continue;
        // Does not return: each caller below relies on the throw to stop before it reads a word
        // that is not there.
        auto fail = [&](const std::string& what) {
            throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineNo) + ": " + what);
        };
        auto number = [&](std::size_t i, const char* what) {
            if (i >= w.size()) fail(std::string("missing ") + what);
            try {
                std::size_t used = 0;
                double v = std::stod(w[i], &used);
                // stod stops at the first character it cannot use: "1.5s" reads 3 of its 4
                // characters and is refused here. The catch below also takes the exception stod
                // throws for values too large for a double.
                if (used != w[i].size()) throw std::invalid_argument("trailing");
                return v;
            } catch (const std::exception&) {
                fail(std::string("'") + w[i] + "' is not a number (" + what + ")");
            }
            return 0.0;
        };
        // Seconds from 0 to kLongestSeconds: inf or 1e308 would overflow the frame count.
        auto seconds = [&](std::size_t i, const char* what, const char* noun) {
            double v = number(i, what);
            if (v < 0) fail(std::string(noun) + " must not be negative");
            // Written as a negated test so that nan, which passes the check for negatives, is
            // refused as well.
            if (!(v <= kLongestSeconds))
                fail(std::string("'") + w[i] + "' is out of range (" + what + ": 0 to " +
                     std::to_string(int(kLongestSeconds)) + " seconds)");
            return v;
        };
        // Points stay finite and within float range.
        auto coordinate = [&](std::size_t i, const char* what) {
            double v = number(i, what);
            // The negated form catches nan here too.
            if (!(std::abs(v) <= kLargestCoordinate))
                fail(std::string("'") + w[i] + "' is out of range (" + what + ")");
            return float(v);
        };
        Command c;
        c.line = lineNo;
        c.time = seconds(0, "time", "time");
        if (w.size() < 2) fail("missing command after the time");
        const std::string& verb = w[1];
        auto space = [&] {
            if (w.size() < 3) fail("missing space (canvas, world or screen)");
            if (w[2] == "canvas") return Space::Canvas;
            if (w[2] == "world") return Space::World;
            if (w[2] == "screen") return Space::Screen;
            fail("unknown space '" + w[2] + "' (canvas, world or screen)");
            return Space::Canvas;
        };
        // Words a complete line has for its verb, time included; anything beyond is reported after
        // the branches.
        std::size_t expected = 0;
        if (verb == "tap") {
            c.kind = Kind::Tap;
            c.space = space();
            // Braced values are evaluated left to right, so a line lacking both numbers complains
            // about x first.
            c.a = {coordinate(3, "x"), coordinate(4, "y")};
            expected = 5;
        } else if (verb == "drag") {
            c.kind = Kind::Drag;
            c.space = space();
            c.a = {coordinate(3, "x0"), coordinate(4, "y0")};
            c.b = {coordinate(5, "x1"), coordinate(6, "y1")};
            c.duration = seconds(7, "seconds", "duration");
            expected = 8;
        } else if (verb == "pinch") {
            c.kind = Kind::Pinch;
            c.space = space();
            c.a = {coordinate(3, "centre x"), coordinate(4, "centre y")};
            // For a pinch b is no point: x is the gap between the fingers at the start and y the
            // gap at the end.
            c.b = {coordinate(5, "gap from"), coordinate(6, "gap to")};
            c.duration = seconds(7, "seconds", "duration");
            if (c.b.x <= 0 || c.b.y <= 0) fail("pinch gaps must be above 0");
            expected = 8;
        } else if (verb == "back") {
            c.kind = Kind::Back;
            expected = 2;
        } else if (verb == "quit") {
            c.kind = Kind::Quit;
            expected = 2;
        } else if (verb == "type") {
            // One word of text for a text field, as a keyboard would type it.
            c.kind = Kind::Type;
            if (w.size() < 3) fail("missing text to type");
            // The text to type shares the field that holds a screenshot's file name; kind tells
            // them apart.
            c.path = w[2];
            expected = 3;
        } else if (verb == "enter") {
            c.kind = Kind::Enter;
            expected = 2;
        } else if (verb == "screenshot") {
            c.kind = Kind::Screenshot;
            if (w.size() < 3) fail("missing file name");
            c.path = w[2];
            expected = 3;
        } else {
            fail("unknown command '" + verb + "' (tap, drag, pinch, back, type, enter, screenshot, quit)");
        }
        // Too few words have already failed in a branch. "0.5 tap canvas 10 20 30" has 6 words
        // where 5 are expected, so w[5], the 30, is named.
        if (w.size() > expected) fail("unexpected '" + w[expected] + "' at the end of the line");
        script.commands_.push_back(std::move(c));
    }
    // Apply stops at the first command not yet due, so the list must be in time order. The stable
    // sort keeps commands of equal time as written, such as a tap and then a screenshot.
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const Command& x, const Command& y) { return x.time < y.time; });
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& path) {
    auto read = RegularFile::Read(path);
    if (!read.text) throw std::runtime_error("input script " + read.error);
    return Parse(*read.text, path.string());
}

// The last command to start need not be the last to finish: a drag at 1 lasting 5 seconds ends at
// 6, after a tap at 3. An empty script ends at 0.
double InputScript::EndTime() const {
    double end = 0;
    for (const auto& c : commands_) end = std::max(end, c.time + c.duration);
    return end;
}

Vec2 InputScript::ToScreen(Engine& engine, Space space, Vec2 p) {
    const Screen& screen = engine.GetScreen();
    switch (space) {
        case Space::Screen:
            return p;
        case Space::Canvas:
            // The canvas is 640 units wide and both axes scale by the width: on a screen 1280 wide
            // (320, 100) becomes (640, 200).
            return p * (float(screen.width) / 640.0f);
        case Space::World: {
            if (Camera* camera = Camera::Main(engine)) {
                Vec3 s = camera->WorldToScreenPoint(Vec3(p, 0));
                return {s.x, s.y};
            }
            // No camera: the view is centred on the origin, 6 units wide.
            float k = float(screen.width) / 6.0f;
            // On a screen 600 wide k is 100, so a point at x = 1 lands at 300 + 100 = 400.
            return {screen.width * 0.5f + p.x * k, screen.height * 0.5f + p.y * k};
        }
    }
    return p;
}

void InputScript::Apply(Engine& engine, double time,
                        const std::function<void(const std::string&)>& onScreenshot) {
    Input& input = engine.GetInput();
    auto movePinch = [&](const Command& c, double f) {
        // The gap is given in the command's space; measure it there.
        float gap = float(c.b.x + (c.b.y - c.b.x) * f);
        Vec2 left = ToScreen(engine, c.space, c.a - Vec2(gap * 0.5f, 0));
        Vec2 right = ToScreen(engine, c.space, c.a + Vec2(gap * 0.5f, 0));
        return std::pair{left, right};
    };
    // Gestures under way move first, so a new one starting this frame sees them finished.
    std::vector<std::size_t> still;
    for (std::size_t i : active_) {
        const Command& c = commands_[i];
        // Without a duration the gesture is at its end at once and nothing is divided by zero. The
        // clamp keeps a late frame from carrying the finger past its end point.
        double f = c.duration > 0 ? std::clamp((time - c.time) / c.duration, 0.0, 1.0) : 1.0;
        bool isDone = time + kDue >= c.time + c.duration;
        if (c.kind == Kind::Drag) {
            Vec2 p = ToScreen(engine, c.space, c.a + (c.b - c.a) * float(f));
            if (isDone)
                input.QueueFingerUp(0, p);
            else
                input.QueueFingerMove(0, p);
        } else {
            // Only drags and pinches are put in active_, so what is not a drag here is a pinch.
            auto [l, r] = movePinch(c, f);
            if (isDone) {
                input.QueueFingerUp(0, l);
                input.QueueFingerUp(1, r);
            } else {
                input.QueueFingerMove(0, l);
                input.QueueFingerMove(1, r);
            }
        }
        if (!isDone) still.push_back(i);
    }
    active_ = std::move(still);

    // Starts all that is due, so a long frame catches up on several commands in one call.
    while (next_ < commands_.size() && commands_[next_].time <= time + kDue) {
        const Command& c = commands_[next_];
        switch (c.kind) {
            case Kind::Tap: {
                Vec2 p = ToScreen(engine, c.space, c.a);
                // Tap, drag and pinch all use finger 0, so gestures that overlap in a script would
                // mix their events.
                input.QueueFingerDown(0, p);
                input.QueueFingerUp(0, p);
                break;
            }
            case Kind::Drag:
                input.QueueFingerDown(0, ToScreen(engine, c.space, c.a));
                // The drag's next event comes from the loop above on the following call, so even
                // one without a duration has its finger down and up in separate calls.
                active_.push_back(next_);
                break;
            case Kind::Pinch: {
                auto [l, r] = movePinch(c, 0);
                input.QueueFingerDown(0, l);
                input.QueueFingerDown(1, r);
                active_.push_back(next_);
                break;
            }
            case Kind::Back:
                input.QueueBackKey();
                break;
            case Kind::Type:
                input.QueueText(c.path);
                break;
            case Kind::Enter:
                input.QueueEditKey(EditKey::Enter);
                break;
            case Kind::Screenshot:
                if (onScreenshot) onScreenshot(c.path);
                break;
            case Kind::Quit:
                // Ends neither the loop nor the script: commands due at the same time but written
                // after the quit still run in this call.
                engine.Quit();
                break;
        }
        ++next_;
    }
}

}  // namespace platform
