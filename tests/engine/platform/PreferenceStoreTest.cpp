/*
 * Checks that key-value preferences outlive their singleton by way of one JSON file in the
 * writable path. A test writes through store(), drops the instance with restart(), and the next
 * store() call builds a new one that has to read the file again; fileJson() looks at the file
 * directly where its content matters. The fixture destroys the singleton before and after the test
 * body, because it would otherwise carry values from one test into the next.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class PreferenceStoreTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PreferenceStore::destroyInstance();
    }
    void TearDown() override {
        // FileUtils is a singleton too, so a rename hook left in place would go on stopping writes
        // in later tests.
        FileUtils::getInstance()->onBeforeRename = nullptr;
        PreferenceStore::destroyInstance();
        EngineTest::TearDown();
    }
    PreferenceStore* store() { return PreferenceStore::getInstance(); }
    // Destroys without creating, so a test can change the file before the next store() call loads
    // it.
    void restart() { PreferenceStore::destroyInstance(); }
    std::string filePath() const { return writablePath() + "preferences.json"; }
    nlohmann::json fileJson() const {
        std::ifstream in(filePath());
        // With exceptions turned off, a missing or malformed file gives a discarded value, for
        // which is_object() is false.
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(PreferenceStoreTest, ValuesSurviveARestart) {
    store()->setBoolForKey("music", true);
    store()->setIntegerForKey("level", 42);
    store()->setInt64ForKey("installed", 1700000000123LL);
    store()->setFloatForKey("volume", 0.35f);
    store()->setDoubleForKey("ratio", 2.718281828459045);
    store()->setStringForKey("name", "Zoë \"quoted\"");
    restart();
    EXPECT_TRUE(store()->getBoolForKey("music"));
    EXPECT_EQ(store()->getIntegerForKey("level"), 42);
    EXPECT_EQ(store()->getInt64ForKey("installed"), 1700000000123LL);
    EXPECT_EQ(store()->getFloatForKey("volume"), 0.35f);
    EXPECT_EQ(store()->getDoubleForKey("ratio"), 2.718281828459045);
    EXPECT_EQ(store()->getStringForKey("name"), "Zoë \"quoted\"");
    // Each set was written at once, as one JSON object.
    auto j = fileJson();
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j.value("level", 0), 42);
}

TEST_F(PreferenceStoreTest, MissingKeysGiveTheDefaults) {
    EXPECT_FALSE(store()->getBoolForKey("none"));
    EXPECT_TRUE(store()->getBoolForKey("none", true));
    EXPECT_EQ(store()->getIntegerForKey("none"), 0);
    EXPECT_EQ(store()->getIntegerForKey("none", -1), -1);
    EXPECT_EQ(store()->getInt64ForKey("none", 9), 9);
    EXPECT_EQ(store()->getDoubleForKey("none", 1.5), 1.5);
    EXPECT_EQ(store()->getStringForKey("none"), "");
    EXPECT_EQ(store()->getStringForKey("none", "dflt"), "dflt");
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(filePath()));  // reading writes nothing
}

TEST_F(PreferenceStoreTest, AWriteStoppedBeforeItsRenameKeepsTheOldFile) {
    store()->setIntegerForKey("coins", 100);
    // Returning false from the hook stops the write before its rename, which leaves
    // preferences.json as the first set wrote it.
    FileUtils::getInstance()->onBeforeRename = [](const std::string&, const std::string&) { return false; };
    store()->setIntegerForKey("coins", 250);
    store()->setStringForKey("extra", "lost");
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(fileJson(), nlohmann::json({{"coins", 100}}));

    FileUtils::getInstance()->onBeforeRename = nullptr;
    restart();
    EXPECT_EQ(store()->getIntegerForKey("coins"), 100);
    EXPECT_EQ(store()->getStringForKey("extra", "none"), "none");
}

TEST_F(PreferenceStoreTest, ACorruptFileCountsAsEmpty) {
    // A cut-off object, valid JSON that is not an object, an empty file and plain garbage all have
    // to end in the same state.
    for (const std::string text : {"{\"coins\": 1", "[1, 2]", "", "\x01\x02garbage"}) {
        // From the second pass on, the old instance holds coins = 3, so it has to go before the
        // file is replaced.
        restart();
        // The temporary stream closes at the end of this statement, so the text is written out
        // before store() reads it.
        std::ofstream(filePath(), std::ios::binary | std::ios::trunc) << text;
        LogCapture capture;
        EXPECT_EQ(store()->getIntegerForKey("coins", 7), 7) << text;
        EXPECT_EQ(capture.count("corrupt"), 1u) << text;
        store()->setIntegerForKey("coins", 3);
        EXPECT_EQ(fileJson(), nlohmann::json({{"coins", 3}})) << text;
    }
}

TEST_F(PreferenceStoreTest, ReadingAnotherTypeConverts) {
    store()->setIntegerForKey("int", 7);
    store()->setDoubleForKey("real", 2.75);
    store()->setBoolForKey("flag", true);
    store()->setStringForKey("numText", "12");
    store()->setStringForKey("word", "hello");
    store()->setInt64ForKey("big", 5000000000LL);
    restart();
    // The defaults -5 and -0.5 cannot be mistaken for a converted value. Reading 2.75 as int drops
    // the fraction and gives 2, and 5000000000 is held to the int maximum 2147483647 instead of
    // wrapping.
    struct Case {
        const char* key;
        int asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    } cases[] = {
        {"int", 7, 7.0, true, "7"},
        {"real", 2, 2.75, true, "2.75"},
        {"flag", 1, 1.0, true, "true"},
        {"numText", 12, 12.0, true, "12"},
        {"word", -5, -0.5, false, "hello"},  // not a number: the defaults
        {"big", 2147483647, 5000000000.0, true, "5000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store()->getIntegerForKey(c.key, -5), c.asInt) << c.key;
        EXPECT_EQ(store()->getDoubleForKey(c.key, -0.5), c.asDouble) << c.key;
        EXPECT_EQ(store()->getBoolForKey(c.key, false), c.asBool) << c.key;
        EXPECT_EQ(store()->getStringForKey(c.key, "?"), c.asString) << c.key;
    }
    EXPECT_EQ(store()->getInt64ForKey("big"), 5000000000LL);
}

TEST_F(PreferenceStoreTest, DeletesArePersistedToo) {
    store()->setIntegerForKey("a", 1);
    store()->setIntegerForKey("b", 2);
    store()->deleteValueForKey("a");
    restart();
    EXPECT_EQ(store()->getIntegerForKey("a", -1), -1);
    EXPECT_EQ(store()->getIntegerForKey("b", -1), 2);
    store()->deleteAll();
    restart();
    EXPECT_EQ(store()->getIntegerForKey("b", -1), -1);
    EXPECT_EQ(fileJson(), nlohmann::json::object());
}

}  // namespace
}  // namespace engine
