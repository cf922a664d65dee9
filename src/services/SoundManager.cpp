/*
 * Plays the game's music through one player and each sound effect through a player of its own. The
 * kEffects table drives the effects: Create builds a player from each row and stores it in the
 * field the row names, and Effects reads the same fields back. Update then copies the music and
 * sound settings from MainData to the players' mute flags every frame. The public play and stop
 * methods are thin calls to PlayBgm, Restart or Stop.
 */
#include "services/SoundManager.h"

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/device/Audio.h"

using platform::AudioSource;

namespace {

// The member pointer says which SoundManager field a row belongs to, so one loop can fill the
// fields and another can read them without naming each.
struct EffectSpec {
    AudioSource* SoundManager::*player;
    const char* clip;
    bool loop;
    float volume;
};

// Clips, loops and volumes of the effects. The clock, the alarm, the rain and
// the audience loop until stopped.
const EffectSpec kEffects[] = {
    {&SoundManager::sfx_button, "Sounds/sfx_button", false, 0.8f},
    {&SoundManager::sfx_evidenceFind, "Sounds/sfx_evidenceFind", false, 1.0f},
    {&SoundManager::sfx_paper, "Sounds/sfx_paper", false, 0.9f},
    {&SoundManager::sfx_stageClear, "Sounds/sfx_stageClear", false, 1.0f},
    {&SoundManager::sfx_stageOver, "Sounds/sfx_stageOver", false, 1.0f},
    {&SoundManager::sfx_fail, "Sounds/sfx_fail", false, 0.9f},
    {&SoundManager::sfx_mgchange, "Sounds/sfx_mgchange", false, 1.0f},
    {&SoundManager::sfx_check, "Sounds/sfx_check", false, 1.0f},
    {&SoundManager::sfx_hint, "Sounds/sfx_hint", false, 1.0f},
    {&SoundManager::sfx_clock, "Sounds/sfx_clock", true, 0.8f},
    {&SoundManager::sfx_clockAlarm, "Sounds/sfx_clockAlarm", true, 0.6f},
    {&SoundManager::sfx_rain, "Sounds/sfx_rain", true, 0.7f},
    {&SoundManager::sfx_thunder, "Sounds/sfx_thunder", false, 1.0f},
    {&SoundManager::sfx_audience, "Sounds/sfx_audience", true, 0.6f},
};

}  // namespace

// Update and the play methods use the players without a null check, so a SoundManager has to be
// made here, not by adding the component to a node by itself.
SoundManager* SoundManager::Create(platform::Engine& engine) {
    platform::Node* node = engine.CreateNode("SoundManager");
    engine.DontDestroyOnLoad(node);
    auto* sm = node->AddComponent<SoundManager>();
    // One node per player keeps the players' clocks apart and easy to inspect.
    platform::Node* music = node->CreateChild("bgm");
    sm->bgm = music->AddComponent<AudioSource>();
    sm->bgm->isMusic = true;
    sm->bgm->loop = true;
    sm->bgm->volume = 0.7f;
    for (const EffectSpec& e : kEffects) {
        std::string clip = e.clip;
        // The child node is named after the last part of the path: "Sounds/sfx_rain" gives
        // "sfx_rain". A path without a slash would give the whole text, as npos + 1 wraps to 0.
        platform::Node* child = node->CreateChild(clip.substr(clip.rfind('/') + 1));
        AudioSource* player = child->AddComponent<AudioSource>();
        player->clipPath = clip;
        player->loop = e.loop;
        player->volume = e.volume;
        sm->*(e.player) = player;
    }
    return sm;
}

// A first try only; Update repeats the search for as long as mainData is null.
void SoundManager::Awake() {
    if (platform::Node* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
}

// The size 14 has to match the number of rows in kEffects. With fewer rows the loop would read
// past the table; a row beyond the fourteenth would get a player that Update never mutes.
std::array<AudioSource*, 14> SoundManager::Effects() const {
    std::array<AudioSource*, 14> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = this->*(kEffects[i].player);
    return out;
}

void SoundManager::Update() {
    if (!mainData) {
        // MainData may be made after this node on some start paths.
        if (platform::Node* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
        if (!mainData) return;
    }
    // Written anew each frame, so a changed setting is heard from the next Update, and a mute set
    // elsewhere on these players does not last.
    bgm->mute = !mainData->isMusicOn;
    for (AudioSource* player : Effects()) player->mute = !mainData->isSoundOn;
}

void SoundManager::Restart(AudioSource* player) {
    player->Stop();
    player->Play();
}

// The clip is changed while the player is stopped. There is no comparison with the current clip,
// so asking for the music already playing starts it over.
void SoundManager::PlayBgm(const std::string& clip) {
    bgm->Stop();
    bgm->clipPath = clip;
    bgm->Play();
}

void SoundManager::PlayBgmPrologue() {
    PlayBgm(bgm_prologue);
}
void SoundManager::PlayBgmStage() {
    PlayBgm(bgm_stageSelect);
}
void SoundManager::PlayBgmMain() {
    PlayBgm(bgm_mainGame);
}
// The clip path stays set, so CurrentBgm still names the last music after a stop.
void SoundManager::StopBgm() {
    bgm->Stop();
}

void SoundManager::PlaySfxButton() {
    Restart(sfx_button);
}
void SoundManager::PlaySfxEvidenceFind() {
    Restart(sfx_evidenceFind);
}
void SoundManager::PlaySfxPaper() {
    Restart(sfx_paper);
}
void SoundManager::PlaySfxStageClear() {
    Restart(sfx_stageClear);
}
void SoundManager::PlaySfxStageOver() {
    Restart(sfx_stageOver);
}
void SoundManager::PlaySfxFail() {
    Restart(sfx_fail);
}
void SoundManager::PlaySfxMgChange() {
    Restart(sfx_mgchange);
}
void SoundManager::PlaySfxCheck() {
    Restart(sfx_check);
}
void SoundManager::PlaySfxHint() {
    Restart(sfx_hint);
}
// Each call starts the loop over, so calling this every frame would hold it at its beginning.
// ClockManager guards the call with a flag for that reason.
void SoundManager::PlaySfxClock() {
    Restart(sfx_clock);
}
// ClockManager calls this on every paused frame, so it has to stay harmless when the clock is
// already silent.
void SoundManager::StopSfxClock() {
    sfx_clock->Stop();
}
void SoundManager::PlaySfxClockAlarm() {
    Restart(sfx_clockAlarm);
}
void SoundManager::StopSfxClockAlarm() {
    sfx_clockAlarm->Stop();
}
void SoundManager::PlaySfxRain() {
    Restart(sfx_rain);
}
void SoundManager::StopSfxRain() {
    sfx_rain->Stop();
}
void SoundManager::PlaySfxThunder() {
    Restart(sfx_thunder);
}
void SoundManager::PlaySfxAudience() {
    Restart(sfx_audience);
}
void SoundManager::StopSfxAudience() {
    sfx_audience->Stop();
}
