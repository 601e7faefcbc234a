/*
 * Runs the Prefs store against real SQLite files in a throwaway folder and checks what survives
 * reopening, rollback, damage, a full disk and missing permissions. Prefs is reached through
 * static calls, so the tests share one current store, and the fixture closes it before its folder
 * goes. A typical test opens the file, writes, reopens so that the answers must come from disk,
 * then reads. Raw SQLite connections stand in for other programs: they hold locks, build foreign
 * layouts and inspect the file. Cases that depend on permissions run in a child without privileges
 * and report back by exit code.
 */
#include "engine/prefs/Prefs.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "support/FullDisk.hpp"
#include "support/InChild.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder and a file_ path at which nothing exists yet. SetUp doesn't open
// the store, because many tests must first put something at that path.
class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterized tests have a '/' in their suite and test names, which would split the
        // folder name into nested paths. The process id keeps test processes running at the same
        // time apart.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        dir_ = fs::temp_directory_path() / ("nk_prefs_" + std::to_string(getpid()) + "_" + name);
        // A folder left by an earlier process with the same id would otherwise bring its old
        // prefs.db into this test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
        Log::SetQuiet(true);
    }
    void TearDown() override {
        // The store is closed before its folder is removed; left open, it would also carry over
        // into the next test.
        Prefs::Close();
        Log::SetQuiet(false);
        fs::remove_all(dir_);
    }
    // Closing first drops whatever the open store held, so reads after this call show what reached
    // the file. A transaction still open across it belongs to the old store.
    void Reopen() {
        Prefs::Close();
        Prefs::Open(file_);
    }
    // Lists the main files that were moved aside. The -wal and -shm companions are skipped so that
    // one damaged store counts once. Directory order is unspecified, so callers index the result
    // only after checking that it has one entry.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir_;
    fs::path file_;
};

// A file that can't be opened gives an empty string, not a failure, so callers that care check for
// existence separately.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, destroyed at the end of the statement, so the bytes are flushed
    // and the file closed before the caller goes on.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL over a connection of its own, past Prefs; callers use it while the store is closed. A
