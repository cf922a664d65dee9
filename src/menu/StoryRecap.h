#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
class Node;
}  // namespace platform
class SS_ClearScroll;

// Builds the story recap (SS_ClearScroll) inside recapArea, a UI node of the
// episode window's clear page: a scroll view over the whole area, its content
// and the item templates (header, dialogue lines on either side, evidence,
// episode clear). The items are 300 units wide, centred in the area.
SS_ClearScroll* BuildStoryRecap(platform::Engine& engine, platform::Node* recapArea);
// The recap's own pictures (asset paths), for the menu's decoding ahead.
std::vector<std::string> StoryRecapArt();
