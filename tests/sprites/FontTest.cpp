// The sprite fonts: character decoding, measuring, drawing, numbers, pages and colours.
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>
#include "SpriteFixture.h"
#include "system/Font.h"

using namespace kvtest;

namespace {

// A font whose glyph g is frame g, one frame-module on module g; module g sits at x = 10 g in the
// image so that a drawn region tells its glyph.
class FontTest : public ::testing::Test {
protected:
    CImage image;
    ASprite sprite;
    CFont font;
    RecordingGraphics g;

    void MakeFont(int glyphWidth, int height) {
        BSprite s;
        for (int i = 0; i < 170; ++i) {
            s.modules.push_back(Module(10 * i, 0, glyphWidth, height));
            s.fmodules.push_back(FModule(i, 0, 0, 0));
            s.frames.push_back(Frame(1, i, glyphWidth, height));
        }
        LoadThroughWriter(sprite, s, &image);
        font.SetSprite(&sprite);
    }
    void SetUp() override { MakeFont(8, 12); }

    std::vector<int> DrawnGlyphs() const {
        std::vector<int> glyphs;
        for (const DrawnRegion& r : g.regions) glyphs.push_back(r.sx / 10);
        return glyphs;
    }
};

TEST(FontChars, DecodesUtf8IntoCharacterCodes) {
    struct Case {
        const char* text;
        int code;
        int length;
    };
    // clang-format off
    const Case cases[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},          // é
        {"\xC4\x9F", 0x11F, 2},         // ğ
        {"\xE2\x84\xA2", 216, 3},       // ™
        {"\xE2\x82\xAC", 213, 3},       // €
        {"\xE2\x80\xA2", 217, 3},       // •
        {"\xE2\x80\xB2", 171, 3},       // ′
        {"\xE3\x81\x82", 160, 3},       // anything else beyond the map
        {"\xC5\x93", 0x153, 2},         // œ: a code of the map (its blank glyph)
        {"\xC3", 0xC3, 1},              // a lead byte at the end stays a byte
        {"\xE2\x82", 160, 2},           // three-byte lead with one continuation reads two bytes
        {"\xC3" "A", 0xC3, 1},          // no continuation
    };
    // clang-format on
    for (const Case& c : cases) {
        int i = 0;
        EXPECT_EQ(CFont::GetChar(c.text, i, static_cast<int>(std::strlen(c.text))), c.code) << c.text;
        EXPECT_EQ(i, c.length) << c.text;
    }
    // Decoding never reads past the given end.
    int i = 0;
    EXPECT_EQ(CFont::GetChar("\xC3\xA9", i, 1), 0xC3);
    EXPECT_EQ(i, 1);
}

TEST(FontChars, MapGivesTheGlyphsOfTheLetters) {
    EXPECT_EQ(CFont::s_CharMap['A'], 0);
    EXPECT_EQ(CFont::s_CharMap['z'], 51);
    EXPECT_EQ(CFont::s_CharMap['9'], 61);
    EXPECT_EQ(CFont::s_CharMap[0xE9], 114);
    EXPECT_EQ(CFont::s_CharMap[0xDF], 133);
    EXPECT_EQ(CFont::s_CharMap[0x15F], 140);
    EXPECT_EQ(CFont::s_CharMap['<'], 68);
    EXPECT_EQ(CFont::s_CharMap[0xE5], 68);
}

TEST_F(FontTest, MeasuresLinesAndHeight) {
    font.UpdateStringSizeEN("Ab|c");
    EXPECT_EQ(font.GetStringWidth(), 18);
    EXPECT_EQ(font.GetStringHeight(), 2 * 12 + 1);
    // A newline breaks like '|', a blank takes the font's blank width, a palette code takes nothing.
    font.m_nFontIndex = 1;  // blank width 5
    font.UpdateStringSizeEN("a b\n^2abc");
    EXPECT_EQ(font.GetStringWidth(), 27);
    EXPECT_EQ(font.GetStringHeight(), 25);
}

