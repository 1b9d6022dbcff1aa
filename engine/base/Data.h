/*
 * Wraps one std::vector that owns the bytes; constructors and copy() fill it from outside memory,
 * and the accessors expose it without copying.
 */
#pragma once
// An owned run of bytes, as file reads and decoders hand them over.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Data {
public:
    Data() = default;
    explicit Data(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {}
    Data(const uint8_t* bytes, size_t size) : _bytes(bytes, bytes + size) {}
    static Data fromString(std::string_view text) {
        return Data(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }

    // The pointer holds only until the vector is reallocated, reassigned or destroyed, for example
    // by copy().
    const uint8_t* getBytes() const { return _bytes.data(); }
    uint8_t* getBytes() { return _bytes.data(); }
    size_t getSize() const { return _bytes.size(); }
    // Null simply means empty: a zero-length result and a default-constructed Data look the same.
    bool isNull() const { return _bytes.empty(); }
    void copy(const uint8_t* bytes, size_t size) { _bytes.assign(bytes, bytes + size); }
    void clear() { _bytes.clear(); }
    // Copies by length, so zero bytes inside the data are kept.
    std::string toString() const { return std::string(_bytes.begin(), _bytes.end()); }
    const std::vector<uint8_t>& bytes() const { return _bytes; }
    std::vector<uint8_t>& bytes() { return _bytes; }
    bool operator==(const Data& o) const { return _bytes == o._bytes; }

private:
    std::vector<uint8_t> _bytes;
};

}  // namespace engine
