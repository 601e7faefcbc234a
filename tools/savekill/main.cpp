// nightkeep-savekill: kills a game that is saving with SIGKILL at random
// moments, starts the game scene again on the same store and checks that it
// loads the last save it confirmed or the one after it, whole.
//
//   nightkeep-savekill [--kills N] [--seed S] [--dir DIR]   (default 40 kills)
//
// The saving side runs the real game scene and SaveManager::Save, over and
// over, each save a new generation g: wood g, crystals 2g + 1, day g + 1 and
// 1 + g % 7 buildings whose health is g % 400 + 1, every upgrade at level
// g % 10 and the character at (g % 30, g % 20 + 0.5). It confirms each generation
// on a pipe once Save has returned true. A mix of two generations, or one
// older than the last confirmed, is a failure.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "buildings/Building.hpp"
#include "combat/PlayerShooter.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "economy/Upgrades.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/TilePlacement.hpp"
#include "world/SaveManager.hpp"
#include "world/Tutorial.hpp"

namespace {

namespace fs = std::filesystem;
using Kind = GameManager::BuildingType;

struct Spot {
    Kind kind;
    int column;
    int row;
};
constexpr Spot kSpots[] = {
    {Kind::CASTLE, 19, 12},         {Kind::LUMBER, 16, 9},        {Kind::CRYSTAL_MINE, 29, 13},
    {Kind::BALLISTA_TOWER, 22, 14}, {Kind::CANNON_TOWER, 14, 15}, {Kind::WIZARD_TOWER, 24, 9},
    {Kind::BARRACK, 9, 13},
};
constexpr int kSpotCount = static_cast<int>(std::size(kSpots));

int BuildingsOf(long g) { return 1 + static_cast<int>(g % kSpotCount); }
float HealthOf(long g) { return static_cast<float>(g % 400 + 1); }
int UpgradeLevelOf(long g) { return static_cast<int>(g % 10); }
engine::Vec2 PlayerPositionOf(long g) { return {static_cast<float>(g % 30), static_cast<float>(g % 20) + 0.5f}; }

engine::Transform& Player() { return engine::FindObjectsOfType<PlayerShooter>().front()->transform(); }

std::array<UpgradeStuff*, 5> AllUpgrades() {
    Upgrades& u = *Upgrades::instance;
    return {&u.atkSpeed, &u.playerDmg, &u.zombieHp, &u.buildingHeal, &u.slow};
}

// The game scene started on the store, as the menu's Continue starts it.
void StartGame(engine::Application& app) {
    engine::SceneManager::Register(0, "Menu", [] {});
    engine::SceneManager::Register(1, "Game", BuildGameScene);
    engine::SceneManager::LoadScene("Game");
    app.Step(1.0f / 60.0f);
    app.Step(1.0f / 60.0f);
}

void Place(const Spot& spot) { TilePlacement::Place(spot.kind, spot.column, spot.row); }

void Arrange(long g) {
    auto& placed = GameManager::instance->allPlacedBuildings;
    while (static_cast<int>(placed.size()) > BuildingsOf(g)) placed.back()->DestroyBuilding();
    while (static_cast<int>(placed.size()) < BuildingsOf(g)) Place(kSpots[placed.size()]);
    for (const auto& b : placed) b->health = HealthOf(g);
    CurrencyManager& money = *CurrencyManager::instance;
    money.woods = static_cast<std::int32_t>(g);
    money.crystals = static_cast<std::int32_t>(2 * g + 1);
    DayNightManager::instance->dayNum = static_cast<std::int32_t>(g + 1);
    for (UpgradeStuff* u : AllUpgrades()) u->level = UpgradeLevelOf(g);
    Player().SetPosition(PlayerPositionOf(g));
}

// The generation the loaded game holds, none without a save, or -1 when it
// is not one whole generation.
std::optional<long> LoadedGeneration(std::string& why) {
    if (!engine::Prefs::HasKey(SaveManager::kHasSaveKey)) return std::nullopt;
    long g = DayNightManager::instance->dayNum - 1;
    const auto& placed = GameManager::instance->allPlacedBuildings;
    const CurrencyManager& money = *CurrencyManager::instance;
    if (money.woods != g || money.crystals != 2 * g + 1) why = "balances of another generation";
    if (static_cast<int>(placed.size()) != BuildingsOf(g)) why = std::to_string(placed.size()) + " buildings";
    for (const auto& b : placed)
        if (b->health != HealthOf(g)) why = "a building of another generation";
    for (const UpgradeStuff* u : AllUpgrades())
        if (u->level != UpgradeLevelOf(g)) why = "an upgrade of another generation";
    if (Player().position() != PlayerPositionOf(g)) why = "the character where another generation left it";
    return why.empty() ? g : -1;
}

void Setup(const fs::path& dir) {
    engine::Log::SetQuiet(true);
    engine::Prefs::Open(dir / "prefs.db");
    engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
}

[[noreturn]] void Saver(const fs::path& dir, int out) {
    Setup(dir);
    engine::Application app;
    StartGame(app);
    std::string why;
    long g = LoadedGeneration(why).value_or(0);
    for (;;) {
        Arrange(++g);
        if (!SaveManager::instance->Save()) _exit(4);
        std::string line = std::to_string(g) + "\n";
        if (write(out, line.data(), line.size()) < 0) _exit(5);
    }
}

// The last generation confirmed on the pipe so far.
long LastConfirmed(int in, std::string& pending, long last) {
    char buffer[4096];
    for (ssize_t n; (n = read(in, buffer, sizeof buffer)) > 0;) pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
        last = std::stol(pending.substr(0, end));
    return last;
}

struct Options {
    int kills = 40;
    unsigned seed = 1;
    fs::path dir = fs::temp_directory_path() / ("nk_savekill_" + std::to_string(getpid()));
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--kills") o.kills = std::atoi(argv[i + 1]);
        else if (a == "--seed") o.seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
        else if (a == "--dir") o.dir = argv[i + 1];
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    fs::remove_all(options.dir);
    fs::create_directories(options.dir);
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<int> pause(0, 40000);  // microseconds after the first confirmed save of a run
    long confirmed = 0;
    long loadedBefore = 0;
    int failures = 0;
    int mixed = 0;
    auto started = std::chrono::steady_clock::now();
    for (int round = 1; round <= options.kills; ++round) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return 2;
        pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            Saver(options.dir, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
        std::string pending;
        long firstOfRun = confirmed;
        while ((confirmed = LastConfirmed(pipeEnds[0], pending, confirmed)) == firstOfRun) {
            if (waitpid(child, nullptr, WNOHANG) == child) {
                std::fprintf(stderr, "savekill: the saving game ended by itself\n");
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        confirmed = LastConfirmed(pipeEnds[0], pending, confirmed);
        close(pipeEnds[0]);

        Setup(options.dir);
        std::string why;
        long loaded = -1;
        {
            engine::Application app;
            StartGame(app);
            loaded = LoadedGeneration(why).value_or(-1);
        }
        engine::Prefs::Close();
        bool whole = loaded >= 0;
        bool inRange = loaded >= confirmed && loaded <= confirmed + 1 && loaded >= loadedBefore;
        if (!whole) ++mixed;
        if (!whole || !inRange) {
            ++failures;
            std::fprintf(stderr, "savekill: kill %d: loaded %ld after confirmed %ld%s%s\n", round, loaded, confirmed,
                         why.empty() ? "" : ": ", why.c_str());
        }
        loadedBefore = std::max(loadedBefore, loaded);
        confirmed = std::max(confirmed, loaded);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("savekill: %d kills, %ld saves confirmed, %d not whole, %d failed (%.1f s)\n", options.kills, confirmed,
                mixed, failures, seconds);
    fs::remove_all(options.dir);
    return failures == 0 ? 0 : 1;
}
