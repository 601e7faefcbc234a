#pragma once
// A headless application with the payment settings component in place, the
// way the game has it at run time, and a fixed server clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/ServerTimeTool.hpp"
#include "framework/FunctionDefine.hpp"

namespace net_test {

constexpr const char* kAuthKey = "test-auth-key-7f3a";
constexpr const char* kMessageKey = "0123456789abcdef";
constexpr int kServerTime = 1700000000;

class NetFixture : public ::testing::Test {
protected:
    NetFixture() {
        engine::Prefs::OpenInMemory();
        settings = &engine::GameObject::Create("settings").AddComponent<FunctionDefine>();
        settings->authKey = kAuthKey;
        settings->messageEncryptKey = kMessageKey;
        settings->isOpenMessageEncrypt = true;
        ServerTimeTool::serverTimeSpanSeconds = 0;
        ServerTimeTool::Set(kServerTime);
    }

    engine::Application app;
    FunctionDefine* settings = nullptr;
};

// Switches the C library's local time zone for one scope.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace net_test
