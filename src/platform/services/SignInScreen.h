#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/LocalAccounts.h"
#include "platform/services/SystemScreen.h"

namespace platform {

// What the screen says, in the player's language (the game passes its own).
struct SignInTexts {
    std::string title = "Sign in to Games";
    std::string line = "Cloud saves and achievements follow you to every device.";
    std::string accounts = "Accounts on this device";
    std::string name = "Player name";
    std::string otherName = "Or another player name";
    std::string typeName = "Type a name";
    std::string cancel = "Cancel";
    std::string confirm = "Sign in";
};

// The local games service's sign-in screen: a player name field that takes
// keyboard text, or a pick among the accounts already on this machine, then
// "Sign in" or "Cancel". Told once: the chosen name, or nothing when the
// player cancelled (the back key cancels too). Taken down with the app, it
// tells nothing: nobody is left to hear.
class SignInScreen : public SystemScreen {
public:
    using Answer = std::function<void(std::optional<std::string> name)>;
    using Texts = SignInTexts;

    SignInScreen(std::vector<LocalAccounts::Account> accounts, Answer answer, Texts texts = {});

    void Step(const Input& input, const Time& time) override;
    void Draw() override;
    std::optional<Rect> TextField() const override { return Arrange().field; }

    // The name field's text now.
    const std::string& Name() const { return name_; }
    // Said under the name field when typed text had to be left out; empty otherwise.
    const std::string& Notice() const { return notice_; }

private:
    struct Layout {
        Rect card, field, confirm, cancel;
        std::vector<Rect> accounts;
    };
    Layout Arrange() const;
    void Finish(std::optional<std::string> name);

    std::vector<LocalAccounts::Account> accounts_;
    Answer answer_;
    Texts texts_;
    std::string name_;
    std::string notice_;
    int picked_ = -1;
    double blink_ = 0;
};

}  // namespace platform
