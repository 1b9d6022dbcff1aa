#pragma once
// "challenge_records.db": the collected challenge cards (challenge_record) and the pieces gathered
// per card (challenge_progress). The tables have no key: every writer looks for the card's row
// first, so a card has at most one row in each. Schema version 0 (tables created when missing at
// every open). Values are bound. Opened on first use. Main thread only.
#include <unordered_map>

#include "Classes/UserRecords.h"
#include "framework/storage/BaseDbHelper.h"

class ChallengeRecordManager : public kavren::BaseDbHelper {
public:
    static constexpr const char* kFileName = "challenge_records.db";
    static ChallengeRecordManager* shared();

    ~ChallengeRecordManager() override = default;

    void loadRecords(std::unordered_multimap<int, ChallengeRecord>& records);
    void loadProgress(std::unordered_multimap<int, ChallengeProgress>& progress);
    bool isCompleted(int challengeId, int cardIndex);
    // Inserts when the card has no row.
    void saveRecord(const ChallengeRecord& record);
    // Sets the row's create_time when the card has a row.
    void updateRecord(const ChallengeRecord& record);
    int getProgress(int challengeId, int cardIndex);
    void increaseProgress(int challengeId, int cardIndex);
    void setProgress(int challengeId, int cardIndex, int progress);
    // Every row of challenge_progress, then of challenge_record.
    void clearData();

protected:
    void createTables() override;
    void updateTables(int oldVersion) override;

private:
    ChallengeRecordManager() : BaseDbHelper(0) {}
    bool hasProgressRow(int challengeId, int cardIndex);
};
