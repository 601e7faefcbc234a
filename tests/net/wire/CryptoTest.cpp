#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "net/wire/AESTool.hpp"
#include "net/wire/AESUtils.hpp"
#include "net/wire/AesCipher.hpp"
#include "net/wire/Base64.hpp"
#include "net/wire/Digest.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "net/gameserver/HttpRequest.hpp"

namespace {

// Sixteen characters give a 16-byte key, which selects AES-128.
constexpr const char* kKey = "0123456789abcdef";

// Takes two digits per byte, so callers must pass an even number of hex digits. std::stoi throws
// when a pair does not start with a hex digit.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// What AESEncrypt writes, with the IV chosen instead of drawn: the IV, then
// the cipher text, as Base64.
std::string SealedUnderIv(const std::string& key, const std::string& iv, const std::string& text) {
    Bytes sealed = ToBytes(iv);
    AesCipher cipher(ToBytes(key), ToBytes(iv), CipherMode::CBC, PaddingMode::PKCS7, true);
    Bytes cipherText = cipher.TransformFinalBlock(AsBytes(text));
    sealed.insert(sealed.end(), cipherText.begin(), cipherText.end());
    return Base64::Encode(sealed);
}

struct Base64Case {
    std::string plain;
    std::string encoded;
};

TEST(Base64, EncodesAndDecodesTheStandardVectorsWithTheirPadding) {
    const Base64Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},       {"foo", "Zm9v"},
                                {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(AsBytes(c.plain)), c.encoded);
        auto decoded = Base64::Decode(c.encoded);
        ASSERT_TRUE(decoded) << c.encoded;
        EXPECT_EQ(ToText(*decoded), c.plain) << "padding bytes must not count as data";
    }
}

// The cases cover missing padding, too much padding, padding before the end and a character
// outside the alphabet. White space around the text is accepted, as the last check shows.
TEST(Base64, RejectsTextThatIsNotPaddedBase64) {
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "Zm=v", "===="}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
    EXPECT_EQ(ToText(*Base64::Decode(" Zm9v\n")), "foo");
}

TEST(Base64, LongInputsSurviveTheSlicedEncoder) {
    // The length leaves a remainder of 2 when divided by 3, so the encoder must also pad the end.
    // Since 31 is odd, the fill runs through all 256 byte values.
    Bytes data(200000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31 + 7);
    EXPECT_EQ(*Base64::Decode(Base64::Encode(data)), data);
}

