#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>

#include "data/CatalogueRecords.h"
#include "data/Language.h"
#include "data/MainData.h"

// How a cloud copy merges into a field of the save.
enum class SaveMerge {
    Local,   // the local file's value, where the local file has the element
    Kept,    // left as it stands (the sign-in choice of this run)
    Hints,   // the cloud copy's on a first play, else the larger of the two
    Either,  // true when either copy says so; what the local file lacks keeps its value
};

// One attribute of the save file: its name, the field that holds it, its value
// in a new save (also what a missing or malformed attribute reads as; by the
// position of its episode or stage), how a cloud copy merges into it, and
// whether the cloud copy carries it at all.
template <class Record, class T>
struct SaveField {
    std::string_view name;
    T Record::*member;
    T (*fresh)(const MainData& state, int index);
    SaveMerge merge;
    bool isInCloudCopy;
};

// The save file's fields, in the order they are written. These tables alone
// drive writing, reading and merging (MainData::BuildSaveText, ReadLocal,
// MergeCloud); a new field is one more row.
struct SaveFields {
    // A new save's hint stock, and how many episodes a new save can play.
    static constexpr int kNewSaveHints = 3;
    static constexpr int kReleasedEpisodes = 5;

    // Attributes of player/data. Settings are the device's own and stay out
    // of the cloud copy.
    static constexpr auto kData = std::tuple{
        SaveField<MainData, int>{"rest_hint_num", &MainData::restHintNum,
                                 [](const MainData&, int) { return kNewSaveHints; }, SaveMerge::Hints, true},
        SaveField<MainData, Language>{"language", &MainData::currentLanguage,
                                      [](const MainData& s, int) { return s.SystemChosenLanguage(); },
                                      SaveMerge::Local, false},
        SaveField<MainData, bool>{"google_login", &MainData::isGoogleLogin,
                                  [](const MainData&, int) { return false; }, SaveMerge::Kept, false},
        SaveField<MainData, bool>{"music", &MainData::isMusicOn, [](const MainData&, int) { return true; },
                                  SaveMerge::Local, false},
        SaveField<MainData, bool>{"sound", &MainData::isSoundOn, [](const MainData&, int) { return true; },
                                  SaveMerge::Local, false},
        SaveField<MainData, bool>{"show_stage_select_tutorial", &MainData::isShowStageSelectTutorial,
                                  [](const MainData&, int) { return true; }, SaveMerge::Local, false},
        SaveField<MainData, bool>{"show_review", &MainData::isShowReview,
                                  [](const MainData&, int) { return true; }, SaveMerge::Local, false},
        SaveField<MainData, bool>{"show_zoom_tutorial", &MainData::isShowZoomTutorial,
                                  [](const MainData&, int) { return true; }, SaveMerge::Local, false},
    };

    // Attributes of each data/episode_list/episode. The first five episodes
    // are playable in a new save.
    static constexpr auto kEpisode = std::tuple{
        SaveField<EpisodeData, bool>{"show_script", &EpisodeData::isShowStartScript,
                                     [](const MainData&, int) { return false; }, SaveMerge::Either, true},
        SaveField<EpisodeData, bool>{"all_clear", &EpisodeData::isClear,
                                     [](const MainData&, int) { return false; }, SaveMerge::Either, true},
        SaveField<EpisodeData, bool>{"update", &EpisodeData::isUpdate,
                                     [](const MainData&, int episode) { return episode < kReleasedEpisodes; },
                                     SaveMerge::Local, true},
    };

    // Attributes of each stage of an episode.
    static constexpr auto kStage = std::tuple{
        SaveField<StageData, bool>{"clear", &StageData::isClear, [](const MainData&, int) { return false; },
                                   SaveMerge::Either, true},
    };
};

// A rule fits the type it merges: Hints compares counts, Either joins flags.
template <class Record, class T>
constexpr bool SaveRuleFits(const SaveField<Record, T>& field) {
    return (field.merge != SaveMerge::Hints || std::is_same_v<T, int>)&&(field.merge != SaveMerge::Either ||
                                                                         std::is_same_v<T, bool>);
}
template <class Fields>
constexpr bool SaveRulesFit(const Fields& fields) {
    return std::apply([](const auto&... field) { return (SaveRuleFits(field) && ...); }, fields);
}
static_assert(SaveRulesFit(SaveFields::kData) && SaveRulesFit(SaveFields::kEpisode) &&
                  SaveRulesFit(SaveFields::kStage),
              "a save field's merge rule does not fit its type");
