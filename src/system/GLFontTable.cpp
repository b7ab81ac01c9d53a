/*
 * Reads a glyph table from memory, checking the full length before any glyph or map byte is
 * touched. Parse clears the old contents first, so a failed read leaves nothing of them behind.
 */
#include "system/GLFontTable.h"
#include <cstring>

void GLFontTable::Clear() {
    cellWidth = cellHeight = 0;
    glyphs.clear();
    std::memset(map, 0, sizeof(map));
}

bool GLFontTable::Parse(const uint8_t* data, size_t size, std::string& error) {
    Clear();
    if (!data || size < 4) {
        error = "glyph table shorter than its header";
        return false;
    }
    int count = static_cast<int16_t>(data[0] | (data[1] << 8));
    if (count < 0) {
        error = "negative glyph count";
        return false;
    }
    // Three glyphs need 4 + 6 + 256 = 266 bytes; bytes beyond that are ignored.
    size_t need = 4 + static_cast<size_t>(count) * 2 + MAP_SIZE;
    if (size < need) {
        error = "glyph table ends early (" + std::to_string(size) + " of " + std::to_string(need) + " bytes)";
        return false;
    }
    cellWidth = data[2];
    cellHeight = data[3];
    glyphs.resize(count);
    const uint8_t* p = data + 4;
    for (Glyph& g : glyphs) {
        g.left = static_cast<int8_t>(*p++);
        g.advance = static_cast<int8_t>(*p++);
    }
    std::memcpy(map, p, MAP_SIZE);
    return true;
}
