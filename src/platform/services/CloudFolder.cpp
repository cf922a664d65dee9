#include "platform/services/CloudFolder.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr std::string_view kMagic = "second-look saved game 1";

std::optional<std::int64_t> ParseInt(std::string_view text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Which of two versions of the same revision wins under the rule.
bool Beats(const CloudFolder::Version& a, const CloudFolder::Version& b,
           GamesService::ConflictResolution rule) {
    if (rule == GamesService::ConflictResolution::LongestPlaytime &&
        a.game.playedTimeMs != b.game.playedTimeMs)
        return a.game.playedTimeMs > b.game.playedTimeMs;
    if (a.modifiedMs != b.modifiedMs) return a.modifiedMs > b.modifiedMs;
    return a.writer > b.writer;  // any fixed order, so every install picks the same
}

}  // namespace

CloudFolder::CloudFolder(Log& log, std::filesystem::path root)
    : log_(log), root_(std::move(root)), storage_(log, root_) {}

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
    for (char& c : description)
        if (c == '\n' || c == '\r') c = ' ';
    out += "\ndescription " + description;
    out += "\nlength " + std::to_string(v.game.data.size()) + "\n\n";
    out.append(v.game.data.begin(), v.game.data.end());
    return out;
}

std::optional<CloudFolder::Version> CloudFolder::Decode(std::string_view text) {
    Version v;
    auto line = [&text]() -> std::optional<std::string_view> {
        auto end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view l = text.substr(0, end);
        text.remove_prefix(end + 1);
        return l;
    };
    auto field = [&](std::string_view key) -> std::optional<std::string_view> {
        auto l = line();
        if (!l || !l->starts_with(key) || l->size() < key.size() + 1 || (*l)[key.size()] != ' ')
            return std::nullopt;
        return l->substr(key.size() + 1);
    };
    auto magic = line();
    if (!magic || *magic != kMagic) return std::nullopt;
    auto revision = field("revision");
    auto played = field("played_ms");
    auto modified = field("modified_ms");
    auto writer = field("writer");
    auto description = field("description");
    auto length = field("length");
    auto blank = line();
    if (!revision || !played || !modified || !writer || !description || !length || !blank || !blank->empty())
        return std::nullopt;
    auto r = ParseInt(*revision), p = ParseInt(*played), m = ParseInt(*modified), n = ParseInt(*length);
    // A version whose bytes are not all there is not a version.
    if (!r || !p || !m || !n || *r < 1 || *n < 0 || std::size_t(*n) != text.size()) return std::nullopt;
    // The next write is this revision plus one: a revision that cannot be followed is not ours.
    if (*r == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    v.game.revision = *r;
    v.game.playedTimeMs = *p;
    v.modifiedMs = *m;
    v.writer = std::string(*writer);
    v.game.description = std::string(*description);
    v.game.data.assign(text.begin(), text.end());
    return v;
}

std::optional<CloudFolder::SavedGame> CloudFolder::Open(const std::string& playerId, const std::string& name,
                                                        GamesService::ConflictResolution rule,
                                                        std::string* error) const {
    if (!IsSafeName(playerId) || !IsSafeName(name)) {
        if (error) *error = "unsafe player or saved game name";
        return std::nullopt;
    }
    std::optional<Version> best;
    std::filesystem::path bestPath;
    const auto folder = SavesOf(playerId, name);
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const auto& path = it->path();
        // Temporary files of a write in progress (or cut short) are not versions.
        if (path.extension() != ".save" || path.filename().string().front() == '.') continue;
        auto text = storage_.ReadFile(path);
        if (!text) continue;
        auto v = Decode(*text);
        if (!v) {
            log_.Warning("games service: skipping '" + path.string() + "', which is not a whole saved game");
            continue;
        }
        if (!best || v->game.revision > best->game.revision ||
            (v->game.revision == best->game.revision && Beats(*v, *best, rule))) {
            best = std::move(v);
            bestPath = path;
        }
    }
    SavedGame game;
    if (best) {
        // Names the file, so a copy that turns out unreadable later can be found.
        log_.Info("games service: the newest version of " + name + " is '" + bestPath.string() +
                  "' (revision " + std::to_string(best->game.revision) + ")");
        game = std::move(best->game);
    }
    game.name = name;
    return game;
}

std::optional<CloudFolder::SavedGame> CloudFolder::Commit(const std::string& playerId,
                                                          const std::string& installId,
                                                          const SavedGame& basedOn, std::int64_t playedTimeMs,
                                                          const std::string& description,
                                                          std::vector<std::uint8_t> data,
                                                          std::int64_t nowMs) {
    if (!IsSafeName(playerId) || !IsSafeName(basedOn.name) || !IsSafeName(installId)) return std::nullopt;
    Version v;
    v.game.name = basedOn.name;
    v.game.revision = basedOn.revision + 1;
    v.game.playedTimeMs = playedTimeMs;
    v.game.description = description;
    v.game.data = std::move(data);
    v.writer = installId;
    v.modifiedMs = nowMs;
    const auto folder = SavesOf(playerId, basedOn.name);
    if (!storage_.CreateDirectories(folder)) return std::nullopt;
    if (!storage_.WriteFileAtomic(folder / (installId + ".save"), Encode(v))) return std::nullopt;
    return v.game;
}

bool CloudFolder::Unlock(const std::string& playerId, const std::string& achievementId, std::int64_t nowMs) {
    if (!IsSafeName(playerId) || !IsSafeName(achievementId)) return false;
    const auto folder = root_ / playerId / "achievements";
    const auto file = folder / (achievementId + ".txt");
    if (storage_.Exists(file)) return true;  // the first unlock's time stands
    return storage_.CreateDirectories(folder) && storage_.WriteFileAtomic(file, std::to_string(nowMs) + "\n");
}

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
        if (auto t = ParseInt(std::string_view(*text).substr(0, end))) out[it->path().stem().string()] = *t;
    }
    return out;
}

}  // namespace platform
