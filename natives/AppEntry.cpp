/*
 * Keeps the application object alive between calls.
 */
#include "natives/AppEntry.h"

#include <memory>
#include <string>

#include "Classes/GameApplication.h"
#include "engine/base/Log.h"

namespace {
std::unique_ptr<GameApplication> gApplication;
}

void androidAppInit(_JNIEnv*) {
    engine::log(engine::LogLevel::Debug, std::string("main: ") + __func__);
    // The new application is constructed before the assignment destroys the earlier one.
    gApplication = std::make_unique<GameApplication>();
}
