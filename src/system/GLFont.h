// A texture font: glyph cells in a .gtx texture with a .bin glyph table, in four styles. It draws
// 8-bit strings through its character map and 16-bit glyph-code texts (the Japanese texts); CFont
// hands its texts to the shared CGLFontJP while Japanese is the language.
#pragma once
#include "system/FontTables.h"
#include "system/GLFontTable.h"

class CGraphics;
class CGLImage;

enum FontStyle { FONT_STYLE_SMALL = 0, FONT_STYLE_MIDDLE = 1, FONT_STYLE_LARGE = 2, FONT_STYLE_OUTLINE = 3 };

class CGLFont {
public:
    enum { STYLE_COUNT = FontTables::JP_STYLE_COUNT, MAX_PAGE_LINES = 49 };
    // 16-bit texts: 0 ends the text, 1 is a blank, a code g >= 2 is glyph g - 2.
    enum {
        CODE_END = FontTables::JP_CODE_END,
        CODE_BLANK = FontTables::JP_CODE_BLANK,
        CODE_FIRST_GLYPH = FontTables::JP_CODE_FIRST_GLYPH,
    };
    static const int s_StyleOffsetY[STYLE_COUNT];     // pixels added to y before drawing
    static const int s_StyleFontHeight[STYLE_COUNT];  // pixels, for anchors and pages
    static const int s_StyleBlankWidth[STYLE_COUNT];  // pixels

    struct Style {
        CGLImage* texture = nullptr;
        GLFontTable table;  // glyphs, 8-bit map, cell size
    };

    CGLFont() {}
    virtual ~CGLFont();

    virtual void Init() = 0;
    virtual void Free() = 0;
    virtual void DrawString(CGraphics* g, const char* s, int x, int y, int anchor);
    virtual void DrawString(CGraphics* g, const short* s, int x, int y, int anchor);
    virtual int GetStringWidth(const char* s);
    virtual int GetStringWidth(const short* s);
    virtual int InitPage(const short* s, int width) = 0;
    virtual void DrawPage(CGraphics* g, const short* s, int x, int y, int anchor, int extra);
    virtual bool LoadFont(const char* name, FontStyle style, bool flip);
    virtual int GetCharWidth(short code);

    // Draws the first length codes of s (stopping early at a 0).
    void DrawStringRange(CGraphics* g, const short* s, int length, int x, int y, int anchor);
    int GetStringRangeWidth(const short* s, int length);

    void SetStyle(int style) { m_nStyle = style >= 0 && style < STYLE_COUNT ? style : 0; }
    int GetStyle() const { return m_nStyle; }
    int GetFontHeight() const { return s_StyleFontHeight[m_nStyle]; }
    const Style& GetStyleRecord(int style) const { return m_Styles[style]; }
    bool IsLoaded(int style) const { return m_Styles[style].texture != nullptr; }
    // The glyph code of an 8-bit character in style 0's map (what the texts use), 0 when it has none.
    short CodeOf(unsigned char c) const;
    int GetLineCount() const { return m_nLines; }
    int GetLineEnd(int i) const { return i >= 0 && i < m_nLines ? m_nLineEnds[i] : 0; }
    short GetLineBreakCode() const { return m_nLineBreakCode; }

protected:
    void FreeStyles();
    void DrawGlyph(CGraphics* g, int glyph, int x, int y);
    int Advance8(unsigned char c) const;  // what an 8-bit character advances, 0 when ignored

    Style m_Styles[STYLE_COUNT];
    int m_nStyle = 0;
    int m_nLineEnds[MAX_PAGE_LINES] = {};  // code positions of the last page
    int m_nLines = 0;
    int m_nCharSpacing = 1;
    int m_nLineSpacing = 1;
    short m_nLineBreakCode = -1;
    short m_nBackslashCode = -1;
    short m_nNCode = -1;

private:
    CGLFont(const CGLFont&) = delete;
    CGLFont& operator=(const CGLFont&) = delete;
};
