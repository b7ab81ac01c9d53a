/*
 * Draws, measures and pages texts and numbers, either with the glyph frames of a sprite or through
 * the shared Japanese font. On the sprite side NextStep cuts a string into glyphs, blanks, breaks
 * and palette codes, and drawing, measuring and paging all walk its steps. Measuring leaves its
 * result in m_nStringWidth and m_nStringHeight, which ApplyAnchor then reads, so it has to come
 * first. InitPage likewise has to run before DrawPage, which draws the lines it found, on the
 * sprite side as sub-strings of the one text.
 */
#include "system/Font.h"
#include <cstring>
#include "game/GameAccess.h"
#include "system/ASprite.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/TextTables.h"

// One font object serves all CFont instances and so does its style, which is why SelectJPStyle
// runs before each measuring, paging or drawing with it.
CGLFontJP CFont::s_font_jp;

const int CFont::s_JPStyle[FONT_TABLE_SIZE] = {FONT_STYLE_SMALL,  FONT_STYLE_MIDDLE,  FONT_STYLE_MIDDLE,
                                               FONT_STYLE_MIDDLE, FONT_STYLE_OUTLINE, FONT_STYLE_LARGE};

namespace {

// 16-bit texts hold their codes as shorts; the texts of the language file are aligned for it.
const short* AsCodes(const char* s) { return reinterpret_cast<const short*>(s); }

}  // namespace

CFont::CFont() {}

CFont::~CFont() {
    if (m_bOwnSprite) delete m_pSprite;
}

// The old sprite is gone and the new one stays in place even when it has no frames and the result
// is false.
bool CFont::Load(const char* name, int paletteCount) {
    if (m_bOwnSprite) delete m_pSprite;
    m_pSprite = new ASprite(name, paletteCount, false);
    m_bOwnSprite = true;
    return m_pSprite->GetFrameCount() > 0;
}

// The sprite is only borrowed: its owner must keep it alive while this font uses it.
void CFont::SetSprite(ASprite* sprite) {
    if (m_bOwnSprite) delete m_pSprite;
    m_pSprite = sprite;
    m_bOwnSprite = false;
}

void CFont::LoadFontJP() { s_font_jp.Init(); }

void CFont::FreeFontJP() { s_font_jp.Free(); }

// The loaded texts decide: game texts are 16-bit exactly while the Japanese file is loaded.
bool CFont::IsJapanese() {
    const CTextTables* texts = GameAccess::Texts();
    return texts && texts->m_bJapanese;
}

// Decodes one UTF-8 character of two or three bytes: C3 A9 gives (3 << 6) | 0x29 = 233, and E2 82
// AC gives 0x20AC, which the switch turns into 213. A lead byte without its continuation bytes
// before end counts as a single character, so i moves on for malformed text too and nothing past
// end is read.
int CFont::GetChar(const char* s, int& i, int end) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
    unsigned b0 = u[i];
    unsigned c = b0;
    if (b0 >= 0xE0 && i + 2 < end && (u[i + 1] & 0xC0) == 0x80 && (u[i + 2] & 0xC0) == 0x80) {
        c = ((b0 & 0x0F) << 12) | ((u[i + 1] & 0x3F) << 6) | (u[i + 2] & 0x3F);
        i += 3;
    } else if (b0 >= 0xC0 && i + 1 < end && (u[i + 1] & 0xC0) == 0x80) {
        c = ((b0 & 0x3F) << 6) | (u[i + 1] & 0x3F);
        i += 2;
    } else {
        i += 1;
    }
    if (c < CHAR_MAP_SIZE) return static_cast<int>(c);
    switch (c) {
        case 0x2122: return 216;
        case 0x20AC: return 213;
        case 0x2022: return 217;
        case 0x2032: return 171;
        default: return 160;
    }
}

