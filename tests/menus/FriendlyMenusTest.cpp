// The road to a friendly match: team selection, stadium, settings, kits and the start menu, each
// writing its part of the next match's set-up, over the built sample content and a real match device.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include "HeadlessGame.h"
#include "SampleContent.h"
#include "ScriptedRandom.h"
#include "game/MatchFrame.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/prepare/Octagon.h"
#include "game/menu_iphone/prepare/SelectStadiumMenu.h"
#include "game/menu_iphone/prepare/SettingMenu.h"
#include "game/menu_iphone/prepare/StartMatchMenu.h"
#include "game/menu_iphone/prepare/StripSelectionMenu.h"
#include "game/menu_iphone/prepare/TeamSelectionMenu.h"
#include "host/Host.h"
#include "system/TouchScreen.h"
#include "system/Touchpad.h"

using F = CMenuFactory;

namespace {

// Every test gets a fresh menu world: sample texts from the base, a home directory of its own, a
// tournament store, a stepped-up AI manager and a factory with its menus loaded. The tests drive
// the menus by direct calls or touch frames and then look at shared places such as the match
// record, the team manager's teams and the factory's current menu.
class Friendly : public kvtest::SampleTexts {
protected:
    // The order matters. The base and the fresh home come first, the AI manager is stepped until
    // it reports 0, and the factory is built last, from a game that already has its manager and
    // touch objects. LoadMenus is likewise repeated until it returns 0, so a test begins with the
    // loading finished.
    void SetUp() override {
        SampleTexts::SetUp();
        host::GetConfig().homeDir = kvtest::FreshHome();
        m_pStore.reset(new CTournament());
        m_Game.m_pAIManager = new CAIManager();
        while (m_Game.m_pAIManager->InitializeAIManagerByStep(nullptr) != 0) {
        }
        m_Game.m_pTouchScreen = new CTouchScreen(&m_Game);
        m_Game.m_pTouchpad = new CTouchpad();
        m_Game.m_pMenuFactory = factory = new CMenuFactory(&m_Game, nullptr);
        m_Game.m_nCurrentState = CGameState::GS_MENU;
        while (factory->LoadMenus(-1) != 0) {
        }
    }
    // The store goes before the base tears down, the reverse of the order in which they were set
    // up.
    void TearDown() override {
        m_pStore.reset();
        SampleTexts::TearDown();
    }
    // Writes the previous menu straight into the factory before the change, because some menus
    // decide on entry by where they were entered from: the start menu keeps the mentality from
    // MENU_FORMATION and resets it from MENU_STRIP_SELECTION. The cast is unchecked, so M must be
    // the class behind id. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    template <class M>
    M* Open(int id, int from = F::MENU_NEW_MAIN) {
        factory->m_nCurMenu = static_cast<unsigned char>(from);
        factory->ChangeMenu(id, 0, 0);
        EXPECT_EQ(factory->m_nCurMenu, id);
        return static_cast<M*>(factory->GetCurrentMenu());
    }
    // A reference into the device, not a copy, so a check after GoNext reads what the menu has
    // just written, and a test can also plant team ids through it.
    _NewMatchInfo& Info() { return m_Game.GetAIManager()->GetDevice()->m_NewMatchInfo; }
    CTeamManager* Teams() { return m_Game.GetAIManager()->GetTeamManager(); }
    // One frame of touch: the pad takes the finger first, then the menu updates. Swapped, the menu
    // would run before the pad knew this frame's finger.
    void Frame(CMenu* m, int x, int y, bool down) {
        m_Game.m_pTouchpad->Update(static_cast<float>(x), static_cast<float>(y), down);
        m->Update();
    }

