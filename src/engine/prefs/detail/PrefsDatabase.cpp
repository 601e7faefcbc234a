#include "engine/prefs/detail/PrefsDatabase.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <limits>
#include <new>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), value)";

std::uint64_t nextSerial = 1;

// Long enough for another copy of the game to finish its save, short enough
// that a store someone holds costs a moment and not a stall per write.
constexpr int kBusyMilliseconds = 500;

// Why a file could not be opened: a damaged file is moved aside and replaced,
// an unusable one (locked, read-only, folder not writable) is left alone.
enum class Problem { None, Damaged, Unusable };

struct Attempt {
    sqlite3* db = nullptr;
    Problem problem = Problem::None;
    std::string reason;
};

Attempt Fail(sqlite3* db, Problem problem, std::string reason) {
    sqlite3_close(db);
    return {nullptr, problem, std::move(reason)};
}

Problem Classify(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Problem::Damaged : Problem::Unusable;
}

struct Rows {
    int rc = SQLITE_OK;
    std::vector<std::string> values;
};

// The first column of every row of a fixed statement.
Rows QueryTexts(sqlite3* db, const char* sql) {
    Rows rows;
    sqlite3_stmt* statement = nullptr;
    rows.rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (rows.rc == SQLITE_OK) {
        int step = sqlite3_step(statement);
        if (step != SQLITE_ROW) {
            rows.rc = step == SQLITE_DONE ? SQLITE_OK : step;
            break;
        }
        const unsigned char* text = sqlite3_column_text(statement, 0);
        rows.values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    return rows;
}

// Damage is SQLite's verdict alone. Tables and columns beside ours belong
// to someone else and are left as they are; a table of ours without the
// columns we read is a layout we do not know. Reads only, so that a file
// moved aside keeps the bytes it had.
Attempt CheckContents(sqlite3* db) {
    Rows check = QueryTexts(db, "PRAGMA quick_check");
    if (check.rc != SQLITE_OK) return Fail(db, Classify(check.rc), sqlite3_errmsg(db));
    if (check.values != std::vector<std::string>{"ok"}) {
        return Fail(db, Problem::Damaged, "integrity check: " + (check.values.empty() ? "no answer" : check.values[0]));
    }
    Rows columns = QueryTexts(db, "SELECT name FROM pragma_table_info('prefs')");
    if (columns.rc != SQLITE_OK) return Fail(db, Classify(columns.rc), sqlite3_errmsg(db));
    if (columns.values.empty()) return {db, Problem::None, {}};  // no table of ours yet
    for (const char* ours : {"key", "type", "value"}) {
        if (std::find(columns.values.begin(), columns.values.end(), ours) == columns.values.end()) {
            return Fail(db, Problem::Damaged, std::string("table prefs has no column ") + ours);
        }
    }
    return {db, Problem::None, {}};
}

Attempt Exec(sqlite3* db, std::initializer_list<const char*> statements) {
    for (const char* sql : statements) {
        if (int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            return Fail(db, Classify(rc), sqlite3_errmsg(db));
        }
    }
    return {db, Problem::None, {}};
}

// WAL with full sync: a write that returned is on the disk, and a crash in
// the middle of a transaction leaves the last committed state. Taking the
// write lock once tells a store that another program holds from one we may
// write, before the game relies on it.
Attempt Configure(sqlite3* db) {
    Rows mode = QueryTexts(db, "PRAGMA journal_mode = WAL");
    if (mode.rc != SQLITE_OK) return Fail(db, Classify(mode.rc), sqlite3_errmsg(db));
    return Exec(db, {"PRAGMA synchronous = FULL", kCreateTable, "BEGIN IMMEDIATE", "ROLLBACK"});
}

Attempt TryOpen(const fs::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Only SQLite's own verdict makes a file damaged: a file we may not read,
    // or a folder where the file should be, is intact and stays where it is.
    if (rc != SQLITE_OK) return Fail(db, Classify(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (sqlite3_db_readonly(db, "main") == 1) return Fail(db, Problem::Unusable, "the file is read-only");
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    // Closing would fold a leftover write-ahead log into the main file; a
    // damaged file must reach its place aside as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Attempt contents = CheckContents(db);
    if (contents.problem != Problem::None) return contents;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Configure(db);
}

// The file as an SQLite address: every byte but the unreserved ones and the
// separators escaped, so that a "?" or "#" in a folder name stays a name.
std::string FileUri(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return uri;
}

struct Copied {
    int rc = SQLITE_OK;
    std::string reason;
};

Copied CopyFrom(const std::string& uri, sqlite3* copy) {
    sqlite3* source = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(source, kBusyMilliseconds);
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
        if (backup) sqlite3_backup_finish(backup);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    Copied copied{rc, source ? sqlite3_errmsg(source) : sqlite3_errstr(rc)};
    sqlite3_close(source);
    return copied;
}

// The file copied into memory, for a store we may read but not write (a
// read-only file or folder, a full disk, a lock held by another program):
// the save loads, the session writes into the copy, and the file is never
// touched. A write-ahead store whose folder cannot take the lock files is
// read as it lies on the disk; a store another program is writing is not.
Attempt ReadOnlyCopy(const fs::path& file) {
    sqlite3* copy = nullptr;
    if (sqlite3_open(":memory:", &copy) != SQLITE_OK) return Fail(copy, Problem::Unusable, "out of memory");
    Copied read = CopyFrom(FileUri(file) + "?mode=ro", copy);
    if (read.rc != SQLITE_OK && (read.rc & 0xff) != SQLITE_BUSY) read = CopyFrom(FileUri(file) + "?immutable=1", copy);
    if (read.rc != SQLITE_OK) return Fail(copy, Problem::Unusable, read.reason);
    Attempt contents = CheckContents(copy);
    if (contents.problem != Problem::None) return contents;
    return Exec(copy, {kCreateTable});
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Renames the file to <file>.corrupt-<time>, with its journal files, so that
// nothing of the old database can leak into the fresh one.
std::optional<fs::path> MoveAside(const fs::path& file) {
    std::error_code ec;
    std::string base = ".corrupt-" + Timestamp();
    fs::path target = WithSuffix(file, base);
    for (int n = 2; fs::exists(target, ec); ++n) target = WithSuffix(file, base + "-" + std::to_string(n));
    fs::rename(file, target, ec);
    if (ec) return std::nullopt;
    for (const char* sidecar : {"-wal", "-shm", "-journal"}) {
        fs::path from = WithSuffix(file, sidecar);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(target, sidecar), ec);
        if (ec) fs::remove(from, ec);
    }
    return target;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty text must stay a text.
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

void ResetStatement(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

float ToFloat(double d) {
    if (std::abs(d) > std::numeric_limits<float>::max()) return std::copysign(std::numeric_limits<float>::infinity(), d);
    return static_cast<float>(d);
}

// The value of a row as this store writes it. A row written by some other
// program or left by a damaged file (no type or an unknown one, an integer
// past 32 bits, a text where a number belongs) holds no value.
std::optional<PrefsValue> RowValue(sqlite3_stmt* row, std::string& why) {
    const unsigned char* typeText = sqlite3_column_text(row, 0);
    std::string_view type = typeText ? reinterpret_cast<const char*>(typeText) : "";
    const int stored = sqlite3_column_type(row, 1);
    if (type == "int") {
        sqlite3_int64 i = sqlite3_column_int64(row, 1);
        if (stored == SQLITE_INTEGER && i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
            return static_cast<int>(i);
        }
        why = "not a 32-bit integer";
    } else if (type == "float") {
        // SQLite keeps a NaN as NULL.
        if (stored == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER) return ToFloat(sqlite3_column_double(row, 1));
        why = "not a number";
    } else if (type == "string") {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        if (stored == SQLITE_TEXT && text) return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
        why = "not a text";
    } else {
        why = "no known type";
    }
    return std::nullopt;
}

std::string InMemoryNote() { return "; saving is off: using an in-memory store, nothing is kept after exit"; }

}  // namespace

PrefsDatabase::PrefsDatabase(sqlite3* db, Backing backing) : db_(db), serial_(nextSerial++), backing_(backing) {}

PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* statement : {read_, write_, has_, erase_, eraseAll_}) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenMemory() { return OpenMemory(Backing::Memory); }

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenMemory(Backing backing) {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK ||
        sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::bad_alloc();
    }
    std::unique_ptr<PrefsDatabase> store(new PrefsDatabase(db, backing));
    if (!store->Prepare()) throw std::bad_alloc();
    return store;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenFile(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error("Prefs: cannot create the data folder " + file.parent_path().string() + " (" + ec.message() +
                   ")" + InMemoryNote());
        return OpenMemory(Backing::Unsaved);
    }
    Attempt attempt = TryOpen(file);
    if (attempt.problem == Problem::Damaged) {
        std::optional<fs::path> aside = MoveAside(file);
        if (!aside) {
            Log::Error("Prefs: the database " + file.string() + " is damaged (" + attempt.reason +
                       ") and cannot be moved aside" + InMemoryNote());
            return OpenMemory(Backing::Unsaved);
        }
        Log::Error("Prefs: the database " + file.string() + " is damaged (" + attempt.reason + "); moved it to " +
                   aside->string() + " and started a fresh store");
        attempt = TryOpen(file);
    }
    if (attempt.problem == Problem::Unusable) return OpenReadOnly(file, attempt.reason);
    if (attempt.problem != Problem::None) {
        Log::Error("Prefs: cannot use the database " + file.string() + " (" + attempt.reason + ")" + InMemoryNote());
        return OpenMemory(Backing::Unsaved);
    }
    return Adopt(attempt.db, Backing::File, file);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenReadOnly(const fs::path& file, const std::string& reason) {
    Attempt copy = ReadOnlyCopy(file);
    if (copy.problem != Problem::None) {
        Log::Error("Prefs: cannot use the database " + file.string() + " (" + reason + ")" + InMemoryNote());
        return OpenMemory(Backing::Unsaved);
    }
    Log::Error("Prefs: cannot write the database " + file.string() + " (" + reason +
               "); saving is off: the save is read, and nothing is kept after exit");
    return Adopt(copy.db, Backing::Unsaved, file);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Adopt(sqlite3* db, Backing backing, const fs::path& file) {
    std::unique_ptr<PrefsDatabase> store(new PrefsDatabase(db, backing));
    if (store->Prepare()) return store;
    Log::Error("Prefs: cannot prepare the database " + file.string() + " (" + sqlite3_errmsg(db) + ")" + InMemoryNote());
    return OpenMemory(Backing::Unsaved);
}

bool PrefsDatabase::Prepare() {
    auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    return prepare("SELECT type, value FROM prefs WHERE key = ?1", &read_) &&
           prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", &write_) &&
           prepare("SELECT 1 FROM prefs WHERE key = ?1", &has_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &erase_) && prepare("DELETE FROM prefs", &eraseAll_);
}

std::optional<PrefsValue> PrefsDatabase::Read(std::string_view key) {
    BindText(read_, 1, key);
    std::optional<PrefsValue> value;
    int rc = sqlite3_step(read_);
    if (rc == SQLITE_ROW) {
        std::string why;
        value = RowValue(read_, why);
        if (!value) Log::Warning("Prefs: ignored the value of key \"" + std::string(key) + "\": " + why);
    } else if (rc != SQLITE_DONE) {
        Log::Error("Prefs: cannot read key \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
    }
    ResetStatement(read_);
    return value;
}

void PrefsDatabase::Write(std::string_view key, const PrefsValue& value) {
    BindText(write_, 1, key);
    if (const int* i = std::get_if<int>(&value)) {
        BindText(write_, 2, "int");
        sqlite3_bind_int(write_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        BindText(write_, 2, "float");
        sqlite3_bind_double(write_, 3, *f);
    } else {
        BindText(write_, 2, "string");
        BindText(write_, 3, std::get<std::string>(value));
    }
    Run(write_, "write key \"" + std::string(key) + "\"");
}

bool PrefsDatabase::Has(std::string_view key) {
    BindText(has_, 1, key);
    bool found = sqlite3_step(has_) == SQLITE_ROW;
    ResetStatement(has_);
    return found;
}

void PrefsDatabase::Erase(std::string_view key) {
    BindText(erase_, 1, key);
    Run(erase_, "delete key \"" + std::string(key) + "\"");
}

void PrefsDatabase::EraseAll() { Run(eraseAll_, "delete all keys"); }

void PrefsDatabase::Run(sqlite3_stmt* statement, const std::string& what) {
    // A level with a failed write is rolled back whatever follows, so its
    // later writes are not run: on a locked store each would wait out the
    // busy time again.
    // After an I/O error or a full disk SQLite may roll the whole transaction
    // back on its own; a write run then would commit by itself, outside the
    // transaction its caller still believes open, so it is refused.
    if (TransactionLost()) {
        Log::Error("Prefs: cannot " + what + ": the transaction was rolled back by the database");
        MarkFailed();
    } else if (!LevelFailed() && sqlite3_step(statement) != SQLITE_DONE) {
        Log::Error("Prefs: cannot " + what + ": " + sqlite3_errmsg(db_));
        MarkFailed();
    }
    ResetStatement(statement);
}

bool PrefsDatabase::LevelFailed() const { return depth_ > 0 && failed_.back(); }

bool PrefsDatabase::TransactionLost() const { return depth_ > 0 && sqlite3_get_autocommit(db_) != 0; }

void PrefsDatabase::MarkFailed() {
    if (depth_ > 0) failed_[static_cast<std::size_t>(depth_ - 1)] = true;
}

bool PrefsDatabase::Exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::Error("Prefs: " + sql + " failed: " + sqlite3_errmsg(db_));
    return false;
}

int PrefsDatabase::BeginSavepoint() {
    if (TransactionLost() || !Exec("SAVEPOINT nk_tx" + std::to_string(depth_ + 1))) return 0;
    failed_.push_back(false);
    return ++depth_;
}

bool PrefsDatabase::ReleaseSavepoint(int level) {
    if (level > depth_ || failed_[static_cast<std::size_t>(level - 1)] || TransactionLost()) return false;
    if (!Exec("RELEASE nk_tx" + std::to_string(level))) return false;
    EndLevels(level);
    return true;
}

void PrefsDatabase::RollbackSavepoint(int level) {
    if (level > depth_) return;
    if (TransactionLost()) {
        // Nothing is left to undo, and the outer levels lost their writes too.
        EndLevels(level);
        for (std::size_t i = 0; i < failed_.size(); ++i) failed_[i] = true;
        return;
    }
    std::string name = "nk_tx" + std::to_string(level);
    Exec("ROLLBACK TO " + name);
    Exec("RELEASE " + name);
    EndLevels(level);
}

void PrefsDatabase::EndLevels(int level) {
    depth_ = level - 1;
    failed_.resize(static_cast<std::size_t>(depth_));
}

}  // namespace engine
