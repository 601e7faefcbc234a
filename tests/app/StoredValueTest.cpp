// The program continuing a save that SQLite calls healthy but that holds a
// value the game never writes: the value is skipped with a line naming its
// key, and the game starts and plays a day headless.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameProgram.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A base on day 4 as the game writes it, in a table of the game's columns
// without its constraints, as an editor or another program may leave it.
constexpr const char* kSavedGame =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value);"
    "INSERT INTO prefs VALUES ('TUTORIAL', 'int', 1), ('USERID', 'int', 26680), ('MAX_DAYS', 'int', 4),"
    "('BUILDING0', 'string', 'CASTLE|1|500|20.5|11.5|'), ('BUILDING1', 'string', 'LUMBER|2|75|18|13|'),"
    "('BUILDING2', 'string', 'BALLISTA_TOWER|3|50|19|11|'), ('CRYSTALS', 'int', 100), ('WOODS', 'int', 140),"
    "('ESSENCES', 'int', 15), ('DAYS', 'int', 4), ('UPGRADE_ATKSPEED', 'int', 1), ('UPGRADE_DMG', 'int', 0),"
    "('UPGRADE_HP', 'int', 0), ('UPGRADE_HEAL', 'int', 0), ('UPGRADE_SLOW', 'int', 0),"
    "('PLAYER_POSX', 'float', 19.2), ('PLAYER_POSY', 'float', 12.0), ('HAS_SAVE', 'int', 1);";

void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << "\n" << sql;
    sqlite3_close(db);
}

class StoredValueTest : public ::testing::Test {
protected:
    StoredValueTest() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        dir_ = fs::temp_directory_path() / ("nk-stored-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Exec(dir_ / "prefs.db", kSavedGame);
    }
    ~StoredValueTest() override { fs::remove_all(dir_); }

    // A headless day on the store; the patience only guards against a hang.
    game_program::Outcome PlayADay() {
        return game_program::RunGame({"--headless", "--autoplay", "--days", "1", "--data-dir", dir_.string()}, 120s);
    }

    fs::path dir_;
};

struct Stored {
    const char* key;
    const char* type;   // as the row says, NULL included
    const char* value;  // an SQL expression
    const char* line;   // in the one line that skips it
};

class EachStoredValue : public StoredValueTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(EachStoredValue, IsSkippedWithALineAndTheGamePlaysADay) {
    const Stored& c = GetParam();
    Exec(dir_ / "prefs.db", std::string("INSERT OR REPLACE INTO prefs VALUES ('") + c.key + "', " + c.type + ", " +
                                c.value + ")");
    game_program::Outcome out = PlayADay();
    ASSERT_TRUE(out.exited) << "killed or crashed; output:\n" << out.output;
    EXPECT_EQ(out.code, 0) << out.output;
    EXPECT_NE(out.output.find(c.line), std::string::npos) << out.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EachStoredValue,
    ::testing::Values(
        Stored{"BUILDING1", "'string'", "'LUMBER|2|75|3e38|-3e38|'", "BUILDING1 (a position off the map)"},
        Stored{"BUILDING1", "'string'", "'LUMBER|2|75|-1000|13|'", "BUILDING1 (a position off the map)"},
        Stored{"BUILDING1", "'string'", "'LUMBER|2|75|inf|13|'", "BUILDING1 (a malformed number)"},
        Stored{"BUILDING2", "'string'", "'BALLISTA_TOWER|2147483647|50|19|11|'", "BUILDING2 (level 2147483647"},
        Stored{"BUILDING2", "'string'", "'BALLISTA_TOWER|-2147483648|50|19|11|'", "BUILDING2 (level -2147483648"},
        Stored{"BUILDING2", "'string'", "'BALLISTA_TOWER|0|50|19|11|'", "BUILDING2 (level 0"},
        Stored{"BUILDING2", "'string'", "'BALLISTA_TOWER|3|-50|19|11|'", "BUILDING2 (a building without hit points)"},
        Stored{"BUILDING2", "NULL", "'BALLISTA_TOWER|3|50|19|11|'", "key \"BUILDING2\": no known type"},
        Stored{"BUILDING2", "'string'", "x'00ff'", "key \"BUILDING2\": not a text"},
        Stored{"PLAYER_POSX", "'float'", "NULL", "PLAYER_POSX, PLAYER_POSY (a position off the map)"},
        Stored{"PLAYER_POSX", "'float'", "1e308", "PLAYER_POSX, PLAYER_POSY (a position off the map)"},
        Stored{"PLAYER_POSY", "'float'", "-1e308", "PLAYER_POSX, PLAYER_POSY (a position off the map)"},
        Stored{"PLAYER_POSY", "'float'", "9e999", "PLAYER_POSX, PLAYER_POSY (a position off the map)"},
        Stored{"PLAYER_POSX", "'float'", "'west'", "key \"PLAYER_POSX\": not a number"},
        Stored{"DAYS", "'int'", "2147483647", "DAYS (the value 2147483647 is out of range)"},
        Stored{"DAYS", "'int'", "0", "DAYS (the value 0 is out of range)"},
        Stored{"DAYS", "'int'", "4294967300", "key \"DAYS\": not a 32-bit integer"},
        Stored{"WOODS", "'int'", "-2147483648", "WOODS (the value -2147483648 is out of range)"},
        Stored{"CRYSTALS", "'int'", "'plenty'", "key \"CRYSTALS\": not a 32-bit integer"},
        Stored{"UPGRADE_HP", "'int'", "2147483647", "UPGRADE_HP holds level 2147483647"},
        Stored{"UPGRADE_SLOW", "'int'", "-2147483648", "UPGRADE_SLOW holds level -2147483648"}),
    [](const ::testing::TestParamInfo<Stored>& p) { return std::string(p.param.key) + "_" + std::to_string(p.index); });

// Far more building records than the map has tiles (every building covers
// one): the game reads as many as it has tiles, says so once, and plays.
TEST_F(StoredValueTest, AStoreOfAHundredThousandBuildingsLoadsOnlyWhatTheMapHolds) {
    Exec(dir_ / "prefs.db",
         "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
         "INSERT INTO prefs SELECT 'BUILDING' || i, 'string', 'BALLISTA_TOWER|1|50|19|11|' FROM n");
    game_program::Outcome out = PlayADay();
    ASSERT_TRUE(out.exited) << "killed or crashed; output:\n" << out.output;
    EXPECT_EQ(out.code, 0) << out.output;
    EXPECT_NE(out.output.find("building records only: the map has room for no more"), std::string::npos) << out.output;
}

}  // namespace
