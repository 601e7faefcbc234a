/*
 * Ties a savepoint to an object's lifetime: the constructor starts it, Commit releases it and the
 * destructor rolls back one never committed, provided the store's serial is still the same.
 */
#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/prefs/detail/PrefsDatabase.hpp"

namespace engine {
namespace {

// The store the transaction began on, or null once that store was closed or
// replaced: its writes went with it.
PrefsDatabase* StoreOf(PrefsDatabase* current, std::uint64_t serial) {
    return current && current->serial() == serial ? current : nullptr;
}

}  // namespace

PrefsTransaction::PrefsTransaction() {
    PrefsDatabase& db = Prefs::Current();
    store_ = db.serial();
    level_ = db.BeginSavepoint();
    // Level 0 means no savepoint began: Commit then returns false and the destructor has nothing
    // to roll back.
    done_ = level_ == 0;
}

PrefsTransaction::~PrefsTransaction() {
    if (done_) return;
    if (PrefsDatabase* db = StoreOf(Prefs::Existing(), store_)) db->RollbackSavepoint(level_);
}

bool PrefsTransaction::Commit() {
    if (done_) return committed_;
    done_ = true;
    PrefsDatabase* db = StoreOf(Prefs::Existing(), store_);
    // A level above the depth means an outer transaction ended first and took this one along:
    // level 2 at depth 0, say.
    if (!db || level_ > db->transactionDepth()) {
        Log::Error("Prefs: a transaction was committed after its store or its outer transaction ended; "
                   "its writes are lost");
        return false;
    }
    if (!db->ReleaseSavepoint(level_)) {
        db->RollbackSavepoint(level_);
        Log::Error("Prefs: a transaction could not be committed; its writes were rolled back");
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace engine
