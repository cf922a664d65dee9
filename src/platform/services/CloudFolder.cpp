/*
 * Stores saved games and achievement unlock times as files under a root folder, and picks one
 * winner among the versions that several installs left there. Commit encodes a version with the
 * next revision, writes it to the install's own file and reads it back; Open lists those files,
 * decodes them and returns the winner with the other versions' data attached. Commit builds on the
 * revision that Open returns, so a caller opens first and passes that game in. Open is not purely
 * a read: it can move unusable files aside and clear old temporaries, although it is const.
 */
#include "platform/services/CloudFolder.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/assets/RegularFile.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr std::string_view kMagicPrefix = "second-look saved game ";
constexpr std::int64_t kFormat = 1;
// Must stay equal to kMagicPrefix followed by kFormat: Encode and Decode use this whole line,
// IsLaterFormat the two parts.
constexpr std::string_view kMagic = "second-look saved game 1";

// The whole text must be one decimal number that fits 64 bits. "12x", " 12", "+12" and an
// overflowing value all give nothing; a minus sign is accepted, so callers check the range
// themselves.
std::optional<std::int64_t> ParseInt(std::string_view text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Which of two versions of the same revision wins under the rule.
bool Beats(const CloudFolder::Version& a, const CloudFolder::Version& b,
           GamesService::ConflictResolution rule) {
    // Equal play times do not decide; they fall through to the later write, as under the other
    // rule.
    if (rule == GamesService::ConflictResolution::LongestPlaytime &&
        a.game.playedTimeMs != b.game.playedTimeMs)
        return a.game.playedTimeMs > b.game.playedTimeMs;
    if (a.modifiedMs != b.modifiedMs) return a.modifiedMs > b.modifiedMs;
    return a.writer > b.writer;  // any fixed order, so every install picks the same
}

}  // namespace

// The storage is built from the member root_, because the parameter has been moved from by then.
// This relies on root_ being declared before storage_.
CloudFolder::CloudFolder(Log& log, std::filesystem::path root)
    : log_(log), root_(std::move(root)), storage_(log, root_) {}

// Without separators a name is a single path component, and the ban on a leading dot rules out "."
// and "..". It also matters for install ids, since Open skips files that start with a dot.
bool CloudFolder::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.'))
            return false;
    return true;
}

std::filesystem::path CloudFolder::SavesOf(const std::string& playerId, const std::string& name) const {
    return root_ / playerId / "saves" / name;
}

std::string CloudFolder::Encode(const Version& v) {
    std::string out(kMagic);
    out += "\nrevision " + std::to_string(v.game.revision);
    out += "\nplayed_ms " + std::to_string(v.game.playedTimeMs);
    out += "\nmodified_ms " + std::to_string(v.modifiedMs);
    out += "\nwriter " + v.writer;
    std::string description = v.game.description;
    // The header is read line by line, so a line break in the description would push the fields
    // after it out of place.
    for (char& c : description)
        if (c == '\n' || c == '\r') c = ' ';
    out += "\ndescription " + description;
    // The length counts the raw bytes after the blank line: three bytes of data give "length 3",
    // an empty line, then those bytes with nothing after them.
    out += "\nlength " + std::to_string(v.game.data.size()) + "\n\n";
    out.append(v.game.data.begin(), v.game.data.end());
    return out;
}

bool CloudFolder::IsLaterFormat(std::string_view text) {
    if (!text.starts_with(kMagicPrefix)) return false;
    text.remove_prefix(kMagicPrefix.size());
    // A first line ending in 2 is a later format, one ending in 1 is not. Without a line break the
    // rest of the text is taken as the number.
    auto format = ParseInt(text.substr(0, text.find('\n')));
    return format && *format > kFormat;
}

