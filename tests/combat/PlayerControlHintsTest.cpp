/*
 * Checks that a control hint switches its wording between keyboard and gamepad. The device is
 * changed through Gamepad's static calls, and a frame is stepped after each change because the
 * hints update their labels then.
 */
#include "combat/PlayerControlHints.hpp"

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/ui/Text.hpp"

namespace {

TEST(PlayerControlHints, EachLabelNamesTheControlsOfTheDeviceInUseAsTheyTakeTurns) {
    engine::Application app;
    auto& holder = engine::GameObject::Create("hints");
    auto& label = holder.AddComponent<engine::ui::Text>();
    // A text that matches neither hint, so the first check proves the label was rewritten.
    label.text = "as built";
    holder.AddComponent<PlayerControlHints>().hints.push_back({label, "Esc: pause", "Start: pause"});
    app.Step(1.0f / 60);
    EXPECT_EQ(label.text, "Esc: pause") << "the keyboard's until a pad is used";

    engine::Gamepad::Connect(1);
    app.Step(1.0f / 60);
    EXPECT_EQ(label.text, "Esc: pause") << "plugging a pad in is not using it";
    engine::Gamepad::SetButton(1, engine::PadButton::A, true);
    app.Step(1.0f / 60);
    EXPECT_EQ(label.text, "Start: pause");
    // The pad stays connected, so the last use decides the wording.
    engine::Gamepad::KeyboardOrMouseUsed();
    app.Step(1.0f / 60);
    EXPECT_EQ(label.text, "Esc: pause");
}

}  // namespace
