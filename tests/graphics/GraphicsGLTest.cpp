// CGraphicsGL: anchors, clip handling, the scaled phase, colour state and the phase brackets, checked
// on the real OpenGL ES back end.
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include "GLTestSurface.h"
#include "GraphicsTestUtil.h"
#include "game/ui/CustomControl.h"
#include "system/GraphicsGL.h"
#include "system/GraphicsT.h"
#include "system/MutableImage.h"

using namespace gfxtest;

namespace {

// Records where DrawImage sends the region.
class RecordingGraphics : public CGraphicsGL {
public:
    // DrawImage turns the anchor into a position and passes it on to this virtual method, so
    // overriding it captures the result without drawing. The anchor arithmetic can then be tested
    // without a surface.
    void DrawRegion(CImage*, int sx, int sy, int w, int h, int transform, int x, int y, unsigned int) override {
        m_nX = x, m_nY = y, m_nW = w, m_nH = h, m_nSx = sx, m_nSy = sy, m_nTransform = transform;
    }
    // The source position and the transform start at -1 because 0 is the expected value: a
    // DrawImage that never got here would fail the test.
    int m_nX = 0, m_nY = 0, m_nW = 0, m_nH = 0, m_nSx = -1, m_nSy = -1, m_nTransform = -1;
};

struct GraphicsGLDraw : public ::testing::Test {
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test draws without a
        // working surface. The texture comes second because it needs OpenGL.
        ASSERT_TRUE(kvtest::GLTestSurface::Get().Ok());
        // White texels take on the tint unchanged, so a pixel read back shows directly which
        // colour was in force.
        white = MakePictureTexture(4, 4, std::vector<uint16_t>(16, 0xFFFF));
    }
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    std::unique_ptr<CGLImage> white;
};

// Reads the colour OpenGL itself holds, which can differ from m_nColor.
void CurrentColor(GLfloat c[4]) { glGetFloatv(GL_CURRENT_COLOR, c); }

}  // namespace

TEST(GraphicsGL, DrawImageAnchors) {
    CGLImage image;
    // Setting the size is enough, as the recorder never looks at pixels. Odd sizes show the
    // rounding: half of 7 counts as 3 and half of 5 as 2, so a centred image lands at 97 and 48.
    image.m_nWidth = 7;
    image.m_nHeight = 5;
    struct Case {
        int anchor, x, y;
    };
    // clang-format off
    const Case cases[] = {
        {0, 100, 50},    {0x14, 100, 50}, {0x11, 97, 50}, {0x18, 93, 50}, {0x24, 100, 45},
        {0x21, 97, 45},  {0x28, 93, 45},  {9, 97, 50},    {0x22, 100, 48}, {ANCHOR_VCENTER | ANCHOR_RIGHT, 93, 48},
    };
    // clang-format on
    RecordingGraphics g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        g.DrawImage(&image, 100, 50, c.anchor);
        EXPECT_EQ(g.m_nX, c.x);
        EXPECT_EQ(g.m_nY, c.y);
        EXPECT_EQ(g.m_nW, 7);
        EXPECT_EQ(g.m_nH, 5);
        EXPECT_EQ(g.m_nSx, 0);
        EXPECT_EQ(g.m_nTransform, 0);
    }
}

TEST(GraphicsGL, SetClipKeepsRectanglesPastTheScreenWhileTheSoftwareClipIsCut) {
    CGraphicsGL gl;
    // The edges are plain sums, -10 + 600 = 590 and -20 + 400 = 380, and are kept although the
    // screen ends at 480 and 320.
    gl.SetClip(-10, -20, 600, 400);
    EXPECT_EQ(gl.m_nClipLeft, -10);
    EXPECT_EQ(gl.m_nClipTop, -20);
    EXPECT_EQ(gl.m_nClipRight, 590);
    EXPECT_EQ(gl.m_nClipBottom, 380);
    gl.ResetClip();
    EXPECT_EQ(gl.m_nClipRight, 480);
    EXPECT_EQ(gl.m_nClipBottom, 320);

    std::vector<uint16_t> buffer(64 * 32);
    // The pitch is in bytes: 64 pixels of two bytes make 128. SetImage also sets the clip to the
    // size of the target.
    CMutableImage target(64, 32, 128, 16, buffer.data());
    CGraphicsT<unsigned short, 16> sw;
    sw.SetImage(&target);
    EXPECT_EQ(sw.m_nClipRight, 64);
    // The same rectangle as above, now cut to the 64 x 32 target on all four sides.
    sw.SetClip(-10, -20, 600, 400);
    EXPECT_EQ(sw.m_nClipLeft, 0);
    EXPECT_EQ(sw.m_nClipTop, 0);
    EXPECT_EQ(sw.m_nClipRight, 64);
    EXPECT_EQ(sw.m_nClipBottom, 32);
}

