// A picture of the match display's sample sprites drawn through OpenGL where the display puts them
// (score bar, team banners, radar, stamina panel, a caption, the replay controls, the pad), for a
// person to look at, with probes that the sheets come out upright and in their colours.
#include <gtest/gtest.h>
#include <memory>
#include "GLTestSurface.h"
#include "HeadlessGame.h"
#include "SampleContent.h"
#include "system/ASprite.h"
#include "system/GraphicsGL.h"

namespace {

class SampleDisplayPicture : public kvtest::SampleContent {};

int Red(uint32_t c) { return c >> 16 & 0xFF; }
int Green(uint32_t c) { return c >> 8 & 0xFF; }
int Blue(uint32_t c) { return c & 0xFF; }

TEST_F(SampleDisplayPicture, SpritesShowUprightWhereTheDisplayDrawsThem) {
    kvtest::GLTestSurface& surface = kvtest::GLTestSurface::Get();
    if (!surface.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    ASprite pause("pause", 1, false), replay("Interface_Replay", 1, false), pad("PadButton", 1, false);
    ASprite caption("feizi_DE", nullptr, 0, false);
    caption.LoadImage("feizi_EN", 1, false);
    ASSERT_NE(pause.GetCurrentImage(), nullptr);
    ASSERT_NE(caption.GetCurrentImage(), nullptr);

    CGraphicsGL g;
    surface.Clear(40, 110, 50);
    g.BeginDraw2D(320, 480);
    pause.PaintFrame(&g, 24, 40, 10, 0, 0, 0);     // score bar
    pause.PaintFrame(&g, 28, 0, 55, 0, 0, 0);      // home banner
    pause.PaintFrame(&g, 29, 114, 210, 0, 0, 0);   // away banner
    pause.PaintFrame(&g, 33, 271, 254, 1, 0, 0);   // radar, mirrored
    pause.PaintFrame(&g, 49, 367, 6, 0, 0, 0);     // mentality
    pause.PaintFrame(&g, 25, 368, 10, 0, 0, 0);    // stamina panel
    pause.PaintFrame(&g, 27, 368, 10, 0, 0, 0);    // stamina bar
    caption.PaintFrame(&g, 8, 240, 100, 0, 0, 0);  // "TOR!"
    replay.PaintFrame(&g, 33, -10, 272, 0, 0, 0);  // button panel
    for (int f = 0, x = 13; f < 10; ++f) {
        if (f == 3 || f == 9) x += 8;
        replay.PaintFrame(&g, f, x, 280, 0, 0, 0);
        x += replay.GetFrameWidth(f);
    }
    pad.PaintFrame(&g, 20, 301, 150, 0, 0, 0);  // button A, above the replay panel here
    g.EndDraw2D(false);

    ASSERT_TRUE(surface.Read());
    ASSERT_TRUE(surface.WritePng(kvtest::OutDir() + "/sample_display.png"));
    // The score bar: dark where the abbreviations go, pale under the clock.
    const uint32_t names = surface.At(60, 20), clock = surface.At(170, 20);
    EXPECT_LT(Red(names) + Green(names) + Blue(names), 250) << std::hex << names;
    EXPECT_GT(Red(clock) + Green(clock) + Blue(clock), 600) << std::hex << clock;
    // The home banner: its yellow stripe runs along the bottom, its body above is dark blue.
    const uint32_t stripe = surface.At(100, 96), body = surface.At(100, 70);
    EXPECT_GT(Red(stripe), 180) << std::hex << stripe;
    EXPECT_GT(Green(stripe), 150) << std::hex << stripe;
    EXPECT_LT(Blue(stripe), 120) << std::hex << stripe;
    EXPECT_GT(Blue(body), Red(body)) << std::hex << body;
    EXPECT_LT(Red(body) + Green(body), 200) << std::hex << body;
    // The stamina bar: red at its start, green at its end.
    const uint32_t low = surface.At(370, 33), high = surface.At(465, 33);
    EXPECT_GT(Red(low), Green(low)) << std::hex << low;
    EXPECT_GT(Green(high), Red(high)) << std::hex << high;
    // The caption's ribbon has its yellow edge at the top.
    const uint32_t edge = surface.At(240, 81);
    EXPECT_GT(Red(edge), 180) << std::hex << edge;
    EXPECT_LT(Blue(edge), 120) << std::hex << edge;
    // Button A is green.
    const uint32_t a = surface.At(312, 170);
    EXPECT_GT(Green(a), Red(a) + 40) << std::hex << a;
}

}  // namespace