TEST_F(FontTest, MultiByteCharacterDrawsOneGlyphAndMeasuresAsOne) {
    font.DrawString(&g, "\xC3\xA9", 0, 0, 0);
    EXPECT_EQ(DrawnGlyphs(), std::vector<int>{114});
    font.UpdateStringSizeEN("\xC3\xA9");
    EXPECT_EQ(font.GetStringWidth(), 9);
}

TEST_F(FontTest, AnchoredTextLandsWhereItIsMeasured) {
    struct Case {
        int anchor;
        int left;  // x of the first glyph for a text 27 wide drawn at 100
        int top;
    };
    const Case cases[] = {
        {0, 100, 50},
        {ANCHOR_LEFT | ANCHOR_TOP, 100, 50},
        {ANCHOR_HCENTER | ANCHOR_TOP, 100 - 13, 50},
        {ANCHOR_RIGHT, 73, 50},
        {ANCHOR_RIGHT | ANCHOR_HCENTER, 73, 50},  // the right edge wins
        {ANCHOR_BOTTOM | ANCHOR_VCENTER, 100, 50 - 25},
        {ANCHOR_VCENTER, 100, 50 - 12},
    };
    for (const Case& c : cases) {
        g.regions.clear();
        font.DrawString(&g,
                        "\xC3\xA9|a\xC3\xA7"
                        "b",
                        100, 50, c.anchor);
        ASSERT_EQ(g.regions.size(), 4u);
        EXPECT_EQ(g.regions[0].x, c.left) << "anchor " << c.anchor;
        EXPECT_EQ(g.regions[0].y, c.top) << "anchor " << c.anchor;
        EXPECT_EQ(g.regions[3].x, c.left + 18) << "anchor " << c.anchor;
        EXPECT_EQ(g.regions[3].y, c.top + 13) << "anchor " << c.anchor;
    }
}

TEST_F(FontTest, PaletteCodeAtTheEndStopsAtTheTerminator) {
    // The text sits alone in a buffer of its exact size: a read past the terminator would be caught.
    const char text[] = "ab^";
    std::unique_ptr<char[]> exact(new char[sizeof(text)]);
    std::memcpy(exact.get(), text, sizeof(text));
    font.DrawString(&g, exact.get(), 0, 0, ANCHOR_HCENTER);
    EXPECT_EQ(DrawnGlyphs(), (std::vector<int>{26, 27}));
    font.UpdateStringSizeEN(exact.get());
    EXPECT_EQ(font.GetStringWidth(), 18);
    EXPECT_EQ(font.InitPageEN(exact.get(), 5), 1);
}

TEST_F(FontTest, PaletteCodeSelectsThePaletteUntilTheLineEnds) {
    font.DrawString(&g, "a^2b|c", 0, 0, 0);
    ASSERT_EQ(g.regions.size(), 3u);
    EXPECT_EQ(g.regions[0].palette, 0u);
    EXPECT_EQ(g.regions[1].palette, 2u);
    EXPECT_EQ(g.regions[2].palette, 0u);
    EXPECT_EQ(sprite.GetCurrentPalette(), 0);
}

