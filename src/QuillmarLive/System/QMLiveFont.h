// The community service's bitmap font: one glyph module per character in frame 0 of a sprite drawn
// from the shared font image, UTF-8 text, word-wrapped pages, lines shortened with "..", numbers
// grouped by the service language. The host owns fourteen of them; screens and widgets draw with them.
#pragma once

class ASprite;
class CGraphics;
class CImage;

class CQMLiveFont {
public:
    enum {
        MAX_PAGE_LINES = 1000,
        MISSING_GLYPH = 160,  // the module of a character the font has no glyph for
        GLYPH_MODULES = 219,  // modules 0..218 of frame 0
        DASH_FRAME = 13,      // the dash of DrawStringEN's dash flag: module 0 of this frame
    };

    CQMLiveFont();
    ~CQMLiveFont();

    // The sprite name with the image of the image manager's file 0 (the shared font image).
    bool Load(const char* name, const char* unused);
    // Draws from a sprite the caller keeps (not owned); tests build their fonts so.
    void SetSprite(ASprite* sprite);
    ASprite* GetSprite() const { return m_pSprite; }

    void SetCharSpacing(int s) { m_nCharSpacing = s; }
    int GetCharSpacing() const { return m_nCharSpacing; }
    void SetLineSpacing(int s) { m_nLineSpacing = s; }
    int GetLineSpacing() const { return m_nLineSpacing; }
    int GetLineHeight() const;
    void SetFontColor(unsigned int argb) { m_nFontColor = argb; }
    unsigned int GetFontColor() const { return m_nFontColor; }
    // Limits drawing to the characters starting in [start, end); -1, -1 draws the whole text.
    void SetDrawRange(int start, int end) {
        m_nRangeStart = start;
        m_nRangeEnd = end;
    }

    // Decodes the character at text[pos] (pos left on its last byte) into its glyph code: the
    // character itself below 128, else 32 + its module. The caller subtracts 32.
    static int GetChar(const char* text, int& pos);
    // The module of glyph code c (control characters and unknown codes: the missing glyph).
    static int ModuleOf(int code);

    void UpdateStringSizeEN(const char* text);
    // The width of a number as DrawNumber draws it.
    void UpdateStringSize(int number);
    int GetStringWidth() const { return m_nWidth; }
    int GetStringHeight() const { return m_nHeight; }

    void DrawStringEN(CGraphics* g, const char* text, int x, int y, int anchor, bool dash);
    void DrawString(CGraphics* g, const char* text, int x, int y, int anchor);
    // Shortened to maxWidth: the last characters give way to ".." until it fits.
    void DrawString(CGraphics* g, const char* text, int x, int y, int anchor, int maxWidth);
    // The text as DrawString with maxWidth would draw it, into out (outSize bytes).
    void ShortenToWidth(const char* text, int maxWidth, char* out, int outSize);

    // Breaks text into lines at most width pixels wide; returns the count (at most MAX_PAGE_LINES).
    int InitPage(const char* text, int width);
    int GetPageLines() const { return m_nLines; }
    // Byte position where line i of the last page ends (its break excluded).
    int GetLineEnd(int i) const { return i >= 0 && i < m_nLines ? m_nLineEnds[i] : 0; }
    void DrawPage(CGraphics* g, const char* text, int x, int y, int anchor, int maxLines);
    void DrawNumber(CGraphics* g, int value, int x, int y, int anchor);
    // The number as DrawNumber draws it in language (0 to 5), into out.
    static void FormatNumber(int value, int language, char* out, int outSize);
    // The service language whose group separator DrawNumber uses; the host sets it.
    static int s_nLanguage;
    // Pages text at (x, y) with width and stores where the characters at start and end fall:
    // out[0], out[1] the start's x and y, out[2], out[3] the end's.
    void InitLinkPosition(const char* text, int x, int y, int width, int start, int end, int* out);

private:
    int GlyphWidth(int module) const;
    int GlyphHeight() const;
    // The width of text[from, to) on one line.
    int LineWidth(const char* text, int from, int to) const;
    // Where line i of the last page starts.
    int LineStart(const char* text, int i) const;
    // Paints the characters of text[from, to) from (x, y) on, without anchoring.
    void DrawRun(CGraphics* g, const char* text, int from, int to, int x, int y, bool dash);

    int m_nLineSpacing = 4;
    int m_nCharSpacing = 1;
    ASprite* m_pSprite = nullptr;
    bool m_bOwnSprite = false;
    CImage* m_pImage = nullptr;
    int m_nLineEnds[MAX_PAGE_LINES] = {};
    int m_nLines = 0;
    int m_nRangeStart = -1, m_nRangeEnd = -1;
    int m_nWidth = 0, m_nHeight = 0;
    unsigned int m_nFontColor = 0xFFFFFFFFu;

    CQMLiveFont(const CQMLiveFont&) = delete;
    CQMLiveFont& operator=(const CQMLiveFont&) = delete;
};