    std::unique_ptr<CTournament> m_pStore;
    // The same object as the game's m_pMenuFactory, kept here for short access; the fixture does
    // not delete it.
    CMenuFactory* factory = nullptr;
};

// One rating goes in on all eight axes, so one number for each kind of vertex is enough to check
// the shape. From 50 to 100 the diagonal offset grows from 9 to 26 and the straight one from 12 to
// 36, by 17 against 24; a single point more, 51, does not show yet.
TEST(Octagon, EachAxisGrowsFromItsMinimumWithTheRating) {
    struct Case {
        int rating, diagonal, axis;
    };
    // Ratings below 50 count as 50; the diagonals and the straight axes grow at their own rates.
    const Case cases[] = {{10, 9, 12}, {50, 9, 12}, {51, 9, 12}, {95, 24, 34}, {100, 26, 36}};
    for (const Case& c : cases) {
        int values[8];
        for (int& v : values) v = c.rating;
        COctagon o;
        o.Init(values);
        // Init raises low ratings in the caller's own array: 10 goes in and 50 comes back. A
        // caller that needs the raw rating afterwards has to keep a copy.
        EXPECT_EQ(values[0], c.rating < 50 ? 50 : c.rating);
        EXPECT_EQ(o.m_nVertex[0][0], -c.diagonal) << c.rating;
        EXPECT_EQ(o.m_nVertex[2][1], -c.diagonal) << c.rating;
        EXPECT_EQ(o.m_nVertex[1][0], 1) << "the top vertex stands a pixel right";
        EXPECT_EQ(o.m_nVertex[1][1], -c.axis) << c.rating;
        EXPECT_EQ(o.m_nVertex[3][0], c.axis) << c.rating;
        EXPECT_EQ(o.m_nVertex[5][0], 0);
        // Nine points are stored for eight corners. The last repeats the first, so the outline
        // closes when the points are joined in order.
        EXPECT_EQ(o.m_nVertex[8][0], o.m_nVertex[0][0]);
        EXPECT_EQ(o.m_nVertex[8][1], o.m_nVertex[0][1]);
    }
}

// Goes from area and index to a team id and back, for zero to three unlocked teams. The ids found
// are distinct, number 246 plus the unlocked ones and end at 245 plus them, so with ids from 0 up
// there is no gap. With two unlocked that makes 248 teams, 0 to 247.
TEST(TeamSelection, EveryTeamIdHasOneAreaAndIndexWithTheUnlockedTeamsAtAreaFoursEnd) {
    for (int unlocked = 0; unlocked <= 3; ++unlocked) {
        std::set<int> seen;
        for (int area = 0; area < CTeamSelectionMenu::AREAS; ++area)
            for (int i = 0; i < CTeamSelectionMenu::AreaCount(area, unlocked); ++i) {
                TeamValue v;
                v.nArea = area;
                v.nIndex = i;
                CTeamSelectionMenu::UpdateTeamValueByArea(v, unlocked);
                // The second member of insert's result is false when the id was there already,
                // which catches two places claiming the same team.
                EXPECT_TRUE(seen.insert(v.nTeamID).second) << "team " << v.nTeamID << " twice";
                TeamValue back;
                back.nTeamID = v.nTeamID;
                CTeamSelectionMenu::UpdateTeamValueByTeam(back, unlocked);
                EXPECT_EQ(back.nArea, area) << v.nTeamID;
                EXPECT_EQ(back.nIndex, i) << v.nTeamID;
            }
        EXPECT_EQ(static_cast<int>(seen.size()), 246 + unlocked);
        EXPECT_EQ(*seen.rbegin(), 245 + unlocked);
        // Area 4 takes all the growth, from 9 teams to 12, so the other areas together stay at 237
        // whatever is unlocked.
        EXPECT_EQ(CTeamSelectionMenu::AreaCount(4, unlocked), 9 + unlocked);
    }
}

// One menu serves both choices. GoNext moves from the home step to the away step without changing
// the menu, so GoBack has two meanings: on the away step it returns to the home step, on the home
// step it leaves for the main menu.
TEST_F(Friendly, TheAwayStepStartsOnAnotherTeamAndBackReturnsToTheHomeStep) {
    CTeamSelectionMenu* m = Open<CTeamSelectionMenu>(F::MENU_TEAM_SELECTION);
    EXPECT_EQ(m->m_nStep, CTeamSelectionMenu::STEP_HOME);
    EXPECT_EQ(m->GetCurTeamValue().nArea, 0);
    EXPECT_EQ(m->GetCurTeamValue().nIndex, 12);
    const int home = m->GetCurTeamValue().nTeamID;
    m->GoNext();
    EXPECT_EQ(m->m_nStep, CTeamSelectionMenu::STEP_AWAY);
    // GetCurTeamValue follows the step in progress, so during the away step the home choice has to
    // be read through GetMyTeamValue.
    EXPECT_EQ(m->GetMyTeamValue().nTeamID, home);
    EXPECT_NE(m->GetCurTeamValue().nTeamID, home);
    m->GoBack();
    EXPECT_EQ(m->m_nStep, CTeamSelectionMenu::STEP_HOME);
    EXPECT_EQ(m->GetCurTeamValue().nTeamID, home);
    EXPECT_EQ(factory->m_nCurMenu, F::MENU_TEAM_SELECTION);
    m->GoBack();
    EXPECT_EQ(factory->m_nCurMenu, F::MENU_NEW_MAIN);
}

// Each GoNext both stores its menu's choices and opens the next menu. The menu id is asserted
// before the next cast, because static_cast would accept another menu's object and the calls on it
// would be undefined.
TEST_F(Friendly, TheWholeRoadWritesTheSetUpAndReachesTheStartMenu) {
    kvtest::ScriptedRandom random;
    // The road may draw random numbers that this test does not pin down, so nothing is planned and
    // draws beyond the plan are allowed.
    random.AllowMore();
    CTeamSelectionMenu* teams = Open<CTeamSelectionMenu>(F::MENU_TEAM_SELECTION);
    const int home = teams->GetCurTeamValue().nTeamID;
    teams->GoNext();
    const int away = teams->GetCurTeamValue().nTeamID;
    teams->GoNext();
    ASSERT_EQ(factory->m_nCurMenu, F::MENU_SELECT_STADIUM);
    EXPECT_EQ(Info().nTeamID[0], home);
    EXPECT_EQ(Info().nTeamID[1], away);
    // The factory keeps the ids one higher than the match record: team 5 is 5 in nTeamID and 6 in
    // m_nTeam. Mixing the two would pick the neighbouring team.
    EXPECT_EQ(factory->m_nTeam[0], home + 1);
    EXPECT_EQ(factory->m_nTeam[1], away + 1);

    auto* stadium = static_cast<CSelectStadiumMenu*>(factory->GetCurrentMenu());
    stadium->OnItemMoveDown();  // from the random entry to stadium 12
    stadium->m_nCurItem = CSelectStadiumMenu::ITEM_TIME;
    stadium->OnItemMoveRight();  // time choice 2: the second time
    stadium->GoNext();
    ASSERT_EQ(factory->m_nCurMenu, F::MENU_SETTING);
    EXPECT_EQ(Info().nStadium, 12);
    EXPECT_EQ(Info().nWeather, 0) << "the covered stadium has no weather";
    // The menu's choice 0 stands for a random time, so the real times start at 1 there but at 0 in
    // the match record: choice 2 is stored as 1.
    EXPECT_EQ(Info().nDayNight, 1);

    auto* settings = static_cast<CSettingMenu*>(factory->GetCurrentMenu());
    // The values are set directly, since the subject here is how GoNext translates them. They are
    // positions in a list, and several differ from what is stored.
    settings->m_nValue[CSettingMenu::SET_LENGTH] = 2;
    settings->m_nValue[CSettingMenu::SET_DIFFICULTY] = 3;
    settings->m_nValue[CSettingMenu::SET_HIGHLIGHTS] = 1;
    settings->m_nValue[CSettingMenu::SET_HOME_MORALE] = 1;
    settings->m_nValue[CSettingMenu::SET_AWAY_MORALE] = 5;
    settings->m_nValue[CSettingMenu::SET_AUTO_LINEUP] = 2;
    settings->m_nValue[CSettingMenu::SET_BALL] = 7;
    settings->m_nValue[CSettingMenu::SET_EXTRA_TIME] = 2;
    settings->m_nValue[CSettingMenu::SET_SHOOT_OUT] = 1;
    settings->m_nValue[CSettingMenu::SET_SUBSTITUTIONS] = 2;
    settings->m_nValue[CSettingMenu::SET_SWITCHING] = 1;
    settings->GoNext();
    ASSERT_EQ(factory->m_nCurMenu, F::MENU_STRIP_SELECTION);
    EXPECT_EQ(Info().nTimeType, 2);
    EXPECT_EQ(Info().nDifficulty, 3);
    EXPECT_EQ(Info().nBallType, 7);
    EXPECT_EQ(Info().nMatchType, 2);
    // Position 2 of the setting stands for five substitutions; the position itself is not what the
    // match reads.
    EXPECT_EQ(Info().nSubstitutions, 5);
    // Line-up value 2 turns the automatic choice on for the away side alone.
    EXPECT_EQ(Info().bAutoLineUp[0], 0);
    EXPECT_EQ(Info().bAutoLineUp[1], 1);
    EXPECT_EQ(Teams()->m_ShareStatus.bShootOutOption, 1);
    EXPECT_EQ(m_Game.GetMatchPlayerSwitch(), 1);
    // This option is stored the other way round: position 1 clears the flag.
    EXPECT_EQ(m_Game.m_bHalfTimeHighlights, 0);
    EXPECT_EQ(Info().nWind, kWindTemp[0][0]);
    EXPECT_EQ(Info().nTemperature, kWindTemp[0][2]);
    // Morale setting 1 becomes condition 4 and setting 5 becomes 0, that is 5 minus the setting.
    // The value lands both in the match record and in the team's own m_Condition, and the two have
    // to agree.
    for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) {
        EXPECT_EQ(Info().Squad[0][i].nCondition, 4);
        EXPECT_EQ(Info().Squad[1][i].nCondition, 0);
        EXPECT_EQ(Teams()->m_Team[0].m_Condition[i][0], 4);
    }