// Glyphs 8 wide and spacing 1: each digit and the '-' take 9 pixels. The anchor places the digits
// alone; the '-' stands left of them.
TEST_F(FontTest, NumbersPlaceTheirDigitsByTheAnchorAndTheMinusLeftOfThem) {
    struct Case {
        int n, anchor, x, y;
        std::vector<int> glyphs;  // in drawing order: digits from the last, then '-' (69)
        std::vector<int> xs;
        int drawnY;
    };
    // clang-format off
    const Case cases[] = {
        {-45, 0,                              100, 10, {57, 56, 69}, {109, 100,  91}, 10},
        {-45, ANCHOR_RIGHT,                   200, 10, {57, 56, 69}, {191, 182, 173}, 10},
        {-45, ANCHOR_HCENTER,                 100, 10, {57, 56, 69}, {100,  91,  82}, 10},
        {-45, ANCHOR_LEFT | ANCHOR_TOP,       100, 10, {57, 56, 69}, {109, 100,  91}, 10},
        { 45, 0,                              100, 10, {57, 56},     {109, 100},      10},
        { 45, ANCHOR_HCENTER,                 100, 10, {57, 56},     {100,  91},      10},
        { -7, ANCHOR_RIGHT | ANCHOR_BOTTOM,    50, 40, {59, 69},     { 41,  32},      28},
        { -7, ANCHOR_HCENTER | ANCHOR_VCENTER, 50, 40, {59, 69},     { 46,  37},      34},
        {  0, 0,                                0,  0, {52},         {  0},            0},
    };
    // clang-format on
    for (const Case& c : cases) {
        g.regions.clear();
        font.DrawNumber(&g, c.n, c.x, c.y, c.anchor);
        EXPECT_EQ(DrawnGlyphs(), c.glyphs) << c.n << " anchor " << c.anchor;
        std::vector<int> xs;
        for (const DrawnRegion& r : g.regions) {
            xs.push_back(r.x);
            EXPECT_EQ(r.y, c.drawnY) << c.n << " anchor " << c.anchor;
        }
        EXPECT_EQ(xs, c.xs) << c.n << " anchor " << c.anchor;
    }
    // Measured as drawn, the '-' included.
    font.UpdateNumberSize(-45);
    EXPECT_EQ(font.GetStringWidth(), 27);
    EXPECT_EQ(font.GetStringHeight(), 12);
    font.UpdateNumberSize(0);
    EXPECT_EQ(font.GetStringWidth(), 9);

    g.regions.clear();
    font.DrawNumber(&g, INT_MIN, 0, 0, 0);
    EXPECT_EQ(g.regions.size(), 11u);
    EXPECT_EQ(DrawnGlyphs()[0], 52 + 8);
    EXPECT_EQ(g.regions.back().x, -9);
}

TEST_F(FontTest, NumbersKeepTheCallersColour) {
    font.SetFontColor(2);
    g.m_nColor = 0x80123456u;
    font.DrawNumber(&g, -77, 0, 0, 0);
    ASSERT_EQ(g.regions.size(), 3u);
    for (const DrawnRegion& r : g.regions) EXPECT_EQ(r.color, 0x80123456u);
}

// A text is tinted over all its glyphs; afterwards the colour is white again unless the caller keeps
// it, so the next image is not tinted by the text.
TEST_F(FontTest, TextsKeepTheirColourOverEveryGlyph) {
    struct Case {
        unsigned char keep;
        unsigned int after;
    };
    const Case cases[] = {{0, 0xFFFFFFFFu}, {1, 0xFFFF0000u}};
    for (const Case& c : cases) {
        g.m_bKeepColor = c.keep;
        font.SetFontColor(2);
        g.regions.clear();
        font.DrawString(&g, "ab|c", 0, 0, 0);
        ASSERT_EQ(g.regions.size(), 3u);
        for (const DrawnRegion& r : g.regions) EXPECT_EQ(r.color, 0xFFFF0000u) << "keep " << int(c.keep);
        EXPECT_EQ(g.m_nColor, c.after) << "keep " << int(c.keep);
        EXPECT_EQ(g.m_bKeepColor, c.keep);
        font.InitPage("ab cd", 20);
        font.DrawPage(&g, "ab cd", 0, 0, 0, 0);
        EXPECT_EQ(g.regions.back().color, 0xFFFF0000u) << "keep " << int(c.keep);
        EXPECT_EQ(g.m_nColor, c.after);
    }
    g.m_bKeepColor = 0;
}

