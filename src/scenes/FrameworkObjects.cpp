/*
 * Creates the game objects that must outlive scene loads. FrameworkObjects::Create sends each
 * component through CreatePersistent, which makes the object, marks it as kept and lets a lambda
 * fill in settings or child panels before the creation hooks run. Absent ad settings or an empty
 * pay centre address lead to a log line, not a failure.
 */
#include "scenes/FrameworkObjects.hpp"

#include <cstdlib>
#include <string_view>

#include "ads/AdManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "net/gameserver/ApiManager.hpp"
#include "net/gameserver/ServerAddressPolicy.hpp"
#include "net/paycenter/PayCenterManager.hpp"
#include "framework/FunctionDefine.hpp"
#include "scenes/ShopTemplates.hpp"
#include "shop/CreditCardUI.hpp"
#include "shop/DepositInfoUI.hpp"
#include "shop/WebViewCanvas.hpp"
#include "shop/WaittingUI.hpp"
#include "world/GameSounds.hpp"

namespace {

// Builds one persistent object; its creation hooks run after configure, so
// they see the settings.
template <class T, class Configure>
void CreatePersistent(const char* name, Configure configure) {
    // Holds the creation hooks back until it is destroyed at the closing brace, so configure has
    // to stay inside this function.
    engine::Application::ConstructionScope scope(engine::Application::Current());
    engine::GameObject& object = engine::GameObject::Create(name);
    engine::DontDestroyOnLoad(object);
    configure(object.AddComponent<T>());
}

void NoSettings(engine::Component&) {}

// NK_CHECKOUT_IN_BROWSER=1 keeps checkouts in the system browser (with the
// test panel) even where the in-app web view could start.
bool CheckoutInBrowser() {
    // getenv gives null for an unset variable, so the pointer is tested before a string_view is
    // made from it. Only the exact text 1 counts: "true" or "01" gives false.
    const char* value = std::getenv("NK_CHECKOUT_IN_BROWSER");
    return value && std::string_view(value) == "1";
}

}  // namespace

void FrameworkObjects::Create(const PaymentSettings& payment, const std::optional<AdSettings>& ads, bool developer) {
    engine::Prefab::Register(std::string(WaittingUI::kDefaultCellTemplate), WaittingUI::BuildDefaultCell);
    // The lambda sees the component as PaymentSettings, so the assignment copies just those fields
    // into it.
    CreatePersistent<FunctionDefine>("FunctionDefine", [&](PaymentSettings& s) { s = payment; });
    CreatePersistent<WaittingUI>("WaittingUI", NoSettings);
    CreatePersistent<NetWork::ApiManager>("ApiManager", NoSettings);
    CreatePersistent<NetWorkPayC::PayCenterManager>("PayCenterManager", NoSettings);
    CreatePersistent<DepositInfoUI>("DepositInfoUI", [](DepositInfoUI& p) { ShopTemplates::BuildDepositPanel(p.gameObject()); });
    CreatePersistent<CreditCardUI>("CreditCardUI", [](CreditCardUI& p) { ShopTemplates::BuildCardForm(p.gameObject()); });
    CreatePersistent<WebViewCanvas>("WebViewCanvas", [developer](WebViewCanvas& p) {
        ShopTemplates::BuildCheckout(p.gameObject());
        p.useSystemBrowser = CheckoutInBrowser();
        p.developerMode = developer;
    });
    if (ads) {
        CreatePersistent<AdManager>("AdManager", [&](AdSettings& s) { s = *ads; });
    } else {
        engine::Log::Info(kAdsOffText);
    }
    CreatePersistent<GameSounds>("GameSounds", NoSettings);
    if (payment.payCenterUrl.empty()) engine::Log::Info(ServerAddressPolicy::kNotConfiguredText);
}
