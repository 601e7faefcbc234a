#pragma once
// On-screen hints that name the controls of the device in use: each label
// shows its keyboard-and-mouse text, or its pad text while a game controller
// is in use, and switches as the two take turns. The keyboard text of a label
// with a LiveLabel is the one that label makes, with the keys as bound now.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Text;
}

class PlayerControlHints : public engine::Component {
public:
    struct Hint {
        engine::Ref<engine::ui::Text> label;
        std::string keyboardText;  // of a label without a LiveLabel
        std::string padText;
    };
    std::vector<Hint> hints;

    void Start() override;
    void Update() override;

private:
    void Show(bool pad);
    bool padShown_ = false;
};
