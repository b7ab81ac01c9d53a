// The global data's tables, the Japanese formatter and the cheat recogniser.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <memory>
#include <string>
#include <vector>
#include "GtxWriter.h"
#include "HeadlessGame.h"
#include "PackWriter.h"
#include "TextWriter.h"
#include "TextureFontWriter.h"
#include "bada/Kavrin.h"
#include "game/CheatCode.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/Profile.h"
#include "system/FMath.h"
#include "system/Font.h"
#include "system/StringInGame.h"

TEST(Global, TablesAtConstruction) {
    CGame game;
    // Declared after the game it points to, so it is destroyed first.
    std::unique_ptr<CGlobal> g(new CGlobal(&game));
    EXPECT_EQ(g->m_pGame, &game);
    EXPECT_EQ(g->m_SkinHairColor[0], 0x000000u);
    EXPECT_EQ(g->m_SkinHairColor[5], 0x100B09u);
    EXPECT_EQ(g->m_SkinHairColor[11], 0x231516u);
    // The table is read as rows of 11 colours: row * 11 + column. This is the last colour of row
    // 2, index 32.
    EXPECT_EQ(g->m_SkinHairColor[2 * 11 + 10], 0x50322Eu);
    EXPECT_EQ(g->m_SkinHairColor[3 * 11 + 6], 0xC39A44u);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(g->m_SkinHairColor[44 + i], g->m_SkinHairColor[i]) << "row 4 repeats row 0";
    // The corners go round the pitch in order, with the goal lines at x = -8448 and 8448 and the
    // side lines at z = -5376 and 5376.
    const CGlobal::Point3 corners[4] = {{-8448, 0, -5376}, {-8448, 0, 5376}, {8448, 0, 5376}, {8448, 0, -5376}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g->m_pPitchCorners[i].x, corners[i].x);
        EXPECT_EQ(g->m_pPitchCorners[i].z, corners[i].z);
    }
    EXPECT_EQ(g->m_pGoalCentres[0].x, -8448);
    EXPECT_EQ(g->m_pGoalCentres[1].x, 8448);
    EXPECT_EQ(g->m_nDebugSelect, 5);
    EXPECT_EQ(g->m_nDebugValue, 0);
    EXPECT_EQ(g->m_nMenuValue, 99);
    ASSERT_NE(g->m_pFMath, nullptr);
    // Entry n is 0xFFFFFFFF / n, so entry 3 is 0x55555555. Entry 0 has no quotient and holds the
    // largest value instead.
    EXPECT_EQ(g->m_pFMath->m_Reciprocal[0], 0xFFFFFFFFu);
    EXPECT_EQ(g->m_pFMath->m_Reciprocal[3], 0xFFFFFFFFu / 3);
    ASSERT_NE(g->m_pProfile, nullptr);
    EXPECT_EQ(g->m_pProfile->GetCount(), 0);
    EXPECT_EQ(g->m_nTextCount, 0);
    EXPECT_EQ(g->m_pJPLanguageName, nullptr);
    EXPECT_STRNE(g->m_szScoreURL, "");
}

// A flag comes up with the fourth code in order, a zero changes nothing, and a further non-zero
// input takes the flag down again. Codes are read from the table, so the cases hold for other
// values too.
TEST(Cheat, Sequences) {
    const CheatSequence& a = kCheatCode[0];
    const CheatSequence& b = kCheatCode[1];
    struct Case {
        const char* what;
        std::vector<int> inputs;
        bool flag0, flag1;
    } cases[] = {
        {"all four codes", {a.nCodes[0], a.nCodes[1], a.nCodes[2], a.nCodes[3]}, true, false},
        {"zeros in between", {a.nCodes[0], 0, a.nCodes[1], 0, 0, a.nCodes[2], a.nCodes[3]}, true, false},
        {"a wrong code restarts", {a.nCodes[0], a.nCodes[1], 99, a.nCodes[2], a.nCodes[3]}, false, false},
        {"three of four", {a.nCodes[0], a.nCodes[1], a.nCodes[2]}, false, false},
        {"cleared by the next input", {a.nCodes[0], a.nCodes[1], a.nCodes[2], a.nCodes[3], 77}, false, false},
        {"kept by a zero", {a.nCodes[0], a.nCodes[1], a.nCodes[2], a.nCodes[3], 0}, true, false},
        {"the second record", {b.nCodes[0], b.nCodes[1], b.nCodes[2], b.nCodes[3]}, false, true},
    };
    for (const Case& c : cases) {
        CheatInitialize();
        // Clears the progress of each sequence, or the three codes of the "three of four" case
        // could carry over into the next one.
        for (int& p : g_cheatInputPos) p = 0;
        // The flags are looked at after the last input only, so the case ending in 77 sees the
        // flag already dropped.
        for (int v : c.inputs) CheatInput(v);
        EXPECT_EQ(TestCheat(0), c.flag0) << c.what;
        EXPECT_EQ(TestCheat(1), c.flag1) << c.what;
        // None of the inputs above raises flag 3, which leaves it free for the direct enable and
        // disable below.
        EXPECT_FALSE(TestCheat(3)) << c.what;
    }
    CheatEnable(3);
    EXPECT_TRUE(TestCheat(3));
    CheatDisable(3);
    EXPECT_FALSE(TestCheat(3));
    CheatEnable(9);  // out of range: nothing
    EXPECT_FALSE(TestCheat(9));
    for (const CheatSequence& s : kCheatCode) {
        // The cases above feed four codes per record, so a longer record would never complete
        // there.
        EXPECT_EQ(s.nLength, 4);
        // Zeros are skipped as input, so a code of zero could never be matched.
        for (int i = 0; i < s.nLength; ++i) EXPECT_NE(s.nCodes[i], 0);
    }
}

