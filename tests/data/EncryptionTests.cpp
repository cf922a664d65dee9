#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "platform/assets/Settings.h"

// The save cipher against the OpenSSL command line (key: the test key's ASCII bytes):
//   printf '%s' '<player><data rest_hint_num="3"/></player>' |
//     openssl enc -aes-256-ecb -base64 -A -K 3031323334353637383930313233343536373839303132333435363738393031
TEST(EncryptionTests, KnownAnswer) {
    Encryption::SetKey(fixtures::kTestKey);
    const std::string plain = "<player><data rest_hint_num=\"3\"/></player>";
    const std::string expected = "CFH/8LLOMfIKiqSmlrr0YglL1BNGSDWXFH1gwua3ik/8LrJwsA/OCRpBMb0VcytL";
    EXPECT_EQ(Encryption::EncryptData(plain), expected);
    EXPECT_EQ(Encryption::DecryptData(expected), plain);
    EXPECT_EQ(Encryption::DecryptData(Encryption::EncryptData("한국어 日本語 Русский")),
              "한국어 日本語 Русский");
    EXPECT_THROW(Encryption::DecryptData("not a save"), std::runtime_error);
    EXPECT_FALSE(Encryption::TryDecryptData("").has_value());
}

TEST(EncryptionTests, KeyMustBe32AsciiDigits) {
    for (std::string bad : {std::string(31, '1'), std::string(33, '1'), std::string(31, '1') + "a",
                            std::string("0123456789012345678901234567890١")}) {
        EXPECT_THROW(Encryption::SetKey(bad), std::invalid_argument) << bad;
        auto settings = platform::Settings::Parse("[save]\ncipher_key = " + bad + "\n", "shipped.ini");
        try {
            Encryption::LoadKey(settings);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("shipped.ini"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("32 ASCII digits"), std::string::npos) << e.what();
        }
    }
    auto none = platform::Settings::Parse("[save]\n", "shipped.ini");
    EXPECT_THROW(Encryption::LoadKey(none), std::invalid_argument);
    auto good = platform::Settings::Parse("[save]\ncipher_key = 11112222333344445555666677778888\n", "x.ini");
    EXPECT_NO_THROW(Encryption::LoadKey(good));
    EXPECT_TRUE(Encryption::HasKey());
    Encryption::SetKey(fixtures::kTestKey);
}
