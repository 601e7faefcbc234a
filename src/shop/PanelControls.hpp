#pragma once
// How the payment panels find their controls by child path and wire their
// buttons: a missing control is left null rather than stopping the set-up,
// and wiring replaces whatever listeners a button had.
#include <functional>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"

namespace PanelControls {

template <class T>
engine::Ref<T> At(const engine::Transform& root, std::string_view path) {
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

inline void Rewire(const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

inline void Rewire(const engine::Transform& root, std::string_view path, std::function<void()> action) {
    Rewire(At<engine::ui::Button>(root, path), std::move(action));
}

}  // namespace PanelControls
