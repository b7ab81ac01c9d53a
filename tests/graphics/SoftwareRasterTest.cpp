// CGraphicsT<unsigned short, 16>: the blitter chosen for each source kind, key and opacity, with the
// values each writes; fills, lines, circles and triangles into a 16-bit buffer.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include "GtxWriter.h"
#include "system/GraphicsT.h"
#include "system/IndexedImage.h"
#include "system/MemoryStream.h"
#include "system/MutableImage.h"
#include "system/RgbImage.h"

namespace {

// This is Rgb(8, 16, 8): no channel is zero or full, so a copy, a blend and an untouched pixel all
// give different values in the tests below.
constexpr uint16_t kDst = 8 << 11 | 16 << 5 | 8;  // what the target holds before each draw
constexpr uint16_t kKey = 0xF800;                 // red, the key of keyed sources
constexpr uint16_t kCyan = 0x07FF;
// Packs 5-6-5 without masking, so r and b must stay within 0 to 31 and g within 0 to 63. A larger
// value would spill into the neighbouring channel.
constexpr uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>(r << 11 | g << 5 | b); }

std::unique_ptr<CIndexedImage> ReadIndexed(std::vector<uint8_t> file) {
    // The stream reads from the by-value copy of the file, and both are gone when the function
    // returns. Whatever the image needs later must therefore be taken in by its constructor.
    CMemoryStream s(file.data(), static_cast<int>(file.size()));
    return std::unique_ptr<CIndexedImage>(new CIndexedImage(s));
}

std::unique_ptr<CRgbImage> ReadRgb(std::vector<uint8_t> file) {
    CMemoryStream s(file.data(), static_cast<int>(file.size()));
    return std::unique_ptr<CRgbImage>(new CRgbImage(s));
}

// A 16 x 16 target that each test receives fresh, filled with kDst. Tests draw through g and then
// read the buffer directly, so the pixels need no copying back.
struct Raster : public ::testing::Test {
    static constexpr int W = 16, H = 16;
    std::vector<uint16_t> buffer = std::vector<uint16_t>(W * H, kDst);
    // Must stay declared after buffer: members are initialised in declaration order, and this one
    // takes the address of the buffer's storage. The row pitch is in bytes, hence W * 2 for 16-bit
    // pixels.
    CMutableImage target{W, H, W * 2, 16, buffer.data()};
    CGraphicsT<unsigned short, 16> g;
    void SetUp() override { g.SetImage(&target); }
    uint16_t At(int x, int y) const { return buffer[y * W + x]; }
    // Counts the pixels that differ from c. With c = kDst it gives the number of pixels touched,
    // provided that no drawn colour equals kDst.
    int CountNot(uint16_t c) const {
        return static_cast<int>(std::count_if(buffer.begin(), buffer.end(), [&](uint16_t v) { return v != c; }));
    }
};

}  // namespace

