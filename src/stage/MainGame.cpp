/*
 * Runs one stage attempt: it fades in, lays out pictures, spots and slots, then turns touches into
 * finds, misses, panning and zooming while the clock runs down. A find sends an icon flying from
 * the picture to a slot; the landing that completes the set clears the stage, and running out of
 * time loses it. Coroutines carry the timed steps and hold pause and barrier tokens, and Update
 * does nothing until Load has finished and the pause count is zero. The two pictures share one
 * scale, scaleSize, and are moved and zoomed together.
 */
#include "stage/MainGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/GameShape.h"
#include "platform/assets/Assets.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Trace.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/Physics2D.h"
#include "platform/world/SpriteMask.h"
#include "platform/world/SpriteRenderer.h"
#include "services/AdmobManager.h"
#include "services/FireBaseManager.h"
#include "services/SoundManager.h"
#include "stage/Check.h"
#include "stage/CheckSlot.h"
#include "stage/IBackKeyControl.h"
#include "stage/IEvidenceWindow.h"
#include "stage/IScriptWindow.h"
#include "stage/IStageResultWindow.h"
#include "stage/MiniMap.h"
#include "stage/StagePicture.h"
#include "stage/XmlManager.h"
#include "stage/ZoomTutorial.h"

using platform::Bind;
using platform::Node;
using platform::NodeId;
using platform::TouchPhase;
using platform::Vec2;
using platform::Vec3;

namespace {

// Opening fades the black cover to this level; TitleCard later fades the same image on to 0.
constexpr float kDimmedAlpha = 0.78125f;
constexpr float kTapRadius = 0.05f;    // world units around a tap
constexpr float kFailScale = 0.15f;    // fail mark size, in frame units
constexpr float kSlotSpacing = 58.0f;  // canvas units between slot centres
constexpr std::string_view kMenuScene = game::scenes::kStageSelect;

// Drops the depth, so distances and flight paths are worked out in the picture plane alone.
Vec3 Flat(Vec3 v) {
    return {v.x, v.y, 0};
}

}  // namespace

// --- creation and scene start ---------------------------------------------

void MainGame::Awake() {
    checkedCount = checkUIIndex = 0;
    isGameOver = isGameClear = isFirst = isZoom = false;
    // Seconds a miss costs; FailCheck takes them off fRestTime.
    minusTime = 30;
    scaleSize = {1, 1, 1};
    auto& engine = GetEngine();
    if (Node* n = engine.Find("MainData")) mainData = n->GetComponent<MainData>();
    canvas = platform::Canvas::Find(engine);
    if (Node* n = engine.Find("SoundManager")) soundManager = n->GetComponent<SoundManager>();
    isZoomTouch = false;
    moveLength = zoomTouchLength = 0;
    // Finger travel beyond which isBoundTouch takes a lone touch for a drag instead of a tap.
    checkAccreptRadius = 10;
    isTouchUI = false;
    tweenEndCount = 0;
    isRewardClick = false;
}

void MainGame::Start() {
    // The back key stays off until TitleCard ends or LeaveStage gives up on the stage.
    if (backKeyControl) backKeyControl->SetActive(false);
    StartCoroutine(Opening());
}

platform::Coroutine MainGame::Opening() {
    PauseToken pause = Pause();
    fadeGround->GetNode().SetActive(true);
    fadeGround->color = platform::Color::Black();
    co_await platform::TweenAlpha(fadeGround, kDimmedAlpha, 0.5f).SetDelay(1.0f).SetLink(*this);
    fadeGround->GetNode().SetActive(false);
    // Update still returns early after this release, until Load has set isLoaded.
    pause.Release();
    if (xmlManager) xmlManager->StageLoad();
}

void MainGame::OnDestroy() {
    // Released while the node still resolves, not in the destructor.
    clearPause_.Release();
    hintBarrier_.Release();
}

TouchBarrier* MainGame::Barrier() const {
    return TouchBarrier::On(touchBarrier);
}

PauseToken MainGame::Pause() {
    return PauseToken(*this, {});
}

// The token carries the id of the holder's node, where Pause passes an empty one.
PauseToken MainGame::PauseFor(const platform::Component& holder) {
    return PauseToken(*this, holder.GetNode().Id());
}

// The way out for a stage that cannot start. Pause, touches, cover and back key are freed first,
// so a build without the menu scene is not left blocked.
void MainGame::LeaveStage(const std::string& why) {
    auto& engine = GetEngine();
    clearPause_.Release();
    // Load still has its own hold when it calls this, so every hold is dropped at once.
    Barrier()->ReleaseAll();
    fadeGround->GetNode().SetActive(false);
    if (backKeyControl) backKeyControl->SetActive(true);
    if (engine.HasScene(kMenuScene)) {
        engine.GetLog().Error(why + "; leaving the stage for the menu");
        engine.LoadScene(kMenuScene);
    } else {
        engine.GetLog().Error(why + "; no menu in this build, so the stage stays empty with play resumed");
    }
    TraceEvent("stage left: " + why);
}

