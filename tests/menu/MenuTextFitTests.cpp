#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameShape.h"
#include "data/Language.h"
#include "data/MainData.h"
#include "menu/SS_Epi.h"
#include "menu/StageSelectScene.h"
#include "platform/sdl/TtfTextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "windows/GeneratedStage.h"

namespace {

void EachText(platform::Node* node, const std::function<void(platform::Text*)>& fn) {
    if (auto* t = node->GetComponent<platform::Text>()) fn(t);
    for (const auto& child : node->Children()) EachText(child.get(), fn);
}

// The option window's sign-in row reads "Sign out" while signed in, "Sign in" otherwise.
constexpr std::pair<const char*, UiKey> kOtherTexts[] = {{"GoogleLoginLabel", UiKey::OptionSignIn},
                                                         {"GoogleLoginLabel", UiKey::OptionSignOut}};

}  // namespace

// Every label of the menu scene, with the generated texts and the shipped
// font, in all seven languages and on the smallest screen (3:4).
TEST(MenuTexts, EveryTextFitsItsBoxInEveryLanguage) {
    // The generated world of the windows' suites, with the real menu.
    windowstest::GeneratedStage world(1, 1);
    Harness& h = world.h;
    MainData* data = world.data;
    auto& e = h.GetEngine();
    h.SetScreen(768, 1024);
    h.RegisterScene(game::scenes::kStageSelect,
                    [](platform::Engine& engine) { BuildStageSelectScene(engine); });
    auto layout = std::make_shared<platform::TtfTextLayout>();
    ASSERT_TRUE(layout->IsUsable()) << "the shipped font is missing";
    e.GetUi().SetTextLayout(layout);

    std::vector<std::string> misfits;
    int checked = 0;
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const std::string code(kLanguageSuffixes[std::size_t(lang)]);
        layout->SetLanguage(code);
        data->currentLanguage = Language(lang);
        h.LoadScene(game::scenes::kStageSelect);
        // The episode window open, so its objective is measured too.
        h.FindComponent<SS_Epi>("EpisodeWindow")->Open(1);
        h.AdvanceSeconds(0.7f);
        auto check = [&](platform::Text* t) {
            if (t->text.empty()) return;
            ++checked;
            const platform::Vec2 box = t->GetNode().GetRectTransform()->Size();
            if (t->PreferredHeight() > box.y + 0.5f || t->PreferredWidth() > box.x + 0.5f)
                misfits.push_back(code + " " + t->GetNode().Name() + ": \"" + t->text + "\"");
        };
        EachText(&platform::Canvas::Find(e)->GetNode(), check);
        // Labels whose text changes with the state show their other texts in the same box.
        for (auto [name, key] : kOtherTexts) {
            auto* t = h.FindComponent<platform::Text>(name);
            ASSERT_NE(t, nullptr) << name;
            t->text = data->UiText(key);
            check(t);
        }
    }
    EXPECT_GE(checked,
              7 * 32);  // the list, the counter, the quit message, the episode window, the menu's windows
    std::string report;
    for (const auto& m : misfits) report += m + "\n";
    EXPECT_TRUE(misfits.empty()) << report;
}
