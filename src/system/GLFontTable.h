// The .bin glyph table of a texture font: cell size, per-glyph bearing and advance, and the map from
// 8-bit characters to glyphs. CGLFont reads it beside its .gtx texture; the texture-font writer of
// tools/lib writes it. Layout, little-endian: i16 glyph count n, u8 cell width, u8 cell height,
// n x {s8 left bearing, s8 advance}, 256 x s8 map (glyph number, MAP_BLANK or MAP_IGNORED).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct GLFontTable {
    enum { MAP_BLANK = -1, MAP_IGNORED = -2, MAP_SIZE = 256 };
    struct Glyph {
        int8_t left = 0;     // pixels of the cell left of the pen
        int8_t advance = 0;  // pixels
    };

    uint8_t cellWidth = 0, cellHeight = 0;  // pixels
    std::vector<Glyph> glyphs;
    int8_t map[MAP_SIZE] = {};

    // Glyph cells lie row after row in the texture, this many to a row.
    static int CellsPerRow(int textureWidth, int cellWidth) {
        return cellWidth > 0 ? (textureWidth - 1) / cellWidth : 0;
    }

    // False (and an empty table) when the file is short or its glyph count negative.
    bool Parse(const uint8_t* data, size_t size, std::string& error);
    void Clear();
};
