/*
 * Checks AES-256-ECB encryption carried as Base64 text, from the whole round trip down to the
 * Base64 coder alone. Fixed answers tie the output to OpenSSL, so text written by either side can
 * be read by the other. Input that cannot be decoded comes back as an empty optional, while a key
 * of the wrong size throws.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/Cipher.h"

using platform::Cipher;

namespace {

// 32 ASCII characters, one byte each, make the 256-bit key.
constexpr std::string_view kKey = "01234567890123456789012345678901";

// The span only points at the text's bytes and must not outlive them.
std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

// Known answers from the OpenSSL command line:
//   printf '%s' TEXT | openssl enc -aes-256-ecb -base64 -A -K HEX
// with HEX = 3031323334353637383930313233343536373839303132333435363738393031
TEST(CipherTests, MatchesOpensslCommandLine) {
    struct Case {
        std::string_view plain;
        std::string_view base64;
    };
    // Padding is always added: 10 bytes grow to one block of 16, while 16 bytes grow to two
    // blocks, which is why the second answer is longer.
    const Case cases[] = {
        {"<player />", "oboLoAw3BNLS6lZMaXrVGQ=="},
        {"0123456789abcdef", "j3myvNmHdUps/A8QfA0wn2bRJlRRJd5ouCGiZ3c7nnM="},
        {"", "ZtEmVFEl3mi4IaJndzuecw=="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cipher::EncryptToBase64(kKey, c.plain), c.base64) << c.plain;
        auto back = Cipher::DecryptFromBase64(kKey, c.base64);
        ASSERT_TRUE(back.has_value()) << c.plain;
        EXPECT_EQ(*back, c.plain);
    }
}

TEST(CipherTests, RoundTripsUtf8OfEveryLength) {
    std::string text;
    for (int n = 0; n < 40; ++n) {
        auto back = Cipher::DecryptFromBase64(kKey, Cipher::EncryptToBase64(kKey, text));
        ASSERT_TRUE(back.has_value()) << n;
        EXPECT_EQ(*back, text);
        // The Korean letter takes three bytes in UTF-8, so the sizes run 0, 3, 4, 5, 8 and on to
        // 65 bytes. They pass several block boundaries, with the multibyte letter sometimes split
        // between two blocks.
        text += (n % 3 == 0) ? "한" : "a";
    }
}

TEST(CipherTests, RejectsWhatItDidNotWrite) {
    const std::string good = Cipher::EncryptToBase64(kKey, "<player><data /></player>");
    const std::string otherKey = "98765432109876543210987654321098";
    // Covers characters outside the alphabet, a length that is no multiple of four, padding alone
    // or in the middle, and a line break inside the text. The last entry is valid Base64 but
    // cannot be decrypted.
    const std::string_view broken[] = {
        "not base64!", "abc", "====", "QUJD\nREVG", "ab=c", "AAAA",  // 3 bytes: not whole blocks
    };
    for (std::string_view b : broken) EXPECT_FALSE(Cipher::DecryptFromBase64(kKey, b).has_value()) << b;
    // A different key fails on the padding (or, rarely, yields other bytes).
    auto other = Cipher::DecryptFromBase64(otherKey, good);
    EXPECT_TRUE(!other.has_value() || *other != "<player><data /></player>");
}

TEST(CipherTests, KeyMustBe32Bytes) {
    // Both ways in are tried, one with a short key and one with a key a single byte too long, so a
    // key is neither filled up nor cut to fit.
    EXPECT_THROW(Cipher::EncryptAes256Ecb(Bytes("short"), Bytes("x")), std::invalid_argument);
    EXPECT_THROW(Cipher::EncryptToBase64(std::string(33, '1'), "x"), std::invalid_argument);
}

TEST(CipherTests, Base64Table) {
    struct Case {
        std::string_view bytes;
        std::string_view text;
    };
    // The lengths run through each padding form: one byte left over needs two signs, two bytes
    // need one, and three need none.
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}};
    for (const Case& c : cases) {
        EXPECT_EQ(Cipher::Base64Encode(Bytes(c.bytes)), c.text);
        auto back = Cipher::Base64Decode(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(std::string(back->begin(), back->end()), c.bytes);
    }
    // White space around the text is accepted, but inside it, as in the last bad entry below, it
    // is refused.
    EXPECT_TRUE(Cipher::Base64Decode("  Zm9v\n").has_value());
    // Padding only at the very end and at most two; every other byte from the alphabet.
    for (std::string_view bad : {"Zg=a", "Z===", "Zm9v====", "=Zm9", "Zm\xff=", "Zm-v", "Zm v"})
        EXPECT_FALSE(Cipher::Base64Decode(bad).has_value()) << bad;
}
