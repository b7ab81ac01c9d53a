// The sample fonts of the built content: they cover every character of the six languages' texts, and
// a picture shows the six fonts, texts of every language and Japanese lines for a person to read.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "GLTestSurface.h"
#include "HeadlessGame.h"
#include "RecordingGraphics.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "host/Host.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/GLImage.h"
#include "system/GraphicsGL.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"
#include "system/StringInGame.h"

extern CGame* g_pGameApp;

namespace {

const char* const kFontNames[CFont::FONT_TABLE_SIZE] = {"font_11", "font_14", "font_18_1",
                                                        "font_25", "font_16", "font_big"};

// The game's packs of the built content, a game object and the global data around them.
class SampleFonts : public ::testing::Test {
protected:
    void SetUp() override {
        host::ResetConfig();
        host::GetConfig().resDir = KAVRIN_TEST_RES_DIR;
        // The textures need the GL context before the fonts load.
        ASSERT_TRUE(kvtest::GLTestSurface::Get().Ok());
        ASSERT_EQ(m_pack.Open("res.pak"), 1);
        ASSERT_EQ(m_dbPack.OpenNewDB("res_db.pak"), 1);
        m_manager.AddResFile(&m_pack, 1);
        m_manager.AddResFile(&m_dbPack, 2);
        m_game.m_pResourceManager = &m_manager;
        g_pGameApp = &m_game;
        m_global.reset(new CGlobal(&m_game));
        SetGlobal(m_global.get());
        for (int i = 0; i < CFont::FONT_TABLE_SIZE; ++i) {
            m_fonts[i].reset(new CFont());
            ASSERT_TRUE(m_fonts[i]->Load(kFontNames[i], 1)) << kFontNames[i];
            m_fonts[i]->m_nFontIndex = i;
        }
    }
    void TearDown() override {
        CFont::FreeFontJP();
        StringInGame::Free();
        for (auto& f : m_fonts) f.reset();
        SetGlobal(nullptr);
        m_global.reset();
        g_pGameApp = nullptr;
        m_game.m_pResourceManager = nullptr;
        m_pack.Close();
        m_dbPack.Close();
        host::ResetConfig();
    }

    CResFile m_pack, m_dbPack;
    CResourceManager m_manager;
    CGame m_game;
    std::unique_ptr<CGlobal> m_global;
    std::unique_ptr<CFont> m_fonts[CFont::FONT_TABLE_SIZE];
};

TEST_F(SampleFonts, CoverEveryCharacterOfTheTexts) {
    ASSERT_TRUE(kvtest::GLTestSurface::Get().Ok());
    for (int language = 0; language < StringInGame::LANGUAGE_JAPANESE; ++language) {
        StringInGame::Load(language);
        ASSERT_GT(m_global->m_nTextCount, 0) << "language " << language;
        for (int t = 0; t < m_global->m_nTextCount; ++t) {
            const char* s = StringInGame::GetText(t);
            int end = static_cast<int>(std::strlen(s));
            for (int i = 0; i < end;) {
                if (s[i] == '^') {
                    i += 2;
                    continue;
                }
                int c = CFont::GetChar(s, i, end);
                if (c == ' ' || c == '|' || c == '\n') continue;
                EXPECT_NE(CFont::s_CharMap[c], CFont::BLANK_GLYPH)
                    << "language " << language << ", text " << t << ": character " << c << " has no glyph";
                for (const auto& f : m_fonts)
                    EXPECT_GT(f->GetSprite()->GetFrameWidth(CFont::s_CharMap[c]), 0) << "character " << c;
            }
        }
    }

    StringInGame::Load(StringInGame::LANGUAGE_JAPANESE);
    ASSERT_TRUE(m_global->m_bJapanese);
    CFont::LoadFontJP();
    CGLFontJP& jp = CFont::s_font_jp;
    for (int style = 0; style < CGLFont::STYLE_COUNT; ++style) {
        ASSERT_TRUE(jp.IsLoaded(style)) << "style " << style;
        ASSERT_EQ(jp.GetStyleRecord(style).table.glyphs.size(), jp.GetStyleRecord(0).table.glyphs.size());
    }
    const int glyphs = static_cast<int>(jp.GetStyleRecord(0).table.glyphs.size());
    // The outline style is rasterised at the middle style's size and gets 2 more pixels of advance.
    const int a = CFont::s_font_jp.CodeOf('A') - CGLFont::CODE_FIRST_GLYPH;
    EXPECT_EQ(jp.GetStyleRecord(FONT_STYLE_OUTLINE).table.glyphs[a].advance,
              jp.GetStyleRecord(FONT_STYLE_MIDDLE).table.glyphs[a].advance + 2);
    // Numbers in Japanese go through the formatted-text buffer and the texture font: '-', '4', '5'.
    kvtest::RecordingGraphics rg;
    m_fonts[1]->DrawNumber(&rg, -45, 100, 50, 0);
    ASSERT_EQ(rg.regions.size(), 3u);
    EXPECT_EQ(rg.regions[0].image, static_cast<CImage*>(jp.GetStyleRecord(FONT_STYLE_MIDDLE).texture));
    EXPECT_LT(rg.regions[0].x, rg.regions[1].x);

    // The texts, then the Japanese player names.
    ASSERT_GT(m_global->m_nJPNameCount, 0);
    for (int t = 0; t < m_global->m_nTextCount + m_global->m_nJPNameCount; ++t) {
        const char* text = t < m_global->m_nTextCount ? StringInGame::GetText(t)
                                                      : m_global->m_pJPNameTable[t - m_global->m_nTextCount];
        const short* s = reinterpret_cast<const short*>(text);
        for (int i = 0; s[i]; ++i) {
            if (s[i] == CGLFont::CODE_BLANK || s[i] == jp.GetLineBreakCode()) continue;
            int g = s[i] - CGLFont::CODE_FIRST_GLYPH;
            ASSERT_TRUE(g > 0 && g < glyphs) << "text " << t << " code " << s[i];
            EXPECT_GT(jp.GetStyleRecord(0).table.glyphs[g].advance, 0) << "text " << t << " code " << s[i];
        }
    }
}

// Counts the bright pixels of a band of rows, where a text was drawn on the dark background.
int BrightPixels(const kvtest::GLTestSurface& surface, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 480; ++x)
            if (((surface.At(x, y) >> 8) & 0xFF) > 160) ++n;
    return n;
}

