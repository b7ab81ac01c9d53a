// A bitmap font drawn from a sprite whose frames are glyphs, reached through a fixed character map:
// UTF-8 decoding, '^' palette codes, line breaks, measuring, paging and numbers. While Japanese is the
// language every font hands its texts to the shared texture font s_font_jp. The game object creates
// the six fonts at start-up; menus, the match display and the online screens draw with them.
#pragma once
#include "system/FontTables.h"
#include "system/GLFontJP.h"

class ASprite;
class CGraphics;
class CIndexedImage;

class CFont {
public:
    enum {
        CHAR_MAP_SIZE = FontTables::CHAR_MAP_SIZE,
        BLANK_GLYPH = FontTables::BLANK_GLYPH,
        MINUS_GLYPH = 69,
        FONT_TABLE_SIZE = FontTables::FONT_COUNT,
        MAX_PAGE_LINES = 200,
    };
    enum { LANGUAGE_JAPANESE = 5 };
    // Font colours of SetFontColor: 1 near black, 2 red, 4 the caller's colour, others white.
    enum { COLOR_KEEP = 4 };

    static constexpr const unsigned char (&s_CharMap)[CHAR_MAP_SIZE] = FontTables::kCharMap;
    static constexpr const int (&s_BlankWidth)[FONT_TABLE_SIZE] = FontTables::kBlankWidth;  // pixels, by font
    static const int s_JPStyle[FONT_TABLE_SIZE];  // texture-font style, by font number
    static CGLFontJP s_font_jp;

    CFont();
    ~CFont();

    // Loads the sprite name (with paletteCount palette images) and owns it.
    bool Load(const char* name, int paletteCount);
    // Draws from a sprite the caller keeps (not owned).
    void SetSprite(ASprite* sprite);
    ASprite* GetSprite() const { return m_pSprite; }

    void SetFontColor(int c);
    int GetFontColor() const { return m_nFontColor; }
    // No effect on this device: colours come from the palette codes and SetFontColor.
    void SetColor(int) {}
    void SetCharSpacing(int s) { m_nCharSpacing = s; }
    void SetLineSpacing(int s) { m_nLineSpacing = s; }
    void SetBlankWidth(int w) { m_nBlankWidth = w; }
    void SetPalette(int p) { m_nPalette = p; }
    // Limits drawing and measuring to the bytes [start, end); -1 for the whole string.
    void SetSubString(int start, int end) {
        m_nSubStart = start;
        m_nSubEnd = end;
    }

    void DrawString(CGraphics* g, const char* s, int x, int y, int anchor);
    void DrawString(CGraphics* g, int textId, int x, int y, int anchor);
    void DrawStringEN(CGraphics* g, const char* s, int x, int y, int anchor, bool);
    void DrawStringEN(CGraphics* g, int textId, int x, int y, int anchor);
    void DrawNumber(CGraphics* g, int n, int x, int y, int anchor);

    // Measure; the result is read with GetStringWidth and GetStringHeight. UpdateStringSize(int)
    // measures the text of a number in the current language (the menus' call); UpdateNumberSize
    // measures a number as DrawNumber shows it, a '-' included.
    void UpdateStringSize(const char* s, bool japanese);
    void UpdateStringSize(int textId);
    void UpdateStringSizeEN(const char* s);
    void UpdateNumberSize(int n);
    int GetStringWidth() const { return m_nStringWidth; }
    int GetStringHeight() const { return m_nStringHeight; }

    // Breaks s into lines at most width pixels wide (a longer word keeps its line); returns the count.
    int InitPage(const char* s, int width);
    void DrawPage(CGraphics* g, const char* s, int x, int y, int anchor, int extra);
    int InitPageEN(const char* s, int width);
    void DrawPageEN(CGraphics* g, const char* s, int x, int y, int anchor, int extra);
    int GetLineCount() const { return m_nLines; }
    int GetLineEnd(int i) const { return i >= 0 && i < m_nLines ? m_nLineEnds[i] : 0; }

    static void LoadFontJP();
    static void FreeFontJP();
    // The texture-font style (0 small .. 3 outline) this font draws Japanese in; -1 takes it from
    // s_JPStyle by the font number. The logo state sets fonts 0, 1, 2 and 4 when Japanese is loaded.
    void SetJPFontSize(int style);
    int GetJPFontSize() const { return m_nJPStyle; }
    // The language menu frees the extra glyph fonts of the languages that have one; only Japanese
    // has one here.
    static void FreeFontAR() {}

    // Decodes the character at s[i] (one to three UTF-8 bytes, not past end) into a character code
    // 0..351 and moves i past it.
    static int GetChar(const char* s, int& i, int end);
    // Font number 0..5 (chooses the blank width and the Japanese style).
    int m_nFontIndex = 0;

private:
    // One step of the walk an 8-bit text takes, the same whether it is drawn, measured or paged: a '^'
    // palette code (without its digit at the very end of the text), a line break ('|' or '\n'), a
    // blank, or a glyph's character code.
    struct TextStep {
        enum Kind { PALETTE, PALETTE_AT_END, LINE_BREAK, BLANK, GLYPH };
        Kind kind;
        int pos;   // where the step starts in the text
        int code;  // PALETTE: the palette; GLYPH: the character code
    };
    // The step at s[i] (i < end); moves i past it.
    static TextStep NextStep(const char* s, int& i, int end);

    static bool IsJapanese();
    int BlankWidth() const;
    int LineHeight() const;  // module 0's height
    int Glyph(int c) const { return s_CharMap[c]; }
    int GlyphWidth(int c) const;  // measured width of character code c
    int DigitsWidth(unsigned v) const;
    int MinusWidth() const;
    void ApplyFontColor(CGraphics* g) const;
    void SelectJPStyle() const;
    int SubEnd(const char* s) const;
    void ApplyAnchor(int anchor, int& x, int& y) const;

    ASprite* m_pSprite = nullptr;
    bool m_bOwnSprite = false;
    [[maybe_unused]] CIndexedImage* m_pIndexedImage = nullptr;  // not used by the six fonts
    int m_nPalette = 0;
    int m_nLineSpacing = 1;                // pixels
    int m_nCharSpacing = 1;                // pixels
    int m_nBlankWidth = -1;                // pixels; -1 takes it from s_BlankWidth
    int m_nLineEnds[MAX_PAGE_LINES] = {};  // byte positions of the last page
    int m_nLines = 0;
    int m_nSubStart = -1, m_nSubEnd = -1;
    int m_nStringWidth = 0, m_nStringHeight = 0;  // pixels, of the last measure
    int m_nFontColor = 0;
    int m_nJPStyle = -1;  // -1: by font number

    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
};
