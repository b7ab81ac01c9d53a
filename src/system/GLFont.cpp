/*
 * Draws and measures text with glyphs cut from one cell texture for each style, all for the style
 * last chosen with SetStyle. LoadFont fills a style's texture and table; the string methods then
 * walk a text code by code, moving the pen by each advance and passing visible glyphs to
 * DrawGlyph. Measuring and drawing skip the same codes and use the same advances, and anchoring
 * relies on that. DrawPage needs the line ends that a derived class's InitPage stored, so paging
 * comes first, in the same style and for the same text.
 */
#include "system/GLFont.h"
#include <string>
#include "osp/Log.h"
#include "system/GLImage.h"
#include "system/Graphics.h"
#include "system/MemoryStream.h"

const int CGLFont::s_StyleOffsetY[STYLE_COUNT] = {-3, -4, -5, -4};
const int CGLFont::s_StyleFontHeight[STYLE_COUNT] = {10, 12, 20, 12};
const int CGLFont::s_StyleBlankWidth[STYLE_COUNT] = {5, 7, 10, 7};

namespace {

// Moves x and y from the anchor point to the top left of a width by height box. Right wins over
// centre and bottom over middle when both bits are set; with none of these bits the point stays.
// Halves round down, so a width of 7 centres by moving 3.
void ApplyAnchor(int anchor, int width, int height, int& x, int& y) {
    if (anchor & ANCHOR_RIGHT)
        x -= width;
    else if (anchor & ANCHOR_HCENTER)
        x -= width >> 1;
    if (anchor & ANCHOR_BOTTOM)
        y -= height;
    else if (anchor & ANCHOR_VCENTER)
        y -= height >> 1;
}

// Counts the codes before the terminating 0; s must not be null.
int Length16(const short* s) {
    int n = 0;
    while (s[n] != CGLFont::CODE_END) ++n;
    return n;
}

}  // namespace

CGLFont::~CGLFont() { FreeStyles(); }

void CGLFont::FreeStyles() {
    // Pointers are reset after deletion because a derived destructor calls this first and the base
    // destructor calls it again.
    for (Style& st : m_Styles) {
        delete st.texture;
        st.texture = nullptr;
        st.table.Clear();
    }
    m_nLines = 0;
}

// Replaces one style. The old texture and table go first, so a failure does not bring the earlier
// style back. If only the .bin fails, the texture stays with an empty table and DrawGlyph draws
// nothing from it.
bool CGLFont::LoadFont(const char* name, FontStyle style, bool flip) {
    if (!name || static_cast<int>(style) < 0 || static_cast<int>(style) >= STYLE_COUNT) return false;
    Style& st = m_Styles[style];
    delete st.texture;
    st.texture = nullptr;
    st.table.Clear();

    std::string tex = std::string(name) + ".gtx";
    CMemoryStream texStream(tex.c_str());
    if (texStream.GetLength() == 0) {
        AppLogException("CGLFont: %s not found", tex.c_str());
        return false;
    }
    st.texture = new CGLImage(texStream, flip);

    std::string bin = std::string(name) + ".bin";
    CMemoryStream binStream(bin.c_str());
    std::string error;
    if (!st.table.Parse(binStream.GetBuffer(), static_cast<size_t>(binStream.GetLength()), error)) {
        AppLogException("CGLFont: %s: %s", bin.c_str(), error.c_str());
        return false;
    }
    return true;
}

short CGLFont::CodeOf(unsigned char c) const {
    int d = m_Styles[0].table.map[c];
    return d >= 0 ? static_cast<short>(d + CODE_FIRST_GLYPH) : 0;
}

// Virtual, so the range methods below pick up a derived font's special widths. Codes are offset by
// two: code 12 reads glyph 10. The end code and codes past the table give 0.
int CGLFont::GetCharWidth(short code) {
    if (code == CODE_BLANK) return s_StyleBlankWidth[m_nStyle];
    const Style& st = m_Styles[m_nStyle];
    int d = code - CODE_FIRST_GLYPH;
    if (d < 0 || d >= static_cast<int>(st.table.glyphs.size())) return 0;
    return st.table.glyphs[d].advance;
}

int CGLFont::Advance8(unsigned char c) const {
    // The space is tested before the map, so its width comes from the style whatever the table
    // says.
    if (c == ' ') return s_StyleBlankWidth[m_nStyle];
    if (c == '|') return 0;
    const Style& st = m_Styles[m_nStyle];
    int d = st.table.map[c];
    if (d == GLFontTable::MAP_BLANK) return s_StyleBlankWidth[m_nStyle];
    // Glyph 0 is never drawn from an 8-bit string, so it does not advance either.
    if (d <= 0 || d >= static_cast<int>(st.table.glyphs.size())) return 0;
    return st.table.glyphs[d].advance;
}