// failed ASSERT returns from this helper only: the test is marked as failed but its body
// continues.
void ExecSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Gives the first column of the first row, or -1 when opening, preparing or stepping fails. No
// count(*) can be -1, so a failure can't pass for a result.
int QueryInt(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    int value = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int(statement, 0);
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one. Both calls accept null, so the failure paths need no checks.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

TEST_F(PrefsFileTest, ValuesAndTheirTypesSurviveReopening) {
    Prefs::Open(file_);
    Prefs::SetInt("DAYS", 6);
    Prefs::SetInt("NEGATIVE", std::numeric_limits<int>::min());
    Prefs::SetFloat("PLAYER_POSX", -7.25f);
    // 0.1 has no exact binary form, so the exact comparison below fails if storing changes the
    // float even by its last bit. -7.25 is exact and wouldn't show that.
    Prefs::SetFloat("TINY", 0.1f);
    Prefs::SetString("BUILDING0", "CANNON_TOWER|2|87.5|3.5|-1|");
    Prefs::SetString("EMPTY", "");
    // The length is given because the bytes hold a NUL: built from the bare literal, the view
    // would stop after "a". The six bytes are a, NUL, b and three above 0x7F.
    Prefs::SetString("BYTES", std::string_view("a\0b\xE9\x94\xAE", 6));
    Reopen();

    EXPECT_EQ(Prefs::GetInt("DAYS"), 6);
    EXPECT_EQ(Prefs::GetInt("NEGATIVE"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetFloat("PLAYER_POSX"), -7.25f);
    EXPECT_EQ(Prefs::GetFloat("TINY"), 0.1f);
    EXPECT_EQ(Prefs::GetString("BUILDING0"), "CANNON_TOWER|2|87.5|3.5|-1|");
    EXPECT_TRUE(Prefs::HasKey("EMPTY"));
    EXPECT_EQ(Prefs::GetString("EMPTY", "default"), "");
    EXPECT_EQ(Prefs::GetString("BYTES"), std::string("a\0b\xE9\x94\xAE", 6));
    // The type came back with the value: the int is not readable as a float.
    EXPECT_EQ(Prefs::GetFloat("DAYS", 1.5f), 1.5f);
}

TEST_F(PrefsFileTest, ReadingWithAnotherTypeGivesTheDefault) {
    Prefs::Open(file_);
    Prefs::SetInt("INT", 7);
    Prefs::SetFloat("FLOAT", 2.5f);
    Prefs::SetString("STRING", "12");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // The defaults -1, -1.0f and "none" differ from every stored value, so a conversion can't pass
    // for a default. INT read as a float must give -1.0f and not 7.0f, and STRING read as an int
    // must give -1 although its text is "12".
    const Case cases[] = {
        {"INT", 7, -1.0f, "none"},
        {"FLOAT", -1, 2.5f, "none"},
        {"STRING", -1, -1.0f, "12"},
        {"MISSING", -1, -1.0f, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(Prefs::GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(Prefs::GetString(c.key, "none"), c.asString);
    }
}

// A key has one value whatever its type. Were the string kept beside the int, the last read would
// give "abc" and not its default.
TEST_F(PrefsFileTest, WritingAnotherTypeReplacesTheValueAndItsType) {
    Prefs::Open(file_);
    Prefs::SetString("USERID", "abc");
    Prefs::SetInt("USERID", 12345);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("USERID"), 12345);
    EXPECT_EQ(Prefs::GetString("USERID", "none"), "none");
}

TEST_F(PrefsFileTest, SpecialFloatsRoundTrip) {
    Prefs::Open(file_);
    Prefs::SetFloat("INF", std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a real into NULL, so this is the value most easily lost on the
    // way. It is checked with isnan because NaN never equals itself.
    Prefs::SetFloat("NAN", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat("MAX", std::numeric_limits<float>::max());
    Reopen();
    EXPECT_EQ(Prefs::GetFloat("INF"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("NAN")));
    EXPECT_EQ(Prefs::GetFloat("MAX"), std::numeric_limits<float>::max());
}

TEST_F(PrefsFileTest, DeleteRemovesOnlyItsKeyAndDeleteAllEmptiesTheStore) {
    Prefs::Open(file_);
    Prefs::SetInt("HAS_SAVE", 1);
    Prefs::SetInt("MAX_DAYS", 9);
    Prefs::DeleteKey("HAS_SAVE");
    // Deleting a key that was never stored must be harmless and must leave MAX_DAYS alone.
    Prefs::DeleteKey("NEVER_WRITTEN");
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("HAS_SAVE"));
    EXPECT_EQ(Prefs::GetInt("HAS_SAVE", -1), -1);
    EXPECT_EQ(Prefs::GetInt("MAX_DAYS"), 9);

    Prefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("MAX_DAYS"));
}

TEST_F(PrefsFileTest, KeysWithQuotesAndSqlAreStoredVerbatim) {
    // Each key gets its index plus 100, so "it's" holds 100 and the next one 101. Two keys folded
    // into one would show as a wrong number, and a key cut short or misquoted as -1. The last key
    // needs its length of 10 because it holds a NUL.
    const std::string keys[] = {
        "it's",
        "say \"hi\"",
        "x'); DROP TABLE prefs; --",
        "\" OR 1=1 --",
        "%_*",
        "a\\b",
        "\xE9\x94\xAE",
        "",
        std::string("nul\0inside", 10),
    };
    Prefs::Open(file_);
    for (std::size_t i = 0; i < std::size(keys); ++i) Prefs::SetInt(keys[i], static_cast<int>(i) + 100);
    Reopen();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(Prefs::GetInt(keys[i], -1), static_cast<int>(i) + 100);
    }
    // No pattern matching: "%" is not a wildcard and "nul" is not "nul\0inside".
    EXPECT_FALSE(Prefs::HasKey("%"));
    EXPECT_FALSE(Prefs::HasKey("nul"));
    // Taken as a pattern, this would delete every key. Taken literally, it matches nothing and
    // "%_*" stays.
    Prefs::DeleteKey("%");
    EXPECT_TRUE(Prefs::HasKey("%_*"));
}

TEST_F(PrefsFileTest, TransactionEndedWithoutCommitLeavesNoneOfItsWrites) {
    Prefs::Open(file_);
    Prefs::SetInt("WOODS", 150);
    Prefs::SetInt("HAS_SAVE", 1);
    {
        // The block is the transaction's lifetime: leaving it without Commit undoes an overwrite,
        // a new key and a deletion, one of each kind of change.
        PrefsTransaction transaction;
        Prefs::SetInt("WOODS", 999);
        Prefs::SetString("BUILDING0", "CASTLE|1|100|0|0|");
        Prefs::DeleteKey("HAS_SAVE");
        EXPECT_EQ(Prefs::GetInt("WOODS"), 999);  // visible inside the transaction
    }
    EXPECT_EQ(Prefs::GetInt("WOODS"), 150);
    EXPECT_FALSE(Prefs::HasKey("BUILDING0"));
    EXPECT_TRUE(Prefs::HasKey("HAS_SAVE"));
    // The checks are repeated after reopening because the open store could answer correctly while
    // the file still held the abandoned writes.
    Reopen();
    EXPECT_EQ(Prefs::GetInt("WOODS"), 150);
    EXPECT_FALSE(Prefs::HasKey("BUILDING0"));
    EXPECT_TRUE(Prefs::HasKey("HAS_SAVE"));
}

// What shows stored settings reads them again only when the change count
// moves: every way a read could answer differently must move it, a
// transaction's rollback included, and reads must not.
TEST_F(PrefsFileTest, EveryChangeOfWhatAReadCouldAnswerMovesTheChangeCount) {
    Prefs::Open(file_);
    // The order matters: DeleteKey finds the A that SetInt stored, and DeleteAll still has B and C
    // to remove. The rollback entry writes nothing inside its transaction, and the count must move
    // even so.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"SetInt", [] { Prefs::SetInt("A", 1); }},
        {"SetFloat", [] { Prefs::SetFloat("B", 2); }},
        {"SetString", [] { Prefs::SetString("C", "c"); }},
        {"DeleteKey", [] { Prefs::DeleteKey("A"); }},
        {"DeleteAll", [] { Prefs::DeleteAll(); }},
        {"rollback", [] { PrefsTransaction undone; }},
        {"Open", [this] { Reopen(); }},
    };
    for (const auto& [what, change] : changes) {
        const std::uint64_t before = Prefs::changes();
        change();
        EXPECT_NE(Prefs::changes(), before) << what;
    }
    const std::uint64_t before = Prefs::changes();
    Prefs::GetInt("A");
    Prefs::HasKey("B");
    EXPECT_EQ(Prefs::changes(), before) << "reads change nothing";
}

TEST_F(PrefsFileTest, TransactionLeftByAnExceptionRollsBack) {
    Prefs::Open(file_);
    try {
        PrefsTransaction transaction;
        Prefs::SetInt("CRYSTALS", 5);
        // Unwinding destroys the transaction before the handler is entered, so by the check below
        // the rollback has already happened.
        throw std::runtime_error("save interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(Prefs::HasKey("CRYSTALS"));
}

TEST_F(PrefsFileTest, CommittedTransactionLandsWhole) {
    Prefs::Open(file_);
    {
        PrefsTransaction transaction;
        Prefs::SetInt("DAYS", 4);
        Prefs::SetFloat("PLAYER_POSY", 1.5f);
        Prefs::SetInt("HAS_SAVE", 1);
        EXPECT_TRUE(transaction.Commit());
        // Commit can be called again after it has succeeded: it still returns true, and leaving
        // the block then rolls nothing back.
        EXPECT_TRUE(transaction.Commit());  // a second commit changes nothing
    }
    Reopen();
    EXPECT_EQ(Prefs::GetInt("DAYS"), 4);
    EXPECT_EQ(Prefs::GetFloat("PLAYER_POSY"), 1.5f);
    EXPECT_EQ(Prefs::GetInt("HAS_SAVE"), 1);
}

TEST_F(PrefsFileTest, InnerTransactionJoinsTheOuter) {
    Prefs::Open(file_);
    {
        PrefsTransaction outer;
        Prefs::SetInt("OUTER", 1);
        {
            PrefsTransaction inner;
            Prefs::SetInt("INNER", 1);
            // True here means only that the inner part was accepted. Its writes become lasting
            // when the outermost transaction commits.
            EXPECT_TRUE(inner.Commit());
        }
        // The outer never commits: the inner's committed write goes with it.
    }
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("OUTER"));
    EXPECT_FALSE(Prefs::HasKey("INNER"));

    {
        PrefsTransaction outer;
        Prefs::SetInt("OUTER", 2);
        {
            // An inner transaction left without Commit takes back its own writes only. OUTER,
            // written before it began, is still committed with the value 2.
            PrefsTransaction inner;
            Prefs::SetInt("INNER", 2);
        }
        EXPECT_TRUE(outer.Commit());
    }
    Reopen();
    EXPECT_EQ(Prefs::GetInt("OUTER"), 2);
    EXPECT_FALSE(Prefs::HasKey("INNER"));
}

TEST_F(PrefsFileTest, TransactionOutlivingItsStoreDoesNotTouchTheNextOne) {
    Prefs::Open(file_);
    LogCapture log;
    {
        PrefsTransaction transaction;
        Prefs::SetInt("LOST", 1);
        // Replaces the store under a live transaction, which still belongs to the old one. KEPT
        // then goes to the new store outside any transaction, so neither the failed Commit nor the
        // destructor may undo it.
        Reopen();
        Prefs::SetInt("KEPT", 1);
        EXPECT_FALSE(transaction.Commit());
    }
    // Two separate messages are expected from the whole sequence, one for the discarded writes and
    // one for the lost ones.
    EXPECT_TRUE(log.Contains("writes are discarded"));
    EXPECT_TRUE(log.Contains("writes are lost"));
    EXPECT_FALSE(Prefs::HasKey("LOST"));
    Reopen();
    EXPECT_EQ(Prefs::GetInt("KEPT"), 1);
}

// Another connection to the file (a second copy of the game, say) holds its
// write lock; SQLite refuses a write as busy but keeps the transaction open.
TEST_F(PrefsFileTest, WriteRefusedAsBusyFailsTheCommitAndKeepsNoneOfTheTransaction) {
    Prefs::Open(file_);
    Prefs::SetInt("WOODS", 150);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    {
        PrefsTransaction transaction;
        // This succeeds only because the open PrefsTransaction has not taken the write lock yet.
        // If it took the lock when it began, the other connection would be refused instead.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        Prefs::SetInt("WOODS", 999);  // waits out the busy time-out, then fails
        ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        // The lock is free again, so these writes could succeed by themselves. Commit must fail
        // all the same: otherwise the file would hold CRYSTALS 40 beside the old WOODS 150, a
        // mixture of two saves.
        Prefs::SetInt("CRYSTALS", 40);
        Prefs::SetInt("HAS_SAVE", 1);
        EXPECT_FALSE(transaction.Commit());
    }
    sqlite3_close(other);
    // Used twice, first on the store that is still open and then on the reopened file, since the
    // rollback has to hold in both.
    auto expectBefore = [] {
        EXPECT_EQ(Prefs::GetInt("WOODS"), 150);
        EXPECT_FALSE(Prefs::HasKey("CRYSTALS"));
        EXPECT_FALSE(Prefs::HasKey("HAS_SAVE"));
    };
    expectBefore();
    Reopen();
    expectBefore();
}

// One way to spoil a store. make gets a path where nothing exists yet and must leave the damaged
// file there with the store closed. name becomes part of the test's name, so it has to be unique
// and use only letters, digits or underscores.
struct Damage {
    const char* name;
    void (*make)(const fs::path& file);
};

class PrefsDamagedFileTest : public PrefsFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsDamagedFileTest, IsMovedAsideLoggedAndReplacedByAFreshStore) {
    GetParam().make(file_);
    // Read before Prefs sees the file, so that the comparison below proves it was moved aside byte
    // for byte and not repaired in place.
    const std::string damagedBytes = ReadBytes(file_);

    LogCapture log;
    Prefs::Open(file_);

    std::vector<fs::path> aside = Aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == damagedBytes) << "the file moved aside was changed";
    int errorLines = 0;
    // Lines of other levels are allowed, but there must be exactly one error, and it has to name
    // both the original path and the new one so that a player's file can be found again.
    for (const LogLine& line : log.lines()) {
        if (line.level != LogLevel::Error) continue;
        ++errorLines;
        EXPECT_NE(line.text.find(file_.string()), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(aside[0].string()), std::string::npos) << line.text;
    }
    EXPECT_EQ(errorLines, 1);

    EXPECT_FALSE(Prefs::HasKey("HAS_SAVE"));
    Prefs::SetInt("HAS_SAVE", 1);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("HAS_SAVE"), 1);
    // Still one: the fresh store is healthy, so reopening it must not move a second file aside.
    EXPECT_EQ(Aside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefsDamagedFileTest,
    ::testing::Values(
        Damage{"GarbageBytes",
               [](const fs::path& file) {
                   std::string bytes(3000, '\0');
                   // A fixed formula, so every run meets the same bytes: index 0 gives 13, and
                   // index 1 gives 7932 % 251 = 151. The file therefore doesn't start with
                   // SQLite's header text.
                   for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
                   WriteBytes(file, bytes);
               }},
        Damage{"Truncated",
               [](const fs::path& file) {
                   Prefs::Open(file);
                   {
                       PrefsTransaction transaction;
                       // 2000 values of 60 characters make at least 120,000 bytes. Half of the
                       // file still begins with a valid header but lacks many of its pages, so
                       // looking at the header alone wouldn't reveal the damage.
                       for (int i = 0; i < 2000; ++i) Prefs::SetString("BUILDING" + std::to_string(i), std::string(60, 'x'));
                       Prefs::SetInt("HAS_SAVE", 1);
                       ASSERT_TRUE(transaction.Commit());
                   }
                   Prefs::Close();
                   fs::resize_file(file, fs::file_size(file) / 2);
               }},
        Damage{"NotADatabase", [](const fs::path& file) { WriteBytes(file, "HAS_SAVE=1\nDAYS=3\n"); }},
        Damage{"WrongColumns",
               [](const fs::path& file) {
                   // This is a sound SQLite database, but its prefs table has no type column, so
                   // the damage lies in the layout and not in the bytes.
                   ExecSql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT);"
                                 "INSERT INTO prefs VALUES ('HAS_SAVE', '1')");
               }}),
    [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

TEST_F(PrefsFileTest, JournalOfADamagedFileGoesAsideWithIt) {
    // A write-ahead log with a committed row, left next to a main file that
    // was then damaged: the fresh store must not pick it up.
    fs::path source = dir_ / "source.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    // With automatic checkpoints off, the TRUNCATE checkpoint moves the table into the main file
    // and empties the log. The row inserted afterwards exists only in the log.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                           "PRAGMA wal_checkpoint(TRUNCATE);"
                           "INSERT INTO prefs VALUES ('HAS_SAVE', 'int', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Copied while the connection is open, because closing the last connection checkpoints the log
    // and deletes it.
    fs::copy_file(fs::path(source.string() + "-wal"), fs::path(file_.string() + "-wal"));
    sqlite3_close(db);
    WriteBytes(file_, std::string(2 * 4096, 'x'));

    Prefs::Open(file_);
    ASSERT_EQ(Aside().size(), 1u);
    // The log keeps the name of its main file plus "-wal", so the pair stays together. Left
    // behind, it would sit beside the fresh store under the name SQLite looks for.
    EXPECT_TRUE(fs::exists(Aside()[0].string() + "-wal"));
    EXPECT_FALSE(Prefs::HasKey("HAS_SAVE"));
    Prefs::SetInt("DAYS", 2);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("DAYS"), 2);
    EXPECT_FALSE(Prefs::HasKey("HAS_SAVE"));
}

