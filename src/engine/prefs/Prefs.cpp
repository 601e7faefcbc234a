/*
 * Forwards the static calls to one PrefsDatabase, held for the whole process by store(). Reads,
 * writes and state queries reach it through Current, which creates a store in memory when none is
 * open, while IsOpen and Existing only look. Open and OpenInMemory close the old store before they
 * make the new one.
 */
#include "engine/prefs/Prefs.hpp"

#include "engine/core/Log.hpp"
#include "engine/prefs/detail/PrefsDatabase.hpp"

namespace engine {
namespace {

std::unique_ptr<PrefsDatabase>& store() {
    static std::unique_ptr<PrefsDatabase> db;
    return db;
}

// T must be one of PrefsValue's own types: get_if matches the stored type exactly and converts
// nothing, so a missing key and a key of another type both end in the default.
template <class T>
T ReadAs(PrefsDatabase& db, std::string_view key, T defaultValue) {
    std::optional<PrefsValue> value = db.Read(key);
    const T* typed = value ? std::get_if<T>(&*value) : nullptr;
    return typed ? *typed : defaultValue;
}

}  // namespace

PrefsDatabase& Prefs::Current() {
    std::unique_ptr<PrefsDatabase>& db = store();
    if (!db) {
        Log::Warning("Prefs: used before a store was opened; using an in-memory store");
        db = PrefsDatabase::OpenMemory();
    }
    return *db;
}

PrefsDatabase* Prefs::Existing() { return store().get(); }

void Prefs::Open(const std::filesystem::path& databaseFile) {
    Close();
    store() = PrefsDatabase::OpenFile(databaseFile);
}

void Prefs::OpenInMemory() {
    Close();
    store() = PrefsDatabase::OpenMemory();
}

// A PrefsTransaction may outlive the store closed here; it compares serials and leaves the next
// store alone.
void Prefs::Close() {
    std::unique_ptr<PrefsDatabase>& db = store();
    if (db && db->transactionDepth() > 0) {
        Log::Warning("Prefs: closed while a transaction was open; its writes are discarded");
    }
    db.reset();
}

bool Prefs::IsOpen() { return store() != nullptr; }

bool Prefs::IsPersistent() { return Current().persistent(); }

bool Prefs::SavingIsOff() { return Current().savingOff(); }

bool Prefs::HasKey(std::string_view key) { return Current().Has(key); }

void Prefs::DeleteKey(std::string_view key) { Current().Erase(key); }

void Prefs::DeleteAll() { Current().EraseAll(); }

int Prefs::GetInt(std::string_view key, int defaultValue) { return ReadAs(Current(), key, defaultValue); }

float Prefs::GetFloat(std::string_view key, float defaultValue) { return ReadAs(Current(), key, defaultValue); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    // The view is copied into a string because PrefsValue holds std::string, not a view.
    return ReadAs(Current(), key, std::string(defaultValue));
}

void Prefs::SetInt(std::string_view key, int value) { Current().Write(key, value); }

void Prefs::SetFloat(std::string_view key, float value) { Current().Write(key, value); }

void Prefs::SetString(std::string_view key, std::string_view value) { Current().Write(key, std::string(value)); }

}  // namespace engine