// Reads the header strictly in the order Encode writes it. The saved game's name is not in the
// file, so the result has an empty one and Open fills it in.
std::optional<CloudFolder::Version> CloudFolder::Decode(std::string_view text, std::string* whyNot) {
    auto refuse = [whyNot](const char* why) -> std::optional<Version> {
        if (whyNot) *whyNot = why;
        return std::nullopt;
    };
    Version v;
    // Cuts the line off the front of text, so once the header has been read, text holds exactly
    // the data.
    auto line = [&text]() -> std::optional<std::string_view> {
        auto end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view l = text.substr(0, end);
        text.remove_prefix(end + 1);
        return l;
    };
    // The key must be followed by a space, but the value may be empty, as it is for a game without
    // a description.
    auto field = [&](std::string_view key) -> std::optional<std::string_view> {
        auto l = line();
        if (!l || !l->starts_with(key) || l->size() < key.size() + 1 || (*l)[key.size()] != ' ')
            return std::nullopt;
        return l->substr(key.size() + 1);
    };
    auto magic = line();
    if (!magic || *magic != kMagic) return refuse("it does not start as a saved game of this game");
    auto revision = field("revision");
    auto played = field("played_ms");
    auto modified = field("modified_ms");
    auto writer = field("writer");
    auto description = field("description");
    auto length = field("length");
    auto blank = line();
    if (!revision || !played || !modified || !writer || !description || !length || !blank || !blank->empty())
        return refuse("its header is not whole");
    auto r = ParseInt(*revision), p = ParseInt(*played), m = ParseInt(*modified), n = ParseInt(*length);
    if (!r || !p || !m || !n) return refuse("a header value is not a number");
    // A version whose bytes are not all there is not a version.
    if (*n < 0 || std::size_t(*n) != text.size()) return refuse("its data is not all there");
    // Revisions count commits from 1; one far beyond any player's count was
    // not written by the game, and the next commit could not go above it.
    if (*r < 1 || *r > kMaxRevision) return refuse("its revision is out of range");
    v.game.revision = *r;
    v.game.playedTimeMs = *p;
    v.modifiedMs = *m;
    v.writer = std::string(*writer);
    v.game.description = std::string(*description);
    v.game.data.assign(text.begin(), text.end());
    return v;
}

void CloudFolder::CleanTemporaries(const std::filesystem::path& folder, std::string_view ownFile) const {
    // Interrupted writes of any install leave temporaries, and a synced folder
    // carries them to every computer; another install's may be a write in
    // progress, so only old ones of others go.
    {
        std::lock_guard lock(cleanedMutex_);
        // Open passes no own file and Commit passes one, so their keys differ and each gets its
        // own cleaning of the same folder. The lock covers just this record; the removal runs
        // outside it.
        if (!cleaned_.insert(folder / std::string(ownFile)).second) return;
    }
    storage_.RemoveStaleTemporaries(folder, kStaleTemporaryAge, ownFile);
}

std::optional<CloudFolder::SavedGame> CloudFolder::Open(const std::string& playerId, const std::string& name,
                                                        GamesService::ConflictResolution rule,
                                                        std::string* error) const {
    auto fail = [&](const std::string& why) -> std::optional<SavedGame> {
        if (error) *error = why;
        log_.Warning("games service: cannot open " + name + ": " + why);
        return std::nullopt;
    };
    if (!IsSafeName(playerId) || !IsSafeName(name)) {
        if (error) *error = "unsafe player or saved game name";
        return std::nullopt;
    }
    std::optional<Version> best;
    std::filesystem::path bestPath;
    std::int64_t highest = 0;  // of every version left in the folder
    std::vector<std::vector<std::uint8_t>> others;
    const auto folder = SavesOf(playerId, name);
    std::error_code ec;
    auto it = std::filesystem::directory_iterator(folder, ec);
    if (ec == std::errc::no_such_file_or_directory) {
        // The iterator is already at its end here, so the loop is skipped and the result is an
        // empty game of revision 0.
        ec.clear();  // never written
    } else if (ec) {
        // Reading it as empty would let the next commit fall below the versions there.
        return fail("the folder '" + folder.string() + "' cannot be listed (" + ec.message() + ")");
    } else {
        CleanTemporaries(folder);
    }
    // The paths are collected before any file is handled, because MoveAside renames files in this
    // folder and a running directory iteration need not cope with that.
    std::vector<std::filesystem::path> files;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const auto& path = it->path();
        // Temporary files of a write in progress (or cut short) are not versions.
        if (path.extension() != ".save" || path.filename().string().front() == '.') continue;
        files.push_back(path);
    }
    // A failed increment ends the loop like a normal end would; without this check a partial list
    // would pass for the whole folder.
    if (ec) return fail("the folder '" + folder.string() + "' cannot be listed (" + ec.message() + ")");
    // Directory order is unspecified; sorting gives otherVersions a repeatable order.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        auto read = RegularFile::Read(path, Storage::kMaxFileBytes);
        if (!read.text && read.isMissing) continue;  // replaced or moved meanwhile
        // A file that exists but cannot be read may hold the newest version, so the whole open
        // fails. Something that is not a regular file goes on with an empty v and is moved aside
        // below.
        if (!read.text && !read.isNotAFile) return fail(read.error);
        std::string why = read.error;
        std::optional<Version> v;
        if (read.text) {
            // Tested before Decode, which would refuse the unknown first line and so have the file
            // moved aside.
            if (IsLaterFormat(*read.text)) {
                log_.Warning("games service: skipping '" + path.string() +
                             "', a saved game of a later version of the game");
                continue;
            }
            v = Decode(*read.text, &why);
            if (v && check_ && !check_(v->game.data)) {
                why = "its data is not a saved game the game can read";
                // A file moved aside no longer counts, but one that could not be moved still does.
                // With a refused revision 9 stuck beside a good 7, the open returns the data of 7
                // with revision 9, and the next commit becomes 10.
                if (!storage_.MoveAside(path, why)) highest = std::max(highest, v->game.revision);
                continue;
            }
        }
        if (!v) {
            storage_.MoveAside(path, why);
            continue;
        }
        highest = std::max(highest, v->game.revision);
        // With revisions 4, 6 and 6, Beats chooses between the two sixes, and the data of the
        // loser and of 4 both end up in others.
        if (!best || v->game.revision > best->game.revision ||
            (v->game.revision == best->game.revision && Beats(*v, *best, rule))) {
            // The old winner's data must be moved out before best is overwritten.
            if (best) others.push_back(std::move(best->game.data));
            best = std::move(v);
            bestPath = path;
        } else {
            others.push_back(std::move(v->game.data));
        }
    }
    SavedGame game;
    if (best) {
        // Names the file, so a copy that turns out unreadable later can be found.
        log_.Info("games service: the newest version of " + name + " is '" + bestPath.string() +
                  "' (revision " + std::to_string(best->game.revision) + ")");
        game = std::move(best->game);
    }
    game.revision = std::max(game.revision, highest);
    game.name = name;
    game.otherVersions = std::move(others);
    return game;
}