// i moves forward by at least one in each branch, which is what ends the callers' loops. pos keeps
// where the step began; InitPageEN stores it as a line end.
CFont::TextStep CFont::NextStep(const char* s, int& i, int end) {
    const int pos = i;
    if (s[i] == '^') {
        // A code at the very end has no digit: the terminator is not skipped.
        if (i + 1 >= end) {
            i += 1;
            return {TextStep::PALETTE_AT_END, pos, 0};
        }
        i += 2;
        return {TextStep::PALETTE, pos, s[pos + 1] - '0'};
    }
    const int c = GetChar(s, i, end);
    if (c == '|' || c == '\n') return {TextStep::LINE_BREAK, pos, c};
    if (c == ' ') return {TextStep::BLANK, pos, c};
    return {TextStep::GLYPH, pos, c};
}

// A width of 0 or more set on the object wins over the table, and an index outside the table uses
// entry 0.
int CFont::BlankWidth() const {
    if (m_nBlankWidth >= 0) return m_nBlankWidth;
    return m_nFontIndex >= 0 && m_nFontIndex < FONT_TABLE_SIZE ? s_BlankWidth[m_nFontIndex] : s_BlankWidth[0];
}

int CFont::LineHeight() const { return m_pSprite ? m_pSprite->GetModuleHeight(0) : 0; }

int CFont::GlyphWidth(int c) const { return m_pSprite ? m_pSprite->GetFrameWidth(Glyph(c)) : 0; }

void CFont::SetJPFontSize(int style) { m_nJPStyle = style >= 0 && style < CGLFont::STYLE_COUNT ? style : -1; }

void CFont::SelectJPStyle() const {
    if (m_nJPStyle >= 0)
        s_font_jp.SetStyle(m_nJPStyle);
    else
        s_font_jp.SetStyle(m_nFontIndex >= 0 && m_nFontIndex < FONT_TABLE_SIZE ? s_JPStyle[m_nFontIndex] : 0);
}

// A negative sub-string end means the whole text, while 0 is a real, empty range; an end past the
// text is cut to its length.
int CFont::SubEnd(const char* s) const {
    int len = static_cast<int>(std::strlen(s));
    return m_nSubEnd >= 0 && m_nSubEnd < len ? m_nSubEnd : len;
}

// Works from the last measured size. Right wins over centre and bottom over middle when both bits
// are set; a width of 101 centres by 50.
void CFont::ApplyAnchor(int anchor, int& x, int& y) const {
    if (anchor & ANCHOR_RIGHT)
        x -= m_nStringWidth;
    else if (anchor & ANCHOR_HCENTER)
        x -= m_nStringWidth >> 1;
    if (anchor & ANCHOR_BOTTOM)
        y -= m_nStringHeight;
    else if (anchor & ANCHOR_VCENTER)
        y -= m_nStringHeight >> 1;
}

void CFont::SetFontColor(int c) {
    m_nFontColor = c;
    if (m_pSprite && c < 4) m_pSprite->SelectPaletteImage(c);
}

void CFont::ApplyFontColor(CGraphics* g) const {
    switch (m_nFontColor) {
        case 1: g->m_nColor = 0xFF101010u; break;
        case 2: g->m_nColor = 0xFFFF0000u; break;
        case COLOR_KEEP: break;
        default: g->m_nColor = 0xFFFFFFFFu; break;
    }
}

// Strings.

// Texts keep their colour over all their glyphs (CKeepColor); afterwards the graphics' switch is as
// the caller left it.

void CFont::DrawString(CGraphics* g, const char* s, int x, int y, int anchor) {
    if (!g || !s) return;
    if (!s[0]) StringInGame::ReportUnworded(s);
    CKeepColor keep(g);
    ApplyFontColor(g);
    // The Japanese branch passes on only text, place and anchor: this object's sub-string range,
    // spacings and palette have no part in it.
    if (IsJapanese()) {
        SelectJPStyle();
        if (StringInGame::IsGameString(s))
            s_font_jp.DrawString(g, AsCodes(s), x, y, anchor);
        else
            s_font_jp.DrawString(g, s, x, y, anchor);
        return;
    }
    DrawStringEN(g, s, x, y, anchor, false);
}

