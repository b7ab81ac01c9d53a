// CGLImage: every .gtx format the writer makes is drawn as written, the colour key, row flipping,
// refusal of short and unknown files, filters and render targets.
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "GLTestSurface.h"
#include "GraphicsTestUtil.h"
#include "system/GraphicsGL.h"

using namespace gfxtest;
using kvtools::GtxRows;

namespace {

// Eight pixels in two rows are enough for the cases below: the transparent pixels they single out
// have indices 1, 2, 3, 5 and 6, and the second row makes a wrong row order show.
constexpr int kW = 4, kH = 2;
// A 0xRRGGBB value is never negative, so -1 cannot be mistaken for a colour, not even for black.
constexpr int kBackground = -1;

// One file to load and the picture it must give. The bytes come from a function, so each test
// builds them afresh when it calls file(), and the lambdas capture their pixels by copy because
// the local vectors in FormatCases are gone by then.
struct FormatCase {
    const char* name;
    std::function<std::vector<uint8_t>()> file;
    std::vector<int> expected;  // 0xRRGGBB per pixel, top row first; kBackground where transparent
};

// Widens five bits to eight by repeating the top bits at the bottom, so the range reaches both
// ends: 31 gives 248 | 7 = 255, 16 gives 128 | 4 = 132 and 0 stays 0.
int Expand5(int v) { return v << 3 | v >> 2; }

// Each case stores the same test picture in another format. Those with transparency hide a
// different pixel each, so a wrong result points at one format. The expected colours are worked
// out here from the bits that the format can hold, not taken from the loader.
std::vector<FormatCase> FormatCases() {
    std::vector<uint16_t> pic = TestPicture(kW, kH);
    std::vector<int> as565;
    for (uint16_t c : pic) as565.push_back(static_cast<int>(Rgb888(c)));
    std::vector<FormatCase> cases;
    cases.push_back({"rgb565", [=] { return kvtools::Gtx16(gtx::FORMAT_RGB, gtx::TYPE_565, kW, kH, pic); }, as565});
    {
        std::vector<uint16_t> px;
        std::vector<int> want;
        for (size_t i = 0; i < pic.size(); ++i) {
            // Keeps the top four bits of each 5-6-5 channel: red from bit 12, green from bit 7 and
            // blue from bit 1.
            int r = (pic[i] >> 12) & 15, g = (pic[i] >> 7) & 15, b = (pic[i] >> 1) & 15;
            // Pixel 1 loses its alpha but keeps its colour bits, so it can vanish only if alpha is
            // honoured.
            int a = i == 1 ? 0 : 15;
            px.push_back(static_cast<uint16_t>(r << 12 | g << 8 | b << 4 | a));
            // Multiplying by 17 repeats the four bits, so 15 becomes 255 and 8 becomes 136.
            want.push_back(a ? (r * 17) << 16 | (g * 17) << 8 | b * 17 : kBackground);
        }
        cases.push_back(
            {"rgba4444", [=] { return kvtools::Gtx16(gtx::FORMAT_RGBA, gtx::TYPE_4444, kW, kH, px); }, want});
    }
    {
        std::vector<uint16_t> px;
        std::vector<int> want;
        for (size_t i = 0; i < pic.size(); ++i) {
            // Green drops its lowest bit to fit in five. A level of 32 becomes 16 and widens to
            // 132, whereas 5-6-5 shows 130, which is why this case cannot reuse as565.
            int r = pic[i] >> 11, g = (pic[i] >> 6) & 31, b = pic[i] & 31;
            int a = i == 2 ? 0 : 1;
            px.push_back(static_cast<uint16_t>(r << 11 | g << 6 | b << 1 | a));
            want.push_back(a ? Expand5(r) << 16 | Expand5(g) << 8 | Expand5(b) : kBackground);
        }
        cases.push_back(
            {"rgba5551", [=] { return kvtools::Gtx16(gtx::FORMAT_RGBA, gtx::TYPE_5551, kW, kH, px); }, want});
    }
    {
        std::vector<uint32_t> px;
        std::vector<int> want = as565;
        // Pixel 3 again keeps its colour under alpha 0. The eight-bit channels hold the widened
        // 5-6-5 colours exactly, so the other expected values are as565 unchanged.
        for (size_t i = 0; i < pic.size(); ++i) px.push_back((i == 3 ? 0u : 0xFF000000u) | Rgb888(pic[i]));
        want[3] = kBackground;
        cases.push_back({"rgba8888", [=] { return kvtools::Gtx32(kW, kH, px); }, want});
    }
    {
        // Palette entries in reverse order, with the colour key at index 0 used by pixel 5.
        std::vector<uint16_t> palette(256, 0);
        std::vector<uint8_t> idx;
        std::vector<int> want = as565;
        palette[0] = gtx::kColorKey565;
        for (size_t i = 0; i < pic.size(); ++i) {
            // Pixel 0 uses entry 200 and pixel 7 entry 193, so indices taken for colours, or a
            // palette read from the wrong end, would show. Entry 195 is filled too, but pixel 5
            // points at entry 0 instead.
            palette[200 - i] = pic[i];
            idx.push_back(static_cast<uint8_t>(i == 5 ? 0 : 200 - i));
        }
        want[5] = kBackground;
        cases.push_back({"palette8", [=] { return kvtools::GtxPalette8(kW, kH, palette, idx); }, want});
    }
    {
        std::vector<uint16_t> palette(16, 0);
        std::vector<uint8_t> idx;
        std::vector<int> want = as565;
        // Here the key sits in the last of the 16 entries and the picture in entries 1 to 8, so
        // transparency has to follow from the colour of an entry and not from index 0.
        palette[15] = gtx::kColorKey565;
        for (size_t i = 0; i < pic.size(); ++i) {
            palette[i + 1] = pic[i];
            idx.push_back(static_cast<uint8_t>(i == 6 ? 15 : i + 1));
        }
        want[6] = kBackground;
        cases.push_back({"palette4", [=] { return kvtools::GtxPalette4(kW, kH, palette, idx); }, want});
    }
    return cases;
}

// Draws the image at (20, 20) over black and checks every pixel.
void ExpectDrawn(CGLImage& image, const std::vector<int>& want, bool flipped = false) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    CGraphicsGL g;
    s.Clear(0, 0, 0);
    g.BeginDraw2D(320, 480);
    g.DrawImage(&image, 20, 20, 0);
    g.EndDraw2D(false);
    // The pixels are read back once after the phase has ended, and At then looks them up. A fatal
    // failure here leaves this helper only; the calling test goes on.
    ASSERT_TRUE(s.Read());
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // With two rows, flipped output row 0 takes its values from want[4] to want[7], and
            // row 1 from want[0] to want[3].
            int w = want[(flipped ? kH - 1 - y : y) * kW + x];
            // A transparent pixel must show the black it was drawn over. TestPicture leaves out
            // black, so a visible pixel that was not drawn cannot pass.
            uint32_t expect = w == kBackground ? 0 : static_cast<uint32_t>(w);
            EXPECT_TRUE(kvtest::ColorNear(s.At(20 + x, 20 + y), expect))
                << "pixel (" << x << ", " << y << ") got " << std::hex << s.At(20 + x, 20 + y) << " want " << expect;
        }
    }
}

}  // namespace

