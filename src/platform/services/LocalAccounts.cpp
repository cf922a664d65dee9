/*
 * Keeps player accounts, the current session and this install's id in three small text files in
 * one folder. Nothing read is cached: Accounts, Session and InstallId go to the disk on each call,
 * and changes go out through Write. CleanName and IdForName tie a name to its id, and Accounts
 * checks that tie again on reading. The session file therefore holds just an id, which Session
 * must find in the accounts list to count.
 */
#include "platform/services/LocalAccounts.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Strings.h"

namespace platform {

namespace {

std::string_view TrimSpaces(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
}

std::string Hex64(std::uint64_t value) {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(value));
    return out;
}

}  // namespace

LocalAccounts::LocalAccounts(Log& log, std::filesystem::path folder)
    : log_(log), folder_(std::move(folder)), storage_(log, folder_) {}

void LocalAccounts::AppendNameText(std::string& name, std::string_view text) {
    std::size_t characters = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "é" (0xC3 0xA9)
    // adds one, not two.
    for (unsigned char c : name) characters += (c & 0xC0) != 0x80;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) continue;  // tabs and line breaks would break the accounts file
        const bool isLead = (c & 0xC0) != 0x80;
        // Stopping only at a lead byte lets the 24th character keep its continuation bytes instead
        // of being cut in half.
        if (isLead && characters == kMaxNameLength) break;
        if (isLead) ++characters;
        name += ch;
    }
}

std::string LocalAccounts::CleanName(std::string_view name) {
    std::string kept;
    AppendNameText(kept, TrimSpaces(name));
    // Dropping control characters or cutting at the limit can expose a space, hence the second
    // trim: 0x01, space, "Bob" passes the first one unchanged and is then kept as " Bob".
    return std::string(TrimSpaces(kept));
}

std::string LocalAccounts::IdForName(std::string_view name) {
    // FNV-1a over the folded name: stable across machines and runs.
    const std::string key = ToLower(CleanName(name));
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return "p" + Hex64(h);
}

std::vector<LocalAccounts::Account> LocalAccounts::Accounts() const {
    std::vector<Account> out;
    auto text = storage_.ReadFile(Path("accounts.txt"));
    if (!text) return out;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) continue;
        Account a{line.substr(0, tab), CleanName(line.substr(tab + 1))};
        if (a.name.empty() || a.id != IdForName(a.name)) continue;  // not written by us
        out.push_back(std::move(a));
    }
    return out;
}

bool LocalAccounts::Write(std::string_view file, const std::string& text) {
    if (!storage_.CreateDirectories(folder_)) return false;
    return storage_.WriteFileAtomic(Path(file), text);
}

bool LocalAccounts::SignIn(const Account& account) {
    std::string text;
    for (const Account& a : Accounts())
        if (a.id != account.id) text += a.id + "\t" + a.name + "\n";
    text = account.id + "\t" + account.name + "\n" + text;  // the latest first
    // The list is written before the session because Session looks its id up there. If the list
    // cannot be written, the old session file stays untouched.
    return Write("accounts.txt", text) && Write("session.txt", account.id + "\n");
}

void LocalAccounts::SignOut() {
    Write("session.txt", "");
}

std::optional<LocalAccounts::Account> LocalAccounts::Session() const {
    auto text = storage_.ReadFile(Path("session.txt"));
    if (!text) return std::nullopt;
    const std::string id(TrimSpaces(std::string_view(*text).substr(0, text->find('\n'))));
    if (id.empty()) return std::nullopt;
    for (const Account& a : Accounts())
        if (a.id == id) return a;
    return std::nullopt;
}

std::string LocalAccounts::InstallId() {
    if (auto text = storage_.ReadFile(Path("install.txt"))) {
        std::string id(TrimSpaces(std::string_view(*text).substr(0, text->find('\n'))));
        // Anything but the 16 lowercase digits that Hex64 writes counts as no id, and a new one
        // replaces it.
        if (id.size() == 16 && id.find_first_not_of("0123456789abcdef") == std::string::npos) return id;
    }
    std::random_device device;
    const std::uint64_t value = (std::uint64_t(device()) << 32) ^ device();
    std::string id = Hex64(value);
    if (!Write("install.txt", id + "\n")) log_.Warning("games service: this install's id could not be kept");
    return id;
}

}  // namespace platform