void CFont::DrawString(CGraphics* g, int textId, int x, int y, int anchor) {
    DrawString(g, StringInGame::GetText(textId), x, y, anchor);
}

void CFont::DrawStringEN(CGraphics* g, int textId, int x, int y, int anchor) {
    DrawStringEN(g, StringInGame::GetText(textId), x, y, anchor, false);
}

void CFont::DrawStringEN(CGraphics* g, const char* s, int x, int y, int anchor, bool) {
    if (!g || !s || !m_pSprite) return;
    if (!s[0]) StringInGame::ReportUnworded(s);
    CKeepColor keep(g);
    ApplyFontColor(g);
    // A text with none of these bits is not measured, so m_nStringWidth and m_nStringHeight then
    // still describe an earlier text.
    if (anchor & (ANCHOR_HCENTER | ANCHOR_VCENTER | ANCHOR_RIGHT | ANCHOR_BOTTOM)) {
        UpdateStringSizeEN(s);
        ApplyAnchor(anchor, x, y);
    }
    const int x0 = x;
    const int end = SubEnd(s);
    m_pSprite->SetCurrentPalette(m_nPalette);
    for (int i = m_nSubStart > 0 ? m_nSubStart : 0; i < end;) {
        const TextStep t = NextStep(s, i, end);
        switch (t.kind) {
            case TextStep::PALETTE: m_pSprite->SetCurrentPalette(t.code); break;
            case TextStep::PALETTE_AT_END: break;
            case TextStep::LINE_BREAK:
                y += LineHeight() + m_nLineSpacing;
                x = x0;
                // A '^' palette lasts to the end of its line at most; the next line starts in the
                // font's own.
                m_pSprite->SetCurrentPalette(m_nPalette);
                break;
            case TextStep::BLANK: x += BlankWidth() + m_nCharSpacing; break;
            case TextStep::GLYPH: {
                const int glyph = Glyph(t.code);
                m_pSprite->PaintFrame(g, glyph, x, y, 0, 0, 0);
                x += m_pSprite->GetFrameModuleWidth(glyph, 0) + m_nCharSpacing;
                break;
            }
        }
    }
    m_pSprite->SetCurrentPalette(m_nPalette);
}

// Measuring walks the string as drawing does (UTF-8, both line breaks, '^' codes), so that an
// anchored text lands where it is drawn.
void CFont::UpdateStringSizeEN(const char* s) {
    // With glyphs 10 wide, character spacing 1, line height 12 and line spacing 2, "AB|C" has
    // lines of 22 and 11, so the width is 22 and the height 12 + 14 = 26.
    m_nStringWidth = 0;
    m_nStringHeight = LineHeight();
    if (!s || !m_pSprite) return;
    const int end = SubEnd(s);
    int line = 0;
    for (int i = m_nSubStart > 0 ? m_nSubStart : 0; i < end;) {
        const TextStep t = NextStep(s, i, end);
        switch (t.kind) {
            case TextStep::PALETTE:
            case TextStep::PALETTE_AT_END: break;
            case TextStep::LINE_BREAK:
                if (line > m_nStringWidth) m_nStringWidth = line;
                line = 0;
                m_nStringHeight += LineHeight() + m_nLineSpacing;
                break;
            case TextStep::BLANK: line += BlankWidth() + m_nCharSpacing; break;
            case TextStep::GLYPH: line += GlyphWidth(t.code) + m_nCharSpacing; break;
        }
    }
    // The last line has no break after it, so it is compared here.
    if (line > m_nStringWidth) m_nStringWidth = line;
}

