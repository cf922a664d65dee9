#include "data/Encryption.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "platform/assets/Cipher.h"
#include "platform/assets/Settings.h"

namespace {

// The key lives here, set once at start-up from the settings file.
std::mutex& KeyMutex() {
    static std::mutex m;
    return m;
}
std::string& mKey() {
    static std::string key;
    return key;
}

bool IsDigitKey(std::string_view key) {
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void Encryption::LoadKey(const platform::Settings& settings) {
    auto key = settings.Find("save", "cipher_key");
    if (!key)
        throw std::invalid_argument(settings.Name() +
                                    ": the setting [save] cipher_key is missing (the save " +
                                    "file's key: 32 ASCII digits)");
    if (!IsDigitKey(*key))
        throw std::invalid_argument(
            settings.Name() + ": [save] cipher_key must be exactly 32 ASCII digits (it has " +
            std::to_string(key->size()) + " characters" +
            (std::all_of(key->begin(), key->end(), [](char c) { return c >= '0' && c <= '9'; })
                 ? ")"
                 : ", not all digits)"));
    SetKey(*key);
}

void Encryption::SetKey(std::string_view key) {
    if (!IsDigitKey(key))
        throw std::invalid_argument("Encryption: the cipher key must be exactly 32 ASCII digits");
    std::lock_guard lock(KeyMutex());
    mKey() = std::string(key);
}

bool Encryption::HasKey() {
    std::lock_guard lock(KeyMutex());
    return !mKey().empty();
}

std::string Encryption::Key() {
    std::lock_guard lock(KeyMutex());
    if (mKey().empty())
        throw std::logic_error(
            "Encryption: no cipher key is set; load it from the settings file at start-up");
    return mKey();
}

std::string Encryption::EncryptData(std::string_view text) {
    return platform::Cipher::EncryptToBase64(Key(), text);
}

std::string Encryption::DecryptData(std::string_view text) {
    auto plain = TryDecryptData(text);
    if (!plain) throw std::runtime_error("Encryption: the text is not a save enciphered with this key");
    return *plain;
}

std::optional<std::string> Encryption::TryDecryptData(std::string_view text) {
    return platform::Cipher::DecryptFromBase64(Key(), text);
}
