#pragma once
// The saved game in the preference store: written whole at every dawn,
// loaded over the scene's defaults at the end of the first frame when
// "HAS_SAVE" exists, and the installation's user id, made once and kept.
//
// A save is one transaction of the store: a crash, a kill or a full disk at
// any moment leaves the previous save or the new one, never a mix. Records
// are written and read with locale-free number conversions. A value that
// cannot be read, or that the game cannot hold (SaveLimits), is skipped
// with a log line while the rest loads; at most as many buildings are read
// as the map has tiles.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneInstance.hpp"
#include "world/GameManager.hpp"
#include "world/SaveLimits.hpp"

class PlayerShooter;

class SaveManager : public engine::SceneInstance<SaveManager> {
public:
    static constexpr const char* building = "BUILDING";
    static constexpr const char* crystals = "CRYSTALS";
    static constexpr const char* woods = "WOODS";
    static constexpr const char* essences = "ESSENCES";
    static constexpr const char* days = "DAYS";
    static constexpr const char* userIdStr = "USERID";
    static constexpr const char* kHasSaveKey = "HAS_SAVE";
    static constexpr const char* kAtkSpeedKey = "UPGRADE_ATKSPEED";
    static constexpr const char* kPlayerDmgKey = "UPGRADE_DMG";
    static constexpr const char* kZombieHpKey = "UPGRADE_HP";
    static constexpr const char* kBuildingHealKey = "UPGRADE_HEAL";
    static constexpr const char* kSlowKey = "UPGRADE_SLOW";
    static constexpr const char* kPlayerXKey = "PLAYER_POSX";
    static constexpr const char* kPlayerYKey = "PLAYER_POSY";
    static constexpr float kDefaultPlayerX = -7;
    static constexpr float kDefaultPlayerY = 1;
    static constexpr std::int32_t kFirstUserId = 10000;
    static constexpr std::int32_t kLastUserId = 49999;
    static constexpr const char* kSaveFailedText = "Game not saved, the last save is kept";
    static constexpr float kSaveFailedSeconds = 2;
    static constexpr const char* kSavingOffText = "Saving is off: this game will not be kept";
    static constexpr float kSavingOffSeconds = 4;

    // The installation's user id, valid once the start routine has run.
    std::int32_t UserId = 0;
    // The map of the scene, set by its configuration: what a save may hold.
    SaveLimits limits;

    void Start() override;

    // True when the whole game landed in the store. On failure the previous
    // save stays as it was and the message line says so; with saving off
    // (a store that cannot be written) it says that, at every save and at
    // the start.
    bool Save();
    void Load();

    void SaveBuildings();
    void SaveCurrencies();
    void SaveUpgrades();
    void LoadUpgrades();
    void LoadBuildings();
    void LoadCurrencies();

    // The enumerator of E whose name (nameOf) equals value, ignoring case;
    // nameOf gives an empty name past the last enumerator.
    template <class E>
    static std::optional<E> ParseEnum(std::string_view value, std::string_view (*nameOf)(E));

    // One placed building as saved: kind, level, health, x and y, each
    // followed by "|". Null when the text is not such a record; why says
    // what is wrong with it.
    using BuildingRecord = SavedBuilding;
    static std::optional<BuildingRecord> ParseRecord(std::string_view text, std::string& why);

private:
    engine::Routine StartRoutine();
    void EnsureUserId();
    static void SayThatSavingIsOff();
    engine::Transform* PlayerCharacter();
    void SavePlayerPosition();
    void LoadPlayerPosition();
    void LoadDay();
    void LoadBuilding(const std::string& key);
    void Restore(const BuildingRecord& record);

    engine::Ref<PlayerShooter> playerGun_;
};

template <class E>
std::optional<E> SaveManager::ParseEnum(std::string_view value, std::string_view (*nameOf)(E)) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::int32_t i = 0;; ++i) {
        std::string_view name = nameOf(static_cast<E>(i));
        if (name.empty()) return std::nullopt;
        if (name.size() != value.size()) continue;
        bool same = true;
        for (std::size_t c = 0; c < name.size() && same; ++c) same = lower(name[c]) == lower(value[c]);
        if (same) return static_cast<E>(i);
    }
}
