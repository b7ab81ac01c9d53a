// The .gtx texture file: a 12-byte little-endian header of OpenGL enumerations, then pixels or a
// palette and indices. Shared by the readers (CGLImage, CRgbImage) and the writer in tools/lib.
#pragma once
#include <cstddef>
#include <cstdint>

namespace gtx {

enum : uint16_t {
    FORMAT_RGB = 0x1907,
    FORMAT_RGBA = 0x1908,
    FORMAT_PALETTE4_RGB565 = 0x8B92,
    FORMAT_PALETTE4_RGB5_A1 = 0x8B94,
    FORMAT_PALETTE8_RGB565 = 0x8B97,
    FORMAT_PALETTE8_RGB5_A1 = 0x8B99,
};

enum : uint16_t {
    TYPE_BYTE = 0x1400,
    TYPE_UNSIGNED_BYTE = 0x1401,
    TYPE_565 = 0x8363,
    TYPE_4444 = 0x8033,
    TYPE_5551 = 0x8034,
};

constexpr int kHeaderSize = 12;
constexpr uint16_t kColorKey565 = 0xF81F;  // pure magenta marks transparent palette entries

struct Header {
    uint16_t format = 0;
    uint16_t type = 0;
    uint16_t width = 0;   // pixels
    uint16_t height = 0;  // pixels
    // bytes 8..11 are not read
};

inline Header ParseHeader(const uint8_t* p) {
    Header h;
    h.format = static_cast<uint16_t>(p[0] | p[1] << 8);
    h.type = static_cast<uint16_t>(p[2] | p[3] << 8);
    h.width = static_cast<uint16_t>(p[4] | p[5] << 8);
    h.height = static_cast<uint16_t>(p[6] | p[7] << 8);
    return h;
}

inline bool IsWideType(uint16_t type) { return type == TYPE_UNSIGNED_BYTE || type == TYPE_BYTE; }

// Bits per pixel of the data, 0 for a format no reader knows.
inline int BitsPerPixel(const Header& h) {
    switch (h.format) {
        case FORMAT_RGB:
        case FORMAT_RGBA: return IsWideType(h.type) ? 32 : 16;
        case FORMAT_PALETTE4_RGB565: return 4;
        case FORMAT_PALETTE8_RGB565: return 8;
        default: return 0;
    }
}

// Palette entries in front of the indices (16 or 256), 0 for direct colour.
inline int PaletteEntries(const Header& h) {
    if (h.format == FORMAT_PALETTE4_RGB565) return 16;
    if (h.format == FORMAT_PALETTE8_RGB565) return 256;
    return 0;
}

// Size of the data block after the header; 0 for an unknown format. 64-bit so that no size overflows.
inline uint64_t DataSize(const Header& h) {
    uint64_t pixels = static_cast<uint64_t>(h.width) * h.height;
    switch (BitsPerPixel(h)) {
        case 32: return pixels * 4;
        case 16: return pixels * 2;
        case 8: return 512 + pixels;
        case 4: return 32 + pixels / 2;
        default: return 0;
    }
}

// Bytes of one row of pixels or indices.
inline int RowPitch(const Header& h) {
    int bpp = BitsPerPixel(h);
    return bpp == 4 ? h.width / 2 : h.width * (bpp / 8);
}

}  // namespace gtx