// --- every frame -----------------------------------------------------------

void MainGame::Update() {
    // An unloaded stage (a failed load) has no clock to run.
    if (pauseCount_ != 0 || !isLoaded) return;
    // Touches come before the clock, so a miss that uses up the time ends the attempt in the same
    // frame.
    OnTouch();
    if (!isGameOver && !isGameClear) CalCulateTime();
}

// --- layout ----------------------------------------------------------------

void MainGame::Load(const std::string& f, CheckSpotList arrC, int t, int tcc, bool s, const ScriptList& arrS,
                    bool e, const ScriptList& arrE) {
    // Both tokens last while the stage is only half built, so neither play nor touches can reach
    // it.
    PauseToken loading = Pause();
    BarrierHold barrier = Barrier()->Hold();

    auto texture = GetEngine().GetAssets().LoadTexture(f);
    if (!texture) {
        // A missing or undecodable stage picture is a content error: the stage does not start.
        loading.Release();
        LeaveStage("stage picture '" + f + "' is missing or does not decode; the stage cannot start");
        return;
    }
    StagePicture picture = StagePicture::Cut(texture);
    const std::pair<Node*, std::shared_ptr<platform::Sprite>> halves[] = {{first, picture.upper},
                                                                          {second, picture.lower}};
    for (const auto& [frame, sprite] : halves) {
        // Picture and frame get the same sprite for different jobs. The frame stays put, and its
        // collider says where taps count; the picture's collider follows pan and zoom, and Move
        // and Trap compare the two.
        Node* half = Picture(frame);
        half->GetComponent<platform::SpriteRenderer>()->sprite = sprite;
        half->GetComponent<platform::BoxCollider2D>()->size = sprite->Size();
        frame->GetComponent<platform::SpriteMask>()->sprite = sprite;
        frame->GetComponent<platform::BoxCollider2D>()->size = sprite->Size();
    }

    stageTime = restTime = t;
    fRestTime = float(t);
    // The clear test counts against this number, not spots.size(), so the two must agree: with 5
    // spots and a total of 6, checkedCount could never reach it.
    totalCheckCount = tcc;
    spots = std::move(arrC);
    // Runs parallel to spots by index. The markers get raw pointers into spots, so that list has
    // to outlive them.
    arrChecks.assign(spots.size(), nullptr);
    isStart = s;
    isEnd = e;
    // Only the addresses are kept, so both lists must outlive this call, the closing one until
    // GameClear reads it.
    arrStartScripts = &arrS;
    arrEndScripts = &arrE;

    auto& engine = GetEngine();
    totalEvidenceCount = 0;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        Node* slot = engine.Instantiate(checkUI, findChecks);
        slot->SetLocalPosition({0, 0, 0});
        slot->SetLocalScale({1, 1, 1});
        checkSlots.push_back(slot->GetComponent<CheckSlot>());
        Node* spot = engine.Instantiate(check, checkManager);
        spot->SetLocalPosition({0, 0, 0});
        spot->SetLocalScale({1, 1, 1});
        auto* data = spot->GetComponent<CheckData>();
        data->SetCheck(spots[i].get(), firstPicture, secondPicture);
        arrChecks[i] = data;
        // Index 0 marks a plain spot without evidence.
        if (spots[i]->evidenceIndex != 0) totalEvidenceCount += 1;
    }
    // Comes after the loop because each offset depends on the final number of slots.
    LayoutSlots();

    // Counts the evidence windows still to be closed; it has to reach 0 before the stage can
    // clear.
    evidenceCount = totalEvidenceCount;
    if (miniMap) miniMap->SetMap();
    if (mainData && mainData->admob) mainData->admob->LoadReward();
    barrier.Release();
    // Let go before the hand-over below, where the dialogue or the title card takes a pause of its
    // own.
    loading.Release();
    isLoaded = true;
    TraceEvent("stage loaded " + f + " spots " + std::to_string(tcc) + " time " + std::to_string(t));
    // Where each spot sits in the upper picture at zoom 1 (world units), for
    // input scripts that play a stage.
    if (GetEngine().IsTraceEnabled())
        for (std::size_t i = 0; i < arrChecks.size(); ++i) {
            const Vec3 at = arrChecks[i]->firstCheck->Position();
            char line[96];
            std::snprintf(line, sizeof line, "spot %zu at world %.3f %.3f%s", i + 1, double(at.x),
                          double(at.y), spots[i]->evidenceIndex != 0 ? " evidence" : "");
            TraceEvent(line);
        }

    // Both branches lead to the title card: the script window calls ShowStageWindow itself after
    // its last opening line.
    if (isStart && scriptWindow && arrStartScripts)
        scriptWindow->Load(*arrStartScripts, true);
    else
        ShowStageWindow();
}

void MainGame::LayoutSlots() {
    // Slots sit in one centred row.
    const float n = float(checkSlots.size());
    // With three slots the offsets are -58, 0 and 58; with four they are -87, -29, 29 and 87.
    for (std::size_t i = 0; i < checkSlots.size(); ++i)
        checkSlots[i]->GetNode().GetRectTransform()->SetAnchoredPosition(
            {(float(i) - (n - 1) * 0.5f) * kSlotSpacing, 0});
}

