// The eight transforms on both back ends, unclipped and clipped at each edge of the clip rectangle:
// every pixel must show the source texel that the transform table names, or the background.
#include <gtest/gtest.h>
#include <string>
#include "GLTestSurface.h"
#include "GraphicsTestUtil.h"
#include "HeadlessGame.h"
#include "system/GraphicsGL.h"
#include "system/GraphicsT.h"
#include "system/MutableImage.h"

using namespace gfxtest;

namespace {

// The picture is 7 x 5; the region drawn is its 5 x 3 middle, so trimming must move sx and sy too.
constexpr int kPicW = 7, kPicH = 5, kSx = 1, kSy = 1, kW = 5, kH = 3;

enum Edge { NONE, LEFT, RIGHT, TOP, BOTTOM };
const char* EdgeName(Edge e) {
    static const char* names[] = {"unclipped", "left", "right", "top", "bottom"};
    return names[e];
}

struct Clip {
    int left, top, right, bottom;
};

// Where to draw so that the output crosses the given edge of the clip by two pixels.
void Place(Edge e, int t, const Clip& c, int& x, int& y) {
    int ow = t >= 4 ? kH : kW, oh = t >= 4 ? kW : kH;
    x = (c.left + c.right) / 2 - ow / 2;
    y = (c.top + c.bottom) / 2 - oh / 2;
    if (e == LEFT) x = c.left - 2;
    if (e == RIGHT) x = c.right + 2 - ow;
    if (e == TOP) y = c.top - 2;
    if (e == BOTTOM) y = c.bottom + 2 - oh;
}

// Expected colour at (px, py) for a region of transform t drawn at (x, y), 5-6-5; -1 for background.
int Expected(const std::vector<uint16_t>& pic, int t, int x, int y, const Clip& c, int px, int py) {
    int ow = t >= 4 ? kH : kW, oh = t >= 4 ? kW : kH;
    if (px < x || py < y || px >= x + ow || py >= y + oh) return -1;
    if (px < c.left || py < c.top || px >= c.right || py >= c.bottom) return -1;
    int sx, sy;
    SourceOf(t, kW, kH, px - x, py - y, sx, sy);
    return pic[(kSy + sy) * kPicW + kSx + sx];
}

std::string CaseName(int t, Edge e) { return "transform " + std::to_string(t) + ", " + EdgeName(e); }

}  // namespace

