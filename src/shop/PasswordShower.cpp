/*
 * Switches an input field between masked and plain text through two child buttons. Both
 * constructors end in Wire, which looks the buttons up and adds their listeners; clicks and the
 * public methods alike go through Apply, so that the field and the buttons change together.
 */
#include "shop/PasswordShower.hpp"

#include "engine/core/GameObject.hpp"

namespace {

engine::ui::Button* ButtonAt(engine::Transform& parent, std::string_view name) {
    engine::Transform* child = parent.Find(name);
    return child ? child->gameObject().GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

PasswordShower::PasswordShower(engine::Transform& t)
    : parent(&t), inputField(t.gameObject().GetComponent<engine::ui::InputField>()) {
    Wire();
}

PasswordShower::PasswordShower(engine::ui::InputField& p) : parent(&p.transform()), inputField(&p) { Wire(); }

void PasswordShower::Apply(const engine::Ref<engine::ui::InputField>& field, const engine::Ref<engine::ui::Button>& show,
                           const engine::Ref<engine::ui::Button>& hide, bool shown) {
    // The active button offers the opposite state: with shown true, the show button goes off and
    // the hide button comes on. Either button may be null.
    if (show) show->gameObject().SetActive(!shown);
    if (hide) hide->gameObject().SetActive(shown);
    if (!field) return;
    field->contentType = shown ? engine::ui::ContentType::Standard : engine::ui::ContentType::Password;
    // Changing contentType alone does not redraw the text already entered; the label is rebuilt so
    // the switch shows at once.
    field->ForceLabelUpdate();
}

// The buttons hold references, not the shower: a shower that is dropped
// while its buttons live on leaves them working.
void PasswordShower::Wire() {
    gob_showpsw = ButtonAt(*parent, "OnShowPSW");
    gob_hidepsw = ButtonAt(*parent, "OnHidePSW");
    auto toggle = [field = inputField, show = gob_showpsw, hide = gob_hidepsw](bool shown) { Apply(field, show, hide, shown); };
    if (gob_showpsw) gob_showpsw->onClick.AddListener([toggle] { toggle(true); });
    if (gob_hidepsw) gob_hidepsw->onClick.AddListener([toggle] { toggle(false); });
}

void PasswordShower::OnShowPSW() { Apply(inputField, gob_showpsw, gob_hidepsw, true); }

void PasswordShower::OnHidePSW() { Apply(inputField, gob_showpsw, gob_hidepsw, false); }