namespace {

// "/Res/" with the Japanese small texture font (A 10, B 11, digits 20..29, '#' ignored) and texts.
std::string JapaneseRes() {
    std::string dir = kvtest::FreshDir("res");
    ::mkdir(dir.c_str(), 0755);
    GLFontTable t;
    t.cellWidth = 8;
    t.cellHeight = 8;
    // Must reach past the highest glyph mapped below, 29 for the digit 9.
    t.glyphs.resize(40);
    for (auto& g : t.glyphs) g.advance = 8;
    t.map['A'] = 10;
    t.map['B'] = 11;
    for (int d = 0; d < 10; ++d) t.map['0' + d] = static_cast<int8_t>(20 + d);
    t.map['#'] = GLFontTable::MAP_IGNORED;
    t.map['_'] = GLFontTable::MAP_BLANK;
    std::vector<uint32_t> white(64 * 64, 0xFFFFFFFFu);
    // Twenty texts with one filler character. Only text 7 differs, so a lookup of the wrong number
    // shows in the result.
    std::vector<std::vector<uint16_t>> jp(20, std::vector<uint16_t>{0x30A2});
    jp[7] = {0x3042, 0x3044};
    std::vector<kvtools::PackRecord> records = {
        {"font_jp_small.bin", kvtools::WriteGLFontTable(t)},
        {"font_jp_small.gtx", kvtools::Gtx32(64, 64, white)},
        {"text\\iPhone_euro_jp.lang", kvtools::BuildTextFile16(jp)},
        {"text\\iPhone_euro_en.lang", kvtools::BuildTextFile(std::vector<std::string>(20, "AB"))},
    };
    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // string.
    EXPECT_TRUE(kvtools::WritePack(dir + "/res.pak", records, 0, error)) << error;
    return dir;
}

// Copies up to the terminating zero. A null pointer gives an empty list, just as an empty string
// does.
std::vector<unsigned short> Codes(const unsigned short* s) {
    std::vector<unsigned short> v;
    for (; s && *s; ++s) v.push_back(*s);
    return v;
}

}  // namespace

// In the expected lists a mapped character is its glyph number plus 2 and a blank is 1. A, glyph
// 10, gives 12, and a digit d, glyph 20 + d, gives 22 + d, so 305 becomes 25, 22, 27.
TEST(Global, JapaneseFormatting) {
    kvtest::RunOptions o;
    o.frames = 2;
    o.resDir = JapaneseRes();
    bool ran = false;
    o.onFrame = [&](int frame) {
        if (frame != 2) return;
        ran = true;
        // The formatter needs both the font's character map and the texts, so they are loaded
        // before the first call.
        CFont::LoadFontJP();
        StringInGame::Load(5);
        CGlobal* g = GetGlobal();
        ASSERT_NE(g, nullptr);
        typedef std::vector<unsigned short> V;
        EXPECT_EQ(Codes(g->FormatMultiLanguageStr("AB")), V{}) << "no specifier: empty";
        // Literal characters come out only when a specifier follows them: the A does, the B does
        // not.
        EXPECT_EQ(Codes(g->FormatMultiLanguageStr("A%dB", 12)), (V{12, 23, 24})) << "B after the last one is dropped";
        EXPECT_EQ(Codes(g->FormatMultiLanguageStr("%d", 305)), (V{25, 22, 27}));
        EXPECT_EQ(Codes(g->FormatMultiLanguageStr("A %c", 'B')), (V{12, 1, 13}));
        // %s takes the number of a text, not a pointer. The codes of a 16-bit text are passed on
        // as they are, without going through the font's map.
        EXPECT_EQ(Codes(g->FormatMultiLanguageStr("%s!", 7)), (V{0x3042, 0x3044}));
        // The 1 goes to %x, which prints nothing, so %d gets the 3 and gives 25.
        EXPECT_EQ(Codes(g->FormatMultiLanguageStr("%x%d", 1, 3)), (V{25})) << "an unknown letter takes its argument";
        EXPECT_EQ(Codes(g->FormatMultiLanguageStr("#A_%d", 0)), (V{12, 1, 22})) << "ignored and blank characters";
        EXPECT_EQ(Codes(g->FormatMultiLanguageStr("A%")), (V{12})) << "a lone % takes no argument";
        // A long text stays inside the buffer.
        std::string longFormat(2000, 'A');
        // Without a closing specifier the 2000 letters would be dropped and the buffer never
        // filled.
        longFormat += "%d";
        const unsigned short* r = g->FormatMultiLanguageStr(longFormat.c_str(), 1);
        // One place is left for the terminating zero.
        EXPECT_EQ(Codes(r).size(), static_cast<size_t>(CGlobal::FORMAT_BUFFER_SIZE - 1));
        // The language menu's Japanese name is text 310 when the file has it; here it has not.
        g->InitMUILanguageStr();
        EXPECT_EQ(g_pGameApp->GetLanguageIndex(), 5);
        EXPECT_EQ(g->m_pJPLanguageName, nullptr);
        // %s over 8-bit texts reads them as 8-bit.
        StringInGame::Load(0);
        // Text 3 of the English file is "AB". Unlike the 16-bit codes, its letters go through the
        // font's map and come out as 12 and 13.
        EXPECT_EQ(Codes(g->FormatMultiLanguageStr("%s", 3)), (V{12, 13}));
        // Comes after the last formatting call, which still needs the font's map.
        CFont::FreeFontJP();
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    EXPECT_TRUE(ran);
}
