/*
 * Picks the data folder's path and prepares it with access for its owner alone. Resolve only
 * computes a path; Ensure then creates the folder, and MakePrivateFile adds empty files that must
 * exist before their real writers open them.
 */
#include "app/DataFolder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.hpp"

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kOwnerOnly = fs::perms::owner_all;

}  // namespace

fs::path DataFolder::Resolve(const std::optional<fs::path>& given) {
    if (given) return *given;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "nightkeep";
    }
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the path then starts at the current folder.
    fs::path base = home && *home ? fs::path(home) : fs::current_path();
    return base / ".local" / "share" / "nightkeep";
}

bool DataFolder::Ensure(const fs::path& folder, bool given) {
    std::error_code error;
    fs::create_directories(folder.parent_path(), error);
    // mkdir with the mode, not a change afterwards: the folder is never open to others.
    if (::mkdir(folder.c_str(), 0700) == 0) return true;
    if (errno != EEXIST || !fs::is_directory(folder, error)) {
        engine::Log::Warning("Data folder " + folder.string() + " cannot be used: " +
                             std::error_code(errno, std::generic_category()).message());
        return false;
    }
    // An existing folder with mode 0755 has 0055 left after the mask, so it is narrowed to 0700; a
    // failure to do so is ignored.
    if (!given && (fs::status(folder, error).permissions() & ~kOwnerOnly) != fs::perms::none) {
        fs::permissions(folder, kOwnerOnly, fs::perm_options::replace, error);
    }
    return true;
}

void DataFolder::MakePrivateFile(const fs::path& file) {
    // O_EXCL makes open fail on an existing file, whose content and mode stay as they are.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}