TEST_F(PrefsFileTest, EmptyFileIsAFreshStoreNotDamage) {
    WriteBytes(file_, "");
    LogCapture log;
    Prefs::Open(file_);
    EXPECT_TRUE(Aside().empty());
    // Starting a new store is ordinary, so nothing may be logged about it either.
    EXPECT_EQ(log.Count("Prefs"), 0);
    Prefs::SetInt("TUTORIAL", 1);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("TUTORIAL"), 1);
}

struct FullDiskCase {
    const char* name;
    // At 4000 characters each, 8 records come to 32,000 bytes and 2000 to 8,000,000.
    int records;  // few fail at the commit, many already while writing
};

class PrefsFullDiskTest : public PrefsFileTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(PrefsFullDiskTest, FailedCommitSaysSoAndKeepsThePreviousStateWhole) {
    Prefs::Open(file_);
    {
        PrefsTransaction first;
        Prefs::SetString("BUILDING0", "CASTLE|1|100|0|0|");
        Prefs::SetInt("WOODS", 150);
        Prefs::SetInt("HAS_SAVE", 1);
        ASSERT_TRUE(first.Commit());
    }
    {
        // Declared before the transaction and so destroyed after it: the rollback, too, has to
        // work while the disk is full.
        test_support::FullDisk full;
        PrefsTransaction second;
        // Index 0 overwrites the BUILDING0 of the first save and the others are new keys, so the
        // rollback must both restore a value and remove rows.
        for (int i = 0; i < GetParam().records; ++i) Prefs::SetString("BUILDING" + std::to_string(i), std::string(4000, 'y'));
        Prefs::SetInt("WOODS", 999);
        Prefs::DeleteKey("HAS_SAVE");
        EXPECT_FALSE(second.Commit());
    }
    auto expectFirstSave = [] {
        EXPECT_EQ(Prefs::GetString("BUILDING0"), "CASTLE|1|100|0|0|");
        EXPECT_FALSE(Prefs::HasKey("BUILDING1"));
        EXPECT_EQ(Prefs::GetInt("WOODS"), 150);
        EXPECT_EQ(Prefs::GetInt("HAS_SAVE"), 1);
    };
    expectFirstSave();
    Reopen();
    expectFirstSave();
    {
        PrefsTransaction third;  // the disk has room again
        Prefs::SetInt("WOODS", 400);
        EXPECT_TRUE(third.Commit());
    }
    Reopen();
    EXPECT_EQ(Prefs::GetInt("WOODS"), 400);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PrefsFullDiskTest,
                         ::testing::Values(FullDiskCase{"AtCommit", 8}, FullDiskCase{"WhileWriting", 2000}),
                         [](const ::testing::TestParamInfo<FullDiskCase>& p) { return std::string(p.param.name); });

