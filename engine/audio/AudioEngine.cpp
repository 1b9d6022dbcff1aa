/*
 * Logs each audio request and keeps just enough state to answer getState(). One process-wide
 * Engine holds both the log and the map of looping sounds, keyed by the id from play2d(). A sound
 * stays in that map from a successful looping play2d() until stop() or stopAll().
 */
#include "engine/audio/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

AudioEngine::Engine& AudioEngine::engine() {
    static Engine instance;
    return instance;
}

bool AudioEngine::fileExists(const std::string& path) {
    if (path.empty()) return false;
    auto* files = FileUtils::getInstance();
    return files->isFileExist(files->fullPathForFilename(path));
}

void AudioEngine::preload(const std::string& path) {
    engine().calls.push_back({CallKind::Preload, path, false, 0, -1, fileExists(path)});
}

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    auto& e = engine();
    int id = e.nextId++;
    bool found = fileExists(path);
    if (!found) logf(LogLevel::Warn, "audio: cannot play missing file \"%s\"", path.c_str());
    e.calls.push_back({CallKind::Play, path, loop, volume, id, found});
    // One-shot sounds and missing files never enter the map, so their ids read as Stopped at once.
    if (found && loop) e.looping[id] = Sound{path};
    return id;
}

void AudioEngine::stop(int audioId) {
    auto& e = engine();
    e.calls.push_back({CallKind::Stop, "", false, 0, audioId, true});
    e.looping.erase(audioId);
}

void AudioEngine::stopAll() {
    auto& e = engine();
    e.calls.push_back({CallKind::StopAll, "", false, 0, -1, true});
    e.looping.clear();
}

void AudioEngine::pauseAll() {
    auto& e = engine();
    e.calls.push_back({CallKind::PauseAll, "", false, 0, -1, true});
    // Marks only the sounds looping now; one started later begins as Playing, even before
    // resumeAll().
    for (auto& [id, sound] : e.looping) sound.paused = true;
}

void AudioEngine::resumeAll() {
    auto& e = engine();
    e.calls.push_back({CallKind::ResumeAll, "", false, 0, -1, true});
    for (auto& [id, sound] : e.looping) sound.paused = false;
}

AudioEngine::State AudioEngine::getState(int audioId) {
    auto& e = engine();
    auto it = e.looping.find(audioId);
    // Unknown, finished and stopped ids all end up here.
    if (it == e.looping.end()) return State::Stopped;
    return it->second.paused ? State::Paused : State::Playing;
}

std::vector<AudioEngine::Call> AudioEngine::getCalls() { return engine().calls; }

// Empties the log alone: looping sounds keep their state and ids continue counting.
void AudioEngine::clearCalls() { engine().calls.clear(); }

}  // namespace engine