void MainGame::ShowStageWindow() {
    StartCoroutine(TitleCard());
}

platform::Coroutine MainGame::TitleCard() {
    PauseToken pause = Pause();
    BarrierHold barrier = Barrier()->Hold();
    fadeGround->GetNode().SetActive(true);
    stageWindow->SetActive(true);
    int episode = mainData ? mainData->episodeNum : 1;
    int stage = mainData ? mainData->stageNum : 1;
    stageTitle->text = "Episode " + std::to_string(episode) + "\n- Stage " + std::to_string(stage) + " -";
    stageWindow->SetLocalScale({0, 0, 1});
    co_await platform::TweenScale(stageWindow, {1, 1, 1}, 0.5f)
        .SetEase(platform::Ease::OutBack)
        .SetLink(*this);
    // Not awaited, so it runs alongside the fade below. Both wait 2 s; the card is gone at 2.25 s
    // and the cover at 2.5 s.
    platform::TweenScale(stageWindow, {0, 0, 1}, 0.25f)
        .SetEase(platform::Ease::InBack)
        .SetDelay(2.0f)
        .SetLink(*this);
    co_await platform::TweenAlpha(fadeGround, 0.0f, 0.5f).SetDelay(2.0f).SetLink(*this);
    if (mainData && mainData->isShowZoomTutorial && zoomTutorial) {
        zoomTutorial->GetNode().SetActive(true);
        zoomTutorial->Tutorial();
    }
    barrier.Release();
    fadeGround->GetNode().SetActive(false);
    if (backKeyControl) backKeyControl->SetActive(true);
    // The pause goes last, so Update takes its first touch with the cover gone and the back key
    // working.
    pause.Release();
    TraceEvent("play begins");
}

// --- tap resolution ----------------------------------------------------------

Vec3 MainGame::ScreenToWorld(Vec2 screen) const {
    auto* camera = platform::Camera::Main(const_cast<MainGame*>(this)->GetEngine());
    // Without a main camera the screen position itself stands in for the world position.
    Vec3 w = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3(screen, 0);
    return {w.x, w.y, 0};
}

bool MainGame::IsOverUi(int fingerId) const {
    return const_cast<MainGame*>(this)->GetEngine().GetUi().IsPointerOverUI(fingerId);
}

// Tells whether a lifted finger was a tap on one of the frames, and sets isFirst to the picture
// hit. IsCheckTouch, FailCheck and CheckAnimation read isFirst, so this has to run before them.
bool MainGame::isBoundTouch(Vec2 position) {
    auto& engine = GetEngine();
    // A lone finger that travelled too far was panning, and lifting it must not cost time as a
    // miss.
    if (moveLength > checkAccreptRadius && engine.GetInput().TouchCount() == 1) return false;
    Vec3 w = ScreenToWorld(position);
    for (auto* collider : platform::Physics2D::OverlapCircleAll(engine, {w.x, w.y}, kTapRadius)) {
        const Node* frame = &collider->GetNode();
        if (frame == first || frame == second) {
            isFirst = frame == first;
            return true;
        }
    }
    return false;
}

// Leaves the nearest marker's spot in selectCheck, which ClearCheck and CheckAnimation work on.
// Spots already found are not filtered out: ClearCheck ignores them, so meeting one again is
// neither a find nor a miss.
bool MainGame::IsCheckTouch(Vec2 position) {
    selectCheck = nullptr;
    Vec3 w = ScreenToWorld(position);
    float best = 0;
    for (auto* collider : platform::Physics2D::OverlapCircleAll(GetEngine(), {w.x, w.y}, kTapRadius)) {
        Node& marker = collider->GetNode();
        auto* c = marker.GetComponent<Check>();
        if (!c || !c->checkParent) continue;
        // Each spot has a marker on both pictures; only the one on the tapped picture counts.
        if (&marker != (isFirst ? c->checkParent->firstCheck : c->checkParent->secondCheck)) continue;
        float d = glm::distance(Vec2(marker.Position()), Vec2(w));
        // On equal distance the first one met stays.
        if (!selectCheck || d < best) {
            best = d;
            selectCheck = c->checkParent;
        }
    }
    return selectCheck != nullptr;
}

void MainGame::ClearCheck() {
    if (!selectCheck || selectCheck->data->isCheck) return;
    checkedCount += 1;
    selectCheck->CheckActive();
    const auto& data = *selectCheck->data;
    TraceEvent(
        "found spot " +
        std::to_string(std::find(arrChecks.begin(), arrChecks.end(), selectCheck) - arrChecks.begin() + 1) +
        (data.evidenceIndex != 0 ? " evidence " + std::to_string(data.evidenceIndex) : std::string()));
    // For evidence the sound is skipped and the flight waits: the window calls CheckAnimation once
    // it has closed, and selectCheck must still point to this spot by then.
    if (data.evidenceIndex != 0) {
        // The language is the index into evidenceScripts, 0 without MainData.
        int lang = mainData ? int(mainData->currentLanguage) : 0;
        if (evidenceWindow)
            evidenceWindow->Open(data.sprite, data.evidenceScripts[std::size_t(lang)]);
        else
            GetEngine().GetLog().Info("evidence found; no evidence window in this build yet");
        return;
    }
    if (soundManager) soundManager->PlaySfxCheck();
    CheckAnimation();
}

