/*
 * Turns pack taps into commodities for the deposit panel and pays out the result when the charge
 * events come back. A commodity carries only the pack's id and type, and both OnChargeSuccess and
 * RecordPurchase look the value up again in the tables here. Start subscribes to the events, then
 * runs a coroutine over the ledger's open orders, which settles, closes or leaves each one.
 */
#include "shop/Ads.hpp"

#include <memory>

#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/core/Time.hpp"
#include "framework/DebugLog.hpp"
#include "framework/FunctionDefine.hpp"
#include "net/gameserver/ServerAddressPolicy.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "net/paycenter/PayCenterApi.hpp"
#include "shop/DepositInfoUI.hpp"
#include "shop/PaymentOutcome.hpp"
#include "world/MessageHandler.hpp"

namespace {

using Commodity = NetWork::ChargeMallResponse::Commodity;

// The list must not be empty: an index that no pack has is logged and answered with the first
// pack, so callers get a valid reference either way.
const Ads::ChargeData& Lookup(const std::vector<Ads::ChargeData>& list, int index, const char* errorLine) {
    for (const Ads::ChargeData& pack : list) {
        if (pack.index == index) return pack;
    }
    DebugLog::Log(errorLine);
    return list.front();
}

// What the server said of an order left open: paid, not paid (forget it),
// or nothing yet (ask again at the next start). -1 for no answer.
struct OpenOrderAnswer {
    // Set by a failed reply too, since it only ends the wait; the status then stays -1.
    bool answered = false;
    int status = -1;
    bool unknown = false;  // the server has no such order (any more)
};

// The pay center's answer to a query for an order it does not have.
constexpr int kOrderNotFound = 404;

}  // namespace

// Both tables give 100 units per dollar, as in 5.0 for 500. Orders are paid out by index, so
// renumbering a pack or changing its value also changes what an order still open in the ledger
// credits.
const std::vector<Ads::ChargeData> Ads::woodChargeDataList{
    {1, 5.0, 500, ShopType::Wood},
    {2, 10.0, 1000, ShopType::Wood},
    {3, 100.0, 10000, ShopType::Wood},
    {4, 200.0, 20000, ShopType::Wood},
};

const std::vector<Ads::ChargeData> Ads::crystalChargeDataList{
    {1, 20.0, 2000, ShopType::Crystal},
    {2, 50.0, 5000, ShopType::Crystal},
    {3, 200.0, 20000, ShopType::Crystal},
    {4, 500.0, 50000, ShopType::Crystal},
};

const Ads::ChargeData& Ads::GetWoodChargeData(int index) {
    return Lookup(woodChargeDataList, index, "GetWoodChargeData error");
}

const Ads::ChargeData& Ads::GetCrystalChargeData(int index) {
    return Lookup(crystalChargeDataList, index, "GetCrystalChargeData error");
}

// Both labels show 150 per day, so day 3 passes 450 to GetSuffix; without a clock the day counts
// as 1.
void Ads::OpenShop(engine::GameObject& g) {
    g.SetActive(true);
    const DayNightManager* clock = DayNightManager::instance.get();
    const std::int64_t day = clock ? clock->dayNum : 1;
    const std::string label = "+" + CurrencyManager::GetSuffix(day * 150);
    if (woodText) woodText->text = label;
    if (crystalText) crystalText->text = label;
    const bool offline = Offline();
    if (offlineText) offlineText->gameObject().SetActive(offline);
    for (const engine::Ref<engine::ui::Button>& pack : packButtons)
        if (pack) pack->looksUnavailable = offline;
}

bool Ads::Offline() { return !ServerAddressPolicy::IsAllowed(FunctionDefine::Settings().payCenterUrl); }

// Ids repeat between the tables, so posision has to carry the type. Wood pack 2 becomes id 2,
// amount 10, 1000 under "2" and posision 0; crystal pack 2 differs in posision 1.
Commodity Ads::ToCommodity(const ChargeData& pack) {
    Commodity commodity;
    commodity.id = pack.index;
    commodity.amount = pack.amount;
    commodity.extra_items = {{"2", static_cast<double>(pack.value)}};
    commodity.posision = static_cast<int>(pack.type);
    return commodity;
}

// Checks for a server again at the tap, because offline packs only look unavailable and still take
// presses.
void Ads::OnBuyProduct(int index, ShopType shopType) {
    if (Offline()) {
        MessageHandler::Show(kOfflineMessage, kOfflineSeconds, engine::Color(1, 0.6f, 0.2f, 1));
        return;
    }
    const ChargeData& pack = shopType == ShopType::Crystal ? GetCrystalChargeData(index) : GetWoodChargeData(index);
    if (DepositInfoUI* deposit = DepositInfoUI::Instance()) deposit->Show(ToCommodity(pack));
}

// The type picks the table and the id the pack: posision 1 with id 2 adds 5000 crystals. The shop
// window closes whichever type came.
void Ads::OnChargeSuccess(const Commodity& commodity) {
    CurrencyManager* money = CurrencyManager::instance.get();
    if (commodity.posision == static_cast<int>(ShopType::Crystal)) {
        MessageHandler::Show("Reward collected", kRewardSeconds, engine::Color(1, 0, 1, 1));
        if (money) money->AddCrystal(GetCrystalChargeData(commodity.id).value);
    } else if (commodity.posision == static_cast<int>(ShopType::Wood)) {
        MessageHandler::Show("Reward collected", kRewardSeconds, engine::Color(0, 1, 0, 1));
        if (money) money->AddWood(GetWoodChargeData(commodity.id).value);
    }
    if (shopObj) shopObj->SetActive(false);
}

