// The tables the fonts share with the font builder of the sample content (tools/kvcontent): which
// glyph each character code draws, the width of a blank in each sprite font, and the files of the
// Japanese texture font's styles.
#pragma once

namespace FontTables {

enum { CHAR_MAP_SIZE = 352, BLANK_GLYPH = 68, FONT_COUNT = 6, JP_STYLE_COUNT = 4 };
// Codes of the 16-bit (Japanese) texts: 0 ends the text, 1 is a blank, a code g >= 2 is glyph g - 2.
enum { JP_CODE_END = 0, JP_CODE_BLANK = 1, JP_CODE_FIRST_GLYPH = 2 };

// Character code to glyph (sprite frame); 68 is the blank glyph.
// clang-format off
inline constexpr unsigned char kCharMap[CHAR_MAP_SIZE] = {
     68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  // 0x000
     68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  // 0x010
     68,  66,  72,  75, 150,  74, 145,  73, 141, 142,  76, 144,  62,  69,  63,  70,  // 0x020
     52,  53,  54,  55,  56,  57,  58,  59,  60,  61, 143,  64,  68,  77,  71,  67,  // 0x030
     79,   0,   1,   2,   3,   4,   5,   6,   7,   8,   9,  10,  11,  12,  13,  14,  // 0x040
     15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25, 155, 163, 156, 159, 162,  // 0x050
     68,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  // 0x060
     41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51, 157, 164, 158, 165,  68,  // 0x070
    152,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  // 0x080
     68,  68,  68,  68,  68, 154,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  // 0x090
     68, 131,  68, 151,  68, 153,  68,  68,  68,  78, 166, 149,  68,  68,  68,  68,  // 0x0A0
    148,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68, 132,  // 0x0B0
     80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  // 0x0C0
     68,  96,  97,  98,  99, 100, 101,  68,  68, 102, 103, 104, 105,  68,  68, 133,  // 0x0D0
    106, 107, 108, 109, 110,  68, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120,  // 0x0E0
     68, 121, 122, 123, 124, 125, 126,  68,  68, 127, 128, 129, 130,  68,  68,  68,  // 0x0F0
     68,  68,  68,  68,  68,  68,  68, 147,  68,  68,  68,  68,  68,  68,  68,  68,  // 0x100
     68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68, 135, 138,  // 0x110
     68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  // 0x120
    136, 139,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  // 0x130
     68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  // 0x140
     68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68,  68, 137, 140,  // 0x150
};
// clang-format on

// Pixels, by font number.
inline constexpr int kBlankWidth[FONT_COUNT] = {4, 5, 6, 11, 11, 10};

// By style: small, middle, large, outline.
inline constexpr const char* kJPStyleFiles[JP_STYLE_COUNT] = {"font_jp_small", "font_jp_middle", "font_jp_large",
                                                              "font_jp_outline"};

}  // namespace FontTables
