#pragma once

#include <memory>
#include <vector>

#include "data/Language.h"
#include "platform/core/Math.h"

namespace platform {
class Sprite;
}

// The record of one difference spot, made by the stage layout loader and kept
// by the spot object that marks it. The spot behaviour CheckData names it as
// its nested record: `using Data = CheckSpot;`, so CheckData::Data is this.
struct CheckSpot {
    platform::Vec2 pos{0, 0};  // fractions of the picture's width and height from its bottom-left corner
    int evidenceIndex = 0;     // 0: an ordinary spot; k: the stage's k-th evidence
    std::shared_ptr<platform::Sprite> sprite;  // the icon of its slot once found
    LocalizedText evidenceScripts{};           // empty texts for an ordinary spot
    bool isCheck = false;                      // found in this attempt
    bool isHint = false;                       // marked by a hint and not found yet

    // Sets the spot and clears both flags.
    void SetCheck(platform::Vec2 v, int ei, std::shared_ptr<platform::Sprite> s, LocalizedText es) {
        pos = v;
        evidenceIndex = ei;
        sprite = std::move(s);
        evidenceScripts = std::move(es);
        isCheck = false;
        isHint = false;
    }
};

// The spots of a stage in layout order; shared, since the spot objects keep them.
using CheckSpotList = std::vector<std::shared_ptr<CheckSpot>>;
