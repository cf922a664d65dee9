#include "platform/services/AchievementsScreen.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "platform/core/UtcTime.h"
#include "platform/device/Input.h"

namespace platform {

namespace {

constexpr float kTop = 110;
constexpr float kBottom = 96;

std::string UtcDate(std::int64_t unixMs) {
    return FormatUtc(std::time_t(unixMs / 1000), "%Y-%m-%d");
}

}  // namespace

AchievementsScreen::AchievementsScreen(std::string playerName, std::vector<Row> rows,
                                       std::function<void()> onClosed)
    : playerName_(std::move(playerName)), rows_(std::move(rows)), onClosed_(std::move(onClosed)) {}

float AchievementsScreen::RowHeight() const {
    if (rows_.empty()) return 56;
    return std::min(56.0f, (Height() - kTop - kBottom) / float(rows_.size()));
}

Rect AchievementsScreen::CloseBox() const {
    return {200, Height() - kBottom + 18, 240, 60};
}

void AchievementsScreen::Step(const Input& input, const Time&) {
    if (IsTapped(input, CloseBox()) || input.IsCapturedBackKeyDown()) Close();
}

void AchievementsScreen::OnClosed() {
    if (auto told = std::exchange(onClosed_, nullptr)) told();
}

void AchievementsScreen::Draw() {
    const Color ink = Color::Hex(0x141a2e), card = Color::Hex(0xf4ecd8), brass = Color::Hex(0xe0a84a);
    const Color teal = Color::Hex(0x3fb6a8), muted = Color::Hex(0x8a90a0);
    Fill({0, 0, kWidth, Height()}, Color::Hex(0x141a2e, 0.97f));
    Label("Achievements", {0, 20, kWidth, 50}, 36, Color::Hex(0xf3c86b), TextAlignment::MiddleCenter, true);
    const auto unlocked =
        std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.isUnlocked; });
    Label(
        playerName_ + "  ·  " + std::to_string(unlocked) + " / " + std::to_string(rows_.size()) + " unlocked",
        {0, 70, kWidth, 30}, 20, Color::Hex(0xc9bfa6));
    const float rowH = RowHeight();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        const Rect box{24, kTop + rowH * float(i), kWidth - 48, rowH - 6};
        Panel(box, r.isUnlocked ? card : Color::Hex(0x2a3556), r.isUnlocked ? brass : Color::Hex(0x3a4668));
        // Unlocked: a teal ring; locked: a grey bar. Shape tells them apart too.
        const Rect badge{box.x + 10, box.y + (box.height - 30) * 0.5f, 30, 30};
        if (r.isUnlocked) {
            Fill(badge, teal);
            Fill({badge.x + 7, badge.y + 7, 16, 16}, card);
        } else {
            Fill({badge.x, badge.y + 12, 30, 6}, muted);
        }
        const float textX = box.x + 54, textW = box.width - 54 - 130;
        Label(r.title, {textX, box.y + 2, textW, box.height * 0.58f}, std::min(22.0f, rowH * 0.42f),
              r.isUnlocked ? ink : Color::Hex(0xe8e2d0), TextAlignment::MiddleLeft);
        Label(r.description, {textX, box.y + box.height * 0.55f, textW, box.height * 0.42f},
              std::min(15.0f, rowH * 0.28f), r.isUnlocked ? Color::Hex(0x5b6478) : muted,
              TextAlignment::MiddleLeft);
        Label(r.isUnlocked ? UtcDate(r.unlockedAtMs) : "Locked", {box.XMax() - 130, box.y, 118, box.height},
              16, r.isUnlocked ? Color::Hex(0x2a7f75) : muted, TextAlignment::MiddleRight);
    }
    Panel(CloseBox(), ink, brass);
    Label("Close", CloseBox(), 26, Color::Hex(0xf3c86b));
}

}  // namespace platform
