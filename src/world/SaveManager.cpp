/*
 * Writes the running game into the preference store and puts it back over the scene's defaults.
 * Save gathers buildings, balances, day, upgrades and the player's position in one transaction,
 * marked by kHasSaveKey; StartRoutine calls Load only when that mark exists. Buildings are stored
 * under numbered keys without gaps, which both the saving and the loading loop rely on to find the
 * end. What is read passes through parsing and the limits first, and a refused value is logged and
 * replaced or left out while the rest goes on loading.
 */
#include "world/SaveManager.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "combat/PlayerShooter.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "economy/Upgrades.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Loop.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/prefs/Prefs.hpp"
#include "world/MessageHandler.hpp"
#include "world/Tutorial.hpp"

namespace {

constexpr std::size_t kRecordFields = 5;

std::string BuildingKey(std::size_t index) { return SaveManager::building + std::to_string(index); }

// Pieces between the separators, empty ones kept.
std::vector<std::string_view> Split(std::string_view text) {
    // The text "A|1||" gives four pieces: "A", "1" and two empty ones. They are views into text,
    // so they must not outlive it.
    std::vector<std::string_view> pieces;
    for (std::size_t from = 0;;) {
        std::size_t bar = text.find('|', from);
        pieces.push_back(text.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        if (bar == std::string_view::npos) return pieces;
        from = bar + 1;
    }
}

// The whole piece as a number, whatever the process locale says about
// decimal separators.
template <class T>
bool ReadNumber(std::string_view piece, T& out) {
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    // from_chars stops quietly at the first character it cannot use, so "12abc" would read as 12;
    // comparing end with the piece's end refuses it.
    return error == std::errc() && end == piece.data() + piece.size() && !piece.empty();
}

// from_chars accepts "inf" and "nan" as floats, hence the second test.
bool ReadFinite(std::string_view piece, float& out) { return ReadNumber(piece, out) && std::isfinite(out); }

void Skipped(const std::string& key, const std::string& why) {
    engine::Log::Warning("SaveManager: skipped the unreadable record " + key + " (" + why + ")");
}

// The integer under key when the game can hold it, else fallback (the
// value of a missing key) and a line.
std::int32_t CheckedInt(const char* key, std::int32_t fallback, bool (*holds)(std::int32_t)) {
    // A missing key yields the fallback, which goes through the same test, so a fallback outside
    // the range would be logged as unreadable.
    std::int32_t value = engine::Prefs::GetInt(key, fallback);
    if (holds(value)) return value;
    Skipped(key, "the value " + std::to_string(value) + " is out of range");
    return fallback;
}

// The five upgrades under their keys, in the order they are saved and loaded.
struct UpgradeKey {
    const char* key;
    // A pointer to member lets saving and loading walk the same table, so an upgrade added there
    // is handled by both.
    UpgradeStuff Upgrades::*upgrade;
};
constexpr UpgradeKey kUpgradeKeys[] = {
    {SaveManager::kAtkSpeedKey, &Upgrades::atkSpeed},         {SaveManager::kPlayerDmgKey, &Upgrades::playerDmg},
    {SaveManager::kZombieHpKey, &Upgrades::zombieHp},         {SaveManager::kBuildingHealKey, &Upgrades::buildingHeal},
    {SaveManager::kSlowKey, &Upgrades::slow},
};

}  // namespace

void SaveManager::Start() { StartCoroutine(StartRoutine()); }

engine::Routine SaveManager::StartRoutine() {
    // Every component has set its defaults by the end of the first frame;
    // the saved game goes over them.
    co_await engine::EndOfFrame{};
    if (engine::Prefs::HasKey(kHasSaveKey)) Load();
    // Packs bought since the last save are in no balance loaded or started.
    if (CurrencyManager* money = CurrencyManager::instance.get()) money->AddUnsavedPurchases();
    // Runs with or without a save, since the id does not depend on kHasSaveKey.
    EnsureUserId();
    if (engine::Prefs::SavingIsOff()) SayThatSavingIsOff();
}

void SaveManager::EnsureUserId() {
    UserId = engine::Prefs::GetInt(userIdStr, 0);
    // Zero stands for "no id yet"; it lies outside the range 10000 to 49999 from which ids are
    // drawn.
    if (UserId != 0) return;
    UserId = engine::Random::Range(kFirstUserId, kLastUserId + 1);
    engine::Prefs::SetInt(userIdStr, UserId);
}

// ---- save ----------------------------------------------------------------------

bool SaveManager::Save() {
    // The helpers below write into this transaction, so an early return before Commit would leave
    // the save unfinished.
    engine::PrefsTransaction transaction;
    SaveBuildings();
    SaveCurrencies();
    if (DayNightManager::instance) engine::Prefs::SetInt(days, DayNightManager::instance->dayNum);
    SaveUpgrades();
    SavePlayerPosition();
    // The mark belongs to the same transaction as the data, so it cannot announce a save that did
    // not land.
    engine::Prefs::SetInt(kHasSaveKey, 1);
    if (transaction.Commit()) {
        if (engine::Prefs::SavingIsOff()) SayThatSavingIsOff();
        return true;
    }
    engine::Log::Error("SaveManager: the game could not be saved; the previous save is kept");
    MessageHandler::Show(kSaveFailedText, kSaveFailedSeconds, engine::Color::Red());
    return false;
}

void SaveManager::SayThatSavingIsOff() {
    MessageHandler::Show(kSavingOffText, kSavingOffSeconds, engine::Color::Red());
}

void SaveManager::SaveBuildings() {
    std::size_t count = 0;
    if (GameManager* game = GameManager::instance.get()) {
        for (const auto& placed : game->allPlacedBuildings) {
            // An empty entry uses up no number; a gap in the keys would end LoadBuildings early
            // and lose the buildings after it.
            if (!placed) continue;
            placed->Save(BuildingKey(count));
            ++count;
        }
    }
    // Clears what a larger earlier save left behind: with 3 buildings now and 5 before, records 3
    // and 4 go. Otherwise the removed buildings would return on the next load.
    for (std::size_t j = count; engine::Prefs::HasKey(BuildingKey(j)); ++j) engine::Prefs::DeleteKey(BuildingKey(j));
}

void SaveManager::SaveCurrencies() {
    CurrencyManager* money = CurrencyManager::instance.get();
    if (!money) return;
    engine::Prefs::SetInt(crystals, money->crystals);
    engine::Prefs::SetInt(woods, money->woods);
    engine::Prefs::SetInt(essences, money->essences);
    // The balances just written hold every pack bought so far.
    CurrencyManager::ForgetUnsavedPurchases();
}

void SaveManager::SaveUpgrades() {
    Upgrades* upgrades = Upgrades::instance.get();
    if (!upgrades) return;
    for (const UpgradeKey& u : kUpgradeKeys) engine::Prefs::SetInt(u.key, (upgrades->*u.upgrade).level);
}

// The character is the scene's one object with the player's gun.
engine::Transform* SaveManager::PlayerCharacter() {
    PlayerShooter* gun = engine::FindKeptObjectOfType(playerGun_);
    return gun ? &gun->transform() : nullptr;
}

void SaveManager::SavePlayerPosition() {
    engine::Transform* player = PlayerCharacter();
    if (!player) return;
    engine::Prefs::SetFloat(kPlayerXKey, player->position().x);
    engine::Prefs::SetFloat(kPlayerYKey, player->position().y);
}

// ---- load ----------------------------------------------------------------------

void SaveManager::Load() {
    // The balances come after the buildings and the tutorial step because LoadCurrencies
    // overwrites them, so nothing those steps add or spend survives into the loaded game.
    LoadUpgrades();
    LoadBuildings();
    // The restored castle reopened the tutorial's resource step, which a
    // continued game has long passed.
    if (Tutorial::instance) Tutorial::instance->OnResourceTutorialFinished();
    LoadCurrencies();
    LoadDay();
    LoadPlayerPosition();
}

// A level outside 0 to the upgrade's maximum cannot be bought; one read so
// (a damaged store) is held to that range, so that no enemy starts with
// its hit points reduced to nothing.
void SaveManager::LoadUpgrades() {
    Upgrades* upgrades = Upgrades::instance.get();
    if (!upgrades) return;
    for (const UpgradeKey& u : kUpgradeKeys) {
        UpgradeStuff& upgrade = upgrades->*u.upgrade;
        std::int32_t stored = engine::Prefs::GetInt(u.key, 0);
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow. With a maximum of 5, a stored 9 loads as 5 and a stored -2 as 0.
        upgrade.level = std::clamp(stored, 0, std::max(upgrade.maxLevel, 0));
        if (upgrade.level != stored) {
            engine::Log::Warning(std::string("SaveManager: the record ") + u.key + " holds level " +
                                 std::to_string(stored) + ", which cannot be bought; loaded level " +
                                 std::to_string(upgrade.level));
        }
    }
    // Called once after the loop, when every level is in place.
    upgrades->SetAll();
}

void SaveManager::LoadDay() {
    DayNightManager* clock = DayNightManager::instance.get();
    if (!clock) return;
    // Days count from 1, so a stored 0 or a day past kLastDay starts again at day 1.
    clock->dayNum = CheckedInt(days, 1, &SaveLimits::HoldsDay);
    clock->SetText();
}

void SaveManager::LoadPlayerPosition() {
    engine::Transform* player = PlayerCharacter();
    if (!player) return;
    engine::Vec2 saved{engine::Prefs::GetFloat(kPlayerXKey, kDefaultPlayerX),
                       engine::Prefs::GetFloat(kPlayerYKey, kDefaultPlayerY)};
    // The coordinates are judged as a pair: if one is bad, both fall back to the default spot,
    // never a mix of saved and default.
    if (!limits.HoldsPlayerAt(saved)) {
        Skipped(std::string(kPlayerXKey) + ", " + kPlayerYKey, "a position off the map");
        saved = {kDefaultPlayerX, kDefaultPlayerY};
    }
    player->SetPosition(saved);
}

void SaveManager::LoadBuildings() {
    std::size_t i = 0;
    // A refused record still advances the index, so one bad building does not hide those after it;
    // only a missing key or the tile count ends the loop.
    for (; i < limits.buildableTiles && engine::Prefs::HasKey(BuildingKey(i)); ++i) LoadBuilding(BuildingKey(i));
    // A key still present here means the tile count ended the loop, not the end of the records.
    if (engine::Prefs::HasKey(BuildingKey(i))) {
        engine::Log::Warning("SaveManager: read the first " + std::to_string(i) +
                             " building records only: the map has room for no more");
    }
}

void SaveManager::LoadBuilding(const std::string& key) {
    std::string why;
    std::optional<BuildingRecord> record = ParseRecord(engine::Prefs::GetString(key), why);
    if (record) why = limits.Refusal(*record);
    // ParseRecord fills why whenever it returns nothing, so an empty why also means that record
    // holds a value.
    if (why.empty()) {
        Restore(*record);
    } else {
        Skipped(key, why);
    }
}

std::optional<SaveManager::BuildingRecord> SaveManager::ParseRecord(std::string_view text, std::string& why) {
    std::vector<std::string_view> pieces = Split(text);
    // Each field is followed by a bar, so a full record splits into six pieces, the last one
    // empty. Pieces past the fifth are ignored.
    if (pieces.size() < kRecordFields) {
        why = "fewer than five fields";
        return std::nullopt;
    }
    std::optional<GameManager::BuildingType> kind = ParseEnum(pieces[0], &GameManager::NameOf);
    if (!kind) {
        why = "no building kind is called '" + std::string(pieces[0]) + "'";
        return std::nullopt;
    }
    BuildingRecord record{*kind, 0, 0, {}};
    // Only the form of the numbers is judged here; whether the level, health and position fit the
    // game is left to SaveLimits::Refusal.
    if (!ReadNumber(pieces[1], record.level) || !ReadFinite(pieces[2], record.health) ||
        !ReadFinite(pieces[3], record.position.x) || !ReadFinite(pieces[4], record.position.y)) {
        why = "a malformed number";
        return std::nullopt;
    }
    return record;
}

void SaveManager::Restore(const BuildingRecord& record) {
    // The prefabs are found through the tutorial's buttons, so without a tutorial no building is
    // restored.
    if (!Tutorial::instance) return;
    for (const auto& button : Tutorial::instance->buildingButtons) {
        if (!button || button->type != record.kind) continue;
        auto* placed = engine::Prefab::Instantiate(button->buildingPrefab).GetComponent<Building>();
        if (!placed) continue;
        placed->buildingButton = button;
        placed->Init();
        // The first level's object is switched off because the record may hold a higher level;
        // EnableUpgradesSprites gets the saved level at the end.
        if (!placed->levelObjects.empty() && placed->levelObjects[0]) placed->levelObjects[0]->SetActive(false);
        placed->level = record.level;
        placed->SetStats();
        // The saved health goes in after SetStats, so that setting the level's stats cannot
        // replace it.
        placed->RestoreHealth(record.health);
        // The position must be set before the tile search and the placing, as neither call is
        // given it.
        placed->transform().SetPosition(record.position);
        placed->SearchOccupiedTiles();
        placed->PlaceBuilding();
        // Levels count from 1 and this index from 0: level 3 passes 2. Refusal has already turned
        // away levels below 1, so it is not negative.
        placed->EnableUpgradesSprites(record.level - 1);
    }
}

void SaveManager::LoadCurrencies() {
    CurrencyManager* money = CurrencyManager::instance.get();
    if (!money) return;
    // Starting from zero makes the Add calls arrive at the saved balances instead of the scene's
    // defaults plus the saved ones.
    money->crystals = 0;
    money->woods = 0;
    money->essences = 0;
    money->AddCrystal(CheckedInt(crystals, 0, &SaveLimits::HoldsBalance));
    money->AddWood(CheckedInt(woods, 0, &SaveLimits::HoldsBalance));
    money->AddEssence(CheckedInt(essences, 0, &SaveLimits::HoldsBalance));
}
