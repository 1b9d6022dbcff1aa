/*
 * Keeps the values of live events in one JSON object in memory and journals achievements to a
 * second file. A changed value is put in the object and the whole object is then queued for
 * writing; the states are read directly, on the constructing thread. Loading the journal crosses
 * threads twice: lines are parsed on the IO thread, then turned into records and delivered on the
 * main thread. Queued writes own their bytes and path, so they do not need the store to be alive.
 */
#include "framework/liveevent/BaseEventStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/IOThread.h"
#include "framework/base/Json.h"
#include "framework/liveevent/EventAssetManager.h"

namespace kavren {

namespace {

using json = nlohmann::json;

// False when opening, writing or closing fails; bytes already written stay in the file.
bool appendLine(const std::string& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    // write may take only part of the line, so the loop resumes at `done`: if 60 of 100 bytes go
    // out, the next call writes the other 40. An interrupted call is repeated, and a result of 0
    // counts as failure so the loop cannot spin.
    for (size_t done = 0; ok && done < line.size();) {
        const ssize_t w = ::write(fd, line.data() + done, line.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) ok = false;
        else done += static_cast<size_t>(w);
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace

BaseEventStore::BaseEventStore() { loadStates(); }

BaseEventStore::~BaseEventStore() = default;

std::string BaseEventStore::getStatesPath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + kStatesFileName;
}

std::string BaseEventStore::getAchvPath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + kAchvFileName;
}

void BaseEventStore::loadStates() {
    // Null means nothing has been loaded yet. Once values exist, a repeated call must not replace
    // them with older ones from the file.
    if (!_states.is_null()) return;
    json states = parseMsgPackFile(getStatesPath());
    // Anything but an object counts as a bad file: no entries.
    if (states.is_object()) _states = std::move(states);
}

void BaseEventStore::saveStates() {
    // Encoded here, so the worker never reads what this thread goes on changing.
    engine::Data bytes(json::to_msgpack(_states));
    const std::string path = getStatesPath();
    runInIOThread([bytes = std::move(bytes), path] { engine::FileUtils::getInstance()->writeDataToFile(bytes, path); });
}

BaseGameEvent* BaseEventStore::getActiveEvent() {
    // The package's state is checked on each call, so an event whose package was removed elsewhere
    // is dropped and a successor is sought.
    if (_activeEvent && _activeEvent->getAsset()->getState() != EventAsset::kAssetStateRemoved) return _activeEvent;
    _activeEvent.reset();
    if (EventAsset* asset = EventAssetManager::shared()->getFirstAsset()) {
        if (BaseGameEvent* event = createEvent(asset)) {
            _activeEvent = event;
            // createEvent hands out one reference and _activeEvent holds its own, so the extra one
            // is given back here.
            event->release();
        }
    }
    return _activeEvent;
}

void BaseEventStore::removeEvent(BaseGameEvent* event) {
    if (!event) return;
    // Dropping _activeEvent below may release the last other reference; this one keeps `event`
    // valid until the end of the method.
    engine::RefPtr<BaseGameEvent> hold(event);
    event->setState(BaseGameEvent::kStateRemoved);
    EventAssetManager::shared()->removeAsset(event->getAsset());
    if (_activeEvent.get() == event) _activeEvent.reset();
}

// Looking up an unknown id adds a null entry, even for a read, which is why both callers test for
// an object before using it. Ids are stored as decimal text because JSON object keys are strings.
json& BaseEventStore::entryOf(BaseGameEvent* event) {
    if (!_states.is_object()) _states = json::object();
    return _states[std::to_string(event->getId())];
}

void BaseEventStore::setEventValue(BaseGameEvent* event, const std::string& key, int value) {
    json& entry = entryOf(event);
    if (!entry.is_object()) entry = json::object();
    entry[key] = value;
    saveStates();
}

int BaseEventStore::getEventIntValue(BaseGameEvent* event, const std::string& key) {
    const json& entry = entryOf(event);
    if (!entry.is_object()) return 0;
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_number()) return 0;
    return opt<int>(entry, key, 0);
}

void BaseEventStore::saveAchv(BaseEventAchv* achv) {
    if (!achv) return;
    // Invalid UTF-8 is replaced because dump would otherwise throw. The compact form is already a
    // single line, and the erase below upholds the rule of one record per line.
    std::string line = achv->toJson().dump(-1, ' ', false, json::error_handler_t::replace);
    std::erase(line, '\n');
    line += '\n';
    const std::string path = getAchvPath();
    runInIOThread([line = std::move(line), path] { appendLine(path, line); });
}

void BaseEventStore::loadAchvs(AchvsCallback callback) {
    if (!callback) return;
    const std::string path = getAchvPath();
    // A weak pointer, so the queued work can tell that the store is gone without prolonging its
    // life.
    std::weak_ptr<char> alive = _alive;
    runInIOThread([this, path, alive, callback = std::move(callback)]() mutable {
        std::vector<json> lines;
        std::ifstream file(path, std::ios::binary);
        for (std::string text; std::getline(file, text);) {
            // With exceptions off, a malformed line yields a discarded value and the reading goes
            // on with the next line.
            json line = json::parse(text, nullptr, false);
            if (!line.is_discarded()) lines.push_back(std::move(line));
        }
        engine::Director::getInstance()->runOnMainThread(
            [this, alive, lines = std::move(lines), callback = std::move(callback)] {
                // Checked on the main thread, where the store is also used, and before makeAchv
                // touches `this`. When the store is gone the callback is not called at all.
                if (alive.expired()) return;
                engine::Vector<BaseEventAchv*> achvs;
                for (const json& line : lines) {
                    if (BaseEventAchv* achv = makeAchv(line)) {
                        achvs.pushBack(achv);
                        achv->release();
                    }
                }
                // A missing or empty journal still gets its call, with an empty list.
                callback(achvs);
            });
    });
}

}  // namespace kavren