void CFont::UpdateStringSize(const char* s, bool japanese) {
    if (japanese) {
        SelectJPStyle();
        // Only the texts of the Japanese file hold 16-bit codes; another string read that way could
        // run past its terminator, so it is measured as the 8-bit string it is.
        if (!s)
            m_nStringWidth = 0;
        else if (IsJapanese() && StringInGame::IsGameString(s))
            m_nStringWidth = s_font_jp.GetStringWidth(AsCodes(s));
        else
            m_nStringWidth = s_font_jp.GetStringWidth(s);
        m_nStringHeight = s_font_jp.GetFontHeight();
        return;
    }
    UpdateStringSizeEN(s);
}

// Numbers.

int CFont::DigitsWidth(unsigned v) const {
    // The body runs once even for 0, which still has one digit.
    int width = 0;
    do {
        width += GlyphWidth('0' + static_cast<int>(v % 10)) + m_nCharSpacing;
        v /= 10;
    } while (v);
    return width;
}

int CFont::MinusWidth() const { return m_pSprite ? m_pSprite->GetFrameWidth(MINUS_GLYPH) + m_nCharSpacing : 0; }

// Negated as unsigned, because the lowest int has no positive int counterpart: -2147483648 gives
// 2147483648.
static unsigned Magnitude(int n) { return n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n); }

void CFont::UpdateNumberSize(int n) {
    m_nStringWidth = 0;
    m_nStringHeight = LineHeight();
    if (!m_pSprite) return;
    m_nStringWidth = (n < 0 ? MinusWidth() : 0) + DigitsWidth(Magnitude(n));
}

void CFont::UpdateStringSize(int textId) { UpdateStringSize(StringInGame::GetText(textId), IsJapanese()); }

// The anchor places the digits; a '-' goes left of them, outside the measured width.
void CFont::DrawNumber(CGraphics* g, int n, int x, int y, int anchor) {
    if (!g) return;
    CKeepColor keep(g);
    if (IsJapanese()) {
        const unsigned short* codes = GameAccess::FormatNumberJP(n);
        SelectJPStyle();
        s_font_jp.DrawString(g, reinterpret_cast<const short*>(codes), x, y, anchor);
        return;
    }
    if (!m_pSprite) return;
    unsigned v = Magnitude(n);
    m_nStringWidth = DigitsWidth(v);
    m_nStringHeight = LineHeight();
    if (anchor & (ANCHOR_HCENTER | ANCHOR_VCENTER | ANCHOR_RIGHT | ANCHOR_BOTTOM)) ApplyAnchor(anchor, x, y);
    // Digits come out last first, so drawing starts at the right edge and steps left. With digits
    // 8 wide, spacing 1 and x = 100, 105 is 27 wide: x goes to 127, then 5 is drawn at 118, 0 at
    // 109 and 1 at 100, and a '-' would go left of that.
    x += m_nStringWidth;
    do {
        int c = '0' + static_cast<int>(v % 10);
        x -= GlyphWidth(c) + m_nCharSpacing;
        // Frame 0's frame-module k is glyph k's module.
        m_pSprite->PaintFModule(g, 0, Glyph(c), x, y, 0, 0, 0);
        v /= 10;
    } while (v);
    if (n < 0) {
        x -= MinusWidth();
        m_pSprite->PaintFrame(g, MINUS_GLYPH, x, y, 0, 0, 0);
    }
}

// Pages.

