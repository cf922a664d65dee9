#pragma once

#include <array>
#include <vector>

#include "data/GameShape.h"
#include "data/Language.h"
#include "data/SpriteRef.h"

// The catalogue records, read once from the content document, with the few
// progress flags the save keeps on them. They live apart from MainData so a
// window that shows dialogue lines or evidence needs only this header;
// MainData names them too (MainData::EpisodeData is EpisodeData).

struct PrologueData {
    LocalizedText script{};
};

// One line of a dialogue.
struct ScriptData {
    SpriteRef character;  // the speaker's portrait; may name nothing
    bool isLeft = false;  // the portrait sits on the left ("character_01" lines)
    LocalizedText name{};
    LocalizedText script{};
};

struct EvidenceData {
    SpriteRef evidence;
    LocalizedText descript{};
};

struct StageData {
    int stageNum = 0;
    bool isStartScript = false;
    bool isEndScript = false;
    bool isEvidence = false;
    std::vector<ScriptData> startScripts;
    std::vector<ScriptData> endScripts;
    std::vector<EvidenceData> evidences;
    bool isClear = false;  // progress
};

struct EpisodeData {
    int epiNum = 0;
    bool isUpdate = false;           // progress: playable (else "coming soon")
    bool isShowStartScript = false;  // progress: the opening dialogue was shown
    std::array<StageData, game::kStageCount> stages{};
    SpriteRef characterFace;
    LocalizedText characterName{};
    LocalizedText replacement{};
    LocalizedText psychicAbility{};
    LocalizedText objective{};
    LocalizedText clearScript{};
    SpriteRef clearSprite;
    bool isClear = false;  // progress
    int evidenceNum = 0;
    std::vector<ScriptData> epiScripts;
};
