#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// The shipped settings: an INI file of [section] and key = value lines, read
// with inih. Section and key names are case-sensitive; a key given twice in a
// section is an error naming the file and the line.
class Settings {
public:
    // A file that cannot be opened or read, a line that is not INI, or a value
    // that is not of the asked type. The message names the file (and line or key).
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Far above any settings file; the file must be a regular file.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(1) << 20;
    // The longest line read (a long folder path fits many times over); a
    // longer one is refused with this limit in the message.
    static constexpr std::size_t kMaxLineBytes = 16384;

    Settings() = default;
    // Reads a file; throws Error naming the file, and the line of the first
    // malformed line.
    static Settings LoadFile(const std::filesystem::path& file);
    // Reads INI text; `name` stands for the file in messages.
    static Settings Parse(std::string_view text, std::string name = "settings");

    const std::string& Name() const { return name_; }
    bool Has(std::string_view section, std::string_view key) const;
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string Get(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    // Typed reads: the fallback when the key is absent, Error when the value
    // does not read as the type. Numbers must be finite ("nan" and "inf" are
    // refused). Booleans: true/false, yes/no, on/off, 1/0 in any case.
    long GetInt(std::string_view section, std::string_view key, long fallback = 0) const;
    double GetFloat(std::string_view section, std::string_view key, double fallback = 0) const;
    bool GetBool(std::string_view section, std::string_view key, bool fallback = false) const;
    // The value, or Error naming the file, section and key when it is absent.
    std::string Require(std::string_view section, std::string_view key) const;
    // Where a key was given: "file:line" (its last line when given twice), or
    // the file's name alone for a key that was set in code or is absent.
    std::string Where(std::string_view section, std::string_view key) const;
    // Throws Error "file:line: [section] key = 'value' is not <expected>".
    [[noreturn]] void BadValue(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view expected) const;

    void Set(std::string_view section, std::string_view key, std::string value);

private:
    static int OnEntry(void* user, const char* section, const char* key, const char* value);
    void IndexLines(std::string_view text);

    std::string name_ = "settings";
    std::string duplicate_;  // what the parse stopped on, when a key came twice
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> values_;
    std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>> lines_;
};

}  // namespace platform