TEST_F(GraphicsGLDraw, BeginScaleKeepsTheClipOnScreenAndEndScaleRestoresIt) {
    CGraphicsGL g;
    g.BeginDraw2D(320, 480);
    // Scaling by 2 about (240, 160) puts x at 240 + (x - 240) * 2, so the screen edges 0 and 480
    // correspond to 120 and 360. The clip is kept in scaled units and so becomes 240 wide, and 160
    // high in the same way.
    g.BeginScale(2, 2, 240, 160);
    EXPECT_EQ(g.m_nClipLeft, 120);
    EXPECT_EQ(g.m_nClipTop, 80);
    EXPECT_EQ(g.m_nClipRight - g.m_nClipLeft, 240);
    EXPECT_EQ(g.m_nClipBottom - g.m_nClipTop, 160);
    g.EndScale();
    EXPECT_EQ(g.m_nClipLeft, 0);
    EXPECT_EQ(g.m_nClipTop, 0);
    EXPECT_EQ(g.m_nClipRight, 480);
    EXPECT_EQ(g.m_nClipBottom, 320);

    // A smaller clip, scaled about another point: the same screen area in scaled units.
    g.SetClip(100, 60, 200, 100);
    // The fixed point is the clip's own corner, so left and top stay put while the size is divided
    // by 0.5: 200 x 100 becomes 400 x 200.
    g.BeginScale(0.5f, 0.5f, 100, 60);
    EXPECT_EQ(g.m_nClipLeft, 100);
    EXPECT_EQ(g.m_nClipTop, 60);
    EXPECT_EQ(g.m_nClipRight - g.m_nClipLeft, 400);
    EXPECT_EQ(g.m_nClipBottom - g.m_nClipTop, 200);
    g.EndScale();
    EXPECT_EQ(g.m_nClipLeft, 100);
    // Back to 100 + 200, the clip set before BeginScale and not the whole screen.
    EXPECT_EQ(g.m_nClipRight, 300);
    g.EndDraw2D(false);
}

TEST_F(GraphicsGLDraw, ScaledDrawingLandsAboutTheCentre) {
    CGraphicsGL g;
    s.Clear(0, 0, 0);
    g.BeginDraw2D(320, 480);
    g.BeginScale(2, 2, 240, 160);
    g.m_nColor = 0xFFFF0000;
    // In x, 120 maps to 0 and 130 to 20, so ten units cover twenty pixels.
    g.FillRect(120, 80, 10, 10);  // screen (0, 0)-(20, 20)
    g.EndScale();
    g.EndDraw2D(false);
    ASSERT_TRUE(s.Read());
    EXPECT_TRUE(kvtest::ColorNear(s.At(0, 0), 0xFF0000));
    EXPECT_TRUE(kvtest::ColorNear(s.At(19, 19), 0xFF0000));
    EXPECT_TRUE(kvtest::ColorNear(s.At(21, 21), 0x000000));
}

TEST_F(GraphicsGLDraw, QuarterTurnRegionCoversItsSwappedSize) {
    auto image = MakePictureTexture(100, 50, std::vector<uint16_t>(100 * 50, 0xFFFF));
    CGraphicsGL g;
    s.Clear(0, 0, 0);
    g.BeginDraw2D(320, 480);
    // Transform 5 turns the 100 x 50 region onto its side, so it covers 50 x 100 pixels from (10,
    // 10) to (59, 109). Unturned it would cover (60, 60), which must therefore stay black, and
    // (30, 110) lies just below the last row.
    g.DrawRegion(image.get(), 0, 0, 100, 50, 5, 10, 10, 0);
    g.EndDraw2D(false);
    ASSERT_TRUE(s.Read());
    EXPECT_TRUE(kvtest::ColorNear(s.At(10, 10), 0xFFFFFF));
    EXPECT_TRUE(kvtest::ColorNear(s.At(59, 109), 0xFFFFFF));
    EXPECT_TRUE(kvtest::ColorNear(s.At(60, 60), 0x000000));
    EXPECT_TRUE(kvtest::ColorNear(s.At(30, 110), 0x000000));
}

