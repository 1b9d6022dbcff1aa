#pragma once
// A reference-counted byte buffer, so bytes can be handed around the engine's counting and bound to
// a statement as a BLOB (an empty buffer binds as NULL). Owns a copy of what it was made from.
#include <cstdint>

#include "engine/base/Data.h"
#include "engine/base/Ref.h"

namespace kavren {

class DataRef : public engine::Ref {
public:
    // A new, autoreleased buffer holding a copy of `length` bytes; null bytes or a negative length
    // give an empty buffer.
    static DataRef* copy(const void* bytes, int length);

    const engine::Data& getData() const { return _data; }
    engine::Data& getData() { return _data; }

private:
    DataRef() = default;
    engine::Data _data;
};

}  // namespace kavren
