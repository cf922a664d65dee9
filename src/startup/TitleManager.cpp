/*
 * Runs the title screen from its opening fade to the loading scene. Awake finds the shared
 * objects, Start puts the art in and launches Intro, and OfferStart then opens the screen to
 * input. The button handlers all pass through BeginLeaving, which lets one of them through; the
 * coroutine it starts fades to black, stops the light tweens and loads the next scene. Tweens are
 * linked to this object, and most of the object pointers may be null.
 */
#include "startup/TitleManager.h"

#include "data/GameShape.h"
#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Node.h"
#include "platform/core/Trace.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "services/SoundManager.h"
#include "startup/ScenePictures.h"

using namespace platform;

// Defined here, where ScenePictures is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TitleManager::TitleManager() = default;
TitleManager::~TitleManager() = default;

void TitleManager::Awake() {
    Engine& engine = GetEngine();
    if (Camera* camera = Camera::Main(engine))
        camera->orthographicSize = Camera::HalfHeightFor(engine.GetScreen());
    if (!canvas) canvas = Canvas::Find(engine);
    if (Node* node = engine.Find("MainData")) mainData = node->GetComponent<MainData>();
    if (Node* node = engine.Find("SoundManager")) soundManager = node->GetComponent<SoundManager>();
    SetActive(google, false);
    SetActive(guest, false);
}

void TitleManager::SetActive(Node* node, bool isActive) {
    if (node) node->SetActive(isActive);
}

void TitleManager::Start() {
    // Waits for whatever is still decoding, so it must come before Intro lifts the black cover;
    // otherwise images would show as flat colours.
    if (pictures) pictures->ApplyAll();
    const Vec2 size = canvas ? canvas->Size() : Vec2(Canvas::kReferenceWidth, 960);
    for (Component* full : {static_cast<Component*>(touchBarrier), static_cast<Component*>(fadeGround)})
        if (full) full->GetNode().GetComponent<RectTransform>()->SetSizeDelta(size);
    if (next)
        if (auto* rect = next->GetComponent<RectTransform>()) rect->SetSizeDelta(size);
    // Takes the touches during the intro; OfferStart lowers it.
    if (touchBarrier) SetActive(&touchBarrier->GetNode(), true);
    if (fadeGround) SetActive(&fadeGround->GetNode(), true);
    if (soundManager) soundManager->PlayBgmStage();
    StartCoroutine(Intro());
}

Coroutine TitleManager::Intro() {
    co_await TweenAlpha(fadeGround, 0, 0.5f).SetLink(*this);
    if (fadeGround) SetActive(&fadeGround->GetNode(), false);

    // Started without co_await, so the lights brighten side by side while the logo moves.
    StartCoroutine(GlowThenPulse(&bgTween, backGroundEffect, 5, 0.5f));
    mtTween = TweenAlpha(middleTowerRightLight, 1, 4).SetDelay(1).SetEase(Ease::InOutQuad).SetLink(*this);
    StartCoroutine(GlowThenPulse(&ilTween, ianLight, 5, 0));
    if (titleIcon) {
        for (const auto& piece : titleIcon->GetNode().Children())
            if (auto* image = piece->GetComponent<Image>()) TweenAlpha(image, 1, 0.5f).SetLink(*this);
        // The logo rests below any cut-out, as everything hung from the top edge.
        const float unsafe = canvas ? canvas->UnsafeHeight() : 0;
        // Y runs negative downwards from the top edge: a rest of -420 with an unsafe height of 40
        // ends at -460.
        tiTween = TweenAnchoredPositionY(&titleIcon->GetNode(), logoRestY - unsafe, 1).SetLink(*this);
    }
    // Only the logo's one-second slide is awaited. The prompt therefore appears while the
    // five-second glows are still rising.
    co_await tiTween;
    OfferStart();
}

Coroutine TitleManager::GlowThenPulse(Tween* slot, Image* light, float seconds, float pulseLow) {
    *slot = TweenAlpha(light, 1, seconds).SetEase(Ease::InOutQuad).SetLink(*this);
    const bool isDone = co_await *slot;
    // A glow that was cut short ends the coroutine here; otherwise an endless pulse could start
    // after StopTweens.
    if (!isDone) co_return;
    *slot =
        TweenAlpha(light, pulseLow, 2).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad).SetLink(*this);
}

void TitleManager::OfferStart() {
    if (isLeaving_) return;
    // Without MainData the tap prompt is used, as on later starts.
    if (mainData && mainData->isShowButton) {
        SetActive(guest, true);
        SetActive(google, true);
    } else {
        SetActive(next, true);
        SetActive(tabToStart, true);
        // The builder leaves the prompt at scale 0.9, so it swells to 1 and back, one second each
        // way, without end.
        if (tabToStart)
            TweenScale(tabToStart, {1, 1, 1}, 1)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::InOutQuad)
                .SetLink(*this);
    }
    if (touchBarrier) SetActive(&touchBarrier->GetNode(), false);
    isWaiting_ = true;
}

bool TitleManager::BeginLeaving() {
    // Refuses input before OfferStart has run and after a first choice. isLeaving_ is never
    // cleared, so leaving happens once per title scene.
    if (isLeaving_ || !isWaiting_) return false;
    isLeaving_ = true;
    isWaiting_ = false;
    if (touchBarrier) SetActive(&touchBarrier->GetNode(), true);
    return true;
}

void TitleManager::StopTweens() {
    for (Tween* tween : {&bgTween, &mtTween, &ilTween, &tiTween}) tween->Kill();
}

void TitleManager::GuestLogin() {
    if (BeginLeaving()) StartCoroutine(Choose(guest, false));
}

void TitleManager::GoogleLogin() {
    if (BeginLeaving()) StartCoroutine(Choose(google, true));
}

Coroutine TitleManager::Choose(Node* button, bool isGoogleLogin) {
    Trace(GetEngine(), isGoogleLogin ? "title: sign-in chosen" : "title: guest chosen");
    if (soundManager) soundManager->PlaySfxButton();
    co_await PunchScale(button, {0.15f, 0.15f, 0.15f}, 0.5f, 1, 1).SetLink(*this);
    // Intro switched the cover off at alpha 0, so it has to be active again before it can fade in.
    if (fadeGround) SetActive(&fadeGround->GetNode(), true);
    co_await TweenAlpha(fadeGround, 1, 0.5f).SetLink(*this);
    // The lights keep pulsing through the fade and stop once the screen is black.
    StopTweens();
    if (touchBarrier) SetActive(&touchBarrier->GetNode(), false);
    if (mainData) {
        // Stored and saved before the scene changes, since the sign-in happens in the loading
        // scene.
        mainData->isGoogleLogin = isGoogleLogin;
        mainData->DataSave();
    }
    GetEngine().LoadScene(game::scenes::kLoading);
}

void TitleManager::Login() {
    if (BeginLeaving()) StartCoroutine(TapToStart());
}

Coroutine TitleManager::TapToStart() {
    Trace(GetEngine(), "title: tap to start");
    co_await WaitForSeconds(0.5f);
    // Unlike in Choose, the lights freeze before the fade; with the half-second wait, loading
    // begins about a second after the tap.
    StopTweens();
    if (fadeGround) SetActive(&fadeGround->GetNode(), true);
    co_await TweenAlpha(fadeGround, 1, 0.5f).SetLink(*this);
    GetEngine().LoadScene(game::scenes::kLoading);
}
