#pragma once
// What left the device since the last look, as the host prints it under a step: analytics
// events (as the first vendor received them, less the common parameters riding along, which get
// a line of their own whenever they change), sounds (plays, stops, pause and resume of all) and
// vibrations, in the order they happened within each kind. A record cleared by someone else
// starts the count again. Main thread only.
#include <cstddef>
#include <string>
#include <vector>

namespace host {

class DeviceLog {
public:
    // Starts after what is recorded now.
    DeviceLog();
    // One line per new record, "event NAME {...}", "sound play sfx/click.mp3", "vibration 80 ms
    // at 150": events first, then sounds, then vibrations.
    std::vector<std::string> takeNew();

private:
    size_t _javaCalls = 0;
    size_t _audioCalls = 0;
    // The common parameters last printed, as text; "" for none.
    std::string _common;
};

}  // namespace host
