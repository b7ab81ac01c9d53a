/*
 * Loads the four styles, takes the special codes from the small style's map and breaks texts into
 * pages. Init must run before paging, because InitPage recognises breaks by those codes. The line
 * ends it stores are positions in the caller's text, which the base class draws from later.
 */
#include "system/GLFontJP.h"

CGLFontJP::~CGLFontJP() { FreeStyles(); }

void CGLFontJP::Init() {
    for (int i = 0; i < STYLE_COUNT; ++i) LoadFont(s_StyleFiles[i], static_cast<FontStyle>(i), false);
    UseTables();
}

// Must run once per load: the outline advance grows by 2 at each call, and only reading the table
// again resets it.
void CGLFontJP::UseTables() {
    const GLFontTable& t = m_Styles[0].table;
    auto code = [&t](unsigned char c) -> short {
        // A missing character gives -1 rather than 0, since 0 ends a text.
        return t.map[c] >= 0 ? static_cast<short>(t.map[c] + CODE_FIRST_GLYPH) : -1;
    };
    m_nLineBreakCode = code('|');
    m_nBackslashCode = code('\\');
    m_nNCode = code('n');
    for (GLFontTable::Glyph& g : m_Styles[FONT_STYLE_OUTLINE].table.glyphs)
        g.advance = static_cast<int8_t>(g.advance + 2);
}

void CGLFontJP::Free() {
    FreeStyles();
    m_nLineBreakCode = m_nBackslashCode = m_nNCode = -1;
}

int CGLFontJP::GetCharWidth(short code) {
    if (code == m_nLineBreakCode) return 0;
    return CGLFont::GetCharWidth(code);
}

// Breaks greedily at the last opportunity once a glyph passes width. With width 20, glyphs of 6
// and a blank of 5, "AA BB" reaches 23 at the first B: the line ends at 2, and 23 - 12 = 11
// carries over, blank included. The text's end closes the last line, so an empty text gives one
// line.
int CGLFontJP::InitPage(const short* s, int width) {
    m_nLines = 0;
    if (!s) return 0;
    int a = 0;           // width of the line so far
    int b = 0;           // width before the last break opportunity
    int lastBreak = -1;  // its position
    int i = 0;
    for (; s[i] != CODE_END; ++i) {
        short c = s[i];
        // The last slot is kept for the end of the text, so the array never overflows.
        bool room = m_nLines < MAX_PAGE_LINES - 1;
        if (c == m_nBackslashCode && s[i + 1] == m_nNCode) {
            if (room) {
                m_nLineEnds[m_nLines++] = i;
                a = b = 0;
                lastBreak = -1;
            }
            ++i;
            continue;
        }
        if (c == CODE_BLANK || c == m_nLineBreakCode) {
            lastBreak = i;
            b = a;
            a += GetCharWidth(c);
            continue;
        }
        a += GetCharWidth(c);
        if (a > width && lastBreak >= 0 && room) {
            m_nLineEnds[m_nLines++] = lastBreak;
            a -= b;
            b = 0;
            lastBreak = -1;
        }
    }
    m_nLineEnds[m_nLines++] = i;
    return m_nLines;
}
