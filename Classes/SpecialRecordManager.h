#pragma once
// "special_records.db": the first completion of each special puzzle (special_record) and the
// progress of each special catalogue (special_progress). Schema version 0, so the tables are
// created, when missing, at every open. Values are bound, never written into the SQL. Opened on
// first use and never closed before the process ends. Main thread only.
#include <unordered_map>

#include "Classes/UserRecords.h"
#include "framework/storage/BaseDbHelper.h"

class SpecialRecordManager : public kavren::BaseDbHelper {
public:
    static constexpr const char* kFileName = "special_records.db";
    static SpecialRecordManager* shared();

    ~SpecialRecordManager() override = default;

    void loadRecords(std::unordered_map<int, SpecialRecord>& records);
    bool isCompleted(int pid);
    // Inserts only when the puzzle has no row; an existing row is never changed.
    void saveRecord(const SpecialRecord& record);
    int getCatalogProgress(int catalogId);
    void increaseCatalogProgress(int catalogId);
    void setCatalogProgress(int catalogId, int progress);
    // Every row of special_progress, then of special_record.
    void clearData();

protected:
    void createTables() override;
    void updateTables(int oldVersion) override;

private:
    SpecialRecordManager() : BaseDbHelper(0) {}
};
