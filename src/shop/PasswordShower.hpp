#pragma once
// The show/hide toggle of a password input: the child buttons "OnShowPSW"
// and "OnHidePSW" switch the input between plain and masked text.
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"

class PasswordShower {
public:
    explicit PasswordShower(engine::Transform& t);
    explicit PasswordShower(engine::ui::InputField& p);

    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<engine::ui::Button> gob_showpsw;
    engine::Ref<engine::ui::Button> gob_hidepsw;

    void OnShowPSW();
    void OnHidePSW();

private:
    void Wire();
    static void Apply(const engine::Ref<engine::ui::InputField>& field, const engine::Ref<engine::ui::Button>& show,
                      const engine::Ref<engine::ui::Button>& hide, bool shown);
};
