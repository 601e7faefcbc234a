#pragma once
// Reads the payment settings: the "payment" object of settings.json in the
// data folder (or of the file named by --settings on the command line), then
// the NK_* environment variables on top. Problems are logged by setting name,
// never with a value, and leave the affected settings at their defaults.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/PaymentSettings.hpp"

class PaymentSettingsLoader {
public:
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    static constexpr std::string_view kFileName = "settings.json";

    // The process environment.
    static std::optional<std::string> ProcessEnvironment(const char* name);

    // The settings file's path: `file` when given, else settings.json in the data folder.
    static std::filesystem::path PathOf(const std::filesystem::path& dataDir,
                                        const std::optional<std::filesystem::path>& file);
    // A settings file is a few hundred bytes: a larger one is a mistake
    // (a log, a device), and reading it whole could exhaust memory.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    struct FileRead {
        std::optional<std::string> text;  // nothing: no file, or refused
        std::string refusal;              // why a file that is there is not read; "" otherwise
    };
    // Reads only a regular file of at most kMaxFileBytes; a FIFO, a device or
    // a folder is refused without waiting on it.
    static FileRead Read(const std::filesystem::path& path);
    // The whole settings file; nothing when it is missing or refused.
    static std::optional<std::string> ReadText(const std::filesystem::path& path) { return Read(path).text; }

    // "--settings PATH" or "--settings=PATH"; nothing when absent.
    static std::optional<std::filesystem::path> PathFromArgs(int argc, const char* const* argv);

    static PaymentSettings Load(const std::filesystem::path& dataDir, const std::optional<std::filesystem::path>& file,
                                const Environment& env = ProcessEnvironment);

    // Members missing from the text keep the values already in `settings`.
    static bool ApplyJson(PaymentSettings& settings, std::string_view text);
    static void ApplyEnvironment(PaymentSettings& settings, const Environment& env);
};
