// The match renderer's rules: who gets the detailed mesh, the keeper kits, the number styles, the ball
// meshes, the free-kick circle, the slide marks, the hair swing, the kit composed from its pictures,
// and a load over missing files.
#include <gtest/gtest.h>
#include <functional>
#include "GLTestSurface.h"
#include "GtxWriter.h"
#include "HeadlessGame.h"
#include "SceneFixture.h"
#include "ScriptedRandom.h"
#include "SpriteWriter.h"
#include "game/ai/Device.h"
#include "game/ai/TeamManager.h"
#include "m3d/M3DTexture2.h"

namespace {

using scenetest::SceneFixture;

class Renderer : public SceneFixture {};

TEST_F(Renderer, DetailBudgetByVisibleCountDepthAndReplay) {
    // The eye stands at the origin and looks along -z, so a player placed at z = -d has depth d.
    // Those without a depth in the case get -3000, which puts them at z = +3000, behind the eye.
    LookFrom(M3DXVector3(0, 0, 0), M3DXVector3(0, 0, -1000));
    struct Case {
        std::vector<int> depths;  // of the players in front; everyone else stands behind the eye
        int bodyTest;
        int detailed;  // how many get the detailed mesh: the nearest ones
    };
    // Two limits act together: a budget that shrinks as more players are seen, and a depth that
    // has to be below 5,500. With five seen the budget of 10 covers all five; with 5,499 and 5,500
    // only the first is near enough, whatever budget is left.
    const Case cases[] = {
        {{1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600, 2800}, 0, 1},  // ten seen: one
        {{3000, 900, 2000, 2500, 2600, 2700, 2800, 2900, 3100, 3200, 3300, 3400}, 0, 1},
        {{1000, 2000, 3000, 4000, 5000}, 0, 5},  // budget 10
        {{5500, 6000, 7000}, 0, 0},              // 5,500 is not nearer than 5,500
        {{5499, 5500}, 0, 1},
        {{900, 1000, 1100, 1200, 1300, 1400, 1500, 1600}, 1, 4},  // a replay: four
        {{}, 0, 0},
        {{2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800}, 0, 2},  // nine seen: budget 2
    };
    for (const Case& c : cases) {
        std::vector<CPlayer*> all = Players();
        for (size_t i = 0; i < all.size(); ++i) {
            const int d = i < c.depths.size() ? c.depths[i] : -3000;
            all[i]->m_Anim.vRenderPos = M3DXVector3(0, 0, -d);
        }
        anim()->SortAllPlayerWithDistance(c.bodyTest);
        std::vector<int> sorted;
        for (int d : c.depths) sorted.push_back(d);
        // In ascending order, entry detailed - 1 is the depth of the farthest player still
        // entitled. For the second case that is 900, so the player at 2,000 must not have the
        // detailed mesh.
        std::sort(sorted.begin(), sorted.end());
        int detailed = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            if (!all[i]->m_Anim.nDetailLevel) continue;
            ++detailed;
            // The players past the end of the depths stand behind the eye; one of them with the
            // detailed mesh fails here, before his index is used on the list.
            ASSERT_LT(i, c.depths.size());
            // Only the nearest ones.
            EXPECT_LE(c.depths[i], sorted[c.detailed - 1]) << c.depths[i];
            EXPECT_LT(c.depths[i], CAnimationManager::DETAIL_DEPTH);
        }
        EXPECT_EQ(detailed, c.detailed) << c.depths.size() << " seen, body test " << c.bodyTest;
    }
    // Nearest first, with a player out of play sorted last whatever his depth.
    std::vector<CPlayer*> all = Players();
    // At depth 100 he would be the nearest of all; only his m_nControl of 0 sends him to index 21,
    // the last place.
    all[3]->m_Anim.vRenderPos = M3DXVector3(0, 0, -100);
    all[3]->m_nControl = 0;
    anim()->SortAllPlayerWithDistance(0);
    EXPECT_EQ(anim()->m_pSorted[21], all[3]);
}

