// The bitmap loaders of the kit palettes: names, sizes with their masks and shifts, buffers, and the
// 8-8-8 to 5-5-5 packing of both loaders.
#include <gtest/gtest.h>
#include <climits>
#include "m3d/M3DXBitmapLoader.h"
#include "m3d/M3DXBitmapPalLoader.h"

namespace {

TEST(BitmapLoader, KeepsItsNameAndReadsNoFile) {
    CM3DXBitmapLoader plain("kit\\home.bmp");
    CM3DXBitmapPalLoader pal("kit\\away.bmp", 16);
    EXPECT_STREQ(plain.Name(), "kit\\home.bmp");
    EXPECT_STREQ(pal.Name(), "kit\\away.bmp");
    EXPECT_EQ(pal.GetPaletteCount(), 16);
    EXPECT_FALSE(plain.LoadFromBMPFile("kit\\home.bmp"));
    EXPECT_EQ(plain.GetPixels(), nullptr);
    EXPECT_EQ(pal.GetIndices(), nullptr);
    EXPECT_EQ(pal.GetPalette(), nullptr);
    EXPECT_EQ(plain.GetWidth(), 0);
    CM3DXBitmapLoader unnamed(nullptr);
    EXPECT_STREQ(unnamed.Name(), "");
}

TEST(BitmapLoader, InitStoresSizeMasksAndShiftsAndAllocates) {
    struct Case {
        int w, h;
        bool ok;
        int wMask, hMask, wShift, hShift;
    };
    // clang-format off
    const Case cases[] = {
        {256, 256, true, 255, 255, 8, 8},
        { 64,  32, true,  63,  31, 6, 5},
        {  1,   2, true,   0,   1, 0, 1},
        { 12,  40, true,  11,  39, 2, 3},  // not powers of two: the lowest set bit still
        {  0,  16, false,  0,   0, 0, 0},
        { 16,  -4, false,  0,   0, 0, 0},
        {INT_MAX, INT_MAX, false, 0, 0, 0, 0},  // more pixels than can be addressed
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        CM3DXBitmapLoader plain("p");
        CM3DXBitmapPalLoader pal("q", 1);
        EXPECT_EQ(plain.Init(c.w, c.h), c.ok);
        EXPECT_EQ(pal.Init(c.w, c.h), c.ok);
        for (CM3DXBitmapLoader* l : {static_cast<CM3DXBitmapLoader*>(&plain), static_cast<CM3DXBitmapLoader*>(&pal)}) {
            EXPECT_EQ(l->GetWidth(), c.ok ? c.w : 0);
            EXPECT_EQ(l->GetHeight(), c.ok ? c.h : 0);
            EXPECT_EQ(l->GetWidthMask(), c.wMask);
            EXPECT_EQ(l->GetHeightMask(), c.hMask);
            EXPECT_EQ(l->GetWidthShift(), c.wShift);
            EXPECT_EQ(l->GetHeightShift(), c.hShift);
        }
        EXPECT_EQ(plain.GetPixels() != nullptr, c.ok);
        EXPECT_EQ(pal.GetIndices() != nullptr, c.ok);
        EXPECT_EQ(pal.GetPixels(), nullptr);  // the palettised form holds bytes only
        if (c.ok) {
            EXPECT_EQ(plain.GetPixels()[c.w * c.h - 1], 0);
            EXPECT_EQ(pal.GetIndices()[c.w * c.h - 1], 0);
        }
    }
    // A second Init replaces the buffer; a refused one keeps the first.
    CM3DXBitmapLoader l("r");
    ASSERT_TRUE(l.Init(8, 8));
    EXPECT_FALSE(l.Init(-1, 8));
    EXPECT_EQ(l.GetWidth(), 8);
    EXPECT_NE(l.GetPixels(), nullptr);
    ASSERT_TRUE(l.Init(4, 2));
    EXPECT_EQ(l.GetWidthMask(), 3);
}

TEST(BitmapLoader, PacksColoursIntoFiveFiveFive) {
    struct Case {
        int r, g, b;
        unsigned short plain, pal;
    };
    // clang-format off
    const Case cases[] = {
        {255,   0, 255, 0x7C1F, 0x7C1F},  // the magenta key: no bit 15
        {255, 255, 255, 0xFFFF, 0x7FFF},
        {  0,   0,   0, 0x8000, 0x0000},
        {  8,  16,  24, 0x8C41, 0x0C41},  // 1 | 2 << 5 | 3 << 10
        {  7,   7,   7, 0x8000, 0x0000},  // below one step of five bits
        {254,   0, 255, 0xFC1F, 0x7C1F},  // near the key is not the key
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        unsigned int rgb =
            static_cast<unsigned>(c.r) << 16 | static_cast<unsigned>(c.g) << 8 | static_cast<unsigned>(c.b);
        EXPECT_EQ(CM3DXBitmapLoader::ConvertC888ToC555(c.r, c.g, c.b), c.plain);
        EXPECT_EQ(CM3DXBitmapLoader::ConvertC888ToC555(rgb), c.plain);
        EXPECT_EQ(CM3DXBitmapPalLoader::ConvertC888ToC555(c.r, c.g, c.b), c.pal);
        EXPECT_EQ(CM3DXBitmapPalLoader::ConvertC888ToC555(rgb), c.pal);
    }
}

}  // namespace