    auto* kits = static_cast<CStripSelectionMenu*>(factory->GetCurrentMenu());
    EXPECT_EQ(kits->m_nCombination, 0);
    kits->OnItemMoveDown();  // the away side in its second kit
    kits->GoNext();
    ASSERT_EQ(factory->m_nCurMenu, F::MENU_START_MATCH);
    EXPECT_EQ(Info().nKit[0], 0);
    EXPECT_EQ(Info().nKit[1], 1);

    auto* start = static_cast<CStartMatchMenu*>(factory->GetCurrentMenu());
    EXPECT_EQ(start->m_nCurItem, -1);
    EXPECT_EQ(start->m_bBannedStarter, 0);
    EXPECT_EQ(Teams()->m_Team[0].m_nTeamID, home);
    EXPECT_EQ(Teams()->m_Team[1].m_nTeamID, away);
    // The home side had its automatic line-up off, so its squad keeps the original order, entry i
    // holding member i.
    for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) EXPECT_EQ(Info().Squad[0][i].nMember, i);
    // The away side picks its own eleven (its automatic line-up is on), once.
    EXPECT_EQ(Info().bAutoLineUp[1], 0);
}

// A choice of 0 means random for weather and time; for the stadium it is the cursor on the random
// entry. A planned draw reads low, high, result. The second case draws weather 1 for stadium 12
// and still stores 0: the draw is made and then dropped, so the number of draws stays three for
// the covered stadium too.
TEST_F(Friendly, TheStadiumsRandomChoicesDrawInOrderAndTheCoveredStadiumStaysDry) {
    struct Case {
        int stadiumDraw, weatherDraw, timeDraw;
        int weather;
    };
    const Case cases[] = {{0, 2, 1, 2}, {12, 1, 0, 0}, {7, 0, 1, 0}};
    for (const Case& c : cases) {
        auto* m = Open<CSelectStadiumMenu>(F::MENU_SELECT_STADIUM);
        // The time choice starts at 1 on a first entry, so the random choices are set by hand
        // after Open.
        m->m_nWeatherChoice = 0;
        m->m_nTimeChoice = 0;
        ASSERT_EQ(m->m_nCursor, CSelectStadiumMenu::RANDOM_STADIUM);
        {
            // The inner scope limits the scripted generator to this one GoNext, so the next case
            // opens its menu and starts its own plan without this one.
            kvtest::ScriptedRandom random({{0, 12, c.stadiumDraw}, {0, 2, c.weatherDraw}, {0, 1, c.timeDraw}});
            m->GoNext();
        }
        EXPECT_EQ(Info().nStadium, c.stadiumDraw);
        EXPECT_EQ(Info().nWeather, c.weather);
        EXPECT_EQ(Info().nDayNight, c.timeDraw);
    }
}

