/*
 * Measures the game's texts with the shipped font and compares the room they need with the boxes
 * that hold them, so that a translation too long for its place fails with that place named. The
 * window test loads the real scene once per language and puts story lines into the live labels.
 * The achievements test works without a scene, on the rows the screen arranges for a given height.
 * In both, the layout and the game data must be switched to the same language before anything is
 * measured. The last test compares words only and needs no font.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameShape.h"
#include "platform/sdl/TtfTextLayout.h"
#include "platform/services/AchievementsScreen.h"
#include "platform/services/SignInScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "services/ServiceTexts.h"
#include "windows/EvidenceWindow.h"
#include "windows/GeneratedStage.h"
#include "windows/ScriptWindow.h"

namespace {

using platform::Node;
using platform::Text;

// Measured with the shipped font against the box: the preferred height of the
// wrapped text (and the widest line) must lie within the text's rect.
struct Fit {
    // Overflows are gathered here instead of failing one by one, so a single run covers all
    // languages before the test reports.
    std::vector<std::string> misfits;

    // Records a text that is taller or wider than its rect, with half a unit of slack for
    // rounding: in a box 40 high, a text needing 40.4 passes and one needing 40.6 is a misfit. The
    // sizes in the message are cut to whole numbers, so a close miss can read as equal. An empty
    // text is skipped.
    void Check(Text* text, const std::string& what) {
        if (text->text.empty()) return;
        const platform::Vec2 box = text->GetNode().GetRectTransform()->Size();
        const float height = text->PreferredHeight();
        const float width = text->PreferredWidth();
        if (height > box.y + 0.5f || width > box.x + 0.5f)
            misfits.push_back(what + ": " + std::to_string(int(width)) + " x " + std::to_string(int(height)) +
                              " in " + std::to_string(int(box.x)) + " x " + std::to_string(int(box.y)) +
                              " \"" + text->text + "\"");
    }
};

// Walks depth first and doesn't ask whether a node is active, so the labels of closed windows are
// measured too.
void EachText(Node* node, const std::function<void(Text*)>& fn) {
    if (auto* t = node->GetComponent<Text>()) fn(t);
    for (const auto& child : node->Children()) EachText(child.get(), fn);
}

// Climbs from the node to its root, putting each parent's name in front, which gives a path such
// as "Windows/Panel/Title" for the report.
std::string PathOf(const Node* node) {
    std::string path = node->Name();
    for (const Node* p = node->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

}  // namespace

// Every window label, every stage dialogue line with its speaker and every
// evidence description of the generated story, in all seven languages.
TEST(WindowTexts, EveryTextFitsItsBoxInEveryLanguage) {
    windowstest::GeneratedStage world(1, 10);  // stage 10: the widest stage label
    Harness& h = world.h;
    MainData* data = world.data;
    // Shared because the UI system lays out with this same object while the loop below keeps
    // switching its language.
    auto layout = std::make_shared<platform::TtfTextLayout>();
    ASSERT_TRUE(layout->IsUsable()) << "the shipped font is missing";
    h.GetEngine().GetUi().SetTextLayout(layout);

    Fit fit;
    int lines = 0, descriptions = 0;
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const std::string code(kLanguageSuffixes[std::size_t(lang)]);
        // Font layout and game data change language before the load, so that labels filled while
        // the scene starts already hold the words under test.
        layout->SetLanguage(code);
        data->currentLanguage = Language(lang);
        h.LoadScene(game::scenes::kMainGame);
        EachText(h.Find("Windows"), [&](Text* t) { fit.Check(t, code + " " + PathOf(&t->GetNode())); });

        // Looked up anew after each load, because the load replaces the scene the earlier pointers
        // led into.
        auto* script = h.FindComponent<ScriptWindow>("ScriptWindow");
        auto* evidence = h.FindComponent<EvidenceWindow>("EvidenceWindow");
        // Writes the line straight into the window's own labels, without opening the window, so it
        // is measured with the scene's real box and text style. The speaker is checked beside the
        // line because the name has a box of its own.
        const auto checkLine = [&](const MainData::ScriptData& line, const std::string& where) {
            script->scriptText->text = line.script[std::size_t(lang)];
            script->characterName->text = line.name[std::size_t(lang)];
            fit.Check(script->scriptText, where + " line");
            fit.Check(script->characterName, where + " speaker");
            ++lines;
        };
        for (const auto& episode : data->episodeDatas) {
            // The episode's start dialogue plays in the same bubble as the stage dialogue.
            for (const auto& line : episode.epiScripts)
                checkLine(line, code + " episode " + std::to_string(episode.epiNum) + " start dialogue");
            for (const auto& stage : episode.stages) {
                for (const auto* list : {&stage.startScripts, &stage.endScripts})
                    for (const auto& line : *list)
                        checkLine(line, code + " episode " + std::to_string(episode.epiNum) + " stage " +
                                            std::to_string(stage.stageNum));
                // Descriptions go through the evidence window's label in the same way, one after
                // the other in the same box.
                for (const auto& ev : stage.evidences) {
                    evidence->script->text = ev.descript[std::size_t(lang)];
                    fit.Check(evidence->script, code + " episode " + std::to_string(episode.epiNum) +
                                                    " stage " + std::to_string(stage.stageNum) + " evidence");
                    ++descriptions;
                }
            }
        }
    }
    // The description's box lies on its paper card as drawn (the card's picture
    // keeps its proportions: a picture of other proportions draws narrower).
    auto* evidence = h.FindComponent<EvidenceWindow>("EvidenceWindow");
    // Uses the scene left by the last language. DrawRect gives the picture as drawn, which can be
    // smaller than the card's rect. Only sizes are compared: a box 300 wide needs a card drawn at
    // least 320 wide.
    const platform::Rect card = evidence->card->DrawRect();
    const platform::Vec2 box = evidence->script->GetNode().GetRectTransform()->Size();
    EXPECT_GE(card.width, box.x + 20) << "the description runs off its card";
    EXPECT_GE(card.height, box.y + 20) << "the description runs off its card";

    // Guards against passing on nothing: if the story came out empty, the loops would find no
    // misfit. More than 350 lines and 140 descriptions must have been measured.
    EXPECT_GT(lines, 7 * 50);
    EXPECT_GT(descriptions, 7 * 20);
    std::string report;
    // At most 40 misfits are printed, while the failure message still gives their full number.
    for (std::size_t i = 0; i < fit.misfits.size() && i < 40; ++i) report += fit.misfits[i] + "\n";
    EXPECT_TRUE(fit.misfits.empty()) << fit.misfits.size() << " texts overflow:\n" << report;
}

// The games service's achievements screen in every language, on a phone, a
// tall phone and a 3:4 screen: each row's title and description fit their
// boxes at a readable size (descriptions of two lines among them), the rows
// stay between the header and the close button and fill most of that room.
TEST(SystemScreenTexts, AchievementRowsFitEveryLanguageAndFillTheScreen) {
    windowstest::GeneratedStage world(1, 1);
    MainData* data = world.data;
    // A plain local is enough here, since the layout is handed to Arrange by pointer and measured
    // with directly.
    platform::TtfTextLayout layout;
    ASSERT_TRUE(layout.IsUsable()) << "the shipped font is missing";
    std::vector<std::string> misfits;
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const std::string code(kLanguageSuffixes[std::size_t(lang)]);
        layout.SetLanguage(code);
        data->currentLanguage = Language(lang);
        std::vector<platform::AchievementsScreen::Row> rows;
        for (const auto& a : ServiceTexts::Achievements(*data, GPGSIds::Keys()))
            rows.push_back({a.title, a.description, false, 0});
        const platform::AchievementsScreen screen("Ann", rows, nullptr,
                                                  ServiceTexts::AchievementsFrame(*data));
        for (float height : {960.0f, 1387.0f, 853.0f}) {
            const auto placed = screen.Arrange(height, &layout);
            // Stops the test on a mismatch, because the loop below indexes both lists with the
            // same number.
            ASSERT_EQ(placed.size(), rows.size());
            EXPECT_GE(placed.back().box.YMax() - placed.front().box.y, (height - 220) * 0.85f)
                << code << height;
            // At height 960 the rows must lie between 100 and 870, and by the check above span at
            // least (960 - 220) * 0.85 = 629.
            EXPECT_GE(placed.front().box.y, 100.0f);
            EXPECT_LE(placed.back().box.YMax(), height - 90);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // Each text is measured again at the width and font size that Arrange chose for
                // it. The style is reused for the title, so both values must be set again before
                // the second measurement.
                platform::TextStyle style;
                style.wrapWidth = placed[i].description.width;
                style.fontSize = placed[i].descriptionSize;
                const float used = layout.Measure(rows[i].description, style).height;
                style.wrapWidth = placed[i].title.width;
                style.fontSize = placed[i].titleSize;
                const float titleUsed = layout.Measure(rows[i].title, style).height;
                // A description set smaller than 11 counts as a misfit even when it fits, so
                // shrinking the type can't hide a text that is too long.
                if (used > placed[i].description.height + 0.5f || titleUsed > placed[i].title.height + 0.5f ||
                    placed[i].descriptionSize < 11)
                    misfits.push_back(code + " " + std::to_string(int(height)) + " row " + std::to_string(i) +
                                      ": " + rows[i].description + " (" + std::to_string(used) + " in " +
                                      std::to_string(placed[i].description.height) + ", title " +
                                      std::to_string(titleUsed) + " in " +
                                      std::to_string(placed[i].title.height) + ")");
            }
        }
    }
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " rows overflow, the first: "
                                 << (misfits.empty() ? std::string() : misfits.front());
}

// The sign-in screen and the achievements frame take the game's words.
TEST(SystemScreenTexts, TheServiceScreensSpeakThePlayersLanguage) {
    windowstest::GeneratedStage world(1, 1);
    MainData* data = world.data;
    data->currentLanguage = Language::German;
    EXPECT_EQ(ServiceTexts::SignIn(*data).confirm, data->UiText(UiKey::SignInConfirm));
    EXPECT_EQ(ServiceTexts::SignIn(*data).cancel, data->UiText(UiKey::Cancel));
    // A default-made SignInTexts holds the platform's built-in words. Differing from them shows
    // that the game's own text was put in their place; the check of the locked label works the
    // same way.
    EXPECT_NE(ServiceTexts::SignIn(*data).title, platform::SignInTexts{}.title);
    EXPECT_EQ(ServiceTexts::AchievementsFrame(*data).title, data->UiText(UiKey::OptionAchievements));
    EXPECT_NE(ServiceTexts::AchievementsFrame(*data).locked, platform::AchievementsTexts{}.locked);
    const auto video = ServiceTexts::Trailer(*data, 0, "Second Look");
    EXPECT_EQ(video.rewardIn, data->UiText(UiKey::VideoRewardIn));
    EXPECT_EQ(video.playNow, data->UiText(UiKey::VideoPlayNow));
}
