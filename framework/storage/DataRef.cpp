/*
 * Builds the buffer from a copy, so the caller may free or reuse its own bytes afterwards.
 */
#include "framework/storage/DataRef.h"

namespace kavren {

DataRef* DataRef::copy(const void* bytes, int length) {
    auto* ref = new DataRef();
    if (bytes && length > 0) ref->_data.copy(static_cast<const uint8_t*>(bytes), static_cast<size_t>(length));
    ref->autorelease();
    return ref;
}

}  // namespace kavren