void MainGame::FailCheck(Vec2 position) {
    // This may go below zero: 12 s left become -18. CalCulateTime, next in the same frame, sets
    // the time to 0 and ends the attempt.
    fRestTime -= float(minusTime);
    restTime = int(fRestTime);
    Vec3 w = ScreenToWorld(position);
    Node* picture = Picture(isFirst ? first : second);
    // As a child of the picture, the mark follows it through panning and zooming.
    Node* mark = GetEngine().Instantiate(fail, picture);
    mark->SetPosition(w);
    // Cancels the picture's zoom: at zoom 2 the local scale is 0.075, which the picture doubles
    // back to 0.15.
    mark->SetLocalScale({kFailScale / scaleSize.x, kFailScale / scaleSize.y, 1});
    platform::PunchRotation(mark, {0, 0, 20}, 0.5f, 10, 1.0f).SetEase(platform::Ease::Linear);
    if (auto* art = mark->GetComponent<platform::SpriteRenderer>())
        art->sortingLayer = isFirst ? "FirstImageLayer" : "SecondImageLayer";
    listFail.push_back(mark);
    if (soundManager) soundManager->PlaySfxFail();
    TraceEvent(std::string("miss on ") + (isFirst ? "first" : "second") + " picture, time left " +
               std::to_string(restTime));
    StartCoroutine(RemoveFail(mark->Id()));
}

// Takes an id and not a pointer, because the mark may be destroyed during the second of waiting.
platform::Coroutine MainGame::RemoveFail(NodeId id) {
    co_await platform::WaitForSeconds(1.0f);
    Node* mark = GetEngine().Resolve(id);
    // Leaves the list before it is destroyed, as RescaleMarks and GameClear use the entries
    // without a check.
    std::erase(listFail, mark);
    if (mark) GetEngine().Destroy(mark);
}

// --- clock -------------------------------------------------------------------

void MainGame::CalCulateTime() {
    // fRestTime is the exact time and restTime its whole seconds: 19.6 gives 19. The next digit
    // change is then 0.6 s away, or 0.3 s at time scale 2.
    fRestTime -= GetEngine().GetTime().deltaTime;
    restTime = int(fRestTime);
    if (fRestTime <= 0) {
        restTime = 0;
        fRestTime = 0;
        GameOver();
        return;
    }
    // The digits change next as the rest time passes below its whole second.
    if (const float scale = GetEngine().GetTime().timeScale; scale > 0)
        GetEngine().ExpectChangeIn(double(fRestTime - std::floor(fRestTime)) / scale);
    // Offers the bonus in the last 20 s, if a video is ready and none is under way. The
    // IsActiveSelf test keeps the pulse from being started anew each frame.
    if (fRestTime <= 20 && !adPlusTimeButton->IsActiveSelf() && !isRewardClick && mainData &&
        mainData->admob && mainData->admob->IsRewardvideoAdReady()) {
        aptbTween.Kill();
        adPlusTimeButton->SetActive(true);
        // Loops without end, so StopTimeBonusPulse has to kill it.
        aptbTween = platform::TweenScale(adPlusTimeButton, {0.9f, 0.9f, 1}, 0.5f)
                        .SetEase(platform::Ease::InOutQuad)
                        .SetLoops(-1, platform::LoopType::Yoyo)
                        .SetLink(*this);
    }
}

void MainGame::GameOver() {
    // Stops the clock in Update, so one timeout opens the window only once, even if play is not
    // paused.
    isGameOver = true;
    TraceEvent("time out");
    if (gameOverWindow)
        gameOverWindow->Open();
    else
        GetEngine().GetLog().Info("stage lost: time is up (no game over window in this build yet)");
}

void MainGame::GameClear() {
    isGameClear = true;
    // Ends the pause CheckAnimation took at the last find; the window or dialogue opened below
    // raises its own.
    clearPause_.Release();
    // Only hidden here; RemoveFail still destroys each mark when its second is up.
    for (Node* mark : listFail) mark->SetActive(false);
    TraceEvent("stage clear");
    // Recorded now, before any closing dialogue: however the stage is left from
    // here on, the clear stands.
    if (gameClearWindow) gameClearWindow->Record();
    // With a closing dialogue the clear window is not opened here, since the script window does
    // that after its last line.
    if (isEnd && scriptWindow && arrEndScripts) {
        scriptWindow->Load(*arrEndScripts, false);
    } else if (gameClearWindow) {
        gameClearWindow->Open();
    } else {
        GetEngine().GetLog().Info("stage cleared (no clear window in this build yet)");
    }
}

