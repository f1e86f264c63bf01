#pragma once
// Little-endian field types for packed on-disk records. Each holds its bytes
// exactly as the file does, so a record can be copied to and from a file as
// it stands, on any host, and integers may sit at odd offsets.
#include <cstdint>
#include <cstring>

namespace plk {

struct Int32LE {
    uint8_t Bytes[4] = {0, 0, 0, 0};

    Int32LE() = default;
    Int32LE(int32_t v) { *this = v; } // NOLINT: reads like a plain integer field

    operator int32_t() const {
        const uint32_t u = uint32_t(Bytes[0]) | (uint32_t(Bytes[1]) << 8) |
                           (uint32_t(Bytes[2]) << 16) | (uint32_t(Bytes[3]) << 24);
        return static_cast<int32_t>(u);
    }
    Int32LE& operator=(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        Bytes[0] = uint8_t(u);
        Bytes[1] = uint8_t(u >> 8);
        Bytes[2] = uint8_t(u >> 16);
        Bytes[3] = uint8_t(u >> 24);
        return *this;
    }
};
static_assert(sizeof(Int32LE) == 4);

// One byte, 0 false; any other value reads as true. Writing stores 0 or 1.
struct Bool8 {
    uint8_t Byte = 0;

    Bool8() = default;
    Bool8(bool v) : Byte(v ? 1 : 0) {} // NOLINT
    operator bool() const { return Byte != 0; }
    Bool8& operator=(bool v) {
        Byte = v ? 1 : 0;
        return *this;
    }
};
static_assert(sizeof(Bool8) == 1);

} // namespace plk
