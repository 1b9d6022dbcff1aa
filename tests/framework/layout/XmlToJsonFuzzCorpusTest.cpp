// Every seed of the xml_to_json fuzz corpus goes through the entry function the fuzzer runs: a
// seed named "ok-..." must convert and one named "bad-..." must not, and none may crash or hang.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "fuzz/XmlToJsonFuzzEntry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace kavren {
namespace {

class XmlToJsonFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(XmlToJsonFuzzCorpusTest, SeedsAreAcceptedOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("xml_to_json", fuzz::fuzzXmlToJson);
}

TEST_F(XmlToJsonFuzzCorpusTest, CyclicParametersOfTheTargetAreCut) {
    const std::string xml = R"(<Node a="${self}" b="${a}" c="${grow}"/>)";
    engine::LogCapture capture;
    EXPECT_TRUE(fuzz::fuzzXmlToJson(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()));
    EXPECT_GE(capture.count("paramReplace: stopped"), 3u);
}

TEST_F(XmlToJsonFuzzCorpusTest, DeeplyNestedInputIsHandledWithoutRecursion) {
    std::string xml;
    for (int i = 0; i < 20000; ++i) xml += "<a x=\"${icon}\">";
    for (int i = 0; i < 20000; ++i) xml += "</a>";
    EXPECT_TRUE(fuzz::fuzzXmlToJson(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()));
    std::string params = std::string(100, '[') + std::string(100, ']');
    std::string input = "{\"p\": " + params + "}" + std::string(1, '\0') + "<a v=\"$p\"/>";
    EXPECT_TRUE(fuzz::fuzzXmlToJson(reinterpret_cast<const uint8_t*>(input.data()), input.size()));
}

}  // namespace
}  // namespace kavren
