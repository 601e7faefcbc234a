#pragma once
// Ref<T>: a weak handle to a scene object or component. It compares equal to
// null once its object has been removed, so a reference to a dead enemy is
// caught by a plain null test instead of touching freed memory.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace engine {

class NullReferenceError : public std::logic_error {
public:
    NullReferenceError() : std::logic_error("dereferenced a null or removed Ref") {}
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->life() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.Unchecked()), life_(other.LifeToken()) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) throw NullReferenceError();
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }

    // Downcast; null when the object is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // For conversions and hashing only: the pointer whether alive or not.
    T* Unchecked() const { return ptr_; }
    const std::shared_ptr<Life>& LifeToken() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<T*>()(r.Unchecked()); }
};
