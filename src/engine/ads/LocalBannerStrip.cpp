/*
 * Builds a banner as a persistent root canvas with one coloured, tappable element on it, which
 * starts hidden. The component sits on the root while visibility is switched on the child, so
 * Reveal and isVisible both go through the strip reference that Create fills.
 */
#include "engine/ads/LocalBannerStrip.hpp"

#include <string>

#include "engine/ads/detail/LocalAdLayout.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"

namespace engine::ads {

namespace {
constexpr Color kStrip{0.98f, 0.80f, 0.25f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
}  // namespace

LocalBannerStrip& LocalBannerStrip::Create(std::string_view adUnitId, AdSize size, AdPosition position) {
    GameObject& root = layout::CreateRootCanvas("LocalBanner", kSortingOrder);
    auto& banner = root.AddComponent<LocalBannerStrip>();
    GameObject& element = layout::CreateElement("Strip", root);
    // The edge serves as anchor and pivot alike, so with no offset a 320×50 strip at the top lies
    // flush against it, reaching 50 units down.
    Vec2 edge = position == AdPosition::Top ? Vec2{0.5f, 1} : Vec2{0.5f, 0};
    layout::Place(*element.GetComponent<ui::RectTransform>(), edge,
                  {static_cast<float>(size.width), static_cast<float>(size.height)}, {});
    element.AddComponent<ui::Image>().color = kStrip;
    banner.strip = element.AddComponent<ui::Button>();
    layout::AddLabel(element, "Test banner " + std::string(adUnitId), 18, kInk);
    element.SetActive(false);
    return banner;
}

bool LocalBannerStrip::isVisible() const { return strip->gameObject().activeSelf(); }

void LocalBannerStrip::Reveal() { strip->gameObject().SetActive(true); }

}  // namespace engine::ads
