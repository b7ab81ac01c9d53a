// The texture font of the Japanese texts: glyph cells, 8-bit and 16-bit strings, pages.
#include <gtest/gtest.h>
#include "SpriteFixture.h"
#include "TextureFontWriter.h"
#include "system/GLFontJP.h"
#include "system/GLImage.h"

using namespace kvtest;

namespace {

// A CGLFontJP whose styles are installed from tables made in code instead of files.
class TestFontJP : public CGLFontJP {
public:
    void Install(int style, int textureWidth, const GLFontTable& table) {
        CGLImage* texture = new CGLImage();
        texture->SetSize(textureWidth, 64, textureWidth * 4);
        delete m_Styles[style].texture;
        m_Styles[style].texture = texture;
        // Through the writer and the reader, as the game loads it.
        std::vector<uint8_t> bytes = kvtools::WriteGLFontTable(table);
        std::string error;
        ASSERT_TRUE(m_Styles[style].table.Parse(bytes.data(), bytes.size(), error)) << error;
        m_nLineBreakCode = CodeOf('|');
        m_nBackslashCode = CodeOf('\\');
        m_nNCode = CodeOf('n');
    }
};

// Glyph g: left bearing 1, advance 10; '|' glyph 1, '\\' glyph 2, 'n' glyph 3, 'A' glyph 7,
// '#' ignored, '~' blank, everything else glyph 0.
GLFontTable Table() {
    GLFontTable t;
    t.cellWidth = 10;
    t.cellHeight = 12;
    t.glyphs.resize(60);
    for (GLFontTable::Glyph& g : t.glyphs) {
        g.left = 1;
        g.advance = 10;
    }
    t.map[static_cast<unsigned char>('|')] = 1;
    t.map[static_cast<unsigned char>('\\')] = 2;
    t.map[static_cast<unsigned char>('n')] = 3;
    t.map[static_cast<unsigned char>('A')] = 7;
    t.map[static_cast<unsigned char>('#')] = GLFontTable::MAP_IGNORED;
    t.map[static_cast<unsigned char>('~')] = GLFontTable::MAP_BLANK;
    return t;
}

class GLFontTest : public ::testing::Test {
protected:
    TestFontJP font;
    RecordingGraphics g;
    enum { G = 2 + 10, LB = 2 + 1, BS = 2 + 2, N = 2 + 3 };  // a glyph code and the special codes

