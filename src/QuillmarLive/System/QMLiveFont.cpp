/*
 * Turns UTF-8 text into rows of sprite modules: each character becomes a glyph code, the code a
 * module, and the module's width plus the character spacing moves the pen. Measuring, wrapping and
 * painting share that decode step, so their widths agree. InitPage leaves its line ends in the
 * object for DrawPage, so a page is drawn with the text it was built from, before the next
 * InitPage. UpdateStringSizeEN likewise overwrites the stored size that anchoring and shortening
 * read.
 */
#include "QuillmarLive/System/QMLiveFont.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "system/ASprite.h"
#include "system/GLImage.h"
#include "system/Graphics.h"
#include "system/ImageFileManager.h"

int CQMLiveFont::s_nLanguage = 0;

namespace {

// Latin-1 code points 128..255 to glyph modules; 160 is the missing glyph.
// clang-format off
const unsigned char kLatin1Module[128] = {
    160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160,  // 128
    160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160,  // 144
    160, 212, 160, 214, 213, 215, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160,  // 160
    218, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 209,  // 176
    161, 162, 163, 164, 165, 160, 160, 210, 166, 167, 168, 169, 170, 171, 172, 173,  // 192
    160, 183, 174, 175, 176, 177, 178, 160, 160, 179, 180, 181, 182, 160, 160, 207,  // 208
    184, 185, 186, 187, 188, 160, 160, 211, 189, 190, 191, 192, 193, 194, 195, 196,  // 224
    160, 206, 197, 198, 199, 200, 201, 160, 160, 202, 203, 204, 205,  57,  48,  34,  // 240
};
// clang-format on

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// A three-byte sequence can spell a value below 128 the long way; it falls through to the missing
// glyph instead of indexing before the table.
int ModuleOfCodePoint(unsigned cp) {
    if (cp >= 128 && cp < 256) return kLatin1Module[cp - 128];
    if (cp == 0x2022) return 217;
    if (cp == 0x20AC) return 213;
    if (cp == 0x2122) return 216;
    return CQMLiveFont::MISSING_GLYPH;
}

}  // namespace

CQMLiveFont::CQMLiveFont() {}

CQMLiveFont::~CQMLiveFont() {
    if (m_bOwnSprite) delete m_pSprite;
}

bool CQMLiveFont::Load(const char* name, const char*) {
    if (m_bOwnSprite) delete m_pSprite;
    CImageFileManager* images = CImageFileManager::m_stImageFileManager;
    m_pImage = images ? images->GetImage(IMAGE_FILE_FONT) : nullptr;
    m_pSprite = new ASprite(name, m_pImage, 1, false);
    m_bOwnSprite = true;
    // The new sprite stays in place and owned even when it has no frames and the result is false.
    return m_pSprite->GetFrameCount() > 0;
}

void CQMLiveFont::SetSprite(ASprite* sprite) {
    if (m_bOwnSprite) delete m_pSprite;
    m_pSprite = sprite;
    // With the flag cleared, neither the destructor nor a later Load deletes the caller's sprite.
    m_bOwnSprite = false;
}

int CQMLiveFont::GlyphWidth(int module) const { return m_pSprite ? m_pSprite->GetFrameModuleWidth(0, module) : 0; }

// Module 0 stands for the height of the whole font, so lines are evenly spaced whatever they
// contain.
int CQMLiveFont::GlyphHeight() const { return m_pSprite ? m_pSprite->GetFrameModuleHeight(0, 0) : 0; }

int CQMLiveFont::GetLineHeight() const { return GlyphHeight() + m_nLineSpacing; }