TEST_F(PrefsFileTest, FolderInThePlaceOfTheFileIsLeftAloneAndSavingIsOff) {
    // A folder at this path isn't a damaged store and may hold someone's files, so unlike a
    // damaged file it must not be moved aside.
    fs::create_directories(file_);
    WriteBytes(file_ / "inside", "kept");
    LogCapture log;
    Prefs::Open(file_);
    EXPECT_TRUE(Aside().empty());
    EXPECT_EQ(ReadBytes(file_ / "inside"), "kept");
    EXPECT_TRUE(log.Contains("saving is off"));
    EXPECT_FALSE(Prefs::IsPersistent());
    Prefs::SetInt("DAYS", 3);
    // Saving is off, yet the session goes on: values written now can be read back until the store
    // closes.
    EXPECT_EQ(Prefs::GetInt("DAYS"), 3);
}

TEST_F(PrefsFileTest, UnreadableFileIsLeftAloneAndSavingIsOff) {
    Prefs::Open(file_);
    Prefs::SetInt("HAS_SAVE", 1);
    Prefs::Close();
    const std::string bytes = ReadBytes(file_);
    // The folder is opened to everyone so that the file's own mode is the only obstacle. The child
    // could rename the file, which makes leaving it in place a real check.
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(file_, fs::perms::none);
    // Root ignores permission bits, so the check runs in a child that has given up its privileges.
    // Its outcome comes back as a number, with a different one for each way to fail.
    const int code = test_support::InChild(true, [this] {
        LogCapture log;
        Prefs::Open(file_);
        return Prefs::IsPersistent() ? 1 : log.Contains("saving is off") ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << "1: the store was opened, 2: no line said saving is off, 100: setuid failed";
    EXPECT_TRUE(Aside().empty());
    ASSERT_TRUE(fs::exists(file_));
    // Read access is restored before the comparison; with no permissions at all, an ordinary user
    // would read back nothing.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(ReadBytes(file_) == bytes);
}

TEST_F(PrefsFileTest, UnwritableFolderFallsBackToMemory) {
    // A plain file where the parent folder should be makes the path impossible for every user,
    // root included, so no unprivileged child is needed here.
    WriteBytes(dir_ / "not-a-folder", "x");
    fs::path file = dir_ / "not-a-folder" / "prefs.db";
    LogCapture log;
    Prefs::Open(file);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("in-memory"), std::string::npos);
    EXPECT_TRUE(Prefs::IsOpen());
    Prefs::SetInt("MAX_DAYS", 3);
    EXPECT_EQ(Prefs::GetInt("MAX_DAYS"), 3);
}

TEST_F(PrefsFileTest, FirstUseWithoutAStoreOpensOneInMemory) {
    Prefs::Close();
    ASSERT_FALSE(Prefs::IsOpen());
    // A read is enough to open the in-memory store, and it still returns the caller's default.
    EXPECT_EQ(Prefs::GetInt("USERID", 7), 7);
    EXPECT_TRUE(Prefs::IsOpen());
    Prefs::SetInt("USERID", 12345);
    EXPECT_EQ(Prefs::GetInt("USERID"), 12345);
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("USERID"));  // nothing of it was kept
}

