// libFuzzer target of the progress merges with the account server (see ProgressSyncFuzzEntry.h).
// The record databases live in a temporary writable folder made for the run, written without
// waiting for the disk.
#include <stdlib.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/ProgressSyncFuzzEntry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::Error);  // damaged input is the normal case here
    char pattern[] = "/tmp/fuzz-progress-sync-XXXXXX";
    if (const char* dir = ::mkdtemp(pattern)) engine::FileUtils::getInstance()->setWritablePath(std::string(dir) + "/");
    // Throw-away tables: no waiting for the disk at every commit.
    for (kavren::BaseDbHelper* db : {static_cast<kavren::BaseDbHelper*>(ChallengeRecordManager::shared()),
                                     static_cast<kavren::BaseDbHelper*>(SpecialRecordManager::shared())}) {
        db->execSql("PRAGMA synchronous=OFF;");
        db->execSql("PRAGMA journal_mode=MEMORY;");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    progress_fuzz::fuzzProgressSync(data, size);
    return 0;
}
