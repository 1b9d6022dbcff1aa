// libFuzzer target: the update check's answer (see UpdateFuzzEntry.h). Linked to the framework;
// runs in a temporary writable folder, where no message is skipped.
#include <stdlib.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/UpdateFuzzEntry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::Error);  // damaged input is the normal case here
    char pattern[] = "/tmp/fuzz-update-answer-XXXXXX";
    if (const char* dir = ::mkdtemp(pattern)) engine::FileUtils::getInstance()->setWritablePath(std::string(dir) + "/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kavren::fuzz::fuzzUpdateAnswer(data, size);
    return 0;
}
