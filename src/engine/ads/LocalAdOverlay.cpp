/*
 * Builds the object tree of a full-window test advertisement and keeps references to the three
 * parts that change or get tapped later. Create makes the persistent root, puts this component on
 * it, then adds the backdrop, the creative, the countdown and the close button as children of that
 * root. The build steps fill creative, countdown and closeButton, so the two setters work only on
 * an overlay that came from Create. No tap handlers are attached here; the buttons are public for
 * the owner to connect.
 */
#include "engine/ads/LocalAdOverlay.hpp"

#include "engine/ads/detail/LocalAdLayout.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"

namespace engine::ads {

namespace {
constexpr Color kBackdrop{0.04f, 0.05f, 0.08f, 0.94f};
constexpr Color kPanel{0.95f, 0.93f, 0.86f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
constexpr Color kAccent{0.16f, 0.45f, 0.85f, 1};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};
}  // namespace

LocalAdOverlay& LocalAdOverlay::Create(std::string_view title, std::string_view adUnitId) {
    GameObject& root = layout::CreateRootCanvas("LocalAdOverlay", kSortingOrder);
    auto& overlay = root.AddComponent<LocalAdOverlay>();
    GameObject& backdrop = layout::CreateElement("Backdrop", root);
    backdrop.GetComponent<ui::RectTransform>()->Stretch();
    backdrop.AddComponent<ui::Image>().color = kBackdrop;
    overlay.BuildCreative(title, adUnitId);
    overlay.BuildCountdown();
    overlay.BuildCloseButton();
    return overlay;
}

void LocalAdOverlay::SetCountdown(std::string text) { countdown->text = std::move(text); }

// Switches the whole button object, so the circle and its "×" go together. Create leaves the
// button active, so an overlay that must not be closable yet needs a call with false.
void LocalAdOverlay::SetCloseAvailable(bool available) { closeButton->gameObject().SetActive(available); }

void LocalAdOverlay::BuildCreative(std::string_view title, std::string_view adUnitId) {
    GameObject& panel = layout::CreateElement("Creative", gameObject());
    layout::Place(*panel.GetComponent<ui::RectTransform>(), kCentre, {760, 420}, {});
    auto& image = panel.AddComponent<ui::Image>();
    image.shape = ui::ImageShape::RoundedRectangle;
    image.cornerRadius = 18;
    image.color = kPanel;
    creative = panel.AddComponent<ui::Button>();

    GameObject& heading = layout::CreateElement("Title", panel);
    // Hangs from the panel's top edge: 40 units down and 80 high, it covers 40 to 120 of the
    // panel's 420 units.
    layout::Place(*heading.GetComponent<ui::RectTransform>(), {0.5f, 1}, {700, 80}, {0, -40});
    ui::Text& titleText = layout::AddLabel(heading, std::string(title), 44, kInk);
    titleText.bold = true;

    GameObject& body = layout::CreateElement("Body", panel);
    layout::Place(*body.GetComponent<ui::RectTransform>(), kCentre, {700, 60}, {0, 10});
    layout::AddLabel(body, "Ad unit " + std::string(adUnitId), 22, kInk);

    GameObject& action = layout::CreateElement("LearnMore", panel);
    layout::Place(*action.GetComponent<ui::RectTransform>(), {0.5f, 0}, {260, 64}, {0, 40});
    auto& actionImage = action.AddComponent<ui::Image>();
    actionImage.shape = ui::ImageShape::RoundedRectangle;
    actionImage.color = kAccent;
    // The whole panel is the button, so this shape, like its label, stays out of hit testing and
    // leaves the tap to the creative.
    actionImage.raycastTarget = false;
    layout::AddLabel(action, "Learn more", 26, Color::White());
}

void LocalAdOverlay::BuildCountdown() {
    GameObject& element = layout::CreateElement("Countdown", gameObject());
    layout::Place(*element.GetComponent<ui::RectTransform>(), kTopLeft, {520, 48}, {28, -24});
    ui::Text& text = layout::AddLabel(element, "", 28, Color::White());
    // AddLabel centres its text; left alignment keeps the start of the line in place as the
    // countdown's text changes length.
    text.alignment = ui::TextAnchor::MiddleLeft;
    countdown = text;
}

void LocalAdOverlay::BuildCloseButton() {
    GameObject& element = layout::CreateElement("Close", gameObject());
    layout::Place(*element.GetComponent<ui::RectTransform>(), kTopRight, {64, 64}, {-24, -24});
    auto& image = element.AddComponent<ui::Image>();
    image.shape = ui::ImageShape::Circle;
    image.color = Color::White();
    closeButton = element.AddComponent<ui::Button>();
    layout::AddLabel(element, "×", 40, kInk);
}

}  // namespace engine::ads
