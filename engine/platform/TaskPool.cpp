/*
 * Runs queued tasks on one worker thread and passes their callbacks to the main thread. `enqueue`
 * adds an item under the pool's mutex and starts the worker if none is running; `workerLoop` takes
 * items from the front and runs them with the mutex released. `shutdown` raises a flag and waits
 * until the loop has emptied the queue. The performance-hint classes at the end are separate from
 * the queue and keep their own locked records.
 */
#include "engine/platform/TaskPool.h"

#include <cstdlib>
#include <exception>

#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/base/Log.h"

namespace engine {

struct TaskPool::Item {
    std::function<void()> task;
    std::function<void()> onDone;
    // Shared with the main-thread callback; ends the in-flight count even if the director drops it.
    std::shared_ptr<InFlightToken> token = std::make_shared<InFlightToken>();
};

TaskPool* TaskPool::getInstance() {
    // Never destroyed, so a task still running at exit never meets a dead pool; the worker is
    // joined before static objects go.
    static TaskPool* instance = [] {
        auto* pool = new TaskPool();
        std::atexit([] { TaskPool::getInstance()->shutdown(); });
        return pool;
    }();
    return instance;
}

void TaskPool::enqueue(TaskType type, std::function<void()> task) { enqueue(type, std::move(task), nullptr); }

void TaskPool::enqueue(TaskType type, std::function<void()> task, std::function<void()> onDone) {
    // A callback without a task is still queued, so it keeps its place behind earlier tasks.
    if (!task && !onDone) return;
    auto item = std::make_shared<Item>();
    item->task = std::move(task);
    item->onDone = std::move(onDone);
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(item));
    if (!_workerRunning) {
        // Joining under the lock cannot deadlock: that worker cleared `_workerRunning` under this
        // mutex and does not take it again. Assigning to a thread that is still joinable would end
        // the program.
        if (_worker.joinable()) _worker.join();  // an earlier worker that has already left its loop
        _workerRunning = true;
        _stopping = false;
        _worker = std::thread([this] { workerLoop(); });
    }
    _wake.notify_one();
}

size_t TaskPool::pendingTasks() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

void TaskPool::shutdown() {
    std::unique_lock lock(_mutex);
    if (!_worker.joinable()) return;
    if (_worker.get_id() == std::this_thread::get_id()) return;  // a task cannot wait for itself
    _stopping = true;
    _wake.notify_all();
    // The wait gives up the mutex, which the worker needs to take the remaining items.
    _exited.wait(lock, [this] { return !_workerRunning; });
    if (!_worker.joinable()) return;  // another shutdown joined it meanwhile
    // Moved out under the lock, so that only one caller joins it; the join itself then blocks
    // nobody else.
    std::thread worker = std::move(_worker);
    lock.unlock();
    worker.join();
}

void TaskPool::workerLoop() {
    for (;;) {
        std::shared_ptr<Item> item;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            // An empty queue here means the pool is stopping. With the flag set and three items
            // left, the loop runs all three before it leaves.
            if (_queue.empty()) {
                _workerRunning = false;
                _exited.notify_all();
                return;
            }
            item = std::move(_queue.front());
            _queue.pop_front();
        }
        // Runs without the mutex, so a task may itself call enqueue. An exception leaving the
        // thread would end the program, hence the catch-all.
        if (item->task) {
            try {
                item->task();
            } catch (const std::exception& e) {
                log(LogLevel::Error, std::string("TaskPool: task threw: ") + e.what());
            } catch (...) {
                log(LogLevel::Error, "TaskPool: task threw");
            }
        }
        // Reached after a task that threw as well, so its callback still runs.
        if (item->onDone) {
            Director::getInstance()->runOnMainThread([onDone = std::move(item->onDone), token = item->token] {
                onDone();
                token->finish();
            });
        } else {
            item->token->finish();
        }
    }
}

int64_t PerformanceHintSession::getTargetWorkDuration() const {
    std::lock_guard lock(_mutex);
    return _target;
}

void PerformanceHintSession::updateTargetWorkDuration(int64_t nanos) {
    std::lock_guard lock(_mutex);
    _target = nanos;
}

void PerformanceHintSession::reportActualWorkDuration(int64_t nanos) {
    std::lock_guard lock(_mutex);
    _reported.push_back(nanos);
}

std::vector<int64_t> PerformanceHintSession::getReportedDurations() const {
    std::lock_guard lock(_mutex);
    return _reported;
}

PerformanceHintManager* PerformanceHintManager::getInstance() {
    static PerformanceHintManager* instance = new PerformanceHintManager();  // outlives the IO worker
    return instance;
}

bool PerformanceHintManager::isSupported() const {
    std::lock_guard lock(_mutex);
    return _supported;
}

void PerformanceHintManager::setSupported(bool supported) {
    std::lock_guard lock(_mutex);
    _supported = supported;
}

PerformanceHintSession* PerformanceHintManager::getSession(int type, int64_t targetNanos) {
    std::lock_guard lock(_mutex);
    if (!_supported) return nullptr;
    // Only the first request sets the target: asking for type 1 with 5 and then with 9 gives the
    // same session, its target still 5.
    auto& session = _sessions[type];
    if (!session) session = std::make_unique<PerformanceHintSession>(type, targetNanos);
    return session.get();
}

void PerformanceHintManager::reset() {
    std::lock_guard lock(_mutex);
    _supported = false;
    // Destroys the sessions, so pointers from getSession must not be used afterwards.
    _sessions.clear();
}

}  // namespace engine
