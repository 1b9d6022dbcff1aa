/*
 * Plays the Java side of static method calls: handlers registered by class and method name answer
 * them, and each call is logged in a list that can be queried. A call is recorded first, then its
 * handler runs outside the lock; with no handler, or one that throws, a default JavaValue is the
 * answer. One mutex guards the handlers, the list and the record of methods already reported.
 */
#include "engine/platform/JavaCalls.h"

#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

using HandlerKey = std::pair<std::string, std::string>;

struct Registry {
    std::mutex mutex;
    std::map<HandlerKey, JavaHandler> handlers;
    std::vector<JavaCall> calls;
    std::set<HandlerKey> reportedMissing;
};

Registry& registry() {
    // Allocated and never deleted, so no destructor can run before a late caller.
    static Registry* r = new Registry();  // calls may still arrive during static destruction
    return *r;
}

}  // namespace

JavaValue JavaCalls::callStaticMethod(const std::string& cls, const std::string& method,
                                      const std::string& signature, std::vector<JavaValue> args) {
    auto& r = registry();
    JavaHandler handler;
    bool firstMiss = false;
    {
        std::lock_guard lock(r.mutex);
        // Recorded whether or not a handler exists, with a copy of the arguments, since the
        // originals are still needed by the handler.
        r.calls.push_back(JavaCall{cls, method, signature, args});
        auto it = r.handlers.find({cls, method});
        // The handler is copied so that it can run after the lock is released. It may then call
        // JavaCalls itself, which would deadlock under this mutex, and may even be replaced while
        // it runs.
        if (it != r.handlers.end()) handler = it->second;
        else firstMiss = r.reportedMissing.insert({cls, method}).second;
    }
    if (!handler) {
        // The phone's Java side answers many calls silently: one line per method is enough.
        if (firstMiss)
            logf(LogLevel::Warn, "JavaCalls: no static method %s.%s%s: no handler, the zero value answers (reported once)",
                 cls.c_str(), method.c_str(), signature.c_str());
        return {};
    }
    try {
        return handler(args);
    } catch (const std::exception& e) {
        // Exceptions stop here, and the caller gets the same default answer as for a missing
        // handler.
        logf(LogLevel::Error, "JavaCalls: %s.%s%s threw: %s", cls.c_str(), method.c_str(), signature.c_str(), e.what());
    } catch (...) {
        logf(LogLevel::Error, "JavaCalls: %s.%s%s threw", cls.c_str(), method.c_str(), signature.c_str());
    }
    return {};
}

bool JavaCalls::methodExists(const std::string& cls, const std::string& method, const std::string& signature) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // The signature is not part of the key, so overloads of one method share a handler and are all
    // reported as present.
    return r.handlers.count({cls, method}) > 0;
}

void JavaCalls::setHandler(const std::string& cls, const std::string& method, JavaHandler handler) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // An empty handler erases the entry, which removeHandler relies on; no empty handler is
    // stored.
    if (handler)
        r.handlers[{cls, method}] = std::move(handler);
    else
        r.handlers.erase({cls, method});
}

void JavaCalls::removeHandler(const std::string& cls, const std::string& method) { setHandler(cls, method, nullptr); }

void JavaCalls::clearHandlers() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // The reported set is kept, so a method already warned about stays silent after its handler is
    // gone.
    r.handlers.clear();
}

std::vector<JavaCall> JavaCalls::getCalls() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.calls;
}

std::vector<JavaCall> JavaCalls::getCalls(const std::string& cls, const std::string& method) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<JavaCall> matching;
    // Copies the matches in the order the calls were recorded.
    for (const auto& call : r.calls) {
        if (call.className == cls && call.methodName == method) matching.push_back(call);
    }
    return matching;
}

void JavaCalls::clearCalls() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.calls.clear();
}

}  // namespace engine
