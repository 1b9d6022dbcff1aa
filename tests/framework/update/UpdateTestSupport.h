#pragma once
// The update notice against the test process's API stand-in: its answer to "checkUpdate", the
// kit's dialog made by the factory home registers, and what is on the running scene.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Melvo/Classes/zkui/dialog/UpdateDialog.h"
#include "engine/platform/JavaCalls.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/base/Kavren.h"
#include "framework/update/UpdateChecker.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"

namespace update_test {

using nlohmann::json;

inline json button(const std::string& title, const std::string& action) { return {{"title", title}, {"action", action}}; }

// A message of `buttons` buttons: "update", "openUrl" to https://example.org/news, then "skip".
inline json message(int buttons, json id = 7) {
    json result = {{"title", "A new version"}, {"msg", "Fresh pictures are waiting for you."}};
    if (!id.is_null()) result["id"] = id;
    json list = json::array();
    const json all[] = {button("Update", "update"),
                        {{"title", "News"}, {"action", "openUrl"}, {"url", "https://example.org/news"}},
                        button("Skip", "skip")};
    for (int i = 0; i < buttons && i < 3; ++i) list.push_back(all[i]);
    result["buttons"] = list;
    return result;
}

inline void answerWith(const engine::test::Reply& reply) {
    engine::test::apiServer().route("GET", "/api/checkUpdate", reply);
}
inline void answerWith(const json& answer) { answerWith(engine::test::Reply::json(answer.dump())); }

inline size_t checkRequests() {
    size_t n = 0;
    for (const auto& seen : engine::test::apiServer().requests()) n += seen.path == "/api/checkUpdate";
    return n;
}

// The factory as home registers it.
inline kavren::BaseUpdateDialog* makeKitDialog() { return kavren::create<zkui::UpdateDialog>(0.0f); }

inline std::vector<zkui::UpdateDialog*> dialogsOn(engine::Node* scene) {
    std::vector<zkui::UpdateDialog*> found;
    if (!scene) return found;
    for (engine::Node* child : scene->getChildren())
        if (auto* dialog = dynamic_cast<zkui::UpdateDialog*>(child)) found.push_back(dialog);
    return found;
}

inline int skippedId() { return engine::PreferenceStore::getInstance()->getIntegerForKey("skip_update", -1); }

}  // namespace update_test
