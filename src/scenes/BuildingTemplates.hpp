#pragma once
// The templates of the eight buildings, each drawn from shapes with a look
// of its own per level, a health bar, a stat panel and, for the mill and the
// mine, production with its floating label; plus the labels' templates.
#include <string>

#include "rules/BuildingKind.hpp"

class BuildingTemplates {
public:
    static std::string NameOf(rules::BuildingType kind);
    static constexpr const char* kWoodLabel = "Label/Wood";
    static constexpr const char* kCrystalLabel = "Label/Crystal";

    // Registers every template with the current application, once.
    static void RegisterAll();
};
