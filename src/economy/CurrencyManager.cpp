/*
 * Keeps the balances and passes additions and spending through one helper, which limits the sum
 * and rewrites the label in the same step. Purchases are also tallied in the preferences, apart
 * from the balances, until they are explicitly forgotten.
 */
#include "economy/CurrencyManager.hpp"

#include <array>
#include <limits>
#include <string_view>

#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"

namespace {
constexpr std::array<std::string_view, 8> kSuffixes{"", "K", "M", "B", "T", "Qa", "Qi", "S"};

std::int32_t SaturatingSum(std::int32_t balance, std::int32_t n) {
    // The sum is made in 64 bits so that it cannot overflow before the test: 2147483647 + 1 comes
    // back as 2147483647.
    std::int64_t sum = static_cast<std::int64_t>(balance) + n;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}
}  // namespace

void CurrencyManager::Start() {
    // The balances are cleared first and then filled through the add operations, which also write
    // the labels.
    crystals = 0;
    woods = 0;
    essences = 0;
    AddCrystal(kStartCrystals);
    AddWood(kStartWoods);
    AddEssence(kStartEssences);
}

void CurrencyManager::AddWood(std::int32_t n) { Add(woods, n, woodText); }
void CurrencyManager::AddCrystal(std::int32_t n) { Add(crystals, n, crystalText); }
void CurrencyManager::AddEssence(std::int32_t n) { Add(essences, n, essenceText); }

void CurrencyManager::Add(std::int32_t& balance, std::int32_t n, const engine::Ref<engine::ui::Text>& label) {
    balance = SaturatingSum(balance, n);
    if (label) label->text = GetSuffix(balance);
}

void CurrencyManager::RecordPurchase(CurrencyType type, std::int32_t n) {
    // Essence has no key of its own; without this return it would be tallied as crystals.
    if (type == CurrencyType::ESSENCE) return;
    const char* key = type == CurrencyType::WOOD ? kUnsavedWoodsKey : kUnsavedCrystalsKey;
    engine::Prefs::SetInt(key, SaturatingSum(engine::Prefs::GetInt(key, 0), n));
}

void CurrencyManager::ForgetUnsavedPurchases() {
    engine::Prefs::DeleteKey(kUnsavedWoodsKey);
    engine::Prefs::DeleteKey(kUnsavedCrystalsKey);
}

// The tally is left in place, so a second call would add the same purchases again.
void CurrencyManager::AddUnsavedPurchases() {
    AddWood(engine::Prefs::GetInt(kUnsavedWoodsKey, 0));
    AddCrystal(engine::Prefs::GetInt(kUnsavedCrystalsKey, 0));
}

std::string CurrencyManager::GetSuffix(std::int64_t num) {
    std::string s = std::to_string(num);
    if (num <= 999) return s;
    std::size_t length = s.size();
    // The group picks the suffix and the remainder places the point: 45678 has five digits, so
    // group 1 is K, remainder 2 gives "45.6", and the result is "45.6K". A 64-bit number has at
    // most 19 digits, group 6, so the index stays inside the table.
    std::size_t group = (length - 1) / 3;
    std::string_view suffix = group < kSuffixes.size() ? kSuffixes[group] : std::string_view{};
    std::string shown;
    switch (length % 3) {
        case 1: shown = s.substr(0, 1) + "." + s.substr(1, 2); break;
        case 2: shown = s.substr(0, 2) + "." + s.substr(2, 1); break;
        default: shown = s.substr(0, 3); break;
    }
    return shown.append(suffix);
}
