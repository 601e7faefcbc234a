#include "engine/os/detail/SystemUrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include "engine/core/Log.hpp"

extern char** environ;

namespace engine {
namespace {

// The child starts with no blocked signals and default SIGPIPE handling,
// whatever the game's threads have set up for themselves.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes_);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes_, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// Waits for this one child only, so that other children's exit codes stay
// with whoever started them; the frame loop never waits.
void ReapInBackground(pid_t child) {
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool SystemUrlOpener::Open(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    SpawnAttributes attributes;
    pid_t child = 0;
    int rc = posix_spawnp(&child, program.c_str(), nullptr, attributes.get(), argv, environ);
    if (rc != 0) {
        Log::Warning(std::string("OS: cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    ReapInBackground(child);
    return true;
}

}  // namespace engine
