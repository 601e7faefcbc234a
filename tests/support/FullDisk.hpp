#pragma once
// A disk with no room left, for the files of this process while the object
// lives: the largest offset a file may be written at is 0, so every write
// fails as on a full disk (a page already cached still reads). SIGXFSZ is
// ignored so that the write fails instead of ending the process.
#include <signal.h>
#include <sys/resource.h>

namespace test_support {

class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit full = saved_;
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    sighandler_t previousHandler_;
};

}  // namespace test_support