// The bytes E2 82 AC give code point 0x20AC, module 213 and so code 245, with pos moved by 2; the
// caller's own ++p then steps to the next character.
int CQMLiveFont::GetChar(const char* text, int& pos) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 128) return c;
    const unsigned char* t = reinterpret_cast<const unsigned char*>(text + pos);
    // The tests run left to right and a terminating zero is no continuation byte, so a sequence
    // cut off by the end of the text is never read past it.
    if (c >= 0xE0 && c < 0xF0 && Continuation(t[1]) && Continuation(t[2])) {
        pos += 2;
        return 32 + ModuleOfCodePoint(static_cast<unsigned>(c & 0x0F) << 12 | static_cast<unsigned>(t[1] & 0x3F) << 6 |
                                      (t[2] & 0x3F));
    }
    // Four bytes: no glyph, but one character, not four.
    if (c >= 0xF0 && c <= 0xF4 && Continuation(t[1]) && Continuation(t[2]) && Continuation(t[3])) {
        pos += 3;
        return 32 + MISSING_GLYPH;
    }
    // 0xC0 and 0xC1 would spell characters below 128 the long way: not valid UTF-8.
    if (c >= 0xC2 && c < 0xE0 && Continuation(t[1])) {
        pos += 1;
        return 32 + ModuleOfCodePoint(static_cast<unsigned>(c & 0x1F) << 6 | (t[1] & 0x3F));
    }
    // A stray or broken byte counts as one missing glyph and pos stays, so decoding resumes at the
    // very next byte.
    return 32 + MISSING_GLYPH;
}

int CQMLiveFont::ModuleOf(int code) {
    const int m = code - 32;
    return m >= 0 && m < GLYPH_MODULES ? m : MISSING_GLYPH;
}

// Each glyph brings its spacing, the last one too: three glyphs 8 wide with spacing 1 measure 27.
int CQMLiveFont::LineWidth(const char* text, int from, int to) const {
    int w = 0;
    for (int p = from; p < to && text[p]; ++p) {
        if (text[p] == '\n') break;
        w += GlyphWidth(ModuleOf(GetChar(text, p))) + m_nCharSpacing;
    }
    return w;
}

// The width is that of the widest line. With glyphs 12 high and line spacing 4, two lines are 28
// high; empty text still has one glyph's height, null has none.
void CQMLiveFont::UpdateStringSizeEN(const char* text) {
    m_nWidth = 0;
    m_nHeight = text ? GlyphHeight() : 0;
    if (!text) return;
    int line = 0;
    for (int p = 0; text[p]; ++p) {
        if (text[p] == '\n') {
            if (line > m_nWidth) m_nWidth = line;
            line = 0;
            m_nHeight += GlyphHeight() + m_nLineSpacing;
            continue;
        }
        line += GlyphWidth(ModuleOf(GetChar(text, p))) + m_nCharSpacing;
    }
    if (line > m_nWidth) m_nWidth = line;
}

void CQMLiveFont::UpdateStringSize(int number) {
    char text[32];
    FormatNumber(number, s_nLanguage, text, sizeof text);
    UpdateStringSizeEN(text);
}

// A negative to runs to the terminating zero.
void CQMLiveFont::DrawRun(CGraphics* g, const char* text, int from, int to, int x, int y, bool dash) {
    if (!g || !m_pSprite || !text) return;
    const int startX = x;
    for (int p = from; (to < 0 || p < to) && text[p]; ++p) {
        if (text[p] == '\n') {
            x = startX;
            y += GetLineHeight();
            continue;
        }
        // GetChar moves p to the character's last byte, but the draw range is tested against its
        // first.
        const int at = p;
        const int code = GetChar(text, p);
        const int module = ModuleOf(code);
        const bool inRange = (m_nRangeStart < 0 || at >= m_nRangeStart) && (m_nRangeEnd < 0 || at < m_nRangeEnd);
        if (inRange) {
            if (dash && code == '-')
                m_pSprite->PaintFModule(g, DASH_FRAME, 0, x, y + 3, 0, 0, 0);
            else
                m_pSprite->PaintFModule(g, 0, module, x, y, 0, 0, 0);
        }
        // Characters outside the draw range still move the pen, so a partly drawn text keeps its
        // final layout.
        x += GlyphWidth(module) + m_nCharSpacing;
    }
}

// The whole text is anchored as one block: lines after a newline start at the same x, not centred
// one by one. Right wins over centre and bottom over middle when both flags are set.
void CQMLiveFont::DrawStringEN(CGraphics* g, const char* text, int x, int y, int anchor, bool dash) {
    if (!text) return;
    UpdateStringSizeEN(text);
    if (anchor & ANCHOR_RIGHT)
        x -= m_nWidth;
    else if (anchor & ANCHOR_HCENTER)
        x -= m_nWidth / 2;
    if (anchor & ANCHOR_BOTTOM)
        y -= m_nHeight;
    else if (anchor & ANCHOR_VCENTER)
        y -= m_nHeight / 2;
    // The measured width holds one spacing per glyph, so half a spacing of shift leaves the slack
    // even on both sides.
    DrawRun(g, text, 0, -1, x + m_nCharSpacing / 2, y, dash);
}

