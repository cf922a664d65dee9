#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Settings;
}

// The save file's cipher: AES-256 in ECB mode with PKCS#7 padding, written as
// Base64. The key is the setting [save] cipher_key, 32 ASCII digits used as
// their bytes; the same key serves the local file and the cloud copy. The game
// state holds the one of its run (MainData::Setup::encryption).
class Encryption {
public:
    // Throws std::invalid_argument unless key is 32 ASCII digits.
    explicit Encryption(std::string_view key);
    // The key of the settings; throws std::invalid_argument naming the
    // settings file when it is missing or not 32 ASCII digits.
    static Encryption FromSettings(const platform::Settings& settings);

    // UTF-8 text -> enciphered -> Base64.
    std::string EncryptData(std::string_view text) const;
    // Base64 -> deciphered -> text. Throws std::runtime_error when the text is
    // not a cipher text of this key.
    std::string DecryptData(std::string_view text) const;
    // DecryptData without the throw: nothing when the text is not ours.
    std::optional<std::string> TryDecryptData(std::string_view text) const;

private:
    std::string key_;
};
