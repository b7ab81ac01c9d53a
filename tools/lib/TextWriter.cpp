/*
 * Builds language text files in memory, in an 8-bit and a 16-bit form. Both write the count, then
 * each text with its terminator and zero padding. ToGlyphCodes16 turns one UTF-8 string into the
 * codes that BuildTextFile16 takes.
 */
#include "TextWriter.h"
#include "PackWriter.h"

namespace kvtools {

// Pads relative to the start of out, so out must hold the file from its first byte.
static void Align4(std::vector<uint8_t>& out) {
    while (out.size() % 4) out.push_back(0);
}

std::vector<uint8_t> BuildTextFile(const std::vector<std::string>& texts) {
    std::vector<uint8_t> out;
    PutU32LE(out, static_cast<uint32_t>(texts.size()));
    for (const std::string& t : texts) {
        // Zero bytes inside a text are dropped, since they would end it early. "abc" takes 4 bytes
        // with no padding, "abcd" 5 bytes and 3 of padding.
        for (char c : t)
            if (c) out.push_back(static_cast<uint8_t>(c));
        out.push_back(0);
        Align4(out);
    }
    return out;
}

std::vector<uint8_t> BuildTextFile16(const std::vector<std::vector<uint16_t>>& texts) {
    std::vector<uint8_t> out;
    PutU32LE(out, static_cast<uint32_t>(texts.size()));
    for (const auto& t : texts) {
        for (uint16_t c : t) {
            if (!c) continue;
            out.push_back(static_cast<uint8_t>(c));
            out.push_back(static_cast<uint8_t>(c >> 8));
        }
        out.push_back(0);
        out.push_back(0);
        Align4(out);
    }
    return out;
}

std::vector<uint16_t> ToGlyphCodes16(const std::string& utf8) {
    std::vector<uint16_t> out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length and the top bits; each following byte adds 6 bits. C3 A9
        // gives (3 << 6) | 0x29 = 0xE9, stored as 0xEB.
        uint32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0)
            cp = c & 0x07, n = 4;
        else if (c >= 0xE0)
            cp = c & 0x0F, n = 3;
        else if (c >= 0xC0)
            cp = c & 0x1F, n = 2;
        for (size_t k = 1; k < n && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        i += n;
        // Characters above 0xFFFD would not fit 16 bits after adding 2, so they all become 0xFFFF.
        out.push_back(cp == ' ' ? 1 : static_cast<uint16_t>(cp + 2 > 0xFFFF ? 0xFFFF : cp + 2));
    }
    return out;
}

}  // namespace kvtools