int CFont::InitPageEN(const char* s, int width) {
    // Stores for each line the position of the break or space that ends it. With width 50, glyphs
    // of 10, blanks of 5 and no spacing, "abc def" reaches 55 at 'e': the line ends at the space,
    // position 3, and a goes on as 55 - 30 = 25, the space's 5 included. The text's end, 7, closes
    // the second line.
    m_nLines = 0;
    if (!s) return 0;
    const int len = static_cast<int>(std::strlen(s));
    int a = 0;           // width of the line so far
    int b = 0;           // width before its last space
    int lastSpace = -1;  // position of that space
    for (int i = 0; i < len;) {
        // The last slot is kept for the end of the text, so the array never overflows.
        const bool room = m_nLines < MAX_PAGE_LINES - 1;
        const TextStep t = NextStep(s, i, len);
        switch (t.kind) {
            case TextStep::PALETTE:
            case TextStep::PALETTE_AT_END: break;
            case TextStep::LINE_BREAK:
                if (room) {
                    m_nLineEnds[m_nLines++] = t.pos;
                    a = b = 0;
                    lastSpace = -1;
                }
                break;
            case TextStep::BLANK:
                lastSpace = t.pos;
                b = a;
                a += BlankWidth() + m_nCharSpacing;
                break;
            case TextStep::GLYPH:
                a += GlyphWidth(t.code) + m_nCharSpacing;
                // Without a space on the line there is nowhere to wrap, so a long word runs past
                // width.
                if (a > width && lastSpace >= 0 && room) {
                    m_nLineEnds[m_nLines++] = lastSpace;
                    a -= b;
                    b = 0;
                    lastSpace = -1;
                }
                break;
        }
    }
    // Even an empty text gets one line, ending at 0.
    m_nLineEnds[m_nLines++] = len;
    return m_nLines;
}

int CFont::InitPage(const char* s, int width) {
    if (s && IsJapanese() && StringInGame::IsGameString(s)) {
        SelectJPStyle();
        // Only the count is kept here and m_nLineEnds is not filled, so this page has to be drawn
        // by the Japanese branch of DrawPage, which tests the same conditions.
        m_nLines = s_font_jp.InitPage(AsCodes(s), width);
        return m_nLines;
    }
    return InitPageEN(s, width);
}

void CFont::DrawPageEN(CGraphics* g, const char* s, int x, int y, int anchor, int extra) {
    if (!g || !s || !m_pSprite) return;
    CKeepColor keep(g);
    const int lineHeight = LineHeight() + m_nLineSpacing + extra;
    const int lines = m_nLines > 0 ? m_nLines : 1;
    // DrawStringEN anchors each line by its own size, so only the lines beyond the first are
    // allowed for here: three lines of 14 move up by 28 for the bottom and by 14 for the middle.
    if (anchor & ANCHOR_BOTTOM)
        y -= (lines - 1) * lineHeight;
    else if (anchor & ANCHOR_VCENTER)
        y -= ((lines - 1) * lineHeight) >> 1;
    // The line ends belong to the text last paged; a shorter text is cut at its own end.
    const int len = static_cast<int>(std::strlen(s));
    int start = 0;
    for (int i = 0; i < m_nLines; ++i) {
        int end = m_nLineEnds[i] < len ? m_nLineEnds[i] : len;
        // Once a shorter text has run out, start lies one past its end; pulling it back makes the
        // remaining lines empty.
        if (start > end) start = end;
        SetSubString(start, end);
        DrawStringEN(g, s, x, y + i * lineHeight, anchor, false);
        // Steps over the space or break that ended the line.
        start = end + 1;
    }
    // Back to the whole string, or the next DrawString would be cut to the last line's range.
    SetSubString(-1, -1);
}

void CFont::DrawPage(CGraphics* g, const char* s, int x, int y, int anchor, int extra) {
    if (!g || !s) return;
    if (!s[0]) StringInGame::ReportUnworded(s);
    CKeepColor keep(g);
    // An 8-bit text goes to the sprite font here even while the Japanese file is loaded, unlike in
    // DrawString; InitPage divides the texts in the same way.
    if (IsJapanese() && StringInGame::IsGameString(s)) {
        ApplyFontColor(g);
        SelectJPStyle();
        s_font_jp.DrawPage(g, AsCodes(s), x, y, anchor, extra);
        return;
    }
    DrawPageEN(g, s, x, y, anchor, extra);
}
