/*
 * Tests how payment settings are gathered from a JSON file and environment variables, and which
 * file is chosen. Each test writes its files into a folder of its own and fills a map that stands
 * in for the process environment, then passes both to the loader. The remaining tests cover bad
 * values, unreadable files and the sandbox file kept in the source tree, with the log watched for
 * complaints and for leaked values.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include "engine/core/Log.hpp"
#include "framework/PaymentSettingsLoader.hpp"

namespace {

namespace fs = std::filesystem;

class PaymentSettingsLoaderTest : public ::testing::Test {
protected:
    PaymentSettingsLoaderTest() {
        // Process id and test name together keep test processes running at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("nk-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    ~PaymentSettingsLoaderTest() override { fs::remove_all(dir); }

    void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    PaymentSettingsLoader::Environment Env() {
        // The map is read at lookup time, so a test may fill it at any point before Load. An
        // absent name gives nullopt, which differs from a variable set to empty text.
        return [this](const char* name) -> std::optional<std::string> {
            auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        };
    }

    fs::path dir;
    std::map<std::string, std::string> env;
};

TEST_F(PaymentSettingsLoaderTest, ReadsTheDataFolderFileThenTheEnvironment) {
    // Each setting shows one outcome: authKey is in both places and the environment wins, "off"
    // turns a true from the file into false, payCenterUrl comes from the file alone, and
    // messageEncryptKey is in neither and stays empty.
    Write(dir / "settings.json", R"({"payment":{"authKey":"file-key","isPayCenter":true,"payCenterUrl":"http://a"},"ads":{}})");
    env["NK_AUTH_KEY"] = "env-key";
    env["NK_IS_PAY_CENTER"] = "off";
    PaymentSettings s = PaymentSettingsLoader::Load(dir, std::nullopt, Env());
    EXPECT_EQ(s.authKey, "env-key");
    EXPECT_FALSE(s.isPayCenter);
    EXPECT_EQ(s.payCenterUrl, "http://a");
    EXPECT_EQ(s.messageEncryptKey, "");
}

TEST_F(PaymentSettingsLoaderTest, ACommandLinePathWinsOverTheDataFolder) {
    Write(dir / "settings.json", R"({"payment":{"buildCode":"data"}})");
    Write(dir / "other.json", R"({"payment":{"buildCode":"cli"}})");
    const std::string other = (dir / "other.json").string();
    // Unrelated options come first, so the path has to be found by its option and not by position.
    const char* argv[] = {"nightkeep", "--frames", "3", "--settings", other.c_str()};
    auto path = PaymentSettingsLoader::PathFromArgs(5, argv);
    ASSERT_TRUE(path);
    EXPECT_EQ(PaymentSettingsLoader::Load(dir, path, Env()).buildCode, "cli");
    const char* joined[] = {"nightkeep", "--settings=/x/y.json"};
    EXPECT_EQ(*PaymentSettingsLoader::PathFromArgs(2, joined), fs::path("/x/y.json"));
    // The option stands last with no value after it, which must give no path.
    const char* none[] = {"nightkeep", "--settings"};
    EXPECT_FALSE(PaymentSettingsLoader::PathFromArgs(2, none));
}

TEST_F(PaymentSettingsLoaderTest, ProblemsKeepDefaultsAndNeverLogValues) {
    engine::LogCapture log;
    // The number and the "yes" have the wrong type and are dropped, yet the valid secret beside
    // them is kept: one bad entry does not discard the rest.
    Write(dir / "settings.json", R"({"payment":{"authKey":12,"payCenterAppSecret":"s3cr3t-value","isOpenMessageEncrypt":"yes","messageEncryptKey":"short"}})");
    env["NK_MESSAGE_ENCRYPT"] = "maybe";
    env["NK_MESSAGE_ENCRYPT_KEY"] = "k3y-short";
    PaymentSettings s = PaymentSettingsLoader::Load(dir, std::nullopt, Env());
    EXPECT_EQ(s.authKey, "");
    EXPECT_EQ(s.payCenterAppSecret, "s3cr3t-value");
    EXPECT_FALSE(s.isOpenMessageEncrypt);
    EXPECT_TRUE(log.Contains("authKey must be a text"));
    EXPECT_TRUE(log.Contains("NK_MESSAGE_ENCRYPT must be"));
    for (const auto& line : log.lines()) {
        // These fragments occur in the values but in no setting name, so a match means that a
        // value was logged.
        EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("k3y"), std::string::npos) << line.text;
    }
}

TEST_F(PaymentSettingsLoaderTest, MissingOrBrokenFilesLeaveThePaymentsUnconfigured) {
    engine::LogCapture log;
    EXPECT_EQ(PaymentSettingsLoader::Load(dir, std::nullopt, Env()).payCenterUrl, "");
    EXPECT_TRUE(log.lines().empty()) << "no file is a game without a server, which start-up reports once";
    // In turn: cut-off JSON, a list at the top, a payment entry that is no object, and no payment
    // entry at all. Each write replaces the previous file.
    for (const char* broken : {"{", "[]", R"({"payment":3})", R"({"other":{}})"}) {
        Write(dir / "settings.json", broken);
        EXPECT_EQ(PaymentSettingsLoader::Load(dir, std::nullopt, Env()).payCenterUrl, "") << broken;
    }
}

TEST_F(PaymentSettingsLoaderTest, OnlyARegularFileUpToTheLimitIsRead) {
    // Opening a pipe for reading normally blocks until a writer appears, so a loader that did not
    // refuse it could hang here.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    // These two files differ by one byte: a file of exactly the limit is read in full, the next
    // size up is refused.
    Write(dir / "limit", std::string(PaymentSettingsLoader::kMaxFileBytes, ' '));
    Write(dir / "beyond", std::string(PaymentSettingsLoader::kMaxFileBytes + 1, ' '));

    EXPECT_EQ(PaymentSettingsLoader::Read(dir / "limit").text->size(), PaymentSettingsLoader::kMaxFileBytes);
    const std::pair<const char*, const char*> refused[] = {
        {"fifo", "is not a regular file"}, {"folder", "is not a regular file"}, {"beyond", "is larger than 1 MiB"}};
    for (const auto& [name, why] : refused) {
        PaymentSettingsLoader::FileRead read = PaymentSettingsLoader::Read(dir / name);
        EXPECT_FALSE(read.text) << name;
        EXPECT_NE(read.refusal.find(why), std::string::npos) << name << ": " << read.refusal;
    }
    PaymentSettingsLoader::FileRead missing = PaymentSettingsLoader::Read(dir / "missing");
    EXPECT_FALSE(missing.text);
    // The empty refusal separates "not there" from "there but refused", although both come without
    // text.
    EXPECT_EQ(missing.refusal, "") << "a missing file is no fault";
}

TEST_F(PaymentSettingsLoaderTest, TheSandboxFileConfiguresEveryPaymentSetting) {
    fs::path file = fs::path(NK_SOURCE_DIR) / "assets" / "settings.sandbox.json";
    engine::LogCapture log;
    // The map is empty, so the values checked below must come from the file itself.
    PaymentSettings s = PaymentSettingsLoader::Load(dir, file, Env());
    EXPECT_FALSE(s.payCenterUrl.empty());
    EXPECT_FALSE(s.payCenterAppKey.empty());
    EXPECT_FALSE(s.authKey.empty());
    EXPECT_FALSE(s.buildCode.empty());
    EXPECT_FALSE(s.serverEmail.empty());
    for (const std::string* key : {&s.messageEncryptKey, &s.payCenterAppSecret}) {
        // AES takes keys of 16, 24 or 32 bytes and no other length.
        EXPECT_TRUE(key->size() == 16 || key->size() == 24 || key->size() == 32) << "must serve as an AES key";
    }
    // The loader must accept the file without complaint. The message is built only when the check
    // fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

}  // namespace
