// Starting a saved game: opening the store on disk, building the game scene
// and its first two frames, at the end of which the save is loaded over the
// defaults. BM_StartSavedGame/7 continues an ordinary base of seven
// buildings, the baseline; /100000 continues a store that holds 100,000
// building records (edited or damaged), of which the game reads only as many
// as the map has tiles. The counter gives the buildings standing after the load.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "scenes/MenuScene.hpp"
#include "scenes/SceneRegistry.hpp"
#include "world/GameManager.hpp"
#include "world/Tutorial.hpp"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;
const char* const kBase[] = {"CASTLE|1|500|20.5|11.5|", "LUMBER|2|75|18|13|", "CRYSTAL_MINE|1|99.5|20|18|",
                             "BALLISTA_TOWER|1|50|19|11|", "CANNON_TOWER|3|120|23|14|", "WIZARD_TOWER|1|60|25|9|",
                             "BARRACK|1|200|10|13|"};

// A store on disk with a save of `records` buildings, the base's seven over
// and over.
fs::path WriteStore(long records) {
    fs::path file = fs::temp_directory_path() / ("nk_saveload_" + std::to_string(getpid())) / "prefs.db";
    fs::remove_all(file.parent_path());
    engine::Prefs::Open(file);
    {
        engine::PrefsTransaction save;
        for (long i = 0; i < records; ++i)
            engine::Prefs::SetString("BUILDING" + std::to_string(i), kBase[i % std::size(kBase)]);
        for (const char* key : {"CRYSTALS", "WOODS", "ESSENCES"}) engine::Prefs::SetInt(key, 500);
        engine::Prefs::SetInt("DAYS", 4);
        engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
        engine::Prefs::SetInt("HAS_SAVE", 1);
        if (!save.Commit()) return {};
    }
    engine::Prefs::Close();
    return file;
}

void BM_StartSavedGame(benchmark::State& state) {
    const fs::path file = WriteStore(state.range(0));
    if (file.empty()) return state.SkipWithError("the store could not be written");
    std::size_t standing = 0;
    for (auto _ : state) {
        auto app = std::make_unique<engine::Application>();
        SceneRegistry::RegisterAll(MenuSceneSettings{});
        engine::Prefs::Open(file);
        engine::SceneManager::LoadScene(SceneRegistry::kGameName);
        app->RunFrames(2, kFrame);
        state.PauseTiming();
        standing = GameManager::instance->allPlacedBuildings.size();
        app.reset();
        engine::Prefs::Close();
        state.ResumeTiming();
    }
    state.counters["buildings"] = static_cast<double>(standing);
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_StartSavedGame)->Arg(7)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
