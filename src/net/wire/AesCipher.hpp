#pragma once
// One AES transform over OpenSSL EVP: key of 16, 24 or 32 bytes, 16-byte
// blocks, CBC or ECB, PKCS#7 or no padding. Failures throw std::runtime_error
// (std::invalid_argument for a bad key, IV or mode).
#include "net/wire/Bytes.hpp"

enum class CipherMode { CBC = 1, ECB = 2 };
enum class PaddingMode { None = 1, PKCS7 = 2 };

class AesCipher {
public:
    static constexpr std::size_t kBlockSize = 16;

    AesCipher(Bytes key, Bytes iv, CipherMode mode, PaddingMode padding, bool encrypt);

    // Runs the whole input through the transform, final block included.
    Bytes TransformFinalBlock(ByteView input) const;

    // Strips a PKCS#7 pad after checking every pad byte; throws when the pad
    // is not a valid one.
    static Bytes RemovePkcs7(Bytes plain);

private:
    Bytes key_;
    Bytes iv_;
    CipherMode mode_;
    PaddingMode padding_;
    bool encrypt_;
};
