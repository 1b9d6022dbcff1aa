#pragma once
// Shared by the storage tests: the "Db_error" reports seen so far (read from the recorded vendor
// calls of the analytics facade), raw bytes written into the writable folder, and a small
// database with one table.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/Melvo.h"
#include "engine/platform/JavaCalls.h"
#include "framework/storage/BaseDbHelper.h"
#include "tests/support/EngineTest.h"

namespace storage_test {

// Parameters of every event `name` sent so far, in order.
inline std::vector<nlohmann::json> eventsNamed(const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& call : engine::JavaCalls::getCalls(melvo::kMelvoClass, "onFirebaseEvent")) {
        if (call.args.empty() || std::get<std::string>(call.args[0]) != name) continue;
        out.push_back(call.args.size() > 1 ? nlohmann::json::parse(std::get<std::string>(call.args[1]))
                                           : nlohmann::json());
    }
    return out;
}

inline std::vector<nlohmann::json> dbErrors() { return eventsNamed("Db_error"); }

inline std::vector<std::string> dbErrorTypes() {
    std::vector<std::string> types;
    for (const auto& e : dbErrors()) types.push_back(e.value("type", ""));
    return types;
}

inline void writeRawFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// One table "t (id INTEGER PRIMARY KEY, name TEXT, data BLOB)"; counts the version step's calls.
class TestDb : public kavren::BaseDbHelper {
public:
    explicit TestDb(int version) : BaseDbHelper(version) {}
    int creates = 0;
    std::vector<int> updates;

protected:
    void createTables() override {
        ++creates;
        execSql("CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, name TEXT, data BLOB);");
    }
    void updateTables(int storedVersion) override { updates.push_back(storedVersion); }
};

class StorageTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::JavaCalls::clearCalls();
    }
};

}  // namespace storage_test
