#pragma once
// Runs a check in a child process, as a user without privileges when asked:
// file permissions bind only such a user, and the tests run as root.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace test_support {

// The check's result as the child's exit code, -1 when it did not exit and
// 100 when the child could not give up its privileges.
inline int InChild(bool unprivileged, const std::function<int()>& check) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_support
