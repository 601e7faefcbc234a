/*
 * Hashes bytes with MD5 or SHA-1 through the crypto library table and writes digests as hex text.
 */
#include "net/wire/Digest.hpp"

#include <stdexcept>

#include "net/wire/CryptoLibrary.hpp"

namespace {

Bytes Run(const EVP_MD* md, ByteView data) {
    // Sized for the longest EVP digest, then cut to the reported size: 16 bytes for MD5, 20 for
    // SHA-1.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (CryptoLibrary::Api().digest(data.data(), data.size(), out.data(), &size, md, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    out.resize(size);
    return out;
}

}  // namespace

Bytes Digest::Md5(ByteView data) { return Run(CryptoLibrary::Api().md5(), data); }

Bytes Digest::Sha1(ByteView data) { return Run(CryptoLibrary::Api().sha1(), data); }

std::string Digest::Hex(ByteView digest, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(digest.size() * 2);
    for (std::uint8_t b : digest) {
        // High half first, so 0x3F gives "3f".
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}
