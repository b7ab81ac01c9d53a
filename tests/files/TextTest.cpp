/*
 * Tests how texts get from a language file to the strings the game shows: cutting a block into a
 * table of pointers, loading a language, patching its version text and finding texts by number.
 * The block tests hand bytes straight to the parser, while TextTest packs them into "res.pak" and
 * loads them through the game's resource manager. StringInGame works on shared global state, which
 * each Load replaces, so an expectation depends on the Load before it. The last tests cover
 * character mapping and 16-bit strings.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>
#include "FilesFixture.h"
#include "PackWriter.h"
#include "TextWriter.h"
#include "game/Game.h"
#include "game/Global.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"
#include "system/StringInGame.h"

extern CGame* g_pGameApp;

namespace {

std::vector<uint16_t> Wide(const char* s) {
    std::vector<uint16_t> v;
    // Without the cast a byte above 0x7F could be sign-extended, 0xE9 becoming 0xFFE9. No
    // terminator is added here.
    for (; *s; ++s) v.push_back(static_cast<uint8_t>(*s));
    return v;
}

// Counts 16-bit characters up to a pair of zero bytes. It reads byte by byte, so the text needs no
// alignment.
size_t WideLen(const char* t) {
    size_t n = 0;
    while (t[2 * n] || t[2 * n + 1]) ++n;
    return n;
}

// A global-data object and a game whose resource manager holds "res.pak" of the test's "/Res/".
class TextTest : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        // The global object is built on m_game and must be set before any Load, which keeps its
        // tables and counts there.
        m_global.reset(new CGlobal(&m_game));
        SetGlobal(m_global.get());
        m_game.m_pResourceManager = &m_manager;
        g_pGameApp = &m_game;
    }
    void TearDown() override {
        // Free comes first, while the global object and the pack are still in place. The shared
        // pointers are then cleared, so that none outlives the members it points to.
        StringInGame::Free();
        m_pack.Close();
        g_pGameApp = nullptr;
        m_game.m_pResourceManager = nullptr;
        SetGlobal(nullptr);
        FilesTest::TearDown();
    }
    // Builds a compressed pack, stores it as a resource and registers it; a test calls this before
    // its first Load. A failed ASSERT leaves only this helper, not the test that called it.
    void MakeRes(std::vector<kvtools::PackRecord> records) {
        std::string error;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(kvtools::BuildPack(records, CResFile::METHOD_ZLIB, bytes, error)) << error;
        PutRes("res.pak", bytes);
        ASSERT_EQ(m_pack.Open("res.pak"), 1);
        m_manager.AddResFile(&m_pack, 1);
    }
    // Each text names its own number, so a lookup that is off by one shows at once.
    static std::vector<std::string> Numbered(int n) {
        std::vector<std::string> t;
        for (int i = 0; i < n; ++i) t.push_back("text " + std::to_string(i));
        return t;
    }

    // Members are destroyed in reverse order, so m_global goes before the game it was built on.
    CGame m_game;
    CResourceManager m_manager;
    CResFile m_pack;
    std::unique_ptr<CGlobal> m_global;
};

}  // namespace

// The count takes four bytes, and each text starts at the next multiple of 4 after the previous
// terminator. "abcd" at 4 ends at 9, so "x" starts at 12; "abcdefg" ends exactly at 12, so no
// padding follows.
TEST(TextBlock, Alignment) {
    struct Case {
        std::vector<std::string> texts;
        std::vector<int> offsets;  // of each text from the block start
    } cases[] = {
        {{"", "a", "ab", "abc", "x"}, {4, 8, 12, 16, 20}},
        {{"abcd", "x"}, {4, 12}},
        {{"abcdefg", "abcdefgh", ""}, {4, 12, 24}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> block = kvtools::BuildTextFile(c.texts);
        char* table[8] = {};
        int count = -1;
        const unsigned char* end =
            StringInGame::Text_loadTextBlock(block.data(), static_cast<int>(block.size()), table, count, 8);
        ASSERT_EQ(count, static_cast<int>(c.texts.size()));
        for (size_t i = 0; i < c.texts.size(); ++i) {
            // The table points into the block itself, so the block must live as long as the table
            // is used.
            EXPECT_EQ(table[i] - reinterpret_cast<char*>(block.data()), c.offsets[i]) << i;
            EXPECT_EQ(table[i], c.texts[i]);
        }
        // The returned end is just past the last terminator and is not rounded up: 22 in the first
        // case.
        EXPECT_EQ(end, reinterpret_cast<const unsigned char*>(table[count - 1]) + c.texts.back().size() + 1);
    }
}

TEST(TextBlock, Alignment16) {
    std::vector<std::vector<uint16_t>> texts = {Wide(""), Wide("a"), Wide("ab"), Wide("abc"), Wide("x")};
    std::vector<uint8_t> block = kvtools::BuildTextFile16(texts);
    char* table[8] = {};
    int count = 0;
    StringInGame::Text_loadTextBlockSpec(block.data(), static_cast<int>(block.size()), table, count, 8);
    ASSERT_EQ(count, 5);
    // "ab" at 12 takes six bytes and ends at 18, so the next text starts at 20.
    const int offsets[] = {4, 8, 12, 20, 28};  // terminators take two bytes
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table[i] - reinterpret_cast<char*>(block.data()), offsets[i]) << i;
        EXPECT_EQ(WideLen(table[i]), texts[i].size());
    }
    // A 16-bit text whose first byte is 0 but second is not is not terminated there.
    std::vector<uint8_t> odd = kvtools::BuildTextFile16({{0x0100, 0x41}});
    StringInGame::Text_loadTextBlockSpec(odd.data(), static_cast<int>(odd.size()), table, count, 8);
    ASSERT_EQ(count, 1);
    // The stored bytes are 00 01 41 00 00 00. The end has to be sought in whole pairs, since the
    // zeros at places 3 and 4 belong to different characters.
    EXPECT_EQ(WideLen(table[0]), 2u);
}

TEST(TextBlock, DamagedBlocksAreCut) {
    std::vector<uint8_t> good = kvtools::BuildTextFile({"one", "two", "three"});
    char* table[4] = {};
    int count = 0;
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        int capacity;
        int want;
    } cases[] = {
        {"more texts than the table", good, 2, 2},
        {"count larger than the file",
         [&] {
             auto v = good;
             // The count now says 200. The table's capacity of 4 limits it first, then the end of
             // the data stops it at 3.
             v[0] = 200;
             return v;
         }(),
         4, 3},
        {"negative count",
         [&] {
             auto v = good;
             // This is the count's highest byte, so 0x80 sets the sign bit.
             v[3] = 0x80;
             return v;
         }(),
         4, 0},
        {"last text unterminated",
         [&] {
             auto v = good;
             // The cut takes the terminator of "three", and a text without one is not counted.
             v.resize(v.size() - 3);
             return v;
         }(),
         4, 2},
        {"only the count", std::vector<uint8_t>(good.begin(), good.begin() + 4), 4, 0},
        {"shorter than the count", std::vector<uint8_t>(good.begin(), good.begin() + 3), 4, 0},
    };
    for (const Case& c : cases) {
        StringInGame::Text_loadTextBlock(c.block.data(), static_cast<int>(c.block.size()), table, count, c.capacity);
        EXPECT_EQ(count, c.want) << c.what;
    }
    StringInGame::Text_loadTextBlock(nullptr, 0, table, count, 4);
    EXPECT_EQ(count, 0);
}

TEST_F(TextTest, LoadLanguagesAndPatchVersion) {
    std::vector<std::string> en = Numbered(400), de = Numbered(400);
    // Text 347 is the version text, which Load patches and returns. The digits go to places 2, 4
    // and 6 and the other characters stay, so the German separators and ending survive.
    en[347] = "V 0.0.0";
    de[347] = "v-0-0-0 de";
    std::vector<std::vector<uint16_t>> jp;
    for (const std::string& t : Numbered(400)) jp.push_back(Wide(t.c_str()));
    // The Japanese version text has its digits at places 1 to 3. The wide space 0x3000 becomes
    // 0x3030, 0x3034 and 0x3035: the low byte is the ASCII digit.
    jp[347] = {0x3056, 0x3000, 0x3000, 0x3000, 0x3056};
    jp[310] = {0x65E5, 0x672C};
    MakeRes({{"text\\iPhone_euro_en.lang", kvtools::BuildTextFile(en)},
             {"text\\iPhone_euro_de.lang", kvtools::BuildTextFile(de)},
             {"text\\iPhone_euro_jp.lang", kvtools::BuildTextFile16(jp)},
             {"db_jp_name.bin", kvtools::BuildTextFile16({Wide("Sato"), Wide("Ito")})}});

    EXPECT_STREQ(StringInGame::Load(2), "v-0-4-5 de");
    EXPECT_STREQ(StringInGame::GetText(12), "text 12");
    EXPECT_STREQ(StringInGame::GetText(-1), "");
    // The limit is the number of texts loaded, 400, not the table's capacity.
    EXPECT_STREQ(StringInGame::GetText(400), "");  // past the loaded table
    EXPECT_EQ(m_global->m_bJapanese, 0);
    char* text = StringInGame::GetText(3);
    // The test goes by address, not wording: any place inside the loaded block counts, an equal
    // literal does not, and the format buffer counts only at its start.
    EXPECT_TRUE(StringInGame::IsGameString(text));
    EXPECT_TRUE(StringInGame::IsGameString(text + 2));
    EXPECT_FALSE(StringInGame::IsGameString("text 3"));
    EXPECT_TRUE(StringInGame::IsGameString(m_global->m_FormatBuffer));
    EXPECT_FALSE(StringInGame::IsGameString(m_global->m_FormatBuffer + 1));

    const unsigned char* t = reinterpret_cast<const unsigned char*>(StringInGame::Load(5));
    const unsigned char want[] = {0x56, 0x30, '0', 0x30, '4', 0x30, '5', 0x30, 0x56, 0x30, 0, 0};
    EXPECT_EQ(0, std::memcmp(t, want, sizeof want));
    EXPECT_EQ(m_global->m_bJapanese, 1);
    EXPECT_EQ(m_global->m_nJPNameCount, 2);
    EXPECT_EQ(WideLen(StringInGame::GetText(310)), 2u);
    EXPECT_TRUE(StringInGame::IsGameString(m_global->m_pJPNameTable[1]));

    // Leaving Japanese must drop the name table too, and coming back must load it again.
    EXPECT_STREQ(StringInGame::Load(0), "V 0.4.5");
    EXPECT_EQ(m_global->m_bJapanese, 0);
    EXPECT_EQ(m_global->m_pJPNameBuffer, nullptr);
    EXPECT_EQ(m_global->m_nJPNameCount, 0);
    StringInGame::Load(5);
    EXPECT_EQ(m_global->m_nJPNameCount, 2);  // reloaded
}

TEST_F(TextTest, MissingAndShortFilesDoNotBreakThePatch) {
    // With 348 texts the version text is the last one, so a patch running past it would leave the
    // texts altogether.
    std::vector<std::string> fr = Numbered(348), it = Numbered(348), sp = Numbered(10);
    fr[347] = "V 0";  // shorter than the patch: only what lies inside is changed
    it[347] = "";
    MakeRes({{"text\\iPhone_euro_fr.lang", kvtools::BuildTextFile(fr)},
             {"text\\iPhone_euro_it.lang", kvtools::BuildTextFile(it)},
             {"text\\iPhone_euro_sp.lang", kvtools::BuildTextFile(sp)},
             {"text\\iPhone_euro_jp.lang", kvtools::BuildTextFile16({Wide("x")})}});
    EXPECT_STREQ(StringInGame::Load(1), "V 0");
    EXPECT_STREQ(StringInGame::GetText(346), "text 346");
    EXPECT_STREQ(StringInGame::Load(3), "");
    EXPECT_STREQ(StringInGame::GetText(346), "text 346");
    // Ten texts leave no number 347, so there is nothing to patch or return.
    EXPECT_STREQ(StringInGame::Load(4), "");
    EXPECT_EQ(m_global->m_nTextCount, 10);
    // A failed load still drops the Spanish table, so no text of the old language remains.
    EXPECT_STREQ(StringInGame::Load(0), "");  // no English file at all
    EXPECT_EQ(m_global->m_nTextCount, 0);
    EXPECT_STREQ(StringInGame::GetText(0), "");
    StringInGame::Load(5);  // no name table: empty, no crash
    EXPECT_EQ(m_global->m_nTextCount, 1);
    EXPECT_EQ(m_global->m_nJPNameCount, 0);
    EXPECT_STREQ(StringInGame::Load(6), "");
    EXPECT_STREQ(StringInGame::Load(-1), "");
}

TEST_F(TextTest, OversizedFileIsCut) {
    MakeRes({{"text\\iPhone_euro_en.lang", kvtools::BuildTextFile(Numbered(CGlobal::TEXT_TABLE_SIZE + 5))}});
    StringInGame::Load(0);
    EXPECT_EQ(m_global->m_nTextCount, CGlobal::TEXT_TABLE_SIZE);
    // The last number that fits is 1971, so the table holds 1972 texts and the five extra ones are
    // dropped.
    EXPECT_STREQ(StringInGame::GetText(CGlobal::TEXT_TABLE_SIZE - 1), "text 1971");
    EXPECT_STREQ(StringInGame::GetText(CGlobal::TEXT_TABLE_SIZE), "");
}

// A text of the table drawn without wording is logged once per number until the next load, in either
// width; a text with wording, one outside the table and a 16-bit glyph whose low byte is 0 are not.
TEST_F(TextTest, AnUnwordedTextIsLoggedOnce) {
    std::vector<std::string> en = Numbered(20);
    en[5] = "";
    std::vector<std::vector<uint16_t>> jp(20, Wide("x"));
    jp[7] = {};
    jp[8] = {0x0100};
    MakeRes({{"text\\iPhone_euro_en.lang", kvtools::BuildTextFile(en)},
             {"text\\iPhone_euro_jp.lang", kvtools::BuildTextFile16(jp)}});
    auto reports = [] {
        int n = 0;
        for (const std::string& line : host::GetStats().log) n += line.find("has no wording") != std::string::npos;
        return n;
    };
    // The log is shared by the whole host, so it is emptied once here; the counts below are
    // running totals.
    host::GetStats().log.clear();
    StringInGame::Load(0);
    // The second round must add nothing. Of the four calls only text 5 is reported: 6 has wording,
    // and the other two are empty strings from outside the table.
    for (int i = 0; i < 2; ++i) {
        StringInGame::ReportUnworded(StringInGame::GetText(5));
        StringInGame::ReportUnworded(StringInGame::GetText(6));
        StringInGame::ReportUnworded(StringInGame::GetText(-1));
        StringInGame::ReportUnworded("");
    }
    EXPECT_EQ(reports(), 1);
    EXPECT_NE(host::GetStats().log.back().find("text 5 has no wording in language 0"), std::string::npos);
    StringInGame::Load(5);
    StringInGame::ReportUnworded(StringInGame::GetText(7));
    StringInGame::ReportUnworded(StringInGame::GetText(8));
    // One more than before: text 7 is empty, while text 8 is a real character stored as 00 01.
    EXPECT_EQ(reports(), 2);
    StringInGame::Load(0);
    StringInGame::ReportUnworded(StringInGame::GetText(5));
    EXPECT_EQ(reports(), 3) << "a new load reports again";
}

TEST(TextMapping, SpecialChars) {
    // Two-byte UTF-8 becomes one byte, C3 A9 giving E9, and some characters get a code of their
    // own, such as AA for C4 87. A lead byte cut off by the end is dropped.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xC2\xA9 x", "\xA9 x"},
        {"\xC4\x87", "\xAA"},
        {"5\xE2\x80\xB2", "5\xAB"},
        {"a\xE2\x82\xAC"
         "bc",
         "ac"},  // the euro sign: E2 82 dropped, then AC with the b
        {"z\xC3", "z"},
        {"\xF0", ""},
    };
    for (const Case& c : cases) {
        char buf[32];
        // The mapping takes a writable string, so it cannot be given the literal.
        std::strcpy(buf, c.in);
        EXPECT_STREQ(StringInGame::MapSpecialChars(buf), c.out) << c.in;
    }
}

TEST(TextWriter, GlyphCodes) {
    // A space is code 1 and other characters are their code plus 2, so "a b" gives 99, 1, 100. The
    // two bytes of an accented letter make one code.
    EXPECT_EQ(kvtools::ToGlyphCodes16("a b"), (std::vector<uint16_t>{'a' + 2, 1, 'b' + 2}));
    EXPECT_EQ(kvtools::ToGlyphCodes16("\xC3\xA9"), (std::vector<uint16_t>{0xE9 + 2}));
}

TEST(ShortStrings, AppendEndsWithOneTerminator) {
    struct Case {
        std::vector<short> dst, src, want;
    } cases[] = {
        {{3, 4, 0}, {5, 0}, {3, 4, 5, 0}},
        {{0}, {7, 8, 0}, {7, 8, 0}},
        {{1, 0}, {0}, {1, 0}},
        {{-2, 0}, {-3, 0}, {-2, -3, 0}},  // codes are the font's glyph numbers, any 16-bit value
    };
    for (const Case& c : cases) {
        // The 99s mark untouched cells, so the one after the new terminator reveals a write too
        // far. Only 0 ends a string; negative codes are copied like others.
        std::vector<short> buf(8, 99);
        std::copy(c.dst.begin(), c.dst.end(), buf.begin());
        EXPECT_EQ(short_strcat(buf.data(), c.src.data()), buf.data());
        EXPECT_TRUE(std::equal(c.want.begin(), c.want.end(), buf.begin()));
        EXPECT_EQ(buf[c.want.size()], 99) << "nothing written past the terminator";
    }
}
