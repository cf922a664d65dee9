/*
 * Decides at startup between the prologue and the title scene, and plays the prologue. Awake finds
 * the shared services, Start lays out the screen, fills in the texts and lets MainData::Load
 * settle which way to go, and PlayScenes then walks a table of five scenes, running each one's
 * prepare and animate steps between two fades of its cover. The animate methods only start tweens
 * and return; the timing of the whole rests on the waits in PlayScenes. Skip runs its own
 * coroutine beside it, and the tweens are linked to this component.
 */
#include "startup/PrologueManager.h"

#include <cmath>

#include "data/GameShape.h"
#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Trace.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "services/SoundManager.h"
#include "startup/ScenePictures.h"

using namespace platform;

namespace {

// Passes a missing component on as a null node instead of calling GetNode through a null pointer,
// which would be undefined behaviour.
Node* NodeOf(Component* component) {
    return component ? &component->GetNode() : nullptr;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// ScenePictures, and the unique_ptr needs the complete type to delete it.
PrologueManager::PrologueManager() = default;
PrologueManager::~PrologueManager() = default;

void PrologueManager::Awake() {
    Engine& engine = GetEngine();
    canvas = Canvas::Find(engine);
    if (Node* node = engine.Find("MainData")) mainData = node->GetComponent<MainData>();
    if (Node* node = engine.Find("SoundManager")) soundManager = node->GetComponent<SoundManager>();
    // Replaces whatever size was set on these fields before Awake; Start scales from these values.
    skipSize_x = kSkipWidth;
    skipSize_y = kSkipHeight;
}

void PrologueManager::Start() {
    const Vec2 size = canvas ? canvas->Size() : Vec2(Canvas::kReferenceWidth, 960);
    const float w = size.x, h = size.y;

    // The skip button grows with the canvas and keeps 25 units from the top
    // right corner, below any cut-out.
    const Vec2 skipSize(skipSize_x * w / Canvas::kReferenceWidth, skipSize_y * h / 960.0f);
    // Width and height scale separately: a 640 x 960 canvas gives 150 x 50, a 1280 x 960 one 300 x
    // 50. The position adds half the size to the margin, so on the reference canvas it is (-100,
    // -50), lowered further by the unsafe height.
    if (skip) {
        skip->SetSizeDelta(skipSize);
        const float unsafe = canvas ? canvas->UnsafeHeight() : 0;
        skip->SetAnchoredPosition({-(skipSize.x * 0.5f + 25), -(skipSize.y * 0.5f + 25) - unsafe});
    }
    // The font follows the canvas width in whole units: 35 at 640, and 39 at 720, where 39.375 is
    // cut off.
    if (skipFont) {
        // Some languages' word for it runs longer than the pill: it shrinks to fit.
        skipFont->fontSize = std::trunc(w * 35 / Canvas::kReferenceWidth);
        ui::ShrinkToFit(skipFont, skipFont->fontSize * 0.5f);
    }

    const float scale = w * kSceneScalePerUnit;
    for (Node* scene : {scene1, scene2, scene3, scene4, scene5})
        if (scene) scene->SetLocalScale({scale, scale, 1});
    for (Image* full : {backGround, skipFade})
        if (full) full->GetNode().GetComponent<RectTransform>()->SetSizeDelta(size);

    // The order has to match prologueDatas, as block k goes to text k: two blocks for scene 1,
    // then one for each later scene.
    const std::array<Text*, kTextBlocks> texts{scene1_text1, scene1_text2, scene2_text,
                                               scene3_text,  scene4_text,  scene5_text};
    if (mainData) {
        language = int(mainData->currentLanguage);
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (texts[k] && k < mainData->prologueDatas.size())
                texts[k]->text = mainData->prologueDatas[k].script[std::size_t(language)];
        // A short catalogue is only reported: the loop above stops at its end, the remaining texts
        // keep what they were built with, and the prologue can still play.
        if (mainData->prologueDatas.size() < texts.size())
            GetEngine().GetLog().Warning("prologue: the catalogue has " +
                                         std::to_string(mainData->prologueDatas.size()) +
                                         " text blocks; the prologue shows six");
        // isShowPrologue is read right after this call, so Load must have settled it by the time
        // it returns.
        mainData->Load();
    }
    // A missing MainData takes the same way out as an existing save. The return keeps the music
    // and PlayScenes from starting once the title has been asked for.
    if (!mainData || !mainData->isShowPrologue) {
        Trace(GetEngine(), "prologue: a save exists, on to the title");
        GetEngine().LoadScene(game::scenes::kTitle);
        return;
    }
    Trace(GetEngine(), "prologue: plays");
    if (soundManager) soundManager->PlayBgmPrologue();
    StartCoroutine(PlayScenes());
}

// Plays the scenes strictly one after another. Scenes 1 to 4 take 1 s of fading in, 6 s of hold
// and 1 s of fading out, and scene 5 fades out over 3 s, so the whole runs for about 4 x 8 + 10 =
// 42 seconds.
Coroutine PrologueManager::PlayScenes() {
    struct Frame {
        Node* scene;
        Image* cover;
        // May be null for a scene with nothing to start early; animate is called unchecked and
        // must be set.
        void (PrologueManager::*prepare)();
        void (PrologueManager::*animate)();
        float fadeOut;
    };
    const std::array<Frame, 5> frames{{
        {scene1, scene1_fadeGround, &PrologueManager::PrepareScene1, &PrologueManager::AnimateScene1, 1},
        {scene2, scene2_fadeGround, nullptr, &PrologueManager::AnimateScene2, 1},
        {scene3, scene3_fadeGround, nullptr, &PrologueManager::AnimateScene3, 1},
        {scene4, scene4_fadeGround, &PrologueManager::PrepareScene4, &PrologueManager::AnimateScene4, 1},
        {scene5, scene5_fadeGround, nullptr, &PrologueManager::AnimateScene5, 3},
    }};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        currentScene_ = int(i) + 1;
        Trace(GetEngine(), "prologue: scene " + std::to_string(currentScene_));
        if (frame.scene) frame.scene->SetActive(true);
        // Runs in the same step as the activation and the blackening of the cover, with no wait
        // between them, so no frame shows the scene half set up.
        if (frame.prepare) (this->*frame.prepare)();
        if (frame.cover) frame.cover->color = Color::Black();
        if (i == 0 && pictures) {
            // The first frame goes out under the opaque cover while the art
            // decodes, scene 1's first and the later scenes' after it.
            pictures->Start();
            co_await NextFrame();
        }
        // Comes before the fade, so the pictures are put in place while the cover is still opaque.
        // The group index counts from 0, unlike currentScene_.
        if (pictures) pictures->Apply(int(i));
        // The animations start only after this fade has finished, so their delays count from the
        // moment the scene is fully uncovered.
        co_await TweenAlpha(frame.cover, 0, 1).SetLink(*this);
        (this->*frame.animate)();
        co_await WaitForSeconds(kSceneHold);
        co_await TweenAlpha(frame.cover, 1, frame.fadeOut).SetLink(*this);
        // Both sounds last through the fade-out and stop once the cover is closed. The rain was
        // started by PrepareScene4, the audience by AnimateScene3.
        if (soundManager && frame.scene == scene3) soundManager->StopSfxAudience();
        if (soundManager && frame.scene == scene4) soundManager->StopSfxRain();
        if (frame.scene) frame.scene->SetActive(false);
    }
    currentScene_ = 0;
    if (soundManager) soundManager->StopBgm();
    GetEngine().LoadScene(game::scenes::kTitle);
}

void PrologueManager::Skip() {
    // The flag is never reset, so further presses during the fade neither restart it nor load the
    // title twice.
    if (isSkipping_) return;
    isSkipping_ = true;
    Trace(GetEngine(), "prologue: skipped in scene " + std::to_string(currentScene_));
    StartCoroutine(SkipToTitle());
}

Coroutine PrologueManager::SkipToTitle() {
    // PrepareScene1 left this cover switched off and fully transparent, so it has to be activated
    // before its alpha can be seen rising. The button's punch lasts 0.5 s and is not awaited; it
    // ends inside the one-second fade.
    if (skipFade) skipFade->GetNode().SetActive(true);
    PunchScale(NodeOf(skip), {0.15f, 0.15f, 0}, 0.5f, 1, 1).SetLink(*this);
    if (soundManager) soundManager->PlaySfxButton();
    // The running scene goes on under the cover.
    co_await TweenAlpha(skipFade, 1, 1).SetLink(*this);
    GetEngine().LoadScene(game::scenes::kTitle);
}

// Ties a sound to the end of a tween, delay included: the girl's fade in scene 3 has a delay of 1
// s and a length of 1 s, so the audience is heard at 2 s.
Coroutine PrologueManager::SoundWhenDone(Tween tween, SceneSound sound) {
    // Kept in a local first: GCC 12 miscompiles a branch on co_await directly.
    // (A member-function pointer kept in the frame trips its uninitialised-use
    // analysis under the sanitizers, hence the plain enum.)
    const bool isDone = co_await tween;
    if (isDone) PlaySceneSound(sound);
}

void PrologueManager::PlaySceneSound(SceneSound sound) {
    if (!soundManager) return;
    switch (sound) {
        case SceneSound::Audience:
            soundManager->PlaySfxAudience();
            break;
        case SceneSound::Thunder:
            soundManager->PlaySfxThunder();
            break;
    }
}

// Fade and move share delay and length so that they end together, at delay + 2 s. With the longest
// delay used here, 2 s, a text stands in place at 4 s, inside the 6 s hold.
void PrologueManager::RevealText(Text* text, float y, float delay) {
    TweenAlpha(text, 1, 2).SetDelay(delay).SetLink(*this);
    TweenAnchoredPositionY(NodeOf(text), y, 2).SetDelay(delay).SetLink(*this);
}

// Puts the skip cover into the state SkipToTitle starts from: inactive, with an alpha of 0 to fade
// up from.
void PrologueManager::PrepareScene1() {
    if (!skipFade) return;
    skipFade->GetNode().SetActive(false);
    skipFade->color = Color::Clear();
}

void PrologueManager::AnimateScene1() {
    RevealText(scene1_text1, 100, 0);
    // The delay equals the first text's running time, so the second begins when the first has
    // settled.
    RevealText(scene1_text2, -100, 2);
}

void PrologueManager::AnimateScene2() {
    TweenAlpha(scene2_backGround, 1, 2).SetLink(*this);
    TweenAnchoredPositionY(NodeOf(scene2_backGround), 0, 2).SetLink(*this);
    TweenAlpha(scene2_cubic, 1, 2).SetLink(*this);
    // Waits for the 2 s fade-in, then drifts between its built position and 250, 3 s each way,
    // until the scene is over.
    TweenAnchoredPositionY(NodeOf(scene2_cubic), 250, 3)
        .SetDelay(2)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutQuad)
        .SetLink(*this);
    RevealText(scene2_text, -575, 2);
}

