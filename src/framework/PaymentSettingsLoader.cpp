#include "framework/PaymentSettingsLoader.hpp"

#include <array>
#include <string>

#include "framework/DebugLog.hpp"

namespace {

struct FlagSetting {
    const char* key;
    const char* env;
    bool PaymentSettings::*field;
};

constexpr std::array<SettingsFile::Text<PaymentSettings>, 7> kTexts{{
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

constexpr const char* kWhat = "Payment settings";

void ReadFlags(PaymentSettings& settings, const nlohmann::json& payment) {
    for (const FlagSetting& s : kFlags) {
        auto it = payment.find(s.key);
        if (it == payment.end()) continue;
        if (it->is_boolean()) {
            settings.*s.field = it->get<bool>();
        } else {
            DebugLog::LogWarning(std::string(kWhat) + ": " + s.key + " must be true or false; ignored");
        }
    }
}

void ReadFlagsFromEnvironment(PaymentSettings& settings, const SettingsFile& file) {
    for (const FlagSetting& s : kFlags) {
        auto value = file.Env(s.env);
        if (!value) continue;
        if (auto flag = ParseFlag(*value)) {
            settings.*s.field = *flag;
        } else {
            DebugLog::LogWarning(std::string(kWhat) + ": " + s.env + " must be 1/0, true/false, yes/no or on/off; ignored");
        }
    }
}

}  // namespace

PaymentSettings PaymentSettingsLoader::Load(const SettingsFile& file) {
    PaymentSettings settings;
    file.ReadTexts<PaymentSettings>(settings, "payment", kTexts, kWhat);
    if (const nlohmann::json* payment = file.Section("payment")) {
        ReadFlags(settings, *payment);
    } else if (file.parsed()) {
        DebugLog::LogWarning("Payment settings: the settings file has no \"payment\" object");
    }
    ReadFlagsFromEnvironment(settings, file);
    WarnKeyLength(settings);
    return settings;
}
