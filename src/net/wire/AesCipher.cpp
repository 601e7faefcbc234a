/*
 * Runs AES over a whole buffer in one call, using the functions in the CryptoLibrary table. The
 * constructor checks mode, padding, key length and IV, which leaves TransformFinalBlock only the
 * input to check. Each transform gets its own context and changes nothing in the object, so one
 * AesCipher can take several inputs, each starting again from the same IV.
 */
#include "net/wire/AesCipher.hpp"

#include <climits>
#include <memory>
#include <stdexcept>

#include "net/wire/CryptoLibrary.hpp"

namespace {

// The key length in bytes picks the AES variant. Any mode but CBC counts as ECB here, so the
// constructor refuses other modes before it calls this.
const EVP_CIPHER* CipherFor(std::size_t keySize, CipherMode mode) {
    bool cbc = mode == CipherMode::CBC;
    const CryptoApi& crypto = CryptoLibrary::Api();
    switch (keySize) {
        case 16: return cbc ? crypto.aes_128_cbc() : crypto.aes_128_ecb();
        case 24: return cbc ? crypto.aes_192_cbc() : crypto.aes_192_ecb();
        case 32: return cbc ? crypto.aes_256_cbc() : crypto.aes_256_ecb();
        default: throw std::invalid_argument("Specified key is not a valid size for this algorithm.");
    }
}

// Lets unique_ptr free the context on every way out, the throws included.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { CryptoLibrary::Api().cipher_ctx_free(ctx); }
};

}  // namespace

AesCipher::AesCipher(Bytes key, Bytes iv, CipherMode mode, PaddingMode padding, bool encrypt)
    : key_(std::move(key)), iv_(std::move(iv)), mode_(mode), padding_(padding), encrypt_(encrypt) {
    if (mode_ != CipherMode::CBC && mode_ != CipherMode::ECB) throw std::invalid_argument("unsupported cipher mode");
    if (padding_ != PaddingMode::None && padding_ != PaddingMode::PKCS7) {
        throw std::invalid_argument("unsupported padding mode");
    }
    // Called only for its exception on a bad key length; the result is looked up again for each
    // transform.
    CipherFor(key_.size(), mode_);
    // ECB uses no IV, so there a value of any length is accepted and later ignored.
    if (mode_ == CipherMode::CBC && iv_.size() != kBlockSize) {
        throw std::invalid_argument("Specified initialization vector (IV) does not match the block size for this algorithm.");
    }
}

Bytes AesCipher::TransformFinalBlock(ByteView input) const {
    // EVP takes int lengths, and the output can be one block longer than the input, so the sum has
    // to fit too.
    if (input.size() > INT_MAX - kBlockSize) throw std::runtime_error("AES input too large");
    if (!encrypt_ && input.size() % kBlockSize != 0) {
        throw std::runtime_error("The input data is not a complete block.");
    }
    const CryptoApi& crypto = CryptoLibrary::Api();
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(crypto.cipher_ctx_new());
    if (!ctx) throw std::runtime_error("AES context allocation failed");
    const unsigned char* iv = mode_ == CipherMode::CBC ? iv_.data() : nullptr;
    if (crypto.cipher_init_ex(ctx.get(), CipherFor(key_.size(), mode_), nullptr, key_.data(), iv, encrypt_ ? 1 : 0) != 1) {
        throw std::runtime_error("AES initialisation failed");
    }
    // EVP pads by default, so PaddingMode::None has to switch it off, after the init that sets up
    // the context.
    crypto.cipher_ctx_set_padding(ctx.get(), padding_ == PaddingMode::PKCS7 ? 1 : 0);
    // PKCS#7 adds 1 to 16 bytes: 20 plain bytes become 32, and so do 16. The spare block makes
    // room for that, and n + tail gives the real length.
    Bytes out(input.size() + kBlockSize);
    int n = 0;
    int tail = 0;
    if (crypto.cipher_update(ctx.get(), out.data(), &n, input.data(), static_cast<int>(input.size())) != 1 ||
        crypto.cipher_final_ex(ctx.get(), out.data() + n, &tail) != 1) {
        throw std::runtime_error(encrypt_ ? "AES encryption failed" : "Padding is invalid and cannot be removed.");
    }
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

Bytes AesCipher::RemovePkcs7(Bytes plain) {
    if (plain.empty()) throw std::runtime_error("Padding is invalid and cannot be removed.");
    std::size_t pad = plain.back();
    // The last byte states the pad length: 13 bytes of text end in three bytes of value 3. A pad
    // longer than the buffer would make the start index below wrap around.
    if (pad < 1 || pad > kBlockSize || pad > plain.size()) {
        throw std::runtime_error("Padding is invalid and cannot be removed.");
    }
    for (std::size_t i = plain.size() - pad; i < plain.size(); ++i) {
        if (plain[i] != pad) throw std::runtime_error("Padding is invalid and cannot be removed.");
    }
    plain.resize(plain.size() - pad);
    return plain;
}