TEST_F(GraphicsGLDraw, RegionsAreTintedAndLeaveTheColourStateWhite) {
    CGraphicsGL g;
    s.Clear(0, 0, 0);
    g.BeginDraw2D(320, 480);
    // A phase starts with a white colour and the keep switch clear, which the steps below build
    // on.
    EXPECT_EQ(g.m_nColor, 0xFFFFFFFFu);
    EXPECT_EQ(g.m_bKeepColor, 0);
    g.m_nColor = 0xFF00FF00;
    g.DrawRegion(white.get(), 0, 0, 4, 4, 0, 30, 30, 0);
    GLfloat c[4];
    CurrentColor(c);
    EXPECT_EQ(g.m_nColor, 0xFFFFFFFFu);  // one image takes the tint, the next does not
    EXPECT_FLOAT_EQ(c[0], 1);
    EXPECT_FLOAT_EQ(c[1], 1);
    EXPECT_FLOAT_EQ(c[2], 1);
    EXPECT_FLOAT_EQ(c[3], 1);
    // The fill uses the colour, yet OpenGL's current colour must be white again afterwards, or the
    // next texture would be tinted blue.
    g.m_nColor = 0xFF0000FF;
    g.FillRect(40, 30, 4, 4);
    CurrentColor(c);
    EXPECT_FLOAT_EQ(c[0], 1);
    g.m_nColor = 0xFFFF0000;
    // This variant ignores the tint, as the white pixel at (51, 31) shows, but still sets m_nColor
    // back to white. Without corners it uses the position passed in.
    g.DrawRegionWithVertex(white.get(), 0, 0, 4, 4, 0, 50, 30, 0, nullptr);
    EXPECT_EQ(g.m_nColor, 0xFFFFFFFFu);
    int corners[8] = {60, 30, 60, 34, 64, 30, 64, 34};  // TL, BL, TR, BR
    // With corners given, the position 0, 0 has no effect: the image appears at (60, 30).
    g.DrawRegionWithVertex(white.get(), 0, 0, 4, 4, 0, 0, 0, 0, corners);
    g.EndDraw2D(false);
    ASSERT_TRUE(s.Read());
    EXPECT_TRUE(kvtest::ColorNear(s.At(31, 31), 0x00FF00));
    EXPECT_TRUE(kvtest::ColorNear(s.At(41, 31), 0x0000FF));
    EXPECT_TRUE(kvtest::ColorNear(s.At(51, 31), 0xFFFFFF));  // never tinted
    EXPECT_TRUE(kvtest::ColorNear(s.At(61, 31), 0xFFFFFF));
}

