// libFuzzer target: layout XML to JSON with parameters, then every value reader (see
// XmlToJsonFuzzEntry.h). Linked to the framework, so it has its own main beside FuzzMain.cpp.
#include "engine/base/Log.h"
#include "fuzz/XmlToJsonFuzzEntry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::Error);  // rejected inputs and stopped cycles are the normal case here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kavren::fuzz::fuzzXmlToJson(data, size);
    return 0;
}
