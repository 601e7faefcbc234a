// The settings file is guarded before it is read, and a path on the command
// line wins over the data folder's file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "framework/SettingsFile.hpp"

namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest() {
        dir = fs::temp_directory_path() / ("nk-settings-file-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    ~SettingsFileTest() override { fs::remove_all(dir); }

    void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    fs::path dir;
};

TEST_F(SettingsFileTest, TheCommandLineNamesTheFile) {
    const char* argv[] = {"nightkeep", "--frames", "3", "--settings", "/a/b.json"};
    // The result is dereferenced unchecked, so these cases rely on a path being found. The count
    // passed along is the array's full length, program name included.
    EXPECT_EQ(*SettingsFile::PathFromArgs(5, argv), fs::path("/a/b.json"));
    const char* joined[] = {"nightkeep", "--settings=/x/y.json"};
    EXPECT_EQ(*SettingsFile::PathFromArgs(2, joined), fs::path("/x/y.json"));
    // The option stands last with no value after it; the answer is no path, and nothing beyond the
    // two arguments may be read.
    const char* none[] = {"nightkeep", "--settings"};
    EXPECT_FALSE(SettingsFile::PathFromArgs(2, none));
    EXPECT_EQ(SettingsFile::PathOf(dir, std::nullopt), dir / "settings.json");
    EXPECT_EQ(SettingsFile::PathOf(dir, fs::path("/a/b.json")), fs::path("/a/b.json"));
}

TEST_F(SettingsFileTest, OnlyARegularFileUpToTheLimitIsRead) {
    // A FIFO without a writer blocks a plain open for reading, so a reader that opened first and
    // checked later could hang here instead of failing.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    // The two sizes sit on either side of the boundary: exactly kMaxFileBytes is still read whole,
    // and one byte more is refused.
    Write(dir / "limit", std::string(SettingsFile::kMaxFileBytes, ' '));
    Write(dir / "beyond", std::string(SettingsFile::kMaxFileBytes + 1, ' '));

    EXPECT_EQ(SettingsFile::Read(dir / "limit").text->size(), SettingsFile::kMaxFileBytes);
    const std::pair<const char*, const char*> refused[] = {
        {"fifo", "is not a regular file"}, {"folder", "is not a regular file"}, {"beyond", "is larger than 1 MiB"}};
    // A refused file yields no text but a reason. A missing one, below, yields neither, which is
    // how a caller tells the two apart.
    for (const auto& [name, why] : refused) {
        SettingsFile::FileRead read = SettingsFile::Read(dir / name);
        EXPECT_FALSE(read.text) << name;
        EXPECT_NE(read.refusal.find(why), std::string::npos) << name << ": " << read.refusal;
    }
    SettingsFile::FileRead missing = SettingsFile::Read(dir / "missing");
    EXPECT_FALSE(missing.text);
    EXPECT_EQ(missing.refusal, "") << "a missing file is no fault";
}

TEST_F(SettingsFileTest, SectionsAreObjectsOnly) {
    // An environment in which no variable is set, so the outcome depends on the text alone.
    auto none = [](const char*) { return std::optional<std::string>(); };
    SettingsFile file = SettingsFile::FromText(R"({"payment":{"a":1},"ads":3,"menu":[]})", none);
    EXPECT_TRUE(file.parsed());
    // Section returns a pointer, and the ASSERT stops the test before the next line would
    // dereference a null one.
    ASSERT_NE(file.Section("payment"), nullptr);
    EXPECT_EQ(file.Section("payment")->at("a"), 1);
    // A number, an array and an absent name all give nullptr, so callers need a single check
    // before using a section.
    for (const char* name : {"ads", "menu", "missing"}) EXPECT_EQ(file.Section(name), nullptr) << name;
    // Unparsable text and a root that is an array still produce a usable SettingsFile; asking it
    // for a section gives nullptr rather than an exception.
    for (const char* text : {"{", "[]"}) {
        SettingsFile other = SettingsFile::FromText(text, none);
        EXPECT_EQ(other.Section("payment"), nullptr) << text;
    }
}

}  // namespace