// Copies one cell so that the pen position x falls left pixels into it. With left 2 and advance 9,
// 11 columns are copied to x - 2. In a texture 256 wide with cells of 16, a row holds 255 / 16 =
// 15 cells, so glyph 32 lies in row 2, column 2, at (32, 32).
void CGLFont::DrawGlyph(CGraphics* g, int d, int x, int y) {
    const Style& st = m_Styles[m_nStyle];
    if (!st.texture || d < 0 || d >= static_cast<int>(st.table.glyphs.size())) return;
    int perRow = GLFontTable::CellsPerRow(st.texture->GetWidth(), st.table.cellWidth);
    if (perRow <= 0) return;
    const GLFontTable::Glyph& gl = st.table.glyphs[d];
    int w = gl.left + gl.advance;
    // A table with more glyphs than its texture has rows names cells that are not there.
    const int sy = (d / perRow) * st.table.cellHeight;
    if (w <= 0 || sy + st.table.cellHeight > st.texture->GetHeight()) return;
    g->DrawRegion(st.texture, (d % perRow) * st.table.cellWidth, sy, w, st.table.cellHeight, 0, x - gl.left, y, 0);
}

// Adds up the whole string as a single line: a backslash followed by 'n' counts nothing and does
// not start a new width. Looking at s[i + 1] reaches the terminator at most.
int CGLFont::GetStringWidth(const char* s) {
    if (!s) return 0;
    int w = 0;
    for (int i = 0; s[i]; ++i) {
        if (s[i] == '\\' && s[i + 1] == 'n') {
            ++i;
            continue;
        }
        w += Advance8(static_cast<unsigned char>(s[i]));
    }
    return w;
}

// Here length bounds the look-ahead as well, so a backslash code that is the last of the range is
// measured as an ordinary glyph.
int CGLFont::GetStringRangeWidth(const short* s, int length) {
    int w = 0;
    for (int i = 0; i < length && s[i] != CODE_END; ++i) {
        if (s[i] == m_nBackslashCode && i + 1 < length && s[i + 1] == m_nNCode) {
            ++i;
            continue;
        }
        w += GetCharWidth(s[i]);
    }
    return w;
}

int CGLFont::GetStringWidth(const short* s) { return s ? GetStringRangeWidth(s, Length16(s)) : 0; }

void CGLFont::DrawString(CGraphics* g, const char* s, int x, int y, int anchor) {
    if (!g || !s) return;
    CKeepColor keep(g);  // every glyph in the text's colour
    y += s_StyleOffsetY[m_nStyle];
    // The anchor works on the already shifted y, and the string is measured only when an anchor
    // asks for it.
    if (anchor) ApplyAnchor(anchor, GetStringWidth(s), GetFontHeight(), x, y);
    const Style& st = m_Styles[m_nStyle];
    for (int i = 0; s[i]; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\\' && s[i + 1] == 'n') {
            ++i;
            continue;
        }
        int d = st.table.map[c];
        if (c != ' ' && c != '|' && d > 0) DrawGlyph(g, d, x, y);
        x += Advance8(c);
    }
}

void CGLFont::DrawStringRange(CGraphics* g, const short* s, int length, int x, int y, int anchor) {
    if (!g || !s) return;
    CKeepColor keep(g);
    y += s_StyleOffsetY[m_nStyle];
    if (anchor) ApplyAnchor(anchor, GetStringRangeWidth(s, length), GetFontHeight(), x, y);
    for (int i = 0; i < length && s[i] != CODE_END; ++i) {
        short c = s[i];
        if (c == m_nBackslashCode && i + 1 < length && s[i + 1] == m_nNCode) {
            ++i;
            continue;
        }
        // Neither blank nor line-break code is drawn, but both still move the pen by what
        // GetCharWidth gives.
        if (c != CODE_BLANK && c != m_nLineBreakCode) DrawGlyph(g, c - CODE_FIRST_GLYPH, x, y);
        x += GetCharWidth(c);
    }
}

void CGLFont::DrawString(CGraphics* g, const short* s, int x, int y, int anchor) {
    if (s) DrawStringRange(g, s, Length16(s), x, y, anchor);
}

void CGLFont::DrawPage(CGraphics* g, const short* s, int x, int y, int anchor, int extra) {
    if (!g || !s) return;
    CKeepColor keep(g);
    // Only the lines above the last are taken off y here; DrawStringRange then anchors each line
    // by its own height. Small style with extra 0 gives 10 + 1 = 11, so three bottom-anchored
    // lines start from y - 22, y - 11 and y.
    int lineHeight = GetFontHeight() + m_nLineSpacing + extra;
    int lines = m_nLines > 0 ? m_nLines : 1;
    if (anchor & ANCHOR_BOTTOM)
        y -= (lines - 1) * lineHeight;
    else if (anchor & ANCHOR_VCENTER)
        y -= ((lines - 1) * lineHeight) >> 1;
    // Lines are drawn as ranges of the caller's text, which stays untouched; a text shorter than the
    // one paged is cut at its own end.
    int length = Length16(s);
    int start = 0;
    for (int i = 0; i < m_nLines; ++i) {
        int end = m_nLineEnds[i] < length ? m_nLineEnds[i] : length;
        // A line starts on the code that ended the one before: a break pair is skipped, while a
        // blank shifts the line by its width, as InitPage counted. An empty line draws nothing but
        // keeps its row, since y follows i.
        if (end > start) DrawStringRange(g, s + start, end - start, x, y + i * lineHeight, anchor);
        if (end > start) start = end;
    }
}