TEST_F(Friendly, TheStadiumWheelFollowsADragAndAFlingAndSettlesInItsPlace) {
    auto* m = Open<CSelectStadiumMenu>(F::MENU_SELECT_STADIUM);
    // A slow drag upwards: a stadium for every 49 pixels, then back to the place.
    Frame(m, 150, 200, true);
    // Eleven moves of 10 pixels make 110: two steps of 49 and 12 pixels over, which the release
    // takes back to 0.
    for (int y = 190; y >= 90; y -= 10) Frame(m, 150, y, true);
    Frame(m, 150, 90, false);
    EXPECT_EQ(m->m_nCursor, 1) << "two steps up from the random entry wrap to 1";
    EXPECT_EQ(m->m_nOffset, 0);
    EXPECT_EQ(m->m_bFling, 0);
    // A quick flick downwards: a step while the finger jumps, two more by the fling, then the wheel
    // settles a pixel a frame.
    Frame(m, 150, 100, true);
    // The finger jumps 150 pixels in one frame, enough for three steps of 49, yet the jump itself
    // counts as one.
    Frame(m, 150, 250, true);
    Frame(m, 150, 250, false);
    EXPECT_EQ(m->m_bFling, 1);
    // The limit of 200 frames makes a wheel that keeps turning fail at the next check instead of
    // hanging the test.
    for (int i = 0; i < 200 && m->m_bFling; ++i) Frame(m, 150, 250, false);
    EXPECT_EQ(m->m_bFling, 0);
    EXPECT_EQ(m->m_nOffset, 0);
    // The way goes 1, 0, random, 12. Since 1 - 3 is negative and C++ keeps the sign in a
    // remainder, STADIUMS is added before the modulo.
    EXPECT_EQ(m->m_nCursor, (1 - 3 + CSelectStadiumMenu::STADIUMS) % CSelectStadiumMenu::STADIUMS);
}

