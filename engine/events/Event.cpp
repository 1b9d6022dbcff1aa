#include "engine/events/Event.h"

namespace engine {

// Out of line so that the vtable of events lives in one object file.
Event::~Event() = default;

}  // namespace engine
