// libFuzzer target: formats from data checked and filled (see CheckedFormatFuzzEntry.h). Linked
// to the framework, so it has its own main beside FuzzMain.cpp.
#include "fuzz/CheckedFormatFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kavren::fuzz::fuzzCheckedFormat(data, size);
    return 0;
}
