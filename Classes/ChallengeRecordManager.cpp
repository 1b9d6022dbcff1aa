/*
 * Stores collected cards and their gathered pieces in two SQLite tables, each row found by
 * challenge id and card index together. Loaders copy whole tables into maps of the caller, while
 * the other methods work on a single card. Writers query for the row first and then choose between
 * inserting, updating or doing nothing. That check is all that prevents duplicates, so a new
 * writer has to make it too.
 */
#include "Classes/ChallengeRecordManager.h"

ChallengeRecordManager* ChallengeRecordManager::shared() {
    // The initialiser runs on the first call only, so the database is opened once; the instance is
    // never deleted and lasts until the process ends.
    static ChallengeRecordManager* instance = [] {
        auto* manager = new ChallengeRecordManager();
        manager->open(kFileName);
        return manager;
    }();
    return instance;
}

// `IF NOT EXISTS` lets this run on a database that already has its tables without touching their
// rows.
void ChallengeRecordManager::createTables() {
    execSql("CREATE TABLE IF NOT EXISTS challenge_record (challenge_id INTEGER,card_index INTEGER,create_time INTEGER "
            "DEFAULT 0);");
    execSql("CREATE TABLE IF NOT EXISTS challenge_progress (challenge_id INTEGER,card_index INTEGER,progress INTEGER "
            "DEFAULT 0);");
}

void ChallengeRecordManager::updateTables(int) {}

// Adds to the map without clearing it, so loading twice into the same map doubles its entries.
// Cards of one challenge share a key, hence the multimap.
void ChallengeRecordManager::loadRecords(std::unordered_multimap<int, ChallengeRecord>& records) {
    auto cursor = query("SELECT challenge_id, card_index, create_time FROM challenge_record");
    while (cursor->next()) {
        // The column numbers follow the order of the SELECT list, so the two must change together.
        ChallengeRecord record{cursor->getInt(0), cursor->getInt(1), cursor->getInt(2)};
        records.emplace(record.challenge_id, record);
    }
}

void ChallengeRecordManager::loadProgress(std::unordered_multimap<int, ChallengeProgress>& progress) {
    auto cursor = query("SELECT challenge_id, card_index, progress FROM challenge_progress");
    while (cursor->next()) {
        ChallengeProgress entry{cursor->getInt(0), cursor->getInt(1), cursor->getInt(2)};
        progress.emplace(entry.challenge_id, entry);
    }
}

// The existence of a row is what counts: a card whose `create_time` is 0 is completed as well.
bool ChallengeRecordManager::isCompleted(int challengeId, int cardIndex) {
    auto cursor = query("SELECT create_time FROM challenge_record WHERE challenge_id = ? AND card_index = ?",
                        challengeId, cardIndex);
    return cursor->next();
}

// A card saved again keeps its first `create_time`; changing it takes `updateRecord`.
void ChallengeRecordManager::saveRecord(const ChallengeRecord& record) {
    if (isCompleted(record.challenge_id, record.card_index)) return;
    execSql("INSERT INTO challenge_record (challenge_id, card_index, create_time) VALUES (?, ?, ?)", record.challenge_id,
            record.card_index, record.create_time);
}

void ChallengeRecordManager::updateRecord(const ChallengeRecord& record) {
    if (!isCompleted(record.challenge_id, record.card_index)) return;
    // Arguments fill the placeholders from left to right, so `create_time` comes before the two
    // ids here, unlike in the insert.
    execSql("UPDATE challenge_record SET create_time = ? WHERE challenge_id = ? AND card_index = ?", record.create_time,
            record.challenge_id, record.card_index);
}

int ChallengeRecordManager::getProgress(int challengeId, int cardIndex) {
    return queryInt("SELECT progress FROM challenge_progress WHERE challenge_id = ? AND card_index = ?", challengeId,
                    cardIndex);
}

// Tells a card with a stored progress of 0 from one with no row, which the number alone would not
// show.
bool ChallengeRecordManager::hasProgressRow(int challengeId, int cardIndex) {
    auto cursor = query("SELECT progress FROM challenge_progress WHERE challenge_id = ? AND card_index = ?",
                        challengeId, cardIndex);
    return cursor->next();
}

// The first piece inserts a row with 1; a card at 4 is read and written back as 5 through
// `setProgress`.
void ChallengeRecordManager::increaseProgress(int challengeId, int cardIndex) {
    if (hasProgressRow(challengeId, cardIndex))
        setProgress(challengeId, cardIndex, getProgress(challengeId, cardIndex) + 1);
    else
        execSql("INSERT INTO challenge_progress (challenge_id, card_index, progress) VALUES (?, ?, ?)", challengeId,
                cardIndex, 1);
}

// Replaces the stored number instead of adding to it, and creates the row when the card has none.
void ChallengeRecordManager::setProgress(int challengeId, int cardIndex, int progress) {
    if (hasProgressRow(challengeId, cardIndex))
        execSql("UPDATE challenge_progress SET progress = ? WHERE challenge_id = ? AND card_index = ?", progress,
                challengeId, cardIndex);
    else
        execSql("INSERT INTO challenge_progress (challenge_id, card_index, progress) VALUES (?, ?, ?)", challengeId,
                cardIndex, progress);
}

// Empties both tables but keeps them, so later writes need no new `createTables`.
void ChallengeRecordManager::clearData() {
    execSql("DELETE FROM challenge_progress");
    execSql("DELETE FROM challenge_record");
}
