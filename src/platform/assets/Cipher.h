#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// AES-256 in ECB mode with PKCS#7 padding, and Base64 (standard alphabet, "="
// padding, no line breaks), through OpenSSL's EVP interface. Stateless and
// safe from any thread.
class Cipher {
public:
    static constexpr std::size_t kKeySize = 32;

    // Enciphers bytes; the key must be exactly 32 bytes (std::invalid_argument otherwise).
    static std::vector<std::uint8_t> EncryptAes256Ecb(std::span<const std::uint8_t> key,
                                                      std::span<const std::uint8_t> plain);
    // Deciphers bytes; nothing when the data is not whole blocks or the padding is wrong
    // (a wrong key usually shows as wrong padding).
    static std::optional<std::vector<std::uint8_t>> DecryptAes256Ecb(std::span<const std::uint8_t> key,
                                                                     std::span<const std::uint8_t> data);

    static std::string Base64Encode(std::span<const std::uint8_t> bytes);
    // Nothing when the text is not Base64 (surrounding whitespace is allowed).
    static std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

    // Text -> AES-256-ECB -> Base64, and back; the key is the UTF-8 bytes of `key`.
    static std::string EncryptToBase64(std::string_view key, std::string_view text);
    static std::optional<std::string> DecryptFromBase64(std::string_view key, std::string_view base64);
};

}  // namespace platform
