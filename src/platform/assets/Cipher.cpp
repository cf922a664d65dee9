/*
 * Enciphers and deciphers whole buffers with AES-256-ECB and converts bytes to and from Base64,
 * all through OpenSSL. The text helpers chain the two steps: encipher then encode, or decode then
 * decipher. Malformed input comes back as an empty optional, while a key of the wrong size or a
 * cipher that OpenSSL cannot set up throws.
 */
#include "platform/assets/Cipher.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace platform {

namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

void CheckKey(std::span<const std::uint8_t> key) {
    if (key.size() != Cipher::kKeySize)
        throw std::invalid_argument("Cipher: an AES-256 key is 32 bytes, not " + std::to_string(key.size()));
}

std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The Base64 alphabet as a table: one look-up a character, since every save
// read checks a few thousand of them.
constexpr std::array<bool, 256> kBase64Alphabet = [] {
    std::array<bool, 256> table{};
    // The cast to an unsigned byte matters when the table is read: a plain char may be negative
    // for bytes above 127.
    for (char c = 'A'; c <= 'Z'; ++c) table[std::uint8_t(c)] = true;
    for (char c = 'a'; c <= 'z'; ++c) table[std::uint8_t(c)] = true;
    for (char c = '0'; c <= '9'; ++c) table[std::uint8_t(c)] = true;
    table[std::uint8_t('+')] = table[std::uint8_t('/')] = true;
    return table;
}();

}  // namespace

std::vector<std::uint8_t> Cipher::EncryptAes256Ecb(std::span<const std::uint8_t> key,
                                                   std::span<const std::uint8_t> plain) {
    CheckKey(key);
    Context ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr) != 1)
        throw std::runtime_error("Cipher: the AES-256-ECB cipher is not available");
    // Padding adds 1 to 16 bytes, so one extra block is enough room: 5 bytes become 16, and 16
    // bytes become 32.
    std::vector<std::uint8_t> out(plain.size() + 16);
    int written = 0, tail = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &written, plain.data(), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        throw std::runtime_error("Cipher: enciphering failed");
    out.resize(std::size_t(written) + std::size_t(tail));
    return out;
}

std::optional<std::vector<std::uint8_t>> Cipher::DecryptAes256Ecb(std::span<const std::uint8_t> key,
                                                                  std::span<const std::uint8_t> data) {
    CheckKey(key);
    // Padding is added even to empty text, so enciphered data has at least one block and zero
    // bytes cannot be a valid message.
    if (data.empty() || data.size() % 16 != 0) return std::nullopt;
    Context ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr) != 1)
        throw std::runtime_error("Cipher: the AES-256-ECB cipher is not available");
    std::vector<std::uint8_t> out(data.size() + 16);
    int written = 0, tail = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &written, data.data(), int(data.size())) != 1)
        return std::nullopt;
    // The last block is held back until this call, which checks its padding and strips it; the
    // bytes in out do not count as a result until it succeeds.
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
    out.resize(std::size_t(written) + std::size_t(tail));
    return out;
}

std::string Cipher::Base64Encode(std::span<const std::uint8_t> bytes) {
    // EVP_EncodeBlock writes a terminating zero after the text, hence the extra byte, which the
    // resize drops. For 5 bytes the buffer is 4 * 2 + 1 = 9 and the result 8 characters.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), int(bytes.size()));
    out.resize(std::size_t(n));
    return out;
}

std::optional<std::vector<std::uint8_t>> Cipher::Base64Decode(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // Empty text passes this check and decodes to an empty vector; DecryptAes256Ecb is what
    // refuses it for DecryptFromBase64.
    if (text.size() % 4 != 0) return std::nullopt;
    // EVP_DecodeBlock would skip inner whitespace and accept '=' anywhere; the
    // save format has neither, so anything else is not ours.
    // Up to two '=' at the very end, the alphabet before them.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    const std::size_t body = text.size() - padding;
    // Padding signs beyond the last two count as body and fail here, so "A=BC" and "====" are both
    // refused.
    for (std::size_t i = 0; i < body; ++i)
        if (!kBase64Alphabet[std::uint8_t(text[i])]) return std::nullopt;
    std::vector<std::uint8_t> out(text.size() / 4 * 3 + 1);
    int n =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding signs as zero bytes and returns three bytes for every four
    // characters. "QUI=" gives 3, and taking off one sign leaves the 2 real bytes.
    out.resize(std::size_t(n) - padding);
    return out;
}

std::string Cipher::EncryptToBase64(std::string_view key, std::string_view text) {
    return Base64Encode(EncryptAes256Ecb(Bytes(key), Bytes(text)));
}

std::optional<std::string> Cipher::DecryptFromBase64(std::string_view key, std::string_view base64) {
    auto data = Base64Decode(base64);
    if (!data) return std::nullopt;
    auto plain = DecryptAes256Ecb(Bytes(key), *data);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

}  // namespace platform
