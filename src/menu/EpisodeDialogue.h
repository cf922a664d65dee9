#pragma once

namespace platform {
class Node;
}  // namespace platform
class BackKeyControl;
class IEpisodeWindow;
class SS_Script;

// Builds the episode start dialogue (SS_Script) over the menu under ui (the
// canvas), with the stage dialogue's elements, and hands it to every episode
// button under episodeList. episode (the episode window, opened when the
// dialogue ends) and backKey may be null.
SS_Script* BuildEpisodeDialogue(platform::Node* ui, platform::Node* episodeList, BackKeyControl* backKey,
                                IEpisodeWindow* episode);
