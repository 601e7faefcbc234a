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

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;

class PrefsDatabase {
public:
    // Opens the file, moving a damaged one aside first; falls back to memory
    // when the folder or the file cannot be used. Never returns null.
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
    int BeginSavepoint();
    bool ReleaseSavepoint(int level);
    void RollbackSavepoint(int level);
    int transactionDepth() const { return depth_; }
    // Distinguishes connections, so that a transaction outliving its store
    // never touches the next one.
    std::uint64_t serial() const { return serial_; }

private:
    explicit PrefsDatabase(sqlite3* db);
    bool Prepare();
    bool Exec(const std::string& sql);
    void Run(sqlite3_stmt* statement, const std::string& what);

    sqlite3* db_;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    int depth_ = 0;
    std::uint64_t serial_;
};

}  // namespace engine
