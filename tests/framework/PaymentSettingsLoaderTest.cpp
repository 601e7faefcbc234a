/*
 * Checks how payment settings are assembled from a JSON file and from environment variables, and
 * what is logged on the way. Each test writes files into its own temporary folder, fills a map
 * that stands in for the environment, and then calls Load, which runs the file reading and the
 * payment parsing in one go. Files and map entries must therefore be in place before Load. Tests
 * that check the log create their LogCapture before that call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Log.hpp"
#include "framework/PaymentSettingsLoader.hpp"

namespace {

namespace fs = std::filesystem;

class PaymentSettingsLoaderTest : public ::testing::Test {
protected:
    PaymentSettingsLoaderTest() {
        // The process id and the test name together keep tests apart when several test processes
        // run at once, since the destructor removes the whole folder.
        dir = fs::temp_directory_path() / ("nk-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    ~PaymentSettingsLoaderTest() override { fs::remove_all(dir); }

    void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    SettingsFile::Environment Env() {
        // The lookup reads the map when it is called, not when Env() runs, and it captures the
        // fixture, so it must not outlive the test. An absent name gives nullopt, which is
        // different from a variable set to an empty text.
        return [this](const char* name) -> std::optional<std::string> {
            auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        };
    }

    PaymentSettings Load(const std::optional<fs::path>& file) {
        return PaymentSettingsLoader::Load(SettingsFile::Load(dir, file, Env()));
    }

    fs::path dir;
    std::map<std::string, std::string> env;
};

TEST_F(PaymentSettingsLoaderTest, ReadsTheDataFolderFileThenTheEnvironment) {
    Write(dir / "settings.json", R"({"payment":{"authKey":"file-key","isPayCenter":true,"payCenterUrl":"http://a"},"ads":{}})");
    env["NK_AUTH_KEY"] = "env-key";
    env["NK_IS_PAY_CENTER"] = "off";
    PaymentSettings s = Load(std::nullopt);
    // authKey stands in both sources and the environment wins; "off" likewise turns the file's
    // true into false. payCenterUrl has no variable set and keeps the file's value, and
    // messageEncryptKey, named in neither, stays empty.
    EXPECT_EQ(s.authKey, "env-key");
    EXPECT_FALSE(s.isPayCenter);
    EXPECT_EQ(s.payCenterUrl, "http://a");
    EXPECT_EQ(s.messageEncryptKey, "");
}

TEST_F(PaymentSettingsLoaderTest, ACommandLinePathWinsOverTheDataFolder) {
    Write(dir / "settings.json", R"({"payment":{"buildCode":"data"}})");
    Write(dir / "other.json", R"({"payment":{"buildCode":"cli"}})");
    EXPECT_EQ(Load(dir / "other.json").buildCode, "cli");
}

TEST_F(PaymentSettingsLoaderTest, ProblemsKeepDefaultsAndNeverLogValues) {
    engine::LogCapture log;
    Write(dir / "settings.json", R"({"payment":{"authKey":12,"payCenterAppSecret":"s3cr3t-value","isOpenMessageEncrypt":"yes","messageEncryptKey":"short"}})");
    env["NK_MESSAGE_ENCRYPT"] = "maybe";
    env["NK_MESSAGE_ENCRYPT_KEY"] = "k3y-short";
    PaymentSettings s = Load(std::nullopt);
    EXPECT_EQ(s.authKey, "");
    EXPECT_EQ(s.payCenterAppSecret, "s3cr3t-value");
    EXPECT_FALSE(s.isOpenMessageEncrypt);
    EXPECT_TRUE(log.Contains("authKey must be a text"));
    EXPECT_TRUE(log.Contains("NK_MESSAGE_ENCRYPT must be"));
    // The secrets in the input carry odd spellings, so finding "s3cr3t" or "k3y" in a line can
    // only mean that a value was logged, not a setting's name.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("k3y"), std::string::npos) << line.text;
    }
}

TEST_F(PaymentSettingsLoaderTest, MissingOrBrokenFilesLeaveThePaymentsUnconfigured) {
    engine::LogCapture log;
    EXPECT_EQ(Load(std::nullopt).payCenterUrl, "");
    EXPECT_TRUE(log.lines().empty()) << "no file is a game without a server, which start-up reports once";
    // In turn: text that does not parse, a root that is no object, a payment section that is no
    // object, and no payment section. Each Write replaces the previous content.
    for (const char* broken : {"{", "[]", R"({"payment":3})", R"({"other":{}})"}) {
        Write(dir / "settings.json", broken);
        EXPECT_EQ(Load(std::nullopt).payCenterUrl, "") << broken;
    }
}

TEST_F(PaymentSettingsLoaderTest, TheSandboxFileConfiguresEveryPaymentSetting) {
    fs::path file = fs::path(NK_SOURCE_DIR) / "assets" / "settings.sandbox.json";
    engine::LogCapture log;
    PaymentSettings s = Load(file);
    EXPECT_FALSE(s.payCenterUrl.empty());
    EXPECT_FALSE(s.payCenterAppKey.empty());
    EXPECT_FALSE(s.authKey.empty());
    EXPECT_FALSE(s.buildCode.empty());
    EXPECT_FALSE(s.serverEmail.empty());
    for (const std::string* key : {&s.messageEncryptKey, &s.payCenterAppSecret}) {
        EXPECT_TRUE(key->size() == 16 || key->size() == 24 || key->size() == 32) << "must serve as an AES key";
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

}  // namespace
