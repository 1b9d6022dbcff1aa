/*
 * Runs kavren::loadMsgpackInZip on a zip packed as an asset and on a copy of it in the writable
 * folder, and expects the same JSON and the same failure logs from both. The suite parameter
 * chooses the source through zipPath(), and the recorded Java calls show which route a read took.
 * A second fixture covers zips that are absent, broken or left unanswered by Java, where the
 * result is a null JSON value and a "Fail to load" line.
 */
#include "framework/utils/ZipMsgpack.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaCalls.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::FileUtils;
using engine::JavaCalls;

// levels.zip: data.msgpack {"level": 7, "name": "garden", "items": [1, 2, 3]}, empty.msgpack (no
// bytes), truncated.msgpack (its first 20 bytes), trailing.msgpack (the document and one more byte).
constexpr const char* kPackedZip = "framework/utils/levels.zip";
constexpr const char* kMelvoClass = "com/qaxgame/melvo/Melvo";

enum class Source { Packed, RealFile };
// GoogleTest finds this overload through the enum's namespace and prints the source by name in
// failure messages.
void PrintTo(Source s, std::ostream* os) { *os << (s == Source::Packed ? "Packed" : "RealFile"); }

class ZipMsgpackTest : public engine::test::EngineTest, public ::testing::WithParamInterface<Source> {
protected:
    // The zip path to hand in: the packed asset, or a copy of it in the writable folder.
    std::string zipPath() {
        if (GetParam() == Source::Packed) return kPackedZip;
        auto* files = FileUtils::getInstance();
        files->createDirectory("cache");
        // ASSERT_TRUE needs a function returning void, so a failed copy is only reported here and
        // the test goes on with the path.
        EXPECT_TRUE(files->writeDataToFile(files->getDataFromFile(kPackedZip), "cache/level_7.zip"));
        return "cache/level_7.zip";
    }
    size_t javaReads() const { return JavaCalls::getCalls(kMelvoClass, "readZipEntry").size(); }
};

TEST_P(ZipMsgpackTest, ReadsTheDocumentOfAnEntry) {
    std::string path = zipPath();
    // Cleared after zipPath(), so that only calls made by the load itself are counted: exactly one
    // for the packed zip, none for the copy.
    JavaCalls::clearCalls();
    nlohmann::json value = kavren::loadMsgpackInZip(path, "data.msgpack");
    EXPECT_EQ(value, (nlohmann::json{{"level", 7}, {"name", "garden"}, {"items", {1, 2, 3}}}));
    // Only a packed zip goes through the Java side, with the caller's path and entry.
    if (GetParam() == Source::Packed) {
        auto calls = JavaCalls::getCalls(kMelvoClass, "readZipEntry");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), kPackedZip);
        EXPECT_EQ(std::get<std::string>(calls[0].args.at(1)), "data.msgpack");
    } else {
        EXPECT_EQ(javaReads(), 0u);
    }
}

TEST_P(ZipMsgpackTest, BadEntriesGiveNullWithALogLine) {
    struct Case {
        const char* entry;
        const char* log;
    };
    // An entry without bytes fails like an absent one, at loading. Cut-off data and a surplus byte
    // after a complete document are read but fail at parsing, so the parser has to consume the
    // entry exactly.
    const Case cases[] = {{"empty.msgpack", "Fail to load: empty.msgpack"},
                          {"missing.msgpack", "Fail to load: missing.msgpack"},
                          {"truncated.msgpack", "Fail to parse: truncated.msgpack"},
                          {"trailing.msgpack", "Fail to parse: trailing.msgpack"}};
    std::string path = zipPath();
    for (const auto& c : cases) {
        // A fresh capture for each case keeps the count of 1 from including lines logged for
        // earlier entries.
        engine::LogCapture capture;
        nlohmann::json value = kavren::loadMsgpackInZip(path, c.entry);
        EXPECT_TRUE(value.is_null()) << c.entry << ": " << value.dump();
        EXPECT_EQ(capture.count(c.log), 1u) << c.entry;
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, ZipMsgpackTest, ::testing::Values(Source::Packed, Source::RealFile),
                         [](const auto& info) { return info.param == Source::Packed ? "Packed" : "RealFile"; });

class ZipMsgpackFileTest : public engine::test::EngineTest {};

TEST_F(ZipMsgpackFileTest, AMissingOrBrokenZipGivesNull) {
    FileUtils::getInstance()->writeStringToFile("not a zip at all", "broken.zip");
    for (const char* path : {"missing.zip", "broken.zip", ""}) {
        engine::LogCapture capture;
        EXPECT_TRUE(kavren::loadMsgpackInZip(path, "data.msgpack").is_null()) << path;
        EXPECT_TRUE(capture.contains("Fail to load: data.msgpack")) << path;
    }
}

TEST_F(ZipMsgpackFileTest, APackedZipWithoutAJavaAnswerGivesNull) {
    // With no handler the packed route gets no bytes back, which must end like a missing entry and
    // not in a parse error.
    JavaCalls::removeHandler(kMelvoClass, "readZipEntry");
    engine::LogCapture capture;
    EXPECT_TRUE(kavren::loadMsgpackInZip(kPackedZip, "data.msgpack").is_null());
    EXPECT_TRUE(capture.contains("Fail to load: data.msgpack"));
}

}  // namespace
