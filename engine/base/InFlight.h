#pragma once
// Counts background work whose result has not yet been handed back on the main thread (IO tasks,
// HTTP requests, downloads, async texture loads). Tests wait until it reaches zero.
#include <atomic>

namespace engine {

class InFlight {
public:
    static void begin() { counter().fetch_add(1); }
    static void end() { counter().fetch_sub(1); }
    static long count() { return counter().load(); }

private:
    static std::atomic<long>& counter() {
        static std::atomic<long> c{0};
        return c;
    }
};

// Counts one piece of work from construction until `finish` (or destruction, whichever is first).
class InFlightToken {
public:
    InFlightToken() { InFlight::begin(); }
    ~InFlightToken() { finish(); }
    InFlightToken(const InFlightToken&) = delete;
    InFlightToken& operator=(const InFlightToken&) = delete;
    void finish() { if (!_done.exchange(true)) InFlight::end(); }

private:
    std::atomic<bool> _done{false};
};

}  // namespace engine
