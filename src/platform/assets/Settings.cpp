/*
 * Turns INI text into typed look-ups by section and key. LoadFile reads the text and hands it to
 * Parse, which checks line lengths, lets inih pass each pair to OnEntry, then has IndexLines go
 * over the same text to note where each key stands. The getters build on Find: a missing key gives
 * the fallback, while a value of the wrong form ends in BadValue, which throws with the file name
 * and, when known, the line. A failed load throws, so no half-filled object is returned.
 */
#include "platform/assets/Settings.h"

#include "platform/assets/RegularFile.h"
#include "platform/core/FloatText.h"
#include "platform/core/Strings.h"

#include <ini.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

// Follows inih's result codes: -1 for a file that cannot be opened, -2 for lack of memory, and a
// positive number for the first line in error.
std::string Describe(int result, const std::string& name) {
    if (result == -1) return name + ": cannot open the settings file";
    if (result == -2) return name + ": out of memory while reading the settings";
    return name + ":" + std::to_string(result) +
           ": not a settings line (expected [section], key = value, or a ; comment)";
}

// inih reads into a line buffer of INI_MAX_LINE bytes (200 by default) and
// splits a longer line in two without a word. Debian's build makes its limits
// settings of the library: a heap buffer that grows to kMaxLineBytes. Builds
// of inih without them keep INI_MAX_LINE, which the check before parsing
// names in its message.
#if defined(SL_INIH_RUNTIME_LIMITS)
std::size_t ReaderLineLimit() {
    // These limits are global variables of inih, shared by the whole process, so they are set once
    // even if several threads load settings together.
    static std::once_flag once;
    std::call_once(once, [] {
        ini_use_stack = false;
        ini_allow_realloc = true;
        ini_max_line = int(Settings::kMaxLineBytes);
    });
    return Settings::kMaxLineBytes;
}
#else
std::size_t ReaderLineLimit() {
    return std::min<std::size_t>(INI_MAX_LINE, Settings::kMaxLineBytes);
}
#endif

}  // namespace

// Called by inih for each pair, with the object being filled as user. Returning 0 marks the line
// as an error, and its number then comes back as the result of ini_parse_string.
int Settings::OnEntry(void* user, const char* section, const char* key, const char* value) {
    auto* self = static_cast<Settings*>(user);
    // inih reports a section header with no keys as a call without a key.
    if (!key) return 1;
    auto& keys = self->values_[section];
    if (keys.count(key)) {
        // Which one would win is a guess (a second cipher key makes every old
        // save unreadable): refuse the file instead. inih also calls again for
        // an indented continuation line.
        self->duplicate_ = "[" + std::string(section) + "] " + key +
                           " is given a second time (or continued on an indented line); give each key once";
        return 0;
    }
    // A build of inih that allows keys without a value passes null for it; such a key is stored as
    // present but empty.
    keys[key] = value ? value : "";
    return 1;
}

Settings Settings::LoadFile(const std::filesystem::path& file) {
    auto read = RegularFile::Read(file, kMaxFileBytes);
    // LoadFile opens the file itself, so the code for a failed open is borrowed here only for its
    // wording.
    if (read.isMissing) throw Error(Describe(-1, file.string()) + " (it does not exist)");
    if (!read.text) throw Error("settings file " + read.error);
    return Parse(*read.text, file.string());
}

