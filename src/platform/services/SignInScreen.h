#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/LocalAccounts.h"
#include "platform/services/SystemScreen.h"

namespace platform {

// The local games service's sign-in screen: a player name field that takes
// keyboard text, or a pick among the accounts already on this machine, then
// "Sign in" or "Cancel". Told once: the chosen name, or nothing when the
// player cancelled (the back key cancels too). Taken down with the app, it
// tells nothing: nobody is left to hear.
class SignInScreen : public SystemScreen {
public:
    using Answer = std::function<void(std::optional<std::string> name)>;

    SignInScreen(std::vector<LocalAccounts::Account> accounts, Answer answer);

    void Step(const Input& input, const Time& time) override;
    void Draw() override;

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
    std::string name_;
    std::string notice_;
    int picked_ = -1;
    double blink_ = 0;
};

}  // namespace platform
