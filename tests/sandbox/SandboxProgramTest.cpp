/*
 * Runs the built sandbox program as a child process and checks its first line of output, its
 * answers over HTTP, its hold on the data folder and its exit status. A Program starts the child
 * with its output piped back, FirstLine waits until it reports its address, and StopWith ends it
 * and collects the status. Each test skips itself when the program is not built. The runs of one
 * test process share a data folder, which the tests using it delete at their end.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

// The program is built next to this test program: <build>/tools/nightkeep-sandbox.
std::filesystem::path ProgramPath() {
    // Goes by the link to the running test program and not by the working directory, so the tests
    // can be started from anywhere.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "nightkeep-sandbox";
}

std::filesystem::path SettingsPath() {
    return std::filesystem::path(NK_SOURCE_DIR) / "assets" / "settings.sandbox.json";
}

// Runs keep their orders here, never in the user's own data folder.
std::string DataDir() {
    return (std::filesystem::temp_directory_path() / ("nk-sandbox-program-" + std::to_string(getpid()))).string();
}

class Program {
public:
    // The arguments are taken by value because the spawn call wants writable character pointers,
    // which must stay valid until it returns. The list has to end with a null pointer.
    explicit Program(std::vector<std::string> args) {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its copy of the write end. While it stayed open, reading from a
        // child that exits without printing would never reach the end of the output.
        close(out[1]);
        output_ = fdopen(out[0], "r");
    }

    ~Program() {
        // A positive id means the child has not been waited for yet, as when an ASSERT leaves the
        // test early; it is then killed and collected.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_) std::fclose(output_);
    }

    // Blocks until the program prints a line or closes its output; in the second case the result
    // is empty.
    std::string FirstLine() {
        char line[256] = {};
        if (!std::fgets(line, sizeof line, output_)) return {};
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }

    // The exit status after the signal; -1 when it did not exit normally.
    int StopWith(int signal) {
        // Signal 0 delivers nothing, so StopWith(0) just waits for a program that ends by itself.
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        // Keeps the destructor from signalling an id that is already collected and may belong to
        // another process.
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
    FILE* output_ = nullptr;
};

class SandboxProgramTest : public ::testing::TestWithParam<int> {};

TEST_P(SandboxProgramTest, PrintsItsAddressServesAndExitsCleanlyOnTheSignal) {
    if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "nightkeep-sandbox is not built";
    Program program({ProgramPath().string(), "--settings", SettingsPath().string(), "--data-dir", DataDir()});

    std::string line = program.FirstLine();
    const std::string prefix = "sandbox listening on http://127.0.0.1:";
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    // The rest of the line is the address, port included. Having read it also means the server is
    // listening before the client connects.
    httplib::Client client(line.substr(std::string("sandbox listening on ").size()));
    auto answer = client.Get("/sandbox/pay/none");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);

    EXPECT_EQ(program.StopWith(GetParam()), 0);
    std::filesystem::remove_all(DataDir());
}

INSTANTIATE_TEST_SUITE_P(Signals, SandboxProgramTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& c) { return c.param == SIGINT ? "SIGINT" : "SIGTERM"; });

// Two sandboxes writing one order file would each write over the other's
// orders: the second is refused while the first runs, and the folder is free
// again once it stopped.
TEST(SandboxProgramDataFolderTest, IsKeptByOneSandboxAtATime) {
    if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "nightkeep-sandbox is not built";
    const std::vector<std::string> args{ProgramPath().string(), "--settings", SettingsPath().string(), "--data-dir",
                                        DataDir()};
    Program first(args);
    ASSERT_TRUE(first.FirstLine().starts_with("sandbox listening on ")) << "the first one starts";
    // Started after the first one has printed its line, so there is no race for the folder.
    Program second(args);
    EXPECT_EQ(second.FirstLine(), "") << "the second one listens nowhere";
    EXPECT_EQ(second.StopWith(0), 1);

    EXPECT_EQ(first.StopWith(SIGTERM), 0);
    Program third(args);
    EXPECT_TRUE(third.FirstLine().starts_with("sandbox listening on "));
    EXPECT_EQ(third.StopWith(SIGTERM), 0);
    std::filesystem::remove_all(DataDir());
}

TEST(SandboxProgramArgsTest, RefusesUnknownArgumentsAndSettingsWithoutKeys) {
    if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "nightkeep-sandbox is not built";
    std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("nk-sandbox-keyless-" + std::to_string(getpid()) + ".json");
    std::FILE* file = std::fopen(empty.c_str(), "w");
    std::fputs("{\"payment\":{}}", file);
    std::fclose(file);

    // The exit status tells the two refusals apart: 2 for an unknown argument, 1 for settings that
    // hold no keys.
    Program unknown({ProgramPath().string(), "--bogus"});
    EXPECT_EQ(unknown.StopWith(0), 2);
    Program keyless({ProgramPath().string(), "--settings", empty.string()});
    EXPECT_EQ(keyless.StopWith(0), 1);
    std::filesystem::remove(empty);
}

}  // namespace
