// Little-endian fields of the multiplayer records, byte by byte so that neither the device's byte
// order nor struct padding reaches the wire.
#pragma once
#include <cstdint>

namespace MPM3Bytes {

inline int16_t Get16(const uint8_t* b, int at) { return int16_t(b[at] | b[at + 1] << 8); }
inline int32_t Get32(const uint8_t* b, int at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}
inline void Put16(uint8_t* b, int at, int v) { b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8); }
inline void Put32(uint8_t* b, int at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

}  // namespace MPM3Bytes
