#pragma once
// One SQLite connection holding the preference table, with its prepared
// statements and the depth of its open transactions. Private to engine/prefs.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;

class PrefsDatabase {
public:
    // Where what is written goes: into the file, into memory as asked, or
    // into memory because the file asked for cannot be written.
    enum class Backing { File, Memory, Unsaved };

    // Opens the file, moving a damaged one aside first. A file that can be
    // read but not written (read-only, locked, a full disk) is copied into
    // memory; one that cannot be read either gives an empty store in
    // memory. Never returns null.
    static std::unique_ptr<PrefsDatabase> OpenFile(const std::filesystem::path& file);
    static std::unique_ptr<PrefsDatabase> OpenMemory();
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    std::optional<PrefsValue> Read(std::string_view key);
    void Write(std::string_view key, const PrefsValue& value);
    bool Has(std::string_view key);
    void Erase(std::string_view key);
    void EraseAll();

    // Savepoints nest; level 1 is the outermost, whose release commits.
    // BeginSavepoint returns the new level, or 0 when it could not start.
    // A level in which a write or a delete failed is never released: the
    // caller rolls it back, so that none of its writes land.
    int BeginSavepoint();
    bool ReleaseSavepoint(int level);
    void RollbackSavepoint(int level);
    int transactionDepth() const { return depth_; }
    // Distinguishes connections, so that a transaction outliving its store
    // never touches the next one.
    std::uint64_t serial() const { return serial_; }
    bool persistent() const { return backing_ == Backing::File; }
    bool savingOff() const { return backing_ == Backing::Unsaved; }

private:
    PrefsDatabase(sqlite3* db, Backing backing);
    static std::unique_ptr<PrefsDatabase> OpenMemory(Backing backing);
    static std::unique_ptr<PrefsDatabase> OpenReadOnly(const std::filesystem::path& file, const std::string& reason);
    // Prepares the statements on db, which it then owns.
    static std::unique_ptr<PrefsDatabase> Adopt(sqlite3* db, Backing backing, const std::filesystem::path& file);
    bool Prepare();
    bool Exec(const std::string& sql);
    void Run(sqlite3_stmt* statement, const std::string& what);
    bool TransactionLost() const;
    bool LevelFailed() const;
    void MarkFailed();
    void EndLevels(int level);

    sqlite3* db_;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    int depth_ = 0;
    std::vector<bool> failed_;  // per open level: one of its writes failed
    std::uint64_t serial_;
    Backing backing_;
};

}  // namespace engine
