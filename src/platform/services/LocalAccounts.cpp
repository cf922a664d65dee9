/*
 * Keeps the players, the current session and this install's id as small text files in one folder,
 * and checks what it reads back as strictly as what it writes. An account's id is a hash of its
 * cleaned name, so SignIn and ParseAccounts both work the id out again and refuse a pair that does
 * not match. The session file holds an id alone, which Session looks up in the account list; the
 * list must therefore be written before the session. The name rules share one decoding step, so
 * typing, cleaning and checking agree on what a character is.
 */
#include "platform/services/LocalAccounts.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/ui/RichText.h"

namespace platform {

namespace {

// The result is a view into the caller's bytes, so it must not outlive them.
std::string_view TrimSpaces(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
}

std::string Hex64(std::uint64_t value) {
    // Sixteen digits and the closing zero; the zero padding keeps the length fixed, which
    // InstallId relies on when it reads an id back.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(value));
    return out;
}

}  // namespace

LocalAccounts::LocalAccounts(Log& log, std::filesystem::path folder)
    : log_(log), folder_(std::move(folder)), storage_(log, folder_) {}

namespace {

// The next code point of valid UTF-8 text, or nothing (pos past the bad byte)
// where the bytes are not valid UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    const char32_t c = RichText::DecodeUtf8(text, pos);
    // The decoder stands U+FFFD in for bytes it cannot read; a name never holds one of its own.
    if (c == 0xFFFD) {
        // Going on from the very next byte, wherever the decoder stopped, costs one byte for a bad
        // sequence: in C3 41 the C3 is dropped and the 41 is still read as "A".
        pos = start + 1;
        return std::nullopt;
    }
    return c;
}

// Tabs and line breaks would break the accounts file; no control character draws.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

}  // namespace

bool LocalAccounts::AppendNameText(std::string& name, std::string_view text) {
    std::size_t characters = 0;
    // The limit covers the whole name: with 23 characters already there, adding "ab" takes only
    // the "a".
    for (std::size_t pos = 0; pos < name.size();) {
        NextCodePoint(name, pos);
        ++characters;
    }
    bool isValid = true;
    // Reading stops once the name is full, so bad bytes beyond that point are not looked at and do
    // not make the result false.
    for (std::size_t pos = 0; pos < text.size() && characters < kMaxNameLength;) {
        const std::size_t start = pos;
        auto c = NextCodePoint(text, pos);
        if (!c) {
            isValid = false;
            continue;
        }
        if (IsControl(*c)) continue;
        name.append(text.substr(start, pos - start));
        ++characters;
    }
    return isValid;
}

std::string LocalAccounts::CleanName(std::string_view name) {
    std::string kept;
    AppendNameText(kept, TrimSpaces(name));
    // Trimmed a second time because dropping characters can bare new outer spaces: a control
    // character followed by " Ann" passes the first trim whole and leaves " Ann". A cut at the
    // length limit can end on a space too.
    return std::string(TrimSpaces(kept));
}

// Judges the name as given, without cleaning it, so outer spaces count towards the length: 24
// characters pass and 25 do not.
std::string LocalAccounts::NameProblem(std::string_view name) {
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < name.size(); ++characters) {
        const std::size_t at = pos;
        auto c = NextCodePoint(name, pos);
        if (!c)
            return "it is not valid UTF-8 text (byte " + std::to_string(at + 1) + " of " +
                   std::to_string(name.size()) + ")";
        if (IsControl(*c)) return "it holds a control character";
    }
    if (characters > kMaxNameLength)
        return "it is longer than " + std::to_string(kMaxNameLength) + " characters";
    if (TrimSpaces(name).empty()) return "it is empty";
    return {};
}

std::string LocalAccounts::IdForName(std::string_view name) {
    // FNV-1a over the folded name: stable across machines and runs.
    const std::string key = ToLower(CleanName(name));
    // The product wraps at 64 bits by design. These two constants and the folding above are part
    // of the file format: with other values the ids already stored would no longer match their
    // names, and ParseAccounts would leave those lines out.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return "p" + Hex64(h);
}

