#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Storage.h"

namespace platform {

class Log;

// The local games service's accounts on this machine, under
// "<data folder>/games": the players who signed in here before
// (accounts.txt, one "id<TAB>name" a line), the signed-in player (session.txt)
// and this install's own id (install.txt), which tells its saved-game
// versions from another install's in a shared cloud folder.
class LocalAccounts {
public:
    struct Account {
        std::string id;
        std::string name;
        bool operator==(const Account&) const = default;
    };
    static constexpr std::size_t kMaxNameLength = 24;  // characters (Unicode code points)

    LocalAccounts(Log& log, std::filesystem::path folder);

    // The id a player name stands for: the same name gives the same id on
    // every machine, so two installs of one player share a saved game.
    // Names match without regard to ASCII case and outer spaces.
    static std::string IdForName(std::string_view name);
    // The name as it will be kept (outer spaces off, control characters and
    // bytes that are not valid UTF-8 out, at most kMaxNameLength characters);
    // empty when nothing is left.
    static std::string CleanName(std::string_view name);
    // Adds text to a name being typed as it is (spaces too: the next word may
    // follow), without control characters and up to kMaxNameLength
    // characters. False when some of the text was not valid UTF-8 (left out).
    static bool AppendNameText(std::string& name, std::string_view text);
    // Why a name cannot be kept as it stands (empty when it can): not valid
    // UTF-8, a control character, longer than kMaxNameLength characters, or
    // nothing but spaces.
    static std::string NameProblem(std::string_view name);
    // The accounts a text in the form of accounts.txt lists; lines that the
    // game did not write (a name that does not give its id, or is no name it
    // keeps) are left out, and `skipped` counts them.
    static std::vector<Account> ParseAccounts(std::string_view text, int* skipped = nullptr);

    std::vector<Account> Accounts() const;
    // Adds (or renames) the account and makes it the signed-in one. False
    // (logged) when the name cannot be kept or a file cannot be written.
    bool SignIn(const Account& account);
    void SignOut();
    // The signed-in account from an earlier run, if any.
    std::optional<Account> Session() const;
    // This install's id, made on first use. When it cannot be kept in
    // install.txt the id made stays for the run (said once in the log), so
    // this run's commits still come from one install.
    std::string InstallId();

private:
    std::filesystem::path Path(std::string_view file) const { return folder_ / std::string(file); }
    bool Write(std::string_view file, const std::string& text);

    Log& log_;
    std::filesystem::path folder_;
    mutable Storage storage_;
    std::string installId_;
    bool isCleaned_ = false;
};

}  // namespace platform
