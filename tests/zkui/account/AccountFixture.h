#pragma once
// Tests of the account store against a real local API server (the process's one stand-in: the API
// base is fixed at its first use). The store is a process-wide singleton, so each test runs in its
// own process (ctest); a test that needs an account file writes it and has the store load it.
// The Java side answers a fixed device; registration answers id 42 with token "tok-42".
#include <sys/stat.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/AccountStore.h"
#include "Melvo/Classes/zkui/account/dialogs/SignInResultDialog.h"
#include "bridge/Melvo.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaCalls.h"
#include "framework/base/Json.h"
#include "framework/widget/LoadingLayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"
#include "tests/support/SentEvents.h"

namespace account_test {

using engine::test::LocalServer;
using engine::test::Reply;
using engine::test::SeenRequest;
using nlohmann::json;

// One API server for the whole process: the base URL is fixed at its first use.
using engine::test::apiServer;

inline std::string api(const std::string& path) { return "/api/" + path; }

struct CountingListener : zkui::AccountListener {
    void onAccountChanged() override {
        ++calls;
        if (onChanged) onChanged();
    }
    int calls = 0;
    std::function<void()> onChanged;
};

class AccountTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_GT(apiServer().port(), 0);
        apiServer().clearRequests();
        engine::JavaCalls::clearCalls();
        stats_test::clearSent();
        setJava(melvo::kMelvoClass, "getPackage", "com.example.game");
        setJava(melvo::kMelvoClass, "getCountry", "FR");
        setJava(melvo::kMelvoClass, "getTimeZone", "Europe/Paris");
        setJava(melvo::kMelvoClass, "getOsVersion", "14");
        setJava(melvo::kMelvoClass, "getModel", "Pixel 8");
        setJava(melvo::kMelvoClass, "getAdjustId", "adj-1");
        answerRegister(42, "tok-42");
    }

    static void answerRegister(int id, const std::string& token) {
        apiServer().route("POST", api("user/register"),
                          Reply::json(json{{"id", id}, {"token", token}, {"name", ""}, {"avatar", ""}, {"type", 0}}.dump()));
    }

    static std::vector<SeenRequest> requestsTo(const std::string& method, const std::string& path) {
        std::vector<SeenRequest> found;
        for (const SeenRequest& r : apiServer().requests())
            if (r.method == method && r.path == api(path)) found.push_back(r);
        return found;
    }
    // "METHOD path" of every request, in arrival order.
    static std::vector<std::string> requestLines() {
        std::vector<std::string> lines;
        for (const SeenRequest& r : apiServer().requests()) lines.push_back(r.method + " " + r.path);
        return lines;
    }

    static AccountStore* store() { return AccountStore::shared(); }

    // Before the store's first use: the account file it will read.
    static void writeAccountFile(const json& record) {
        ASSERT_TRUE(kavren::writeMsgPackFile(zkui::getAccountFile(), record));
    }
    static void writeAccountBytes(const std::string& bytes) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(bytes, zkui::getAccountFile()));
    }
    static json readAccountFile() { return kavren::parseMsgPackFile(zkui::getAccountFile()); }
    static unsigned accountFileMode() {
        struct stat info {};
        if (::stat(zkui::getAccountFile().c_str(), &info) != 0) return 0;
        return info.st_mode & 0777;
    }

    // A bound account (id 7, token "tok-7"), in the file and then read by the store.
    static void startBound(int type = zkui::kAccountGoogle) {
        writeAccountFile({{"id", 7}, {"token", "tok-7"}, {"name", "Ann"}, {"avatar", ""}, {"type", type}, {"ts", 100}});
        store()->loadData();
        ASSERT_EQ(store()->getToken(), "tok-7");
    }
    // A registered anonymous account.
    void startRegistered() {
        store()->signInAnonymously(nullptr);
        waitIdle();
        ASSERT_EQ(store()->getToken(), "tok-42");
        apiServer().clearRequests();
        engine::JavaCalls::clearCalls();
    }

    engine::Scene* scene() const { return director()->getRunningScene(); }
    bool loadingShown() const {
        return scene() && scene()->getChildByName(kavren::exp::LoadingLayer::kNodeName) != nullptr;
    }
    // Results of the sign-in result dialogs on the running scene, in arrival order.
    std::vector<int> shownResults() const {
        std::vector<int> results;
        if (!scene()) return results;
        for (engine::Node* child : scene()->getChildren())
            if (auto* dialog = dynamic_cast<zkui::SignInResultDialog*>(child)) results.push_back(dialog->getResult());
        return results;
    }

    static std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& sent : stats_test::sentTo("firebase")) names.push_back(sent.name);
        return names;
    }
    static json lastEventParams(const std::string& name) {
        json found;
        for (const auto& sent : stats_test::sentTo("firebase"))
            if (sent.name == name && sent.params) found = *sent.params;
        return found;
    }
    static size_t javaCallCount(const char* method) {
        return engine::JavaCalls::getCalls(melvo::kMelvoClass, method).size();
    }
};

}  // namespace account_test
