#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
class Image;
class Node;
}  // namespace platform
class BackKeyControl;
class SS_Language;
class SS_Option;
class SS_Review;
class SS_Tutorial;

// The menu's option and language windows, its tutorials and the review
// prompt, as BuildMenuWindows made them; the episode window takes the
// tutorials and the prompt from here.
struct MenuWindows {
    SS_Option* option = nullptr;
    SS_Language* language = nullptr;
    SS_Tutorial* tutorial = nullptr;
    SS_Review* review = nullptr;
};

// Builds them over the episode-select scene's canvas `ui`: the option button
// at the top left, the two windows on the window stack `backKey`, the
// tutorials' fingers and bubbles, the review prompt, and the scene's touch
// barrier; the scene's dimmer `fadeGround` (which the option window fades in
// at scene start) and the barrier end up over all of it. Sets the tutorials
// on the episode list's buttons.
MenuWindows BuildMenuWindows(platform::Engine& engine, platform::Node* ui, BackKeyControl* backKey,
                             platform::Image* fadeGround);

// The pictures BuildMenuWindows shows or holds from the start (the toggle
// looks, the option button, the tutorials); the windows' cards and the
// review prompt's pictures are decoded the first time they show.
std::vector<std::string> MenuWindowsArt();