TEST(GLImage, EveryWrittenFormatDrawsAsWritten) {
    ASSERT_TRUE(kvtest::GLTestSurface::Get().Ok());
    for (const FormatCase& c : FormatCases()) {
        SCOPED_TRACE(c.name);
        // The filter is chosen while the image is built, so the flag need only be 0 around
        // MakeGLImage. Nearest filtering keeps neighbouring texels from mixing. The old value goes
        // back before the first assertion, because a failing ASSERT would leave the test with the
        // global still changed.
        int saved = TEXTURE_LINEAR_FILTER;
        TEXTURE_LINEAR_FILTER = 0;
        auto image = MakeGLImage(c.file());
        TEXTURE_LINEAR_FILTER = saved;
        ASSERT_EQ(image->m_nWidth, kW);
        ASSERT_EQ(image->m_nHeight, kH);
        EXPECT_NE(image->GetTexture(), 0u);
        ExpectDrawn(*image, c.expected);
    }
}

TEST(GLImage, FlipReversesTheRows) {
    ASSERT_TRUE(kvtest::GLTestSurface::Get().Ok());
    for (const FormatCase& c : FormatCases()) {
        SCOPED_TRACE(c.name);
        int saved = TEXTURE_LINEAR_FILTER;
        TEXTURE_LINEAR_FILTER = 0;
        // Loads the same bytes with the flip argument set. The expected list stays as it was, and
        // ExpectDrawn reads its rows in reverse.
        auto image = MakeGLImage(c.file(), true);
        TEXTURE_LINEAR_FILTER = saved;
        ExpectDrawn(*image, c.expected, true);
    }
}

