#include "framework/GuardedFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

std::string TooLarge(std::size_t maxBytes) {
    return maxBytes >= (1u << 20) ? "is larger than " + std::to_string(maxBytes >> 20) + " MiB"
                                  : "is larger than " + std::to_string(maxBytes) + " bytes";
}

// The stat is taken on the opened file, so a path swapped after the check cannot slip a device in.
GuardedFile::Read ReadOpened(int fd, std::size_t maxBytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return {std::nullopt, "is not a regular file"};
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return {std::nullopt, TooLarge(maxBytes)};
    std::string text;
    char chunk[8192];
    // The size is checked again while reading: the file may grow after the stat.
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) return {std::move(text), ""};
        if (n < 0) {
            if (errno == EINTR) continue;
            return {std::nullopt, std::string("cannot be read: ") + std::strerror(errno)};
        }
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) return {std::nullopt, TooLarge(maxBytes)};
        text.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace

GuardedFile::Read GuardedFile::Whole(const std::filesystem::path& path, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return {std::nullopt, std::string("cannot be opened: ") + std::strerror(errno)};
    }
    Read read = ReadOpened(fd, maxBytes);
    ::close(fd);
    return read;
}
