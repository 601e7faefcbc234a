#pragma once
// An AES transform configured once (key, IV, mode, padding as texts and
// modes); used for the pay center's page scripts. Failures are thrown to the
// caller (std::invalid_argument, std::runtime_error).
#include <string>
#include <string_view>

#include "net/wire/AesCipher.hpp"

class AESTool {
public:
    std::string Key;
    std::string IV;
    CipherMode Model;
    PaddingMode Padding;

    AESTool(std::string key, std::string iv, CipherMode model, PaddingMode padding);

    AesCipher GetCrypto(bool isEncrypt) const;
    std::string Encrypt(std::string_view content) const;
    std::string Decipher(std::string_view base64Str) const;
};
