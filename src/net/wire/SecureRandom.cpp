/*
 * Fills a new buffer from the crypto library's generator and throws rather than return bytes that
 * were not filled.
 */
#include "net/wire/SecureRandom.hpp"

#include <climits>
#include <stdexcept>

#include "net/wire/CryptoLibrary.hpp"

Bytes SecureRandom::Generate(std::size_t count) {
    // The library takes an int, so a larger count would be cut by the cast.
    if (count > INT_MAX) throw std::runtime_error("random request too large");
    Bytes out(count);
    if (count > 0 && CryptoLibrary::Api().rand_bytes(out.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the cryptographic random source failed");
    }
    return out;
}