TEST_F(Renderer, BudgetFormula) {
    struct Case {
        int visible, bodyTest, budget;
    };
    // Without the body test the values fit 20 less two for each player seen, but not below 1: 9
    // seen give 2, while 10 and 22 give 1. With the body test it is 4 for few or many.
    for (const Case& c : {Case{0, 0, 20}, Case{9, 0, 2}, Case{10, 0, 1}, Case{22, 0, 1}, Case{3, 1, 4}, Case{20, 1, 4}})
        EXPECT_EQ(CAnimationManager::DetailBudget(c.visible, c.bodyTest), c.budget) << c.visible;
}

TEST_F(Renderer, KeeperKitsGivenDrawnAndApart) {
    _NewMatchInfo& info = m.device()->m_NewMatchInfo;
    struct Case {
        // What the match info holds before the choice. The fields are 16-bit signed, so 0xFFFF is
        // stored as -1.
        int set0, set1;
        // The random draws expected, in order, each as its lowest value, highest value and result.
        std::vector<kvtest::ScriptedRandom::Planned> draws;
        int kit0, kit1;
        // Whether the chosen kits end up in the match info; when both were given it must stay as
        // it was.
        bool written;
    };
    // In the fourth case team 0 draws 2, then team 1 draws 2 twice, is turned down both times and
    // takes the 0 that follows. The third case shows that the rule has one direction: team 0 may
    // draw the 1 that team 1 was given.
    const Case cases[] = {
        {2, 4, {}, 2, 4, false},                                                     // both given
        {3, 3, {}, 3, 3, false},                                                     // given ones may be alike
        {0xFFFF, 1, {{0, 4, 1}}, 1, 1, true},                                        // team 0 drawn
        {0xFFFF, 0xFFFF, {{0, 4, 2}, {0, 4, 2}, {0, 4, 2}, {0, 4, 0}}, 2, 0, true},  // team 1 never team 0's
        {1, 0xFFFF, {{0, 4, 1}, {0, 4, 3}}, 1, 3, true},
        {7, 0xFFFF, {{0, 4, 4}, {0, 4, 2}}, 4, 2, true},  // out of range: drawn as unset
        {2, 300, {{0, 4, 0}}, 2, 0, true},
    };
    for (const Case& c : cases) {
        info.nUnset0 = static_cast<int16_t>(c.set0);
        info.nUnset1 = static_cast<int16_t>(c.set1);
        {
            // Each case has a script of its own, which ends with the block, so that no draw
            // planned for one case can serve another.
            kvtest::ScriptedRandom draws;
            for (const auto& d : c.draws) draws.Plan(d.lo, d.hi, d.value);
            anim()->ChooseKeeperKits();
        }
        EXPECT_EQ(anim()->GetKeeperKit(0), c.kit0) << c.set0 << "," << c.set1;
        EXPECT_EQ(anim()->GetKeeperKit(1), c.kit1) << c.set0 << "," << c.set1;
        // Read back as unsigned, since a stored 0xFFFF would otherwise come out as -1 and not
        // equal the 65,535 in the case table.
        const int stored0 = static_cast<uint16_t>(info.nUnset0), stored1 = static_cast<uint16_t>(info.nUnset1);
        EXPECT_EQ(stored0, c.written ? c.kit0 : c.set0);
        EXPECT_EQ(stored1, c.written ? c.kit1 : c.set1);
    }
}

TEST_F(Renderer, NumberStylesFromTheirNibbles) {
    // One byte holds two styles: the low nibble for kit 0 and the high one for kit 1, so 0x5A
    // gives 10 and 5.
    EXPECT_EQ(CAnimationManager::NumberStyleOf(0x5A, 0), 10);
    EXPECT_EQ(CAnimationManager::NumberStyleOf(0x5A, 1), 5);
    _NewMatchInfo& info = m.device()->m_NewMatchInfo;
    info.nTeamID[0] = 7, info.nTeamID[1] = 9;  // kit numbers 8 and 10
    info.nKit[0] = 0, info.nKit[1] = 1;
    EXPECT_EQ(anim()->GetNumberStyle(0), 0);  // no file: style 0
    std::vector<uint8_t> styles(64, 0);
    // A team's byte is at its kit number plus 3, here 11 and 13. Both bytes are alike, so the
    // different styles of the two teams come from their kits, 0 and 1.
    styles[8 + 3] = 0x5A;
    styles[10 + 3] = 0x5A;
    Put("PlayerNumber.bin", styles);
    EXPECT_EQ(anim()->GetNumberStyle(0), 10);
    EXPECT_EQ(anim()->GetNumberStyle(1), 5);
    char name[64];
    // The name is built from the kit number, 9 + 1 in three digits, and a letter for the kit: A
    // for 0, B for 1.
    anim()->GetPlayerStripName(1, name, sizeof name);
    EXPECT_STREQ(name, "Texture\\Texture_010_B.gtx");
}