TEST(TransformTable, OpenGLBackEndShowsTheTableUnclippedAndClippedAtEachEdge) {
    kvtest::GLTestSurface& surface = kvtest::GLTestSurface::Get();
    ASSERT_TRUE(surface.Ok());
    std::vector<uint16_t> pic = TestPicture(kPicW, kPicH);
    auto image = MakePictureTexture(kPicW, kPicH, pic);
    ASSERT_NE(image->GetTexture(), 0u);
    CGraphicsGL g;
    const Clip clip = {100, 100, 160, 140};
    for (int t = 0; t < 8; ++t) {
        for (Edge e : {NONE, LEFT, RIGHT, TOP, BOTTOM}) {
            SCOPED_TRACE(CaseName(t, e));
            int x, y;
            Place(e, t, clip, x, y);
            surface.Clear(0, 0, 0);
            g.BeginDraw2D(320, 480);
            g.SetClip(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
            g.DrawRegion(image.get(), kSx, kSy, kW, kH, t, x, y, 0);
            g.EndDraw2D(false);
            ASSERT_TRUE(surface.Read());
            int bad = 0;
            for (int py = y - 2; py < y + 8; ++py) {
                for (int px = x - 2; px < x + 8; ++px) {
                    int want = Expected(pic, t, x, y, clip, px, py);
                    uint32_t wantRgb = want < 0 ? 0 : Rgb888(static_cast<uint16_t>(want));
                    uint32_t got = surface.At(px, py);
                    if (!kvtest::ColorNear(got, wantRgb) && bad++ < 4)
                        ADD_FAILURE() << "at (" << px << ", " << py << ") got " << std::hex << got << " want "
                                      << wantRgb;
                }
            }
        }
    }
}

TEST(TransformTable, SoftwareRasterShowsTheTableUnclippedAndClippedAtEachEdge) {
    std::vector<uint16_t> pic = TestPicture(kPicW, kPicH);
    auto image =
        MakeRgbImage(kvtools::Gtx16(gtx::FORMAT_RGB, gtx::TYPE_565, kPicW, kPicH, pic, kvtools::GtxRows::TopFirst));
    ASSERT_EQ(image->m_nWidth, kPicW);
    const int W = 64, H = 48;
    std::vector<uint16_t> buffer(W * H);
    CMutableImage target(W, H, W * 2, 16, buffer.data());
    CGraphicsT<unsigned short, 16> g;
    g.SetImage(&target);
    g.m_nColor = 0xFFFFFFFF;
    const Clip clip = {10, 10, 50, 40};
    for (int t = 0; t < 8; ++t) {
        for (Edge e : {NONE, LEFT, RIGHT, TOP, BOTTOM}) {
            SCOPED_TRACE(CaseName(t, e));
            int x, y;
            Place(e, t, clip, x, y);
            std::fill(buffer.begin(), buffer.end(), 0);
            g.SetClip(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
            g.DrawRegion(image.get(), kSx, kSy, kW, kH, t, x, y, 0);
            int bad = 0;
            for (int py = 0; py < H; ++py) {
                for (int px = 0; px < W; ++px) {
                    int want = Expected(pic, t, x, y, clip, px, py);
                    int got = buffer[py * W + px];
                    if (got != (want < 0 ? 0 : want) && bad++ < 4)
                        ADD_FAILURE() << "at (" << px << ", " << py << ") got " << std::hex << got << " want " << want;
                }
            }
        }
    }
}

// A test card of the eight transforms for a person to check: a picture with an "F" and a red corner,
// drawn twice as large through BeginScale, transforms 0 to 3 above and 4 to 7 below.
TEST(TransformTable, WritesATestCardOfAllEightTransforms) {
    kvtest::GLTestSurface& surface = kvtest::GLTestSurface::Get();
    ASSERT_TRUE(surface.Ok());
    const int w = 32, h = 24;
    std::vector<uint16_t> px(w * h, 0xFFFF);
    for (int y = 0; y < h; ++y) px[y * w + 8] = px[y * w + 9] = 0x001F;     // the F's stem, blue
    for (int x = 8; x < 26; ++x) px[3 * w + x] = px[4 * w + x] = 0x001F;    // its top bar
    for (int x = 8; x < 20; ++x) px[11 * w + x] = px[12 * w + x] = 0x07E0;  // its middle bar, green
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) px[y * w + x] = 0xF800;  // top-left corner, red
    auto image = MakePictureTexture(w, h, px);
    CGraphicsGL g;
    surface.Clear(64, 64, 64);
    g.BeginDraw2D(320, 480);
    g.BeginScale(2, 2, 0, 0);
    for (int t = 0; t < 8; ++t) {
        int cellX = (t % 4) * 60 + 6, cellY = (t / 4) * 80 + 6;
        g.m_nColor = 0xFF000000;
        g.FillRect(cellX - 2, cellY - 2, (t >= 4 ? h : w) + 4, (t >= 4 ? w : h) + 4);
        g.m_nColor = 0xFFFFFFFF;
        g.DrawRegion(image.get(), 0, 0, w, h, t, cellX, cellY, 0);
    }
    g.EndScale();
    g.EndDraw2D(false);
    ASSERT_TRUE(surface.Read());
    std::string path = kvtest::OutDir() + "/transform_card.png";
    EXPECT_TRUE(surface.WritePng(path)) << path;
    // Transform 0's red corner sits top-left of its cell; transform 5 (quarter turn clockwise) puts it top-right.
    EXPECT_TRUE(kvtest::ColorNear(surface.At(2 * 6 + 2, 2 * 6 + 2), 0xFF0000));
    EXPECT_TRUE(kvtest::ColorNear(surface.At(2 * (60 + 6 + h) - 3, 2 * (80 + 6) + 2), 0xFF0000));
}
