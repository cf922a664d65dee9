#pragma once

#include <string>
#include <vector>

#include "platform/services/AchievementsScreen.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalRewardedVideo.h"
#include "platform/services/SignInScreen.h"

class MainData;
struct GPGSIds;

// What the local services show of the game, in the player's language: the
// fourteen achievements as the games service's console would list them, and
// the in-house rewarded video's trailer (one released episode after another).
class ServiceTexts {
public:
    // The achievements with an identifier in `ids`, in their order, titled in
    // the current language.
    static std::vector<platform::LocalGamesService::Achievement> Achievements(const MainData& mainData,
                                                                              const GPGSIds& ids);
    // The trailer of a released episode under the game's title; `serial`
    // turns through them.
    static platform::LocalRewardedVideo::Creative Trailer(const MainData& mainData, int serial,
                                                          const std::string& title);
    // The words of the games service's own screens.
    static platform::SignInScreen::Texts SignIn(const MainData& mainData);
    static platform::AchievementsScreen::Texts AchievementsFrame(const MainData& mainData);
};