TEST_F(Renderer, BallNumbersChooseTheirMeshes) {
    struct Case {
        int ball;
        const char* mesh;
    };
    // The numbers sit on the edges where the mesh changes: between 8 and 9, and between 10 and 11.
    for (const Case& c : {Case{0, "FootBall0.mesh"}, Case{8, "FootBall0.mesh"}, Case{9, "FootBall1.mesh"},
                          Case{10, "FootBall1.mesh"}, Case{11, "FootBall2.mesh"}, Case{12, "FootBall2.mesh"}})
        EXPECT_STREQ(CAnimationManager::BallMeshName(c.ball), c.mesh) << c.ball;
}

TEST_F(Renderer, FreeKickCircleGrowsAndGoes) {
    anim()->m_pM3DDevice = nullptr;  // counts only
    m.teams()->m_bFreeKickCircle = 0;
    anim()->EnableFreeKickCircle(M3DXVector3(100, 0, 200));
    EXPECT_EQ(anim()->m_FreeKickCircle.nCounter, 0);  // the flag is off: no circle
    m.teams()->m_bFreeKickCircle = 1;
    anim()->EnableFreeKickCircle(M3DXVector3(100, 0, 200));
    EXPECT_EQ(anim()->m_FreeKickCircle.vCentre, M3DXVector3(100, 0, 200));
    std::vector<int> shown;
    for (int frame = 1; frame <= 34; ++frame) {
        // The segments are read before the frame is drawn, because drawing moves the counter on.
        // Entry 0 is therefore what the first frame shows.
        shown.push_back(CAnimationManager::FreeKickCircleSegments(anim()->m_FreeKickCircle.nCounter));
        anim()->RenderFreeKickCircle();
    }
    // Two segments are added a frame: 1 in the first, 31 in the sixteenth. Then the full 32 stay
    // for sixteen frames, and the last two entries show that the circle is gone and does not come
    // back.
    for (int frame = 1; frame <= 16; ++frame) EXPECT_EQ(shown[frame - 1], 2 * frame - 1) << frame;
    for (int frame = 17; frame <= 32; ++frame) EXPECT_EQ(shown[frame - 1], 32) << frame;
    EXPECT_EQ(shown[32], 0);
    EXPECT_EQ(shown[33], 0);
}

TEST_F(Renderer, SlideMarkFadesOver200FramesAndIsFreedAfter350) {
    anim()->m_pM3DDevice = nullptr;
    // All keepers start empty, so that the one live trace counted below can only be this player's.
    for (auto& k : anim()->m_TraceKeeper) k.Clear();
    CPlayer* p = m.player(1, 4);
    p->m_Anim.nAction = 90;
    p->m_Anim.nClock = 4096;
    p->m_Anim.vRenderPos = M3DXVector3(300, 0, -200);
    _TeamShareStatus& ss = m.teams()->m_ShareStatus;
    auto frame = [&] {
        ss.nMatchClock += m.device()->m_nClockStep;
        anim()->UpdateAllSlideTrace();
    };
    // Finds the player's keeper by its key, with the slot in the low 16 bits and the team above
    // them: slot 4 of team 1 is 65,540. Null means that no mark is kept for him.
    auto keeper = [&]() -> CAnimationManager::SSlideTraceKeeper* {
        for (auto& k : anim()->m_TraceKeeper)
            if (k.nKey == (4 | 1 << 16)) return &k;
        return nullptr;
    };
    for (int i = 0; i < 10; ++i) {
        frame();
        p->m_Anim.nClock = static_cast<uint16_t>(p->m_Anim.nClock + 512);
        ASSERT_NE(keeper(), nullptr);
        EXPECT_EQ(anim()->m_nLiveTraces, 1);
        EXPECT_EQ(keeper()->nFade, 0);  // fully seen while the slide lasts
        EXPECT_FALSE(keeper()->bFrozen);
    }
    p->m_Anim.nAction = 0;  // he gets up
    std::vector<int> fades;
    // The limit of 360 lies past the expected 350, so normally the freeing ends the loop; a mark
    // that is never freed ends it too and then fails the size check.
    for (int i = 0; i < 360 && keeper(); ++i) {
        frame();
        // Asked again because the update itself may have freed the keeper. The frame that frees it
        // adds no entry, so 350 entries mean that it went in frame 351.
        if (keeper()) fades.push_back(keeper()->nFade);
    }
    // Has to hold before the entries up to 199 are read.
    ASSERT_GE(fades.size(), 200u);
    EXPECT_EQ(fades[0], 1);
    for (size_t i = 0; i < 199; ++i) EXPECT_EQ(fades[i], static_cast<int>(i) + 1) << i;
    EXPECT_EQ(fades[199], 200);
    EXPECT_EQ(fades.back(), 200);
    EXPECT_EQ(fades.size(), 350u);  // freed once 350 frames have passed
    EXPECT_EQ(keeper(), nullptr);
}

