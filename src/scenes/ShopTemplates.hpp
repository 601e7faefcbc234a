#pragma once
// The shop's scene configuration: the HUD's shop button and the shop window
// with its pack buttons (game scene), and the object trees of the three
// payment panels (application-wide): the deposit panel, the card form and
// the checkout. Every panel covers the screen with a backdrop that takes
// the pointer, so no click reaches the map behind it.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ShopTemplates {
public:
    // Sorting orders of the panels' canvases: above the HUD (10) and its
    // fade (100), below the waiting overlay (1000).
    static constexpr int kShopOrder = 400;
    static constexpr int kDepositOrder = 500;
    static constexpr int kCardOrder = 510;
    static constexpr int kCheckoutOrder = 520;
    // The message line ("Failed", "Reward collected") shows over every panel.
    static constexpr int kMessageOrder = 900;

    // The shop window (hidden), its Ads component and the HUD button opening it.
    static void BuildShop(engine::Transform& hudCanvas);

    static void BuildDepositPanel(engine::GameObject& root);
    static void BuildCardForm(engine::GameObject& root);
    static void BuildCheckout(engine::GameObject& root);
};