// A text measured by its number gives what measuring the text itself gives, in the sprite fonts and,
// for Japanese, in the texture font at the style the font is set to.
TEST_F(SampleFonts, MeasuringATextByNumberMeasuresThatText) {
    for (int language : {0, 2, static_cast<int>(StringInGame::LANGUAGE_JAPANESE)}) {
        StringInGame::Load(language);
        bool japanese = language == StringInGame::LANGUAGE_JAPANESE;
        if (japanese) CFont::LoadFontJP();
        for (int i = 0; i < CFont::FONT_TABLE_SIZE; ++i) {
            CFont& f = *m_fonts[i];
            f.UpdateStringSize(StringInGame::GetText(65), japanese);
            int w = f.GetStringWidth(), h = f.GetStringHeight();
            ASSERT_GT(w, 0) << "language " << language << " font " << i;
            f.UpdateStringSize(65);
            EXPECT_EQ(f.GetStringWidth(), w) << "language " << language << " font " << i;
            EXPECT_EQ(f.GetStringHeight(), h) << "language " << language << " font " << i;
        }
    }
    // The Japanese size of a font is the texture font's style it measures and draws in.
    CFont& f = *m_fonts[0];
    for (int style : {FONT_STYLE_LARGE, FONT_STYLE_SMALL}) {
        f.SetJPFontSize(style);
        f.UpdateStringSize(65);
        EXPECT_EQ(f.GetStringHeight(), CGLFont::s_StyleFontHeight[style]);
    }
    f.SetJPFontSize(7);  // no such style: back to the font number's own
    EXPECT_EQ(f.GetJPFontSize(), -1);
}

