#pragma once
// The local SDK's banner: a strip of the banner's size centred at the top or
// bottom edge of the window, above the game's UI and below full-window
// advertisements. It stays hidden until a banner has loaded into it.
#include <string_view>

#include "engine/ads/AdTypes.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"

namespace engine::ads {

class LocalBannerStrip : public Component {
public:
    static constexpr int kSortingOrder = 29000;

    Ref<ui::Button> strip;

    static LocalBannerStrip& Create(std::string_view adUnitId, AdSize size, AdPosition position);

    bool isVisible() const;
    void Reveal();
};

}  // namespace engine::ads
