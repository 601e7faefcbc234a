#pragma once
// The level columns of a kind of building, read from its row. The castle and
// the great hall have none: they keep the hit points of their templates and
// cannot be upgraded.
#include <cstdint>
#include <optional>

#include "rules/BuildingKind.hpp"
#include "rules/MixedPrice.hpp"

class BuildingTables {
public:
    using Kind = rules::BuildingType;

    static bool HasTable(Kind kind);
    static std::optional<std::int32_t> GetHp(Kind kind, std::int32_t level);
    // Damage for the towers, production per cycle for the mill and the
    // mine, soldier damage for the barrack.
    static std::optional<std::int32_t> GetSecondStat(Kind kind, std::int32_t level);
    static std::optional<MixedPrice> GetPrice(Kind kind, std::int32_t level);
};
