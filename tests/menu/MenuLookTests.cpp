/*
 * Measures whether translated texts fit the boxes the stage select scene gives them, once for the
 * story recap of a cleared episode and once for the start dialogues. Both tests load the real
 * scene on a generated world, go through the languages, and compare a label's preferred size with
 * the size of its RectTransform. The recap test reloads the scene for each language and draws on
 * an offscreen device, so it can also save pictures. The dialogue test loads the scene once, swaps
 * only the text layout's language and writes each line straight into the labels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/GameShape.h"
#include "data/Language.h"
#include "data/MainData.h"
#include "menu/SS_ClearScroll.h"
#include "menu/SS_Script.h"
#include "menu/StageSelectScene.h"
#include "menu/StoryRecap.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/TtfTextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "platform/ui/UiSystem.h"
#include "ui/GameLook.h"
#include "windows/GeneratedStage.h"

using platform::Node;

namespace {

// Walks depth first and takes a node's text before those of its children. Empty texts are left
// out, so the number collected shows how many labels were really filled.
void EachText(Node* node, std::vector<platform::Text*>& out) {
    if (auto* t = node->GetComponent<platform::Text>(); t && !t->text.empty()) out.push_back(t);
    for (const auto& child : node->Children()) EachText(child.get(), out);
}

// The generated world drawn by the offscreen device with the shipped font.
struct DrawnMenu {
    // Declared first: the engine's textures live on it, so it goes last.
    std::unique_ptr<platform::SdlDevice> device;
    windowstest::GeneratedStage world{1, 1};

    // The world is complete when this body runs, so its engine can lend the device its log. The
    // engine gets only a raw pointer; the device stays owned here.
    DrawnMenu() {
        platform::SdlDeviceOptions options;
        options.isOffscreen = true;
        options.width = 640;
        options.height = 960;
        auto& e = world.h.GetEngine();
        device = std::make_unique<platform::SdlDevice>(options, e.GetLog());
        e.SetDevice(device.get());
        world.h.RegisterScene(game::scenes::kStageSelect,
                              [](platform::Engine& engine) { BuildStageSelectScene(engine); });
    }
};

}  // namespace

// The recap of a cleared episode with the real texts and font: every label
// holds its text after the layout, in every language, and no item reaches
// outside the content. With SL_SCREENSHOT_DIR set, it also writes pictures of
// the recap at the top and scrolled to the clear item.
TEST(StoryRecapLook, EveryTextOfAClearedEpisodeFitsInEveryLanguage) {
    DrawnMenu menu;
    Harness& h = menu.world.h;
    MainData* data = menu.world.data;
    auto& episode = data->episodeDatas[0];
    // Marked once, ahead of the loop: the scene is loaded again for each language, while the game
    // state behind data stays the same.
    for (auto& stage : episode.stages) stage.isClear = true;
    episode.isClear = true;
    const char* shots = std::getenv("SL_SCREENSHOT_DIR");

    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const std::string code(kLanguageSuffixes[std::size_t(lang)]);
        // The language goes in before the scene is loaded, so the scene and the recap are both
        // built in it.
        data->currentLanguage = Language(lang);
        h.LoadScene(game::scenes::kStageSelect);
        // A clear page of its own, as the episode window's will hold it.
        Node* canvas = &platform::Canvas::Find(h.GetEngine())->GetNode();
        Node* page =
            &platform::ui::AddPanel(canvas, "ClearPage", platform::ui::Centre({0, -20}, {560, 760}),
                                    look::UiSprite(h.GetEngine(), "panel_paper"), {.preserveAspect = false})
                 ->GetNode();
        Node* area = &platform::ui::AddNode(page, "RecapArea", platform::ui::Stretch({30, 40}))->GetNode();
        SS_ClearScroll* recap = BuildStoryRecap(h.GetEngine(), area);
        h.AdvanceFrames(1);
        recap->ClearLoad(1, false);
        // The sizes below are read only after these frames, when the recap's items have been laid
        // out.
        h.AdvanceFrames(3);

        std::vector<platform::Text*> texts;
        EachText(&recap->content->GetNode(), texts);
        // Without this floor an empty recap would pass, since the loop below would have nothing to
        // measure.
        EXPECT_GT(texts.size(), 20u) << code;
        for (platform::Text* t : texts) {
            const platform::Vec2 box = t->GetNode().GetRectTransform()->Size();
            // Half a unit absorbs rounding: a box 40 high accepts a text of 40.5 but not one of
            // 41.
            EXPECT_LE(t->PreferredHeight(), box.y + 0.5f)
                << code << " " << t->GetNode().Name() << ": " << t->text;
            EXPECT_LE(t->PreferredWidth(), box.x + 0.5f)
                << code << " " << t->GetNode().Name() << ": " << t->text;
        }
        const float contentHeight = recap->content->Size().y;
        for (const auto& item : recap->content->GetNode().Children()) {
            auto* rt = item->GetRectTransform();
            // Items further down have a more negative y, so the negated y plus the height is an
            // item's lower edge. One at y -300 with height 120 ends at 420, and the content must
            // be at least that high.
            EXPECT_LE(-rt->AnchoredPosition().y + rt->Size().y, contentHeight) << code << " " << item->Name();
        }
        if (shots && (code == "en" || code == "kr" || code == "de")) {
            h.AdvanceFrames(1);
            menu.device->SaveScreenshot(std::string(shots) + "/menu_recap_" + code + ".png");
            for (const auto& item : recap->content->GetNode().Children())
                if (item->Name().find("Evidence") != std::string::npos) {
                    const float top = -item->GetRectTransform()->AnchoredPosition().y;
                    // Puts the item 140 below the top of the view: an item whose top is at 900
                    // scrolls the content to 760.
                    recap->scrollRect->SetContentPosition({0, top - 140});
                    break;
                }
            h.AdvanceFrames(1);
            menu.device->SaveScreenshot(std::string(shots) + "/menu_recap_evidence_" + code + ".png");
            // Loaded a second time, now with true, for the picture scrolled to the clear item.
            recap->ClearLoad(1, true);
            h.AdvanceFrames(4);
            menu.device->SaveScreenshot(std::string(shots) + "/menu_recap_clear_" + code + ".png");
        }
    }
}

// Every episode's start dialogue with the shipped font, in all seven
// languages: each line fits the dialogue's line box and each name its plate.
TEST(EpisodeDialogueLook, EveryStartDialogueLineFitsInEveryLanguage) {
    windowstest::GeneratedStage world(1, 1);
    Harness& h = world.h;
    auto layout = std::make_shared<platform::TtfTextLayout>();
    // Stops the test here, since sizes measured without the font would say nothing about the game.
    ASSERT_TRUE(layout->IsUsable()) << "the shipped font is missing";
    h.GetEngine().GetUi().SetTextLayout(layout);
    h.RegisterScene(game::scenes::kStageSelect,
                    [](platform::Engine& engine) { BuildStageSelectScene(engine); });
    h.LoadScene(game::scenes::kStageSelect);
    auto* script = h.FindComponent<SS_Script>("EpisodeDialogue");
    ASSERT_NE(script, nullptr);

    std::vector<std::string> misfits;
    int lines = 0;
    // Collects the misfits and does not fail on each, so one run lists the overflowing texts of
    // all languages together.
    auto check = [&](platform::Text* t, const std::string& where) {
        const platform::Vec2 box = t->GetNode().GetRectTransform()->Size();
        if (t->PreferredHeight() > box.y + 0.5f || t->PreferredWidth() > box.x + 0.5f)
            misfits.push_back(where + ": \"" + t->text + "\"");
    };
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const std::string code(kLanguageSuffixes[std::size_t(lang)]);
        layout->SetLanguage(code);
        for (const auto& episode : world.data->episodeDatas)
            for (const auto& line : episode.epiScripts) {
                const std::string where = code + " episode " + std::to_string(episode.epiNum);
                // The line is written into the labels directly, without playing the dialogue, so
                // it is measured whole.
                script->scriptText->text = line.script[std::size_t(lang)];
                script->characterName->text = line.name[std::size_t(lang)];
                check(script->scriptText, where + " line");
                check(script->characterName, where + " speaker");
                ++lines;
            }
    }
    // More than 140 lines must have been checked: seven languages, ten episodes, two lines each.
    // Data without scripts would otherwise pass unmeasured.
    EXPECT_GT(lines, 7 * 10 * 2);
    std::string report;
    // The report stops at 40 entries to stay readable; the count printed before it still covers
    // them all.
    for (std::size_t i = 0; i < misfits.size() && i < 40; ++i) report += misfits[i] + "\n";
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts overflow:\n" << report;
}