void PrologueManager::AnimateScene3() {
    TweenAlpha(scene3_light, 1, 1).SetLink(*this);
    // The delay is the length of the fade above, so the two tweens do not work on the same alpha
    // at once. From then on the light pulses between 1 and 0.8.
    TweenAlpha(scene3_light, 0.8f, 2)
        .SetDelay(1)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .SetLink(*this);
    TweenAlpha(scene3_rope, 1, 1).SetLink(*this);
    TweenAlpha(scene3_people1, 1, 0.5f).SetDelay(0.5f).SetLink(*this);
    StartCoroutine(
        SoundWhenDone(TweenAlpha(scene3_girl, 1, 1).SetDelay(1).SetLink(*this), SceneSound::Audience));
    // Opposite angles make the balloons sway against each other. The sway starts at 2 s, just as
    // their fade, 1 s long after a delay of 1 s, is complete.
    for (auto [balloon, angle] :
         {std::pair{scene3_redBalloon, -10.0f}, std::pair{scene3_blueBalloon, 10.0f}}) {
        TweenAlpha(balloon, 1, 1).SetDelay(1).SetLink(*this);
        TweenRotation(NodeOf(balloon), {0, 0, angle}, 3)
            .SetDelay(2)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine)
            .SetLink(*this);
    }
    RevealText(scene3_text, -575, 2);
}

