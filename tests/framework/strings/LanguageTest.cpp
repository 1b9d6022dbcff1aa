/*
 * Checks how the current language is found, what is derived from it and how a change spreads. The
 * first `getLang` takes the stored choice, or else the device value, and keeps that raw value;
 * support is judged against the list when the language is asked for. Tests therefore set the
 * preference and the device before anything resolves, and use `setLang` afterwards. A real change
 * is stored, reloads the string tables, marks the user information dirty and then calls the
 * listeners in the order of their registration.
 */
#include <stdexcept>
#include <vector>

#include "framework/neighbours/UserInfoTracker.h"
#include "tests/framework/strings/StringsTestSupport.h"

namespace kavren::test {
namespace {

using LanguageTest = StringsTest;

// --- resolution: one process per case, so the cache starts unresolved ---

struct ResolveCase {
    const char* name;
    int stored;  // -1: no stored choice
    int device;
    int expectedLang;
    const char* expectedCode;
};
// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

class LanguageResolveTest : public StringsTest, public ::testing::WithParamInterface<ResolveCase> {};

// Preference and device are set before the first `getLang`, because a value set after it would not
// be seen.
TEST_P(LanguageResolveTest, StoredChoiceElseDeviceLanguageCountsOnlyWhenSupported) {
    const ResolveCase& c = GetParam();
    // A row with -1 must leave the key missing. Storing -1 would make it a choice and hide the
    // fallback to the device.
    if (c.stored != -1) engine::PreferenceStore::getInstance()->setIntegerForKey(kLangPreferenceKey, c.stored);
    setDeviceLanguage(c.device);
    EXPECT_EQ(getLang(), c.expectedLang);
    EXPECT_EQ(getLanguageCode(), c.expectedCode);
    // Resolving reads the preference but never writes it.
    EXPECT_EQ(storedLang(-1), c.stored);
}

// An unsupported choice does not hand over to the device. In "StoredUnsupportedSlovak" the stored
// 38 wins over the device's 2, then fails the support check and ends as 0, not as French.
const ResolveCase kResolveCases[] = {
    {"DeviceFrench", -1, 2, 2, "fr"},
    {"DeviceTraditionalChinese", -1, 20, 20, "zh_TW"},
    {"DeviceArabicNotInDefaultList", -1, 12, 0, "en"},
    {"StoredJapaneseOverDevice", 9, 2, 9, "ja"},
    {"StoredUnsupportedSlovak", 38, 2, 0, "en"},
    {"StoredEnglishOverDevice", 0, 7, 0, "en"},
};
// GoogleTest wants the generated names to be unique and made of letters, digits and underscores,
// which binds the `name` column.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageResolveTest, ::testing::ValuesIn(kResolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageTest, DefaultSupportedListIsTheFourteenValuesInDialogOrder) {
    // Comparing vectors checks the order too, so moving an entry fails just as dropping one does.
    EXPECT_EQ(getSupportedLangs(), (std::vector<int>{0, 7, 9, 4, 31, 2, 8, 11, 5, 3, 6, 14, 20, 1}));
}

// The support check falls back to 0 without replacing the cached 12. Once the list holds 12, the
// same cached value gives Arabic, although the device now says 2.
TEST_F(LanguageTest, UnsupportedDeviceValueStaysCachedUntilTheListHoldsIt) {
    setDeviceLanguage(12);
    EXPECT_EQ(getLang(), 0);
    // A later device change is not seen: the raw value was cached at the first resolution.
    setDeviceLanguage(2);
    setSupportedLangs({0, 12});
    EXPECT_EQ(getLang(), 12);
    EXPECT_EQ(getLanguageCode(), "ar");
}

// Being supported and having a code are separate matters: `getLang` returns 10 unchanged while the
// three code functions fall back to "en".
TEST_F(LanguageTest, SupportedValueWithoutCodeSpeaksEnglishCodes) {
    setSupportedLangs({0, 10});
    setDeviceLanguage(10);
    EXPECT_EQ(getLang(), 10);
    EXPECT_EQ(getLanguageCode(), "en");
    EXPECT_EQ(getTALanguageCode(), "en");
    EXPECT_EQ(getFeedbackLang(), "en");
}

// --- codes, names and files ---

TEST_F(LanguageTest, VendorAndFeedbackCodesFollowTheResolvedLanguage) {
    struct Case {
        int lang;
        const char* code;
        const char* ta;
        const char* feedback;
    };
    // The three code functions differ for Chinese: 20 gives "zh_TW", "zh-Hant" and "zh", so the
    // feedback code no longer tells the two scripts apart.
    const Case cases[] = {
        {1, "zh", "zh-Hans", "zh"},    {20, "zh_TW", "zh-Hant", "zh"}, {9, "ja", "ja", "ja"},
        {2, "fr", "fr", "fr"},         {31, "rm", "rm", "rm"},
        {12, "en", "en", "en"},  // not supported: resolves to English
    };
    // Starts from English, so the first row is already a real change.
    setDeviceLanguage(0);
    for (const Case& c : cases) {
        setLang(c.lang);
        SCOPED_TRACE(c.lang);
        EXPECT_EQ(getLanguageCode(), c.code);
        EXPECT_EQ(getTALanguageCode(), c.ta);
        EXPECT_EQ(getFeedbackLang(), c.feedback);
    }
}

// Both lookups go by the value passed in, not by the current language or the supported list: 24,
// 32 and 38 are outside the default list and still have a name and a file.
TEST_F(LanguageTest, NativeNamesAndStringFilesFromTheTable) {
    struct Case {
        int lang;
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {0, "English", "i18n/en.json"},
        {7, "P\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", "i18n/ru.json"},  // Latin P, then Cyrillic
        {9, "日本語", "i18n/ja.json"},
        {20, "繁體中文", "i18n/zh_TW.json"},
        {24, "Bahasa melayu", "i18n/ms.json"},
        {32, "Filipino", "i18n/fil.json"},
        {38, "Jazyk", "i18n/sk.json"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getLangName(c.lang), c.name) << c.lang;
        EXPECT_EQ(getLanguageResFile(c.lang), c.file) << c.lang;
    }
    EXPECT_EQ(getLangName(7)[0], 'P');
}

// The two lookups treat an unknown value differently. Code that shows a name has to pass a value
// with a row or catch the exception, while the file lookup accepts any of these integers.
TEST_F(LanguageTest, ValuesWithoutRowHaveNoNameAndReadTheEnglishFile) {
    for (int value : {-1, 10, 18, 19, 39, 1000}) {
        EXPECT_THROW(getLangName(value), std::out_of_range) << value;
        EXPECT_EQ(getLanguageResFile(value), "i18n/en.json") << value;
    }
}

TEST_F(LanguageTest, NunitoLanguageSetIsFixed) {
    const int nunito[] = {0, 2, 3, 4, 5, 6, 7, 10, 11, 13, 14, 15, 16, 17, 18, 19, 24, 27, 28, 30, 32, 34, 35};
    std::vector<int> covered;
    // The scan runs past both ends and collects in ascending order, so the comparison finds a
    // missing value as well as an extra one. Values 10, 18 and 19 belong to the set although they
    // have no name.
    for (int value = -2; value <= 40; ++value)
        if (isSupportedByNunito(value)) covered.push_back(value);
    EXPECT_EQ(covered, std::vector<int>(std::begin(nunito), std::end(nunito)));
}

// --- setLang ---

class CountingListener : public LanguageChangeListener {
public:
    // Counts before running the hook, so a call is recorded even if the hook starts a nested pass.
    void onLanguageChanged() override {
        ++calls;
        if (onChanged) onChanged();
    }
    int calls = 0;
    // May stay empty, in which case the listener just counts. Tests also replace it between two
    // passes.
    std::function<void()> onChanged;
};

class SetLangTest : public StringsTest {
protected:
    void SetUp() override {
        StringsTest::SetUp();
        // A language change marks the device information dirty (and uploads when it can).
        engine::PreferenceStore::getInstance()->setBoolForKey(UserInfoTracker::kDirtyKey, false);
    }
    // The default is true, so a missing key reads as dirty. A false result proves that the key is
    // still stored as `SetUp` left it.
    static bool userInfoDirty() {
        return engine::PreferenceStore::getInstance()->getBoolForKey(UserInfoTracker::kDirtyKey, true);
    }
};

// Follows one real change, from 0 to 2, through all its effects.
TEST_F(SetLangTest, SwitchStoresFlushesReloadsAndTellsEveryone) {
    useStringFolder("game");
    setDeviceLanguage(0);
    loadStrings();
    CountingListener listener;
    registerLanguageChangeListener(&listener);
    int textSeenByListener = 0;
    // Adds 1 when the French text is already in place at the time of the call. A listener told too
    // early would leave the sum at 0.
    listener.onChanged = [&] { textSeenByListener += L_STR("OVERRIDDEN") == "jeu fr"; };

    setLang(2);

    EXPECT_EQ(getLang(), 2);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(textSeenByListener, 1);  // tables reloaded before the listeners hear of it
    EXPECT_TRUE(userInfoDirty());
    // Flushed: a fresh store reads the choice back from the file.
    engine::PreferenceStore::destroyInstance();
    EXPECT_EQ(storedLang(), 2);
    removeLanguageChangeListener(&listener);
}

// The device already gives 2, so `setLang(2)` ends before it stores anything. The -100 is the
// default of `storedLang` and means that the key is still missing.
TEST_F(SetLangTest, CurrentValueChangesNothing) {
    setDeviceLanguage(2);
    CountingListener listener;
    registerLanguageChangeListener(&listener);
    setLang(2);
    EXPECT_EQ(listener.calls, 0);
    EXPECT_FALSE(userInfoDirty());
    EXPECT_EQ(storedLang(), -100);
    removeLanguageChangeListener(&listener);
}

// `setLang` stores the value it was given but compares with the resolved one. After 12 the current
// language is 0, so the later `setLang(0)` counts as no change and leaves 12 in the store.
TEST_F(SetLangTest, UnsupportedValueIsStoredAndToldThenEnglishIsAlreadyCurrent) {
    useStringFolder("game");
    setDeviceLanguage(2);
    loadStrings();
    ASSERT_EQ(L_STR("OVERRIDDEN"), "jeu fr");
    CountingListener listener;
    registerLanguageChangeListener(&listener);

    setLang(12);
    EXPECT_EQ(getLang(), 0);
    EXPECT_EQ(storedLang(), 12);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(userInfoDirty());
    EXPECT_EQ(L_STR("OVERRIDDEN"), "game en");  // the current table stays empty

    setLang(0);  // resolves to 0 already
    EXPECT_EQ(storedLang(), 12);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(userInfoDirty());
    removeLanguageChangeListener(&listener);
}

// --- listeners ---

TEST_F(SetLangTest, ListenersHearInOrderAndDuplicatesHearTwice) {
    setDeviceLanguage(0);
    std::vector<char> heard;
    CountingListener a, b;
    a.onChanged = [&] { heard.push_back('a'); };
    b.onChanged = [&] { heard.push_back('b'); };
    registerLanguageChangeListener(&a);
    registerLanguageChangeListener(&b);
    registerLanguageChangeListener(&a);
    setLang(2);
    EXPECT_EQ(heard, (std::vector<char>{'a', 'b', 'a'}));

    heard.clear();
    removeLanguageChangeListener(&a);  // the first occurrence only
    // Uses a third language because `setLang(2)` would now be the current value and start no pass.
    setLang(4);
    EXPECT_EQ(heard, (std::vector<char>{'b', 'a'}));
    removeLanguageChangeListener(&a);
    removeLanguageChangeListener(&b);
}

// A pass calls the listeners that were registered when it began and have stayed so. The first
// listener changes the list under the running pass, and the second `setLang` shows what the list
// has become.
TEST_F(SetLangTest, ChangesDuringAPassTakeEffectSafely) {
    setDeviceLanguage(0);
    CountingListener first, removed, added, readded;
    // Lives on the heap because it has to die in the middle of the pass, while its entry is still
    // due.
    auto* destroyed = new CountingListener();
    first.onChanged = [&] {
        removeLanguageChangeListener(&removed);
        delete destroyed;  // leaves the list as it dies
        destroyed = nullptr;
        registerLanguageChangeListener(&added);
        // The same address is back in the list before its turn comes. It still counts as a new
        // registration, so looking for the address alone would wrongly call it in this pass.
        removeLanguageChangeListener(&readded);
        registerLanguageChangeListener(&readded);
    };
    registerLanguageChangeListener(&first);
    registerLanguageChangeListener(&removed);
    registerLanguageChangeListener(destroyed);
    registerLanguageChangeListener(&readded);

    setLang(2);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(removed.calls, 0);
    EXPECT_EQ(added.calls, 0);
    EXPECT_EQ(readded.calls, 0);  // registered anew during the pass

    // With the hook left in place, the second pass would register `added` twice and take `readded`
    // out again before its turn.
    first.onChanged = nullptr;
    setLang(4);
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(removed.calls, 0);
    EXPECT_EQ(added.calls, 1);
    EXPECT_EQ(readded.calls, 1);
    for (auto* l : {&first, &added, &readded}) removeLanguageChangeListener(l);
}

// The switch to 4 runs a full pass inside the first one: `switcher` and `other` are called, then
// the outer pass goes on and calls `other` again. Both end at two calls, and `other` finds
// language 4 in both of them.
TEST_F(SetLangTest, ListenerThatSwitchesLanguageAgainRunsANestedPass) {
    setDeviceLanguage(0);
    CountingListener switcher, other;
    switcher.onChanged = [&] {
        if (getLang() == 2) setLang(4);
    };
    registerLanguageChangeListener(&switcher);
    registerLanguageChangeListener(&other);
    setLang(2);
    EXPECT_EQ(getLang(), 4);
    EXPECT_EQ(switcher.calls, 2);
    EXPECT_EQ(other.calls, 2);
    EXPECT_TRUE(userInfoDirty());
    removeLanguageChangeListener(&switcher);
    removeLanguageChangeListener(&other);
}

}  // namespace
}  // namespace kavren::test
