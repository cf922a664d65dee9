#pragma once

#include <array>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/device/AudioSource.h"

class MainData;

// Music and sound effects, on the persistent node "SoundManager". Every effect
// restarts from its beginning (never layers); every music call swaps the one
// music player's clip. Each frame the players follow the player's settings:
// a muted player keeps playing silently, so unmuting resumes where it is.
class SoundManager : public platform::Behaviour {
public:
    // Makes the persistent "SoundManager" node with its sixteen players.
    static SoundManager* Create(platform::Engine& engine);

    void Awake() override;
    void Update() override;

    void PlayBgmPrologue();
    void PlayBgmStage();
    void PlayBgmMain();
    void StopBgm();

    void PlaySfxButton();
    void PlaySfxEvidenceFind();
    void PlaySfxPaper();
    void PlaySfxStageClear();
    void PlaySfxStageOver();
    void PlaySfxFail();
    void PlaySfxMgChange();
    void PlaySfxCheck();
    void PlaySfxHint();
    void PlaySfxClock();
    void StopSfxClock();
    void PlaySfxClockAlarm();
    void StopSfxClockAlarm();
    void PlaySfxRain();
    void StopSfxRain();
    void PlaySfxThunder();
    void PlaySfxAudience();
    void StopSfxAudience();

    MainData* mainData = nullptr;
    platform::AudioSource* bgm = nullptr;
    // Music clips (asset paths).
    std::string bgm_prologue = "Sounds/bgm_prologue";
    std::string bgm_stageSelect = "Sounds/bgm_stageSelect";
    std::string bgm_mainGame = "Sounds/bgm_mainGame";
    platform::AudioSource* sfx_button = nullptr;
    platform::AudioSource* sfx_evidenceFind = nullptr;
    platform::AudioSource* sfx_paper = nullptr;
    platform::AudioSource* sfx_stageClear = nullptr;
    platform::AudioSource* sfx_stageOver = nullptr;
    platform::AudioSource* sfx_fail = nullptr;
    platform::AudioSource* sfx_mgchange = nullptr;
    platform::AudioSource* sfx_check = nullptr;
    platform::AudioSource* sfx_hint = nullptr;
    platform::AudioSource* sfx_clock = nullptr;
    platform::AudioSource* sfx_clockAlarm = nullptr;
    platform::AudioSource* sfx_rain = nullptr;
    platform::AudioSource* sfx_thunder = nullptr;
    platform::AudioSource* sfx_audience = nullptr;

    // The fourteen effect players in declaration order.
    std::array<platform::AudioSource*, 14> Effects() const;
    // The music clip now set on bgm, or empty.
    const std::string& CurrentBgm() const { return bgm->clipPath; }

private:
    void PlayBgm(const std::string& clip);
    static void Restart(platform::AudioSource* player);
};
