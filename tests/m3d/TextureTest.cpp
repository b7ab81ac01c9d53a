// Textures: the .gtx parse with the colour key, refusal of short or unknown files, the flag-sheet tile
// cut, and the texture and mesh managers' queues and name lookups.
#include <gtest/gtest.h>
#include <memory>
#include "GtxWriter.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DTextureManager.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXMeshManager.h"

using namespace kvtools;

namespace {

// With the key on, 5-6-5 entries are rewritten as 5-5-5-1: red and the top five bits of green stay
// in place, blue moves up one bit, and the lowest bit becomes alpha. Blue 0x001F becomes 0x003E,
// plus alpha 1 gives 0x003F. The format code changes along with the entries, from 0x8B97 to
// 0x8B99.
TEST(Texture, ColourKeyRewritesTheEightBitPalette) {
    std::vector<uint16_t> palette = {0xF81F, 0xFFFF, 0x07E0, 0x001F};
    const std::vector<uint8_t> file = GtxPalette8(2, 2, palette, {0, 1, 2, 3});
    CM3DTexture2::Image keyed, plain;
    ASSERT_TRUE(CM3DTexture2::Parse(file.data(), file.size(), true, keyed));
    ASSERT_TRUE(CM3DTexture2::Parse(file.data(), file.size(), false, plain));
    EXPECT_EQ(keyed.format, 0x8B99);
    EXPECT_EQ(plain.format, 0x8B97);
    // The palette stands at the front of the data as two-byte entries, low byte first.
    auto entry = [](const CM3DTexture2::Image& i, int k) { return i.data[2 * k] | i.data[2 * k + 1] << 8; };
    // Red 31 and blue 31 give 0xF800 + 0x003E; without the alpha bit that is 0xF83E.
    EXPECT_EQ(entry(keyed, 0), 0xF83E);  // magenta: alpha 0
    EXPECT_EQ(entry(keyed, 1), 0xFFFF);
    EXPECT_EQ(entry(keyed, 2), 0x07C1);  // green keeps its top five bits, alpha 1
    EXPECT_EQ(entry(keyed, 3), 0x003F);
    EXPECT_EQ(entry(plain, 0), 0xF81F);
    // 256 entries of two bytes make 512, followed by one index byte for each of the 2 * 2 texels.
    EXPECT_EQ(keyed.data.size(), 512u + 4u);
    // Four-bit palettes are not keyed by the 3D loader.
    const std::vector<uint8_t> four = GtxPalette4(2, 2, palette, {0, 1, 2, 3});
    CM3DTexture2::Image k4;
    // The key is asked for here as well, yet the format stays that of an unkeyed palette.
    ASSERT_TRUE(CM3DTexture2::Parse(four.data(), four.size(), true, k4));
    EXPECT_EQ(k4.format, 0x8B92);
}

TEST(Texture, ShortAndUnknownFilesAreRefused) {
    const std::vector<uint8_t> good = Gtx16(0x1907, 0x8363, 4, 4, std::vector<uint16_t>(16, 0xF800));
    CM3DTexture2::Image img;
    ASSERT_TRUE(CM3DTexture2::Parse(good.data(), good.size(), false, img));
    EXPECT_EQ(img.width, 4);
    EXPECT_EQ(img.data.size(), 32u);
    // Tries every shorter length, from nothing to one byte missing, so a cut in the header is
    // refused as well as one in the pixels.
    for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(CM3DTexture2::Parse(good.data(), n, false, img)) << n;
    gtx::Header h;
    h.format = 0x1234;
    h.width = h.height = 4;
    // 64 bytes would be enough for 4 by 4 pixels even at four bytes each, so it is the format that
    // is refused and not the length.
    const std::vector<uint8_t> unknown = GtxRaw(h, std::vector<uint8_t>(64, 0));
    EXPECT_FALSE(CM3DTexture2::Parse(unknown.data(), unknown.size(), false, img));
    EXPECT_FALSE(CM3DTexture2::Parse(nullptr, 0, false, img));
}

// Builds a sheet whose colours name their own position: green is x and blue is y. An x above 255
// spills into red, so positions are read back only from tiles further left.
std::vector<uint8_t> Sheet(int w, int h) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) argb[static_cast<size_t>(y) * w + x] = 0xFF000000u | uint32_t(x) << 8 | uint32_t(y);
    return Gtx32(w, h, argb, GtxRows::TopFirst);
}

