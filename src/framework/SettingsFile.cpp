#include "framework/SettingsFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "framework/DebugLog.hpp"
#include "framework/JsonHelper.hpp"

namespace {

// The stat is taken on the opened file, so a path swapped after the check cannot slip a device in.
SettingsFile::FileRead ReadOpened(int fd) {
    constexpr std::size_t kMost = SettingsFile::kMaxFileBytes;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return {std::nullopt, "is not a regular file"};
    const std::string tooLarge = "is larger than " + std::to_string(kMost >> 20) + " MiB";
    if (static_cast<std::uintmax_t>(info.st_size) > kMost) return {std::nullopt, tooLarge};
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
        if (text.size() + static_cast<std::size_t>(n) > kMost) return {std::nullopt, tooLarge};
        text.append(chunk, static_cast<std::size_t>(n));
    }
}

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
    auto refused = [&path](const std::string& why) { return FileRead{std::nullopt, "the settings file " + path.string() + " " + why}; };
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return refused(std::string("cannot be opened: ") + std::strerror(errno));
    }
    FileRead read = ReadOpened(fd);
    ::close(fd);
    if (!read.refusal.empty()) return refused(read.refusal);
    return read;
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
