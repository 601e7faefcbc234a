/*
 * Game-server AES in which each message carries its own random IV in front of the cipher text. The
 * encrypting calls share EncryptWithFreshIv and the decrypting calls share DecryptAfterIv. Those
 * two helpers let exceptions through; the public methods catch them, log them and return an empty
 * value.
 */
#include "net/wire/AESUtils.hpp"

#include <exception>
#include <stdexcept>

#include "net/wire/Base64.hpp"
#include "framework/DebugLog.hpp"
#include "net/wire/SecureRandom.hpp"
#include "engine/core/Utf8.hpp"

namespace {

// Gives a line such as "AESUtils.AESDecrypt fail: cipher text shorter than its IV".
void LogFailure(std::string_view operation, const std::exception& e) {
    std::string line = "AESUtils.";
    line.append(operation).append(" fail: ").append(e.what());
    DebugLog::LogError(line);
}

}  // namespace

Bytes AESUtils::EncryptWithFreshIv(std::string_view key, ByteView data) {
    Bytes iv = SecureRandom::Generate(AesCipher::kBlockSize);
    AesCipher cipher(ToBytes(key), iv, cipherMode, PaddingMode::PKCS7, true);
    Bytes sealed = cipher.TransformFinalBlock(data);
    // The IV goes in front so that the receiver can cut it off by length: 5 plain bytes give 16 +
    // 16 = 32 bytes, or 44 characters in Base64.
    iv.insert(iv.end(), sealed.begin(), sealed.end());
    return iv;
}

Bytes AESUtils::DecryptAfterIv(std::string_view key, ByteView base64Utf8, PaddingMode padding) {
    auto packed = Base64::Decode(ToText(base64Utf8));
    if (!packed) throw std::runtime_error("The input is not a valid Base-64 string.");
    // Without this check the iterator range below would run past the end. Exactly 16 bytes pass
    // and leave an empty cipher text.
    if (packed->size() < AesCipher::kBlockSize) throw std::runtime_error("cipher text shorter than its IV");
    Bytes iv(packed->begin(), packed->begin() + AesCipher::kBlockSize);
    AesCipher cipher(ToBytes(key), iv, cipherMode, padding, false);
    return cipher.TransformFinalBlock(ByteView(*packed).subspan(AesCipher::kBlockSize));
}

std::string AESUtils::AESEncrypt(std::string_view key, ByteView bytes) {
    try {
        return Base64::Encode(EncryptWithFreshIv(key, bytes));
    } catch (const std::exception& e) {
        LogFailure("AESEncrypt", e);
        return {};
    }
}

std::string AESUtils::AESEncrypt(std::string_view key, std::string_view text) { return AESEncrypt(key, AsBytes(text)); }

Bytes AESUtils::AESDecryptBytes(std::string_view key, ByteView bytes) {
    try {
        return DecryptAfterIv(key, bytes, PaddingMode::None);
    } catch (const std::exception& e) {
        LogFailure("AESDecryptBytes", e);
        return {};
    }
}

std::string AESUtils::AESDecrypt(std::string_view key, ByteView bytes) {
    try {
        // The cipher leaves the pad on and RemovePkcs7 checks it afterwards, whereas AesDecrypt2
        // has the cipher do both.
        return engine::utf8::Sanitize(ToText(AesCipher::RemovePkcs7(DecryptAfterIv(key, bytes, PaddingMode::None))));
    } catch (const std::exception& e) {
        LogFailure("AESDecrypt", e);
        return {};
    }
}

Bytes AESUtils::AesEncrypt2(std::string_view key, ByteView data) {
    try {
        return ToBytes(Base64::Encode(EncryptWithFreshIv(key, data)));
    } catch (const std::exception& e) {
        LogFailure("AesEncrypt2", e);
        return {};
    }
}

Bytes AESUtils::AesDecrypt2(std::string_view key, ByteView data) {
    try {
        return DecryptAfterIv(key, data, PaddingMode::PKCS7);
    } catch (const std::exception& e) {
        LogFailure("AesDecrypt2", e);
        return {};
    }
}
