// libFuzzer target: URL parse, setters and build (see UrlFuzzEntry.h). Linked to the framework,
// so it has its own main beside FuzzMain.cpp.
#include "fuzz/UrlFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kavren::fuzz::fuzzUrl(data, size);
    return 0;
}
