// A data folder the game may read but not write: Continue loads the save,
// and the message line says that saving is off, at the start and when the
// dawn would have saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/GameScene.hpp"
#include "support/InChild.hpp"
#include "world/GameManager.hpp"
#include "world/MessageHandler.hpp"
#include "world/SaveManager.hpp"
#include "world/Tutorial.hpp"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// The game scene on the store: 0 when the castle came back and the line said
// saving is off, the number of the first check that failed otherwise.
int ContinueAndSave(const fs::path& file) {
    engine::Prefs::Open(file);
    engine::Application app;
    engine::SceneManager::Register(0, "Menu", [] {});
    engine::SceneManager::Register(1, "Game", BuildGameScene);
    engine::SceneManager::LoadScene("Game");
    app.Step(kFrame);
    app.Step(kFrame);
    if (GameManager::instance->allPlacedBuildings.size() != 1) return 1;
    MessageHandler& messages = *MessageHandler::instance;
    if (messages.messageText->text != SaveManager::kSavingOffText) return 2;
    messages.messageText->text.clear();
    messages.prevText.clear();
    if (!SaveManager::instance->Save() || messages.messageText->text != SaveManager::kSavingOffText) return 3;
    return 0;
}

TEST(SavingOff, AReadOnlyDataFolderLoadsTheSaveAndSaysSo) {
    const fs::path dir = fs::temp_directory_path() / ("nk_saving_off_" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "prefs.db";
    engine::Prefs::Open(file);
    engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
    engine::Prefs::SetString("BUILDING0", "CASTLE|1|500|20.5|11.5|");
    engine::Prefs::SetInt("HAS_SAVE", 1);
    engine::Prefs::Close();
    fs::permissions(file, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const int code = test_support::InChild(true, [&file] { return ContinueAndSave(file); });

    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(code, 0) << "1: the save was not loaded, 2: nothing said saving is off at the start, 3: nor at the save";
    fs::remove_all(dir);
}

}  // namespace
