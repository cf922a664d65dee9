#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Settings;
}

// The save file's cipher: AES-256 in ECB mode with PKCS#7 padding, written as
// Base64. The key is the setting [save] cipher_key, 32 ASCII digits used as
// their bytes; the same key serves the local file and the cloud copy.
class Encryption {
public:
    // Takes the key from the settings; throws std::invalid_argument naming the
    // settings file when it is missing or not 32 ASCII digits.
    static void LoadKey(const platform::Settings& settings);
    // Throws std::invalid_argument unless key is 32 ASCII digits.
    static void SetKey(std::string_view key);
    static bool HasKey();

    // UTF-8 text -> enciphered -> Base64. Throws std::logic_error without a key.
    static std::string EncryptData(std::string_view text);
    // Base64 -> deciphered -> text. Throws std::runtime_error when the text is
    // not a cipher text of this key.
    static std::string DecryptData(std::string_view text);
    // DecryptData without the throw: nothing when the text is not ours.
    static std::optional<std::string> TryDecryptData(std::string_view text);

private:
    static std::string Key();
};
