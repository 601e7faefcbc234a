/*
 * Checks that a hint label shows its keyboard text or its pad text according to the device used
 * last. PlayerControlHints holds a label with both texts and swaps them in its frame update, so a
 * step follows each use of a device before the label is read. The second group puts a LiveLabel on
 * the same text, which composes it from the current key bindings: the two components must take
 * turns and not overwrite each other.
 */
#include "combat/PlayerControlHints.hpp"

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "world/KeyBindings.hpp"
#include "world/LiveLabel.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kPad = 1;

// Presses and lets go in separate frames, so that the press is seen as use of the pad and the
// button is up again for whatever comes next.
void UseThePad(engine::Application& app) {
    engine::Gamepad::SetButton(kPad, engine::PadButton::A, true);
    app.Step(kFrame);
    engine::Gamepad::SetButton(kPad, engine::PadButton::A, false);
    app.Step(kFrame);
}

void UseTheKeyboard(engine::Application& app) {
    engine::Gamepad::KeyboardOrMouseUsed();
    app.Step(kFrame);
}

TEST(PlayerControlHints, EachLabelNamesTheControlsOfTheDeviceInUseAsTheyTakeTurns) {
    engine::Application app;
    auto& holder = engine::GameObject::Create("hints");
    auto& label = holder.AddComponent<engine::ui::Text>();
    // A text that belongs to neither device, so the first check proves that the component has
    // written the label itself.
    label.text = "as built";
    holder.AddComponent<PlayerControlHints>().hints.push_back({label, "Esc: pause", "Start: pause"});
    app.Step(kFrame);
    EXPECT_EQ(label.text, "Esc: pause") << "the keyboard's until a pad is used";

    // A connected pad leaves the label alone; it takes a button press, as below, to switch it.
    engine::Gamepad::Connect(kPad);
    app.Step(kFrame);
    EXPECT_EQ(label.text, "Esc: pause") << "plugging a pad in is not using it";
    engine::Gamepad::SetButton(kPad, engine::PadButton::A, true);
    app.Step(kFrame);
    EXPECT_EQ(label.text, "Start: pause");
    engine::Gamepad::KeyboardOrMouseUsed();
    app.Step(kFrame);
    EXPECT_EQ(label.text, "Esc: pause");
}

// A label that names keys shows them as bound when the keyboard's turn
// comes back, not as they were when the hints were set up, and a change of
// the settings during the pad's turn leaves the pad's text up.
class KeyNamingHint : public ::testing::Test {
protected:
    KeyNamingHint() {
        // An emptied store is loaded before the label is built, so Pause starts on Esc whatever
        // was bound earlier.
        engine::Prefs::OpenInMemory();
        engine::Prefs::DeleteAll();
        KeyBindings::Load();
        auto& holder = engine::GameObject::Create("hint");
        label = holder.AddComponent<engine::ui::Text>();
        auto& live = holder.AddComponent<LiveLabel>();
        live.text = label;
        // The text is put together anew at each call, which is how a rebound key gets into it: Esc
        // gives "Esc: pause", P gives "P: pause".
        live.compose = [] { return KeyBindings::KeysText(GameAction::Pause) + ": pause"; };
        holder.AddComponent<PlayerControlHints>().hints.push_back({label, "Esc: pause", "Start: pause"});
        engine::Gamepad::Connect(kPad);
        app.Step(kFrame);
    }
    // The bindings are reached through static calls and outlive the fixture, so they are loaded
    // again from an in-memory store for the tests that follow.
    ~KeyNamingHint() override {
        engine::Prefs::OpenInMemory();
        KeyBindings::Load();
    }

    // Declared before the label and so built first: it exists when the constructor body creates
    // objects, and it is destroyed after the label's reference.
    engine::Application app;
    engine::Ref<engine::ui::Text> label;
};

TEST_F(KeyNamingHint, NamesTheKeyReboundBeforeATurnOnThePad) {
    ASSERT_EQ(label->text, "Esc: pause");
    // A result that tests false means that the key was taken.
    ASSERT_FALSE(KeyBindings::Rebind(GameAction::Pause, 0, engine::Key::P));
    app.Step(kFrame);
    ASSERT_EQ(label->text, "P: pause");
    UseThePad(app);
    EXPECT_EQ(label->text, "Start: pause");
    UseTheKeyboard(app);
    EXPECT_EQ(label->text, "P: pause");
}

TEST_F(KeyNamingHint, KeepsThePadsTextThroughAChangeOfTheSettingsAndNamesTheNewKeyAfter) {
    UseThePad(app);
    ASSERT_FALSE(KeyBindings::Rebind(GameAction::Pause, 0, engine::Key::P));
    // Together with the rebinding this changes the stored settings while the pad has its turn. The
    // label must keep the pad's text, and the new key shows up once the keyboard is used again.
    engine::Prefs::SetInt("ANY_SETTING", 1);
    app.Step(kFrame);
    EXPECT_EQ(label->text, "Start: pause");
    UseTheKeyboard(app);
    EXPECT_EQ(label->text, "P: pause");
}

}  // namespace
