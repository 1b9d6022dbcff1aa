// Every seed of the xml_to_json fuzz corpus goes through the entry function the fuzzer runs: a
// seed named "ok-..." must convert and one named "bad-..." must not, and none may crash or hang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "fuzz/XmlToJsonFuzzEntry.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

class XmlToJsonFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(XmlToJsonFuzzCorpusTest, SeedsAreAcceptedOrRejectedAsNamed) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(GAME_SOURCE_DIR) / "fuzz" / "corpus" / "xml_to_json";
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int accepted = 0, rejected = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bool ok = name.rfind("ok-", 0) == 0;
        ASSERT_TRUE(ok || name.rfind("bad-", 0) == 0) << "seed names start with ok- or bad-: " << name;
        EXPECT_EQ(fuzz::fuzzXmlToJson(bytes.data(), bytes.size()), ok) << name;
        (ok ? accepted : rejected)++;
    }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(rejected, 0);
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