void MainGame::StopTimeBonusPulse() {
    // Killed before the scale is reset, or the running pulse would overwrite it.
    aptbTween.Kill();
    adPlusTimeButton->SetLocalScale({1, 1, 1});
    adPlusTimeButton->SetActive(false);
}

void MainGame::Restart() {
    // An evidence window still up belongs to the attempt that ended.
    if (evidenceWindow) evidenceWindow->Dismiss();
    // Keeps a late CheckAnimation call from flying an icon for the old attempt.
    selectCheck = nullptr;
    for (std::size_t i = 0; i < arrChecks.size(); ++i) {
        arrChecks[i]->Restart();
        if (i < checkSlots.size()) checkSlots[i]->icon->sprite = questionMark;
    }
    scaleSize = {1, 1, 1};
    for (Node* frame : {first, second}) Picture(frame)->SetLocalScale({1, 1, 1});
    ReturnToStart();
    // A retry gets 120 s, whatever time Load was given.
    stageTime = restTime = 120;
    fRestTime = 120;
    isGameOver = false;
    StopTimeBonusPulse();
    isRewardClick = false;
    checkedCount = checkUIIndex = tweenEndCount = 0;
    // The evidence has to be found again, so its windows are all still to come.
    evidenceCount = totalEvidenceCount;
    isSingleTouch = isZoomTouch = false;
    if (miniMap) {
        miniMap->isTouchOpen = false;
        miniMap->MiniMapClose(false);
    }
    TraceEvent("retry with 120 s");
}

// Continues the same attempt: unlike Restart it leaves finds, slots and zoom alone and resets only
// the clock, the game-over state and the bonus button.
void MainGame::AdTryStage(int t) {
    if (auto* analytics = Analytics())
        analytics->WhatTimeRewardAdToStage(mainData->episodeNum, mainData->stageNum);
    isRewardClick = false;
    isGameOver = false;
    stageTime = restTime = t;
    fRestTime = float(t);
    StopTimeBonusPulse();
    TraceEvent("continue with " + std::to_string(t) + " s");
}

void MainGame::ClickAdPlusTime() {
    if (auto* analytics = Analytics()) analytics->ClickTimeRewardInPlay();
    StartCoroutine(TimeBonus());
}

// The pause token lives to the end of the coroutine, so the clock stands still through both fades
// and the video.
platform::Coroutine MainGame::TimeBonus() {
    PauseToken pause = Pause();
    BarrierHold barrier = Barrier()->Hold();
    fadeGround->GetNode().SetActive(true);
    co_await platform::TweenAlpha(fadeGround, 1.0f, 0.25f).SetLink(*this);
    // Keeps CalCulateTime from offering the button again while the reward is under way.
    isRewardClick = true;
    // Cleared before ShowReward, so an answer that arrives during that call is not lost.
    isRewardAnswered_ = false;
    // The ad service is persistent and may answer after the stage is gone:
    // the answer holds the stage by handle.
    bool isShown = mainData && mainData->admob &&
                   mainData->admob->ShowReward(
                       Bind(*this, [](MainGame& self, bool isWatched) { self.RewardAnswered(isWatched); }));
    barrier.Release();
    // No video to show: carry on at once as for a video closed early.
    if (!isShown) RewardAnswered(false);
    while (!isRewardAnswered_) co_await platform::NextFrame();
    co_await platform::TweenAlpha(fadeGround, 0.0f, 0.25f).SetLink(*this);
    fadeGround->GetNode().SetActive(false);
    isRewardClick = false;
}

void MainGame::RewardAnswered(bool isWatched) {
    // Counts from the whole seconds left: 12 s become 132 s.
    if (isWatched) AdTryStage(restTime + 120);
    // Set even for an unwatched video, or TimeBonus would wait forever.
    isRewardAnswered_ = true;
}

void MainGame::UseHint() {
    if (auto* analytics = Analytics())
        analytics->WhatUseHintToStage(mainData->episodeNum, mainData->stageNum);
    CheckData* target = nullptr;
    // Takes the first spot in list order that is neither found nor hinted.
    for (CheckData* spot : arrChecks)
        if (!spot->data->isCheck && !spot->data->isHint) {
            target = spot;
            break;
        }
    // With no such spot left the hint stock is not touched.
    if (!target) return;
    // Kept in a member because it must outlast this call: HintViewReset releases it once the view
    // is back at 1x, so no pinch works against the zoom-out.
    hintBarrier_ = Barrier()->Hold();
    if (mainData) mainData->restHintNum -= 1;
    if (soundManager) soundManager->PlaySfxHint();
    target->HintActive();
    TraceEvent("hint on spot " +
               std::to_string(std::find(arrChecks.begin(), arrChecks.end(), target) - arrChecks.begin() + 1));
    // Both pictures shrink over the same half second. This tween keeps scaleSize and the marks in
    // step; the second one runs Trap, so that no frame edge is uncovered on the way.
    platform::TweenScale(Picture(first), {1, 1, 1}, 0.5f)
        .SetLink(*this)
        .OnUpdate(Bind(*this, [](MainGame& self) {
            self.scaleSize = self.Picture(self.first)->LocalScale();
            self.RescaleMarks();
        }));
    StartCoroutine(HintViewReset(platform::TweenScale(Picture(second), {1, 1, 1}, 0.5f)
                                     .SetLink(*this)
                                     .OnUpdate(Bind(*this, [](MainGame& self) { self.Trap(); }))));
}