// Tables and columns beside ours (another program's, a later version's) are
// none of our business: the save stays and loads.
struct Foreign {
    const char* name;
    // Both statements run over a separate connection after the store has closed, so Prefs meets
    // the addition on its next Open.
    const char* add;    // made in a store holding a save
    const char* check;  // counts 1 when it is still there afterwards
};

class PrefsForeignLayoutTest : public PrefsFileTest, public ::testing::WithParamInterface<Foreign> {};

TEST_P(PrefsForeignLayoutTest, KeepsTheSaveAndLeavesWhatIsNotOurs) {
    Prefs::Open(file_);
    Prefs::SetString("BUILDING0", "CASTLE|1|500|20.5|11.5|");
    Prefs::Close();
    ExecSql(file_, GetParam().add);

    LogCapture log;
    Prefs::Open(file_);
    EXPECT_TRUE(Aside().empty());
    EXPECT_EQ(log.Count("Prefs"), 0);
    EXPECT_EQ(Prefs::GetString("BUILDING0"), "CASTLE|1|500|20.5|11.5|");
    // DAYS is a new row. With the extra column in place, an INSERT that names no columns and
    // supplies only the usual values would be refused by SQLite.
    Prefs::SetInt("DAYS", 5);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("DAYS"), 5);
    Prefs::Close();
    // For the extra column, the row of BUILDING0 must still carry 'mine', which shows that the
    // table wasn't rebuilt without it.
    EXPECT_EQ(QueryInt(file_, GetParam().check), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefsForeignLayoutTest,
    ::testing::Values(Foreign{"ExtraTable",
                              "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 12)",
                              "SELECT count(*) FROM scores WHERE points = 12"},
                      Foreign{"ExtraColumn", "ALTER TABLE prefs ADD COLUMN note TEXT DEFAULT 'mine'",
                              "SELECT count(*) FROM prefs WHERE key = 'BUILDING0' AND note = 'mine'"}),
    [](const ::testing::TestParamInfo<Foreign>& p) { return std::string(p.param.name); });