TEST_F(SampleFonts, PictureShowsEveryFontAndLanguage) {
    kvtest::GLTestSurface& surface = kvtest::GLTestSurface::Get();
    ASSERT_TRUE(surface.Ok());
    CGraphicsGL g;
    surface.Clear(20, 40, 70);
    g.BeginDraw2D(320, 480);

    struct Band {
        int top, bottom;
    };
    std::vector<Band> bands;
    int y = 4;
    for (int i = 0; i < CFont::FONT_TABLE_SIZE; ++i) {
        CFont& f = *m_fonts[i];
        const char* sample = i < 3 ? "Quick brown fox 0123456789 \xC3\x80\xC3\xA9\xC3\xB1\xC3\xBC\xC3\x9F\xC2\xBF?!"
                                   : "Goal! 2-1 \xC3\x89quipe";
        f.DrawString(&g, (std::string(kFontNames[i]) + ": " + sample).c_str(), 6, y, 0);
        f.UpdateStringSizeEN(sample);
        bands.push_back({y, y + f.GetStringHeight()});
        y += f.GetStringHeight() + 2;
    }
    // One text of each European language, in font 1, and a number.
    for (int language = 0; language < StringInGame::LANGUAGE_JAPANESE; ++language) {
        StringInGame::Load(language);
        CFont& f = *m_fonts[1];
        std::string line = std::string(StringInGame::GetText(65)) + ", " + StringInGame::GetText(63) + ", " +
                           StringInGame::GetText(31) + ", " + StringInGame::GetText(5);
        f.DrawString(&g, line.c_str(), 6, y, 0);
        f.DrawNumber(&g, -2026 + language, 474, y, ANCHOR_RIGHT);
        bands.push_back({y, y + 14});
        y += 15;
    }
    // Japanese: the texture font in its four styles, through fonts 0, 1, 5 and 4.
    StringInGame::Load(StringInGame::LANGUAGE_JAPANESE);
    CFont::LoadFontJP();
    const int jpFonts[] = {0, 1, 5, 4};
    const int jpTexts[] = {65, 63, 31, 69};
    int x = 6;
    for (int k = 0; k < 4; ++k) {
        CFont& f = *m_fonts[jpFonts[k]];
        f.DrawString(&g, jpTexts[k], x, y + 4, 0);
        f.UpdateStringSize(StringInGame::GetText(jpTexts[k]), true);
        x += f.GetStringWidth() + 10;
    }
    bands.push_back({y, y + 22});
    y += 26;
    m_fonts[2]->SetFontColor(2);
    m_fonts[2]->DrawString(&g, 66, 6, y + 4, 0);
    m_fonts[2]->SetFontColor(0);
    m_fonts[1]->InitPage(StringInGame::GetText(83), 40);
    m_fonts[1]->DrawPage(&g, StringInGame::GetText(83), 474, y + 4, ANCHOR_RIGHT, 0);
    g.EndDraw2D(false);

    ASSERT_TRUE(surface.Read());
    ASSERT_TRUE(surface.WritePng(kvtest::OutDir() + "/sample_fonts.png"));
    for (size_t i = 0; i < bands.size(); ++i)
        EXPECT_GT(BrightPixels(surface, bands[i].top, bands[i].bottom), 60) << "band " << i << " shows no text";
}

}  // namespace

namespace {

// The lesson panel draws a lesson text only when it pages into at most five lines of font 0, at the
// width the panel leaves (twice its half's width, less 75).
TEST_F(SampleFonts, EveryLessonTextFitsThePanelInEveryLanguage) {
    ASprite half("vs", 1, false);
    ASSERT_GT(half.GetFrameCount(), 7);
    const int width = 2 * half.GetFrameModuleWidth(7, 0) - 75;
    std::vector<int> texts;
    for (int s = 2; s <= 18; ++s)
        for (int done = 0; done < 2; ++done)
            for (int tutorial = 0; tutorial < 2; ++tutorial)
                for (int stick = 0; stick < 2; ++stick)
                    texts.push_back(CGSMatchPlaying::LessonText(s, done, tutorial, stick));
    for (int language = 0; language <= StringInGame::LANGUAGE_JAPANESE; ++language) {
        StringInGame::Load(language);
        if (language == StringInGame::LANGUAGE_JAPANESE) CFont::LoadFontJP();
        const bool japanese = language == StringInGame::LANGUAGE_JAPANESE;
        for (int t : texts) {
            const char* text = StringInGame::GetText(t);
            CFont& f = *m_fonts[0];
            const int lines = f.InitPage(text, width);
            EXPECT_LE(lines, 5) << "language " << language << " text " << t;
            // No line runs past the panel: a Japanese text breaks only where it says it may.
            int start = 0;
            for (int i = 0; i < lines; ++i) {
                const int end = japanese ? CFont::s_font_jp.GetLineEnd(i) : f.GetLineEnd(i);
                int w = 0;
                if (japanese) {
                    w = CFont::s_font_jp.GetStringRangeWidth(reinterpret_cast<const short*>(text) + start, end - start);
                } else {
                    f.SetSubString(start, end);
                    f.UpdateStringSizeEN(text);
                    f.SetSubString(-1, -1);
                    w = f.GetStringWidth();
                }
                EXPECT_LE(w, width) << "language " << language << " text " << t << " line " << i;
                start = japanese ? end : end + 1;
            }
        }
    }
}

}  // namespace
