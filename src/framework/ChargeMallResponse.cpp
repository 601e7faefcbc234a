/*
 * Reads numeric extras of a product record by key and turns the whole response into JSON text.
 * PackId and CardNum pass Item's double through TruncateToInt, so a missing key gives 0, just as a
 * stored zero does.
 */
#include "framework/ChargeMallResponse.hpp"

#include <cmath>
#include <limits>

namespace NetWork {

namespace {

// Truncates toward zero; values no int can hold saturate instead of wrapping.
int TruncateToInt(double v) {
    if (std::isnan(v)) return 0;
    // Tested before the cast, which is undefined for a double outside int's range: 3e9 gives
    // 2147483647.
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

double ChargeMallResponse::Commodity::Item(const std::string& key) const {
    auto it = extra_items.find(key);
    return it == extra_items.end() ? 0.0 : it->second;
}

int ChargeMallResponse::Commodity::PackId() const { return TruncateToInt(Item("pack_id")); }

int ChargeMallResponse::Commodity::CardNum() const { return TruncateToInt(Item("card_number")); }

std::string ChargeMallResponse::ToJson() const { return JsonHelper::ToJson(*this); }

}  // namespace NetWork
