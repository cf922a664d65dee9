/*
 * Builds the texts and pictures the local services show, in the player's current language. The
 * tables hold patterns with a placeholder; MainData picks the language, then WithNumber fills in
 * the episode. Episode numbers count from 1 while MainData's episode list is indexed from 0, hence
 * the subtractions.
 */
#include "services/ServiceTexts.h"

#include "data/MainData.h"
#include "services/GPGSIds.h"

namespace {

// {n} stands for the episode number.
const LocalizedText kStartTitle = {"Episode {n} begins",   "에피소드 {n} 시작",     "エピソード{n} 開始",
                                   "Épisode {n} commencé", "Episodio {n} iniciado", "Эпизод {n} начат",
                                   "Episode {n} begonnen"};
// Translations are matched by position, so each table has to list its languages in the same order
// as the others.
const LocalizedText kClearTitle = {"Episode {n} solved", "에피소드 {n} 해결",     "エピソード{n} 解決",
                                   "Épisode {n} résolu", "Episodio {n} resuelto", "Эпизод {n} раскрыт",
                                   "Episode {n} gelöst"};
const LocalizedText kStartText = {
    "Clear the first stage of episode {n}",       "에피소드 {n}의 첫 스테이지 클리어",
    "エピソード{n}の最初のステージをクリア",      "Terminez la première étape de l'épisode {n}",
    "Supera la primera fase del episodio {n}",    "Пройдите первый этап эпизода {n}",
    "Schließe das erste Level von Episode {n} ab"};
const LocalizedText kClearText = {
    "Clear all ten stages of episode {n}",        "에피소드 {n}의 모든 스테이지 클리어",
    "エピソード{n}の全10ステージをクリア",        "Terminez les dix étapes de l'épisode {n}",
    "Supera las diez fases del episodio {n}",     "Пройдите все десять этапов эпизода {n}",
    "Schließe alle zehn Level von Episode {n} ab"};
const LocalizedText kEpisode = {"Episode {n}",  "에피소드 {n}", "エピソード{n}", "Épisode {n}",
                                "Episodio {n}", "Эпизод {n}",   "Episode {n}"};
const LocalizedText kTagline = {"Find what changed.",
                                "무엇이 바뀌었는지 찾아라.",
                                "変わったところを探せ。",
                                "Trouvez ce qui a changé.",
                                "Encuentra lo que cambió.",
                                "Найдите, что изменилось.",
                                "Finde, was sich verändert hat."};

std::string WithNumber(const std::string& text, int n) {
    std::string out = text;
    // Only the first placeholder is replaced, its three characters giving way to the number; a
    // text without one comes back unchanged.
    if (auto at = out.find("{n}"); at != std::string::npos) out.replace(at, 3, std::to_string(n));
    return out;
}

// Matches the padded numbers in the picture paths: 7 gives "07", 10 gives "10".
std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::vector<platform::LocalGamesService::Achievement> ServiceTexts::Achievements(const MainData& m,
                                                                                 const GPGSIds& ids) {
    std::vector<platform::LocalGamesService::Achievement> out;
    for (int episode = 1; episode <= GPGSIds::kEpisodes; ++episode)
        for (bool isClear : {false, true}) {
            const std::string* id = ids.ForEpisode(episode, isClear);
            // An episode step without an identifier is left out, so the list can be shorter than
            // the identifier array.
            if (!id) continue;
            // Needs an entry in episodeDatas for each of the episodes looped over, as the index is
            // not checked.
            const std::string& name = m.Localized(m.episodeDatas[std::size_t(episode - 1)].characterName);
            std::string text = WithNumber(m.Localized(isClear ? kClearText : kStartText), episode);
            if (!name.empty()) text.insert(0, name + " · ");
            out.push_back({*id, WithNumber(m.Localized(isClear ? kClearTitle : kStartTitle), episode), text});
        }
    return out;
}

platform::SignInScreen::Texts ServiceTexts::SignIn(const MainData& m) {
    // The fields are filled by position, so this order has to follow the declaration of Texts.
    return {m.UiText(UiKey::SignInTitle), m.UiText(UiKey::SignInLine),      m.UiText(UiKey::SignInAccounts),
            m.UiText(UiKey::SignInName),  m.UiText(UiKey::SignInOtherName), m.UiText(UiKey::SignInTypeName),
            m.UiText(UiKey::Cancel),      m.UiText(UiKey::SignInConfirm)};
}

platform::AchievementsScreen::Texts ServiceTexts::AchievementsFrame(const MainData& m) {
    return {m.UiText(UiKey::OptionAchievements), m.UiText(UiKey::AchievementsUnlocked),
            m.UiText(UiKey::AchievementsLocked), m.UiText(UiKey::Close)};
}

platform::LocalRewardedVideo::Creative ServiceTexts::Trailer(const MainData& m, int serial,
                                                             const std::string& title) {
    // Holds the numbers of the episodes marked as updated; entries numbered 0 or below are passed
    // over.
    std::vector<int> released;
    for (const auto& e : m.episodeDatas)
        if (e.isUpdate && e.epiNum > 0) released.push_back(e.epiNum);
    // Falls back to episode 1, which also keeps the modulo below from dividing by zero.
    if (released.empty()) released.push_back(1);
    // Wraps around the list: with episodes 1, 2 and 4 released, serial 4 gives index 4 % 3 = 1, so
    // episode 2.
    const int n = released[std::size_t(serial) % released.size()];
    // Relies on episode n being stored at position n - 1.
    const MainData::EpisodeData& episode = m.episodeDatas[std::size_t(n - 1)];
    // For episode 3 this is "Textures/Epi_03/img_ep_03_st_"; the stage numbers 01 and 05 are
    // appended below.
    const std::string folder = "Textures/Epi_" + TwoDigits(n) + "/img_ep_" + TwoDigits(n) + "_st_";
    platform::LocalRewardedVideo::Creative c;
    c.title = title;
    c.subtitle = WithNumber(m.Localized(kEpisode), n);
    // A character without a name leaves the subtitle at the episode alone, with no dangling
    // separator.
    if (const std::string& name = m.Localized(episode.characterName); !name.empty())
        c.subtitle += " · " + name;
    c.tagline = m.Localized(kTagline);
    c.rewardIn = m.UiText(UiKey::VideoRewardIn);
    c.rewardEarned = m.UiText(UiKey::VideoRewardEarned);
    c.playNow = m.UiText(UiKey::VideoPlayNow);
    c.adBadge = m.UiText(UiKey::VideoAd);
    // Both versions of a stage picture are stacked: the trailer shows the first.
    c.pictures = {{folder + "01", 0.5f}, {folder + "05", 0.5f}};
    // The episode's own character comes first, followed by a fixed portrait with no caption.
    c.portraits.push_back({episode.characterFace.Path(), m.Localized(episode.characterName)});
    c.portraits.push_back({"Textures/Characters/character_01_normal", ""});
    return c;
}
