#pragma once
// The audio engine the game plays its sounds through, headless: nothing is heard, every call is
// recorded (kind, path, loop, volume, id) for tests and the host. `play2d` always returns a fresh
// id, also when the file is missing (the record then says so). With no sound to run out, a
// one-shot sound counts as over as soon as it starts; a looping one plays until stopped, and
// pausing and resuming all sounds moves it between playing and paused. Main thread only.
#include <map>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    enum class State { Stopped, Playing, Paused };
    enum class CallKind { Preload, Play, Stop, StopAll, PauseAll, ResumeAll };

    struct Call {
        CallKind kind = CallKind::Play;
        std::string path;  // Preload and Play
        bool loop = false;
        float volume = 0;
        int id = -1;            // Play and Stop
        bool fileFound = true;  // Preload and Play: the file exists
        bool operator==(const Call&) const = default;
    };

    static void preload(const std::string& path);
    static int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    static void stop(int audioId);
    static void stopAll();
    static void pauseAll();
    static void resumeAll();
    static State getState(int audioId);

    static std::vector<Call> getCalls();
    static void clearCalls();

private:
    struct Sound {
        std::string path;
        bool paused = false;
    };
    struct Engine {
        int nextId = 1;
        std::map<int, Sound> looping;
        std::vector<Call> calls;
    };
    static Engine& engine();
    static bool fileExists(const std::string& path);
};

}  // namespace engine
