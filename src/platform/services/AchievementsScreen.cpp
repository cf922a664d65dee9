/*
 * Draws a full-screen list of achievements with a summary line and a close button, and tells its
 * owner when it is closed. Draw works out the layout afresh each time through Arrange, which
 * shares the height between header and button among the rows and shrinks descriptions to fit, so
 * no positions are stored. Step and Draw both take the button from CloseBox, which keeps the tap
 * area on the drawn button. The rows come in through the constructor and are not changed later.
 */
#include "platform/services/AchievementsScreen.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include "platform/core/UtcTime.h"
#include "platform/device/Input.h"

namespace platform {

namespace {

constexpr float kTop = 104;
constexpr float kBottom = 88;
constexpr float kMaxRow = 96;
constexpr float kDateWidth = 104;

// The division drops the milliseconds, which a date does not need: 86399999 becomes 86399, still
// 1970-01-01.
std::string UtcDate(std::int64_t unixMs) {
    return FormatUtc(std::time_t(unixMs / 1000), "%Y-%m-%d");
}

// Replaces the first occurrence of each mark and passes over a mark the text lacks. "{1}" is
// looked for after `a` has gone in, so `a` must not contain it; the counts passed here cannot.
std::string Placeholders(std::string text, const std::string& a, const std::string& b) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, a);
    if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, b);
    return text;
}

}  // namespace

AchievementsScreen::AchievementsScreen(std::string playerName, std::vector<Row> rows,
                                       std::function<void()> onClosed, Texts texts)
    : playerName_(std::move(playerName)),
      rows_(std::move(rows)),
      onClosed_(std::move(onClosed)),
      texts_(std::move(texts)) {}

std::vector<AchievementsScreen::RowLayout> AchievementsScreen::Arrange(float height, TextLayout* text) const {
    std::vector<RowLayout> out;
    // Also keeps the row count below from being a zero divisor.
    if (rows_.empty()) return out;
    // The rows share the height between the header and the close button, up
    // to a comfortable size; a list shorter than the room sits in its middle.
    const float rowH = std::min(kMaxRow, (height - kTop - kBottom) / float(rows_.size()));
    // At height 672 the room is 480: three rows get the full 96 each and start at 104 + (480 -
    // 288) / 2 = 200, while ten rows get 48 each and start at 104.
    const float top = kTop + std::max(0.0f, (height - kTop - kBottom - rowH * float(rows_.size())) * 0.5f);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        RowLayout r;
        r.box = {20, top + rowH * float(i), kWidth - 40, rowH - 6};
        // 52 is the badge's inset of 10, its width of 30 and a gap of 12, so it must change
        // together with the badge in Draw.
        const float textX = r.box.x + 52, textW = r.box.width - 52 - kDateWidth - 8;
        // The title one line (the face's line is about 1.45 of its size), the
        // description the rest, one or two lines.
        r.titleSize = std::floor(std::min(24.0f, r.box.height * 0.33f));
        // In a 96 unit row the box is 90 tall: title size 24, title height 37, which leaves the
        // description 90 - 39 - 1 = 50.
        const float titleH = std::ceil(r.titleSize * 1.5f) + 1;
        r.title = {textX, r.box.y + 2, textW, titleH};
        r.description = {textX, r.title.YMax(), textW, r.box.YMax() - r.title.YMax() - 1};
        r.date = {r.box.XMax() - kDateWidth - 10, r.box.y, kDateWidth, r.box.height};
        r.descriptionSize = std::min(18.0f, r.box.height * 0.36f);
        if (text) {
            // As large as fits, down to a floor that stays readable.
            TextStyle style;
            style.wrapWidth = r.description.width;
            // Stops at the first size whose wrapped height fits. When none above 11 fits, the size
            // ends at 11 or less than half a unit below it.
            for (; r.descriptionSize > 11.0f; r.descriptionSize -= 0.5f) {
                style.fontSize = r.descriptionSize;
                if (text->Measure(rows_[i].description, style).height <= r.description.height) break;
            }
        }
        out.push_back(r);
    }
    return out;
}

std::string AchievementsScreen::Summary() const {
    const auto unlocked =
        std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.isUnlocked; });
    return playerName_ + "  ·  " +
           Placeholders(texts_.unlocked, std::to_string(unlocked), std::to_string(rows_.size()));
}

Rect AchievementsScreen::CloseBox() const {
    // Of the kBottom units under the rows, 16 are the gap above the button, 60 the button and 12
    // the margin below.
    return {200, Height() - kBottom + 16, 240, 60};
}

void AchievementsScreen::Step(const Input& input, const Time&) {
    if (IsTapped(input, CloseBox()) || input.IsCapturedBackKeyDown()) Close();
}

void AchievementsScreen::OnClosed() {
    // The member is emptied before the call, so a second OnClosed, even one made from inside the
    // callback, finds nothing to run.
    if (auto told = std::exchange(onClosed_, nullptr)) told();
}

void AchievementsScreen::Draw() {
    const Color ink = Color::Hex(0x141a2e), card = Color::Hex(0xf4ecd8), brass = Color::Hex(0xe0a84a);
    const Color teal = Color::Hex(0x3fb6a8), muted = Color::Hex(0xa6aec2);
    Fill({0, 0, kWidth, Height()}, Color::Hex(0x141a2e, 0.97f));
    Label(texts_.title, {0, 14, kWidth, 54}, 38, Color::Hex(0xf3c86b), TextAlignment::MiddleCenter, true);
    Label(Summary(), {0, 66, kWidth, 32}, 22, Color::Hex(0xe4dcc6));
    const std::vector<RowLayout> layout = Arrange(Height(), TextMeasurer());
    for (std::size_t i = 0; i < rows_.size() && i < layout.size(); ++i) {
        const Row& r = rows_[i];
        const RowLayout& l = layout[i];
        Panel(l.box, r.isUnlocked ? card : Color::Hex(0x2a3556), r.isUnlocked ? brass : Color::Hex(0x46537a));
        // Unlocked: a teal ring; locked: a grey bar. Shape tells them apart too.
        const Rect badge{l.box.x + 10, l.box.y + (l.box.height - 30) * 0.5f, 30, 30};
        if (r.isUnlocked) {
            Fill(badge, teal);
            // Covering the middle 16 units of the 30 unit square leaves a ring 7 units wide.
            Fill({badge.x + 7, badge.y + 7, 16, 16}, card);
        } else {
            Fill({badge.x, badge.y + 12, 30, 6}, muted);
        }
        Label(r.title, l.title, l.titleSize, r.isUnlocked ? ink : Color::Hex(0xf2ecdc),
              TextAlignment::MiddleLeft);
        Label(r.description, l.description, l.descriptionSize,
              r.isUnlocked ? Color::Hex(0x3d4660) : Color::Hex(0xc9cfdc), TextAlignment::MiddleLeft);
        Label(r.isUnlocked ? UtcDate(r.unlockedAtMs) : texts_.locked, l.date, 17,
              r.isUnlocked ? Color::Hex(0x1f6f66) : muted, TextAlignment::MiddleRight);
    }
    Panel(CloseBox(), ink, brass);
    Label(texts_.close, CloseBox(), 26, Color::Hex(0xf3c86b));
}

}  // namespace platform