// Settings 1 to 5 give the whole squad 5 minus the setting. Setting 0 draws once per player from 0
// to 4 in squad order, so the planned results 0, 1, 2, 3, 4, 0 and so on must come back at the
// same places.
TEST_F(Friendly, MoraleIsFixedByTheSettingOrDrawnForEachPlayer) {
    auto* m = Open<CSettingMenu>(F::MENU_SETTING);
    struct Case {
        int value, morale;  // morale -1: each player's own draw
    };
    const Case cases[] = {{1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}, {0, -1}};
    for (const Case& c : cases) {
        kvtest::ScriptedRandom random;
        if (c.morale < 0)
            for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) random.Plan(0, 4, i % 5);
        m->ApplyMorale(1, c.value);
        for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) {
            const int want = c.morale < 0 ? i % 5 : c.morale;
            EXPECT_EQ(Info().Squad[1][i].nCondition, want) << c.value << " " << i;
            EXPECT_EQ(Teams()->m_Team[1].m_Condition[i][0], want) << c.value << " " << i;
        }
    }
}

// The touch pad and tilt exclude each other through the number of choices in kSettingMenuItems:
// with the pad on, tilt drops from 2 choices to 1 and a move to the right has nowhere to go. That
// table is static and outlives a menu, so the test ends by switching the pad off, which restores
// the 2.
TEST_F(Friendly, WithTheTouchPadOnTiltCannotBeSwitchedOn) {
    CTouchScreen* touch = m_Game.GetTouchScreen();
    // Set before Open, because entering the menu fits tilt's number of choices to the touch pad's
    // state.
    touch->m_bTouchPadMode = false;
    auto* m = Open<CSettingMenu>(F::MENU_SETTING);
    EXPECT_EQ(CSettingMenu::kSettingMenuItems[CSettingMenu::SET_TILT][0], 2);
    m->m_nCurItem = CSettingMenu::SET_TOUCH_PAD;
    m->OnItemMoveRight();
    EXPECT_TRUE(touch->m_bTouchPadMode);
    EXPECT_FALSE(touch->m_bAccControl);
    EXPECT_EQ(CSettingMenu::kSettingMenuItems[CSettingMenu::SET_TILT][0], 1);
    m->m_nCurItem = CSettingMenu::SET_TILT;
    m->OnItemMoveRight();
    EXPECT_EQ(m->m_nValue[CSettingMenu::SET_TILT], 0);
    EXPECT_FALSE(touch->m_bAccControl);
    // Entering again with the touch pad on keeps the one value.
    m = Open<CSettingMenu>(F::MENU_SETTING);
    EXPECT_EQ(CSettingMenu::kSettingMenuItems[CSettingMenu::SET_TILT][0], 1);
    EXPECT_EQ(m->m_nValue[CSettingMenu::SET_TOUCH_PAD], 1);
    m->m_nCurItem = CSettingMenu::SET_TOUCH_PAD;
    m->OnItemMoveLeft();
    EXPECT_FALSE(touch->m_bTouchPadMode);
    EXPECT_EQ(CSettingMenu::kSettingMenuItems[CSettingMenu::SET_TILT][0], 2);
}