// KeyColor turns a 5-6-5 colour into 5-5-5-1. Green 0x07E0 loses its lowest green bit and gains
// the alpha bit, giving 0x07C1. The key 0xF81F becomes white with alpha 0, while black becomes
// 0x0001, which is opaque.
TEST(GLImage, PaletteKeyTurnsMagentaTransparentAndSetsAlphaElsewhere) {
    EXPECT_EQ(CGLImage::KeyColor(0xF81F), 0xFFFE);
    EXPECT_EQ(CGLImage::KeyColor(0x07E0), 0x07C1);
    EXPECT_EQ(CGLImage::KeyColor(0xFFFF), 0xFFFF);
    EXPECT_EQ(CGLImage::KeyColor(0x0000), 0x0001);
    auto image = MakeGLImage(kvtools::GtxPalette8(16, 16, {0xF81F}, std::vector<uint8_t>(256, 0)));
    EXPECT_EQ(image->m_nKind, gtx::FORMAT_PALETTE8_RGB565);
    EXPECT_EQ(image->m_nBitsPerPixel, 8);
    // A pitch of 16 for 16 pixels is one byte each: these fields describe the indices in the file,
    // not the colours they stand for.
    EXPECT_EQ(image->m_nPitch, 16);
}

TEST(GLImage, ShortUnknownAndOversizedFilesAreRefused) {
    ASSERT_TRUE(kvtest::GLTestSurface::Get().Ok());
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool accepted;
    };
    std::vector<uint8_t> pal8 = kvtools::GtxPalette8(16, 16, {}, std::vector<uint8_t>(256, 0));
    // The writer fills up the empty palette: 12 bytes of header, 256 entries of two bytes and 256
    // indices. The cases below rely on this exact size when they cut bytes off.
    ASSERT_EQ(pal8.size(), 12u + 768u);
    std::vector<uint8_t> rgb = kvtools::Gtx16(gtx::FORMAT_RGB, gtx::TYPE_565, 4, 4, std::vector<uint16_t>(16, 0x1234));
    std::vector<uint8_t> rgba = kvtools::Gtx32(4, 4, std::vector<uint32_t>(16, 0xFF123456));
    std::vector<uint8_t> pal4 = kvtools::GtxPalette4(4, 4, {}, std::vector<uint8_t>(16, 0));
    // Takes the file by value, so the full version stays whole for other cases.
    auto cut = [](std::vector<uint8_t> v, size_t n) {
        v.resize(v.size() - n);
        return v;
    };
    // The accepted file proves that the exact length is enough, and the cut ones that a single
    // byte less is not. The 65535 x 65535 case needs 17179344900 bytes, which wraps to -524284 in
    // a signed 32-bit int, so a length check made in that width would let its 64 bytes pass.
    const std::vector<Case> cases = {
        {"16 x 16 8-bit palette, 768 bytes of data", pal8, true},
        {"16 x 16 8-bit palette, one byte short", cut(pal8, 1), false},
        {"5-6-5 one byte short", cut(rgb, 1), false},
        {"32-bit one byte short", cut(rgba, 1), false},
        {"4-bit palette one byte short", cut(pal4, 1), false},
        {"header cut short", std::vector<uint8_t>(pal8.begin(), pal8.begin() + 11), false},
        {"empty file", {}, false},
        {"unknown format", kvtools::GtxRaw(kvtools::GtxHeader(0x1234, 0, 4, 4), std::vector<uint8_t>(64, 0)), false},
        {"3D-only keyed format", kvtools::GtxRaw(kvtools::GtxHeader(0x8B99, 0, 4, 4), std::vector<uint8_t>(600, 0)),
         false},
        {"65535 x 65535 32-bit with a few bytes",
         kvtools::GtxRaw(kvtools::GtxHeader(gtx::FORMAT_RGBA, gtx::TYPE_UNSIGNED_BYTE, 65535, 65535),
                         std::vector<uint8_t>(64, 0)),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = MakeGLImage(c.file);
        EXPECT_EQ(image->GetTexture() != 0, c.accepted);
        EXPECT_EQ(image->m_nWidth != 0, c.accepted);
        // A refused file does not make the image null. A caller has to look at the texture or the
        // width to notice the refusal.
        EXPECT_FALSE(image->IsNull());
    }
    // A refused image draws nothing.
    auto refused = MakeGLImage(cut(rgb, 1));
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    CGraphicsGL g;
    s.Clear(0, 0, 0);
    g.BeginDraw2D(320, 480);
    // The region size is given by hand, because the refused image has width 0 and DrawImage would
    // ask for an empty region, which proves nothing.
    g.DrawRegion(refused.get(), 0, 0, 4, 4, 0, 20, 20, 0);
    g.EndDraw2D(false);
    ASSERT_TRUE(s.Read());
    EXPECT_EQ(s.At(21, 21), 0u);
}