void CQMLiveFont::DrawString(CGraphics* g, const char* text, int x, int y, int anchor) {
    if (!g) return;
    g->m_nColor = m_nFontColor;
    CKeepColor keep(g);
    DrawStringEN(g, text, x, y, anchor, false);
}

void CQMLiveFont::ShortenToWidth(const char* text, int maxWidth, char* out, int outSize) {
    if (!out || outSize <= 0) return;
    std::string s = text ? text : "";
    UpdateStringSizeEN(s.c_str());
    if (m_nWidth > maxWidth) {
        // Character starts, so that a character of several bytes goes as a whole.
        std::vector<size_t> starts;
        for (int p = 0; p < static_cast<int>(s.size()); ++p) {
            starts.push_back(static_cast<size_t>(p));
            GetChar(s.c_str(), p);
        }
        std::string shortened = "..";
        // The dots replace at least two characters: "HELLO" is tried as "HEL..", "HE.." and "H..".
        // If none fits, the bare ".." remains, even when it is wider than maxWidth.
        for (size_t keep = starts.size() >= 2 ? starts.size() - 2 : 0; keep > 0; --keep) {
            std::string candidate = s.substr(0, starts[keep]);
            // A space before the dots becomes a dot itself, so "AB " ends as "AB..." without a
            // gap.
            if (!candidate.empty() && candidate.back() == ' ') candidate.back() = '.';
            candidate += "..";
            UpdateStringSizeEN(candidate.c_str());
            if (m_nWidth <= maxWidth) {
                shortened = candidate;
                break;
            }
        }
        s = shortened;
    }
    std::snprintf(out, static_cast<size_t>(outSize), "%s", s.c_str());
}

void CQMLiveFont::DrawString(CGraphics* g, const char* text, int x, int y, int anchor, int maxWidth) {
    // Four spare bytes cover the zero and the case where ".." is longer than the text it replaces.
    std::string buffer(text ? std::strlen(text) + 4 : 4, '\0');
    ShortenToWidth(text, maxWidth, &buffer[0], static_cast<int>(buffer.size()));
    DrawString(g, buffer.c_str(), x, y, anchor);
}

// Greedy wrapping: at 10 pixels a character and width 50, "AB CDEF" overflows at E, goes back to
// the space at 2 and restarts at C, giving line ends 2 and 7.
int CQMLiveFont::InitPage(const char* text, int width) {
    m_nLines = 0;
    if (!text || !*text) return 0;
    int lineStart = 0, lineWidth = 0, lastSpace = -1;
    // Returns false once the table is full, and the callers then stop, so the last line's end
    // after the loop has a free entry.
    auto close = [&](int end, int next) {
        m_nLineEnds[m_nLines++] = end;
        lineStart = next;
        lastSpace = -1;
        lineWidth = 0;
        return m_nLines < MAX_PAGE_LINES;
    };
    for (int p = 0; text[p];) {
        if (text[p] == '\n') {
            if (!close(p, p + 1)) return m_nLines;
            p = lineStart;
            continue;
        }
        int next = p;
        const int w = GlyphWidth(ModuleOf(GetChar(text, next))) + m_nCharSpacing;
        ++next;
        // A line takes at least one character even if that is wider than the page; without the
        // second test the loop would stay on it forever.
        if (lineWidth + w > width && p > lineStart) {
            if (text[p] == ' ') {
                if (!close(p, p + 1)) return m_nLines;
            } else if (lastSpace > lineStart) {
                if (!close(lastSpace, lastSpace + 1)) return m_nLines;
            } else {
                // A word with no usable space before it is cut in front of this character, and no
                // byte is skipped.
                if (!close(p, p)) return m_nLines;
            }
            p = lineStart;
            continue;
        }
        if (text[p] == ' ') lastSpace = p;
        lineWidth += w;
        p = next;
    }
    // Text that ends in a newline gets one more, empty line: "A\n" has line ends 1 and 2.
    m_nLineEnds[m_nLines++] = static_cast<int>(std::strlen(text));
    return m_nLines;
}

