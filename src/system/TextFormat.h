// The language text files: their names by language and the block layout, read by StringInGame and
// written by tools/lib's text writer (which reads its Japanese output back with the same parser).
// Block layout: int32 text count (little-endian), then the texts, each starting at a multiple of 4
// from the block start and ending with a 0 character (8-bit, or 16-bit for Japanese).
#pragma once
#include <cstdio>

namespace TextFormat {

enum { LANGUAGE_COUNT = 6, LANGUAGE_JAPANESE = 5 };
enum { TEXT_COUNT = 1972 };  // texts of a language file that the game's table holds

// File codes of the languages, in 8-byte slots: en, fr, de, it, sp, jp.
inline constexpr char kLanguageCode[LANGUAGE_COUNT][8] = {"en", "fr", "de", "it", "sp", "jp"};

// The file name of a language's texts, e.g. "text\\iPhone_euro_de.lang"; null for no language or a
// buffer too small.
inline const char* FileName(int language, char* out, int size) {
    if (language < 0 || language >= LANGUAGE_COUNT || !out) return nullptr;
    const char* const parts[3] = {"text\\iPhone_euro_", kLanguageCode[language], ".lang"};
    int n = 0;
    for (const char* part : parts) {
        for (const char* p = part; *p; ++p) {
            if (n + 1 >= size) return nullptr;
            out[n++] = *p;
        }
    }
    out[n] = 0;
    return out;
}

// Points table (capacity entries) at the texts of a block of length bytes; width is 1 for 8-bit and 2
// for 16-bit texts. A text without its terminator inside the block ends the table; texts past the
// capacity are cut. count receives the texts kept; the result is the end of the last text kept.
inline unsigned char* ParseBlock(unsigned char* block, int length, char** table, int& count, int capacity, int width) {
    count = 0;
    if (!block || length < 4 || capacity <= 0) return block;
    int n =
        static_cast<int>(block[0] | (block[1] << 8) | (block[2] << 16) | (static_cast<unsigned int>(block[3]) << 24));
    if (n < 0) n = 0;
    if (n > capacity) {
        std::printf("StringInGame: %d texts, only %d kept\n", n, capacity);
        n = capacity;
    }
    unsigned char* end = block + 4;
    int p = 4;
    for (int i = 0; i < n && p < length; ++i) {
        int q = p;
        while (q + width <= length && (block[q] != 0 || (width == 2 && block[q + 1] != 0))) q += width;
        if (q + width > length) {
            std::printf("StringInGame: text %d is not terminated; %d texts kept\n", i, i);
            break;
        }
        table[i] = reinterpret_cast<char*>(block + p);
        count = i + 1;
        end = block + q + width;
        p = (q + width + 3) & ~3;
    }
    return end;
}

}  // namespace TextFormat