platform::Coroutine MainGame::HintViewReset(platform::Tween zoomOut) {
    platform::Tween reset = zoomOut;
    co_await reset;
    // Ended or cut short, the view is back at its start and touches are taken again.
    ReturnToStart();
    // Clears what an interrupted touch may have left behind, so the next one starts afresh.
    isTouchUI = false;
    isMove = false;
    hintBarrier_.Release();
}

// Reads scaleSize, so callers must update that first.
void MainGame::RescaleMarks() {
    for (CheckData* spot : arrChecks) spot->SetScale(scaleSize);
    for (Node* mark : listFail) mark->SetLocalScale({kFailScale / scaleSize.x, kFailScale / scaleSize.y, 1});
}

// --- found-spot flight -------------------------------------------------------

void MainGame::CheckAnimation() {
    // Nothing flies when every slot is taken or when Restart has cleared the selection.
    if (std::size_t(checkUIIndex) >= checkSlots.size() || !selectCheck) return;
    platform::Image* slotIcon = checkSlots[std::size_t(checkUIIndex)]->icon;
    slotIcon->sprite = selectCheck->data->sprite;
    Node* icon = &slotIcon->GetNode();
    Vec3 t = Flat(icon->Position());
    Vec3 m = Flat((isFirst ? selectCheck->firstCheck : selectCheck->secondCheck)->Position());
    // Half a unit towards the slot's side, so the icon first swings up and over that way.
    float h = (m.x - t.x) > 0 ? -0.5f : 0.5f;
    // With the spot at (4, 3) and the slot at (0, -1), h is -0.5 and the path runs (3.5, 3.5), (3,
    // 3), (0.5, 0.5), (0, -1).
    std::vector<Vec3> path{
        {m.x + h, m.y + 0.5f, 0},
        {m.x + 2 * h, m.y, 0},
        {t.x + 0.125f * (m.x - t.x), t.y + 0.375f * (m.y - t.y), 0},
        t,
    };
    // The slot's own icon does the flying, so its home position t had to be read before this move.
    icon->SetPosition(m);
    auto& engine = GetEngine();
    if (checkParticle) {
        Node* effect = engine.Instantiate(checkParticle, nullptr);
        effect->SetPosition(m);
        effect->SetLocalScale({1, 1, 1});
        engine.Destroy(effect, 1.0f);
    }
    StartCoroutine(Flight(icon->Id(), std::move(path)));
    // Slots fill in the order of finding, and the next find may take its slot while this icon is
    // still in the air.
    checkUIIndex += 1;
    // The last find stops taps and the clock while its flight plays.
    if (checkedCount == totalCheckCount && evidenceCount == 0) clearPause_ = Pause();
}

platform::Coroutine MainGame::Flight(NodeId iconId, std::vector<Vec3> path) {
    // The icon rests on the found spot for a second. It is looked up by id after each wait, since
    // it may be gone by then.
    co_await platform::WaitForSeconds(1.0f);
    auto& engine = GetEngine();
    Node* icon = engine.Resolve(iconId);
    if (!icon) co_return;
    platform::Tween move = platform::TweenPath(icon, path, 2.0f, 10).SetLink(*this);
    if (pathParticle) {
        Node* trail = engine.Instantiate(pathParticle, icon);
        trail->SetLocalScale({1, 1, 1});
        trail->SetLocalPosition({0, 0, 0});
        // Outlasts the 2 s flight by half a second, so the trail is not cut off at the landing.
        engine.Destroy(trail, 2.5f);
    }
    // An icon gone before it lands (the stage restarted under it) ends its flight.
    if (!co_await move) co_return;
    icon = engine.Resolve(iconId);
    if (!icon) co_return;
    // A landing counts only when this last bounce has run to its end too.
    if (co_await platform::PunchScale(icon, {0.5f, 0.5f, 0}, 0.5f, 1, 1.0f).SetLink(*this)) FlightEnd();
}

void MainGame::FlightEnd() {
    tweenEndCount += 1;
    // Everything must be found, every evidence window closed and every icon landed. Flights can
    // overlap, so with 5 spots only the fifth landing clears the stage.
    if (checkedCount == totalCheckCount && evidenceCount == 0 && tweenEndCount == totalCheckCount)
        GameClear();
}

// --- touches: pan and zoom ---------------------------------------------------

