/*
 * Lets the player pick an account or type a name, and hands answer_ either the cleaned name or
 * nullopt on cancel. Arrange computes the layout for both Step and Draw, so the tap areas match
 * what is painted. name_ holds the field's text whether it was typed or picked, and picked_ is the
 * index of the account it came from, or -1 once the text has been edited. Confirm and cancel both
 * end in Finish, which answers and then closes.
 */
#include "platform/services/SignInScreen.h"

#include <algorithm>

#include <utility>
#include "platform/core/Time.h"
#include "platform/device/Input.h"

namespace platform {

namespace {

constexpr std::size_t kShownAccounts = 4;
const Color kDim = Color::Hex(0x0b0f1c, 0.9f);
const Color kCard = Color::Hex(0xf4ecd8);
const Color kInk = Color::Hex(0x141a2e);
const Color kBrass = Color::Hex(0xe0a84a);
const Color kMuted = Color::Hex(0x5b6478);

// Drops the last UTF-8 character.
void EraseLastCharacter(std::string& text) {
    // Pops continuation bytes (10xxxxxx) up to and including the lead byte. For the bytes C3 A9,
    // A9 masks to 0x80 and the loop goes on, then C3 masks to 0xC0 and it stops. Empty text stays
    // empty.
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

SignInScreen::SignInScreen(std::vector<LocalAccounts::Account> accounts, Answer answer)
    : accounts_(std::move(accounts)), answer_(std::move(answer)) {
    // Accounts past the fourth are dropped, so the caller's order decides which ones are offered.
    if (accounts_.size() > kShownAccounts) accounts_.resize(kShownAccounts);
}

SignInScreen::Layout SignInScreen::Arrange() const {
    // Top to bottom: title, line of text, the accounts (if any), the name
    // field with its label, the two buttons.
    Layout l;
    // y counts from the card's top until the shift at the end. With four accounts the rows start
    // at 160, the field is at 456, the buttons run from 552 to 612 and the card is 640 high.
    float y = 120;
    if (!accounts_.empty()) y += 40;
    for (std::size_t i = 0; i < accounts_.size(); ++i) {
        l.accounts.push_back({72, y, 496, 54});
        y += 64;
    }
    l.field = {72, y + 40, 496, 60};
    y = l.field.YMax() + 36;
    l.cancel = {72, y, 230, 60};
    l.confirm = {338, y, 230, 60};
    const float height = l.confirm.YMax() + 28;
    // Centres the card; one taller than the screen starts at the top edge instead of above it.
    const float top = std::max(0.0f, (Height() - height) * 0.5f);
    l.card = {40, top, 560, height};
    for (Rect* r : {&l.field, &l.cancel, &l.confirm}) r->y += top;
    for (Rect& r : l.accounts) r.y += top;
    return l;
}

void SignInScreen::Step(const Input& input, const Time& time) {
    blink_ += time.unscaledDeltaTime;
    const Layout l = Arrange();
    // The order counts within a frame: a tapped account fills the field, typed text is added to
    // that, and then the edit keys act, so a Backspace takes away the last of the new text.
    for (std::size_t i = 0; i < l.accounts.size(); ++i)
        if (IsTapped(input, l.accounts[i])) {
            picked_ = int(i);
            name_ = accounts_[i].name;
        }
    if (!input.TypedText().empty()) {
        // The notice stays until the next typed text clears or replaces it.
        notice_ = LocalAccounts::AppendNameText(name_, input.TypedText())
                      ? std::string()
                      : "Some typed text was not valid UTF-8 text and was left out.";
        picked_ = -1;
    }
    bool isConfirmed = false;
    for (EditKey key : input.EditKeys()) {
        if (key == EditKey::Backspace) {
            EraseLastCharacter(name_);
            picked_ = -1;
        }
        if (key == EditKey::Enter) isConfirmed = true;
    }
    if (IsTapped(input, l.confirm)) isConfirmed = true;
    // Read after all the edits, so Enter confirms text typed in the same frame. If cleaning leaves
    // nothing, confirming is ignored and the screen stays open. Confirm is tested before cancel
    // and wins when both arrive together.
    const std::string kept = LocalAccounts::CleanName(name_);
    if (isConfirmed && !kept.empty()) return Finish(kept);
    if (IsTapped(input, l.cancel) || input.IsCapturedBackKeyDown()) return Finish(std::nullopt);
}

void SignInScreen::Finish(std::optional<std::string> name) {
    // answer_ is emptied before the call, so a second Finish cannot answer again.
    if (auto answer = std::exchange(answer_, nullptr)) answer(std::move(name));
    Close();
}

void SignInScreen::Draw() {
    const Layout l = Arrange();
    Fill({0, 0, kWidth, Height()}, kDim);
    Panel(l.card, kCard, kBrass);
    Label("Sign in to Games", {l.card.x, l.card.y + 24, l.card.width, 48}, 34, kInk,
          TextAlignment::MiddleCenter, true);
    Label("Cloud saves and achievements follow you to every device.",
          {l.card.x + 32, l.card.y + 74, l.card.width - 64, 30}, 18, kMuted);
    if (!accounts_.empty())
        Label("Accounts on this device", {72, l.card.y + 120, 496, 30}, 20, kMuted,
              TextAlignment::MiddleLeft);
    for (std::size_t i = 0; i < l.accounts.size(); ++i) {
        const bool isPicked = int(i) == picked_;
        Panel(l.accounts[i], isPicked ? Color::Hex(0xf3c86b) : Color::Hex(0xfbf6ea), Color::Hex(0xc9bfa6));
        // A round badge with the first letter stands for the account's picture.
        Fill({l.accounts[i].x + 12, l.accounts[i].y + 9, 36, 36}, Color::Hex(0x23304f));
        Label(accounts_[i].name.substr(0, 1), {l.accounts[i].x + 12, l.accounts[i].y + 9, 36, 36}, 20,
              Color::White());
        Label(accounts_[i].name, {l.accounts[i].x + 64, l.accounts[i].y, 420, 54}, 24, kInk,
              TextAlignment::MiddleLeft);
    }
    Label(accounts_.empty() ? "Player name" : "Or another player name", {72, l.field.y - 36, 496, 30}, 20,
          kMuted, TextAlignment::MiddleLeft);
    Panel(l.field, Color::White(), picked_ < 0 ? kBrass : Color::Hex(0xc9bfa6));
    // On for half a second, then off for half: blink_ at 0.3 gives 0 and shows the caret, 0.7
    // gives 1 and hides it. A picked account has no caret.
    const bool isCaretOn = picked_ < 0 && int(blink_ * 2) % 2 == 0;
    const std::string shown = name_.empty() && !isCaretOn ? "" : name_ + (isCaretOn ? "|" : "");
    if (name_.empty() && !isCaretOn)
        Label("Type a name", {l.field.x + 16, l.field.y, l.field.width - 32, l.field.height}, 24,
              Color::Hex(0xa0a6b4), TextAlignment::MiddleLeft);
    else
        Label(shown, {l.field.x + 16, l.field.y, l.field.width - 32, l.field.height}, 24, kInk,
              TextAlignment::MiddleLeft);
    // The line fits in the 36 units between the field and the buttons.
    if (!notice_.empty())
        Label(notice_, {l.field.x, l.field.YMax() + 4, l.field.width, 28}, 16, Color::Hex(0xa03a2a),
              TextAlignment::MiddleLeft);
    Panel(l.cancel, Color::Hex(0xfbf6ea), kMuted);
    Label("Cancel", l.cancel, 24, kInk);
    // The same test as in Step, so the button is dimmed when confirming would be ignored.
    const bool isReady = !LocalAccounts::CleanName(name_).empty();
    Panel(l.confirm, isReady ? kInk : Color::Hex(0x8a90a0), kBrass);
    Label("Sign in", l.confirm, 24, isReady ? Color::Hex(0xf3c86b) : Color::Hex(0xd8d8d8));
}

}  // namespace platform
