#pragma once

#include <string>
#include <vector>

#include "data/CatalogueRecords.h"
#include "stage/CheckSpot.h"

// What receives the layout of a stage that opens with the picture change: the
// preview MainGamePreview implements it, and hands the same values on to
// MainGame::Load when it ends. The values are those of StageLayoutTarget::Load.
class StagePreviewTarget {
public:
    virtual ~StagePreviewTarget() = default;
    virtual void PrevChange(const std::string& f, CheckSpotList arrC, int t, int tcc, bool s,
                            const std::vector<ScriptData>& arrS, bool e,
                            const std::vector<ScriptData>& arrE) = 0;
};