TEST(Texture, FlagTileCut) {
    // The sheet is 436 by 103: nine columns 48 apart and three rows 33 apart, plus a border of 2
    // on each side.
    const std::vector<uint8_t> sheet = Sheet(9 * 48 + 4, 3 * 33 + 4);
    CM3DTexture2::Image tile;
    // 10 / 9 gives row 1 and 10 % 9 column 1, so the tile starts at x 2 + 48 = 50 and y 2 + 33 =
    // 35. A tile is 64 wide although the columns are only 48 apart, so neighbouring cuts overlap.
    ASSERT_TRUE(CM3DTexture2::CutFlagTile(sheet.data(), sheet.size(), 10, tile));
    EXPECT_EQ(tile.width, 64);
    EXPECT_EQ(tile.height, 32);
    // Tile 10 is column 1, row 1: its first pixel is (50, 35); stored bytes R, G, B, A.
    EXPECT_EQ(tile.data[1], 50);  // green holds x
    EXPECT_EQ(tile.data[2], 35);  // blue holds y
    // The bottom right pixel of the tile, at byte 8188; it should hold x 113 and y 66.
    const size_t last = (31 * 64 + 63) * 4;
    EXPECT_EQ(tile.data[last + 1], 50 + 63);
    EXPECT_EQ(tile.data[last + 2], 35 + 31);
    // Outside the sheet: refused rather than read past it.
    EXPECT_FALSE(CM3DTexture2::CutFlagTile(sheet.data(), sheet.size(), 27, tile));
    EXPECT_FALSE(CM3DTexture2::CutFlagTile(sheet.data(), sheet.size(), -1, tile));
    const std::vector<uint8_t> narrow = Sheet(100, 40);
    EXPECT_TRUE(CM3DTexture2::CutFlagTile(narrow.data(), narrow.size(), 0, tile));
    // Tile 0 ends at x 66 and fits in the 100 columns; tile 1 would end at 114.
    EXPECT_FALSE(CM3DTexture2::CutFlagTile(narrow.data(), narrow.size(), 1, tile));
    // Tile 0 does not contain the sheet's last pixel, yet one missing byte refuses it: the whole
    // sheet must be there before anything is cut.
    EXPECT_FALSE(CM3DTexture2::CutFlagTile(sheet.data(), sheet.size() - 1, 0, tile));
    // At 480 by 140 this sheet is large enough, so only its 16-bit pixels can be the reason for
    // the refusal.
    const std::vector<uint8_t> sixteen = Gtx16(0x1907, 0x8363, 480, 140, std::vector<uint16_t>(480 * 140, 0));
    EXPECT_FALSE(CM3DTexture2::CutFlagTile(sixteen.data(), sixteen.size(), 0, tile));
}

// Makes a texture with a name but no pixels, which is all that the name lookup needs.
CM3DTexture2* Named(const char* name) { return new CM3DTexture2(nullptr, nullptr, 0, 0, 0, 0, GX_TEXFMT_NONE, name); }

TEST(TextureManager, NameLookup) {
    std::unique_ptr<CM3DTexture2> unnamed(Named(nullptr));
    EXPECT_STREQ(unnamed->m_szName, "--DataLoad--");
    CM3DTextureManager mgr;
    CM3DTexture2* ball = Named("Football0.gtx");
    CM3DTexture2* grass = Named("BGTile_01_0.gtx");
    mgr.AddTexture(ball);
    mgr.AddTexture(grass);
    // The last three characters are left out of the comparison, so "FOOTBALL0." is held against
    // "Football0." and the kind of file does not matter.
    EXPECT_EQ(mgr.GetTextureFromName("FOOTBALL0.bmp"), ball);  // case and extension ignored
    EXPECT_EQ(mgr.GetTextureFromName("bgtile_01_0.png"), grass);
    EXPECT_EQ(mgr.GetTextureFromName("Football1.gtx"), nullptr);
    EXPECT_EQ(mgr.GetTextureFromName(""), nullptr);
    // Three characters or fewer have no name left to compare and match nothing.
    EXPECT_EQ(mgr.GetTextureFromName("gtx"), nullptr);
    EXPECT_EQ(mgr.GetTextureFromName("a"), nullptr);
    EXPECT_EQ(mgr.GetTextureFromIndex(1), grass);
    EXPECT_EQ(mgr.GetTextureFromIndex(2), nullptr);
    EXPECT_EQ(mgr.GetTextureFromIndex(-1), nullptr);
    CM3DTextureManager other;
    CM3DTexture2* flag = Named("Flag.gtx");
    other.AddTexture(flag);
    // The other manager's textures are appended behind the two already here, so the flag gets
    // index 2 and the earlier indexes still hold.
    mgr.AddTextureManager(&other);
    EXPECT_EQ(mgr.GetTextureCount(), 3);
    EXPECT_EQ(mgr.GetTextureFromIndex(2), flag);
    EXPECT_EQ(other.GetTextureFromIndex(0), nullptr);  // moved, not shared
    EXPECT_EQ(_strnicmp("abc", "ABD", 2), 0);
    // A negative result puts the first string earlier, here because c comes before d. With a count
    // of 2 that letter is never reached, and a count of 0 makes any two strings equal.
    EXPECT_LT(_strnicmp("abc", "ABD", 3), 0);
    EXPECT_EQ(_strnicmp("x", "y", 0), 0);
}

