/*
 * Answers level queries for a kind of building: each getter fetches the kind's optional columns,
 * then passes the matching one with the level to LevelTable, or returns nullopt if there are none.
 */
#include "buildings/BuildingTables.hpp"

#include "rules/LevelTable.hpp"

namespace {
const std::optional<rules::LevelColumns>& ColumnsOf(rules::BuildingType kind) { return rules::KindOf(kind).levels; }
}  // namespace

bool BuildingTables::HasTable(Kind kind) { return ColumnsOf(kind).has_value(); }

std::optional<std::int32_t> BuildingTables::GetHp(Kind kind, std::int32_t level) {
    const auto& columns = ColumnsOf(kind);
    if (!columns) return std::nullopt;
    // The level is passed on unchecked; LevelTable alone decides how it is read.
    return LevelTable::Stat(columns->hp, level);
}

std::optional<std::int32_t> BuildingTables::GetSecondStat(Kind kind, std::int32_t level) {
    const auto& columns = ColumnsOf(kind);
    if (!columns) return std::nullopt;
    return LevelTable::Stat(columns->second, level);
}

std::optional<MixedPrice> BuildingTables::GetPrice(Kind kind, std::int32_t level) {
    const auto& columns = ColumnsOf(kind);
    // An empty result means no price exists, which differs from a price of zero.
    if (!columns) return std::nullopt;
    return LevelTable::Price(columns->price, level);
}
