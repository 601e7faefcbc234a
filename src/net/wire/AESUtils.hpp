#pragma once
// AES helpers of the game-server wire. Keys are texts used as their UTF-8
// bytes (16, 24 or 32 of them). Every operation logs a failure and returns
// the empty value; callers treat empty as "nothing".
#include <string>
#include <string_view>

#include "net/wire/AesCipher.hpp"
#include "net/wire/Bytes.hpp"

class AESUtils {
public:
    static constexpr CipherMode cipherMode = CipherMode::CBC;

    // Base64 of a fresh random IV followed by the AES-CBC/PKCS#7 cipher text
    // of the bytes under that IV. A receiver takes the first 16 bytes as IV
    // for the rest.
    static std::string AESEncrypt(std::string_view key, ByteView bytes);
    static std::string AESEncrypt(std::string_view key, std::string_view text);

    // bytes: the UTF-8 of a Base64 text as AESEncrypt makes it. Returns the
    // plain bytes with their PKCS#7 pad still on.
    static Bytes AESDecryptBytes(std::string_view key, ByteView bytes);
    // As above, with the pad checked and removed, read as UTF-8 text.
    static std::string AESDecrypt(std::string_view key, ByteView bytes);

    // The UTF-8 bytes of the Base64 text of IV + cipher text, and back.
    static Bytes AesEncrypt2(std::string_view key, ByteView data);
    static Bytes AesDecrypt2(std::string_view key, ByteView data);

private:
    static Bytes EncryptWithFreshIv(std::string_view key, ByteView data);
    static Bytes DecryptAfterIv(std::string_view key, ByteView base64Utf8, PaddingMode padding);
};
