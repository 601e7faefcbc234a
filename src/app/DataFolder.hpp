#pragma once
// Where the game keeps its preferences and log: --data-dir, else
// $XDG_DATA_HOME/nightkeep, else ~/.local/share/nightkeep. The store holds
// purchase records, so the folder and its files are the player's alone.
#include <filesystem>
#include <optional>

class DataFolder {
public:
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& given);
    // Creates the folder for its owner only; the game's own folder, made
    // wider by an earlier version, is narrowed, while one given with
    // --data-dir keeps its access. False (with the reason logged) when it
    // cannot be made.
    static bool Ensure(const std::filesystem::path& folder, bool given);
    // Creates a file of the folder for its owner only when it is not there
    // yet, before SQLite or the log make it with the umask's access.
    static void MakePrivateFile(const std::filesystem::path& file);
};
