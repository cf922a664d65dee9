/*
 * Pins the save cipher to a known ciphertext, checks which keys it accepts, and shows that each
 * Encryption object works with its own key. A key arrives either through the constructor or
 * through FromSettings, which reads cipher_key from the [save] section, and both ways must refuse
 * the same bad keys. DecryptData reports unreadable input by throwing, TryDecryptData by an empty
 * optional.
 */
#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "platform/assets/Settings.h"

// The save cipher against the OpenSSL command line (key: the test key's ASCII bytes):
//   printf '%s' '<player><data rest_hint_num="3"/></player>' |
//     openssl enc -aes-256-ecb -base64 -A -K 3031323334353637383930313233343536373839303132333435363738393031
TEST(EncryptionTests, KnownAnswer) {
    const Encryption cipher(fixtures::kTestKey);
    const std::string plain = "<player><data rest_hint_num=\"3\"/></player>";
    // The 42 plain bytes are padded to 48, three 16-byte blocks, which makes 64 Base64 characters
    // with no trailing "=".
    const std::string expected = "CFH/8LLOMfIKiqSmlrr0YglL1BNGSDWXFH1gwua3ik/8LrJwsA/OCRpBMb0VcytL";
    EXPECT_EQ(cipher.EncryptData(plain), expected);
    EXPECT_EQ(cipher.DecryptData(expected), plain);
    EXPECT_EQ(cipher.DecryptData(cipher.EncryptData("한국어 日本語 Русский")), "한국어 日本語 Русский");
    EXPECT_THROW(cipher.DecryptData("not a save"), std::runtime_error);
    EXPECT_FALSE(cipher.TryDecryptData("").has_value());
}

TEST(EncryptionTests, KeyMustBe32AsciiDigits) {
    // One digit too few, one too many, a letter in the last place, and a non-ASCII digit. The last
    // key has 32 characters, but its final digit takes two bytes in UTF-8, so it is 33 bytes long.
    for (std::string bad : {std::string(31, '1'), std::string(33, '1'), std::string(31, '1') + "a",
                            std::string("0123456789012345678901234567890١")}) {
        EXPECT_THROW(Encryption{bad}, std::invalid_argument) << bad;
        auto settings = platform::Settings::Parse("[save]\ncipher_key = " + bad + "\n", "shipped.ini");
        try {
            Encryption::FromSettings(settings);
            // Reached only when FromSettings did not throw; without it an accepted bad key would
            // pass unnoticed.
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            // The message has to lead to the faulty setting, so it names the source given to Parse
            // as well as the rule.
            EXPECT_NE(std::string(e.what()).find("shipped.ini"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("32 ASCII digits"), std::string::npos) << e.what();
        }
    }
    // A section without cipher_key is an error too; no default key steps in.
    auto none = platform::Settings::Parse("[save]\n", "shipped.ini");
    EXPECT_THROW(Encryption::FromSettings(none), std::invalid_argument);
    auto good = platform::Settings::Parse("[save]\ncipher_key = 11112222333344445555666677778888\n", "x.ini");
    EXPECT_EQ(Encryption::FromSettings(good).EncryptData("x"),
              Encryption("11112222333344445555666677778888").EncryptData("x"));
}

// Two game states of one process keep their own keys: nothing is shared.
TEST(EncryptionTests, EachGameStateKeepsItsOwnKey) {
    const Encryption a(fixtures::kTestKey);
    const Encryption b("99998888777766665555444433332222");
    const std::string text = a.EncryptData("<player/>");
    EXPECT_NE(b.EncryptData("<player/>"), text);
    // The wrong key gives no value at all rather than garbled text.
    EXPECT_FALSE(b.TryDecryptData(text).has_value());
    EXPECT_EQ(a.DecryptData(text), "<player/>");
}
