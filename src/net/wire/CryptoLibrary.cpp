/*
 * Fills the CryptoApi table with functions looked up by name in the shared crypto library. Api()
 * passes BindAll to SharedLibrary::Table and turns a null result into an exception, so callers get
 * a reference and need no null check.
 */
#include "net/wire/CryptoLibrary.hpp"

#include <stdexcept>

#include "engine/core/SharedLibrary.hpp"

namespace {

// The chain stops with false at the first Bind that fails. A function added to CryptoApi needs its
// own Bind here, or its pointer is never looked up.
bool BindAll(engine::SharedLibrary& library, CryptoApi& api) {
    return library.Bind(api.digest, "EVP_Digest") && library.Bind(api.md5, "EVP_md5") &&
           library.Bind(api.sha1, "EVP_sha1") && library.Bind(api.encode_block, "EVP_EncodeBlock") &&
           library.Bind(api.decode_block, "EVP_DecodeBlock") && library.Bind(api.aes_128_cbc, "EVP_aes_128_cbc") &&
           library.Bind(api.aes_128_ecb, "EVP_aes_128_ecb") && library.Bind(api.aes_192_cbc, "EVP_aes_192_cbc") &&
           library.Bind(api.aes_192_ecb, "EVP_aes_192_ecb") && library.Bind(api.aes_256_cbc, "EVP_aes_256_cbc") &&
           library.Bind(api.aes_256_ecb, "EVP_aes_256_ecb") &&
           library.Bind(api.cipher_ctx_new, "EVP_CIPHER_CTX_new") &&
           library.Bind(api.cipher_ctx_free, "EVP_CIPHER_CTX_free") &&
           library.Bind(api.cipher_ctx_set_padding, "EVP_CIPHER_CTX_set_padding") &&
           library.Bind(api.cipher_init_ex, "EVP_CipherInit_ex") && library.Bind(api.cipher_update, "EVP_CipherUpdate") &&
           library.Bind(api.cipher_final_ex, "EVP_CipherFinal_ex") && library.Bind(api.rand_bytes, "RAND_bytes");
}

}  // namespace

const CryptoApi& CryptoLibrary::Api() {
    static const std::string name = NK_CRYPTO_SONAME;
    std::string error;
    const CryptoApi* api = engine::SharedLibrary::Table<CryptoApi>(name, BindAll, error);
    if (!api) throw std::runtime_error("the cryptographic library cannot be used: " + error);
    return *api;
}