// A store that can be read but not written: the save is read into memory,
// the session writes there, a line says that saving is off, and the file
// is left exactly as it was.
enum class Unwritable { ReadOnlyFile, ReadOnlyFolder, FullDisk, Locked };

class PrefsUnwritableTest : public PrefsFileTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(PrefsUnwritableTest, ReadsTheSaveAndSaysSavingIsOff) {
    Prefs::Open(file_);
    Prefs::SetString("BUILDING0", "CASTLE|1|500|20.5|11.5|");
    Prefs::SetInt("HAS_SAVE", 1);
    Prefs::Close();
    const std::string bytes = ReadBytes(file_);
    const Unwritable why = GetParam();
    // The folder stays writable and only the file refuses writes, so a store could still be
    // created beside it or the file renamed.
    if (why == Unwritable::ReadOnlyFile) {
        fs::permissions(dir_, fs::perms::all);
        fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    // The reverse case: the file gets mode 0666 but the folder 0555, so the file accepts writes
    // while no journal can be created next to it.
    if (why == Unwritable::ReadOnlyFolder) {
        fs::permissions(file_, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec);
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    sqlite3* holder = nullptr;
    // The second connection keeps its exclusive transaction open until the child has finished, so
    // waiting can't get past the lock.
    if (why == Unwritable::Locked) {
        ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Only the two permission cases need a child without privileges, as root would pass straight
    // through the mode bits.
    const bool unprivileged = why == Unwritable::ReadOnlyFile || why == Unwritable::ReadOnlyFolder;
    const int code = test_support::InChild(unprivileged, [this, why] {
        LogCapture log;
        if (why == Unwritable::FullDisk) {
            // The disk is full during Open only. Saving must then stay off for the session,
            // although there is room again by the time WOODS is written.
            test_support::FullDisk full;
            Prefs::Open(file_);
        } else {
            Prefs::Open(file_);
        }
        if (Prefs::GetString("BUILDING0") != "CASTLE|1|500|20.5|11.5|" || Prefs::GetInt("HAS_SAVE") != 1) return 1;
        if (!Prefs::SavingIsOff() || log.Count("saving is off: the save is read") != 1) return 2;
        Prefs::SetInt("WOODS", 7);
        return Prefs::GetInt("WOODS") == 7 ? 0 : 3;
    });
    // Closing rolls back the holder's empty transaction, so this step changes nothing in the file
    // that is compared below.
    if (holder) sqlite3_close(holder);
    // Restored before the checks so that the file can be read and TearDown can delete the folder's
    // contents.
    fs::permissions(dir_, fs::perms::owner_all);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(code, 0) << "1: the save was not read, 2: saving was not said to be off, 3: the session could not write";
    EXPECT_TRUE(ReadBytes(file_) == bytes) << "the file was written";
    EXPECT_TRUE(Aside().empty());
}

std::string NameOf(const ::testing::TestParamInfo<Unwritable>& p) {
    // Indexed by the enumerator's value, so the names must keep the order of Unwritable: FullDisk
    // is 2 and picks the third. A new enumerator needs its name at the same position.
    constexpr const char* kNames[] = {"ReadOnlyFile", "ReadOnlyFolder", "FullDisk", "Locked"};
    return kNames[static_cast<int>(p.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsUnwritableTest,
                         ::testing::Values(Unwritable::ReadOnlyFile, Unwritable::ReadOnlyFolder, Unwritable::FullDisk,
                                           Unwritable::Locked),
                         NameOf);

}  // namespace
}  // namespace engine
