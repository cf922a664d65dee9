#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
}

// Builds the episode-select scene "StageSelect": the office backdrop, the
// episode list with its arrows, the hint counter, the quit message and the
// window stack, laid out for the screen's canvas (640 wide; 960 high on the
// reference screen, more on tall phones, 853 on 3:4) below any cut-out.
void BuildStageSelectScene(platform::Engine& engine);
// Every picture the scene draws at once (asset paths), for decoding ahead.
std::vector<std::string> StageSelectArt();
