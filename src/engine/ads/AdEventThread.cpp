/*
 * Runs posted tasks one at a time on a worker thread. Post queues a task and wakes the worker, Run
 * takes tasks from the front, and WaitIdle sleeps until nothing is queued or running. One mutex
 * guards the queue and both flags.
 */
#include "engine/ads/AdEventThread.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"

namespace engine::ads {

// worker_ is declared last, so the mutex, conditions and flags exist before Run starts using them.
AdEventThread::AdEventThread() : worker_([this] { Run(); }) {}

AdEventThread::~AdEventThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    // Waits for a task already running to finish, so the destructor must not run on the worker
    // itself.
    worker_.join();
}

void AdEventThread::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void AdEventThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void AdEventThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) break;
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        // Set before unlocking; otherwise WaitIdle could see an empty queue while the last task
        // still runs.
        busy_ = true;
        // A task may call Post, which takes the same mutex.
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in an ads SDK handler: ") + e.what());
        }
        // Releases the task's captures while unlocked and before idleness is reported, since their
        // destructors may run code of their own.
        task = nullptr;
        lock.lock();
        busy_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace engine::ads
