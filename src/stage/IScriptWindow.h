#pragma once

#include <vector>

#include "data/CatalogueRecords.h"

// What the stage asks of the dialogue window. The window raises the stage's
// pause counter while it shows the lines; after the last one it lowers it and
// calls MainGame::ShowStageWindow (opening dialogue) or opens the clear window
// (closing dialogue).
class IScriptWindow {
public:
    virtual ~IScriptWindow() = default;
    virtual void Load(const std::vector<ScriptData>& lines, bool isStartScript) = 0;
};
