// The appearance screen's hero as a person sees him, in a headless run through Mesa: his height and
// weight change the size of what is drawn, his skin, hair colour and boots its colours. The pose is
// held still and the figure unturned, so that only the looks differ between the pictures.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "GLTestSurface.h"
#include "HeadlessGame.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/hero/HeroLookMenus.h"
#include "host/Host.h"

namespace {

using Style = CBALPlayerStyleMenu;

// The figure's part of the view: the screen's drag area (x 4-178, y 46-243 of the 480 x 320 screen).
const int kX0 = 7, kX1 = 298, kY0 = 69, kY1 = 366;

// Item values of the screen (indices, as its arrows step them).
struct Looks {
    int height, weight, skin, hairColour, hairStyle, shoes;
};

// Texture points of the figure's picture: a kit's chest, a cheek, the back of the head, a boot.
const int kChest = 50 * 256 + 36, kCheek = 80 * 256 + 218, kHair = 230 * 256 + 218, kBoot = 25 * 256 + 190;

uint32_t Rgb888(uint16_t c) {
    return ((c >> 11) * 255 / 31) << 16 | (((c >> 5) & 63) * 255 / 63) << 8 | ((c & 31) * 255 / 31);
}

uint32_t PixelOf(const std::vector<uint8_t>& frame, int x, int y) {
    const kvtest::Rgb p = kvtest::PixelAt(frame, x, y);
    return static_cast<uint32_t>(p.r) << 16 | p.g << 8 | p.b;
}

int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8)
        d += std::abs(static_cast<int>((a >> shift & 255) - (b >> shift & 255)));
    return d;
}

// The extent of the figure's shirt colour (his kit's chest).
struct Extent {
    int top = kY1, bottom = -1, left = kX1, right = -1, pixels = 0;
    int Height() const { return bottom - top + 1; }
    int Width() const { return right - left + 1; }
};

Extent ShirtOf(const std::vector<uint8_t>& frame, const std::vector<uint16_t>& texture) {
    Extent e;
    const uint32_t shirt = Rgb888(texture[kChest]);
    for (int y = kY0; y < kY1; ++y)
        for (int x = kX0; x < kX1; ++x) {
            if (!kvtest::ColorNear(PixelOf(frame, x, y), shirt, 16)) continue;
            ++e.pixels;
            e.top = std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
        }
    return e;
}

// The figure's pixels that a colour change altered, and how many of them now lie nearer the new
// colour than the old one (shading and filtering keep them from matching it exactly).
struct Recoloured {
    int changed = 0, nearerNew = 0;
};

Recoloured Recolour(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, uint32_t from, uint32_t to) {
    Recoloured r;
    for (int y = kY0; y < kY1; ++y)
        for (int x = kX0; x < kX1; ++x) {
            const uint32_t a = PixelOf(before, x, y), b = PixelOf(after, x, y);
            if (kvtest::ColorNear(a, b, 8)) continue;
            ++r.changed;
            r.nearerNew += Distance(b, to) < Distance(b, from);
        }
    return r;
}

TEST(HeroLooksDrawn, HeightWeightSkinHairAndBootsChangeTheFigureDrawn) {
    // 180 cm, 80 kg, the first of everything; then one look changed at a time.
    const Looks base = {0, 0, 0, 0, 0, 0};
    const Looks cases[] = {
        base,
        {36, 0, 0, 0, 0, 0},  // 155 cm
        {25, 0, 0, 0, 0, 0},  // 205 cm
        {0, 71, 0, 0, 0, 0},  // 40 kg
        {0, 70, 0, 0, 0, 0},  // 150 kg
        {0, 0, 2, 0, 0, 0},   // the third skin
        {0, 0, 0, 2, 0, 0},   // the third hair colour
        {0, 0, 0, 0, 0, 3},   // the fourth boots
    };
    const int count = static_cast<int>(sizeof cases / sizeof cases[0]);
    const int enter = 330, settle = 30, per = 4;
    std::vector<std::vector<uint8_t>> frames;
    std::vector<std::vector<uint16_t>> textures;
    Style* menu = nullptr;
    kvtest::RunOptions o;
    o.frames = enter + settle + per * count + 2;
    o.onFrame = [&](int frame) {
        CGame* g = g_pGameApp;
        if (!g || g->GetCurrenGameState() != CGameState::GS_MENU) return;
        if (!menu && frame >= enter) {
            g->GetMenuFactory()->ChangeMenu(89, 0, 0);
            menu = static_cast<Style*>(g->GetMenuFactory()->GetCurrentMenu());
        }
        if (!menu) return;
        // The walk held at its first pose, the figure at its first angle.
        menu->m_Preview.m_Preview.m_nFrameCounter = 0;
        menu->m_nAngle = 0;
        const int step = frame - enter - settle;
        if (step < 0 || step >= per * count) return;
        const Looks& l = cases[step / per];
        if (step % per == 0) {
            menu->m_nValue[Style::ITEM_HEIGHT] = l.height;
            menu->m_nValue[Style::ITEM_WEIGHT] = l.weight;
            menu->m_nValue[Style::ITEM_SKIN] = l.skin;
            menu->m_nValue[Style::ITEM_HAIR_COLOUR] = l.hairColour;
            menu->m_nValue[Style::ITEM_HAIR_STYLE] = l.hairStyle;
            menu->m_nValue[Style::ITEM_SHOES] = l.shoes;
            menu->Rebuild();
        } else if (step % per == per - 1) {
            std::vector<uint8_t> pixels;
            ASSERT_TRUE(host::ReadFrame(pixels));
            frames.push_back(pixels);
            textures.push_back(menu->m_Preview.m_Preview.Image());
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    ASSERT_EQ(static_cast<int>(frames.size()), count);
    std::vector<Extent> shirt;
    for (int i = 0; i < count; ++i) shirt.push_back(ShirtOf(frames[i], textures[i]));
    for (const Extent& e : shirt) ASSERT_GT(e.pixels, 500) << "the figure's shirt is drawn";
    const Extent &at180 = shirt[0], &short155 = shirt[1], &tall205 = shirt[2], &light = shirt[3], &heavy = shirt[4];

    // 205 cm stands 4800 / 3248 times as tall as 155 cm; 150 kg is 13 / 8 times as wide as 40 kg.
    EXPECT_GT(tall205.Height() * 100, short155.Height() * 135) << tall205.Height() << " " << short155.Height();
    EXPECT_GT(tall205.Height(), at180.Height());
    EXPECT_LT(short155.Height(), at180.Height());
    EXPECT_GT(heavy.Width() * 100, light.Width() * 130) << heavy.Width() << " " << light.Width();
    EXPECT_NEAR(heavy.Height(), light.Height(), 3) << "weight leaves the height";

    // Each colour change recolours part of the figure toward the new colour, and leaves his size.
    struct Colour {
        int index, texel;
        const char* what;
    } colours[] = {{5, kCheek, "skin"}, {6, kHair, "hair"}, {7, kBoot, "boots"}};
    for (const Colour& c : colours) {
        SCOPED_TRACE(c.what);
        const uint32_t from = Rgb888(textures[0][c.texel]), to = Rgb888(textures[c.index][c.texel]);
        ASSERT_GT(Distance(from, to), 100);
        const Recoloured r = Recolour(frames[0], frames[c.index], from, to);
        EXPECT_GT(r.changed, 20);
        EXPECT_GT(r.nearerNew * 3, r.changed * 2) << r.nearerNew << " of " << r.changed;
        EXPECT_EQ(shirt[c.index].Height(), at180.Height());
    }
}

}  // namespace
