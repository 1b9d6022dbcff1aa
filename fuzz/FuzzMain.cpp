// The libFuzzer main of every target: FUZZ_ENTRY names the entry function of FuzzEntries.h.
#include "engine/base/Log.h"
#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::Error);  // rejected inputs are the normal case here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::fuzz::FUZZ_ENTRY(data, size);
    return 0;
}
