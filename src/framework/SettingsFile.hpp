#pragma once
// The deployment's settings file, read once: settings.json in the data folder
// (or the file named by --settings on the command line), with the NK_*
// environment variables that override its entries. Each reader of a section
// (payments, ads, the menu) takes its object from here, so the file is
// guarded, read and parsed in one place.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/JsonRecord.hpp"

class SettingsFile {
public:
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    static constexpr std::string_view kFileName = "settings.json";
    // A settings file is a few hundred bytes: a larger one is a mistake
    // (a log, a device), and reading it whole could exhaust memory.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    struct FileRead {
        std::optional<std::string> text;  // nothing: no file, or refused
        std::string refusal;              // why a file that is there is not read; "" otherwise
    };

    // The process environment.
    static std::optional<std::string> ProcessEnvironment(const char* name);

    // The settings file's path: `file` when given, else settings.json in the data folder.
    static std::filesystem::path PathOf(const std::filesystem::path& dataDir,
                                        const std::optional<std::filesystem::path>& file);
    // "--settings PATH" or "--settings=PATH"; nothing when absent.
    static std::optional<std::filesystem::path> PathFromArgs(int argc, const char* const* argv);

    // Reads only a regular file of at most kMaxFileBytes; a FIFO, a device or
    // a folder is refused without waiting on it.
    static FileRead Read(const std::filesystem::path& path);

    // Reads and parses the file; a refused file or one that is not JSON is
    // logged once and reads as a file without sections.
    static SettingsFile Load(const std::filesystem::path& dataDir, const std::optional<std::filesystem::path>& file,
                             Environment env = ProcessEnvironment);
    // Parses what a guarded read brought (the program checks the read before
    // it opens its data folder and log).
    SettingsFile(const FileRead& read, Environment env);
    // A file of the given text, for readers that are handed one directly.
    static SettingsFile FromText(std::string_view text, Environment env);

    // The top-level object of that name; null when the file or the object is
    // missing, or the member is not an object.
    const nlohmann::json* Section(std::string_view name) const;
    // The file was there and held JSON (an object or not).
    bool parsed() const { return !root_.is_null(); }
    // An environment variable, which wins over the file.
    std::optional<std::string> Env(const char* name) const { return env_(name); }

    // A text setting of a section's record: its member in the file, its
    // environment variable and the field it sets.
    template <class Settings>
    struct Text {
        const char* key;
        const char* env;
        std::string Settings::*field;
    };
    // The texts from `section` (a member of another type is logged under
    // `what` and ignored), then from the environment.
    template <class Settings>
    void ReadTexts(Settings& settings, const char* sectionName, std::span<const Text<Settings>> texts,
                   std::string_view what) const {
        const nlohmann::json* section = Section(sectionName);
        for (const Text<Settings>& t : texts) {
            if (section) ReadText(*section, t.key, settings.*t.field, what);
            if (auto value = Env(t.env)) settings.*t.field = *value;
        }
    }

private:
    static void ReadText(const nlohmann::json& section, const char* key, std::string& field, std::string_view what);

    nlohmann::json root_;
    Environment env_;
};
