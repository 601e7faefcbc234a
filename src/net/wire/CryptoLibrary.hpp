#pragma once
// libcrypto, opened when the game first signs, ciphers, encodes or draws
// random bytes rather than linked: the menu's first frame needs none of it,
// and mapped and relocated at start it is the largest library the program
// would otherwise load for nothing. The wire code calls it only through this
// table.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <string>

struct CryptoApi {
    decltype(&EVP_Digest) digest;
    decltype(&EVP_md5) md5;
    decltype(&EVP_sha1) sha1;
    decltype(&EVP_EncodeBlock) encode_block;
    decltype(&EVP_DecodeBlock) decode_block;
    decltype(&EVP_aes_128_cbc) aes_128_cbc;
    decltype(&EVP_aes_128_ecb) aes_128_ecb;
    decltype(&EVP_aes_192_cbc) aes_192_cbc;
    decltype(&EVP_aes_192_ecb) aes_192_ecb;
    decltype(&EVP_aes_256_cbc) aes_256_cbc;
    decltype(&EVP_aes_256_ecb) aes_256_ecb;
    decltype(&EVP_CIPHER_CTX_new) cipher_ctx_new;
    decltype(&EVP_CIPHER_CTX_free) cipher_ctx_free;
    decltype(&EVP_CIPHER_CTX_set_padding) cipher_ctx_set_padding;
    decltype(&EVP_CipherInit_ex) cipher_init_ex;
    decltype(&EVP_CipherUpdate) cipher_update;
    decltype(&EVP_CipherFinal_ex) cipher_final_ex;
    decltype(&RAND_bytes) rand_bytes;
};

class CryptoLibrary {
public:
    // libcrypto's functions, the library opened on the first call; throws
    // std::runtime_error when it cannot be opened or lacks one (tried again
    // on the next call).
    static const CryptoApi& Api();
};