// Asks OpenGL which filter the texture really has. The image's texture stays bound afterwards.
static GLint MagFilterOf(const CGLImage& image) {
    GLint v = 0;
    glBindTexture(GL_TEXTURE_2D, image.GetTexture());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &v);
    return v;
}

TEST(GLImage, LinearFilterFlagChoosesTheFilterOfFileTexturesOnly) {
    ASSERT_TRUE(kvtest::GLTestSurface::Get().Ok());
    std::vector<uint8_t> file = kvtools::Gtx16(gtx::FORMAT_RGB, gtx::TYPE_565, 2, 2, {1, 2, 3, 4});
    int saved = TEXTURE_LINEAR_FILTER;
    TEXTURE_LINEAR_FILTER = 0;
    auto nearest = MakeGLImage(file);
    // Built while the flag is 0 and still expected to be linear below, which shows that the flag
    // does not reach render targets.
    CGLImage target(16, gtx::FORMAT_RGBA, gtx::TYPE_UNSIGNED_BYTE);
    TEXTURE_LINEAR_FILTER = 1;
    auto linear = MakeGLImage(file);
    TEXTURE_LINEAR_FILTER = saved;
    EXPECT_EQ(MagFilterOf(*nearest), GL_NEAREST);
    EXPECT_EQ(MagFilterOf(*linear), GL_LINEAR);
    EXPECT_EQ(MagFilterOf(target), GL_LINEAR);
}

// A render target without storage would be incomplete and draw as plain white; with storage its zero
// pixels draw black (RGB) or not at all (RGBA, alpha 0).
TEST(GLImage, RenderTargetsHaveStorage) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    ASSERT_TRUE(s.Ok());
    struct Case {
        unsigned short format, type;
        int bits;
        // The colour expected over the blue clear: black where the format has no alpha, blue where
        // zero pixels are transparent.
        uint32_t shows;
    };
    const Case cases[] = {
        {gtx::FORMAT_RGB, gtx::TYPE_565, 16, 0x000000},
        {gtx::FORMAT_RGBA, gtx::TYPE_UNSIGNED_BYTE, 32, 0x0000FF},
        {gtx::FORMAT_RGBA, gtx::TYPE_4444, 16, 0x0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // glGetError hands out one recorded error at a time, so the loop empties it first.
        // Otherwise an error left by earlier work would be blamed on the constructor.
        while (glGetError() != GL_NO_ERROR) {
        }
        CGLImage target(32, c.format, c.type);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(target.m_nBitsPerPixel, c.bits);
        EXPECT_EQ(target.m_nWidth, 32);
        CGraphicsGL g;
        // Blue tells the three outcomes apart: black is an opaque zero pixel, blue a transparent
        // one and white a texture without storage.
        s.Clear(0, 0, 255);
        g.BeginDraw2D(320, 480);
        g.DrawImage(&target, 10, 10, 0);
        g.EndDraw2D(false);
        ASSERT_TRUE(s.Read());
        EXPECT_TRUE(kvtest::ColorNear(s.At(20, 20), c.shows)) << std::hex << s.At(20, 20);
    }
}

TEST(GLImage, NullImagesAndPicturesThatDoNotDecode) {
    CGLImage null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(null.HasPixels());
    // A picture from the service that is no PNG is an empty picture, without a texture.
    char name[] = "pic";
    // Unlike a refused .gtx file, a picture that fails to decode does count as null. Both a size
    // of 0 and a few bytes that are no image must end that way.
    for (int size : {0, 3}) {
        CGLImage picture(name, size);
        EXPECT_TRUE(picture.IsNull()) << size;
        EXPECT_EQ(picture.GetTexture(), 0u) << size;
        EXPECT_FALSE(picture.HasPixels()) << size;
    }
}
