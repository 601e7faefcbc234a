#include "framework/PaymentSettingsLoader.hpp"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/DebugLog.hpp"
#include "framework/JsonHelper.hpp"

namespace {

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

std::optional<bool> ParseFlag(std::string_view text) {
    if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
    if (text == "0" || text == "false" || text == "no" || text == "off") return false;
    return std::nullopt;
}

void WarnKeyLength(const PaymentSettings& s) {
    std::size_t n = s.messageEncryptKey.size();
    if (s.isOpenMessageEncrypt && n != 16 && n != 24 && n != 32) {
        DebugLog::LogWarning("Payment settings: messageEncryptKey must be 16, 24 or 32 bytes; encrypted calls will fail");
    }
}

}  // namespace

std::optional<std::string> PaymentSettingsLoader::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<std::filesystem::path> PaymentSettingsLoader::PathFromArgs(int argc, const char* const* argv) {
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

bool PaymentSettingsLoader::ApplyJson(PaymentSettings& settings, std::string_view text) {
    nlohmann::json root;
    try {
        root = JsonHelper::Parse(text);
    } catch (const std::exception& e) {
        DebugLog::LogError(std::string("Payment settings: the settings file is not valid JSON: ") + e.what());
        return false;
    }
    auto payment = root.is_object() ? root.find("payment") : root.end();
    if (payment == root.end() || !payment->is_object()) {
        DebugLog::LogWarning("Payment settings: the settings file has no \"payment\" object");
        return false;
    }
    for (const TextSetting& s : kTexts) {
        auto it = payment->find(s.key);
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
    return file ? *file : dataDir / kFileName;
}

std::optional<std::string> PaymentSettingsLoader::ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

PaymentSettings PaymentSettingsLoader::Load(const std::filesystem::path& dataDir,
                                            const std::optional<std::filesystem::path>& file, const Environment& env) {
    std::filesystem::path path = PathOf(dataDir, file);
    PaymentSettings settings;
    if (auto text = ReadText(path)) {
        ApplyJson(settings, *text);
    } else {
        DebugLog::LogWarning("Payment settings: no settings file at " + path.string() + "; payments are not configured");
    }
    ApplyEnvironment(settings, env);
    WarnKeyLength(settings);
    return settings;
}
