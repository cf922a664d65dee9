/*
 * Plays the change from the previous stage's picture to the new one and then starts the stage.
 * PrevChange stores the layout, loads both pictures, cuts each into an upper and a lower part and
 * starts Change, which runs the fades under a pause token. layout_, upper_ and lower_ carry the
 * data from one to the other, so one change must finish before the next begins.
 */
#include "stage/MainGamePreview.h"

#include "platform/assets/Assets.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/SoundManager.h"
#include "stage/StagePicture.h"

namespace {

constexpr float kDimmedAlpha = 0.78125f;

}  // namespace

void MainGamePreview::Awake() {
    // The overlay starts hidden, so this may run only when it is first shown.
    auto& engine = GetEngine();
    if (!canvas) canvas = platform::Canvas::Find(engine);
    if (!soundManager)
        if (auto* n = engine.Find("SoundManager")) soundManager = n->GetComponent<SoundManager>();
}

std::string MainGamePreview::PreviousPicturePath(const std::string& f) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = f.find('_', start)) != std::string::npos; start = at + 1)
        parts.push_back(f.substr(start, at - start));
    parts.push_back(f.substr(start));
    // A name must have exactly six parts joined by underscores; for any other the result is empty,
    // which PrevChange treats as a missing picture.
    if (parts.size() != 6) return {};
    int n = std::stoi(parts[5]) - 1;
    std::string out = parts[0];
    for (int i = 1; i < 5; ++i) out += "_" + parts[i];
    return out + "_0" + std::to_string(n);
}

void MainGamePreview::PrevChange(const std::string& f, CheckSpotList arrC, int t, int tcc, bool s,
                                 const MainGame::ScriptList& arrS, bool e, const MainGame::ScriptList& arrE) {
    // The member order differs from the parameter order: both flags come before the list pointers.
    // The dialogue lists are kept by address, so they must outlive the change.
    layout_ = {f, std::move(arrC), t, tcc, s, e, &arrS, &arrE};
    GetNode().SetActive(true);
    if (canvas) GetNode().GetRectTransform()->SetSize(canvas->Size());
    backGround->color.a = kDimmedAlpha;

    auto& assets = GetEngine().GetAssets();
    std::string previous = PreviousPicturePath(f);
    auto before = previous.empty() ? nullptr : assets.LoadTexture(previous);
    auto now = assets.LoadTexture(f);
    if (!before || !now) {
        // A missing picture is a content error: the stage does not start.
        GetNode().SetActive(false);
        mainGame->LeaveStage("picture change: '" + (before ? f : previous) +
                             "' is missing or does not decode; the stage cannot start");
        return;
    }
    StagePicture previousPicture = StagePicture::Cut(before);
    StagePicture picture = StagePicture::Cut(now);
    upper_ = picture.upper;
    lower_ = picture.lower;
    firstField->sprite = previousPicture.upper;
    secondField->sprite = previousPicture.lower;
    changeGround->GetNode().SetActive(false);
    backGround->GetNode().SetActive(true);
    StartCoroutine(Change());
}

platform::Coroutine MainGamePreview::Change() {
    // The token lives in the coroutine frame, so destroying the frame early also lifts the pause.
    PauseToken pause = mainGame->Pause();
    // The waits add up to the whole length: 1.0 s here, 0.75 s to cover, 1.0 s to uncover and 1.5
    // s to dim again, 4.25 s in all.
    co_await platform::TweenAlpha(backGround, 0.0f, 0.5f).SetDelay(0.5f).SetLink(*this);
    changeGround->GetNode().SetActive(true);
    changeGround->color.a = 0;
    co_await platform::TweenAlpha(changeGround, 1.0f, 0.25f).SetDelay(0.5f).SetLink(*this);
    if (soundManager) soundManager->PlaySfxMgChange();
    // Swapped while the cover is opaque, so the switch itself is not seen.
    firstField->sprite = upper_;
    secondField->sprite = lower_;
    co_await platform::TweenAlpha(changeGround, 0.0f, 1.0f).SetLink(*this);
    co_await platform::TweenAlpha(backGround, kDimmedAlpha, 0.5f).SetDelay(1.0f).SetLink(*this);
    GetNode().SetActive(false);
    pause.Release();
    // Moved into a local first, so that Load works on values a new PrevChange cannot overwrite.
    Layout l = std::move(layout_);
    mainGame->Load(l.f, std::move(l.arrC), l.t, l.tcc, l.s, *l.arrS, l.e, *l.arrE);
}
