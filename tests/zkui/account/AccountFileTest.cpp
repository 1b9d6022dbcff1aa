/*
 * Checks how an account record is read from JSON, written back and kept in its MessagePack file.
 * The first two tests work on plain values; the others go through the store and its account file.
 * The store reads that file at its first use, so a test writes it beforehand or calls `loadData`
 * to have it read again.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/zkui/account/AccountFixture.h"

namespace account_test {
namespace {

TEST(AccountInfoTest, ReadsOnlyKeysOfTheRightKindAndWritesAllSix) {
    struct Case {
        const char* what;
        json input;
        zkui::AccountInfo expected;
    };
    zkui::AccountInfo full{7, "t", "Ann", "http://a/b.png", zkui::kAccountFacebook, 1700000000};
    // An id of 5000000000 does not fit and stays 0, while ts holds the same number. The float 3.9
    // is cut to 3.
    const Case cases[] = {
        {"all keys", json{{"id", 7}, {"token", "t"}, {"name", "Ann"}, {"avatar", "http://a/b.png"}, {"type", 1},
                         {"ts", 1700000000}},
         full},
        {"nothing", json::object(), {}},
        {"not an object", json::array({1, 2}), {}},
        {"wrong kinds", json{{"id", "7"}, {"token", 5}, {"name", nullptr}, {"type", "1"}, {"ts", true}}, {}},
        {"id out of range", json{{"id", 5000000000LL}, {"ts", 5000000000LL}}, {0, "", "", "", zkui::kAccountAnonymous, 5000000000LL}},
        {"float numbers", json{{"id", 3.9}, {"type", 3.0}}, {3, "", "", "", zkui::kAccountGoogle, 0}},
        {"unknown type kept as a number", json{{"type", 9}}, {0, "", "", "", zkui::AccountType(9), 0}},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so a field the input does not set must show its default.
        zkui::AccountInfo info;
        info.readFrom(c.input);
        EXPECT_EQ(info, c.expected) << c.what;
    }

    // Starting from a filled record shows what the cases above cannot: a rejected value keeps the
    // old one instead of resetting it.
    zkui::AccountInfo kept = full;
    kept.readFrom(json{{"token", 1}, {"name", "Bob"}});
    EXPECT_EQ(kept.token, "t");  // a key of another kind leaves the field as it was
    EXPECT_EQ(kept.name, "Bob");

    EXPECT_EQ(full.toJson(), (json{{"avatar", "http://a/b.png"}, {"id", 7}, {"name", "Ann"}, {"token", "t"},
                                   {"ts", 1700000000}, {"type", 1}}));
    full.clear();
    EXPECT_EQ(full, zkui::AccountInfo{});
}

TEST(AccountInfoTest, NamesAndProviderCodes) {
    struct Case {
        int type;
        const char* name;
        int platform;
    };
    // 4 and -1 lie just outside the known types 0 to 3 and fall back to the anonymous name and
    // code.
    const Case cases[] = {{0, "anonymous", 99}, {1, "facebook", 1}, {2, "apple", 50}, {3, "google", 51}, {4, "anonymous", 99},
                          {-1, "anonymous", 99}};
    for (const Case& c : cases) {
        EXPECT_STREQ(zkui::accountTypeName(c.type), c.name) << c.type;
        EXPECT_EQ(zkui::socialPlatformOf(c.type), c.platform) << c.type;
    }
}

class AccountFileTest : public AccountTest {};

TEST_F(AccountFileTest, AMapWithoutTsInAnyOrderReadsWithTsZero) {
    // Keys deliberately not in sorted order: the hand-made map starts with "type".
    json record = {{"type", 3}, {"token", "tok-9"}, {"id", 9}, {"name", "Zoe"}, {"avatar", "http://x/y"}};
    std::vector<uint8_t> bytes = json::to_msgpack(record);
    writeAccountBytes(std::string(bytes.begin(), bytes.end()));
    const zkui::AccountInfo* info = store()->getAccountInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(*info, (zkui::AccountInfo{9, "tok-9", "Zoe", "http://x/y", zkui::kAccountGoogle, 0}));
    EXPECT_FALSE(store()->isGuest());
    EXPECT_EQ(store()->getAccountId(), 9);
}

TEST_F(AccountFileTest, UnreadableFilesLeaveNoRecordAndRegistrationStartsAnew) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<uint8_t> trailing = json::to_msgpack(json{{"id", 1}, {"token", "t"}});
    // One byte after a complete map: the reader has to reject the leftover, not stop quietly where
    // the map ends.
    trailing.push_back(0xc0);
    const Case cases[] = {
        {"empty", ""},
        {"not MessagePack", "{\"id\":1,\"token\":\"t\"}"},
        {"cut short", std::string("\x82\xa2id\x01\xa5tok", 9)},
        {"something after the map", std::string(trailing.begin(), trailing.end())},
        {"not a map", std::string("\x92\x01\x02", 3)},
    };
    for (const Case& c : cases) {
        writeAccountBytes(c.bytes);
        // A new capture per case, so the message must come from this load and not from an earlier
        // one.
        engine::LogCapture log;
        store()->loadData();
        EXPECT_EQ(store()->getAccountInfo(), nullptr) << c.what;
        EXPECT_TRUE(store()->isGuest()) << c.what;
        EXPECT_TRUE(log.contains("failed to parse account file")) << c.what;
    }
    // With no record there is no token, so signing in has to register, and the new account
    // replaces the unreadable file.
    bool ok = false;
    store()->signInAnonymously([&](bool result) { ok = result; });
    waitIdle();
    EXPECT_TRUE(ok);
    EXPECT_EQ(requestsTo("POST", "user/register").size(), 1u);
    EXPECT_EQ(readAccountFile()["token"], "tok-42");
}

TEST_F(AccountFileTest, NoFileMeansNoRecordAndNothingLogged) {
    // The words sought below are part of the parse failure message, so a missing file must not be
    // reported like a broken one.
    engine::LogCapture log;
    EXPECT_EQ(store()->getAccountInfo(), nullptr);
    EXPECT_EQ(store()->getAccountId(), 0);
    EXPECT_EQ(store()->getToken(), "");
    EXPECT_FALSE(log.contains("account file"));
    store()->saveData();  // nothing to save
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(zkui::getAccountFile()));
}

TEST_F(AccountFileTest, SavedFileIsTheSortedMapWithSmallestIntegers) {
    startBound();
    store()->saveData();
    engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(zkui::getAccountFile());
    std::vector<uint8_t> bytes(data.getBytes(), data.getBytes() + data.getSize());
    // `json` objects keep their keys sorted and `to_msgpack` picks the shortest integer form, so
    // this gives the exact bytes expected. The ts is still the 100 that was loaded: saving does
    // not stamp a new time.
    EXPECT_EQ(bytes, json::to_msgpack(json{{"avatar", ""}, {"id", 7}, {"name", "Ann"}, {"token", "tok-7"},
                                           {"ts", 100}, {"type", 3}}));
    EXPECT_EQ(bytes[0], 0x86);  // a map of six
    EXPECT_EQ(accountFileMode(), 0600u);
}

}  // namespace
}  // namespace account_test
