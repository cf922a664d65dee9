#pragma once

#include <string>
#include <vector>

#include "data/CatalogueRecords.h"
#include "stage/CheckSpot.h"

// What receives a stage's layout from XmlManager::StageLoad: the stage
// controller MainGame implements it. The values, in order: the picture path,
// the spot records, the time limit in seconds, the spot count, whether there is
// an opening dialogue and its lines, whether there is a closing dialogue and
// its lines. The dialogue lists are the catalogue's own (they live for the run).
class StageLayoutTarget {
public:
    virtual ~StageLayoutTarget() = default;
    virtual void Load(const std::string& f, CheckSpotList arrC, int t, int tcc, bool s,
                      const std::vector<ScriptData>& arrS, bool e, const std::vector<ScriptData>& arrE) = 0;
    // The stage cannot start (a content error, a picture that does not load):
    // `why` says what went wrong, for the log. The stage must not stay frozen.
    virtual void LeaveStage(const std::string& why) = 0;
};
