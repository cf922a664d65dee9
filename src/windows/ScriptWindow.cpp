/*
 * Steps through a list of dialogue lines as a small state machine driven by taps. Load copies the
 * lines and OpenScripts starts the first; after that, taps on the backdrop call ScriptsUpdate.
 * isFirst means the current line has yet to be started, and isScriptLoadStart means its text has
 * begun to type. StartLine animates the portrait and bubble, LineStart types the text half a
 * second later, and HandOver lets the stage go and opens what follows.
 */
#include "windows/ScriptWindow.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "stage/MainGame.h"
#include "windows/GameClearWindow.h"

using platform::Color;
using platform::Ease;
using platform::Node;

namespace {

// Start and rest positions for a canvas 640 wide. The portraits are 300 wide and pivot on their
// outer edge, so -300 puts the left one just outside the screen and 940 does the same on the
// right.
constexpr platform::Vec2 kLeftStart{-300, 500}, kRightStart{940, 500};
constexpr float kLeftX = 0, kRightX = 640;

}  // namespace

void ScriptWindow::Awake() {
    GameWindow::Awake();
    traceName = "script";
    auto& engine = GetEngine();
    if (!mainGame)
        if (Node* n = engine.Find("MainGame")) mainGame = n->GetComponent<MainGame>();
    if (!canvas) canvas = platform::Canvas::Find(engine);
}

int ScriptWindow::Language() const {
    return mainData ? int(mainData->currentLanguage) : 0;
}

void ScriptWindow::Load(const std::vector<MainData::ScriptData>& arr, bool b) {
    HoldStage();
    if (Node* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
    if (canvas) {
        auto* rt = backGround->GetNode().GetRectTransform();
        const platform::Vec2 size = canvas->Size();
        rt->SetAnchoredPosition(size * 0.5f);
        rt->SetSizeDelta(size);
    }
    arrScripts = arr;
    isShow = false;
    scriptIndex = 0;
    isStart = b;
    isScriptLoadStart = false;
    // Has to come before OpenScripts, since ScriptsUpdate does nothing while isOpen is false.
    MarkOpenUnregistered();
    OpenScripts();
}

void ScriptWindow::OpenScripts() {
    isShow = true;
    isFirst = true;
    scriptIndex = 0;
    for (Node* n : {&backGround->GetNode(), &character1->GetNode(), &character2->GetNode(), script,
                    &characterName->GetNode(), &scriptText->GetNode()})
        n->SetActive(true);
    scriptText->text.clear();
    characterName->text.clear();
    ScriptsUpdate();
}

void ScriptWindow::ScriptsUpdate() {
    while (isOpen) {
        if (scriptIndex >= int(arrScripts.size())) {
            CloseScripts();
            return;
        }
        const auto& line = arrScripts[std::size_t(scriptIndex)];
        if (isFirst) {
            StartLine(line);
            return;
        }
        // Ignores taps during the half second before the text appears, so a line cannot be skipped
        // unseen.
        if (!isScriptLoadStart) return;
        if (scriptTween.IsActive()) {
            // The killed tween will not finish the text, so the full line and its visibility are
            // set by hand.
            scriptTween.Kill();
            scriptText->text = line.script[std::size_t(Language())];
            scriptText->visibleCharacters = -1;
            return;
        }
        isFirst = true;
        isScriptLoadStart = false;
        scriptIndex += 1;
    }
}

void ScriptWindow::StartLine(const MainData::ScriptData& line) {
    platform::Image* shown = line.isLeft ? character1 : character2;
    platform::Image* hidden = line.isLeft ? character2 : character1;
    hidden->GetNode().SetActive(false);
    Node* portrait = &shown->GetNode();
    portrait->SetActive(true);
    shown->sprite = line.character.Get();
    // Stops a slide still running from an earlier line, which would otherwise pull the portrait
    // away from its new start.
    platform::KillTweens(portrait);
    portrait->GetRectTransform()->SetAnchoredPosition(line.isLeft ? kLeftStart : kRightStart);
    platform::TweenAnchoredPositionX(portrait, line.isLeft ? kLeftX : kRightX, 0.5f).SetEase(Ease::OutExpo);
    shown->color = Color{1, 1, 1, 0};
    platform::TweenAlpha(shown, 1.0f, 0.5f);
    // The bubble's tail points at the speaker: turned about y for the left side.
    script->SetLocalEulerAngles({0, line.isLeft ? 180.0f : 0.0f, 0});
    script->SetLocalScale({0, 0, 0});
    platform::KillTweens(script);
    platform::TweenScale(script, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack);
    scriptText->text.clear();
    characterName->text.clear();
    StartCoroutine(LineStart(scriptIndex));
    isFirst = false;
}

platform::Coroutine ScriptWindow::LineStart(int index) {
    co_await platform::WaitForSeconds(0.5f);
    // The dialogue may have closed or moved on during the wait, and then this line must not write
    // its text.
    if (!isOpen || index != scriptIndex) co_return;
    const auto& line = arrScripts[std::size_t(index)];
    const auto language = std::size_t(Language());
    characterName->text = line.name[language];
    scriptText->text = line.script[language];
    scriptTween = platform::TweenText(scriptText, kCharsPerSecond).SetEase(Ease::Linear);
    isScriptLoadStart = true;
}

void ScriptWindow::CloseScripts() {
    // Cleared first: the backdrop stays up for another 0.25 s, and taps on it now fall through
    // ScriptsUpdate, while a waiting LineStart gives up.
    isOpen = false;
    for (Node* n : {&character1->GetNode(), &character2->GetNode(), script, &characterName->GetNode(),
                    &scriptText->GetNode()})
        n->SetActive(false);
    scriptText->text.clear();
    characterName->text.clear();
    StartCoroutine(HandOver());
}

platform::Coroutine ScriptWindow::HandOver() {
    co_await platform::WaitForSeconds(0.25f);
    backGround->GetNode().SetActive(false);
    isShow = false;
    TraceWindow("closed");
    ReleaseStage();
    if (isStart) {
        if (mainGame) mainGame->ShowStageWindow();
    } else if (gameClearWindow) {
        gameClearWindow->Open();
    }
}
