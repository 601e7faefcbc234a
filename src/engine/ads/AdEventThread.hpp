#pragma once
// The thread on which the local SDK delivers its callbacks and events, as a
// phone SDK does: one worker, tasks in the order they were posted. When it
// shuts down, tasks not yet run are dropped.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::ads {

class AdEventThread {
public:
    AdEventThread();
    ~AdEventThread();
    AdEventThread(const AdEventThread&) = delete;
    AdEventThread& operator=(const AdEventThread&) = delete;

    void Post(std::function<void()> task);
    // Blocks until every task posted so far has run.
    void WaitIdle();
    std::thread::id id() const { return worker_.get_id(); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine::ads
