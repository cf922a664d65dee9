#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Engine;

// A small text script of timed input, for reproducing a flow without hands:
//
//   # seconds  command  [space x y ...]
//   1.50 tap canvas 320 480
//   2.0  drag canvas 100 500 300 500 0.4      (from, to, seconds)
//   3.0  pinch world 0 1.5 0.5 1.5 0.6        (centre, finger gap from, to, seconds)
//   4.0  back
//   5.0  screenshot name.png
//   6.0  quit
//
// Spaces: "canvas" (640 units wide, origin bottom-left, y up), "world" (through
// the main camera) and "screen" (pixels, origin bottom-left). Times are seconds
// of the engine's real clock; an event is due in the first frame whose time
// (Time::unscaledTime after the step) reaches it.
class InputScript {
public:
    enum class Kind { Tap, Drag, Pinch, Back, Screenshot, Quit, Type, Enter };
    enum class Space { Canvas, World, Screen };
    struct Command {
        double time = 0;
        Kind kind = Kind::Tap;
        Space space = Space::Canvas;
        Vec2 a{0, 0};  // tap point, drag start, pinch centre
        Vec2 b{0, 0};  // drag end; pinch gaps (from, to) in x, y
        double duration = 0;
        std::string path;  // screenshot; typed text
        int line = 0;
    };

    // Throws std::runtime_error "<source>:<line>: <what is wrong>" on a bad line.
    static InputScript Parse(std::string_view text, std::string_view sourceName = "input script");
    static InputScript Load(const std::filesystem::path& path);

    // Queues on the engine's input everything due by `time` (seconds), moving
    // drags and pinches that are under way. Call before the frame's Step.
    // Screenshots go to onScreenshot (the front-end saves that frame).
    void Apply(Engine& engine, double time, const std::function<void(const std::string&)>& onScreenshot);
    // Every command has been played out.
    bool IsFinished() const { return next_ >= commands_.size() && active_.empty(); }
    // Time at which the last command is over.
    double EndTime() const;
    const std::vector<Command>& Commands() const { return commands_; }

    // Screen pixels (origin bottom-left) of a point given in a script space.
    static Vec2 ToScreen(Engine& engine, Space space, Vec2 point);

private:
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    std::vector<std::size_t> active_;  // drags and pinches under way
};

}  // namespace platform
