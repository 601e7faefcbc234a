/*
 * Wires the button on its own object to send the support mail and then hide the parent; without a
 * Button the component does nothing.
 */
#include "shop/ContactUsUI.hpp"

#include "engine/core/GameObject.hpp"
#include "shop/DepositInfoUI.hpp"

void ContactUsUI::Awake() {
    contactUsBtn = GetComponent<engine::ui::Button>();
    if (!contactUsBtn) return;
    // Cleared first, so one click opens one mail.
    contactUsBtn->onClick.RemoveAllListeners();
    contactUsBtn->onClick.AddListener([this] { OnContactUsBtn(); });
}

// One mail for both buttons: the deposit panel's builds it.
void ContactUsUI::SendServiceEmail() { DepositInfoUI::SendServiceEmail(); }

void ContactUsUI::OnContactUsBtn() {
    SendServiceEmail();
    // An object at the top of the tree has no parent to hide.
    if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}