// The keep-colour switch: clear, a tint reaches one image (drawn, clipped away or without a picture)
// and the colour is white again; set, it reaches every image. The same on both back ends.
TEST_F(GraphicsGLDraw, TheKeepColourSwitchDecidesWhetherATintOutlivesItsImage) {
    struct Case {
        unsigned char keep;
        int x;  // where the first image goes: on screen, or clipped away
        CImage* image;
        unsigned int after;
        unsigned int second;  // pixel of the second image
    };
    const Case cases[] = {
        {0, 30, white.get(), 0xFFFFFFFFu, 0xFFFFFF},  {1, 30, white.get(), 0xFF00FF00u, 0x00FF00},
        {0, -50, white.get(), 0xFFFFFFFFu, 0xFFFFFF}, {0, 30, nullptr, 0xFFFFFFFFu, 0xFFFFFF},
        {1, -50, nullptr, 0xFF00FF00u, 0x00FF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keep " << int(c.keep) << " x " << c.x);
        CGraphicsGL g;
        s.Clear(0, 0, 0);
        g.BeginDraw2D(320, 480);
        // Set after BeginDraw2D, since a phase is expected to begin with the switch clear and the
        // colour white.
        g.m_bKeepColor = c.keep;
        g.m_nColor = 0xFF00FF00;
        g.DrawRegion(c.image, 0, 0, 4, 4, 0, c.x, 30, 0);
        EXPECT_EQ(g.m_nColor, c.after);
        // The second image is always visible, so its pixel tells whether the tint outlived the
        // first one.
        g.DrawImage(white.get(), 40, 30, 0);
        g.EndDraw2D(false);
        ASSERT_TRUE(s.Read());
        // Only a first image that exists and lies on screen has a pixel to check; the other cases
        // are about the colour left behind.
        if (c.x >= 0 && c.image) {
            EXPECT_TRUE(kvtest::ColorNear(s.At(31, 31), 0x00FF00));
        }
        EXPECT_TRUE(kvtest::ColorNear(s.At(41, 31), c.second));

        uint16_t pixels[4 * 4] = {}, picture[4 * 4] = {};
        CMutableImage target(4, 4, 8, 16, pixels);
        CMutableImage source(4, 4, 8, 16, picture);
        CGraphicsT<unsigned short, 16> t;
        t.SetImage(&target);
        t.m_bKeepColor = c.keep;
        t.m_nColor = 0xFF00FF00;
        // At x = -10 the two-pixel region lies wholly left of the target, which matches the
        // clipped case above. Only the colour state is compared here, so the source can be all
        // zeros.
        t.DrawRegion(c.image ? &source : nullptr, 0, 0, 2, 2, 0, c.x < 0 ? -10 : 0, 0, 0);
        EXPECT_EQ(t.m_nColor, c.after) << "software";
    }
}

TEST_F(GraphicsGLDraw, FillsLinesAndTrianglesDrawInTheColourAndFillsTrimToTheClip) {
    CGraphicsGL g;
    s.Clear(0, 0, 0);
    g.BeginDraw2D(320, 480);
    g.SetClip(100, 100, 20, 20);
    g.m_nColor = 0xFFFF0000;
    // The fill spans 90 to 130 both ways, but only 100 to 119 may change. The checks take the
    // first and last pixel inside and a neighbour on either side.
    g.FillRect(90, 90, 40, 40);
    // The shapes that follow lie outside the small clip and would not show without this.
    g.ResetClip();
    g.m_nColor = 0xFF00FF00;
    g.DrawLine(10, 200, 60, 200);
    g.m_nColor = 0xFF0000FF;
    // The long side runs along x + y = 460, so (210, 210) is inside and (250, 250) outside.
    g.FillTriangle(200, 200, 260, 200, 200, 260);
    g.m_nColor = 0xFFFFFFFF;
    g.FillRoundRect(300, 200, 40, 20);
    g.EndDraw2D(false);
    ASSERT_TRUE(s.Read());
    EXPECT_TRUE(kvtest::ColorNear(s.At(100, 100), 0xFF0000));
    EXPECT_TRUE(kvtest::ColorNear(s.At(119, 119), 0xFF0000));
    EXPECT_TRUE(kvtest::ColorNear(s.At(99, 110), 0x000000));
    EXPECT_TRUE(kvtest::ColorNear(s.At(120, 110), 0x000000));
    EXPECT_TRUE(kvtest::ColorNear(s.At(30, 200), 0x00FF00));
    EXPECT_TRUE(kvtest::ColorNear(s.At(210, 210), 0x0000FF));
    EXPECT_TRUE(kvtest::ColorNear(s.At(250, 250), 0x000000));
    EXPECT_TRUE(kvtest::ColorNear(s.At(320, 210), 0xFFFFFF));
    EXPECT_TRUE(kvtest::ColorNear(s.At(300, 200), 0x000000));  // the cut corner
}

TEST_F(GraphicsGLDraw, EditModeDimsTheScreenAtTheEndOfAnOverlayPhase) {
    CGraphicsGL g;
    s.Clear(255, 255, 255);
    g.BeginDraw2D(320, 480);
    // The flag is a static shared by the whole program. It is set only around EndDraw2D, where the
    // dimming happens, and cleared before any assertion can leave the test.
    CCustomControl::s_bIsEditMode = true;
    g.EndDraw2D(true);
    CCustomControl::s_bIsEditMode = false;
    ASSERT_TRUE(s.Read());
    // White dimmed by half is about 0x7F per channel; the tolerance of 10 leaves room for the
    // rounding of the blend.
    EXPECT_TRUE(kvtest::ColorNear(s.At(240, 160), 0x7F7F7F, 10)) << std::hex << s.At(240, 160);
    // Without edit mode nothing is dimmed.
    s.Clear(255, 255, 255);
    g.BeginDraw2D(320, 480);
    g.EndDraw2D(true);
    ASSERT_TRUE(s.Read());
    EXPECT_TRUE(kvtest::ColorNear(s.At(240, 160), 0xFFFFFF));
}

TEST_F(GraphicsGLDraw, PhasesLeaveTheMatrixStacksAsTheyFoundThem) {
    CGraphicsGL g;
    GLint modelview0 = 0, projection0 = 0, v = 0;
    // The depths are compared with their values before the phases and not with fixed numbers. A
    // push without its pop would add a level each frame until the stack overflows.
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview0);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection0);
    g.BeginDraw2D(320, 480);
    g.BeginScale(2, 2, 10, 10);
    g.EndScale();
    g.BeginDraw3D();
    g.EndDraw3D();
    g.EndDraw2D(true);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &v);
    EXPECT_EQ(v, modelview0);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &v);
    EXPECT_EQ(v, projection0);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GraphicsGLDraw, PerspectiveMatrixHasTheProjectionTerms) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // Starting from the identity makes the matrix read back below the perspective alone, and the
    // push and pop around it keep later tests unaffected.
    glLoadIdentity();
    CGraphicsGL::PerspectiveMatrix(90, 2.0f, 1, 3);
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    EXPECT_NEAR(m[0], 0.5f, 1e-5);  // f / aspect with f = 1
    EXPECT_NEAR(m[5], 1.0f, 1e-5);
    // With near 1 and far 3 this is (3 + 1) / (1 - 3) = -2, and m[14] is 2 * 3 * 1 / (1 - 3) = -3.
    // OpenGL stores matrices by column, so m[11] holds the -1 that makes w the negated depth.
    EXPECT_NEAR(m[10], -2.0f, 1e-5);
    EXPECT_NEAR(m[11], -1.0f, 1e-5);
    EXPECT_NEAR(m[14], -3.0f, 1e-5);
    EXPECT_NEAR(m[15], 0.0f, 1e-5);
}
