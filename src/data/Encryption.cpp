/*
 * Checks the save file's key and passes text through the platform cipher with it. Both ways of
 * making an Encryption accept exactly 32 digits, so the later calls can rely on the key's form.
 * DecryptData rests on TryDecryptData and differs only in throwing when there is no result.
 */
#include "data/Encryption.h"

#include <algorithm>
#include <stdexcept>

#include "platform/assets/Cipher.h"
#include "platform/assets/Settings.h"

namespace {

bool IsDigits(std::string_view key) {
    return std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The length test also rules out an empty key, which IsDigits alone would accept.
bool IsDigitKey(std::string_view key) {
    return key.size() == 32 && IsDigits(key);
}

}  // namespace

Encryption::Encryption(std::string_view key) : key_(key) {
    if (!IsDigitKey(key))
        throw std::invalid_argument("Encryption: the cipher key must be exactly 32 ASCII digits");
}

Encryption Encryption::FromSettings(const platform::Settings& settings) {
    auto key = settings.Find("save", "cipher_key");
    if (!key)
        throw std::invalid_argument(settings.Name() +
                                    ": the setting [save] cipher_key is missing (the save " +
                                    "file's key: 32 ASCII digits)");
    // Tested here before the constructor tests it again, so that the message can name the settings
    // file and the length found. The key itself stays out of the message.
    if (!IsDigitKey(*key))
        throw std::invalid_argument(
            settings.Name() + ": [save] cipher_key must be exactly 32 ASCII digits (it has " +
            std::to_string(key->size()) + " characters" + (IsDigits(*key) ? ")" : ", not all digits)"));
    return Encryption(*key);
}

std::string Encryption::EncryptData(std::string_view text) const {
    return platform::Cipher::EncryptToBase64(key_, text);
}

std::string Encryption::DecryptData(std::string_view text) const {
    auto plain = TryDecryptData(text);
    if (!plain) throw std::runtime_error("Encryption: the text is not a save enciphered with this key");
    return *plain;
}

std::optional<std::string> Encryption::TryDecryptData(std::string_view text) const {
    return platform::Cipher::DecryptFromBase64(key_, text);
}