// Two source pixels, the first a plain colour and the second the key colour (or a second colour),
// drawn at (0, 0) over kDst; the expected values follow the blend rules, computed by hand.
TEST_F(Raster, EachSourceKindKeyAndOpacityWritesItsBlitterValues) {
    std::vector<uint16_t> palette0(256, 0), palette1(256, 0);
    // Index 1 is the plain colour and index 0 the key, and the image's indices are {1, 0}, so the
    // colour comes out on the left. The second palette differs only at index 1, which shows which
    // palette was read.
    palette0[0] = kKey, palette0[1] = kCyan;
    palette1[0] = kKey, palette1[1] = 0x001F;
    auto indexed = ReadIndexed(kvtools::IndexedImageFile(2, 1, {palette0, palette1}, {1, 0}));
    ASSERT_EQ(indexed->m_nPaletteCount, 2);
    uint16_t px16[2] = {kCyan, kKey};
    CMutableImage src16(2, 1, 4, 16, px16);
    // Alpha is the top byte: a half-opaque red, then an opaque green. Even the opaque one goes
    // through the blend arithmetic, which is why 62 and not 63 is expected for its green.
    uint32_t px32[2] = {0x80FF0000u, 0xFF00FF00u};
    CMutableImage src32(2, 1, 8, 32, px32);
    auto src4444 = ReadRgb(kvtools::Gtx16(0x1908, 0x8033, 2, 1, {0xF00F, 0x0F08}));
    ASSERT_TRUE(src4444->m_bAlpha);

    struct Case {
        const char* name;
        CImage* image;
        bool keyed;
        unsigned int colour;
        int brightness;
        unsigned int palette;
        // The values follow from mixing each channel with kDst. Cyan (0, 63, 31) at opacity 128
        // over (8, 16, 8) gives (0 + 8) / 2 = 4, (63 + 16) / 2 = 39 and (31 + 8) / 2 = 19, rounded
        // down. In the last case pixel alpha and opacity multiply: 128 of 128 leaves about a
        // quarter of the red, so 31 / 4 + 8 * 3 / 4 gives 13.
        uint16_t want0, want1;
    };
    const Case cases[] = {
        {"indexed", indexed.get(), false, 0xFFFFFFFF, 0, 0, kCyan, kKey},
        {"indexed, second palette", indexed.get(), false, 0xFFFFFFFF, 0, 1, 0x001F, kKey},
        {"indexed keyed", indexed.get(), true, 0xFFFFFFFF, 0, 0, kCyan, kDst},
        {"indexed opacity 128", indexed.get(), false, 0x80FFFFFF, 0, 0, Rgb(4, 39, 19), Rgb(19, 8, 4)},
        {"indexed keyed opacity 128", indexed.get(), true, 0x80FFFFFF, 0, 0, Rgb(4, 39, 19), kDst},
        {"indexed keyed brightness +8", indexed.get(), true, 0xFFFFFFFF, 8, 0, Rgb(15, 63, 31), kDst},
        {"indexed keyed brightness -8", indexed.get(), true, 0xFFFFFFFF, -8, 0, Rgb(0, 32, 15), kDst},
        {"16-bit", &src16, false, 0xFFFFFFFF, 0, 0, kCyan, kKey},
        {"16-bit keyed", &src16, true, 0xFFFFFFFF, 0, 0, kCyan, kDst},
        {"16-bit opacity 128", &src16, false, 0x80000000, 0, 0, Rgb(4, 39, 19), Rgb(19, 8, 4)},
        {"16-bit keyed opacity 128", &src16, true, 0x80000000, 0, 0, Rgb(4, 39, 19), kDst},
        {"16-bit 4-4-4-4 alpha", src4444.get(), false, 0xFFFFFFFF, 0, 0, Rgb(30, 0, 0), Rgb(4, 39, 4)},
        {"32-bit alpha", &src32, false, 0xFFFFFFFF, 0, 0, Rgb(19, 8, 4), Rgb(0, 62, 0)},
        {"32-bit alpha, opacity 128", &src32, false, 0x80FFFFFF, 0, 0, Rgb(13, 12, 6), Rgb(4, 39, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share their images, the target and g, so everything a draw depends on is set
        // again here. A key flag or brightness left from the case before would choose another
        // blitter.
        std::fill(buffer.begin(), buffer.end(), kDst);
        c.image->m_nFlags = c.keyed ? CImage::FLAG_KEYED : 0;
        c.image->m_nColorKey = kKey;
        g.m_nColor = c.colour;
        g.m_nBrightness = c.brightness;
        g.DrawRegion(c.image, 0, 0, 2, 1, 0, 0, 0, c.palette);
        EXPECT_EQ(At(0, 0), c.want0) << std::hex << At(0, 0);
        EXPECT_EQ(At(1, 0), c.want1) << std::hex << At(1, 0);
        // The pixel just right of the region must survive, which catches a blitter that writes
        // past the width of two.
        EXPECT_EQ(At(2, 0), kDst);
    }
}

TEST_F(Raster, QuarterTurnOfATenByFourRegionPutsTheTopRowInTheRightmostColumn) {
    std::vector<uint16_t> palette(256);
    // Gives each texel its own value, index + 1. These run from 1 to 256 and so can't equal kDst
    // (16904), which the count of 40 at the end depends on.
    for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint16_t>(i + 1);
    std::vector<uint8_t> idx(40);
    for (int i = 0; i < 40; ++i) idx[i] = static_cast<uint8_t>(i);
    auto image = ReadIndexed(kvtools::IndexedImageFile(10, 4, {palette}, idx));
    g.m_nColor = 0xFFFFFFFF;
    // Transform 5 turns the 10 x 4 region into one 4 wide and 10 tall: source (column, row) lands
    // at (3 - row, column). Column 7 of row 0 is thus found at (3, 7) with value 8, and column 7
    // of row 3 at (0, 7) with value 38.
    g.DrawRegion(image.get(), 0, 0, 10, 4, 5, 0, 0, 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(At(3, i), 0 * 10 + i + 1);  // source row 0, column i
        EXPECT_EQ(At(0, i), 3 * 10 + i + 1);  // source row 3
    }
    EXPECT_EQ(CountNot(kDst), 40);
}

TEST_F(Raster, RegionsOutsideTheirImageOrPaletteDrawNothing) {
    std::vector<uint16_t> px(4, 0x1234);
    CMutableImage src(2, 2, 4, 16, px.data());
    g.m_nColor = 0xFFFFFFFF;
    // Two of the four texels wanted in each direction lie partly outside the 2 x 2 source. Such a
    // region is refused whole, not trimmed to the part that exists, unlike an output that crosses
    // the edge of the target.
    g.DrawRegion(&src, 1, 1, 2, 2, 0, 0, 0, 0);
    g.DrawRegion(&src, -1, 0, 2, 2, 0, 0, 0, 0);
    auto indexed = ReadIndexed(kvtools::IndexedImageFile(2, 2, {std::vector<uint16_t>(256, 7)}, {0, 0, 0, 0}));
    g.DrawRegion(indexed.get(), 0, 0, 2, 2, 0, 4, 4, 1);  // only palette 0 exists
    EXPECT_EQ(CountNot(kDst), 0);
    // The same call with the palette that exists draws its four pixels, so it was the palette
    // number that stopped the one before.
    g.DrawRegion(indexed.get(), 0, 0, 2, 2, 0, 4, 4, 0);
    EXPECT_EQ(CountNot(kDst), 4);
}

TEST_F(Raster, TranslucentLinesDrawNothingAndTranslucentRectanglesBlend) {
    // Half-opaque red: the line is skipped altogether, while the rectangle mixes it with the
    // target, (31 + 8) / 2 = 19 for red and half of kDst's 16 and 8 for the others.
    g.m_nColor = 0x80FF0000;
    g.DrawLine(0, 0, 15, 15);
    EXPECT_EQ(CountNot(kDst), 0);
    g.FillRect(2, 2, 3, 3);
    EXPECT_EQ(At(2, 2), Rgb(4 + 15, 8, 4));
    EXPECT_EQ(At(4, 4), Rgb(19, 8, 4));
    EXPECT_EQ(CountNot(kDst), 9);
    g.m_nColor = 0xFF00FF00;
    g.FillRect(-4, 10, 7, 2);  // trimmed to 3 x 2 at the left edge
    g.FillRect(6, 10, 4, 1);   // an even width takes the paired stores
    EXPECT_EQ(At(0, 10), 0x07E0);
    EXPECT_EQ(At(2, 11), 0x07E0);
    EXPECT_EQ(At(3, 10), kDst);
    EXPECT_EQ(At(9, 10), 0x07E0);
    // The three rectangles don't overlap, so their areas add up: 3 x 3 blended, 3 x 2 left after
    // trimming, and 4 x 1.
    EXPECT_EQ(CountNot(kDst), 9 + 6 + 4);
}

TEST_F(Raster, OpaqueLinesIncludeBothEndsAndClip) {
    g.m_nColor = 0xFF0000FF;
    g.DrawLine(1, 1, 5, 3);
    EXPECT_EQ(At(1, 1), 0x001F);
    EXPECT_EQ(At(5, 3), 0x001F);
    // The longer axis decides the number of pixels: x runs from 1 to 5 with both ends included,
    // which makes five.
    EXPECT_EQ(CountNot(kDst), 5);
    // SetClip takes a corner and a size, so 4, 4, 8, 8 lets through x and y from 4 to 11. The
    // later line in row 8 keeps 8 of its pixels, none of them shared with the first line.
    g.SetClip(4, 4, 8, 8);
    g.DrawLine(-20, 8, 40, 8);  // clipped to x 4..11
    EXPECT_EQ(At(4, 8), 0x001F);
    EXPECT_EQ(At(11, 8), 0x001F);
    EXPECT_EQ(At(3, 8), kDst);
    EXPECT_EQ(At(12, 8), kDst);
    g.DrawLine(-5, -5, -1, 30);  // wholly outside
    EXPECT_EQ(CountNot(kDst), 5 + 8);
}

TEST_F(Raster, CirclesPlotTheirEightWaySymmetryAndFillsStayInTheTarget) {
    g.m_nColor = 0xFFFFFFFF;
    g.DrawCircle(8, 8, 3);
    for (auto p : {std::make_pair(8, 5), std::make_pair(8, 11), std::make_pair(5, 8), std::make_pair(11, 8)})
        EXPECT_EQ(At(p.first, p.second), 0xFFFF);
    EXPECT_EQ(At(8, 8), kDst);
    std::fill(buffer.begin(), buffer.end(), kDst);
    g.FillCircle(8, 8, 3);
    EXPECT_EQ(At(8, 8), 0xFFFF);
    EXPECT_EQ(At(8, 5), 0xFFFF);
    EXPECT_EQ(At(8, 4), kDst);
    // The farthest pixel, (15, 15), is about 21 from the centre, well within the radius of 40, so
    // the whole target must be covered although most of the circle's rows and columns lie outside
    // it.
    g.FillCircle(0, 0, 40);  // far past every edge
    EXPECT_EQ(CountNot(kDst), W * H);
}

TEST(RasterTriangle, TrianglesAsTallAsTheTargetAreDrawn) {
    const int W = 16, H = 320;
    struct Case {
        const char* name;
        int y1, y3;
        bool drawn;
    };
    const Case cases[] = {
        {"320 rows, the whole screen height", 0, 320, true},
        {"319 rows", 0, 319, true},
        {"flat", 100, 100, false},
        {"above the clip", -50, -10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint16_t> buffer(W * H, 0);
        CMutableImage target(W, H, W * 2, 16, buffer.data());
        CGraphicsT<unsigned short, 16> g;
        g.SetImage(&target);
        g.m_nColor = 0xFFFFFFFF;
        g.FillTriangle(0, c.y1, 15, c.y1, 0, c.y3);
        // Probes column 2 at row 160 and one row below the top edge, the latter held at row 0 when
        // the triangle starts above the target. In the 320-row case the span at row 160 is about 7
        // pixels wide, so column 2 is well inside it.
        bool inside = buffer[160 * W + 2] == 0xFFFF || buffer[(c.y1 + 1 < 0 ? 0 : c.y1 + 1) * W + 2] == 0xFFFF;
        EXPECT_EQ(inside, c.drawn);
    }
}

TEST(RasterTriangle, SpansFollowTheEdges) {
    const int W = 32, H = 32;
    std::vector<uint16_t> buffer(W * H, 0);
    CMutableImage target(W, H, W * 2, 16, buffer.data());
    CGraphicsT<unsigned short, 16> g;
    g.SetImage(&target);
    g.m_nColor = 0xFFFFFFFF;
    g.FillTriangle(0, 0, 20, 0, 0, 20);
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(buffer[y * W + 0], 0xFFFF) << y;
        EXPECT_EQ(buffer[y * W + 19 - y], 0xFFFF) << y;  // the hypotenuse x = 20 - y is drawn as a side
        // The pixel at 20 - y lies on the edge itself and is left unchecked; from 21 - y on, the
        // row must be empty.
        EXPECT_EQ(buffer[y * W + 21 - y], 0) << y;
    }
}

TEST(RasterColour, NativeAndRgbConversions) {
    CGraphicsT<unsigned short, 16> g;
    // Each channel drops its low bits: 0x12 >> 3 = 2, 0x34 >> 2 = 13 and 0x56 >> 3 = 10, packed as
    // 0x11AA. The way back only shifts up and leaves the low bits zero, so 0x56 returns as 0x50
    // and white as 0xF8FCF8.
    EXPECT_EQ(g.ToNativeColor(0xFF123456), 0x11AAu);
    EXPECT_EQ(g.ToNativeColor(0xFFFFFFFF), 0xFFFFu);
    EXPECT_EQ(g.ToRGB24Color(0x11AA), 0x103450u);
    EXPECT_EQ(g.ToRGB24Color(0xFFFF), 0xF8FCF8u);
    // A new context starts with opaque black, and the conversions leave its drawing colour alone.
    // Tests that draw images therefore set the colour themselves.
    EXPECT_EQ(g.m_nColor, 0xFF000000u);
}
