#pragma once
// The application's ads SDK, owned by the frame loop so that its delivery
// thread ends before the application does. The local test SDK serves unless
// a backend installs another.
#include <memory>
#include <utility>

#include "engine/ads/AdsSdk.hpp"
#include "engine/core/System.hpp"

namespace engine::ads {

class MobileAds : public System {
public:
    ~MobileAds() override;

    // The installed SDK of the current application.
    static AdsSdk& Sdk();

    AdsSdk& sdk();
    // Replaces the SDK; advertisements of the previous one can no longer be shown.
    template <class T, class... Args>
    T& Install(Args&&... args) {
        auto sdk = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *sdk;
        sdk_ = std::move(sdk);
        return ref;
    }

    void BeforeUpdate() override;

private:
    std::shared_ptr<AdsSdk> sdk_;
};

}  // namespace engine::ads