std::optional<CloudFolder::SavedGame> CloudFolder::Commit(const std::string& playerId,
                                                          const std::string& installId,
                                                          const SavedGame& basedOn, std::int64_t playedTimeMs,
                                                          const std::string& description,
                                                          std::vector<std::uint8_t> data,
                                                          std::int64_t nowMs) {
    if (!IsSafeName(playerId) || !IsSafeName(basedOn.name) || !IsSafeName(installId)) return std::nullopt;
    // Checked before anything is written, since Decode would refuse the result. A base of
    // kMaxRevision - 1 still works and gives kMaxRevision; a base of -1 would give 0, below the
    // first valid revision.
    if (basedOn.revision < 0 || basedOn.revision >= kMaxRevision) {
        log_.Warning("games service: not committing " + basedOn.name + " on top of revision " +
                     std::to_string(basedOn.revision) + ", which no later revision can follow");
        return std::nullopt;
    }
    Version v;
    v.game.name = basedOn.name;
    v.game.revision = basedOn.revision + 1;
    v.game.playedTimeMs = playedTimeMs;
    v.game.description = description;
    v.game.data = std::move(data);
    v.writer = installId;
    v.modifiedMs = nowMs;
    const auto folder = SavesOf(playerId, basedOn.name);
    const std::string file = installId + ".save";
    if (!storage_.CreateDirectories(folder)) return std::nullopt;
    CleanTemporaries(folder, file);
    const std::string text = Encode(v);
    if (!storage_.WriteFileAtomic(folder / file, text)) return std::nullopt;
    // Done only when the next open can read it: what is on the disk must be this version.
    auto back = RegularFile::Read(folder / file, Storage::kMaxFileBytes);
    // Holds the read error at first; when the file could be read but not decoded, Decode replaces
    // it with its own reason.
    std::string why = back.error;
    auto stored = back.text ? Decode(*back.text, &why) : std::nullopt;
    // Decoding alone would accept another whole version that took the file's place, so the bytes
    // are compared too. A set `stored` implies that back.text is set.
    if (!stored || *back.text != text) {
        log_.Warning("games service: the version just written to '" + (folder / file).string() +
                     "' does not read back (" + (stored ? std::string("it differs") : why) + ")");
        return std::nullopt;
    }
    return v.game;
}

bool CloudFolder::Unlock(const std::string& playerId, const std::string& achievementId, std::int64_t nowMs) {
    if (!IsSafeName(playerId) || !IsSafeName(achievementId)) return false;
    const auto folder = root_ / playerId / "achievements";
    const auto file = folder / (achievementId + ".txt");
    if (storage_.Exists(file)) return true;  // the first unlock's time stands
    if (!storage_.CreateDirectories(folder)) return false;
    CleanTemporaries(folder);
    // Unlocked parses the text up to the line break, so the number must stay alone on the first
    // line.
    return storage_.WriteFileAtomic(file, std::to_string(nowMs) + "\n");
}

// A player without an achievements folder gets an empty map. A listing error ends the loop with
// what was found so far, and files that cannot be read or hold no number are left out.
std::map<std::string, std::int64_t> CloudFolder::Unlocked(const std::string& playerId) const {
    std::map<std::string, std::int64_t> out;
    if (!IsSafeName(playerId)) return out;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(root_ / playerId / "achievements", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().extension() != ".txt") continue;
        auto text = storage_.ReadFile(it->path());
        if (!text) continue;
        auto end = text->find('\n');
        // stem() drops just the last extension, so an id with dots survives: "a.b.txt" gives
        // "a.b".
        if (auto t = ParseInt(std::string_view(*text).substr(0, end))) out[it->path().stem().string()] = *t;
    }
    return out;
}

}  // namespace platform
