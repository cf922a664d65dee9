#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/SystemScreen.h"

namespace platform {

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

    AchievementsScreen(std::string playerName, std::vector<Row> rows, std::function<void()> onClosed = {});

    void Step(const Input& input, const Time& time) override;
    void Draw() override;
    void OnClosed() override;

    const std::vector<Row>& Rows() const { return rows_; }

private:
    Rect CloseBox() const;
    float RowHeight() const;

    std::string playerName_;
    std::vector<Row> rows_;
    std::function<void()> onClosed_;
};

}  // namespace platform
