#pragma once
// The background task pool: the IO queue, one worker thread that runs tasks one at a time in the
// order queued. A task that throws is logged and the queue goes on. A task may have a callback,
// run on the main thread (through the director) after the task; every task counts as in flight
// (InFlight) until it and its callback are done. The worker starts on first use; `shutdown` runs
// what is queued, joins it, and a later enqueue starts it again. The pool is never destroyed, and
// the worker is joined at exit.
//
// Also here: the platform's performance-hint service, which the framework asks for a session to
// time IO tasks against a target work duration. Headless it is off unless a test turns it on; its
// sessions record what is reported to them.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

enum class TaskType { IO };

class TaskPool {
public:
    static TaskPool* getInstance();

    void enqueue(TaskType type, std::function<void()> task);
    void enqueue(TaskType type, std::function<void()> task, std::function<void()> onDone);

    // Tasks queued and not yet started.
    size_t pendingTasks() const;
    // Runs the queued tasks, then joins the worker. Callbacks still go to the main thread.
    void shutdown();

private:
    struct Item;
    TaskPool() = default;
    void workerLoop();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _exited;
    std::deque<std::shared_ptr<Item>> _queue;
    std::thread _worker;
    bool _workerRunning = false;
    bool _stopping = false;
};

class PerformanceHintSession {
public:
    PerformanceHintSession(int type, int64_t targetNanos) : _type(type), _target(targetNanos) {}

    int getType() const { return _type; }
    int64_t getTargetWorkDuration() const;
    void updateTargetWorkDuration(int64_t nanos);
    void reportActualWorkDuration(int64_t nanos);
    // Every duration reported so far, in order.
    std::vector<int64_t> getReportedDurations() const;

private:
    const int _type;
    mutable std::mutex _mutex;
    int64_t _target = 0;
    std::vector<int64_t> _reported;
};

class PerformanceHintManager {
public:
    static PerformanceHintManager* getInstance();

    bool isSupported() const;  // default false: no such framework headless
    void setSupported(bool supported);
    // The session of `type`, made with `targetNanos` on first request; null when unsupported.
    // Sessions live until reset.
    PerformanceHintSession* getSession(int type, int64_t targetNanos);
    void reset();

private:
    PerformanceHintManager() = default;
    mutable std::mutex _mutex;
    bool _supported = false;
    std::map<int, std::unique_ptr<PerformanceHintSession>> _sessions;
};

}  // namespace engine
