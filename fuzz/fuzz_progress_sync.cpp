// libFuzzer target of the progress merges with the account server (see ProgressSyncFuzzEntry.h).
// The record databases live in a temporary writable folder made for the run.
#include <stdlib.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/ProgressSyncFuzzEntry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::Error);  // damaged input is the normal case here
    char pattern[] = "/tmp/fuzz-progress-sync-XXXXXX";
    if (const char* dir = ::mkdtemp(pattern)) engine::FileUtils::getInstance()->setWritablePath(std::string(dir) + "/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    progress_fuzz::fuzzProgressSync(data, size);
    return 0;
}
