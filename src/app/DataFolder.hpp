#pragma once
// Where the game keeps its preferences and log: --data-dir, else
// $XDG_DATA_HOME/nightkeep, else ~/.local/share/nightkeep.
#include <filesystem>
#include <optional>

class DataFolder {
public:
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& given);
    // Creates the folder; false (with the reason logged) when it cannot be made.
    static bool Ensure(const std::filesystem::path& folder);
};