// Only ends are stored, so the byte at the previous end tells how that line broke: a space or
// newline was swallowed and is skipped, anything else was a cut inside a word and starts this
// line.
int CQMLiveFont::LineStart(const char* text, int i) const {
    if (i <= 0) return 0;
    const int end = m_nLineEnds[i - 1];
    return text[end] == '\n' || text[end] == ' ' ? end + 1 : end;
}

void CQMLiveFont::DrawPage(CGraphics* g, const char* text, int x, int y, int anchor, int maxLines) {
    if (!g || !text) return;
    int drawn = m_nLines;
    bool dots = false;
    // The dots take the place of the last allowed line: with maxLines 3 and five lines, two are
    // drawn and "..." follows. Zero or less draws them all.
    if (maxLines > 0 && maxLines < m_nLines) {
        drawn = maxLines - 1;
        dots = true;
    }
    const int lineHeight = GetLineHeight();
    // The gap below the last line does not count: three lines of height 16 with spacing 4 make a
    // block of 44.
    const int block = (drawn + (dots ? 1 : 0)) * lineHeight - m_nLineSpacing;
    if (anchor & ANCHOR_BOTTOM)
        y -= block;
    else if (anchor & ANCHOR_VCENTER)
        y -= block / 2;
    g->m_nColor = m_nFontColor;
    CKeepColor keep(g);
    const int textLength = static_cast<int>(std::strlen(text));
    for (int i = 0; i < drawn + (dots ? 1 : 0); ++i) {
        const int ly = y + i * lineHeight;
        // Lines wholly above or below the clip area are skipped before they are measured.
        if (ly + GlyphHeight() <= g->m_nClipTop || ly >= g->m_nClipBottom) continue;
        const bool dotLine = dots && i == drawn;
        const char* line = dotLine ? "..." : text;
        const int from = dotLine ? 0 : LineStart(text, i);
        const int to = dotLine ? 3 : m_nLineEnds[i] < textLength ? m_nLineEnds[i] : textLength;
        // Unlike DrawStringEN, each line is anchored by its own width.
        const int w = LineWidth(line, from, to);
        int lx = x;
        if (anchor & ANCHOR_RIGHT)
            lx -= w;
        else if (anchor & ANCHOR_HCENTER)
            lx -= w / 2;
        DrawRun(g, line, from, to, lx + m_nCharSpacing / 2, ly, false);
    }
}

void CQMLiveFont::FormatNumber(int value, int language, char* out, int outSize) {
    if (!out || outSize <= 0) return;
    const char* separator = language <= 1 ? "," : language == 2 ? "." : " ";
    // Widened first, because the smallest int has no positive counterpart in an int.
    long long v = value;
    const bool negative = v < 0;
    if (negative) v = -v;
    const std::string digits = std::to_string(v);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where a multiple of three digits is left: 1234567 gets one before
        // the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    std::snprintf(out, static_cast<size_t>(outSize), "%s%s", negative ? "-" : "", grouped.c_str());
}

void CQMLiveFont::DrawNumber(CGraphics* g, int value, int x, int y, int anchor) {
    char text[32];
    FormatNumber(value, s_nLanguage, text, sizeof text);
    DrawString(g, text, x, y, anchor);
}

void CQMLiveFont::InitLinkPosition(const char* text, int x, int y, int width, int start, int end, int* out) {
    if (!out) return;
    for (int i = 0; i < 4; ++i) out[i] = -1;
    if (!text) return;
    // This pages the text anew and replaces the line ends of an earlier InitPage.
    const int lines = InitPage(text, width);
    for (int i = 0; i < lines; ++i) {
        const int from = LineStart(text, i), to = m_nLineEnds[i];
        for (int k = 0; k < 2; ++k) {
            const int at = k == 0 ? start : end;
            // A position at a line's end counts only on the last line; at a cut inside a word it
            // belongs to the next line. One on a swallowed space or newline matches no line and
            // stays -1.
            if (at >= from && (at < to || (at == to && i == lines - 1))) {
                out[2 * k] = x + LineWidth(text, from, at);
                out[2 * k + 1] = y + i * GetLineHeight();
            }
        }
    }
}
