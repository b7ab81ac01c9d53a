// Painting modules, frames and animation frames, and the animation slots.
#include <gtest/gtest.h>
#include "SpriteFixture.h"

using namespace kvtest;

namespace {

class SpritePaint : public ::testing::Test {
protected:
    CImage image;
    ASprite sprite;
    RecordingGraphics g;

    // Module 0: 20 x 12 at (30, 40); module 1: 5 x 6 at (1, 2); module 2 has no size.
    // Frame 0: module 0 at (10, 4). Frame 1: module 1 at (0, 0) and frame 0 at (100, 50) mirrored.
    // Frame 2: module 2. Frame 3 places frame 2.
    // Animation 0: frames 0, 1, 0 for 2 ticks each; animation 1: frame 0 at offset (7, -3) for 0 ticks.
    void SetUp() override {
        BSprite s;
        s.modules = {Module(30, 40, 20, 12), Module(1, 2, 5, 6), Module(9, 9, 0, 4)};
        s.fmodules = {FModule(0, 10, 4, 0), FModule(1, 0, 0, 0), FModule(0, 100, 50, BSprite::FM_FRAME | 1),
                      FModule(2, 0, 0, 0), FModule(2, 1, 0, BSprite::FM_FRAME)};
        s.frames = {Frame(1, 0, 30, 16), Frame(2, 1), Frame(1, 3), Frame(1, 4)};
        s.aframes = {AFrame(0, 2, 0, 0, 0), AFrame(1, 2, 0, 0, 0), AFrame(0, 2, 0, 0, 0), AFrame(0, 0, 7, -3, 0)};
        s.anims = {Anim(3, 0), Anim(1, 3)};
        LoadThroughWriter(sprite, s, &image);
    }
};

TEST_F(SpritePaint, FlagsSelectTheTransformByTheTable) {
    const int expected[8] = {0, 2, 1, 3, 5, 7, 4, 6};
    for (int flags = 0; flags < 8; ++flags) {
        g.regions.clear();
        sprite.PaintModule(&g, 0, 3, 4, flags);
        ASSERT_EQ(g.regions.size(), 1u);
        const DrawnRegion& r = g.regions[0];
        EXPECT_EQ(r.transform, expected[flags]) << "flags " << flags;
        EXPECT_EQ(r.image, &image);
        EXPECT_EQ(r.sx, 30);
        EXPECT_EQ(r.sy, 40);
        EXPECT_EQ(r.w, 20);
        EXPECT_EQ(r.h, 12);
        EXPECT_EQ(r.x, 3);
        EXPECT_EQ(r.y, 4);
    }
}

TEST_F(SpritePaint, MirroredFrameMirrorsAboutItsOrigin) {
    struct Case {
        int flags, x, y, transform;
    };
    // Module at offset (10, 4), 20 x 12, frame painted at (100, 200).
    const Case cases[] = {
        {0, 110, 204, 0},
        {1, 100 - 30, 204, 2},
        {2, 110, 200 - 16, 1},
        {3, 70, 184, 3},
    };
    for (const Case& c : cases) {
        g.regions.clear();
        sprite.PaintFrame(&g, 0, 100, 200, c.flags, 0, 0);
        ASSERT_EQ(g.regions.size(), 1u);
        EXPECT_EQ(g.regions[0].x, c.x) << "flags " << c.flags;
        EXPECT_EQ(g.regions[0].y, c.y) << "flags " << c.flags;
        EXPECT_EQ(g.regions[0].transform, c.transform) << "flags " << c.flags;
    }
}

TEST_F(SpritePaint, NestedFrameCombinesFlagsAndOffsets) {
    sprite.PaintFrame(&g, 1, 0, 0, 0, 0, 0);
    ASSERT_EQ(g.regions.size(), 2u);
    EXPECT_EQ(g.regions[0].sx, 1);  // module 1 as it is
    EXPECT_EQ(g.regions[0].x, 0);
    // Frame 0 at (100, 50) under a horizontal mirror: its module lands at 100 - 10 - 20.
    EXPECT_EQ(g.regions[1].x, 70);
    EXPECT_EQ(g.regions[1].y, 54);
    EXPECT_EQ(g.regions[1].transform, 2);

    // Mirroring the outer frame cancels the inner mirror.
    g.regions.clear();
    sprite.PaintFrame(&g, 1, 0, 0, 1, 0, 0);
    ASSERT_EQ(g.regions.size(), 2u);
    EXPECT_EQ(g.regions[0].x, -5);
    EXPECT_EQ(g.regions[1].x, -100 + 10);
    EXPECT_EQ(g.regions[1].transform, 0);
}

TEST_F(SpritePaint, NothingOutsideTheSpriteIsPainted) {
    sprite.PaintFrame(&g, 2, 0, 0, 0, 0, 0);  // a module without size
    sprite.PaintFrame(&g, 3, 0, 0, 0, 0, 0);  // only a module without size inside
    sprite.PaintModule(&g, 3, 0, 0, 0);
    sprite.PaintModule(&g, -1, 0, 0, 0);
    sprite.PaintFrame(&g, 4, 0, 0, 0, 0, 0);
    sprite.PaintFModule(&g, 0, 5, 0, 0, 0, 0, 0);  // past the frame-module block
    sprite.PaintAFrame(&g, 0, 3, 0, 0, 0, 0, 0);
    sprite.PaintAFrame(&g, 2, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(g.regions.empty());
    EXPECT_EQ(sprite.GetFrameWidth(9), 0);
    EXPECT_EQ(sprite.GetFrameModuleWidth(0, 9), 0);
}

TEST_F(SpritePaint, FrameModuleIndexMayReachPastItsFrame) {
    // Frame 0's frame-module 1 is the block's record 1 (module 1): the fonts draw digits this way.
    sprite.PaintFModule(&g, 0, 1, 0, 0, 0, 0, 0);
    ASSERT_EQ(g.regions.size(), 1u);
    EXPECT_EQ(g.regions[0].sx, 1);
    EXPECT_EQ(sprite.GetFrameModuleWidth(0, 1), 5);
}

TEST_F(SpritePaint, AnimationFrameOffsetFollowsTheMirror) {
    sprite.PaintAFrame(&g, 1, 0, 50, 60, 0, 0, 0);
    sprite.PaintAFrame(&g, 1, 0, 50, 60, 3, 0, 0);
    ASSERT_EQ(g.regions.size(), 2u);
    EXPECT_EQ(g.regions[0].x, 50 + 7 + 10);
    EXPECT_EQ(g.regions[0].y, 60 - 3 + 4);
    EXPECT_EQ(g.regions[1].x, 50 - 7 - 10 - 20);
    EXPECT_EQ(g.regions[1].y, 60 + 3 - 4 - 12);
}

TEST_F(SpritePaint, NonLoopingAnimationEndsOnItsLastFrame) {
    sprite.SetCurrentAnimation(2, 0, false);
    const int shown[] = {0, 0, 1, 1, 0, 0, 0, 0};  // frame shown by each paint
    const int after[] = {0, 1, 1, 2, 2, 2, 2, 2};  // animation frame index after it
    for (int paint = 0; paint < 8; ++paint) {
        EXPECT_EQ(sprite.GetCurrentAnimationFrame(2), shown[paint]) << "paint " << paint;
        EXPECT_EQ(sprite.IsAnimationDone(2), paint >= 6) << "paint " << paint;
        EXPECT_EQ(sprite.PaintAndUpdateCurrentAnimation(&g, 2, 0, 0, 0, 0, 0), after[paint]) << "paint " << paint;
    }
    EXPECT_TRUE(sprite.IsAnimationDone(2));
    // The other slots did not move.
    EXPECT_EQ(sprite.GetCurrentAnimation(0), 0);
    EXPECT_FALSE(sprite.IsAnimationDone(0));
}

TEST_F(SpritePaint, LoopingAnimationWrapsAndIsNeverDone) {
    sprite.SetCurrentAnimation(5, 0, true);
    int index = -1;
    for (int paint = 0; paint < 6; ++paint) index = sprite.PaintAndUpdateCurrentAnimation(&g, 5, 0, 0, 0, 0, 0);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(sprite.IsAnimationDone(5));
    // A duration of 0 advances on every paint.
    sprite.SetCurrentAnimation(6, 1, true);
    g.regions.clear();
    for (int paint = 0; paint < 3; ++paint) EXPECT_EQ(sprite.PaintAndUpdateCurrentAnimation(&g, 6, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(g.regions.size(), 3u);
}

TEST_F(SpritePaint, FixSpriteSetsTheInsetsOfTheCurrentImage) {
    sprite.FixSprite(0.5f, 1.0f, 1.5f, 2.0f);
    EXPECT_FLOAT_EQ(image.m_fInsetLeft, 0.5f);
    EXPECT_FLOAT_EQ(image.m_fInsetTop, 1.0f);
    EXPECT_FLOAT_EQ(image.m_fInsetRight, 1.5f);
    EXPECT_FLOAT_EQ(image.m_fInsetBottom, 2.0f);
}

}  // namespace
