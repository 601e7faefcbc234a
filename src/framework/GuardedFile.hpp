#pragma once
// Reads a small file that arrives from outside the program (a settings file,
// a store the program wrote but anyone may have edited) whole, without ever
// waiting on it: only a regular file of at most a given size is read, and a
// FIFO, a device or a folder is refused at once.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

class GuardedFile {
public:
    struct Read {
        std::optional<std::string> text;  // nothing: no file, or refused
        std::string refusal;              // why a file that is there is not read ("is not a regular file"); "" otherwise
    };

    static Read Whole(const std::filesystem::path& path, std::size_t maxBytes);
};
