/*
 * Picks the data folder from the option or the environment, and creates it on request. Resolve
 * only works out a path and touches nothing on disk; Ensure does the creating.
 */
#include "app/DataFolder.hpp"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.hpp"

std::filesystem::path DataFolder::Resolve(const std::optional<std::filesystem::path>& given) {
    if (given) return *given;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "nightkeep";
    }
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, and the path then starts from the current folder.
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
    return base / ".local" / "share" / "nightkeep";
}

bool DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The result of create_directories is not used, since it is also false when the folder already
    // exists.
    if (error || !std::filesystem::is_directory(folder)) {
        engine::Log::Warning("Data folder " + folder.string() + " cannot be used: " + error.message());
        return false;
    }
    return true;
}
