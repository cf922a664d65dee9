#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/world/Sprite.h"
#include "stage/MainGame.h"
#include "stage/StagePreviewTarget.h"

namespace platform {
class Canvas;
class Image;
}  // namespace platform
class SoundManager;

// The opening of a stage with the change flag: the previous stage's pictures,
// a cover, this stage's pictures, then the stage itself. Play stays paused
// throughout; the layout reaches MainGame::Load unchanged after 4.25 s.
class MainGamePreview : public platform::Behaviour, public StagePreviewTarget {
public:
    void Awake() override;
    // Same layout values as MainGame::Load.
    void PrevChange(const std::string& f, CheckSpotList arrC, int t, int tcc, bool s,
                    const MainGame::ScriptList& arrS, bool e, const MainGame::ScriptList& arrE) override;
    // The picture of the stage before the one at path f ("..._st_05" -> "..._st_04").
    static std::string PreviousPicturePath(const std::string& f);

    MainGame* mainGame = nullptr;  // set by the scene builder
    platform::Canvas* canvas = nullptr;
    SoundManager* soundManager = nullptr;
    platform::Image* backGround = nullptr;
    platform::Image* firstField = nullptr;
    platform::Image* secondField = nullptr;
    platform::Image* changeGround = nullptr;

private:
    // The change itself; play stays paused until it hands the layout on.
    platform::Coroutine Change();

    struct Layout {
        std::string f;
        CheckSpotList arrC;
        int t = 0, tcc = 0;
        bool s = false, e = false;
        const MainGame::ScriptList* arrS = nullptr;
        const MainGame::ScriptList* arrE = nullptr;
    };
    Layout layout_;
    std::shared_ptr<platform::Sprite> upper_;
    std::shared_ptr<platform::Sprite> lower_;
};