    void SetUp() override {
        for (int s = 0; s < CGLFont::STYLE_COUNT; ++s) font.Install(s, 64, Table());
        font.SetStyle(FONT_STYLE_MIDDLE);
    }
};

TEST(GLFontTable, RoundTripAndShortFiles) {
    GLFontTable in = Table();
    in.glyphs[5].left = -3;
    in.glyphs[5].advance = 127;
    std::vector<uint8_t> bytes = kvtools::WriteGLFontTable(in);
    ASSERT_EQ(bytes.size(), 4u + 60 * 2 + 256);
    GLFontTable out;
    std::string error;
    ASSERT_TRUE(out.Parse(bytes.data(), bytes.size(), error)) << error;
    EXPECT_EQ(out.cellWidth, 10);
    EXPECT_EQ(out.cellHeight, 12);
    ASSERT_EQ(out.glyphs.size(), 60u);
    EXPECT_EQ(out.glyphs[5].left, -3);
    EXPECT_EQ(out.glyphs[5].advance, 127);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(out.map[i], in.map[i]) << i;
    for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(out.Parse(bytes.data(), n, error)) << n;
    bytes[1] = 0x80;  // negative count
    EXPECT_FALSE(out.Parse(bytes.data(), bytes.size(), error));
}

TEST_F(GLFontTest, GlyphCellsComeFromTheirRowAndColumn) {
    const short text[] = {2 + 7, 2 + 8, 0};
    font.DrawString(&g, text, 100, 50, 0);
    ASSERT_EQ(g.regions.size(), 2u);
    // (64 - 1) / 10 = 6 cells to a row: glyph 7 is row 1, column 1; glyph 8 column 2.
    EXPECT_EQ(g.regions[0].sx, 10);
    EXPECT_EQ(g.regions[0].sy, 12);
    EXPECT_EQ(g.regions[0].w, 11);
    EXPECT_EQ(g.regions[0].h, 12);
    EXPECT_EQ(g.regions[0].x, 99);
    EXPECT_EQ(g.regions[0].y, 50 - 4);
    EXPECT_EQ(g.regions[1].sx, 20);
    EXPECT_EQ(g.regions[1].x, 109);
    // 64 / 12 = 5 rows: glyph 29 is the last cell there is; glyph 30's row lies past the texture.
    g.regions.clear();
    const short edge[] = {2 + 29, 2 + 30, 0};
    font.DrawString(&g, edge, 0, 0, 0);
    ASSERT_EQ(g.regions.size(), 1u);
    EXPECT_EQ(g.regions[0].sy, 48);
}

TEST_F(GLFontTest, SixteenBitTextsSkipBreaksAndDrawBlanksAsSpace) {
    const short text[] = {G, CGLFont::CODE_BLANK, G, LB, G, BS, N, G, 2 + 500, G, 0};
    font.DrawString(&g, text, 0, 0, 0);
    ASSERT_EQ(g.regions.size(), 5u);
    EXPECT_EQ(g.regions[1].x, 10 + 7 - 1);
    EXPECT_EQ(g.regions[2].x, 27 - 1);  // the line-break code has no width
    EXPECT_EQ(g.regions[3].x, 37 - 1);  // backslash-n is skipped
    EXPECT_EQ(g.regions[4].x, 47 - 1);  // a code past the glyphs draws nothing
    EXPECT_EQ(font.GetStringWidth(text), 57);
    font.DrawString(&g, text, 100, 0, ANCHOR_HCENTER | ANCHOR_BOTTOM);
    EXPECT_EQ(g.regions[5].x, 100 - 28 - 1);
    EXPECT_EQ(g.regions[5].y, -12 - 4);
}

TEST_F(GLFontTest, EightBitStringsGoThroughTheMap) {
    font.DrawString(&g, "A#A~A A\\nA|A", 0, 0, 0);
    std::vector<int> xs;
    for (const DrawnRegion& r : g.regions) xs.push_back(r.x + 1);
    EXPECT_EQ(xs, (std::vector<int>{0, 10, 27, 44, 54, 64}));
    EXPECT_EQ(font.GetStringWidth("A#A~A A\\nA|A"), 74);
}

TEST_F(GLFontTest, PagesBreakAtBlanksAndLineBreakCodes) {
    const short words[] = {G, G, G, CGLFont::CODE_BLANK, G, G, G, 0};
    EXPECT_EQ(font.InitPage(words, 45), 2);
    EXPECT_EQ(font.GetLineEnd(0), 3);
    EXPECT_EQ(font.GetLineEnd(1), 7);

    const short zeroWidth[] = {G, G, LB, G, G, 0};
    EXPECT_EQ(font.InitPage(zeroWidth, 35), 2);
    EXPECT_EQ(font.GetLineEnd(0), 2);

    const short forced[] = {G, BS, N, G, 0};
    EXPECT_EQ(font.InitPage(forced, 1000), 2);
    EXPECT_EQ(font.GetLineEnd(0), 1);
    EXPECT_EQ(font.GetLineEnd(1), 4);

    const short oneWord[] = {G, G, G, G, G, G, 0};
    EXPECT_EQ(font.InitPage(oneWord, 20), 1);
}

TEST_F(GLFontTest, PageLinesAreCappedAndTheTextIsNotWritten) {
    std::vector<short> many;
    for (int i = 0; i < 100; ++i) many.insert(many.end(), {G, BS, N});
    many.push_back(0);
    EXPECT_EQ(font.InitPage(many.data(), 1000), CGLFont::MAX_PAGE_LINES);
    EXPECT_EQ(font.GetLineEnd(CGLFont::MAX_PAGE_LINES - 1), 300);

    // A constant text in read-only storage: a write into it would fault.
    static const short page[] = {G, G, G, CGLFont::CODE_BLANK, G, G, G, 0};
    font.InitPage(page, 45);
    g.regions.clear();
    font.DrawPage(&g, page, 0, 100, 0, 2);
    ASSERT_EQ(g.regions.size(), 6u);
    const int lineHeight = 12 + 1 + 2;
    EXPECT_EQ(g.regions[3].y, 100 + lineHeight - 4);
    // The second line starts at the blank that ended the first.
    EXPECT_EQ(g.regions[3].x, 7 - 1);
}

TEST_F(GLFontTest, LineBreakCodeHasNoWidthOnlyInTheJapaneseFont) {
    EXPECT_EQ(font.GetCharWidth(LB), 0);
    EXPECT_EQ(font.GetCharWidth(G), 10);
    EXPECT_EQ(font.GetCharWidth(CGLFont::CODE_BLANK), 7);
    font.SetStyle(FONT_STYLE_LARGE);
    EXPECT_EQ(font.GetCharWidth(CGLFont::CODE_BLANK), 10);
    EXPECT_EQ(font.GetCharWidth(-5), 0);
}

}  // namespace