TEST_F(FontTest, FontColourTintsTheText) {
    struct Case {
        int fontColor;
        unsigned int drawn;
    };
    const Case cases[] = {{0, 0xFFFFFFFFu}, {1, 0xFF101010u}, {2, 0xFFFF0000u},
                          {3, 0xFFFFFFFFu}, {4, 0x12345678u}, {7, 0xFFFFFFFFu}};
    for (const Case& c : cases) {
        g.regions.clear();
        g.m_nColor = 0x12345678u;
        font.SetFontColor(c.fontColor);
        font.DrawString(&g, "a", 0, 0, 0);
        ASSERT_EQ(g.regions.size(), 1u);
        EXPECT_EQ(g.regions[0].color, c.drawn) << "font colour " << c.fontColor;
        // With one palette image the sprite keeps drawing from it.
        EXPECT_EQ(g.regions[0].image, &image);
    }
}

TEST_F(FontTest, JapaneseMeasureOfAnEightBitStringStaysInsideIt) {
    // Not a text of the Japanese file: read as 16-bit codes it would run past its terminator.
    std::unique_ptr<char[]> exact(new char[2]);
    exact[0] = 'a';
    exact[1] = 0;
    font.UpdateStringSize(exact.get(), true);
    EXPECT_EQ(font.GetStringWidth(), 0);  // the Japanese font is not loaded
    EXPECT_EQ(font.GetStringHeight(), CGLFont::s_StyleFontHeight[0]);
}

class PageTest : public FontTest {
protected:
    void SetUp() override {
        MakeFont(6, 10);
        font.SetBlankWidth(4);
    }
};

TEST_F(PageTest, BreaksAtTheLastSpaceThatFits) {
    EXPECT_EQ(font.InitPage("abcd efgh", 50), 2);
    EXPECT_EQ(font.GetLineEnd(0), 4);
    EXPECT_EQ(font.GetLineEnd(1), 9);
    // A word longer than the width keeps its line.
    EXPECT_EQ(font.InitPage("abcdefghij", 50), 1);
    EXPECT_EQ(font.GetLineEnd(0), 10);
    // Forced breaks.
    EXPECT_EQ(font.InitPage("ab|cd\nef", 50), 3);
    EXPECT_EQ(font.GetLineEnd(0), 2);
    EXPECT_EQ(font.GetLineEnd(1), 5);
    // Accented letters count once: two words of three two-byte letters (47 pixels) fit one line.
    EXPECT_EQ(font.InitPage("\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9", 50), 1);
}

TEST_F(PageTest, DrawsEachLineBelowTheOther) {
    font.InitPage("abcd efgh", 50);
    font.DrawPage(&g, "abcd efgh", 10, 100, ANCHOR_BOTTOM, 3);
    ASSERT_EQ(g.regions.size(), 8u);
    const int lineHeight = 10 + 1 + 3;
    // Bottom anchor: the block moves up by one line, and each line by its own height.
    EXPECT_EQ(g.regions[0].y, 100 - lineHeight - 10);
    EXPECT_EQ(g.regions[4].y, 100 - 10);
    EXPECT_EQ(g.regions[4].x, 10);
    EXPECT_EQ(DrawnGlyphs()[4], 30);  // 'e' starts the second line
    // The substring is reset afterwards.
    g.regions.clear();
    font.DrawString(&g, "abcd efgh", 0, 0, 0);
    EXPECT_EQ(g.regions.size(), 8u);
}

TEST_F(PageTest, LineEndsNeverOverflow) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "a|";
    EXPECT_EQ(font.InitPage(text.c_str(), 50), CFont::MAX_PAGE_LINES);
    EXPECT_EQ(font.GetLineEnd(CFont::MAX_PAGE_LINES - 1), static_cast<int>(text.size()));
    // Drawing a shorter text than the one paged stays inside it.
    const char shortText[] = "ab";
    std::unique_ptr<char[]> exact(new char[sizeof(shortText)]);
    std::memcpy(exact.get(), shortText, sizeof(shortText));
    font.DrawPage(&g, exact.get(), 0, 0, 0, 0);
    EXPECT_EQ(DrawnGlyphs(), std::vector<int>{26});
}

}  // namespace
