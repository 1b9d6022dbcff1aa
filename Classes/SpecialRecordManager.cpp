/*
 * Stores two independent sets of facts, finished puzzles and catalogue counters, behind one
 * instance that is created and opened on the first call of shared(). Writers look for a row first
 * and then insert or update, so each relies on no other writer coming in between the two
 * statements. Saving a record does not move any catalogue's progress; a caller that wants both
 * makes both calls.
 */
#include "Classes/SpecialRecordManager.h"

SpecialRecordManager* SpecialRecordManager::shared() {
    static SpecialRecordManager* instance = [] {
        auto* manager = new SpecialRecordManager();
        manager->open(kFileName);
        return manager;
    }();
    return instance;
}

void SpecialRecordManager::createTables() {
    execSql("CREATE TABLE IF NOT EXISTS special_record (pid INTEGER,create_time INTEGER DEFAULT 0,PRIMARY KEY (pid));");
    execSql("CREATE TABLE IF NOT EXISTS special_progress (catalog_id INTEGER,progress INTEGER DEFAULT 0,PRIMARY KEY "
            "(catalog_id));");
}

void SpecialRecordManager::updateTables(int) {}

// Merges into the caller's map: an entry with the same pid is overwritten and other entries stay,
// so an exact copy of the table needs an empty map.
void SpecialRecordManager::loadRecords(std::unordered_map<int, SpecialRecord>& records) {
    auto cursor = query("SELECT pid, create_time FROM special_record");
    while (cursor->next()) {
        SpecialRecord record{cursor->getInt(0), cursor->getInt(1)};
        records[record.pid] = record;
    }
}

bool SpecialRecordManager::isCompleted(int pid) {
    auto cursor = query("SELECT pid FROM special_record WHERE pid = ?", pid);
    return cursor->next();
}

void SpecialRecordManager::saveRecord(const SpecialRecord& record) {
    // Keeps the first create_time, and avoids inserting a second row for the same primary key.
    if (isCompleted(record.pid)) return;
    execSql("INSERT INTO special_record (pid, create_time) VALUES (?, ?)", record.pid, record.create_time);
}

int SpecialRecordManager::getCatalogProgress(int catalogId) {
    return queryInt("SELECT progress FROM special_progress WHERE catalog_id = ?", catalogId);
}

void SpecialRecordManager::increaseCatalogProgress(int catalogId) {
    auto cursor = query("SELECT progress FROM special_progress WHERE catalog_id = ?", catalogId);
    if (cursor->next()) {
        const int progress = cursor->getInt(0);
        // The value is copied out and the cursor released first, so the read is finished before
        // the same table is written.
        cursor.reset();
        execSql("UPDATE special_progress SET progress = ? WHERE catalog_id = ?", progress + 1, catalogId);
    } else {
        // With no row yet the count starts at 1, and the next call makes it 2.
        cursor.reset();
        execSql("INSERT INTO special_progress (catalog_id, progress) VALUES (?, ?)", catalogId, 1);
    }
}

void SpecialRecordManager::setCatalogProgress(int catalogId, int progress) {
    auto cursor = query("SELECT progress FROM special_progress WHERE catalog_id = ?", catalogId);
    const bool exists = cursor->next();
    cursor.reset();
    if (exists) execSql("UPDATE special_progress SET progress = ? WHERE catalog_id = ?", progress, catalogId);
    else execSql("INSERT INTO special_progress (catalog_id, progress) VALUES (?, ?)", catalogId, progress);
}

void SpecialRecordManager::clearData() {
    execSql("DELETE FROM special_progress");
    execSql("DELETE FROM special_record");
}