void MainGame::TouchCheck() {
    // Sorts the current touches into a single touch or a pair and copies them for OnTouch. Once
    // isTouchUI is set, a touch stays ignored until a new one begins.
    const auto& input = GetEngine().GetInput();
    int count = input.TouchCount();
    if (count == 0 || count > 2) {
        isSingleTouch = isZoomTouch = false;
    } else if (count == 1 && !isZoomTouch) {
        // Not reached while isZoomTouch is set: the finger left over from a pinch must not turn
        // into a tap. With no finger down the flag falls.
        const auto& t = input.GetTouch(0);
        if (isTouchUI) {
            if (t.phase == TouchPhase::Began) {
                isTouchUI = false;
                singleTouch = t;
                isSingleTouch = true;
            }
        } else {
            singleTouch = t;
            isSingleTouch = true;
        }
    } else if (count == 2) {
        auto takePair = [&] {
            zoomTouch = {input.GetTouch(0), input.GetTouch(1)};
            isZoom = true;
            // A second finger ends any pan in progress.
            isMove = false;
            isSingleTouch = false;
            isZoomTouch = true;
        };
        if (isTouchUI) {
            if (input.GetTouch(0).phase == TouchPhase::Ended &&
                input.GetTouch(1).phase == TouchPhase::Ended) {
                // A pair that began on the UI is taken only as both fingers lift, which lets
                // OnTouch run its closing steps.
                takePair();
                isTouchUI = false;
            }
        } else {
            takePair();
        }
    }
}

void MainGame::OnTouch() {
    TouchCheck();
    if (isSingleTouch && !isTouchUI) {
        const platform::Touch t = singleTouch;
        if (IsOverUi(t.fingerId)) {
            isTouchUI = true;
            isMove = false;
            isSingleTouch = false;
            if (miniMap) miniMap->MiniMapClose(true);
        }
        switch (t.phase) {
            case TouchPhase::Began:
                // At 1x the picture just covers its frame, so there is nothing to pan.
                if (isZoom) isMove = true;
                movePos = ScreenToWorld(t.position);
                moveLength = 0;
                break;
            case TouchPhase::Moved:
                if (isMove) {
                    Move();
                    if (miniMap) miniMap->MiniMapOpen(true);
                }
                // Sums the way travelled, not the distance from the start: 6 out and 6 back make
                // 12, which is over the limit of 10.
                moveLength += glm::length(t.deltaPosition);
                break;
            case TouchPhase::Ended:
                // A tap outside both frames is neither a find nor a miss.
                if (isBoundTouch(t.position)) {
                    if (IsCheckTouch(t.position))
                        ClearCheck();
                    else
                        FailCheck(t.position);
                }
                isMove = false;
                if (miniMap) miniMap->MiniMapClose(true);
                isSingleTouch = false;
                break;
            case TouchPhase::Stationary:
            case TouchPhase::Canceled:
                break;
        }
    }
    if (isZoomTouch && !isTouchUI) {
        if (mainData && mainData->isShowZoomTutorial && zoomTutorial) zoomTutorial->Close();
        auto isPhase = [&](TouchPhase p) { return zoomTouch[0].phase == p || zoomTouch[1].phase == p; };
        if (!isPhase(TouchPhase::Began)) {
            if (isPhase(TouchPhase::Moved)) {
                Zoom();
            } else if (zoomTouch[0].phase == TouchPhase::Ended && zoomTouch[1].phase == TouchPhase::Ended) {
                zoomTouchLength = 0;
                if (miniMap) miniMap->MiniMapClose(true);
                isZoomTouch = false;
            }
        } else {
            for (const auto& t : zoomTouch)
                if (IsOverUi(t.fingerId)) isTouchUI = true;
            // The starting distance between the fingers, against which Zoom measures the first
            // change.
            if (!isTouchUI) zoomTouchLength = glm::distance(zoomTouch[0].position, zoomTouch[1].position);
        }
    }
    // Takes back the isZoom set by TouchCheck if the pinch has not enlarged the picture.
    if (scaleSize.x <= 1) isZoom = false;
}

void MainGame::Move() {
    const auto& input = GetEngine().GetInput();
    if (input.TouchCount() == 0) return;
    Vec3 p = ScreenToWorld(input.GetTouch(0).position);
    Vec3 step = p - movePos;
    step.z = 0;
    // Testing the first picture is enough, since both take the same step. With the frame's left
    // edge at -2 and the picture's at -2.1, a step of 0.3 would bring it to -1.8, inside the
    // frame, so x becomes 0 while y may still move.
    platform::Rect f = first->GetComponent<platform::BoxCollider2D>()->WorldBounds();
    platform::Rect pic = Picture(first)->GetComponent<platform::BoxCollider2D>()->WorldBounds();
    // A step that would uncover the frame is dropped whole on that axis.
    if (step.x > 0 && f.x < pic.x + step.x) step.x = 0;
    if (step.x < 0 && f.XMax() > pic.XMax() + step.x) step.x = 0;
    if (step.y > 0 && f.y < pic.y + step.y) step.y = 0;
    if (step.y < 0 && f.YMax() > pic.YMax() + step.y) step.y = 0;
    for (Node* frame : {first, second}) Picture(frame)->SetPosition(Picture(frame)->Position() + step);
    // Moves on even when a step was dropped, so the picture follows as soon as the finger turns
    // back.
    movePos = p;
}