TEST_F(Renderer, HairSwingsWhileRunning) {
    CPlayer* p = m.player(0, 7);
    _PlayerAnimBlock& a = p->m_Anim;
    a.nAction = 2;  // run: swings between 2,048 and 4,096 by 400
    // The swing starts below its range and needs six steps of 400 to pass 2,048, which is why the
    // first 21 updates are left out of the extremes.
    a.nHairSwing = 0;
    int lo = 1 << 30, hi = -(1 << 30);
    for (int i = 0; i < 100; ++i) {
        anim()->UpdatePlayerHairRotate(p);
        if (i > 20) lo = std::min(lo, a.nHairSwing), hi = std::max(hi, a.nHairSwing);
    }
    // The swing may pass either end by one step before it turns, so the extremes lie between 1,648
    // and 4,496.
    EXPECT_GT(lo, 2048 - 400 - 1);
    EXPECT_LT(hi, 4096 + 400 + 1);
    a.nAction = 3;  // sprint: by 800, up to 8,192
    for (int i = 0; i < 100; ++i) anim()->UpdatePlayerHairRotate(p);
    // The sign of the speed is only the direction of the swing at that moment, so its size is
    // compared.
    EXPECT_EQ(std::abs(a.nHairSwingSpeed), 800);
    a.nAction = 0;  // standing: straight at once
    anim()->UpdatePlayerHairRotate(p);
    EXPECT_EQ(a.nHairSwing, 0);
    // The angle is straight on the first standing update, but the speed takes one more: 128 now, 0
    // after the next call.
    EXPECT_EQ(std::abs(a.nHairSwingSpeed), 128);
    anim()->UpdatePlayerHairRotate(p);
    EXPECT_EQ(a.nHairSwingSpeed, 0);
}

// ---- the kit composed from its pictures ----

uint16_t Rgb565(int r, int g, int b) { return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }

// The pixels written to the files, kept with the top row first, so that the test can work out each
// composed pixel by itself.
struct KitPictures {
    std::vector<uint16_t> kit[2], keeper, skin[3], shoe[5];
    // The hair's 4-4-4-4 pixels (alpha 15 on the hair, 0 elsewhere) and what they give in 5-6-5.
    std::vector<uint16_t> hair;
    // The one colour of the hair after its 4-bit parts are widened: red 8 * 2 = 16, green 4 * 4 =
    // 16, blue 2 * 2 = 4.
    uint16_t hairColour565 = 0;
    // Size of one shirt number picture in pixels; an even width and height let it be centred
    // exactly.
    static const int kNumberW = 8, kNumberH = 12;
};

