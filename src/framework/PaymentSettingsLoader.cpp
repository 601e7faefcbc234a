/*
 * Builds the payment settings from two sources: the "payment" object of a JSON file, then
 * environment variables, which override it. Load finds the path, has Read fetch the text under a
 * size limit, and passes it to ApplyJson before ApplyEnvironment and the final key-length check.
 * Both appliers walk the same two tables, kTexts and kFlags. A bad file or value is logged and
 * skipped, so Load still returns settings, with defaults where nothing was given.
 */
#include "framework/PaymentSettingsLoader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "framework/DebugLog.hpp"
#include "framework/JsonHelper.hpp"

namespace {

// Ties a JSON key and an environment variable to one member of PaymentSettings; the member pointer
// lets one loop fill every text field.
struct TextSetting {
    const char* key;
    const char* env;
    std::string PaymentSettings::*field;
};

struct FlagSetting {
    const char* key;
    const char* env;
    bool PaymentSettings::*field;
};

// A new text setting needs a row here, and the array size raised, to be read from both the file
// and the environment.
constexpr std::array<TextSetting, 7> kTexts{{
    {"payCenterUrl", "NK_PAY_CENTER_URL", &PaymentSettings::payCenterUrl},
    {"payCenterAppKey", "NK_PAY_CENTER_APP_KEY", &PaymentSettings::payCenterAppKey},
    {"payCenterAppSecret", "NK_PAY_CENTER_APP_SECRET", &PaymentSettings::payCenterAppSecret},
    {"messageEncryptKey", "NK_MESSAGE_ENCRYPT_KEY", &PaymentSettings::messageEncryptKey},
    {"authKey", "NK_AUTH_KEY", &PaymentSettings::authKey},
    {"buildCode", "NK_BUILD_CODE", &PaymentSettings::buildCode},
    {"serverEmail", "NK_SERVER_EMAIL", &PaymentSettings::serverEmail},
}};

constexpr std::array<FlagSetting, 2> kFlags{{
    {"isOpenMessageEncrypt", "NK_MESSAGE_ENCRYPT", &PaymentSettings::isOpenMessageEncrypt},
    {"isPayCenter", "NK_IS_PAY_CENTER", &PaymentSettings::isPayCenter},
}};

// Matches exact lower-case words only, so "True" or an empty text gives no value, and
// ApplyEnvironment then keeps the earlier setting.
std::optional<bool> ParseFlag(std::string_view text) {
    if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
    if (text == "0" || text == "false" || text == "no" || text == "off") return false;
    return std::nullopt;
}

void WarnKeyLength(const PaymentSettings& s) {
    std::size_t n = s.messageEncryptKey.size();
    // Checked only while encryption is on; this warns and leaves the settings as they are. The
    // size counts bytes, so a non-ASCII character counts more than once.
    if (s.isOpenMessageEncrypt && n != 16 && n != 24 && n != 32) {
        DebugLog::LogWarning("Payment settings: messageEncryptKey must be 16, 24 or 32 bytes; encrypted calls will fail");
    }
}

// The stat is taken on the opened file, so a path swapped after the check cannot slip a device in.
PaymentSettingsLoader::FileRead ReadOpened(int fd) {
    constexpr std::size_t kMost = PaymentSettingsLoader::kMaxFileBytes;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return {std::nullopt, "is not a regular file"};
    // Shifting right by 20 turns bytes into whole MiB for the message.
    const std::string tooLarge = "is larger than " + std::to_string(kMost >> 20) + " MiB";
    if (static_cast<std::uintmax_t>(info.st_size) > kMost) return {std::nullopt, tooLarge};
    std::string text;
    char chunk[8192];
    // The size is checked again while reading: the file may grow after the stat.
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // Zero means end of file. An empty file therefore returns an empty but present text, which
        // Load hands to ApplyJson, unlike a missing file.
        if (n == 0) return {std::move(text), ""};
        if (n < 0) {
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            if (errno == EINTR) continue;
            return {std::nullopt, std::string("cannot be read: ") + std::strerror(errno)};
        }
        // Tested before the append, so text never grows beyond kMost; a file of exactly kMost
        // bytes is still accepted.
        if (text.size() + static_cast<std::size_t>(n) > kMost) return {std::nullopt, tooLarge};
        text.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::optional<std::string> PaymentSettingsLoader::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable gives no value, while one set to nothing gives an empty string;
    // ApplyEnvironment treats the two differently.
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<std::filesystem::path> PaymentSettingsLoader::PathFromArgs(int argc, const char* const* argv) {
    constexpr std::string_view flag = "--settings";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the form with the path as the next argument. If the flag comes last, there is no
        // path to take and the search ends without a result.
        if (arg == flag && i + 1 < argc) return std::filesystem::path(argv[i + 1]);
        // Takes "--settings=pay.json" and cuts off 11 characters, the flag and the equals sign,
        // leaving "pay.json". Requiring the equals sign keeps longer names such as "--settingsdir"
        // from matching. The first match wins.
        if (arg.starts_with(flag) && arg.size() > flag.size() && arg[flag.size()] == '=') {
            return std::filesystem::path(arg.substr(flag.size() + 1));
        }
    }
    return std::nullopt;
}

bool PaymentSettingsLoader::ApplyJson(PaymentSettings& settings, std::string_view text) {
    nlohmann::json root;
    try {
        root = JsonHelper::Parse(text);
    } catch (const std::exception& e) {
        DebugLog::LogError(std::string("Payment settings: the settings file is not valid JSON: ") + e.what());
        return false;
    }
    // A root that is not an object is given the end iterator, so the test below covers both that
    // case and a missing "payment" member.
    auto payment = root.is_object() ? root.find("payment") : root.end();
    if (payment == root.end() || !payment->is_object()) {
        DebugLog::LogWarning("Payment settings: the settings file has no \"payment\" object");
        return false;
    }
    for (const TextSetting& s : kTexts) {
        auto it = payment->find(s.key);
        // An absent key leaves the field at the value it had, so a file may hold only some of the
        // settings.
        if (it == payment->end()) continue;
        if (it->is_string()) {
            settings.*s.field = it->get<std::string>();
        } else {
            DebugLog::LogWarning(std::string("Payment settings: ") + s.key + " must be a text; ignored");
        }
    }
    for (const FlagSetting& s : kFlags) {
        auto it = payment->find(s.key);
        if (it == payment->end()) continue;
        // Only JSON true and false count here; the number 1 or the text "true" is refused,
        // although ApplyEnvironment accepts both spellings.
        if (it->is_boolean()) {
            settings.*s.field = it->get<bool>();
        } else {
            DebugLog::LogWarning(std::string("Payment settings: ") + s.key + " must be true or false; ignored");
        }
    }
    return true;
}

void PaymentSettingsLoader::ApplyEnvironment(PaymentSettings& settings, const Environment& env) {
    for (const TextSetting& s : kTexts) {
        // A variable that is set but empty still replaces the file's value, so it can be used to
        // blank a setting.
        if (auto value = env(s.env)) settings.*s.field = *value;
    }
    for (const FlagSetting& s : kFlags) {
        auto value = env(s.env);
        if (!value) continue;
        if (auto flag = ParseFlag(*value)) {
            settings.*s.field = *flag;
        } else {
            DebugLog::LogWarning(std::string("Payment settings: ") + s.env + " must be 1/0, true/false, yes/no or on/off; ignored");
        }
    }
}

std::filesystem::path PaymentSettingsLoader::PathOf(const std::filesystem::path& dataDir,
                                                   const std::optional<std::filesystem::path>& file) {
    // A path given explicitly is used as it stands and is not joined to dataDir.
    return file ? *file : dataDir / kFileName;
}

PaymentSettingsLoader::FileRead PaymentSettingsLoader::Read(const std::filesystem::path& path) {
    auto refused = [&path](const std::string& why) { return FileRead{std::nullopt, "the settings file " + path.string() + " " + why}; };
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A file that does not exist is no failure: both text and refusal stay empty, and Load
        // then goes on without a warning. Other open errors carry a reason.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return refused(std::string("cannot be opened: ") + std::strerror(errno));
    }
    FileRead read = ReadOpened(fd);
    ::close(fd);
    // ReadOpened gives only the reason; the path is added here, so the log line names the file.
    if (!read.refusal.empty()) return refused(read.refusal);
    return read;
}

PaymentSettings PaymentSettingsLoader::Load(const std::filesystem::path& dataDir,
                                            const std::optional<std::filesystem::path>& file, const Environment& env) {
    std::filesystem::path path = PathOf(dataDir, file);
    PaymentSettings settings;
    // No file is a desktop game without a server; start-up says once what that turns off.
    FileRead read = Read(path);
    if (read.text) {
        // The result can be ignored because ApplyJson logs its own failures, and the environment
        // is applied either way.
        ApplyJson(settings, *read.text);
    } else if (!read.refusal.empty()) {
        DebugLog::LogWarning("Payment settings: " + read.refusal + "; payments are not configured");
    }
    // Must follow the file, since the later assignment wins: with buildCode "7" in the file and
    // NK_BUILD_CODE set to "8", the result is "8".
    ApplyEnvironment(settings, env);
    // Comes last because the key and the encryption flag may each come from either source; an
    // earlier check could judge a pair that is not the final one.
    WarnKeyLength(settings);
    return settings;
}