TEST(TextureManager, StepsOncePerQueuedName) {
    CM3DTextureManager mgr;
    // Missing files: each still gets its (empty) texture, with a log line, and the queue drains.
    mgr.AddTextureToManager("missing\\one.gtx");
    mgr.AddTextureToManager("two.gtx");
    mgr.AddTextureToManager("three.gtx");
    // Each call takes one name off the queue and returns 1; 0 means that nothing was left to load.
    // A loading screen can therefore call it once per frame until it gets 0.
    EXPECT_EQ(mgr.LoadTextureManagerStep(), 1);
    EXPECT_EQ(mgr.LoadTextureManagerStep(), 1);
    EXPECT_EQ(mgr.LoadTextureManagerStep(), 1);
    EXPECT_EQ(mgr.LoadTextureManagerStep(), 0);
    ASSERT_NE(mgr.GetTextureFromIndex(0), nullptr);
    EXPECT_STREQ(mgr.GetTextureFromIndex(0)->m_szName, "one.gtx");  // after the first backslash
    // Texture number 0 marks the failed load. The object still takes its place, so indexes follow
    // the order in which names were queued.
    EXPECT_EQ(mgr.GetTextureFromIndex(0)->m_nTexture, 0u);
}

TEST(MeshManager, StepsAndPrefixLookup) {
    CM3DXMeshManager mgr;
    // The two-argument form joins name and extension; the full name is what the lookup below asks
    // for.
    mgr.AddMeshToManager("stadium\\Stadium_01", ".mesh");
    mgr.AddMeshToManager("Cage.mesh");
    mgr.AddMeshToManager("SkyBox.mesh");
    // Names that are only queued already count, although a lookup finds nothing until their step
    // has run.
    EXPECT_EQ(mgr.GetMeshCount(), 3);
    EXPECT_EQ(mgr.GetMeshFromName("Cage"), nullptr);  // not loaded yet
    EXPECT_EQ(mgr.LoadMeshManagerStep(nullptr, nullptr), 1);
    EXPECT_EQ(mgr.LoadMeshManagerStep(nullptr, nullptr), 1);
    EXPECT_EQ(mgr.LoadMeshManagerStep(nullptr, nullptr), 1);
    EXPECT_EQ(mgr.LoadMeshManagerStep(nullptr, nullptr), 0);
    EXPECT_EQ(mgr.GetMeshFromName("Cage"), mgr.GetMeshFromIndex(1));
    EXPECT_EQ(mgr.GetMeshFromName("stadium\\Stadium_01.mesh"), mgr.GetMeshFromIndex(0));
    // Unlike texture names, mesh names must match in case. A mesh is found by the start of its
    // name, which is how "Cage" finds "Cage.mesh".
    EXPECT_EQ(mgr.GetMeshFromName("cage"), nullptr);  // case-sensitive
    // Every name starts with the empty string, so it has to be refused explicitly or it would
    // match the first mesh.
    EXPECT_EQ(mgr.GetMeshFromName(""), nullptr);
    EXPECT_EQ(mgr.GetMeshFromIndex(3), nullptr);
}

TEST(Mesh, MaterialOrderInTheSpecialStadiums) {
    CM3DXMesh::DrawStep s[64];
    // The result is the number of steps written to the array, which can be lower than the material
    // count: here material 2 gets no step at all.
    ASSERT_EQ(CM3DXMesh::MaterialOrder(3, true, 5, s), 2);
    EXPECT_EQ(s[0].material, 0);
    EXPECT_TRUE(s[0].depthOff);
    EXPECT_EQ(s[1].material, 1);
    EXPECT_TRUE(s[1].depthOff);
    // This order begins with the last material, blended and without depth, and ends with material
    // 0 using depth as usual.
    ASSERT_EQ(CM3DXMesh::MaterialOrder(3, true, 13, s), 3);
    EXPECT_EQ(s[0].material, 2);
    EXPECT_TRUE(s[0].depthOff && s[0].blendOn);
    EXPECT_EQ(s[2].material, 0);
    EXPECT_FALSE(s[2].depthOff);
    // Two materials, or not in the match: drawn in order.
    ASSERT_EQ(CM3DXMesh::MaterialOrder(2, true, 5, s), 2);
    EXPECT_EQ(s[1].material, 1);
    EXPECT_FALSE(s[0].depthOff);
    ASSERT_EQ(CM3DXMesh::MaterialOrder(3, false, 5, s), 3);
    EXPECT_EQ(s[2].material, 2);
}

}  // namespace