// Writes a set of distinct pictures for the kits of teams (kit numbers) 8 and 10.
KitPictures WriteKitPictures(const std::function<void(const std::string&, const std::vector<uint8_t>&)>& put) {
    KitPictures k;
    using kvtools::Gtx16;
    using kvtools::GtxRows;
    for (int t = 0; t < 2; ++t) {
        k.kit[t].resize(180 * 256);
        // Upright stripes ten pixels wide, in other colours for each team, so that the wrong
        // team's kit or a shift sideways shows in the comparison.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 180; ++x)
                k.kit[t][y * 180 + x] = (x / 10) % 2 ? Rgb565(200, 20 + 100 * t, 30) : Rgb565(240, 240, 240 - 200 * t);
        put(t == 0 ? "Texture\\Texture_008_A.gtx" : "Texture\\Texture_010_B.gtx",
            Gtx16(gtx::FORMAT_RGB, gtx::TYPE_565, 180, 256, k.kit[t], GtxRows::TopFirst));
    }
    for (int g = 0; g < 5; ++g) {
        std::vector<uint16_t> px(180 * 256, Rgb565(20 + 40 * g, 200, 60));
        // Only keeper kit A is kept, since the one goalkeeper compared below belongs to team 0,
        // whose keeper kit is set to 0.
        if (g == 0) k.keeper = px;
        put(std::string("Texture\\Texture_gk_") + char('A' + g) + ".gtx",
            Gtx16(gtx::FORMAT_RGB, gtx::TYPE_565, 180, 256, px, GtxRows::TopFirst));
    }
    for (int s = 0; s < 3; ++s) {
        k.skin[s].assign(76 * 207, Rgb565(230 - 40 * s, 180 - 40 * s, 140 - 40 * s));
        put("Texture\\Texture_SkinHair" + std::to_string(s + 1) + ".gtx",
            Gtx16(gtx::FORMAT_RGB, gtx::TYPE_565, 76, 207, k.skin[s], GtxRows::TopFirst));
    }
    // Only rows 0 to 29 and columns 10 to 65 carry hair. The rest stays at alpha 0, where the skin
    // underneath has to remain visible.
    k.hair.assign(76 * 207, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 10; x < 66; ++x) k.hair[y * 76 + x] = 0x842F;  // r 8, g 4, b 2, alpha 15
    k.hairColour565 = static_cast<uint16_t>((8 * 2) << 11 | (4 * 4) << 5 | (2 * 2));
    for (int h = 0; h < 4; ++h)
        put("Texture_SkinHair_" + std::to_string(h) + ".gtx",
            Gtx16(gtx::FORMAT_RGBA, gtx::TYPE_4444, 76, 207, k.hair));  // turned upright by the reader
    for (int b = 0; b < 5; ++b) {
        k.shoe[b].assign(76 * 49, Rgb565(10 + 50 * b, 10, 10));
        put("Texture\\Texture_Shoe" + std::to_string(b + 1) + ".gtx",
            Gtx16(gtx::FORMAT_RGB, gtx::TYPE_565, 76, 49, k.shoe[b], GtxRows::TopFirst));
    }
    // Digits: one 8 x 12 module of a checkerboard, key colour (entry 0) between white squares, for
    // frames 1 to 25 of styles 0 and 1; frame 0 of a style shows nothing.
    std::vector<uint16_t> palette(256, 0xF81F);
    // Entry 1 is the only white one; the others keep the key colour. With indices of (x + y) % 2,
    // every second pixel of a number lets the shirt show through.
    palette[1] = 0xFFFF;
    std::vector<uint8_t> indices(KitPictures::kNumberW * KitPictures::kNumberH);
    for (int y = 0; y < KitPictures::kNumberH; ++y)
        for (int x = 0; x < KitPictures::kNumberW; ++x) indices[y * KitPictures::kNumberW + x] = (x + y) % 2;
    put("number_10.gtx", kvtools::IndexedImageFile(KitPictures::kNumberW, KitPictures::kNumberH, {palette}, indices));
    BSprite sprite;
    BSprite::Module mod;
    mod.w = KitPictures::kNumberW, mod.h = KitPictures::kNumberH;
    sprite.modules.push_back(mod);
    // The 52 frames are two styles of 26, so a number's frame is style * 26 + number: frame 27 is
    // number 1 of style 1, and frames 0 and 26 stay empty.
    for (int f = 0; f < 52; ++f) {
        BSprite::Frame fr;
        // The frame lies around its origin, from -4, -6, so that a number placed at 144, 106 has
        // its top left pixel at 140, 100.
        fr.rectX = -KitPictures::kNumberW / 2, fr.rectY = -KitPictures::kNumberH / 2;
        fr.rectW = KitPictures::kNumberW, fr.rectH = KitPictures::kNumberH;
        // The index of the module that would come next. An empty frame stores it too but adds
        // none, so the frame after it starts at the same index.
        fr.first = static_cast<int16_t>(sprite.fmodules.size());
        if (f % 26) {
            BSprite::FModule fm;
            fm.x = -KitPictures::kNumberW / 2, fm.y = -KitPictures::kNumberH / 2;
            sprite.fmodules.push_back(fm);
            fr.count = 1;
        }
        sprite.frames.push_back(fr);
    }
    put("number_10.bsprite", kvtools::WriteBSprite(sprite));
    std::vector<uint8_t> styles(64, 0);
    // The low nibble 0 is read for kit A and the high nibble 1 for kit B, so the same byte gives
    // the two teams different styles.
    styles[8 + 3] = 0x10;   // team 0 wears kit A: style 0
    styles[10 + 3] = 0x10;  // team 1 wears kit B: style 1
    put("PlayerNumber.bin", styles);
    return k;
}

