#pragma once
// An event of an advertisement. The SDK raises it on its own delivery thread
// while the game may still be adding handlers on the loop thread, so unlike
// engine::Signal the handler list is locked. Handlers run outside the lock
// and may add or remove handlers themselves.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::ads {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        std::lock_guard lock(mutex_);
        int id = nextId_++;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    void Remove(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

    void Raise(const Args&... args) const {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        for (const Entry& e : snapshot) (*e.handler)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> handler;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace engine::ads
