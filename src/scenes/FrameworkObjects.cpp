#include "scenes/FrameworkObjects.hpp"

#include "ads/AdManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "net/gameserver/ApiManager.hpp"
#include "net/gameserver/ServerAddressPolicy.hpp"
#include "net/paycenter/PayCenterManager.hpp"
#include "framework/FunctionDefine.hpp"
#include "shop/WaittingUI.hpp"
#include "world/GameSounds.hpp"

namespace {

// Builds one persistent object; its creation hooks run after configure, so
// they see the settings.
template <class T, class Configure>
void CreatePersistent(const char* name, Configure configure) {
    engine::Application::ConstructionScope scope(engine::Application::Current());
    engine::GameObject& object = engine::GameObject::Create(name);
    engine::DontDestroyOnLoad(object);
    configure(object.AddComponent<T>());
}

void NoSettings(engine::Component&) {}

}  // namespace

void FrameworkObjects::Create(const PaymentSettings& payment, const std::optional<AdSettings>& ads) {
    engine::Prefab::Register(std::string(WaittingUI::kDefaultCellTemplate), WaittingUI::BuildDefaultCell);
    CreatePersistent<FunctionDefine>("FunctionDefine", [&](PaymentSettings& s) { s = payment; });
    CreatePersistent<WaittingUI>("WaittingUI", NoSettings);
    CreatePersistent<NetWork::ApiManager>("ApiManager", NoSettings);
    CreatePersistent<NetWorkPayC::PayCenterManager>("PayCenterManager", NoSettings);
    if (ads) {
        CreatePersistent<AdManager>("AdManager", [&](AdSettings& s) { s = *ads; });
    } else {
        engine::Log::Info(kAdsOffText);
    }
    CreatePersistent<GameSounds>("GameSounds", NoSettings);
    if (payment.payCenterUrl.empty()) engine::Log::Info(ServerAddressPolicy::kNotConfiguredText);
}