TEST_F(Renderer, KitComposedPixelByPixelFromItsPictures) {
    // The files and the teams' kits have to be in place before LoadKitParts, which reads the
    // pictures that the match info names.
    const KitPictures k = WriteKitPictures([this](const std::string& n, const std::vector<uint8_t>& b) { Put(n, b); });
    _NewMatchInfo& info = m.device()->m_NewMatchInfo;
    info.nTeamID[0] = 7, info.nTeamID[1] = 9;
    info.nKit[0] = 0, info.nKit[1] = 1;
    info.nUnset0 = 0, info.nUnset1 = 3;
    anim()->LoadKitParts();
    struct Case {
        int team, slot, skin, hair, style;
    };
    // The cases cover an outfield player with hair, hair style 2 that shows none, the goalkeeper
    // in his own kit, and skin 3 with hair 4, which lie past the pictures written and leave the
    // ground bare.
    for (const Case& c : {Case{0, 5, 1, 0, 1}, Case{1, 9, 2, 3, 2}, Case{0, 0, 0, 1, 0}, Case{1, 3, 3, 4, 1}}) {
        CPlayer& p = m.teams()->m_Team[c.team].m_Players[c.slot];
        ASSERT_NE(p.m_pDataBase, nullptr);
        // A reference to the player's own record, so the looks set here are the ones that the
        // composing reads.
        _PlayerDataBase& r = *p.m_pDataBase;
        r.m_nAbilities[9] = static_cast<uint8_t>(c.skin);
        r.m_nAbilities[10] = static_cast<uint8_t>(c.hair);
        r.m_nAbilities[11] = static_cast<uint8_t>(c.style);
        std::vector<uint16_t> got(256 * 256);
        anim()->ComposePlayerTexture(p, c.team, got.data());
        const int member = p.m_pMyTeam->GetSquadMember(c.slot);
        // A shirt number is the squad place plus one. Places outside 0 to 24 give 0, for which no
        // number is expected.
        const int shirt = member >= 0 && member < 25 ? member + 1 : 0;
        int mismatches = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                // The grey ground, expected wherever no picture covers the texture.
                uint16_t want = 0x8410;
                // The 256 x 256 texture has the kit in its left 180 columns. In the 76 to the
                // right the shoes take the top 49 rows and skin and hair the 207 below them.
                if (x >= 180) {
                    if (y < 49)
                        want = k.shoe[p.GetPlayerShooeStyle()][y * 76 + (x - 180)];
                    else if (y < 256) {
                        if (c.skin < 3) want = k.skin[c.skin][(y - 49) * 76 + (x - 180)];
                        const bool hair = c.hair < 4 && c.style != 2 && y - 49 < 30 && x - 180 >= 10 && x - 180 < 66;
                        if (hair) want = k.hairColour565;
                    }
                } else {
                    want = c.slot == 0 ? k.keeper[y * 180 + x] : k.kit[c.team][y * 180 + x];
                    // Position within the number, whose top left corner is at 140, 100. At 141,
                    // 100 the sum is 1, which is odd, so white is expected; at 140, 100 it is 0
                    // and the kit shows.
                    const int nx = x - (144 - 4), ny = y - (106 - 6);
                    if (shirt && nx >= 0 && nx < 8 && ny >= 0 && ny < 12 && (nx + ny) % 2) want = 0xFFFF;
                }
                // Each wrong pixel is counted, but only the first five are printed, so that a
                // shifted picture does not flood the output.
                if (got[y * 256 + x] != want && mismatches++ < 5)
                    ADD_FAILURE() << "team " << c.team << " slot " << c.slot << " at " << x << "," << y << ": "
                                  << std::hex << got[y * 256 + x] << " want " << want;
            }
        EXPECT_EQ(mismatches, 0) << "team " << c.team << " slot " << c.slot;
    }
    anim()->FreeKitParts();
}

