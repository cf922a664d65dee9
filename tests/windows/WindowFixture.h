#pragma once

// The "MainGame" scene of the stage fixture with its real windows.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "data/GameShape.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/GPGSIds.h"
#include "stage/StageFixture.h"
#include "windows/BackKeyControl.h"
#include "windows/EvidenceWindow.h"
#include "windows/GameClearWindow.h"
#include "windows/GameOverWindow.h"
#include "windows/HintManager.h"
#include "windows/OptionWindow.h"
#include "windows/PlusAnimation.h"
#include "windows/SS_Hint.h"
#include "windows/ScriptWindow.h"
#include "windows/StageWindows.h"

namespace windowstest {

class WindowFixture : public stagetest::StageFixture {
protected:
    void BuildStage(platform::Engine& engine) override { BuildStageScene(engine); }

    void BootStage(int episode, int stage, int hints = 2, Harness::Options options = {}) {
        isWindowDoubles = false;
        Boot(episode, stage, options);
        // Each achievement's identifier reads as its settings key.
        social->achievementIds = GPGSIds::Keys();
        // The hint button takes its look from the stock when the scene is made.
        mainData->restHintNum = hints;
        // Leaving for the menu lands here.
        harness->RegisterScene(game::scenes::kStageSelect,
                               [](platform::Engine& engine) { engine.CreateNode("Menu"); });
        harness->LoadScene(game::scenes::kMainGame);
    }

    BackKeyControl* Stack() { return dynamic_cast<BackKeyControl*>(game->backKeyControl); }
    template <class T>
    T* Window(const char* name) {
        return harness->FindComponent<T>(name);
    }
    HintManager* Hint() { return Window<HintManager>("HintManager"); }
    OptionWindow* Option() { return Window<OptionWindow>("OptionWindow"); }
    GameClearWindow* Clear() { return Window<GameClearWindow>("GameClearWindow"); }
    GameOverWindow* Over() { return Window<GameOverWindow>("GameOverWindow"); }
    ScriptWindow* Script() { return Window<ScriptWindow>("ScriptWindow"); }
    EvidenceWindow* Evidence() { return Window<EvidenceWindow>("EvidenceWindow"); }

    void TapNode(const platform::Node* node) { harness->Tap(harness->ScreenPointOf(*node)); }
    void TapButton(const platform::Button* button) { TapNode(&button->GetNode()); }

    // Advances until the condition holds, at most the seconds; false when it never did.
    template <class F>
    bool AdvanceUntil(F condition, float seconds = 10) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (condition()) return true;
            harness->AdvanceFrames(1);
        }
        return condition();
    }

    // Taps through a running dialogue to its hand-over.
    void FinishDialogue() {
        ScriptWindow* dialogue = Script();
        for (int i = 0; i < 40 && dialogue->isOpen; ++i) {
            harness->AdvanceSeconds(0.6f);
            TapNode(&dialogue->backGround->GetNode());
        }
        ASSERT_FALSE(dialogue->isOpen);
        harness->AdvanceSeconds(0.3f);
    }

    // From the scene start to play: the opening dialogue tapped through.
    void StartPlay() {
        ASSERT_TRUE(AdvanceUntil([&] { return game->isLoaded; }));
        harness->AdvanceFrames(1);
        if (Script()->isOpen) FinishDialogue();
        PlayUntilReady();
    }

    // Finds the spots in the given order, each flight ended before the next tap.
    void FindSpots(std::initializer_list<int> order) {
        for (int spot : order) {
            harness->Tap(MarkerScreen(spot));
            harness->AdvanceSeconds(0.1f);
        }
    }

    // Plays the stage to its clear window, fully shown.
    void ClearStage() {
        StartPlay();
        FindSpots({0, 2, 1});  // the evidence spot of stage 3 last
        if (Evidence()->isOpen) {
            harness->AdvanceSeconds(0.6f);
            TapButton(Evidence()->bgButton);
        }
        ASSERT_TRUE(AdvanceUntil([&] { return game->isGameClear; }));
        if (Script()->isOpen) FinishDialogue();
        ASSERT_TRUE(AdvanceUntil([&] { return Clear()->isLoadComplete; }));
    }

    bool IsInMenu() { return harness->Find("Menu") != nullptr; }

    // What the save file holds now (player/data), deciphered.
    pugi::xml_node SavedData(pugi::xml_document& doc) {
        auto plain = fixtures::TestCipher().TryDecryptData(mainData->LocalFileText());
        EXPECT_TRUE(plain.has_value());
        if (plain) doc.load_string(plain->c_str());
        return doc.child("player").child("data");
    }
    int SavedHints() {
        pugi::xml_document doc;
        return SavedData(doc).attribute("rest_hint_num").as_int(-1);
    }
    bool IsBarrierUp() { return game->touchBarrier->IsActiveSelf(); }
};

}  // namespace windowstest
