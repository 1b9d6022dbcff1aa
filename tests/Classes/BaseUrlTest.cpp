#include <cstdlib>
#include <string>

#include "Classes/AppConfig.h"
#include "engine/base/Log.h"
#include "gtest/gtest.h"

namespace {

const std::string kBuiltIn = "https://" GAME_API_HOST "/api/";

TEST(BaseUrlTest, BuiltInAddressIsSecureAndEndsWithApi) {
    EXPECT_EQ(resolveBaseUrl(nullptr), kBuiltIn);
    EXPECT_EQ(resolveBaseUrl(""), kBuiltIn);
    EXPECT_EQ(kBuiltIn.rfind("https://", 0), 0u);
    EXPECT_TRUE(kBuiltIn.ends_with("/api/"));
}

struct OverrideCase {
    const char* text;
    const char* expected;  // null: refused, the built-in address stays
};

TEST(BaseUrlTest, OverridesAcceptedOnlyWhenSecureOrLoopback) {
    const OverrideCase cases[] = {
        {"https://api.other.example/api/", "https://api.other.example/api/"},
        {"https://api.other.example:8443/v2/api", "https://api.other.example:8443/v2/api/"},
        {"HTTPS://Api.Other.Example/api/", "https://Api.Other.Example/api/"},
        {"http://127.0.0.1:8080/api/", "http://127.0.0.1:8080/api/"},
        {"http://127.255.0.9/api/", "http://127.255.0.9/api/"},
        {"http://localhost:5000/api/", "http://localhost:5000/api/"},
        {"http://LocalHost/api/", "http://LocalHost/api/"},
        {"http://[::1]:9000/api/", "http://[::1]:9000/api/"},
        {"http://localhost", "http://localhost/"},
        {"http://api.other.example/api/", nullptr},
        {"http://128.0.0.1/api/", nullptr},
        {"http://127.0.0.1.evil.example/api/", nullptr},
        {"http://localhost.evil.example/api/", nullptr},
        {"http://localhost@evil.example/api/", nullptr},
        {"http://evil.example@localhost/api/", nullptr},
        {"http://0127.0.0.1/api/", nullptr},
        {"http://127.0.0.256/api/", nullptr},
        {"http://127.0.0/api/", nullptr},
        {"http://127.1/api/", nullptr},
        {"http://[::2]/api/", nullptr},
        {"http://[::1/api/", nullptr},
        {"http://localhost:0/api/", nullptr},
        {"http://localhost:99999/api/", nullptr},
        {"http://localhost:/api/", nullptr},
        {"ftp://localhost/api/", nullptr},
        {"localhost:8080/api/", nullptr},
        {"https:///api/", nullptr},
        {"https://api.other.example/api/?debug=1", nullptr},
        {"https://api.other.example/api/#x", nullptr},
        {"https://api other.example/api/", nullptr},
        {"https://api.other.example/api/\n", nullptr},
    };
    for (const OverrideCase& c : cases) {
        engine::LogCapture log;
        std::string url = resolveBaseUrl(c.text);
        if (c.expected) {
            EXPECT_EQ(url, c.expected) << c.text;
            EXPECT_FALSE(log.contains("ignored")) << c.text;
        } else {
            EXPECT_EQ(url, kBuiltIn) << c.text;
            EXPECT_TRUE(log.contains("GAME_API_BASE_URL ignored")) << c.text;
        }
    }
}

TEST(BaseUrlTest, LoopbackHosts) {
    for (const char* host : {"127.0.0.1", "127.10.20.30", "localhost", "LOCALHOST", "[::1]"})
        EXPECT_TRUE(isLoopbackHost(host)) << host;
    for (const char* host : {"", "127.0.0.01", "1.127.0.0", "127.0.0.1.", "::1", "[::1", "localhost.", "10.0.0.1"})
        EXPECT_FALSE(isLoopbackHost(host)) << host;
}

// kBaseUrl reads the environment at its first use: one process per test (as ctest runs them).
class BaseUrlEnvironmentTest : public ::testing::Test {
protected:
    void TearDown() override { ::unsetenv("GAME_API_BASE_URL"); }
};

TEST_F(BaseUrlEnvironmentTest, LoopbackOverrideSetBeforeFirstUseWins) {
    ::setenv("GAME_API_BASE_URL", "http://127.0.0.1:8123/api/", 1);
    EXPECT_EQ(kBaseUrl.str(), "http://127.0.0.1:8123/api/");
    EXPECT_EQ(kBaseUrl + "user/register", "http://127.0.0.1:8123/api/user/register");
    // Read once: a later change is not seen.
    ::setenv("GAME_API_BASE_URL", "http://localhost:9/api/", 1);
    const std::string& again = kBaseUrl;
    EXPECT_EQ(again, "http://127.0.0.1:8123/api/");
}

TEST_F(BaseUrlEnvironmentTest, RemotePlainHttpOverrideIsIgnoredWithALogLine) {
    ::setenv("GAME_API_BASE_URL", "http://api.other.example/api/", 1);
    engine::LogCapture log;
    EXPECT_TRUE(kBaseUrl == kBuiltIn);
    EXPECT_TRUE(log.contains("plain http is accepted only for loopback hosts"));
}

TEST_F(BaseUrlEnvironmentTest, WithoutOverrideTheBuiltInAddress) {
    ::unsetenv("GAME_API_BASE_URL");
    EXPECT_EQ(std::string(kBaseUrl.c_str()), kBuiltIn);
}

}  // namespace
