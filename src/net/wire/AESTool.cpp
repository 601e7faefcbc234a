/*
 * Each call builds a new cipher from the stored key, IV, mode and padding, so with these unchanged
 * equal texts encrypt to equal Base64.
 */
#include "net/wire/AESTool.hpp"

#include <stdexcept>

#include "net/wire/Base64.hpp"
#include "engine/core/Utf8.hpp"

AESTool::AESTool(std::string key, std::string iv, CipherMode model, PaddingMode padding)
    : Key(std::move(key)), IV(std::move(iv)), Model(model), Padding(padding) {}

AesCipher AESTool::GetCrypto(bool isEncrypt) const { return AesCipher(ToBytes(Key), ToBytes(IV), Model, Padding, isEncrypt); }

std::string AESTool::Encrypt(std::string_view content) const {
    return Base64::Encode(GetCrypto(true).TransformFinalBlock(AsBytes(content)));
}

std::string AESTool::Decipher(std::string_view base64Str) const {
    auto sealed = Base64::Decode(base64Str);
    if (!sealed) throw std::invalid_argument("The input is not a valid Base-64 string.");
    // Sanitize comes last because decrypted bytes need not form valid UTF-8.
    return engine::utf8::Sanitize(ToText(GetCrypto(false).TransformFinalBlock(*sealed)));
}
