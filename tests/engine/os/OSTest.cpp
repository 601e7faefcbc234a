#include "engine/os/OS.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Handlers set by the tests capture local variables by reference, and those are gone once a test
// body ends; hence the reset afterwards as well as before. Log is kept quiet because several tests
// cause warnings on purpose.
class OSTest : public ::testing::Test {
protected:
    void SetUp() override {
        OS::Reset();
        Log::SetQuiet(true);
    }
    void TearDown() override {
        OS::Reset();
        Log::SetQuiet(false);
    }
};

// Puts a fake xdg-open first on PATH that records its arguments, NUL
// separated, so the test sees exactly what the program was given.
class FakeXdgOpen {
public:
    // The process id in the name keeps test programs running side by side apart. Whatever an
    // earlier run left under the same name is removed first.
    FakeXdgOpen() : dir_(fs::temp_directory_path() / ("nk_os_" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::path script = dir_ / "xdg-open";
        // The script writes the argument count and then each argument, every field ended by a NUL:
        // one argument x gives "1", NUL, "x", NUL. The count is needed because printf prints one
        // empty field even without arguments. The output goes to argv.tmp and is then renamed, so
        // the record appears only when complete. The temporary stream closes at the end of this
        // statement, before the script can be run.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "{ printf '%s\\0' \"$#\"; printf '%s\\0' \"$@\"; } > '" << (dir_ / "argv.tmp").string()
                              << "' && mv '" << (dir_ / "argv.tmp").string() << "' '" << record().string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        // The value is copied because a later setenv may invalidate the pointer from getenv.
        oldPath_ = path ? path : "";
        // The old PATH stays behind the new directory, since the script itself needs to find mv.
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeXdgOpen() {
        setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }
    // A copy would restore PATH and delete the directory a second time, while the other object was
    // still using them.
    FakeXdgOpen(const FakeXdgOpen&) = delete;
    FakeXdgOpen& operator=(const FakeXdgOpen&) = delete;

    fs::path dir() const { return dir_; }
    fs::path record() const { return dir_ / "argv"; }

    // The arguments of the last run, waiting for it to finish writing.
    std::vector<std::string> WaitForArguments() {
        // Waits at most 1000 × 10 ms, about ten seconds. If no record appears, the read below
        // finds nothing and the result is empty, which the caller's size check reports.
        for (int i = 0; i < 1000 && !fs::exists(record()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record(), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::string> fields;
        // A field counts only once its closing NUL is found. For "1", NUL, "x", NUL the ends are
        // at 1 and 3, giving "1" and "x"; the search from 4 finds no more.
        for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
            fields.push_back(bytes.substr(start, end - start));
        }
        // Removing the record makes the next call wait for a new run instead of reading this one
        // again.
        fs::remove(record());
        return fields;
    }

private:
    fs::path dir_;
    std::string oldPath_;
};

TEST_F(OSTest, OpenURLHandsTheWholeAddressToXdgOpenAsOneArgument) {
    FakeXdgOpen fake;
    // The addresses below contain commands that would create this file if a shell interpreted
    // them, so its absence at the end shows that none did.
    const std::string marker = (fake.dir() / "shell-ran").string();
    const std::string addresses[] = {
        "https://studio.example/page; rm -rf ~",
        "https://studio.example/?q=$(touch " + marker + ")&r=`touch " + marker + "`",
        "mailto:support@studio.example?subject=Contact us&body=ID:12345\nVersion:0.1.0 | cat /etc/passwd > " + marker,
        "http://studio.example/'quoted' \"double\" * ? [a] && echo x",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        OS::OpenURL(address);
        std::vector<std::string> arguments = fake.WaitForArguments();
        // Two fields: the argument count and the address itself. An address split at its spaces
        // would give more.
        ASSERT_EQ(arguments.size(), 2u);
        EXPECT_EQ(arguments[0], "1");
        EXPECT_EQ(arguments[1], address);
    }
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(OSTest, OpenURLWarnsWhenTheOpenerCannotStart) {
    const char* path = std::getenv("PATH");
    std::string oldPath = path ? path : "";
    // A directory that does not exist leaves nothing for the search to find, so starting xdg-open
    // fails.
    setenv("PATH", "/nonexistent-nk-path", 1);
    LogCapture log;
    OS::OpenURL("https://pay.example/checkout?token=SECRET");
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(log.Contains("cannot start xdg-open"));
    // The log names only the scheme and host; the path and the query with its token stay out.
    EXPECT_TRUE(log.Contains("could not open https://pay.example"));
    EXPECT_FALSE(log.Contains("SECRET"));
}

TEST_F(OSTest, OpenURLPassesOnlyWebAndMailAddresses) {
    std::vector<std::string> opened;
    // With this opener set no process is started; the list holds what got past OpenURL's own
    // check.
    OS::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool passed;
    };
    const Case cases[] = {
        {"https://studio.example/page", true},
        {"HTTP://studio.example", true},
        {"mailto:support@studio.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"/usr/bin/xterm", false},
        {"https:/studio.example", false},
        {"https://", false},
        {"mailto:", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        LogCapture log;
        OS::OpenURL(c.url);
        // Each address must end in exactly one of two ways: handed to the opener once without a
        // "refused" line, or refused and not handed over.
        EXPECT_EQ(opened.size(), c.passed ? 1u : 0u);
        EXPECT_EQ(log.Contains("refused"), !c.passed);
    }
}

TEST_F(OSTest, FailedOpenIsLoggedWithoutTheAddressDetails) {
    OS::SetUrlOpener([](const std::string&) { return false; });
    LogCapture log;
    OS::OpenURL("https://user:pw@pay.example:8443/charge?card=4111111111111111#x");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    // From the full address only scheme, host and port remain. The user name and password, the
    // path, the query and the fragment are dropped.
    EXPECT_EQ(log.lines()[0].text, "OS: could not open https://pay.example:8443");
}

TEST_F(OSTest, QuitSetsTheFlagAndCallsTheHandlerOnce) {
    int calls = 0;
    OS::SetQuitHandler([&calls] { ++calls; });
    EXPECT_FALSE(OS::QuitRequested());
    OS::Quit();
    // The second request leaves the flag set but must not run the handler again.
    OS::Quit();
    EXPECT_TRUE(OS::QuitRequested());
    EXPECT_EQ(calls, 1);
    OS::Reset();
    EXPECT_FALSE(OS::QuitRequested());
}

TEST_F(OSTest, DeviceFactsDescribeThisDesktop) {
    utsname name{};
    ASSERT_EQ(uname(&name), 0);
    // The expected text is built from uname at run time, so the test does not depend on one kernel
    // or processor.
    EXPECT_EQ(OS::OperatingSystem(), std::string(name.sysname) + " " + name.release + " " + name.machine);
    EXPECT_FALSE(OS::DeviceModel().empty());
    // The version is written out here, so this line has to change together with the application's
    // version.
    EXPECT_EQ(OS::AppVersion(), "0.1.0");
    EXPECT_EQ(OS::SystemLanguage(), "English");
    EXPECT_EQ(OS::CurrentPlatform(), Platform::Desktop);
    EXPECT_EQ(OS::PlatformName(), "Linux");
}

TEST_F(OSTest, ClipboardUsesTheBackendWhenOneIsSet) {
    OS::SetClipboard("first script");
    EXPECT_EQ(OS::GetClipboard(), "first script");

    std::string system;
    // From here on text goes to the backend alone. The last check of this test relies on that: the
    // text OS keeps itself is still "first script".
    OS::SetClipboardBackend({[&system](const std::string& text) { system = text; }, [&system] { return system; }});
    OS::SetClipboard("window.close()");
    EXPECT_EQ(system, "window.close()");
    EXPECT_EQ(OS::GetClipboard(), "window.close()");

    // Without a read function OS falls back to its own stored text, even though writes still go to
    // the backend.
    OS::SetClipboardBackend({[&system](const std::string& text) { system = text; }, nullptr});
    EXPECT_EQ(OS::GetClipboard(), "first script");
}

TEST_F(OSTest, PermissionsAreGrantedOnTheDesktopAndAskTheBackendOtherwise) {
    const std::string permission = "android.permission.READ_PHONE_STATE";
    EXPECT_TRUE(OS::HasPermission(permission));
    std::vector<bool> answers;
    OS::RequestPermission(permission, [&answers](bool granted) { answers.push_back(granted); });
    // The answer is there as soon as RequestPermission returns, so on the desktop the callback
    // runs within the call.
    EXPECT_EQ(answers, std::vector<bool>{true});

    std::vector<std::string> asked;
    OS::SetPermissionBackend({[](const std::string&) { return false; },
                              [&asked](const std::string& name, OS::PermissionCallback callback) {
                                  asked.push_back(name);
                                  callback(false);
                              }});
    EXPECT_FALSE(OS::HasPermission(permission));
    OS::RequestPermission(permission, [&answers](bool granted) { answers.push_back(granted); });
    // The backend was asked once: checking a permission does not request it.
    EXPECT_EQ(asked, std::vector<std::string>{permission});
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(OSTest, PauseListenersHearEveryNotificationInOrder) {
    std::vector<std::string> heard;
    OS::AddPauseListener([&heard](bool paused) { heard.push_back(paused ? "a:pause" : "a:resume"); });
    int b = OS::AddPauseListener([&heard](bool paused) { heard.push_back(paused ? "b:pause" : "b:resume"); });
    OS::NotifyPause(true);
    OS::RemovePauseListener(b);
    // Removing the same listener twice must do nothing the second time, and must leave "a" in
    // place.
    OS::RemovePauseListener(b);
    OS::NotifyPause(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:pause", "b:pause", "a:resume"}));
}

TEST_F(OSTest, ListenersMayChangeTheListWhileBeingNotified) {
    std::vector<std::string> heard;
    // The ids are declared ahead of the lambdas that capture them by reference; each gets its
    // value only when AddPauseListener returns.
    int self = 0, victim = 0;
    // A return from the browser: the listener removes itself on the first
    // resume, so a second resume reaches it no more.
    self = OS::AddPauseListener([&](bool paused) {
        heard.push_back("self");
        if (!paused) OS::RemovePauseListener(self);
    });
    OS::AddPauseListener([&](bool) {
        heard.push_back("remover");
        OS::RemovePauseListener(victim);
        // A listener added during a notification is not called in that same round. Each round adds
        // another one, so the second round hears "late" once, from the listener added in the
        // first.
        OS::AddPauseListener([&](bool) { heard.push_back("late"); });
    });
    victim = OS::AddPauseListener([&](bool) { heard.push_back("victim"); });

    OS::NotifyPause(false);
    // The victim was removed before its turn came, so it is skipped although it was registered
    // when the round began.
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "remover"}));
    heard.clear();
    OS::NotifyPause(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"remover", "late"}));
}

}  // namespace
}  // namespace engine