std::vector<LocalAccounts::Account> LocalAccounts::ParseAccounts(std::string_view text, int* skipped) {
    std::vector<Account> out;
    int left = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Without a line break `end` is npos and the rest of the text is the line, so a last line
        // that was not ended still counts.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const auto tab = line.find('\t');
        Account a;
        // A line with no tab, or with nothing before it, leaves `a` empty, and the check below
        // then counts it as skipped.
        if (tab != std::string_view::npos && tab != 0) {
            a.id = std::string(line.substr(0, tab));
            a.name = std::string(TrimSpaces(line.substr(tab + 1)));
        }
        // Only what SignIn writes: a name kept as it is, and the id it gives.
        if (a.name.empty() || !NameProblem(a.name).empty() || a.id != IdForName(a.name)) {
            ++left;
            continue;
        }
        out.push_back(std::move(a));
    }
    if (skipped) *skipped = left;
    return out;
}

std::vector<LocalAccounts::Account> LocalAccounts::Accounts() const {
    auto text = storage_.ReadFile(Path("accounts.txt"));
    if (!text) return {};
    int skipped = 0;
    auto out = ParseAccounts(*text, &skipped);
    if (skipped > 0)
        log_.Warning("games service: " + std::to_string(skipped) + " line(s) of '" +
                     Path("accounts.txt").string() + "' are not accounts the game wrote; they are left out");
    return out;
}

bool LocalAccounts::Write(std::string_view file, const std::string& text) {
    if (!storage_.CreateDirectories(folder_)) return false;
    // The flag turns true on the first write that has its folder, so leftovers are cleared once
    // per object and not before every write.
    if (!std::exchange(isCleaned_, true)) storage_.RemoveStaleTemporaries(folder_);
    return storage_.WriteFileAtomic(Path(file), text);
}

bool LocalAccounts::SignIn(const Account& account) {
    if (auto problem = NameProblem(account.name); !problem.empty()) {
        log_.Warning("games service: the player name cannot be kept: " + problem);
        return false;
    }
    // A pair that does not match would be written now and then left out by ParseAccounts at the
    // next read, losing the session with it.
    if (account.id != IdForName(account.name)) {
        log_.Warning("games service: the account id does not belong to its name");
        return false;
    }
    std::string text;
    // The old line with this id is dropped, which is how a rename works: "ANN" has the id of "Ann"
    // and takes its place. Lines that ParseAccounts skipped are not carried over into the new
    // file.
    for (const Account& a : Accounts())
        if (a.id != account.id) text += a.id + "\t" + a.name + "\n";
    text = account.id + "\t" + account.name + "\n" + text;  // the latest first
    // If the list cannot be written, the session is left untouched. If only the session fails, the
    // account is already listed although the answer is false.
    return Write("accounts.txt", text) && Write("session.txt", account.id + "\n");
}

void LocalAccounts::SignOut() {
    // An empty session file reads as nobody in Session; the account list stays, so the player can
    // be offered again.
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
    if (!installId_.empty()) return installId_;
    if (auto text = storage_.ReadFile(Path("install.txt"))) {
        std::string id(TrimSpaces(std::string_view(*text).substr(0, text->find('\n'))));
        // Only the exact form Hex64 gives is taken; a damaged or edited file leads to a new id.
        if (id.size() == 16 && id.find_first_not_of("0123456789abcdef") == std::string::npos)
            return installId_ = id;
    }
    std::random_device device;
    // The first draw fills the upper 32 bits and the second the lower 32.
    const std::uint64_t value = (std::uint64_t(device()) << 32) ^ device();
    // Set before the write, so later calls return the same id even if the file could not be kept.
    installId_ = Hex64(value);
    if (!Write("install.txt", installId_ + "\n"))
        log_.Warning(
            "games service: this install's id could not be kept in '" + Path("install.txt").string() +
            "': it holds for this run only, so the next run writes its cloud saves as another install");
    return installId_;
}

}  // namespace platform
