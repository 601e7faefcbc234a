#include "framework/SettingsFile.hpp"

#include <cstdlib>

#include "framework/DebugLog.hpp"
#include "framework/GuardedFile.hpp"
#include "framework/JsonHelper.hpp"

namespace {

nlohmann::json ParseRoot(std::string_view text) {
    try {
        return JsonHelper::Parse(text);
    } catch (const std::exception& e) {
        DebugLog::LogError(std::string("Settings: the settings file is not valid JSON: ") + e.what());
        return nullptr;
    }
}

}  // namespace

std::optional<std::string> SettingsFile::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::filesystem::path SettingsFile::PathOf(const std::filesystem::path& dataDir,
                                           const std::optional<std::filesystem::path>& file) {
    return file ? *file : dataDir / kFileName;
}

std::optional<std::filesystem::path> SettingsFile::PathFromArgs(int argc, const char* const* argv) {
    constexpr std::string_view flag = "--settings";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == flag && i + 1 < argc) return std::filesystem::path(argv[i + 1]);
        if (arg.starts_with(flag) && arg.size() > flag.size() && arg[flag.size()] == '=') {
            return std::filesystem::path(arg.substr(flag.size() + 1));
        }
    }
    return std::nullopt;
}

SettingsFile::FileRead SettingsFile::Read(const std::filesystem::path& path) {
    GuardedFile::Read read = GuardedFile::Whole(path, kMaxFileBytes);
    if (read.refusal.empty()) return {std::move(read.text), ""};
    return {std::nullopt, "the settings file " + path.string() + " " + read.refusal};
}

SettingsFile SettingsFile::Load(const std::filesystem::path& dataDir, const std::optional<std::filesystem::path>& file,
                                Environment env) {
    return SettingsFile(Read(PathOf(dataDir, file)), std::move(env));
}

SettingsFile::SettingsFile(const FileRead& read, Environment env) : env_(std::move(env)) {
    // No file is a desktop game without a server; start-up says once what that turns off.
    if (read.text) {
        root_ = ParseRoot(*read.text);
    } else if (!read.refusal.empty()) {
        DebugLog::LogWarning("Settings: " + read.refusal + "; the deployment is not configured");
    }
}

SettingsFile SettingsFile::FromText(std::string_view text, Environment env) {
    return SettingsFile(FileRead{std::string(text), ""}, std::move(env));
}

const nlohmann::json* SettingsFile::Section(std::string_view name) const {
    if (!root_.is_object()) return nullptr;
    auto it = root_.find(name);
    return it != root_.end() && it->is_object() ? &*it : nullptr;
}

void SettingsFile::ReadText(const nlohmann::json& section, const char* key, std::string& field, std::string_view what) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (it->is_string()) {
        field = it->get<std::string>();
    } else {
        DebugLog::LogWarning(std::string(what) + ": " + key + " must be a text; ignored");
    }
}
