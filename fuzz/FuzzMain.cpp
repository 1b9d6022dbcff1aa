// The libFuzzer main of the targets that share one: FUZZ_HEADER names the header of the entry
// function FUZZ_ENTRY (qualified), FuzzEntries.h when not given.
#include "engine/base/Log.h"
#ifdef FUZZ_HEADER
#include FUZZ_HEADER
#else
#include "fuzz/FuzzEntries.h"
#endif

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::Error);  // rejected inputs are the normal case here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FUZZ_ENTRY(data, size);
    return 0;
}