// The visible rows are 0 to 12, so twelve steps down from the first reach the last. From there
// down wraps to 0 and up from 0 wraps to 12, both without stopping on 13, and the page follows the
// cursor.
TEST_F(Friendly, TheSettingsCursorPassesTheHiddenRowAndTurnsThePage) {
    auto* m = Open<CSettingMenu>(F::MENU_SETTING);
    for (int i = 0; i < 12; ++i) m->OnItemMoveDown();
    EXPECT_EQ(m->m_nCurItem, 12);
    EXPECT_EQ(m->m_nPage, 1);
    EXPECT_EQ(m->m_nTouchPage, 1);
    m->OnItemMoveDown();
    EXPECT_EQ(m->m_nCurItem, 0) << "setting 13 is never shown";
    EXPECT_EQ(m->m_nPage, 0);
    m->OnItemMoveUp();
    EXPECT_EQ(m->m_nCurItem, 12);
    // Paging down from the second page wraps to the first and puts the cursor on its first row.
    m->OnItemPageDown();
    EXPECT_EQ(m->m_nPage, 0);
    EXPECT_EQ(m->m_nCurItem, 0);
}

// This is a wrap, not a clamp: the wanted values are low plus the non-negative remainder of value
// by high minus low. So 8 in 2 to 9 gives 2 + 8 % 7 = 3, and -3 in -10 to -2 gives -10 + 5 = -5,
// although both were inside the range. Equal bounds leave no span to divide by and give the bound
// itself.
TEST(Settings, WindAndTemperatureAreBroughtIntoTheWeathersRange) {
    struct Case {
        int value, low, high, want;
    };
    const Case cases[] = {{0, 2, 9, 2}, {8, 2, 9, 3}, {-3, -10, -2, -5}, {-1, 0, 5, 4}, {7, 4, 4, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(CSettingMenu::FitIntoRange(c.value, c.low, c.high), c.want) << c.value << " " << c.low;
}

TEST_F(Friendly, OneTeamOnBothSidesStartsInDifferentKits) {
    struct Case {
        int home, away, from;
        int combination;
    };
    const Case cases[] = {{5, 5, F::MENU_SETTING, 2}, {5, 6, F::MENU_SETTING, 0}};
    for (const Case& c : cases) {
        // The ids go into the match record before Open, since the menu compares the two sides on
        // entry.
        Info().nTeamID[0] = static_cast<uint16_t>(c.home);
        Info().nTeamID[1] = static_cast<uint16_t>(c.away);
        auto* m = Open<CStripSelectionMenu>(F::MENU_STRIP_SELECTION, c.from);
        EXPECT_EQ(m->m_nCombination, c.combination);
        EXPECT_EQ(m->m_nKit[0], CStripSelectionMenu::kCombination[c.combination][0]);
        EXPECT_EQ(m->m_nKit[1], CStripSelectionMenu::kCombination[c.combination][1]);
    }
    // Up and down change one side's kit; left and right walk the four combinations.
    auto* m = static_cast<CStripSelectionMenu*>(factory->GetCurrentMenu());
    // The combinations run 0 both first kits, 1 home in its second, 2 away in its second, 3 both
    // second. Up changes the home side, 0 to 1, and down the away side, 1 to 3; right then wraps
    // from 3 to 0.
    m->OnItemMoveUp();
    EXPECT_EQ(m->m_nCombination, 1);
    m->OnItemMoveDown();
    EXPECT_EQ(m->m_nCombination, 3);
    m->OnItemMoveRight();
    EXPECT_EQ(m->m_nCombination, 0);
    m->OnItemMoveLeft();
    EXPECT_EQ(m->m_nCombination, 3);
    // Back from the strategy the choice stays.
    m = Open<CStripSelectionMenu>(F::MENU_STRIP_SELECTION, F::MENU_STRATEGY);
    EXPECT_EQ(m->m_nCombination, 3);
}

// The kits are reached from several modes, so back is chosen by the purpose and the running
// tournament instead of by the previous menu, which Open sets to the main menu in all six cases.
TEST_F(Friendly, TheKitsGoBackToWhereTheRoadCameFrom) {
    struct Case {
        int purpose;
        CL_TYPE type;
        int menu;
    };
    const Case cases[] = {
        {F::PURPOSE_NONE, CL_NONE, F::MENU_SETTING},
        {F::PURPOSE_PENALTY_GAME, CL_NONE, F::MENU_TEAM_SELECTION},
        {F::PURPOSE_NONE, CL_MASTER_LEAGUE, F::MENU_MASTER_LEAGUE},
        {F::PURPOSE_NONE, CL_BECOME_LEGEND, F::MENU_BECOME_LEGEND},
        {F::PURPOSE_NONE, CL_KV_LEAGUE, F::MENU_KVLEAGUE_MAIN},
        {F::PURPOSE_NONE, CL_WORLD_CUP, F::MENU_CUP_LEAGUE_MAIN},
    };
    for (const Case& c : cases) {
        if (c.type != CL_NONE) m_pStore->EnterTournament(c.type);
        auto* m = Open<CStripSelectionMenu>(F::MENU_STRIP_SELECTION);
        // Set after Open, just ahead of GoBack, so that entering the menu cannot disturb the
        // purpose under test.
        factory->m_nPurpose = static_cast<signed char>(c.purpose);
        m->GoBack();
        EXPECT_EQ(factory->m_nCurMenu, c.menu) << c.type;
        if (c.type != CL_NONE) m_pStore->ExitTournament();
    }
}

// Coming back from the formation keeps the player's mentality of 4; coming from the kits counts as
// a new match and sets both teams to 2.
TEST_F(Friendly, TheStartMenuResetsTheMentalityOnlyOnAFreshEntry) {
    for (CTeam& t : Teams()->m_Team) t.SetTeamMentality(4);
    Open<CStartMatchMenu>(F::MENU_START_MATCH, F::MENU_FORMATION);
    EXPECT_EQ(Teams()->m_Team[0].GetTeamMentality(), 4);
    Open<CStartMatchMenu>(F::MENU_START_MATCH, F::MENU_STRIP_SELECTION);
    EXPECT_EQ(Teams()->m_Team[0].GetTeamMentality(), 2);
    EXPECT_EQ(Teams()->m_Team[1].GetTeamMentality(), 2);
    EXPECT_EQ(Teams()->m_ShareStatus.nPeriod, 0);
}

TEST_F(Friendly, ABannedStarterShowsTheWarningAndItsAnswerOpensTheLineUp) {
    auto* m = Open<CStartMatchMenu>(F::MENU_START_MATCH, F::MENU_STRIP_SELECTION);
    // Raised by hand after Open, as entry works the flag out itself and finds no banned starter in
    // the sample squads.
    m->m_bBannedStarter = 1;
    m->m_nCurItem = CStartMatchMenu::ITEM_KICK_OFF;
    m->DoGoNext();
    EXPECT_EQ(m->m_bWarningShown, 1);
    EXPECT_EQ(m->m_nTouchPage, 1);
    EXPECT_EQ(factory->m_nCurMenu, F::MENU_START_MATCH);
    m->m_nCurItem = 1;
    m->OnItemMoveRight();  // right on the warning's back answer
    EXPECT_EQ(factory->m_nCurMenu, F::MENU_START_MATCH);
    EXPECT_EQ(m->m_bWarningShown, 0) << "back shows the menu again";
    m->m_bBannedStarter = 1;
    m->m_nCurItem = CStartMatchMenu::ITEM_KICK_OFF;
    m->DoGoNext();
    // The first call shows the warning and the second answers it, with the cursor left where the
    // warning put it.
    m->DoGoNext();
    EXPECT_EQ(factory->m_nCurMenu, F::MENU_FORMATION);
    // The other items open the line-up and the strategy; back goes to the kits.
    m = Open<CStartMatchMenu>(F::MENU_START_MATCH);
    m->m_nCurItem = CStartMatchMenu::ITEM_STRATEGY;
    m->DoGoNext();
    EXPECT_EQ(factory->m_nCurMenu, F::MENU_STRATEGY);
    m = Open<CStartMatchMenu>(F::MENU_START_MATCH);
    m->GoBack();
    EXPECT_EQ(factory->m_nCurMenu, F::MENU_STRIP_SELECTION);
}

TEST_F(Friendly, ABannedStarterChangesPlacesWithTheSubstituteBehindHim) {
    auto* m = Open<CStartMatchMenu>(F::MENU_START_MATCH);
    CTeam& home = Teams()->m_Team[0];
    // Clears the bans first, so that the two set below are the ones the swap sees.
    for (uint8_t& b : home.m_bBanned) b = 0;
    home.m_bBanned[2] = 1;   // a starter: swapped with entry 13
    home.m_bBanned[15] = 1;  // a substitute: stays
    m->BaLManualSubBan();
    for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) {
        // The expected order is the original with 2 and 13 exchanged. Entry 13 lies eleven places,
        // one full line-up, behind entry 2.
        const int want = i == 2 ? 13 : i == 13 ? 2 : i;
        EXPECT_EQ(Info().Squad[0][i].nMember, want) << i;
        EXPECT_EQ(Info().Squad[1][i].nMember, i) << i;
    }
}

}  // namespace
