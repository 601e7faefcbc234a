#pragma once
// A label made from settings that can change beneath it: the keys of
// actions ("Esc: pause", the build buttons' digits) as the options screen
// rebinds them, a toggle's state as either screen turns it. The settings are
// kept in the preference store, so the label is made again only after the
// store changed, not every frame.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

class LiveLabel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;
    // Makes the label from the settings (KeyBindings::KeysText, ...).
    std::function<std::string()> compose;

    void Start() override { Update(); }
    void Update() override;
    // Makes the label now, also when the settings did not change since it was
    // last made: its text was set by someone else meanwhile.
    void Remake();

private:
    bool made_ = false;
    std::uint64_t madeAt_ = 0;  // the store's change count when made
};
