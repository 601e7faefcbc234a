#pragma once
// Runs the game program as a player would start it, for the tests of what it
// does before and around its window.
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace game_program {

using namespace std::chrono_literals;

struct Outcome {
    bool exited = false;  // false: still running when the patience ran out
    int code = -1;
    std::string output;
};

// Runs the game with `args`, collecting its standard output and error;
// kills it when it has not ended within `patience`.
inline Outcome RunGame(std::vector<std::string> args, std::chrono::milliseconds patience = 10s) {
    args.insert(args.begin(), NK_GAME_PROGRAM);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int err[2];
    EXPECT_EQ(::pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(err[1]);

    Outcome out;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    pollfd reading{err[0], POLLIN, 0};
    char chunk[512];
    while (std::chrono::steady_clock::now() < deadline) {
        if (::poll(&reading, 1, 50) <= 0) continue;
        const ssize_t n = ::read(err[0], chunk, sizeof chunk);
        if (n <= 0) break;
        out.output.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(err[0]);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return out;
    }
    out.exited = WIFEXITED(status);
    out.code = out.exited ? WEXITSTATUS(status) : -1;
    return out;
}

// A scratch folder of the test's own, for data folders and files it gives the game.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        dir_ = std::filesystem::temp_directory_path() /
               ("nk-start-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    ~ProgramTest() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

}  // namespace game_program
