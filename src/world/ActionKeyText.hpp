#pragma once
// A label that names the keys of actions ("Escape: pause", the build
// buttons' digits): it follows the options screen's rebinding as it happens.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

class ActionKeyText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;
    // Makes the label from the bindings (KeyBindings::KeysText).
    std::function<std::string()> compose;

    void Start() override { Update(); }
    void Update() override;
};