void MainGame::Zoom() {
    auto& engine = GetEngine();
    float d = glm::distance(zoomTouch[0].position, zoomTouch[1].position);
    Vec3 a = ScreenToWorld(engine.GetInput().PointerPosition());
    Node* p1 = Picture(first);
    Node* p2 = Picture(second);
    Vec3 c1 = Flat(p1->Position());
    Vec3 c2 = Flat(p2->Position());
    Vec3 a1, a2, o;
    // The picture nearer the pointer gives the fixed point, and the other gets the matching one.
    // With centres (0, 3) and (0, -3) and the pointer at (1, 2), a1 is (1, 2), a2 is (1, -4) and o
    // is (-1, 1).
    if (glm::distance(a, c1) <= glm::distance(a, c2)) {
        a1 = a;
        a2 = a - c1 + c2;
        o = c1 - a;
    } else {
        a2 = a;
        a1 = a - c2 + c1;
        o = c2 - a;
    }
    // zoomTouchLength is left as it was, so a slow pinch adds up until it passes the threshold.
    if (std::abs(d - zoomTouchLength) < 0.25f) return;
    scaleSize = p1->LocalScale();
    // Brings the offset to what it would be at 1x; multiplying by the new scale below keeps the
    // fixed point under the pointer.
    o = o / scaleSize.x;
    if (scaleSize.x >= 1 && scaleSize.x <= 3) {
        // Fingers 30 further apart in a 0.02 s frame add 0.12, so 1.5 becomes 1.62.
        float grow = (d - zoomTouchLength) * engine.GetTime().deltaTime * 0.2f;
        scaleSize.x += grow;
        scaleSize.y += grow;
        o = o * scaleSize.x;
    }
    if (scaleSize.x > 3) {
        // The offset was made for the overshooting scale, so it is cut back in the same ratio as
        // the scale.
        o = o / scaleSize.x * 3.0f;
        scaleSize.x = scaleSize.y = 3;
    }
    if (scaleSize.x < 1) {
        o = o / scaleSize.x * 1.0f;
        scaleSize = {1, 1, 1};
    }
    p1->SetLocalScale(scaleSize);
    p2->SetLocalScale(scaleSize);
    RescaleMarks();
    p1->SetPosition(a1 + o);
    p2->SetPosition(a2 + o);
    // Zooming about an off-centre point can pull a picture edge inside its frame.
    Trap();
    if (scaleSize.x <= 1) ReturnToStart();
    zoomTouchLength = d;
}

void MainGame::ReturnToStart() {
    // At 1x a picture covers its frame in exactly one place; the clamps above
    // reach it only up to rounding, which can show a pixel row of backdrop.
    for (Node* frame : {first, second}) Picture(frame)->SetLocalPosition({0, 0, 0});
}

void MainGame::Trap() {
    Node* p1 = Picture(first);
    Node* p2 = Picture(second);
    auto bounds = [](Node* n) { return n->GetComponent<platform::BoxCollider2D>()->WorldBounds(); };
    const platform::Rect f1 = bounds(first);
    const platform::Rect f2 = bounds(second);
    // One edge test: when the first picture's edge has come inside its frame,
    // both pictures are put back against their own frames' edge on that axis.
    // axis 0 is x, 1 is y; isMin picks the left/bottom edge.
    auto clamp = [&](int axis, bool isMin) {
        auto lo = [axis](const platform::Rect& r) { return axis == 0 ? r.x : r.y; };
        auto size = [axis](const platform::Rect& r) { return axis == 0 ? r.width : r.height; };
        // Read afresh for each edge, because the clamp before may have moved the pictures.
        const platform::Rect b1 = bounds(p1), b2 = bounds(p2);
        const bool isInside = isMin ? lo(f1) < lo(b1) : lo(f1) + size(f1) > lo(b1) + size(b1);
        if (!isInside) return;
        auto place = [&](Node* n, const platform::Rect& frame, const platform::Rect& pic) {
            // Relies on the collider being centred on its node. With a frame from -2 to 2 and a
            // picture 6 wide, the left test puts the centre at 1 and the right test at -1.
            float at = isMin ? lo(frame) + size(pic) * 0.5f : lo(frame) + size(frame) - size(pic) * 0.5f;
            Vec3 p = n->Position();
            p[axis] = at;
            n->SetPosition(p);
        };
        place(p1, f1, b1);
        place(p2, f2, b2);
    };
    clamp(0, true);
    clamp(0, false);
    clamp(1, true);
    clamp(1, false);
}

// The manager sits on the MainData node, so a result that is not null also proves mainData is set;
// callers use it without another check.
FireBaseManager* MainGame::Analytics() const {
    return mainData ? mainData->GetNode().GetComponent<FireBaseManager>() : nullptr;
}

void MainGame::TraceEvent(const std::string& what) {
    platform::Trace(GetEngine(), "stage: " + what);
}