// Uses the same lookup as OnChargeSuccess, so the amount written down equals the amount credited.
// Keep the two in step.
void Ads::RecordPurchase(const Commodity& commodity) {
    if (commodity.posision == static_cast<int>(ShopType::Crystal))
        CurrencyManager::RecordPurchase(CurrencyManager::CurrencyType::CRYSTAL, GetCrystalChargeData(commodity.id).value);
    else if (commodity.posision == static_cast<int>(ShopType::Wood))
        CurrencyManager::RecordPurchase(CurrencyManager::CurrencyType::WOOD, GetWoodChargeData(commodity.id).value);
}

void Ads::OnChargeFailed(const Commodity&) { MessageHandler::Show("Failed", kFailedSeconds, engine::Color(1, 0, 0, 1)); }

void Ads::Subscribe() {
    // Drops the earlier listeners first; a second subscription would otherwise credit one purchase
    // twice.
    Unsubscribe();
    FunctionDefine* settings = FunctionDefine::Instance();
    if (!settings) return;
    // The listeners hold a bare this, so OnDestroy has to remove them before the shop is gone.
    successListener_ = settings->chargeSuccessCallBackParams1.AddListener([this](const Commodity& c) { OnChargeSuccess(c); });
    failListener_ = settings->chargeFailCallBackParams1.AddListener([this](const Commodity& c) { OnChargeFailed(c); });
}

void Ads::Unsubscribe() {
    FunctionDefine* settings = FunctionDefine::Instance();
    if (!settings) return;
    settings->chargeSuccessCallBackParams1.RemoveListener(successListener_);
    settings->chargeFailCallBackParams1.RemoveListener(failListener_);
}

void Ads::Start() {
    // Comes before the recovery, so that the listeners are in place when an old order turns out to
    // be paid.
    Subscribe();
    std::vector<ChargeLedger::OpenOrder> open = ChargeLedger::OpenOrders();
    if (!open.empty()) StartCoroutine(RecoverOpenOrders(std::move(open)));
}

void Ads::OnDestroy() { Unsubscribe(); }

void Ads::Update() {
    const float dt = engine::Time::deltaTime();
    if (timer + dt > timeToShowAds) {
        timer = 0;
    } else {
        timer += dt;
    }
}

// One question at a time: each client sends at most one call per path at once.
engine::Routine Ads::RecoverOpenOrders(std::vector<ChargeLedger::OpenOrder> orders) {
    recovering_ = true;
    for (const ChargeLedger::OpenOrder& order : orders) {
        // Shared with the callback, because a reply may arrive after the deadline, when this turn
        // of the loop has already dropped its own hold.
        auto answer = std::make_shared<OpenOrderAnswer>();
        if (order.server == ChargeLedger::kPayCenter) {
            PaymentOutcome::QueryOrder(order.order, std::nullopt, "", [answer](const auto& response) {
                answer->answered = true;
                // Only a successful reply sets a status, and only the not-found code marks the
                // order unknown; other failures leave it at -1.
                if (!response.IsFailed()) answer->status = response.data.status;
                answer->unknown = response.IsFailed() && PaymentOutcome::ErrorCode(response) == kOrderNotFound;
            });
        } else {
            auto commit = std::make_shared<NetWork::ChargeWebviewCommitRequest>(
                [answer](const std::shared_ptr<NetWork::Response>& response) {
                    auto data = std::dynamic_pointer_cast<NetWork::ChargeWebviewCommitResponse>(response);
                    answer->answered = true;
                    // A reply of another type or with a nonzero code counts as answered but brings
                    // no status.
                    if (data && data->code == 0) answer->status = data->data.status;
                },
                order.order, "", "");
            commit->Post();
        }
        // A pay center that cannot be reached never answers; the order then waits for the next start.
        const double deadline = engine::Time::time() + kRecoveryWaitSeconds;
        // Named, and holding no owner, because GCC 12 destroys a temporary
        // awaiter with captured owners twice inside a loop.
        const OpenOrderAnswer* heard = answer.get();
        // The bare pointer stays valid because answer lives in the coroutine's frame across the
        // wait. The limit is per order: three silent orders take about 360 seconds.
        engine::WaitUntil answeredOrLate{[heard, deadline] { return heard->answered || engine::Time::time() > deadline; }};
        co_await answeredOrLate;
        // Closed here, or it would be asked about again at every start.
        if (answer->unknown) {
            DebugLog::Log("Ads: open order " + order.order + " is unknown to the server; closed");
            ChargeLedger::Close(order.server, order.order);
            continue;
        }
        DebugLog::Log("Ads: open order " + order.order + " status=" + std::to_string(answer->status));
        if (answer->status == PaymentOutcome::kPaid) {
            PaymentOutcome::Paid(order.server, order.order, order.commodity);
        } else if (!PaymentOutcome::MayStillPay(answer->status)) {
            // Closes only an order that can no longer be paid; the others stay in the ledger.
            ChargeLedger::Close(order.server, order.order);
        }
    }
    recovering_ = false;
}
