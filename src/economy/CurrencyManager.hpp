#pragma once
// The three balances of the game scene and their labels in the top bar.
// Other components read the balances directly to test affordability and
// change them only through the add operations.
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Text;
}

class CurrencyManager : public engine::SceneInstance<CurrencyManager> {
public:
    enum class CurrencyType : std::int32_t { CRYSTAL = 0, WOOD = 1, ESSENCE = 2 };

    static constexpr std::int32_t kStartCrystals = 150;
    static constexpr std::int32_t kStartWoods = 150;
    static constexpr std::int32_t kStartEssences = 0;

    std::int32_t crystals = 0;
    std::int32_t woods = 0;
    std::int32_t essences = 0;
    engine::Ref<engine::ui::Text> crystalText;
    engine::Ref<engine::ui::Text> woodText;
    engine::Ref<engine::ui::Text> essenceText;

    void Start() override;

    // n may be negative (spending). A balance stops at the ends of the
    // 32-bit range rather than wrapping round.
    void AddWood(std::int32_t n);
    void AddCrystal(std::int32_t n);
    void AddEssence(std::int32_t n);

    // Three significant digits, cut off, with K, M, B, T, Qa, Qi or S:
    // 1999 is "1.99K", 123456 is "123K". Up to 999, and for every negative
    // value, the plain decimal text.
    static std::string GetSuffix(std::int64_t num);

    // Bought wood and crystals that no save holds yet. A purchase is written
    // down here in the same transaction that marks its order credited; the
    // next save carries it in the saved balances and forgets it here, and a
    // game started before that (after a crash or a kill) adds it once more
    // to whatever it starts from, so a paid pack is never lost.
    static constexpr const char* kUnsavedWoodsKey = "PURCHASED_WOODS";
    static constexpr const char* kUnsavedCrystalsKey = "PURCHASED_CRYSTALS";
    static void RecordPurchase(CurrencyType type, std::int32_t n);
    static void ForgetUnsavedPurchases();
    void AddUnsavedPurchases();

private:
    static void Add(std::int32_t& balance, std::int32_t n, const engine::Ref<engine::ui::Text>& label);
};
