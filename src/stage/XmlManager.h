#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/WorkerPool.h"

namespace platform {
class Texture;
}

class MainData;
class StageLayoutTarget;
class StagePreviewTarget;

// The stage scene's layout loader: turns MainData's episodeNum and stageNum
// into the stage's picture path, difference spots, time limit and dialogues,
// saves the player file and hands the layout to the picture-change preview or
// straight to the stage controller.
class XmlManager : public platform::Behaviour {
public:
    // The stage controller (MainGame) and the preview (MainGamePreview), set by
    // the scene; mainData is looked up by name when a load starts.
    StageLayoutTarget* mainGame = nullptr;
    MainData* mainData = nullptr;
    StagePreviewTarget* mgPreview = nullptr;

    // A decode not started yet is dropped, one under way waited for.
    ~XmlManager() override;

    // The scene's first frame: the stage picture starts decoding (PrefetchStagePicture).
    void Start() override;
    // Starts decoding the picture of MainData's current stage on a worker (and
    // the previous stage's for a stage that opens with the picture change), so
    // that they are ready when the opening fade ends; StageLoad hands them on.
    void PrefetchStagePicture();

    // Loads the stage of mainData's episodeNum and stageNum and hands it on.
    // Called by the stage controller once its opening fade has finished. A
    // content error is logged and the stage does not start (see LastError):
    // the controller is told to leave the stage.
    void StageLoad();
    // StageLoad that throws ContentError instead of logging it.
    void StageLoadOrThrow();
    // The last content error of StageLoad, empty after a load that went through.
    const std::string& LastError() const { return lastError_; }

private:
    // What the game state's document says of the stage's "change" (false when it says nothing sound).
    static bool IsChangeStage(MainData& state, int episodeNum, int stageNum);
    std::string lastError_;
    std::string prefetchPath_;
    using PictureDecode = platform::Pending<std::shared_ptr<platform::Texture>>;
    // Starts decoding the picture on the engine's pool.
    PictureDecode DecodeAhead(std::string path);
    PictureDecode prefetch_;
    // The previous stage's picture for a stage that opens with the picture
    // change; not started for any other stage.
    PictureDecode previousPrefetch_;
};
