#pragma once
// The deployment values of the payment framework. They come from the
// settings file (PaymentSettingsLoader); nothing secret is compiled in.
#include <string>

struct PaymentSettings {
    std::string payCenterUrl;
    std::string payCenterAppKey;
    std::string payCenterAppSecret;
    bool isOpenMessageEncrypt = false;
    std::string messageEncryptKey;
    std::string authKey;
    std::string buildCode;
    bool isPayCenter = false;
    std::string serverEmail;
};