TEST_F(Renderer, KitsBuiltAgainOnlyWhenTheirLookChanged) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    if (!s.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    WriteKitPictures([this](const std::string& n, const std::vector<uint8_t>& b) { Put(n, b); });
    _NewMatchInfo& info = m.device()->m_NewMatchInfo;
    info.nTeamID[0] = 7, info.nTeamID[1] = 9;
    info.nKit[0] = 0, info.nKit[1] = 1;
    info.nUnset0 = 0, info.nUnset1 = 3;
    // A texture built again is a new one: the mark on the old one is gone with it.
    auto mark = [this] {
        for (CPlayer* p : Players())
            if (p->m_Anim.pKitTexture) p->m_Anim.pKitTexture->m_szName[0] = '*';
    };
    auto marked = [this] {
        int n = 0;
        for (CPlayer* p : Players()) {
            EXPECT_NE(p->m_Anim.pKitTexture, nullptr);
            // Counts the textures that lived through the last build; a player without any texture
            // is reported as a failure.
            if (p->m_Anim.pKitTexture && p->m_Anim.pKitTexture->m_szName[0] == '*') ++n;
        }
        return n;
    };
    const int all = static_cast<int>(Players().size());
    anim()->BuildPlayerTexture();
    mark();
    anim()->BuildPlayerTexture();  // as each switch of the highlights does
    EXPECT_EQ(marked(), all);

    // The player whose skin is changed in the first case.
    CPlayer& p = m.teams()->m_Team[1].m_Players[4];
    ASSERT_NE(p.m_pDataBase, nullptr);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes are not undone, so each case starts from the look that the one before it left.
    const Case cases[] = {
        {"skin", [&] { p.m_pDataBase->m_nAbilities[9] ^= 1; }},
        {"keeper kit", [&] { info.nUnset1 = 4; }},
        {"away kit", [&] { info.nKit[1] = 0; }},
        {"textures released", [&] { anim()->ReleaseMeshAndTex(); }},
    };
    for (const Case& c : cases) {
        mark();
        c.change();
        anim()->BuildPlayerTexture();
        // No mark may be left at all: a change to one player's skin or to one team's kit builds
        // the textures of all players again.
        EXPECT_EQ(marked(), 0) << c.what;
        // Marked and built once more without a change, to show that the new look has been
        // remembered and is not built again on each call.
        mark();
        anim()->BuildPlayerTexture();
        EXPECT_EQ(marked(), all) << c.what;
    }
}

TEST_F(Renderer, MissingFilesLeaveThingsUndrawn) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    if (!s.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    // Counts the calls that report more to do; the limit of 100 keeps a load that never finishes
    // from hanging the test.
    int steps = 0;
    while (anim()->LoadMeshAndTexture(nullptr) != 0 && steps < 100) ++steps;
    EXPECT_EQ(steps, 7 + 20);  // seven steps, then the cache two actions a call
    EXPECT_EQ(anim()->m_pPlayerMesh[0], nullptr);
    EXPECT_EQ(anim()->m_pBallMesh, nullptr);
    EXPECT_EQ(anim()->m_pRingTexture, nullptr);
    // Every player still gets a kit texture (of the grey ground).
    for (CPlayer* p : Players()) EXPECT_NE(p->m_Anim.pKitTexture, nullptr);
    LookFrom(M3DXVector3(0, 1000, 4000), M3DXVector3(0, 0, 0));
    // The referee is switched on so that the drawing goes through him as well while his files are
    // missing.
    m.teams()->EnableReferee(1);
    s.Clear(0, 0, 0);
    anim()->RenderAll(1);  // nothing to draw, nothing dereferenced
    ASSERT_TRUE(s.Read());
    anim()->ReleaseMeshAndTex();
    for (CPlayer* p : Players()) EXPECT_EQ(p->m_Anim.pKitTexture, nullptr);
    // The release also sets the load back to its first step, so that a later load starts from the
    // beginning.
    EXPECT_EQ(anim()->GetLoadStep(), 0);
}

}  // namespace
