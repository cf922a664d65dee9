#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
class Image;
class Node;
}  // namespace platform
class BackKeyControl;
class SS_Epi;

// What the episode window's builder hands to the builders that fill it.
struct EpisodeWindowParts {
    SS_Epi* episode = nullptr;
    // The clear page's area below its header, where the story recap's scroll
    // view goes (a RectTransform named "RecapArea").
    platform::Node* recapArea = nullptr;
};

// The pictures the window draws (resource paths), so the scene can decode
// them side by side with its own before the nodes are made.
std::vector<std::string> EpisodeWindowArtPaths();

// Builds the episode window (SS_Epi) under the canvas node `ui`: the backdrop,
// the staging and display panels with their pages, tabs, stage buttons and
// evidence slots, laid out for the canvas below any cut-out. `episodeList` is
// the node whose children are the episode buttons; they open this window.
// `fadeGround` is the scene's dimmer the stage buttons fade to black.
EpisodeWindowParts BuildEpisodeWindow(platform::Engine& engine, platform::Node* ui,
                                      platform::Node* episodeList, BackKeyControl* backKeyControl,
                                      platform::Image* fadeGround);
