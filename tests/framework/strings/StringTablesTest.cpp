/*
 * Checks how texts are loaded from JSON files and looked up by key. A load fills a table for the
 * current language and one for English, each from the shared melvo file, then the game file, then
 * the extra folder if one is set. `L_STR` asks the current table, the English one, the separate
 * extra table and finally returns the key itself. The tests choose folder and language first,
 * load, and then compare what `L_STR` gives.
 */
#include <string>

#include "tests/framework/strings/StringsTestSupport.h"

namespace kavren::test {
namespace {

using StringTablesTest = StringsTest;

struct LookupCase {
    const char* name;
    const char* folder;  // under tests/data/framework/strings/
    int lang;
    const char* key;
    const char* expected;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class StringLoadOrderTest : public StringsTest, public ::testing::WithParamInterface<LookupCase> {};

// The folder has to be chosen before the language, because a change of language loads the tables
// at once.
TEST_P(StringLoadOrderTest, LaterFilesOverrideEarlierKeysAndOnlyNonEmptyTextsCount) {
    const LookupCase& c = GetParam();
    useStringFolder(c.folder);
    setLang(c.lang);
    loadStrings();  // also when the language was current already
    EXPECT_EQ(L_STR(c.key), c.expected);
}

// The rows separate the layers. For French, "ONLY_EN" is missing from the current table and comes
// from the English one, and "KEEP_MELVO" shows that an empty game text does not wipe out the
// shared one. The broken German file leaves nothing behind, so "OVERRIDDEN" comes out as "game
// en".
const LookupCase kLookupCases[] = {
    {"EnglishGameOverridesMelvo", "game", 0, "OVERRIDDEN", "game en"},
    {"EnglishMelvoOnlyKey", "game", 0, "MELVO_OK", "OK"},
    {"EnglishNumberIsSkipped", "game", 0, "NUMBER", "NUMBER"},
    {"EnglishEmptyIsSkipped", "game", 0, "EMPTY", "EMPTY"},
    {"FrenchGameOverridesMelvo", "game", 2, "OVERRIDDEN", "jeu fr"},
    {"FrenchEmptyTextKeepsMelvo", "game", 2, "KEEP_MELVO", "melvo garde"},
    {"FrenchMelvoOnlyKey", "game", 2, "MELVO_OK", "D'accord"},
    {"FrenchAccentsKept", "game", 2, "ACCENT", "Été"},
    {"FrenchMissingKeyShowsEnglish", "game", 2, "ONLY_EN", "Only English"},
    {"FrenchMissingKeyShowsSharedEnglish", "game", 2, "SHARED", "shared en"},
    {"FrenchArrayIsSkipped", "game", 2, "NOT_TEXT", "NOT_TEXT"},
    {"JapaneseMissingFileReadsJp", "game", 9, "OVERRIDDEN", "ゲーム jp"},
    {"JapaneseMissingMelvoFileReadsJp", "game", 9, "MELVO_OK", "はい"},
    {"JapaneseEmptyFileReadsJp", "ja_empty", 9, "OVERRIDDEN", "ゲーム jp"},
    {"GermanBrokenFileAddsNothing", "game", 4, "OVERRIDDEN", "game en"},
    {"UnknownKeyIsItself", "game", 2, "NO SUCH KEY %d", "NO SUCH KEY %d"},
};
INSTANTIATE_TEST_SUITE_P(Cases, StringLoadOrderTest, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No folder is laid over the packed files here, so this reads the real English table.
TEST_F(StringTablesTest, PackedEnglishTableHasTheVersionLabel) {
    setDeviceLanguage(0);
    loadStrings();
    EXPECT_EQ(L_STR("VERSION"), "Version");
}

// All three calls share one table: the two failures leave it as the French file filled it, which
// is why the size is still 2.
TEST_F(StringTablesTest, LoadStringFileReportsWhatItCouldRead) {
    useStringFolder("game");
    StringTable table;
    EXPECT_TRUE(loadStringFile("i18n/fr.json", table));
    EXPECT_FALSE(loadStringFile("i18n/de.json", table));   // broken
    EXPECT_FALSE(loadStringFile("i18n/none.json", table));  // missing
    EXPECT_EQ(table.size(), 2u);  // OVERRIDDEN and ACCENT; the empty and the array are skipped
    EXPECT_EQ(table.at("ACCENT"), "Été");

    StringTable melvo;
    // Reads the shared layer alone, hence "melvo fr" where the full lookup would give "jeu fr".
    loadMelvoStrings(2, melvo);
    EXPECT_EQ(melvo.at("OVERRIDDEN"), "melvo fr");
}

// Guards the jp fallback against two shortcuts. Replacing the first "ja.json" in the path would
// change the folder name, and testing for the ending would turn "ninja.json" into "ninjp.json", a
// file put here to catch exactly that.
TEST_F(StringTablesTest, OnlyAFileNamedJaJsonFallsBackToJp) {
    auto* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory("ja.json.d"));
    ASSERT_TRUE(files->writeStringToFile(R"({"K": "jp file"})", "ja.json.d/jp.json"));
    ASSERT_TRUE(files->writeStringToFile(R"({"K": "ninjp"})", "ninjp.json"));
    StringTable table;
    // The folder name keeps its text; only the file name changes.
    EXPECT_TRUE(loadStringFile(writablePath() + "ja.json.d/ja.json", table));
    EXPECT_EQ(table.at("K"), "jp file");
    // Emptied so that the last check speaks for the second call alone.
    table.clear();
    EXPECT_FALSE(loadStringFile(writablePath() + "ninja.json", table));
    EXPECT_TRUE(table.empty());
}

// "ACCENT" exists in French but not in English. If the reload added to the old table, the French
// text would still show up after the switch.
TEST_F(StringTablesTest, ReloadForgetsKeysOfTheOldLanguage) {
    useStringFolder("game");
    setDeviceLanguage(2);
    loadStrings();
    ASSERT_EQ(L_STR("ACCENT"), "Été");
    setLang(0);
    EXPECT_EQ(L_STR("ACCENT"), "ACCENT");
    EXPECT_EQ(L_STR("OVERRIDDEN"), "game en");
}

// --- extra folder ---

TEST_F(StringTablesTest, ExtraFolderOverridesBothTablesAtOnceAndStaysForReloads) {
    useStringFolder("game");
    setDeviceLanguage(2);
    loadStrings();
    // Takes effect without a call to `loadStrings`: the folder's texts are laid over both the
    // current and the English table.
    setExtraStringTableDir("framework/strings/event_a");
    EXPECT_EQ(getExtraStringTableDir(), "framework/strings/event_a");
    EXPECT_EQ(L_STR("EVENT_TITLE"), "Événement A");  // current table
    EXPECT_EQ(L_STR("FROM_A"), "only A");            // default table
    EXPECT_EQ(L_STR("OVERRIDDEN"), "jeu fr");         // French still wins over English

    setLang(0);  // the extra folder takes part in every load
    EXPECT_EQ(L_STR("EVENT_TITLE"), "Event A");
    // The same key gave "jeu fr" a moment ago. The folder overrides it in English alone, and that
    // table is now the one asked first.
    EXPECT_EQ(L_STR("OVERRIDDEN"), "event a en");
}

// A new folder is merged over what is there, so "FROM_A" outlives the switch. `loadStrings` builds
// the tables afresh with the folder now set, and the key is gone.
TEST_F(StringTablesTest, SwitchingFoldersKeepsOldKeysUntilTheNextLoad) {
    useStringFolder("game");
    setDeviceLanguage(0);
    loadStrings();
    setExtraStringTableDir("framework/strings/event_a");
    setExtraStringTableDir("framework/strings/event_b");
    EXPECT_EQ(L_STR("EVENT_TITLE"), "Event B");
    EXPECT_EQ(L_STR("FROM_A"), "only A");

    loadStrings();
    EXPECT_EQ(L_STR("EVENT_TITLE"), "Event B");
    EXPECT_EQ(L_STR("FROM_A"), "FROM_A");
}

TEST_F(StringTablesTest, SameFolderAgainReadsNothingAndEmptyFolderLoadsNothing) {
    setDeviceLanguage(0);
    loadStrings();
    auto* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory("event/i18n"));
    ASSERT_TRUE(files->writeStringToFile(R"({"EV": "first"})", "event/i18n/en.json"));
    const std::string dir = writablePath() + "event";
    setExtraStringTableDir(dir);
    ASSERT_EQ(L_STR("EV"), "first");

