// Pixels through the real OpenGL ES back end: a colour-keyed textured quad drawn through the device,
// and the sample ball and goal cage under the camera inside the running game (written as a PNG).
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>
#include "GLTestSurface.h"
#include "GtxWriter.h"
#include "HeadlessGame.h"
#include "M3dfWriter.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "gles/GL3DCamera.h"
#include "gles/GlRenderer.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DTextureManager.h"
#include "m3d/M3DXLoader.h"
#include "m3d/M3DXMatrix.h"
#include "m3d/M3DXMesh.h"
#include "system/MemoryStream.h"

namespace {

// Reads one pixel back and packs it as 0xRRGGBB, dropping alpha. OpenGL counts y from the bottom
// edge, so y 200 is in the lower half of the picture and y 600 in the upper. The buffer starts at
// zero, so a failed read comes out as black.
uint32_t DevicePixel(int x, int y) {
    uint8_t p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return uint32_t(p[0]) << 16 | p[1] << 8 | p[2];
}

// A full-viewport quad of the device's M3DFVF_XYZ_TEX1 layout: positions 4096 = 1.0 OpenGL unit, u, v 4096 = 1.0.
void BuildScreenQuad(CM3DDevice2& dev, CM3DXDisplayList& list) {
    // Each row is x, y, z, u, v. v is 0 along the bottom edge, and the tests below find the
    // picture's bottom row there, so a texture stands upright on the screen.
    const int16_t v[4][5] = {
        {-4096, -4096, 0, 0, 0}, {4096, -4096, 0, 4096, 0}, {4096, 4096, 0, 4096, 4096}, {-4096, 4096, 0, 0, 4096}};
    ASSERT_EQ(dev.BuildPrimitive(&list, 7, 0, 1, M3DFVF_XYZ_TEX1, v), 0);
}

class KeyedQuad : public ::testing::Test {
protected:
    // The skip ends SetUp early, but TearDown still runs after it, which is why TearDown asks for
    // a working surface before it puts the directory back.
    void SetUp() override {
        surface = &kvtest::GLTestSurface::Get();
        if (!surface->Ok()) GTEST_SKIP() << "no OpenGL ES surface";
        dir = kvtest::FreshDir("res");
        std::string mk = "mkdir -p '" + dir + "'";
        ASSERT_EQ(std::system(mk.c_str()), 0);
        // Top row: magenta (the key), red; bottom row: green, blue.
        const std::vector<uint16_t> palette = {0xF81F, 0xF800, 0x07E0, 0x001F};
        const std::vector<uint8_t> file = kvtools::GtxPalette8(2, 2, palette, {0, 1, 2, 3});
        FILE* f = std::fopen((dir + "/probe.gtx").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
        // Textures are opened by bare name under the configured resource directory. The
        // configuration outlives the test, so the old value is kept for TearDown; otherwise later
        // tests would look for their files here.
        savedRes = host::GetConfig().resDir;
        host::GetConfig().resDir = dir;
    }
    void TearDown() override {
        if (surface && surface->Ok()) host::GetConfig().resDir = savedRes;
    }
    // Draws the texture over the whole viewport with the alpha test the keyed entries rely on.
    void Draw(const CM3DTexture2& tex) {
        // 64 is 0x40, so wherever a texel is thrown away the picture shows 0x404040, a colour that
        // none of the four palette entries can give.
        surface->Clear(64, 64, 64);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        // A keyed texel has alpha 0, fails the test against 0.5 and writes nothing; the other
        // entries have alpha 1 and pass. No blending is involved.
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
        // 65536 is 1.0 in 16.16. With modulation the texel is multiplied by this colour, so white
        // leaves the palette colours unchanged.
        glColor4x(65536, 65536, 65536, 65536);
        glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        CM3DDevice2 dev(nullptr);
        CM3DXDisplayList quad;
        BuildScreenQuad(dev, quad);
        dev.SetTexture(0, &tex);
        ASSERT_EQ(dev.DrawDisplayList(&quad), 0);
        // The surface is shared between tests, so a test left switched on here could drop pixels
        // in a later drawing.
        glDisable(GL_ALPHA_TEST);
    }
    kvtest::GLTestSurface* surface = nullptr;
    std::string dir, savedRes;
};

// The four sample points fall one in each texel: x 120 and 360 pick the column, y 200 and 600 the
// bottom and top row. Only the magenta quarter, at 120, 600, may show the clear colour.
TEST_F(KeyedQuad, MagentaTexelsAreTransparent) {
    CM3DTexture2 keyed("probe.gtx", true);
    ASSERT_NE(keyed.m_nTexture, 0u);
    EXPECT_EQ(keyed.m_nWidth, 2);
    // Keying gives the palette an alpha bit but does not raise the texture's alpha flag, so the
    // cut-out depends on the alpha test that Draw turns on.
    EXPECT_FALSE(keyed.m_bAlpha);
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, keyed.m_nTexture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    // A keyed texture must not be smoothed: a sample halfway between magenta and red would be a
    // pink mix, and where its alpha passed 0.5 it would show as a fringe round the cut-out.
    EXPECT_EQ(filter, GL_NEAREST);
    Draw(keyed);
    EXPECT_TRUE(kvtest::ColorNear(DevicePixel(120, 200), 0x00FF00)) << std::hex << DevicePixel(120, 200);
    EXPECT_TRUE(kvtest::ColorNear(DevicePixel(360, 200), 0x0000FF)) << std::hex << DevicePixel(360, 200);
    EXPECT_TRUE(kvtest::ColorNear(DevicePixel(360, 600), 0xFF0000)) << std::hex << DevicePixel(360, 600);
    EXPECT_TRUE(kvtest::ColorNear(DevicePixel(120, 600), 0x404040)) << std::hex << DevicePixel(120, 600);
}

TEST_F(KeyedQuad, WithoutTheKeyMagentaStays) {
    CM3DTexture2 plain("probe.gtx", false);
    ASSERT_NE(plain.m_nTexture, 0u);
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, plain.m_nTexture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    // With no key there is no edge to protect, so the texture is smoothed. A sample slightly off a
    // texel's centre then takes in a little of its neighbours, hence the wider tolerance of 16 in
    // the colour checks.
    EXPECT_EQ(filter, GL_LINEAR);
    Draw(plain);
    EXPECT_TRUE(kvtest::ColorNear(DevicePixel(120, 600), 0xFF00FF, 16)) << std::hex << DevicePixel(120, 600);
    EXPECT_TRUE(kvtest::ColorNear(DevicePixel(360, 200), 0x0000FF, 16)) << std::hex << DevicePixel(360, 200);
}

// Building from a null vertex pointer succeeds; it is the draw that reports failure. The clear
// colour 10, 20, 30 is 0x0A141E, and finding it unchanged shows that nothing reached the screen.
TEST_F(KeyedQuad, ListWithoutPositionsIsNotDrawn) {
    surface->Clear(10, 20, 30);
    CM3DDevice2 dev(nullptr);
    CM3DXDisplayList empty;
    ASSERT_EQ(dev.BuildPrimitive(&empty, 4, 0, 1, M3DFVF_POSITION, nullptr), 0);
    EXPECT_EQ(dev.DrawDisplayList(&empty), M3D_FAIL);
    EXPECT_TRUE(kvtest::ColorNear(DevicePixel(240, 400), 0x0A141E));
}

// Checks how device states map to OpenGL: cull mode 2 drops back faces, 1 drops front faces and 0
// turns culling off. Each invalid value is sent while a known state is set, so a change would be
// seen.
TEST_F(KeyedQuad, RenderStates) {
    CM3DDevice2 dev(nullptr);
    dev.SetRenderState(M3DRS_CULLMODE, 2);
    GLint mode = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &mode);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(mode, GL_BACK);
    dev.SetRenderState(M3DRS_CULLMODE, 3);  // not a mode: nothing changes
    glGetIntegerv(GL_CULL_FACE_MODE, &mode);
    EXPECT_EQ(mode, GL_BACK);
    dev.SetRenderState(M3DRS_CULLMODE, 1);
    glGetIntegerv(GL_CULL_FACE_MODE, &mode);
    EXPECT_EQ(mode, GL_FRONT);
    dev.SetRenderState(M3DRS_CULLMODE, 0);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    dev.SetRenderState(M3DRS_ZENABLE, 1);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // 7 is neither on nor off, and it must not switch off the depth test enabled just before.
    dev.SetRenderState(M3DRS_ZENABLE, 7);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    dev.SetRenderState(M3DRS_ZENABLE, 0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    // The world matrix goes to OpenGL shifted into 16.16; the view matrix is only stored.
    MtxFx44 world;
    M3DXMatrix_DefTranslate(100, 0, 0, &world);
    dev.SetTransform(M3DTS_WORLD, &world);
    GLfixed top[16] = {};
    glGetFixedv(GL_MODELVIEW_MATRIX, top);
    // Element 12 is the x translation, as OpenGL stores matrices column by column. The device's
    // 100 is shifted left by 4: 100 * 16 = 1600.
    EXPECT_EQ(top[12], 1600);
}

// The material names a texture, but the loader is given null for both of its lookup arguments, so
// the mesh ends up with none. The quad must then show the plain current colour.
TEST_F(KeyedQuad, MeshWithoutTexturesIsDrawnUntextured) {
    kvtools::M3dfMesh m;
    m.flags = M3DFVF_XYZ_TEX1;
    const int32_t c = 4096;  // 1.0 OpenGL unit in file units (shifted left by 4 into 16.16)
    for (auto xy : {std::pair<int, int>{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        kvtools::M3dfVertex v;
        v.x = xy.first * c, v.y = xy.second * c;
        m.vertices.push_back(v);
    }
    m.indices = {0, 1, 2, 3};
    kvtools::M3dfMaterial mat;
    mat.texture = "nothing.gtx";
    mat.records = {{7, 4}};
    m.materials.push_back(mat);
    std::vector<uint8_t> bytes = kvtools::M3dfMeshFile(kvtools::M3dfFileInfo(), m);
    CMemoryStream s(bytes.data(), static_cast<int>(bytes.size()));
    CM3DXMesh mesh;
    ASSERT_EQ(M3DXLoadMeshFromStream(s, nullptr, nullptr, &mesh), 0);
    // A texture left bound from before must not show through.
    CM3DTexture2 keyed("probe.gtx", true);
    glBindTexture(GL_TEXTURE_2D, keyed.m_nTexture);
    surface->Clear(0, 0, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    // Yellow would give away a texture showing through: multiplied by a magenta texel it turns
    // red, and by a blue one black.
    glColor4x(65536, 65536, 0, 65536);
    mesh.DrawDisplayList();
    // The current colour is OpenGL state that outlasts the draw, so it goes back to white;
    // otherwise later textured drawings would lose their blue.
    glColor4x(65536, 65536, 65536, 65536);
    EXPECT_TRUE(kvtest::ColorNear(DevicePixel(120, 600), 0xFFFF00)) << std::hex << DevicePixel(120, 600);
    EXPECT_TRUE(kvtest::ColorNear(DevicePixel(360, 200), 0xFFFF00)) << std::hex << DevicePixel(360, 200);
}

TEST_F(KeyedQuad, FlagTileFromAStream) {
    // The sheet is green except for a red block of 64 by 32 pixels that starts 2 pixels in from
    // the left and top. That block is exactly tile 0, so a cut in the wrong place would bring in
    // green.
    std::vector<uint32_t> argb(100 * 40, 0xFF00FF00u);
    for (int y = 2; y < 34; ++y)
        for (int x = 2; x < 66; ++x) argb[y * 100 + x] = 0xFFFF0000u;
    std::vector<uint8_t> sheet = kvtools::Gtx32(100, 40, argb, kvtools::GtxRows::TopFirst);
    // Starts as an 8 by 8 texture called "flag", so the checks below can tell that size and name
    // were replaced along with the pixels.
    CM3DTexture2 tex(nullptr, 8, 8, "flag");
    CMemoryStream s(sheet.data(), static_cast<int>(sheet.size()));
    ASSERT_EQ(tex.ReCreateTexture(s, "Flag_07.gtx", 0, 0, 0), 1);
    EXPECT_EQ(tex.m_nWidth, 64);
    EXPECT_EQ(tex.m_nHeight, 32);
    EXPECT_NE(tex.m_nTexture, 0u);
    EXPECT_STREQ(tex.m_szName, "Flag_07.gtx");
    Draw(tex);
    EXPECT_TRUE(kvtest::ColorNear(DevicePixel(240, 400), 0xFF0000)) << std::hex << DevicePixel(240, 400);
    // A tile outside the sheet keeps the texture as it was.
    const uint32_t before = tex.m_nTexture;
    CMemoryStream again(sheet.data(), static_cast<int>(sheet.size()));
    // Tile 1 would start at x 50 and need 64 columns, up to 114, but the sheet is only 100 wide.
    EXPECT_EQ(tex.ReCreateTexture(again, "Flag_08.gtx", 1, 0, 0), 0);
    EXPECT_EQ(tex.m_nTexture, before);
    // A stream of 100 bytes ends long before the pixels do and is refused in the same way.
    CMemoryStream shortSheet(sheet.data(), 100);
    EXPECT_EQ(tex.ReCreateTexture(shortSheet, "x", 0, 0, 0), 0);
}

// Draws the ball and the goal cage of the sample content under the game's camera and renderer.
void DrawBallAndCage(CGame* game, std::vector<uint8_t>& frame) {
    CM3DDevice2* dev = game->GetM3DDevice2();
    GL3DCamera cam;
    cam.Init(game, false);
    // Close to the goal: OpenGL units are 4096 render units, so the near plane comes in.
    cam.SetNearFarPlane(65536 / 50, 40 * 65536);
    // Render units count 4096 to the OpenGL unit and 16.16 counts 65536, so the factor is 16: 1500
    // render units become 24000.
    const auto gl = [](int renderUnits) { return renderUnits * 16; };
    cam.SetLookAt(GLTvec3D(gl(-1500), gl(330), gl(-900)), GLTvec3D(gl(40), gl(150), gl(40)));
    GlRenderer renderer;
    renderer.Init(game, nullptr);
    renderer.SetCamera(&cam);
    glViewport(0, 0, host::kDeviceWidth, host::kDeviceHeight);  // as the 2D phase leaves it every frame
    glClearColor(0.45f, 0.65f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer.BeginRender();
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    // The grass: an untextured display list.
    const int16_t g = 4000;
    const int16_t grass[4][6] = {
        {-g, 0, -g, 0, -1, -1}, {g, 0, -g, 0, -1, -1}, {g, 0, g, 0, -1, -1}, {-g, 0, g, 0, -1, -1}};
    CM3DXDisplayList ground;
    ASSERT_EQ(dev->BuildPrimitive(&ground, 7, 0, 1, M3DFVF_XYZ_DIFFUSE, grass), 0);
    // With culling off, the ground shows whichever way its corners run, and the cage drawn next
    // shows its bars from both sides.
    dev->SetRenderState(M3DRS_CULLMODE, 0);
    // In bytes this is about 78, 163, 62, which meets the grass rule of the pixel count: green
    // above 120, red below 120, blue below 100.
    glColor4x(20000, 42000, 16000, 65536);
    dev->DrawDisplayList(&ground);
    glColor4x(65536, 65536, 65536, 65536);

    // The texture has to be loaded before the mesh, which finds it by name while loading. The
    // manager is also declared first, so it is destroyed after the mesh whose materials point at
    // its textures.
    CM3DTextureManager textures;
    textures.AddTextureToManager("Cage.gtx");
    textures.LoadTextureManager();
    CM3DXMesh cage;
    ASSERT_EQ(cage.Load("Cage.mesh", dev, &textures), 0);
    ASSERT_NE(cage.m_Materials[0].pTexture, nullptr);
    dev->PushAndScale(M3DXVector3(4500, 4500, 4500));
    cage.DrawDisplayList();
    dev->PopMatrix(1);

    std::unique_ptr<CM3DTexture2> ballTexture(new CM3DTexture2("Football0.gtx", false));
    ASSERT_NE(ballTexture->m_nTexture, 0u);
    CM3DXMesh ball;
    ASSERT_EQ(ball.Load("FootBall0.mesh", dev, ballTexture.get()), 0);
    dev->SetRenderState(M3DRS_CULLMODE, 2);
    // The turn is pushed after the move, so it acts on the ball first and spins it about its own
    // centre instead of swinging it round the origin. Two pushes need the PopMatrix(2) below.
    dev->PushAndTranslate(M3DXVector3(-120, 18, 40));
    dev->PushAndRotateY(9000);
    ball.DrawDisplayListWithTexture(ballTexture.get(), nullptr);
    dev->PopMatrix(2);
    renderer.EndRender();
    // The pixels are copied to the caller's vector because they are examined only after the game
    // has ended.
    ASSERT_TRUE(host::ReadFrame(frame));
}

TEST(SampleModels, BallAndCageUnderTheCamera) {
    std::vector<uint8_t> frame;
    kvtest::RunOptions o;
    o.frames = 3;
    o.onFrame = [&](int f) {
        // Draws on the last of the three frames, once the game is up, so the test's picture is the
        // one captured.
        if (f == 3) DrawBallAndCage(g_pGameApp, frame);
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    // A failed assertion inside the drawing helper only leaves that helper. The frame then stays
    // empty and the test stops here.
    ASSERT_FALSE(frame.empty());
    // Written before the colours are counted, so the picture is there to look at when a count
    // fails.
    const std::string png = kvtest::OutDir() + "/m3d_ball_and_cage.png";
    ASSERT_TRUE(host::WritePng(png, frame, host::kViewWidth, host::kViewHeight));
    // Sky, grass, the white cage and the ball's dark panels are all in the picture.
    int sky = 0, grass = 0, white = 0, dark = 0;
    for (int y = 0; y < host::kViewHeight; ++y)
        for (int x = 0; x < host::kViewWidth; ++x) {
            kvtest::Rgb p = kvtest::PixelAt(frame, x, y);
            // Each pixel is counted at most once, by the first rule it meets. The clear colour is
            // about 115, 166, 230 and so counts as sky, while a white bar fails that rule on its
            // red.
            if (p.b > 180 && p.r < 150)
                ++sky;
            else if (p.g > 120 && p.r < 120 && p.b < 100)
                ++grass;
            else if (p.r > 200 && p.g > 200 && p.b > 200)
                ++white;
            else if (p.r < 60 && p.g < 60 && p.b < 60)
                ++dark;
        }
    EXPECT_GT(sky, 1000);
    EXPECT_GT(grass, 1000);
    EXPECT_GT(white, 500);
    EXPECT_GT(dark, 20);
    // The sky is above the grass in the landscape view.
    EXPECT_GT(kvtest::PixelAt(frame, 400, 10).b, 180);
    // Here y runs down from the top, the opposite of DevicePixel, so row 470 lies near the lower
    // edge.
    EXPECT_GT(kvtest::PixelAt(frame, 400, 470).g, 100);
}

}  // namespace
