#pragma once

#include <array>
#include <string_view>

#include "data/Language.h"
#include "menu/IReviewPrompt.h"
#include "platform/core/Behaviour.h"
#include "stage/TouchBarrier.h"

namespace platform {
class Canvas;
class Image;
class Node;
class Text;
}  // namespace platform
class MainData;

// The prompt that asks the player, once, for a review in the app store after
// the return from an episode's last stage: a portrait slides in beside a
// panel that scales up over a backdrop. Not on the window stack; its touch
// barrier blocks the scene while it moves.
class SS_Review : public platform::Behaviour, public IReviewPrompt {
public:
    void Awake() override;
    void OnDestroy() override;

    void Open() override;
    void Close();
    // Opens the app's store page (a setting) through the device, then Close.
    void ClickGo();

    // Only an https address with a host is handed to the device: the address
    // comes from a settings file, and the device would open whatever it is given.
    static bool IsStoreAddress(std::string_view address);

    // The prompt in each language, by Language.
    static constexpr std::array<std::string_view, kLanguageCount> scripts = {
        "Do you like our game? Please write a review!",
        "저희 게임이 마음에 드셨다면 리뷰를 남겨 주세요!",
        "このゲームが気に入ったらレビューをお願いします！",
        " Aimez-vous notre jeu\u00a0? Merci de laisser un avis\u00a0!",
        "¿Te gusta nuestro juego? ¡Envíanos tus comentarios!",
        "Вам нравится наша игра? Оставьте свой отзыв!",
        "Gefällt dir unser Spiel? Bitte schreibe eine Bewertung!",
    };

    // The portrait's horizontal anchored position shown and put away.
    static constexpr float kPortraitShownX = 165;
    static constexpr float kPortraitAwayX = 515;

    platform::Image* rachel = nullptr;
    platform::Image* backGround = nullptr;
    platform::Node* window = nullptr;
    platform::Node* touchBarrier = nullptr;
    platform::Text* script = nullptr;
    MainData* mainData = nullptr;
    platform::Canvas* canvas = nullptr;

private:
    void SetBarrier(bool isRaised);
    platform::Coroutine Opening();
    platform::Coroutine Closing();

    BarrierHold barrier_;
};
