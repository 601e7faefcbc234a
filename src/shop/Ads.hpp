#pragma once
// The shop of the game scene: two fixed tables of wood and crystal packs
// sold for US dollars. A tapped pack becomes a product record and opens the
// deposit panel; the charge-success event credits the pack's amount (from
// this table, never from the record) and the charge-fail event says
// "Failed". At the scene's start the shop also asks about orders that a
// closed or killed game left open, and credits those that were paid.
// Without a server to pay through the shop says it is offline, on its
// window, on its packs, which look unavailable, and on a tap, rather than
// opening panels that can do nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ChargeMallResponse.hpp"
#include "shop/ChargeLedger.hpp"

class Ads : public engine::Component {
public:
    enum class ShopType : std::int32_t { Wood = 0, Crystal = 1 };

    struct ChargeData {
        std::int32_t index = 0;
        double amount = 0;
        std::int32_t value = 0;
        ShopType type = ShopType::Wood;
    };

    static const std::vector<ChargeData> woodChargeDataList;
    static const std::vector<ChargeData> crystalChargeDataList;

    static constexpr float kRewardSeconds = 1.5f;
    static constexpr float kFailedSeconds = 2.0f;
    static constexpr float kRecoveryWaitSeconds = 120.0f;
    static constexpr float kOfflineSeconds = 2.5f;
    static constexpr const char* kOfflineMessage = "The shop is offline";
    static constexpr const char* kOfflineNotice = "The shop is offline: there is no server to pay through.";

    engine::Ref<engine::ui::Text> crystalText;
    engine::Ref<engine::ui::Text> woodText;
    engine::Ref<engine::GameObject> shopObj;
    // Shown on the window while the shop is offline.
    engine::Ref<engine::ui::Text> offlineText;
    // The packs' buttons, which look unavailable while the shop is offline
    // (a press still says so).
    std::vector<engine::Ref<engine::ui::Button>> packButtons;
    float timeToShowAds = 180;
    float timer = 0;

    void OpenShop(engine::GameObject& g);
    void OnClickWood(int index) { OnBuyProduct(index, ShopType::Wood); }
    void OnClickCrystal(int index) { OnBuyProduct(index, ShopType::Crystal); }
    void OnBuyProduct(int index, ShopType shopType);
    static const ChargeData& GetWoodChargeData(int index);
    static const ChargeData& GetCrystalChargeData(int index);
    static NetWork::ChargeMallResponse::Commodity ToCommodity(const ChargeData& pack);
    // Writes the pack's wood or crystals down as bought and not yet saved.
    static void RecordPurchase(const NetWork::ChargeMallResponse::Commodity& commodity);
    void OnChargeSuccess(const NetWork::ChargeMallResponse::Commodity& commodity);
    void OnChargeFailed(const NetWork::ChargeMallResponse::Commodity& commodity);

    // No server address, or one the clients refuse.
    static bool Offline();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    engine::Routine RecoverOpenOrders(std::vector<ChargeLedger::OpenOrder> orders);

    int successListener_ = 0;
    int failListener_ = 0;
    bool recovering_ = false;
};
