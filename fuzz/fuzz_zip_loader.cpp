// libFuzzer target: a zip archive through the zip resource loader (see ZipLoaderFuzzEntry.h).
// Linked to the framework, so it has its own main beside FuzzMain.cpp.
#include "engine/base/Log.h"
#include "fuzz/ZipLoaderFuzzEntry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::Error);  // damaged archives and entries are the normal case here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kavren::fuzz::fuzzZipLoader(data, size);
    return 0;
}
