// libFuzzer target: sax parser on arbitrary bytes (see FuzzEntries.h).
#include "engine/base/Log.h"
#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::Error);  // rejected inputs are the normal case here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::fuzz::fuzzSaxParser(data, size);
    return 0;
}
