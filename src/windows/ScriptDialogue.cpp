/*
 * Plays a list of dialogue lines as a small state machine driven by taps. ScriptsUpdate picks the
 * step from isFirst, isScriptLoadStart and scriptTween: put a line up, ignore the tap, show the
 * whole text or move on. StartLine brings in the portrait and the bubble at once, and LineStart
 * adds the name and the text after a wait. A derived window supplies the lines, starts them with
 * PlayFromStart and decides in CloseScripts what follows.
 */
#include "windows/ScriptDialogue.h"

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::Color;
using platform::Ease;
using platform::Node;

namespace {

// In the 640-wide canvas; the left portrait hangs from the left edge.
constexpr platform::Vec2 kLeftStart{-300, ScriptDialogue::kPortraitY},
    kRightStart{940, ScriptDialogue::kPortraitY};
constexpr float kLeftX = 0, kRightX = 640;
constexpr float kComeInSeconds = 0.5f;

}  // namespace

void ScriptDialogue::Awake() {
    GameWindow::Awake();
    if (!canvas) canvas = platform::Canvas::Find(GetEngine());
}

std::size_t ScriptDialogue::LanguageIndex() const {
    return mainData ? std::size_t(mainData->currentLanguage) : 0;
}

void ScriptDialogue::CoverCanvas() {
    if (!canvas || !backGround) return;
    auto* rt = backGround->GetNode().GetRectTransform();
    const platform::Vec2 size = canvas->Size();
    rt->SetAnchoredPosition(size * 0.5f);
    rt->SetSizeDelta(size);
}

void ScriptDialogue::PlayFromStart() {
    isShow = false;
    scriptIndex = 0;
    isScriptLoadStart = false;
    MarkOpenUnregistered();
    OpenScripts();
}

void ScriptDialogue::OpenScripts() {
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

void ScriptDialogue::ScriptsUpdate() {
    while (isOpen) {
        const auto& lines = Lines();
        if (scriptIndex >= int(lines.size())) {
            CloseScripts();
            return;
        }
        const auto& line = lines[std::size_t(scriptIndex)];
        if (isFirst) {
            StartLine(line);
            return;
        }
        // StartLine has cleared isFirst but LineStart has not run yet, so there is no typing to
        // cut short and the tap is dropped.
        if (!isScriptLoadStart) return;
        if (scriptTween.IsActive()) {
            scriptTween.Kill();
            scriptText->text = line.script[LanguageIndex()];
            scriptText->visibleCharacters = -1;
            return;
        }
        isFirst = true;
        isScriptLoadStart = false;
        scriptIndex += 1;
    }
}

void ScriptDialogue::StartLine(const ScriptData& line) {
    platform::Image* shown = line.isLeft ? character1 : character2;
    platform::Image* hidden = line.isLeft ? character2 : character1;
    hidden->GetNode().SetActive(false);
    Node* portrait = &shown->GetNode();
    portrait->SetActive(true);
    shown->sprite = line.character.Get();
    // Every line replays the slide and the fade, also for the same speaker.
    platform::KillTweens(portrait);
    portrait->GetRectTransform()->SetAnchoredPosition(line.isLeft ? kLeftStart : kRightStart);
    platform::TweenAnchoredPositionX(portrait, line.isLeft ? kLeftX : kRightX, kComeInSeconds)
        .SetEase(Ease::OutExpo);
    shown->color = Color{1, 1, 1, 0};
    platform::TweenAlpha(shown, 1.0f, kComeInSeconds);
    // The bubble's tail points at the speaker: turned about y for the left side.
    script->SetLocalEulerAngles({0, line.isLeft ? 180.0f : 0.0f, 0});
    script->SetLocalScale({0, 0, 0});
    platform::KillTweens(script);
    platform::TweenScale(script, {1, 1, 1}, kComeInSeconds).SetEase(Ease::OutBack);
    scriptTween.Kill();
    scriptText->text.clear();
    scriptText->visibleCharacters = -1;
    characterName->text.clear();
    // Index and serial are passed by value, because a restart during the wait resets scriptIndex
    // and raises lineSerial_.
    StartCoroutine(LineStart(scriptIndex, ++lineSerial_));
    isFirst = false;
}

platform::Coroutine ScriptDialogue::LineStart(int index, std::uint64_t serial) {
    co_await platform::WaitForSeconds(kLineStartSeconds);
    // If serial 4 is waiting and the dialogue restarts, lineSerial_ becomes 5 and the old reveal
    // ends here. A dialogue closed during the wait gets no text either.
    if (!isOpen || serial != lineSerial_) co_return;
    // The line is looked up again after the wait; a reference kept across it could dangle once the
    // list is replaced, and a shorter list is caught by the check below.
    const auto& lines = Lines();
    if (index >= int(lines.size())) co_return;
    const auto& line = lines[std::size_t(index)];
    const std::size_t language = LanguageIndex();
    characterName->text = line.name[language];
    scriptText->text = line.script[language];
    scriptTween = platform::TweenText(scriptText, kCharsPerSecond).SetEase(Ease::Linear);
    isScriptLoadStart = true;
}

void ScriptDialogue::HideLines() {
    scriptTween.Kill();
    for (Node* n : {&character1->GetNode(), &character2->GetNode(), script, &characterName->GetNode(),
                    &scriptText->GetNode()})
        n->SetActive(false);
    scriptText->text.clear();
    scriptText->visibleCharacters = -1;
    characterName->text.clear();
}
