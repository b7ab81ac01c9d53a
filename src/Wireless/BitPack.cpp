/*
 * Splits a field at byte borders and joins it again; both directions cut the same chunks and
 * advance the position alike, so fields are read in the order and widths they were written.
 */
#include "Wireless/BitPack.h"

namespace BitPack {

// Byte-wise, so the bytes on the wire do not depend on the device's byte order.
void WriteBits(char* buf, int* pos, uint32_t value, int bits) {
    int p = *pos;
    for (int left = bits; left > 0;) {
        const int room = 8 - (p & 7);
        const int take = left < room ? left : room;
        // The five bits 10110 at position 6 put 10 at the end of byte 0 and 110 at the top of byte
        // 1.
        const uint32_t chunk = (value >> (left - take)) & ((1u << take) - 1);
        buf[p >> 3] = char(uint8_t(buf[p >> 3]) | uint8_t(chunk << (room - take)));
        p += take, left -= take;
    }
    *pos = p;
}

uint32_t ReadBits(const char* buf, int* pos, int bits) {
    int p = *pos;
    uint32_t value = 0;
    for (int left = bits; left > 0;) {
        const int room = 8 - (p & 7);
        const int take = left < room ? left : room;
        const uint32_t chunk = (uint8_t(buf[p >> 3]) >> (room - take)) & ((1u << take) - 1);
        value = (value << take) | chunk;
        p += take, left -= take;
    }
    *pos = p;
    return value;
}

}  // namespace BitPack
