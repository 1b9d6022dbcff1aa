// libFuzzer targets whose entry works on files (see the header FUZZ_HEADER): one source, one target
// per entry (FUZZ_ENTRY). Each run works in a temporary writable folder of its own.
#include <stdlib.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include FUZZ_HEADER

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::Error);  // damaged input is the normal case here
    char pattern[] = "/tmp/fuzz-XXXXXX";
    if (const char* dir = ::mkdtemp(pattern)) engine::FileUtils::getInstance()->setWritablePath(std::string(dir) + "/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FUZZ_ENTRY(data, size);
    return 0;
}
