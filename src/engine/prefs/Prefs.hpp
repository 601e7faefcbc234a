#pragma once
// The persistent key-value preference store. Values are typed (integer, float,
// string) under string keys and live in a SQLite database in the data folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PrefsDatabase;

// Values are typed: a key holds the type it was last written with, and reading
// it as another type gives the default (an int key read with GetFloat or
// GetString returns the default). Until Open or OpenInMemory is called, the
// first use opens an in-memory store.
class Prefs {
public:
    // Opens (or creates) the store; a damaged file (SQLite finds it corrupt
    // or not a database) is moved aside and a fresh store starts. Tables and
    // columns that are not ours are left alone. A file that can be read but
    // not written (read-only file or folder, a full disk, a lock another
    // program holds) is copied into memory: the save loads and saving is
    // off. One that cannot be read either (no permission, a folder of that
    // name) is left alone and the store starts empty in memory. Either way
    // an error line says that saving is off. Replaces any store opened before.
    static void Open(const std::filesystem::path& databaseFile);
    // A store that lives in memory only (tests, and the fallback when the data
    // folder cannot be written).
    static void OpenInMemory();
    static void Close();
    static bool IsOpen();
    // Whether what is written is kept after exit (false for a store in memory).
    static bool IsPersistent();
    // A store on disk was asked for and what is written will not be kept:
    // the player is to be told.
    static bool SavingIsOff();

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // Counts what can change a stored value: writes, removals, rollbacks and
    // opening or closing a store. What shows stored settings asks again only
    // when the count moved, instead of reading the store every frame.
    static std::uint64_t changes();

private:
    friend class PrefsTransaction;
    static void NoteChange();
    // The open store, opening an in-memory one on first use.
    static PrefsDatabase& Current();
    // The open store or null.
    static PrefsDatabase* Existing();
};

// Groups writes so that they land whole or not at all: everything written
// while the transaction lives is committed by Commit(); a transaction that
// ends without Commit() (an exception, an early return) rolls back.
// Transactions nest: an inner one joins the outer, so its committed writes
// land only when the outer commits; an inner rollback undoes only its own.
class PrefsTransaction {
public:
    PrefsTransaction();
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;
    // True when the writes landed (for an inner transaction: joined the
    // outer). False when the transaction could not start, one of its writes
    // failed, or the commit itself failed (a full disk): then none of its
    // writes are kept and the store holds what it held before. A second
    // call repeats the first one's answer.
    [[nodiscard]] bool Commit();

private:
    bool done_ = false;
    bool committed_ = false;
    std::uint64_t store_ = 0;
    int level_ = 0;
};

}  // namespace engine
