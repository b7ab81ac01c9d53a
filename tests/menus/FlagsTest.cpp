// The flags and side utilities of the menus: which sheet and cell a flag comes from, the area of a
// team, the boots of a player model, and a name scrolling through its box.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "../sprites/RecordingGraphics.h"
#include "HeadlessGame.h"
#include "MenuWorld.h"
#include "SampleContent.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "host/Host.h"
#include "system/Font.h"
#include "system/GLImage.h"

using kvtest::MenuWorld;

namespace {

// Gives the factory two separate sheet images and a shadow, so a test can tell from a region's
// image pointer which one was drawn.
struct Sheets {
    MenuWorld w;
    CGLImage shadow;
    CImage* flags;
    CImage* cups;
    Sheets() {
        flags = w.factory->m_pFlagImages[CMenuFactory::FLAG_SHEET] = new CGLImage();
        cups = w.factory->m_pFlagImages[CMenuFactory::CUP_SHEET] = new CGLImage();
        w.factory->m_pShadowImage = &shadow;
    }
};

// The cases fit sheets nine cells wide. Flags 0 to 68 count from the start of the flag sheet; from
// 69 on, 69 is taken off and the cup sheet is used: 198 - 69 = 129 = 14 * 9 + 3, so column 3, row
// 14.
TEST(Flags, EachFlagComesFromItsSheetAndCell) {
    struct Case {
        int flag;
        bool cupSheet;
        int column, row;
    };
    // The undetermined team (-1) takes the flag sheet's cell (3, 14): the cup sheet's is team 198's.
    const Case cases[] = {{-1, false, 3, 14}, {0, false, 0, 0},   {68, false, 5, 7},  {69, true, 0, 0},
                          {198, true, 3, 14}, {246, true, 6, 19}, {247, true, 7, 19}, {248, true, 8, 19},
                          {250, true, 1, 20}, {245, true, 5, 19}};
    for (const Case& c : cases) {
        Sheets s;
        kvtest::RecordingGraphics g;
        s.w.factory->DrawFlag(&g, c.flag, 100, 50);
        ASSERT_EQ(g.regions.size(), 2u) << c.flag;
        // The shadow is drawn first so that the flag covers it, and lies two pixels up and left of
        // the flag's place: 100 - 2 and 50 - 2.
        const kvtest::DrawnRegion& shadow = g.regions[0];
        EXPECT_EQ(shadow.image, &s.shadow);
        EXPECT_EQ(shadow.sx, 200);
        EXPECT_EQ(shadow.sy, 5);
        EXPECT_EQ(shadow.x, 98);
        EXPECT_EQ(shadow.y, 48);
        const kvtest::DrawnRegion& flag = g.regions[1];
        EXPECT_EQ(flag.image, c.cupSheet ? s.cups : s.flags) << c.flag;
        // Cells lie 48 by 33 pixels apart, and 47 by 32 are drawn from one pixel in, which leaves
        // out a line between neighbours. Team 198 starts at 48 * 3 + 1 = 145 and 33 * 14 + 1 =
        // 463.
        EXPECT_EQ(flag.sx, 48 * c.column + 1) << c.flag;
        EXPECT_EQ(flag.sy, 33 * c.row + 1) << c.flag;
        EXPECT_EQ(flag.w, 47);
        EXPECT_EQ(flag.h, 32);
        EXPECT_EQ(flag.x, 100);
        EXPECT_EQ(flag.y, 50);
    }
}

TEST(Flags, ATeamsAreaAndIndexAndTheUnlockedTeams) {
    struct Case {
        int team, area, index;
    };
    // 39 and 40 lie on either side of an area's border, as 68 and 69 do. 246 and 248 continue area
    // 4 after 68, whose index is 8, with 9 and 11. The ids 300 and -5 are out of range and give 0
    // for both.
    const Case cases[] = {{0, 0, 0},     {39, 1, 7},  {40, 2, 0},   {68, 4, 8},  {69, 5, 0},
                          {245, 13, 22}, {246, 4, 9}, {248, 4, 11}, {300, 0, 0}, {-5, 0, 0}};
    for (const Case& c : cases) {
        // -7 is no valid answer, so an id that leaves an output unwritten is caught.
        int area = -7, index = -7;
        EXPECT_EQ(CMenuFactory::GetAreaIndexByTeamID(c.team, area, index), c.area) << c.team;
        EXPECT_EQ(area, c.area) << c.team;
        EXPECT_EQ(index, c.index) << c.team;
    }
}

class UnlockedFlags : public kvtest::SampleContent {
protected:
    void SetUp() override {
        SampleContent::SetUp();
        host::GetConfig().homeDir = kvtest::FreshHome();
        m_pStore.reset(new CTournament());
    }
    void TearDown() override {
        m_pStore.reset();
        SampleContent::TearDown();
    }
    std::unique_ptr<CTournament> m_pStore;
};

TEST_F(UnlockedFlags, AreaFourShowsTheUnlockedTeamsAndACountAboveThreeIsThree) {
    EXPECT_EQ(CMenuFactory::UnlockedTeams(), 0);
    // UnlockedTeams() is static and is not handed the store, yet it answers from the count set
    // here: 5 is cut to 3, and -2 below is raised to 0.
    m_pStore->UnlockNewTeam(5);
    EXPECT_EQ(CMenuFactory::UnlockedTeams(), 3);
    m_pStore->UnlockNewTeam(-2);
    EXPECT_EQ(CMenuFactory::UnlockedTeams(), 0);
    m_pStore->UnlockNewTeam(2);
    Sheets s;
    kvtest::RecordingGraphics g;
    // Positions 9 and 10 of area 4 are teams 246 and 247; 247 - 69 = 178 = 19 * 9 + 7, hence
    // column 7, row 19.
    s.w.factory->DrawFlag(&g, 4, 10, 0, 0, 0xFF999999u);  // position 10 of area 4: team 247
    ASSERT_EQ(g.regions.size(), 2u);
    EXPECT_EQ(g.regions[1].image, s.cups);
    EXPECT_EQ(g.regions[1].sx, 48 * 7 + 1);
    EXPECT_EQ(g.regions[1].sy, 33 * 19 + 1);
    EXPECT_EQ(g.regions[1].color, 0xFF999999u);  // the colour tints the flag
    g.regions.clear();
    s.w.factory->DrawFlag(&g, -1, 3, 0, 0, 0xFFFFFFFFu);
    EXPECT_EQ(g.regions[1].image, s.flags);
}

TEST(Flags, TheBootsFollowTheFirstRuleThatHolds) {
    struct Case {
        const char* name;
        int ability1, ability2, ability5, ability6, ability7, ability8, skill;
        int style;
    };
    // 90 is enough for an ability to count: the ability 6 case has exactly 90, while 89 in the six
    // listed abilities gives style 0.
    const Case cases[] = {
        {"both a fast shooter and a striker: the first rule", 99, 0, 0, 0, 0, 95, 0, 1},
        {"skill 5", 0, 0, 0, 0, 0, 0, 5, 1},
        {"ability 5", 0, 0, 92, 0, 0, 0, 0, 4},
        {"skill 1", 0, 0, 0, 0, 0, 0, 1, 4},
        {"ability 6", 0, 0, 0, 90, 0, 0, 0, 3},
        {"skill 6", 0, 0, 0, 0, 0, 0, 6, 3},
        {"ability 2", 0, 91, 0, 0, 0, 0, 0, 2},
        {"skill 8", 0, 0, 0, 0, 0, 0, 8, 2},
        {"below 90 everywhere", 89, 89, 89, 89, 89, 89, 0, 0},
        {"skill 4 alone", 0, 0, 0, 0, 0, 0, 4, 0},
    };
    for (const Case& c : cases) {
        _PlayerDataBase r = {};
        r.m_nPlayerID = 7;
        // The table counts abilities and skills from 1 while the record's arrays start at 0, so
        // ability 5 goes to entry 4; a skill of 0 sets none.
        r.m_nAbilities[0] = static_cast<uint8_t>(c.ability1);
        r.m_nAbilities[1] = static_cast<uint8_t>(c.ability2);
        r.m_nAbilities[4] = static_cast<uint8_t>(c.ability5);
        r.m_nAbilities[5] = static_cast<uint8_t>(c.ability6);
        r.m_nAbilities[6] = static_cast<uint8_t>(c.ability7);
        r.m_nAbilities[7] = static_cast<uint8_t>(c.ability8);
        if (c.skill) r.m_nSkills[c.skill - 1] = 1;
        EXPECT_EQ(CMenuFactory::GetPlayerShooeStyle(&r), c.style) << c.name;
    }
}

class ScrollingName : public kvtest::SampleTexts {};

TEST_F(ScrollingName, AShortNameStandsStillAndALongOneRunsThroughTheBoxAndStartsAgain) {
    m_Game.InitFont();
    MenuWorld w;
    w.factory->m_pGame = &m_Game;
    kvtest::RecordingGraphics g;
    CFont* font = m_Game.GetFont(1);
    ASSERT_NE(font, nullptr);
    font->UpdateStringSize("Ab", false);
    const int shortW = font->GetStringWidth();
    w.factory->DrawScrollingName(&g, "Ab", 100, 50, 120, 15, 1, 0xFF00FF00u, ANCHOR_HCENTER, false, 0);
    ASSERT_FALSE(g.regions.empty());
    const int first = g.regions.front().x;
    // The box's centre is 100 + 120 / 2 = 160, and half the text's width is taken off, with two
    // pixels of tolerance.
    EXPECT_NEAR(first, 160 - shortW / 2, 2);
    g.regions.clear();
    w.factory->DrawScrollingName(&g, "Ab", 100, 50, 120, 15, 1, 0xFF00FF00u, ANCHOR_HCENTER, false, 0);
    EXPECT_EQ(g.regions.front().x, first);
    EXPECT_EQ(w.factory->m_nScrollPos[0], 0);

    const std::string name = "Northgate Athletic Football Club";
    font->UpdateStringSize(name.c_str(), false);
    const int longW = font->GetStringWidth();
    ASSERT_GT(longW, 60);
    std::vector<int> xs;
    // A full run is the box's 60 pixels plus the text's width at one pixel a call, so the jump
    // back shows at index 61 + longW; the three extra calls make sure xs reaches it.
    for (int call = 0; call < 60 + longW + 3; ++call) {
        g.regions.clear();
        w.factory->DrawScrollingName(&g, name.c_str(), 100, 50, 60, 15, 1, 0xFF00FF00u, ANCHOR_LEFT, true, 0);
        // A call that draws no region counts as the name standing at the box's right edge.
        xs.push_back(g.regions.empty() ? 100 + 60 : g.regions.front().x);
    }
    EXPECT_EQ(w.factory->m_nScrollPos[0], 0);                // the second position runs alone
    EXPECT_EQ(xs[1] - xs[0], -1);                            // a pixel a call, leftwards
    EXPECT_EQ(xs[61 + longW] - xs[60 + longW], 60 + longW);  // and back to the start past the box
}

}  // namespace
