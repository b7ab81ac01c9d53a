// Writes .gtx textures (system/GtxFormat.h) in every format the readers accept, and the multi-palette
// indexed image file that CIndexedImage reads. Pixels are given top row first; textures store their
// bottom row first (OpenGL's order), so that is the default row order of the file.
#pragma once
#include <cstdint>
#include <vector>
#include "system/GtxFormat.h"

namespace kvtools {

enum class GtxRows { BottomFirst, TopFirst };

gtx::Header GtxHeader(uint16_t format, uint16_t type, int w, int h);
// Any header with a data block as it stands (tests use it to write short or unknown files).
std::vector<uint8_t> GtxRaw(const gtx::Header& header, const std::vector<uint8_t>& data);

// 16-bit pixels: format 0x1907 with type 0x8363 (5-6-5), or 0x1908 with 0x8033 (4-4-4-4) or 0x8034 (5-5-5-1).
std::vector<uint8_t> Gtx16(uint16_t format, uint16_t type, int w, int h, const std::vector<uint16_t>& pixels,
                           GtxRows rows = GtxRows::BottomFirst);
// 32-bit pixels given as 0xAARRGGBB, stored as the bytes R, G, B, A; format 0x1908 (or 0x1907) with 0x1401.
std::vector<uint8_t> Gtx32(int w, int h, const std::vector<uint32_t>& argb, GtxRows rows = GtxRows::BottomFirst,
                           uint16_t format = gtx::FORMAT_RGBA);
// 8-bit paletted (0x8B97): up to 256 RGB565 colours (0xF81F is the colour key), one index per pixel.
std::vector<uint8_t> GtxPalette8(int w, int h, const std::vector<uint16_t>& palette,
                                 const std::vector<uint8_t>& indices, GtxRows rows = GtxRows::BottomFirst);
// 4-bit paletted (0x8B92): up to 16 colours, two indices a byte, the first pixel in the high nibble.
// The width must be even.
std::vector<uint8_t> GtxPalette4(int w, int h, const std::vector<uint16_t>& palette,
                                 const std::vector<uint8_t>& indices, GtxRows rows = GtxRows::BottomFirst);

// The indexed image file: header (width, height, palette count), the palettes of 256 colours each,
// then one index per pixel in the given order (stored as given: the reader keeps the file's order).
std::vector<uint8_t> IndexedImageFile(int w, int h, const std::vector<std::vector<uint16_t>>& palettes,
                                      const std::vector<uint8_t>& indices);

}  // namespace kvtools
