#pragma once
// A list of listeners that can be added and removed by id; removing (or
// adding) while the signal runs is safe.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        int id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (const auto& e : snapshot) {
            if (IsStillListening(e.id)) (*e.fn)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    bool IsStillListening(int id) const {
        for (const auto& e : listeners_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
