#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/MainData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/world/Sprite.h"
#include "stage/CheckData.h"
#include "stage/PauseToken.h"
#include "stage/StageLayoutTarget.h"
#include "stage/TouchBarrier.h"

namespace platform {
class Canvas;
class Image;
class Text;
}  // namespace platform
class CheckSlot;
class IBackKeyControl;
class IEvidenceWindow;
class IScriptWindow;
class IStageResultWindow;
class FireBaseManager;
class MiniMap;
class SoundManager;
class XmlManager;
class ZoomTutorial;

// The controller of the "MainGame" scene: plays one stage from the opening
// fade to the clear or the time-out, one attempt after another. It lays out
// the two pictures and the spots, runs the title card, counts the clock down,
// sorts touches into taps, drags and pinches, resolves taps into finds and
// misses and decides the end of an attempt.
//
// Play has a pause counter: every party that pauses play holds a PauseToken
// from Pause(), which adds 1 while it is held; touches and the clock run only
// while it is 0. Only the tokens change it; PauseCount() reads it.
class MainGame : public platform::Behaviour, public StageLayoutTarget {
public:
    using ScriptList = std::vector<MainData::ScriptData>;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Pauses play (touches and the clock) until the token is released or
    // destroyed. Any number may be held at once; play runs when none is.
    [[nodiscard]] PauseToken Pause();
    // The same, on behalf of `holder` (a window): while the token is held the
    // holder's node is listed in pauseHolders, so a check from outside can
    // tell a pause that something on screen holds from a stuck one.
    [[nodiscard]] PauseToken PauseFor(const platform::Component& holder);
    // The touch barrier over the stage and its windows, shared by reference count.
    TouchBarrier* Barrier() const;
    // The stage cannot go on (a picture or the preview failed): logs why and
    // returns to the menu scene, or, in a build without one, lifts every
    // pause and barrier so the stage stays usable, never frozen.
    void LeaveStage(const std::string& why) override;

    // --- the stage (called by the layout loader or the preview) -----------
    void Load(const std::string& f, CheckSpotList arrC, int t, int tcc, bool s, const ScriptList& arrS,
              bool e, const ScriptList& arrE) override;
    void ShowStageWindow();

    // --- taps (screen pixels) ----------------------------------------------
    bool isBoundTouch(platform::Vec2 position);
    bool IsCheckTouch(platform::Vec2 position);
    void ClearCheck();
    void FailCheck(platform::Vec2 position);

    // --- clock and ends ----------------------------------------------------
    void CalCulateTime();
    void GameOver();
    void GameClear();
    void Restart();
    void AdTryStage(int t);
    void UseHint();
    void ClickAdPlusTime();

    // --- found-spot flight -------------------------------------------------
    void CheckAnimation();

    // --- pan and zoom ------------------------------------------------------
    void OnTouch();
    void TouchCheck();
    void Move();
    void Zoom();
    void Trap();

    // --- scene references, set by the scene builder ------------------------
    XmlManager* xmlManager = nullptr;
    platform::Node* touchBarrier = nullptr;
    platform::Node* first = nullptr;         // the frames: mask and collider
    platform::Node* firstPicture = nullptr;  // the pictures inside them, which zoom and pan
    platform::Node* second = nullptr;
    platform::Node* secondPicture = nullptr;
    platform::Node* findChecks = nullptr;  // the slot row the slots are made under
    platform::Prefab checkUI;
    platform::Node* checkManager = nullptr;
    platform::Prefab check;
    platform::Prefab fail;
    platform::Node* adPlusTimeButton = nullptr;
    IStageResultWindow* gameOverWindow = nullptr;
    IStageResultWindow* gameClearWindow = nullptr;
    IEvidenceWindow* evidenceWindow = nullptr;
    IScriptWindow* scriptWindow = nullptr;
    MiniMap* miniMap = nullptr;
    platform::Image* fadeGround = nullptr;
    std::shared_ptr<platform::Sprite> questionMark;
    platform::Prefab pathParticle;
    platform::Prefab checkParticle;
    platform::Node* stageWindow = nullptr;
    platform::Text* stageTitle = nullptr;
    IBackKeyControl* backKeyControl = nullptr;
    ZoomTutorial* zoomTutorial = nullptr;

    // --- looked up by name -------------------------------------------------
    MainData* mainData = nullptr;
    platform::Canvas* canvas = nullptr;
    SoundManager* soundManager = nullptr;

    // How many pause tokens are held now (0: play runs).
    int PauseCount() const { return pauseCount_; }

    // --- play state --------------------------------------------------------
    // Nodes of the windows whose pause tokens are held (see PauseFor).
    std::vector<platform::NodeId> pauseHolders;
    int stageTime = 0;
    float fRestTime = 0;
    int restTime = 0;
    int minusTime = 30;
    int totalCheckCount = 0;
    int checkedCount = 0;
    int checkUIIndex = 0;
    int tweenEndCount = 0;
    int totalEvidenceCount = 0;
    int evidenceCount = 0;
    std::vector<CheckData*> arrChecks;
    std::vector<CheckSlot*> checkSlots;  // the slot row, in layout order
    CheckData* selectCheck = nullptr;
    std::vector<platform::Node*> listFail;
    bool isFirst = false;
    bool isStart = false;
    const ScriptList* arrStartScripts = nullptr;
    bool isEnd = false;
    const ScriptList* arrEndScripts = nullptr;
    bool isGameOver = false;
    bool isGameClear = false;
    bool isRewardClick = false;
    platform::Tween aptbTween;

    // --- touch and view state ----------------------------------------------
    platform::Vec3 scaleSize{1, 1, 1};
    bool isZoom = false;
    bool isMove = false;
    platform::Vec3 movePos{0, 0, 0};
    platform::Touch singleTouch;
    std::array<platform::Touch, 2> zoomTouch{};
    bool isSingleTouch = false;
    bool isZoomTouch = false;
    float moveLength = 0;
    float zoomTouchLength = 0;
    float checkAccreptRadius = 10;
    bool isTouchUI = false;

    // The spot records of this stage, in layout order.
    CheckSpotList spots;
    // True once Load has built the stage (tests and the trace read it).
    bool isLoaded = false;

private:
    friend class PauseToken;
    int pauseCount_ = 0;

    platform::Vec3 ScreenToWorld(platform::Vec2 screen) const;
    bool IsOverUi(int fingerId) const;
    void RescaleMarks();
    void FlightEnd();
    platform::Coroutine Opening();
    platform::Coroutine TitleCard();
    platform::Coroutine TimeBonus();
    platform::Coroutine HintViewReset(platform::Tween zoomOut);
    void RewardAnswered(bool isWatched);
    platform::Coroutine Flight(platform::NodeId icon, std::vector<platform::Vec3> path);
    platform::Coroutine RemoveFail(platform::NodeId mark);
    void ReturnToStart();
    void StopTimeBonusPulse();
    void LayoutSlots();
    void TraceEvent(const std::string& what);
    // The analytics wrapper on the MainData node, when there is one.
    FireBaseManager* Analytics() const;
    platform::Node* Picture(platform::Node* frame) const {
        return frame == first ? firstPicture : secondPicture;
    }

    // Held from the last find until the stage clear: the flights play out untouched.
    PauseToken clearPause_;
    // Held while a spent hint's view reset runs.
    BarrierHold hintBarrier_;
    bool isRewardAnswered_ = false;
};