    // Changes the file behind the table's back, so the texts tell whether the folder was read
    // again.
    ASSERT_TRUE(files->writeStringToFile(R"({"EV": "second"})", "event/i18n/en.json"));
    setExtraStringTableDir(dir);
    EXPECT_EQ(L_STR("EV"), "first");

    // Forgets the folder without taking its texts out. That also makes the next call with `dir` a
    // change, which is how a test gets the new content read.
    setExtraStringTableDir("");
    EXPECT_EQ(getExtraStringTableDir(), "");
    EXPECT_EQ(L_STR("EV"), "first");  // nothing removed
    setExtraStringTableDir(dir);      // a change again: read anew
    EXPECT_EQ(L_STR("EV"), "second");
}

// --- extra table ---

TEST_F(StringTablesTest, ExtraTableIsTheLastResortBeforeTheKey) {
    useStringFolder("game");
    setDeviceLanguage(2);
    loadStrings();
    // "X" is found nowhere else and so shows through, while the other known keys keep their own
    // texts. The empty "E" is skipped, as in the files.
    EXPECT_TRUE(loadExtraStringTable(R"({"OVERRIDDEN": "extra", "ONLY_EN": "extra", "X": "x", "E": ""})"));
    EXPECT_EQ(L_STR("OVERRIDDEN"), "jeu fr");
    EXPECT_EQ(L_STR("ONLY_EN"), "Only English");
    EXPECT_EQ(L_STR("X"), "x");
    EXPECT_EQ(L_STR("E"), "E");

    loadStrings();  // the extra table survives reloads
    EXPECT_EQ(L_STR("X"), "x");
    clearExtraStringTable();
    EXPECT_EQ(L_STR("X"), "X");
}

// The result says whether the text was valid JSON, not whether it held any strings: "42" and "{}"
// return true and add nothing.
TEST_F(StringTablesTest, ExtraTableTextMustParse) {
    struct Case {
        const char* text;
        bool parsed;
    };
    const Case cases[] = {
        {"", false}, {"{broken", false}, {"\"\xff\"", false}, {"[\"a\", \"b\"]", true}, {"{}", true}, {"42", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loadExtraStringTable(c.text), c.parsed) << c.text;
    }
    // Array elements have no keys: nothing came in under "0" or "1".
    EXPECT_EQ(L_STR("0"), "0");
    EXPECT_EQ(L_STR("1"), "1");
}

}  // namespace
}  // namespace kavren::test
