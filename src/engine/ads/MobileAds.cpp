#include "engine/ads/MobileAds.hpp"

#include "engine/ads/LocalAdsSdk.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"

namespace engine::ads {

// The SDK goes first: its delivery thread may still be posting to the loop.
MobileAds::~MobileAds() { sdk_.reset(); }

AdsSdk& MobileAds::Sdk() { return Application::Current().GetSystem<MobileAds>().sdk(); }

AdsSdk& MobileAds::sdk() {
    if (!sdk_) Install<LocalAdsSdk>();
    return *sdk_;
}

void MobileAds::BeforeUpdate() {
    if (sdk_) sdk_->OnFrame(Time::unscaledDeltaTime());
}

}  // namespace engine::ads
