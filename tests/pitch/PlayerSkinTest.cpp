// The kit palette: colour values turned into 5-6-5, 16-bit values counted as the data holds them,
// parts merged from another palette, nothing written past entry 255, and palettes read from files.
#include <gtest/gtest.h>
#include <vector>
#include "FolderFixture.h"
#include "GtxWriter.h"
#include "game/PlayerSkin.h"

namespace {

// Entry i holds base + i, so a merged value tells which palette and which entry it came from: with
// base 1000, a 1005 is the other palette's entry 5.
CPlayerSkin Numbered(uint16_t base) {
    CPlayerSkin s;
    for (int i = 0; i < 256; ++i) s.m_Palette[i] = static_cast<uint16_t>(base + i);
    return s;
}

TEST(PlayerSkin, ColourValuesBecome565) {
    struct Case {
        uint32_t rgb;
        // Red and blue lose their low three bits and green its low two, and the top byte is
        // ignored. 0x00080400 gives red 8 >> 3 = 1 and green 4 >> 2 = 1, so 0x0800 + 0x0020 =
        // 0x0820; 0x00070307 has just the bits that are dropped and gives 0.
        uint16_t expected;
    } cases[] = {{0x00FF0000, 0xF800},
                 {0x0000FF00, 0x07E0},
                 {0x000000FF, 0x001F},
                 {0x00FFFFFF, 0xFFFF},
                 {0x00080400, 0x0820},
                 {0x00070307, 0x0000},
                 {0xFF123456, CPlayerSkin::ToRgb565(0x00123456)}};
    for (const Case& c : cases) {
        CPlayerSkin s;
        s.LoadFromMemory(&c.rgb, 4);
        EXPECT_EQ(s.m_Palette[0], c.expected) << std::hex << c.rgb;
        EXPECT_EQ(s.m_Palette[1], 0) << "one value, one entry";
    }
    // 44 bytes are the eleven colours of a skin row.
    std::vector<uint32_t> row(11, 0x00FF0000);
    CPlayerSkin s;
    s.LoadFromMemory(row.data(), 44);
    EXPECT_EQ(s.m_Palette[10], 0xF800);
    EXPECT_EQ(s.m_Palette[11], 0);
}

TEST(PlayerSkin, SixteenBitValuesAreCountedAsTheDataHoldsThem) {
    // Taken as 32-bit colours these 8 bytes would be two values and leave entry 3 at zero, so
    // entry 3 tells the two readings apart.
    const uint16_t values[4] = {0x1111, 0x2222, 0x3333, 0x4444};
    CPlayerSkin s;
    s.LoadFromMemory(values, 8);
    EXPECT_EQ(s.m_Palette[0], 0x1111);
    EXPECT_EQ(s.m_Palette[3], 0x4444) << "8 bytes are four entries, not two";
    EXPECT_EQ(s.m_Palette[4], 0);
}

TEST(PlayerSkin, NothingIsWrittenPastEntry255) {
    // 300 values are 44 more than the palette has. Entry 255 also shows the width used: read as
    // 16-bit halves, this data would put 0x00FF there, not 0xFFFF.
    std::vector<uint32_t> big(300, 0x00FFFFFF);
    std::vector<uint16_t> wide(300, 0x1234);
    CPlayerSkin s;
    s.LoadFromMemory(big.data(), static_cast<int>(big.size() * 4));
    EXPECT_EQ(s.m_Palette[255], 0xFFFF);
    s.LoadFromMemory(wide.data(), static_cast<int>(wide.size() * 2));
    EXPECT_EQ(s.m_Palette[255], 0x1234);
    const CPlayerSkin other = Numbered(1000);
    CPlayerSkin m = Numbered(0);
    // The source is read from its entry 0: entries 250 to 255 take 1000 to 1005, and the last four
    // of the ten values are dropped.
    m.MergePal(250, other, 10);
    EXPECT_EQ(m.m_Palette[249], 249);
    EXPECT_EQ(m.m_Palette[250], 1000);
    EXPECT_EQ(m.m_Palette[255], 1005);
    // The skipped entries still use up their source values: targets -3 to -1 consume 1000 to 1002,
    // so entry 0 gets 1003 and entry 1 gets 1004.
    m.MergePal(-3, other, 5);  // entries before 0 are skipped
    EXPECT_EQ(m.m_Palette[0], 1003);
    EXPECT_EQ(m.m_Palette[1], 1004);
    EXPECT_EQ(m.m_Palette[2], 2);
}

TEST(PlayerSkin, MergesTheTablesParts) {
    struct Case {
        // Both ends are inclusive. Together the six parts cover entries 0 to 254 with no gap or
        // overlap; entry 255 belongs to none of them.
        int part, first, last;
    } cases[] = {{0, 168, 182}, {1, 183, 246}, {2, 68, 151}, {3, 0, 67}, {4, 152, 167}, {5, 247, 254}};
    const CPlayerSkin other = Numbered(1000);
    for (const Case& c : cases) {
        CPlayerSkin s = Numbered(0);
        // Merging by part copies between equal indexes, so entry 168 becomes 1168. The form with a
        // start and a count reads the source from its entry 0 instead.
        s.MergePal(other, c.part);
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(s.m_Palette[i], i >= c.first && i <= c.last ? 1000 + i : i)
                << "part " << c.part << " entry " << i;
    }
    // A part number outside 0 to 5 must leave the whole palette as it was.
    for (int part : {6, -1, 100}) {
        CPlayerSkin s = Numbered(0);
        s.MergePal(other, part);
        for (int i = 0; i < 256; ++i) EXPECT_EQ(s.m_Palette[i], i) << "part " << part;
    }
    CPlayerSkin s = Numbered(0);
    s.MergePal(10, other, 3);
    EXPECT_EQ(s.m_Palette[9], 9);
    EXPECT_EQ(s.m_Palette[10], 1000);
    EXPECT_EQ(s.m_Palette[12], 1002);
    EXPECT_EQ(s.m_Palette[13], 13);
}

class PlayerSkinFiles : public kvtest::FolderFixture {};

TEST_F(PlayerSkinFiles, PalettesFromFiles) {
    // 600 bytes are more than the 512 a palette takes. Values are little-endian: bytes 0 and 1
    // make 0x0100, and bytes 510 and 511, which hold 0xFE and 0xFF, make 0xFFFE.
    std::vector<uint8_t> raw(600);
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i);
    PutRes("skin.pal", raw);
    PutRes("short.pal", std::vector<uint8_t>{0x34, 0x12});
    CPlayerSkin s("skin.pal");
    EXPECT_EQ(s.m_Palette[0], 0x0100);
    EXPECT_EQ(s.m_Palette[255], (511 & 0xFF) << 8 | (510 & 0xFF));
    // Starting from numbered entries makes those the two-byte file does not reach recognisable; a
    // missing file must leave even entry 0 alone.
    CPlayerSkin t = Numbered(0);
    t.LoadPalette("short.pal");
    EXPECT_EQ(t.m_Palette[0], 0x1234);
    EXPECT_EQ(t.m_Palette[1], 1) << "a short file changes only what it holds";
    t.LoadPalette("missing.pal");
    EXPECT_EQ(t.m_Palette[0], 0x1234);

    std::vector<uint16_t> palette(256);
    for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint16_t>(0x4000 + i);
    PutRes("kit.gtx", kvtools::GtxPalette8(4, 4, palette, std::vector<uint8_t>(16, 1)));
    PutRes("parts.gtx",
           kvtools::IndexedImageFile(2, 2, {std::vector<uint16_t>(256, 0x7777)}, std::vector<uint8_t>(4, 0)));
    // One object takes both files in turn, so 0x7777 in entry 100 shows that the second load
    // replaced the 0x4064 of the first.
    CPlayerSkin g;
    g.LoadPaletteFromGtx("kit.gtx", 0);
    EXPECT_EQ(g.m_Palette[0], 0x4000);
    EXPECT_EQ(g.m_Palette[255], 0x40FF);
    g.LoadPaletteFromGtx("parts.gtx", 0);
    EXPECT_EQ(g.m_Palette[100], 0x7777);
    // The bitmap loader reads no file: nothing changes.
    g.LoadPaletteFromBmp("kit.bmp", 0);
    g.LoadPaletteFromBmp("kit.bmp", 1);
    EXPECT_EQ(g.m_Palette[100], 0x7777);
}

}  // namespace