TEST(Digest, MatchesKnownDigests) {
    EXPECT_EQ(Digest::Hex(Digest::Md5(AsBytes("")), false), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Digest::Hex(Digest::Sha1(AsBytes("abc")), false), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // HttpRequest::Hash gives the same SHA-1 digest as the line above, but in upper case.
    EXPECT_EQ(NetWork::HttpRequest::Hash("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

// With no padding, one 16-byte block in gives exactly one block out. PKCS7 would add a second
// block and the known answer would no longer match.
TEST(AesCipher, MatchesTheCbcKnownAnswer) {
    // AES-128-CBC, first block of the standard test vectors.
    AesCipher cipher(FromHex("2b7e151628aed2a6abf7158809cf4f3c"), FromHex("000102030405060708090a0b0c0d0e0f"),
                     CipherMode::CBC, PaddingMode::None, true);
    EXPECT_EQ(Digest::Hex(cipher.TransformFinalBlock(FromHex("6bc1bee22e409f96e93d7e117393172a")), false),
              "7649abac8119b246cee98e9b12e9197d");
}

// A pad is n bytes of value n, 1 <= n <= 16: every one of them counts.
TEST(AesCipher, RemovesOnlyAWholePadOfOneToSixteenBytes) {
    // Builds a number of 0x41 data bytes followed by the given tail, which stands in for the pad.
    auto filled = [](std::size_t data, std::vector<std::uint8_t> tail) {
        Bytes bytes(data, 0x41);
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    EXPECT_EQ(AesCipher::RemovePkcs7(filled(15, {1})), Bytes(15, 0x41));
    EXPECT_EQ(AesCipher::RemovePkcs7(filled(13, {3, 3, 3})), Bytes(13, 0x41));
    EXPECT_EQ(AesCipher::RemovePkcs7(filled(16, std::vector<std::uint8_t>(16, 16))), Bytes(16, 0x41));
    EXPECT_EQ(AesCipher::RemovePkcs7(filled(0, std::vector<std::uint8_t>(16, 16))), Bytes());

    // Each entry breaks one rule. In {2, 3, 3} the last byte claims three pad bytes, but the third
    // from the end is 2. In {5, 5, 5, 5} the pad claims five bytes where only four exist.
    const std::pair<const char*, Bytes> refused[] = {
        {"a pad byte before the last differs", filled(13, {2, 3, 3})},
        {"the first pad byte differs", filled(0, [] {
             std::vector<std::uint8_t> pad(16, 16);
             pad[0] = 15;
             return pad;
         }())},
        {"longer than a block", filled(15, std::vector<std::uint8_t>(17, 17))},
        {"zero", filled(15, {0})},
        {"longer than the text", filled(0, {5, 5, 5, 5})},
        {"nothing", Bytes()},
    };
    for (const auto& [what, bytes] : refused) EXPECT_THROW(AesCipher::RemovePkcs7(bytes), std::runtime_error) << what;
}

// AESDecryptBytes leaves the pad in place, so callers must strip it themselves, whereas AESDecrypt
// returns the bare text.
TEST(AESUtils, DecryptBytesGivesTheInputFollowedByItsPkcs7Pad) {
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 33u}) {
        Bytes input(n, 0x41);
        std::string sealed = AESUtils::AESEncrypt(kKey, ByteView(input));
        Bytes plain = AESUtils::AESDecryptBytes(kKey, AsBytes(sealed));
        // The pad is never empty: 15 bytes get 1, 16 bytes get a whole block of 16, and 33 bytes
        // get 15, which makes 48.
        std::size_t pad = 16 - n % 16;
        ASSERT_EQ(plain.size(), n + pad) << n;
        EXPECT_TRUE(std::equal(input.begin(), input.end(), plain.begin()));
        for (std::size_t i = n; i < plain.size(); ++i) EXPECT_EQ(plain[i], pad);
    }
}

TEST(AESUtils, TextRoundTripsUnderEveryKeySize) {
    const std::string text = "{\"name\":\"paypal\",\"ünïcode\":\"价格\"}";
    // The keys are 16, 24 and 32 bytes long, for AES-128, AES-192 and AES-256.
    for (const char* key : {"0123456789abcdef", "0123456789abcdef01234567", "0123456789abcdef0123456789abcdef"}) {
        EXPECT_EQ(AESUtils::AESDecrypt(key, AsBytes(AESUtils::AESEncrypt(key, text))), text) << key;
        EXPECT_EQ(ToText(AESUtils::AesDecrypt2(key, AESUtils::AesEncrypt2(key, AsBytes(text)))), text) << key;
    }
}

// Decryption is given only the key and the sealed text, so the vector has to travel inside that
// text.
TEST(AESUtils, EveryMessageGetsAFreshInitialisationVector) {
    EXPECT_NE(AESUtils::AESEncrypt(kKey, "same text"), AESUtils::AESEncrypt(kKey, "same text"));
}

TEST(AESUtils, FailuresAreLoggedAndYieldNothing) {
    engine::LogCapture log;
    EXPECT_EQ(AESUtils::AESEncrypt("short key", "x"), "");
    EXPECT_TRUE(log.Contains("AESEncrypt fail"));
    EXPECT_TRUE(AESUtils::AESDecryptBytes(kKey, AsBytes("not base64!")).empty());
    // Under another key one message in 256 or so still ends in a valid pad,
    // so the message is sealed under a fixed IV whose wrong-key pad is known
    // to be invalid.
    const std::string sealed = SealedUnderIv(kKey, "iv-for-the-test!", "secret words");
    ASSERT_EQ(AESUtils::AESDecrypt(kKey, AsBytes(sealed)), "secret words") << "sealed as AESEncrypt seals";
    EXPECT_EQ(AESUtils::AESDecrypt("fedcba9876543210", AsBytes(sealed)), "");
    EXPECT_TRUE(log.Contains("AESUtils.AESDecrypt fail"));
    EXPECT_TRUE(AESUtils::AesDecrypt2(kKey, AsBytes("Zm9v")).empty());
    EXPECT_FALSE(log.Contains(kKey)) << "keys never reach the log";
}

TEST(AESTool, RoundTripsAndRaisesItsFailures) {
    AESTool tool(kKey, "fedcba9876543210", CipherMode::CBC, PaddingMode::PKCS7);
    EXPECT_EQ(tool.Decipher(tool.Encrypt("alert('hi')")), "alert('hi')");
    EXPECT_THROW(AESTool("bad", "fedcba9876543210", CipherMode::CBC, PaddingMode::PKCS7).Encrypt("x"), std::invalid_argument);
    EXPECT_THROW(AESTool(kKey, "short iv", CipherMode::CBC, PaddingMode::PKCS7).Encrypt("x"), std::invalid_argument);
    EXPECT_THROW(tool.Decipher("%%%"), std::invalid_argument);
    // The text decodes to six bytes, which is no whole number of blocks, so it fails in decryption
    // with runtime_error. Text that is not Base64 gives invalid_argument instead.
    EXPECT_THROW(tool.Decipher("Zm9vYmFy"), std::runtime_error);
}

}  // namespace
