// Writes language text files in the layout StringInGame reads: int32 count, then the texts, each
// terminated and starting at a multiple of 4. 8-bit files hold UTF-8 (the fonts map it themselves);
// the Japanese file holds 16-bit glyph codes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kvtools {

std::vector<uint8_t> BuildTextFile(const std::vector<std::string>& texts);
std::vector<uint8_t> BuildTextFile16(const std::vector<std::vector<uint16_t>>& texts);

// UTF-8 to the 16-bit codes of the Japanese texture font: a blank is 1, any other character c is
// c + 2, the font's character map being the identity for the characters our content uses.
std::vector<uint16_t> ToGlyphCodes16(const std::string& utf8);

}  // namespace kvtools
