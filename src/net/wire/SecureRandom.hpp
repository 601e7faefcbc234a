#pragma once
// The system's cryptographic random source (initialisation vectors, form
// boundaries).
#include <cstddef>

#include "net/wire/Bytes.hpp"

class SecureRandom {
public:
    // Throws std::runtime_error when the source fails.
    static Bytes Generate(std::size_t count);
};