Settings Settings::Parse(std::string_view text, std::string name) {
    Settings s;
    s.name_ = std::move(name);
    // Must come before ini_parse_string: where the library has runtime limits, this call is also
    // what sets them.
    const std::size_t limit = ReaderLineLimit();
    {
        int lineNo = 1;
        for (std::string_view rest = text; !rest.empty(); ++lineNo) {
            const auto end = rest.find('\n');
            // Three bytes of the reader's limit are kept free. With a limit of 200, a line of 197
            // characters passes and one of 198 is refused. The newline is not counted, but a
            // carriage return before it is.
            if (rest.substr(0, end).size() + 3 > limit)
                throw Error(s.name_ + ":" + std::to_string(lineNo) + ": the line is longer than the " +
                            std::to_string(limit - 3) + " characters a settings line may have");
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
    const std::string copy(text);  // inih wants a terminated string
    int result = ini_parse_string(copy.c_str(), &Settings::OnEntry, &s);
    // A positive result alone may be a plain syntax error; the text left in duplicate_ tells that
    // OnEntry refused a repeated key.
    if (result > 0 && !s.duplicate_.empty())
        throw Error(s.name_ + ":" + std::to_string(result) + ": " + s.duplicate_);
    if (result != 0) throw Error(Describe(result, s.name_));
    s.IndexLines(text);
    return s;
}

void Settings::IndexLines(std::string_view text) {
    // inih reports no line numbers to its callback; find them the way it reads
    // the file: [section] lines and "key = value" or "key: value" lines.
    auto trim = [](std::string_view v) {
        while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
        while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
        return v;
    };
    std::string section;
    int lineNo = 0;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNo;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            auto close = line.find(']');
            // The name lies between the brackets: in "[abc]" the closing one is at index 4, so 3
            // characters are taken from index 1.
            section = std::string(trim(line.substr(1, close == std::string_view::npos ? 0 : close - 1)));
            continue;
        }
        // The first of the two separators splits the line, so "url = a:b" has the key "url" and
        // the colon stays in the value.
        auto sep = line.find_first_of("=:");
        if (sep == std::string_view::npos) continue;
        lines_[section][std::string(trim(line.substr(0, sep)))] = lineNo;
    }
}

// Falls back to the file name alone for a pair without a recorded line, such as one that only Set
// has added.
std::string Settings::Where(std::string_view section, std::string_view key) const {
    if (auto s = lines_.find(section); s != lines_.end())
        if (auto k = s->second.find(key); k != s->second.end())
            return name_ + ":" + std::to_string(k->second);
    return name_;
}

bool Settings::Has(std::string_view section, std::string_view key) const {
    return Find(section, key).has_value();
}

std::optional<std::string> Settings::Find(std::string_view section, std::string_view key) const {
    auto s = values_.find(section);
    if (s == values_.end()) return std::nullopt;
    auto k = s->second.find(key);
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

// The fallback stands in for a missing key only; a key given with an empty value returns the empty
// string.
std::string Settings::Get(std::string_view section, std::string_view key, std::string_view fallback) const {
    auto v = Find(section, key);
    return v ? *v : std::string(fallback);
}

// Leaves by throwing in every case, which is why GetBool can end with a call to it and no return.
void Settings::BadValue(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view expected) const {
    throw Error(Where(section, key) + ": [" + std::string(section) + "] " + std::string(key) + " = '" +
                std::string(value) + "' is not " + std::string(expected));
}

long Settings::GetInt(std::string_view section, std::string_view key, long fallback) const {
    auto v = Find(section, key);
    if (!v) return fallback;
    const std::string& text = *v;
    long out = 0;
    // The number must fill the whole value: "12px" stops at the "p" and is refused, as are a
    // leading plus sign and a number too large for long.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        BadValue(section, key, text, "an integer");
    return out;
}

double Settings::GetFloat(std::string_view section, std::string_view key, double fallback) const {
    auto v = Find(section, key);
    if (!v) return fallback;
    const std::string& text = *v;
    double out = 0;
    auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), out);
    // Infinity and not-a-number are refused even if the conversion accepts them, so callers get
    // finite numbers from the file.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(out))
        BadValue(section, key, text, "a number");
    return out;
}

bool Settings::GetBool(std::string_view section, std::string_view key, bool fallback) const {
    auto v = Find(section, key);
    if (!v) return fallback;
    // Lower-cased first, so "Yes" and "TRUE" count too; any other word is an error, not false.
    const std::string l = ToLower(*v);
    if (l == "true" || l == "yes" || l == "on" || l == "1") return true;
    if (l == "false" || l == "no" || l == "off" || l == "0") return false;
    BadValue(section, key, *v, "a boolean (true or false)");
}

std::string Settings::Require(std::string_view section, std::string_view key) const {
    auto v = Find(section, key);
    // Only absence is an error here: a key that is present but empty passes and returns an empty
    // string.
    if (!v)
        throw Error(name_ + ": the setting [" + std::string(section) + "] " + std::string(key) +
                    " is missing; add it to the settings file");
    return *v;
}

void Settings::Set(std::string_view section, std::string_view key, std::string value) {
    // Creates the section when needed and replaces an earlier value without complaint, unlike
    // OnEntry, which refuses a repeated key.
    values_[std::string(section)][std::string(key)] = std::move(value);
}

}  // namespace platform
