#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/SystemScreen.h"

namespace platform {

// What the frame says, in the player's language (the game passes its own).
struct AchievementsTexts {
    std::string title = "Achievements";
    std::string unlocked = "{0} / {1} unlocked";  // {0} unlocked of {1}
    std::string locked = "Locked";
    std::string close = "Close";
};

// The local games service's achievements screen: every achievement of the
// game with its title and whether (and when) it was unlocked. "Close" or the
// back key takes it down.
class AchievementsScreen : public SystemScreen {
public:
    struct Row {
        std::string title;
        std::string description;
        bool isUnlocked = false;
        std::int64_t unlockedAtMs = 0;  // Unix time
    };

    using Texts = AchievementsTexts;
    // Where one row's parts go, and their text sizes.
    struct RowLayout {
        Rect box, title, description, date;
        float titleSize = 0, descriptionSize = 0;
    };

    AchievementsScreen(std::string playerName, std::vector<Row> rows, std::function<void()> onClosed = {},
                       Texts texts = {});

    // The rows laid out over a screen `height` units tall; with a text layout
    // each description is set as large as fits its box.
    std::vector<RowLayout> Arrange(float height, TextLayout* text) const;
    // The line under the title ("Ann · 3 / 14 unlocked").
    std::string Summary() const;

    void Step(const Input& input, const Time& time) override;
    void Draw() override;
    void OnClosed() override;

    const std::vector<Row>& Rows() const { return rows_; }

private:
    Rect CloseBox() const;

    std::string playerName_;
    std::vector<Row> rows_;
    std::function<void()> onClosed_;
    Texts texts_;
};

}  // namespace platform
