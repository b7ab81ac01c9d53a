/*
 * Serialises a glyph table: a 16-bit glyph count, low byte first, the cell size, a left and
 * advance byte per glyph, then the character map.
 */
#include "TextureFontWriter.h"

namespace kvtools {

std::vector<uint8_t> WriteGLFontTable(const GLFontTable& t) {
    std::vector<uint8_t> out;
    uint16_t n = static_cast<uint16_t>(t.glyphs.size());
    out.push_back(n & 0xFF);
    out.push_back(n >> 8);
    out.push_back(t.cellWidth);
    out.push_back(t.cellHeight);
    for (const GLFontTable::Glyph& g : t.glyphs) {
        out.push_back(static_cast<uint8_t>(g.left));
        out.push_back(static_cast<uint8_t>(g.advance));
    }
    // Map entries are signed; the cast keeps their bits, so -1 is written as 0xFF.
    for (int8_t m : t.map) out.push_back(static_cast<uint8_t>(m));
    return out;
}

}  // namespace kvtools