void PrologueManager::PrepareScene4() {
    // PlayScenes calls this before uncovering the scene, so rain is heard and already flickering
    // as the cover opens. The flicker needs each layer built at the alpha opposite to its target:
    // rain1 at 0 and rain2 at 1.
    if (soundManager) soundManager->PlaySfxRain();
    // The two layers of each pair run in opposite phase, so the rain flickers.
    for (auto [layer, alpha, seconds] :
         {std::tuple{scene4_rain1, 1.0f, 0.1f}, std::tuple{scene4_rain2, 0.0f, 0.1f},
          std::tuple{scene4_rainfall1, 1.0f, 0.25f}, std::tuple{scene4_rainfall2, 0.0f, 0.25f}})
        TweenAlpha(layer, alpha, seconds)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutQuad)
            .SetLink(*this);
}

// The strike is a chain of delays: the lightning grows from 1 s to 1.1 s, its end sets off the
// thunder and the light, and the spark follows at 1.2 s. Changing the lightning's delay or length
// moves the thunder with it, but not the light, the spark or the noise.
void PrologueManager::AnimateScene4() {
    StartCoroutine(SoundWhenDone(TweenScale(NodeOf(scene4_lightning), {0.2f, 0.2f, 0}, 0.1f)
                                     .SetDelay(1)
                                     .SetEase(Ease::OutBounce)
                                     .SetLink(*this),
                                 SceneSound::Thunder));
    TweenScale(NodeOf(scene4_light), {0.25f, 0.25f, 0}, 0.5f)
        .SetDelay(1.1f)
        .SetEase(Ease::OutBounce)
        .SetLink(*this);
    TweenScale(NodeOf(scene4_spark), {0.2f, 0.2f, 0}, 0.1f)
        .SetDelay(1.2f)
        .SetEase(Ease::OutBack)
        .SetLink(*this);
    TweenAlpha(scene4_sonyeo, 0, 1).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad).SetLink(*this);
    TweenAnchoredPositionY(NodeOf(scene4_chas), 275, 2)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutQuad)
        .SetLink(*this);
    // The noise peaks at 1.1 s, as the lightning reaches full size. The second tween starts
    // exactly there and fades it out by 5.1 s, before the hold ends.
    TweenAlpha(scene4_noise, 1, 0.1f).SetDelay(1).SetLink(*this);
    TweenAlpha(scene4_noise, 0, 4).SetDelay(1.1f).SetLink(*this);
    RevealText(scene4_text, -575, 2);
}

// Everything here is done by 4 s; the finished picture then stands for the rest of the hold and
// the longer closing fade.
void PrologueManager::AnimateScene5() {
    TweenAlpha(scene5_backGround, 1, 1).SetLink(*this);
    TweenScale(NodeOf(scene5_backGround), {0.175f, 0.175f, 0}, 1).SetLink(*this);
    RevealText(scene5_text, -575, 2);
}
