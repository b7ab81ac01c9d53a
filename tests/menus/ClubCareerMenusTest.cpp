// The club career's menus: the hub base with its panels (through a small hub of the test's own), the
// club career's hub over a real career, its rules and its promotion screen.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "MenuWorld.h"
#include "ScriptedRandom.h"
#include "StoreMenusFixture.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/DataBaseFormat.h"
#include "game/ai/CupAndLeague/MasterLeague.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/career/CalendarMenu.h"
#include "game/menu_iphone/career/CareerSeasonMenus.h"
#include "game/menu_iphone/career/ComposeMainMenu.h"
#include "game/menu_iphone/career/MasterLeagueMenu.h"
#include "game/menu_iphone/career/SeasonMenus.h"
#include "game/menu_iphone/career/SquadMenus.h"
#include "game/menu_iphone/career/TeamRankMenu.h"
#include "game/menu_iphone/career/TransferMenus.h"
#include "game/menu_iphone/cup/CupLeagueMainMenu.h"
#include "game/menu_iphone/cup/MLCheatMenu.h"

namespace {

using F = CMenuFactory;

// ---- the hub base ----

class TestHub : public CComposeMainMenu {
public:
    // The row count is set here because Load is replaced by a stub and reads no layout.
    explicit TestHub(CMenuFactory* f) : CComposeMainMenu(f) { m_nItemCount = ITEMS; }
    int Load() override { return 1; }
    // Hub and panel write into the same list under different names, so a test can tell who handled
    // a press and in what order.
    void DoGoNext() override { actions.push_back("hub " + std::to_string(m_nCurItem)); }
    void DoDrawItems(CGraphics*) override {}
    void DrawScoreInfo(CGraphics*) override {}
    void DrawNextMatchInfo(CGraphics*) override {}
    void DrawStrikersInfo(CGraphics*) override {}
    void DrawAssistsInfo(CGraphics*) override {}
    void DrawBestplayersInfo(CGraphics*) override {}
    void PlaySfx(int id) override { sounds.push_back(id); }
    // The row has to be set before each press, as GoNext puts the cursor back to -1 afterwards.
    void Press(int row) {
        m_nCurItem = row;
        GoNext();
    }
    using CComposeMainMenu::ScrollZone;
    std::vector<std::string> actions;
    std::vector<int> sounds;
};

class TestPanel : public CMiniMenu {
public:
    // -3 stands for "leave the hub's disabled row alone". Any other value is written after the
    // base constructor has run, and the hub is expected to have its former value back once the
    // panel closes.
    TestPanel(TestHub* hub, const char* name, int disables = -3) : CMiniMenu(hub, nullptr), m_Hub(hub), m_Name(name) {
        // Three texts make four rows on the hub: 0 to 2 belong to the panel and 3 is the way back.
        m_ItemTextIds = {10, 11, 12};
        if (disables != -3) hub->m_nDisabledItem = disables;
    }
    void GoNext(int row) override { m_Hub->actions.push_back(m_Name + " " + std::to_string(row)); }
    TestHub* m_Hub;
    std::string m_Name;
};

class HubBase : public ::testing::Test {
protected:
    // Must stay above hub: members are initialised in the order they are declared, and hub's
    // initializer calls Place on this one.
    kvtest::MenuWorld w;
    TestHub* hub = w.Place(F::MENU_MASTER_LEAGUE, new TestHub(w.factory));
};

// An action leaves the panel open and takes the cursor away; the row after the last text closes
// the panel with the back sound, and the hub's own rows return.
TEST_F(HubBase, APanelActsOnItsRowsAndClosesOnTheRowBelowThem) {
    hub->SetMiniMenu(new TestPanel(hub, "panel"));
    EXPECT_EQ(hub->RowsShown(), 4);
    hub->Press(2);
    EXPECT_EQ(hub->actions, std::vector<std::string>({"panel 2"}));
    EXPECT_EQ(hub->sounds, std::vector<int>({CComposeMainMenu::SFX_ROW}));
    EXPECT_EQ(hub->m_nCurItem, -1);
    ASSERT_NE(hub->m_pMiniMenu, nullptr);
    hub->Press(3);
    EXPECT_EQ(hub->m_pMiniMenu, nullptr);
    EXPECT_EQ(hub->sounds.back(), CComposeMainMenu::SFX_BACK);
    EXPECT_EQ(hub->RowsShown(), CComposeMainMenu::ITEMS);
    EXPECT_EQ(hub->actions.size(), 1u) << "the back row runs no action";
}

// While a sub-menu is open, the outer panel answers with the inner one's texts. Two texts give
// three rows, so row 2 is the way back here, although it would be an action in the outer panel.
TEST_F(HubBase, ANestedPanelClosesFirstAndTakesTheRows) {
    TestPanel* outer = new TestPanel(hub, "outer");
    hub->SetMiniMenu(outer);
    TestPanel* inner = new TestPanel(hub, "inner");
    inner->m_ItemTextIds = {20, 21};
    outer->OpenSubMenu(inner);
    EXPECT_EQ(hub->RowsShown(), 3);
    EXPECT_EQ(outer->StrIds(), std::vector<int>({20, 21}));
    // Row 1 acts in the inner panel and row 2 closes it. The outer panel has its four rows again,
    // so the next close is row 3.
    hub->Press(1);
    hub->Press(2);
    ASSERT_EQ(hub->m_pMiniMenu, outer);
    EXPECT_FALSE(outer->InSubMenu());
    hub->Press(3);
    EXPECT_EQ(hub->m_pMiniMenu, nullptr);
    EXPECT_EQ(hub->actions, std::vector<std::string>({"inner 1"}));
}

// Being disabled takes away the sound, not the action: a handler must itself refuse a row that
// should do nothing.
TEST_F(HubBase, TheDisabledRowIsSilentYetActsAndComesBackWhenItsPanelCloses) {
    hub->m_nDisabledItem = 4;
    hub->Press(4);
    EXPECT_EQ(hub->actions, std::vector<std::string>({"hub 4"}));
    EXPECT_TRUE(hub->sounds.empty());
    hub->Press(5);
    EXPECT_EQ(hub->sounds, std::vector<int>({CComposeMainMenu::SFX_ROW}));

    // The panel brings its own disabled row, 1, in place of the hub's 4. Closing it on row 3 has
    // to restore 4, or the hub would keep a panel's row disabled.
    hub->SetMiniMenu(new TestPanel(hub, "panel", 1));
    hub->sounds.clear();
    hub->Press(1);
    EXPECT_EQ(hub->actions.back(), "panel 1");
    EXPECT_TRUE(hub->sounds.empty());
    hub->Press(3);
    EXPECT_EQ(hub->m_nDisabledItem, 4);
}

// Each frame reads the finger first and scrolls afterwards. Five frames at the same point leave
// the zone at 200, so ScrollZone must not move it on its own while a finger rests; a move of 30
// pixels then carries it to 230.
TEST_F(HubBase, ARestingFingerHoldsTheZoneStillAndADragMovesIt) {
    hub->m_nZoneScroll = 200;
    for (int frame = 0; frame < 5; ++frame) {
        w.touch->Update(300.0f, 200.0f, true);
        hub->UpdateTouchpad();
        hub->ScrollZone();
    }
    EXPECT_EQ(hub->m_nZoneScroll, 200);
    w.touch->Update(300.0f, 230.0f, true);
    hub->UpdateTouchpad();
    hub->ScrollZone();
    EXPECT_EQ(hub->m_nZoneScroll, 230);
    w.touch->Update(300.0f, 290.0f, true);  // a drag never takes the zone past its start
    // The move of 60 would give 290 and is cut to 266. ScrollZone is not called before the check,
    // so the limit is applied while the touch is read.
    hub->UpdateTouchpad();
    EXPECT_EQ(hub->m_nZoneScroll, 266);
}

TEST_F(HubBase, AReleaseInTheTopRightCornerOpensTheDebugMenu) {
    if (!CCupLeagueMainMenu::DebugEntries()) GTEST_SKIP() << "built without the debug menu";
    w.Place(CComposeMainMenu::DEBUG_MENU, new kvtest::ProbeMenu(w.factory));
    // Set to the hub by hand, so that the final check can pass only if the release itself changes
    // the menu.
    w.factory->m_nCurMenu = F::MENU_MASTER_LEAGUE;
    w.Finger(hub, 460, 20, true);
    w.Finger(hub, 460, 20, false);
    EXPECT_EQ(w.factory->m_nCurMenu, CComposeMainMenu::DEBUG_MENU);
}

// The calendar's last and next results of the user. A day: its kind, whether its fixture is set and
// played, and the champions-cup flag.
CalendarItem Day(int type, bool set, bool played, int flag = 1) {
    CalendarItem it;
    it.m_nType = static_cast<uint8_t>(type);
    // A day counts as played by its scores: 1-1 is written for a played one, while the others keep
    // the scores a new MatchResult starts with. A day with no fixture keeps an empty match.
    if (set) it.m_Match = MatchResult(1, 2);
    if (played) it.m_Match.m_nHomeScore = it.m_Match.m_nAwayScore = 1;
    it.m_bInChampionsCup = static_cast<uint8_t>(flag);
    return it;
}

TEST(HubCalendar, LastAndNextMatchOfTheUser) {
    using C = CCalendar;
    const std::vector<CalendarItem> items = {
        Day(C::LEAGUE, true, true),            // 0: never a last result
        Day(C::NO_MATCH, false, false),        // 1
        Day(C::CHAMPIONS_CUP, true, true, 0),  // 2: played, but not by the user's club
        Day(C::LEAGUE_CUP, true, false),       // 3: unplayed
        Day(C::LEAGUE, true, false),           // 4: today, unplayed
        Day(C::NO_MATCH, false, false),        // 5
        Day(C::LEAGUE_CUP, true, false),       // 6
    };
    // The search runs back from the given day and ends at 0 when nothing is found. From day 3 it
    // passes day 2, whose flag says the user's club was not in it, and day 1, which has no match.
    EXPECT_EQ(CComposeMainMenu::LastResultIndex(items, 0), 0);
    EXPECT_EQ(CComposeMainMenu::LastResultIndex(items, 3), 0);
    std::vector<CalendarItem> played = items;
    // With the flag set, day 2 counts: from day 4 the search skips the unplayed day 3 and stops at
    // 2.
    played[2].m_bInChampionsCup = 1;
    EXPECT_EQ(CComposeMainMenu::LastResultIndex(played, 4), 2);
    // Today is included when it is still to be played, so day 4 finds itself; from day 5, which
    // has no match, the next is 6.
    EXPECT_EQ(CComposeMainMenu::NextMatchIndex(items, 4), 4);
    EXPECT_EQ(CComposeMainMenu::NextMatchIndex(items, 5), 6);
    // With today's match played and nothing left, the next-match box has no fixture.
    const std::vector<CalendarItem> over = {Day(C::LEAGUE, true, true), Day(C::LEAGUE, true, true),
                                            Day(C::NO_MATCH, false, false)};
    EXPECT_EQ(CComposeMainMenu::NextMatchIndex(over, 1), -1);
}

// ---- the club career's hub ----

TEST(ClubHub, TheTransferWindowOpensInThreeSpellsOfTheSeason) {
    // The weeks stand on both sides of the edges: open from 0 to 8, from 25 to 29 and from 45 to
    // 47. An edge moved by one week changes at least one row.
    const struct {
        int week;
        bool open;
    } cases[] = {{0, true},   {8, true},   {9, false}, {24, false}, {25, true},  {29, true},
                 {30, false}, {44, false}, {45, true}, {47, true},  {48, false}, {51, false}};
    for (const auto& c : cases) EXPECT_EQ(CMasterLeagueMenu::IsTransferWindowOpen(c.week), c.open) << c.week;
}

// The first argument counts seasons from 2009, so 3 gives 2012-2013. The second picks the
// separator: 2 has a slash, 0 and 5 a dash.
TEST(ClubHub, TheSeasonLabel) {
    EXPECT_EQ(CMasterLeagueMenu::SeasonLabel(0, 0), "2009-2010");
    EXPECT_EQ(CMasterLeagueMenu::SeasonLabel(0, 2), "2009/2010");
    EXPECT_EQ(CMasterLeagueMenu::SeasonLabel(3, 5), "2012-2013");
}

// A club career with team 150, opened on its hub, for the tests that need real standings, squads
// and days.
class ClubHubRoad : public kvtest::StoreMenusTest {
protected:
    // The order is fixed: the competition type is entered, the career created, the club set, and
    // only then the hub opened, because it reads the club's season, ranking and rights as it is
    // entered.
    void SetUp() override {
        kvtest::StoreMenusTest::SetUp();
        kvtest::ScriptedRandom random;
        random.AllowMore();
        m_pStore->EnterTournament(CL_MASTER_LEAGUE);
        ASSERT_TRUE(m_pStore->NewTournament());
        m_pStore->InitTournament(150);
        career = CTournament::GetMasterLeague();
        ASSERT_NE(career, nullptr);
        w->factory->ChangeMenu(F::MENU_MASTER_LEAGUE, 0, 0);
        hub = static_cast<CMasterLeagueMenu*>(w->factory->GetCurrentMenu());
    }
    // Brings its own random source, since the one in SetUp ended with that function and a row such
    // as the next day's may draw.
    void Press(int row) {
        kvtest::ScriptedRandom random;
        random.AllowMore();
        hub->m_nCurItem = row;
        hub->GoNext();
    }
    int Menu() const { return w->factory->m_nCurMenu; }
    CMasterLeague* career = nullptr;
    CMasterLeagueMenu* hub = nullptr;
};

// In the first week the transfer window is open, so no row is disabled. Each of the three panels
// has three rows, and row 3 closes it before the next is opened.
TEST_F(ClubHubRoad, TheFirstWeekOpensEveryPanel) {
    EXPECT_EQ(hub->m_nDisabledItem, CComposeMainMenu::NO_DISABLED_ITEM);
    EXPECT_EQ(hub->m_Season, "2009-2010");
    EXPECT_EQ(hub->m_nRanking, career->GetRankingRound(150));
    for (int row :
         {CMasterLeagueMenu::ROW_CLUB, CMasterLeagueMenu::ROW_COMPETITIONS, CMasterLeagueMenu::ROW_TRANSFERS}) {
        Press(row);
        ASSERT_NE(hub->m_pMiniMenu, nullptr) << row;
        EXPECT_EQ(hub->RowsShown(), 4);
        Press(3);
        EXPECT_EQ(hub->m_pMiniMenu, nullptr);
    }
}

// The row is disabled by the panel and also refused by its action: after Press(2) no sub-menu is
// open. The league's row does open one, and its first row leads to the standings with the league
// as the purpose.
TEST_F(ClubHubRoad, TheChampionsCupRowIsInertForAClubNotInIt) {
    ASSERT_FALSE(career->IsInChampionsCup());
    Press(CMasterLeagueMenu::ROW_COMPETITIONS);
    EXPECT_EQ(hub->m_nDisabledItem, 2);
    EXPECT_EQ(hub->m_nDisabledTextId, 1871);
    Press(2);
    EXPECT_FALSE(hub->m_pMiniMenu->InSubMenu());
    Press(0);  // the league's own panel
    ASSERT_TRUE(hub->m_pMiniMenu->InSubMenu());
    EXPECT_EQ(hub->m_pMiniMenu->StrIds(), std::vector<int>({1877, 1339, 1329}));
    Press(0);
    EXPECT_EQ(Menu(), CMasterLeagueMenu::STANDINGS);
    EXPECT_EQ(w->factory->m_nPurpose, CMasterLeagueMenu::PURPOSE_LEAGUE);
    // The standings are the current menu now, but the hub still has both panels open and is driven
    // through its pointer. Row 3 is the way back in each, so two presses close them from the
    // inside out and free the disabled row.
    hub->m_nCurItem = 3;
    hub->GoNext();  // closes the league's panel
    hub->m_nCurItem = 3;
    hub->GoNext();  // and the competitions'
    EXPECT_EQ(hub->m_pMiniMenu, nullptr);
    EXPECT_EQ(hub->m_nDisabledItem, CComposeMainMenu::NO_DISABLED_ITEM);
    EXPECT_EQ(hub->m_nDisabledTextId, CComposeMainMenu::NO_DISABLED_TEXT);
}

// Takes the first player of another club whose purchase the career accepts; 0xFFFF means none
// found yet and ends the loop once replaced. The next-day row must then show the outcomes before
// anything else, with the pending list already emptied.
TEST_F(ClubHubRoad, PendingPurchasesShowTheirOutcomesBeforeTheDay) {
    uint16_t other = 0xFFFF;
    for (uint16_t p = 0; p < 2000 && other == 0xFFFF; ++p) {
        const CPlayerInfo* info = CDataBase::GetPlayerInfo(p);
        if (info && info->m_nTeamID != 150 && career->AddTodoTransfer(p)) other = p;
    }
    ASSERT_NE(other, 0xFFFF);
    Press(CMasterLeagueMenu::ROW_NEXT_DAY);
    EXPECT_EQ(Menu(), CMasterLeagueMenu::TRANSFER_RESULTS);
    EXPECT_TRUE(career->GetTodoTransfers().empty());
}

TEST_F(ClubHubRoad, ADayWithoutTheClubsMatchAsksForConfirmation) {
    // The season opens on a day the club does not play.
    Press(CMasterLeagueMenu::ROW_NEXT_DAY);
    ASSERT_FALSE(career->HasMatch() && career->HasMyMatch());
    EXPECT_EQ(Menu(), F::MENU_CONFIRM);
    // One question menu serves several rows, and the purpose tells it what is being asked: the day
    // here, the save and the quit in the next test.
    EXPECT_EQ(w->factory->m_nPurpose, F::PURPOSE_CLUB_DAY);
}

TEST_F(ClubHubRoad, SaveAndQuitAskFirst) {
    Press(CMasterLeagueMenu::ROW_SAVE);
    EXPECT_EQ(Menu(), F::MENU_CONFIRM);
    EXPECT_EQ(w->factory->m_nPurpose, F::PURPOSE_SAVE_CLUB);
    // The save's question has replaced the hub, so the hub is entered again before the second row
    // is tried.
    w->factory->ChangeMenu(F::MENU_MASTER_LEAGUE, 0, 0);
    Press(CMasterLeagueMenu::ROW_QUIT);
    EXPECT_EQ(Menu(), F::MENU_CONFIRM);
    EXPECT_EQ(w->factory->m_nPurpose, F::PURPOSE_CLUB_CAREER);
}

TEST_F(ClubHubRoad, TheRulesLeadToThePickerAndBackToTheSettings) {
    w->factory->ChangeMenu(84, 0, 0);
    CMenu* rules = w->factory->GetCurrentMenu();
    rules->GoNext();
    EXPECT_EQ(Menu(), F::MENU_CUP_TEAM_SELECTION);
    w->factory->ChangeMenu(84, 0, 0);
    w->factory->GetCurrentMenu()->GoBack();
    EXPECT_EQ(Menu(), F::MENU_CUP_LEAGUE_SETTINGS);
}

// ---- the information screens ----

TEST(ClubStandings, TheTableComesFromTheCompetitionAndThePurpose) {
    using M = CMasterLeagueTeamRankMenu;
    // Each career has its own purpose numbers for the same competitions: 16 and 27 both lead to
    // the league under title 1878. The national cup shares title 1883 with the champions cup and
    // is told apart by its flag. The last two types take their own ruler, and there the type
    // decides the grouping.
    const struct {
        int type, purpose, competition, title, grouped;
        bool national;
    } cases[] = {
        {CL_MASTER_LEAGUE, 16, CCalendar::LEAGUE, 1878, M::GROUPED_AS_RULER, false},
        {CL_MASTER_LEAGUE, 17, CCalendar::LEAGUE_CUP, 1881, M::GROUPED_AS_RULER, false},
        {CL_MASTER_LEAGUE, 18, CCalendar::CHAMPIONS_CUP, 1883, M::GROUPED_AS_RULER, false},
        {CL_BECOME_LEGEND, 27, CCalendar::LEAGUE, 1878, M::GROUPED_AS_RULER, false},
        {CL_BECOME_LEGEND, 28, CCalendar::LEAGUE_CUP, 1881, M::GROUPED_AS_RULER, false},
        {CL_BECOME_LEGEND, 29, CCalendar::CHAMPIONS_CUP, 1883, M::GROUPED_AS_RULER, false},
        {CL_BECOME_LEGEND, 30, CCalendar::CUP, 1883, M::GROUPED_AS_RULER, true},
        {CL_WORLD_CUP, 0, M::OWN_RULER, 1881, M::GROUPED_YES, false},
        {CL_LEAGUE_SPAIN, 1, M::OWN_RULER, 1878, M::GROUPED_NO, false},
    };
    for (const auto& c : cases) {
        const M::Source s = M::SourceOf(c.type, c.purpose);
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.purpose));
        EXPECT_EQ(s.competition, c.competition);
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.grouped, c.grouped);
        EXPECT_EQ(s.national, c.national);
    }
}

// Twelve rows are three groups of four. Paging back from the first group wraps to page 2, whose
// first row is 2 * 4 = 8, and paging on returns to 0. As a table the same rows move one at a time
// without wrapping, and the paging calls do nothing.
TEST(ClubStandings, GroupsMoveByPagesAndATableByRows) {
    kvtest::MenuWorld w;
    CMasterLeagueTeamRankMenu m(w.factory);
    std::vector<TeamSortItem> rows;
    for (uint16_t t = 0; t < 12; ++t) rows.push_back(TeamSortItem(t));
    m.SetRows(rows, 12, true);
    EXPECT_EQ(m.m_nTouchPage, CMasterLeagueTeamRankMenu::TOUCH_GROUPED);
    m.OnItemMoveUp();
    EXPECT_EQ(m.m_nFirstRow, 0);
    m.OnItemPageUp();  // from the first group round to the last
    EXPECT_EQ(m.m_nPage, 2);
    EXPECT_EQ(m.m_nFirstRow, 8);
    m.OnItemPageDown();
    EXPECT_EQ(m.m_nFirstRow, 0);

    m.SetRows(rows, 12, false);
    EXPECT_EQ(m.m_nTouchPage, CMasterLeagueTeamRankMenu::TOUCH_TABLE);
    m.OnItemPageDown();
    EXPECT_EQ(m.m_nFirstRow, 0);
    // Twenty steps are more than the table has. With four rows in view the last first row is 12 -
    // 4 = 8, where it stops; moving down goes back to 7.
    for (int i = 0; i < 20; ++i) m.OnItemMoveUp();
    EXPECT_EQ(m.m_nFirstRow, 8);
    m.OnItemMoveDown();
    EXPECT_EQ(m.m_nFirstRow, 7);
    // A table shorter than its view never moves.
    m.SetRows(std::vector<TeamSortItem>(rows.begin(), rows.begin() + 3), 3, false);
    m.OnItemMoveUp();
    EXPECT_EQ(m.m_nFirstRow, 0);
    // With no rows there is no last group to wrap to, so paging must leave the first row at 0.
    m.SetRows({}, 0, true);
    m.OnItemPageDown();
    EXPECT_EQ(m.m_nFirstRow, 0);
}

// The arguments are the first row, the step, the rows in all and the rows in view. Twenty rows
// with six in view end at 14. Four rows with six in view would give a limit of -2, which has to
// count as 0.
TEST(ClubSquads, TheFirstRowStaysInsideTheList) {
    EXPECT_EQ(CCareerSquadMenu::StepFirstRow(0, 1, 4, 6), 0);
    EXPECT_EQ(CCareerSquadMenu::StepFirstRow(0, -1, 20, 6), 0);
    EXPECT_EQ(CCareerSquadMenu::StepFirstRow(13, 1, 20, 6), 14);
    EXPECT_EQ(CCareerSquadMenu::StepFirstRow(14, 1, 20, 6), 14);
}

TEST_F(ClubHubRoad, TheCalendarScrollsBetweenItsFirstAndLastWeeks) {
    w->factory->ChangeMenu(CMasterLeagueMenu::CALENDAR, 0, 0);
    auto* c = static_cast<CMasterLeagueCalendarMenu*>(w->factory->GetCurrentMenu());
    EXPECT_EQ(c->m_nFirstWeek, 0);
    c->OnItemPressed();
    EXPECT_EQ(c->m_nFirstWeek, 0);
    // Sixty steps are more than the season's weeks, so the view must stop at its limit.
    for (int i = 0; i < 60; ++i) c->OnItemMoveUp();
    EXPECT_EQ(c->m_nFirstWeek, CMasterLeagueCalendarMenu::LAST_FIRST_WEEK);
    // Two cells make a week: cell 7 is the fourth week in view and its second day. With week 51 as
    // the answer, the view starts at 48.
    c->SelectCell(7);  // the last cell is week 52's second day
    EXPECT_EQ(c->m_SelDate.m_nWeek, 51);
    EXPECT_EQ(c->m_SelDate.m_nDay, 1);
    c->m_nCurItem = 2;
    // Cell 3 is the second day of the second week in view, 48 + 1 = 49.
    c->OnItemMoveDown();  // the layout's choice of cell 3
    EXPECT_EQ(c->m_SelDate.m_nWeek, 49);
    EXPECT_EQ(c->m_SelDate.m_nDay, 1);
    c->GoBack();
    EXPECT_EQ(Menu(), F::MENU_MASTER_LEAGUE);
}

TEST_F(ClubHubRoad, TheStandingsOfEachCompetition) {
    // Purpose first, menu second: the standings choose their competition on entry. The second half
    // reads through the same pointer, so it needs the factory to reuse the menu object.
    w->factory->m_nPurpose = CMasterLeagueMenu::PURPOSE_LEAGUE;
    w->factory->ChangeMenu(CMasterLeagueMenu::STANDINGS, 0, 0);
    auto* m = static_cast<CMasterLeagueTeamRankMenu*>(w->factory->GetCurrentMenu());
    EXPECT_EQ(m->m_nTitle, 1878);
    EXPECT_EQ(m->m_nTeamCount, CMasterLeague::GRADE_B_TEAMS);
    EXPECT_FALSE(m->m_bGrouped);
    EXPECT_EQ(m->m_nMyTeam, 150);
    m->GoBack();
    EXPECT_EQ(Menu(), F::MENU_MASTER_LEAGUE);
    w->factory->m_nPurpose = CMasterLeagueMenu::PURPOSE_LEAGUE_CUP;
    w->factory->ChangeMenu(CMasterLeagueMenu::STANDINGS, 0, 0);
    EXPECT_EQ(m->m_nTitle, 1881);
    EXPECT_EQ(m->m_nTeamCount, career->GetTeamCount(CCalendar::LEAGUE_CUP));
}

// With one season on record, left and right have nowhere to go and must stay at season 0; the
// touch layout is the one for that case.
TEST_F(ClubHubRoad, TheClubRecordsOfTheFirstSeasonHaveNoOtherSeason) {
    w->factory->ChangeMenu(CMasterLeagueMenu::RECORDS, 0, 0);
    auto* m = static_cast<CMasterLeagueMyTeamInfoMenu*>(w->factory->GetCurrentMenu());
    EXPECT_EQ(m->m_nTouchPage, CMasterLeagueMyTeamInfoMenu::TOUCH_FIRST_SEASON);
    EXPECT_EQ(m->m_nTeam, 150);
    EXPECT_FALSE(m->m_Records.empty());
    m->OnItemMoveLeft();
    m->OnItemMoveRight();
    EXPECT_EQ(m->m_nSeason, 0);
    m->GoBack();
    EXPECT_EQ(Menu(), F::MENU_MASTER_LEAGUE);
}

TEST_F(ClubHubRoad, OtherClubsStartAtTheUsersAndWrapRound) {
    w->factory->m_nPurpose = CMasterLeagueMenu::PURPOSE_LEAGUE;
    w->factory->ChangeMenu(CMasterLeagueMenu::SQUADS, 0, 0);
    auto* m = static_cast<CMasterLeagueTeamInfoMenu*>(w->factory->GetCurrentMenu());
    ASSERT_GT(m->m_nClubs, 1);
    EXPECT_EQ(m->m_nTeam, 150);
    EXPECT_FALSE(m->m_Players.empty());
    // Writing the index does not change the club shown; the move to the left does, wrapping from 0
    // to the last of the standings and loading that team. Moving right wraps back to 0.
    m->m_nClub = 0;
    m->OnItemMoveLeft();
    EXPECT_EQ(m->m_nClub, m->m_nClubs - 1);
    EXPECT_EQ(m->m_nTeam, m->m_Standings[static_cast<size_t>(m->m_nClubs - 1)].m_nTeamID);
    m->OnItemMoveRight();
    EXPECT_EQ(m->m_nClub, 0);
    // The champions cup without the user's club: its first club.
    ASSERT_FALSE(career->IsInChampionsCup());
    w->factory->m_nPurpose = CMasterLeagueMenu::PURPOSE_CHAMPIONS_CUP;
    w->factory->ChangeMenu(CMasterLeagueMenu::SQUADS, 0, 0);
    // Team 150 is not in this cup, so there is no place of its own to start at and the list opens
    // at index 0.
    EXPECT_EQ(m->m_nClub, 0);
    EXPECT_NE(m->m_nTeam, 150);
}

// ---- transfers ----

TEST(ClubTransfers, TheMoneyAndSquadRulesOfAMove) {
    using B = CMLTransferBaseMenu;
    // Releasing costs half the price: it needs more money left than that, and a squad above 16.
    EXPECT_EQ(B::ReleaseRefusal(50, 100, 20), B::MESSAGE_MONEY);
    // Half of 100 is 50: exactly 50 left is refused, 51 is enough. The squad limit works the same
    // way, with 16 refused and 17 allowed.
    EXPECT_EQ(B::ReleaseRefusal(51, 100, 20), B::MESSAGE_NONE);
    EXPECT_EQ(B::ReleaseRefusal(500, 100, 16), B::MESSAGE_SQUAD);
    EXPECT_EQ(B::ReleaseRefusal(500, 100, 17), B::MESSAGE_NONE);
    // The price of 0 does not help a debt: the money left has to be above 0, and -10 is not.
    EXPECT_EQ(B::ReleaseRefusal(-10, 0, 20), B::MESSAGE_MONEY);
    // A purchase needs more money left than the price.
    EXPECT_EQ(B::PurchaseRefusal(100, 100, 20, false), B::MESSAGE_MONEY);
    // Price 99 with 100 left passes, while an equal price is refused. A squad of 16 stops a
    // purchase too, and a full list of pending purchases is refused even when money and squad
    // would allow it.
    EXPECT_EQ(B::PurchaseRefusal(100, 99, 20, false), B::MESSAGE_NONE);
    EXPECT_EQ(B::PurchaseRefusal(-1, 0, 20, false), B::MESSAGE_MONEY);
    EXPECT_EQ(B::PurchaseRefusal(500, 99, 16, false), B::MESSAGE_SQUAD);
    EXPECT_EQ(B::PurchaseRefusal(500, 99, 20, true), B::MESSAGE_LIST_FULL);
}

class ClubTransferRoad : public ClubHubRoad {
protected:
    // Every player of the database in exactly one squad or among the free agents.
    void ExpectEveryPlayerOnce() {
        // Counts owners by player id. A player left out by a move ends at 0 and one held twice at
        // 2, so either mistake in a transfer shows up with the player's number.
        std::vector<int> owners(DataBaseFormat::PLAYER_COUNT, 0);
        for (int team = 0; team < DataBaseFormat::TEAM_COUNT; ++team) {
            std::vector<uint16_t> ids;
            CDataBase::GetTeamPlayIDs(team, ids);
            // Ids outside the database's range belong to no player and would write past the end of
            // the vector.
            for (uint16_t id : ids)
                if (id < DataBaseFormat::PLAYER_COUNT) ++owners[id];
        }
        for (int id = 0; id < DataBaseFormat::PLAYER_COUNT; ++id) {
            if (m_pStore->IsFreeAgent(id)) ++owners[static_cast<size_t>(id)];
            EXPECT_EQ(owners[static_cast<size_t>(id)], 1) << "player " << id;
        }
    }
    // The factory runs the menu's entry, which loads its list of players afresh. M must be the
    // class held under that number, as the cast is not checked.
    template <class M>
    M* Enter(int menu) {
        w->factory->ChangeMenu(menu, 0, 0);
        return static_cast<M*>(w->factory->GetCurrentMenu());
    }
};

TEST_F(ClubTransferRoad, APurchaseLeavesTheClubsListAndIsPendingAndAReleaseLeavesTheSquad) {
    // The menu takes the club to buy from out of this slot when it is entered, so the slot is
    // filled first.
    w->factory->m_TeamValues[F::TEAM_MINE].nTeamID = 151;
    auto* buy = Enter<CMasterLeagueTeamValueMenu>(100);
    ASSERT_GT(buy->m_Players.size(), 16u);
    const size_t before = buy->m_Players.size();
    // Read before the purchase: the player leaves the list afterwards, and index 0 is then
    // somebody else.
    const uint16_t bought = buy->m_Players[0].GetID();
    // A move takes two presses: the first opens the question, the second answers it. Cancel closes
    // the question with nothing pending.
    buy->GoNext();
    ASSERT_TRUE(buy->m_bConfirm);
    buy->m_nCurItem = CMLTransferBaseMenu::POPUP_CANCEL;
    buy->GoNext();  // cancel
    EXPECT_FALSE(buy->m_bConfirm);
    EXPECT_TRUE(career->GetTodoTransfers().empty());
    // The question starts on OK, so two presses in a row buy. The player bought is again the one
    // in row 0, so the cursor returned to the list after the cancel.
    buy->GoNext();
    buy->GoNext();  // OK
    EXPECT_EQ(buy->m_Players.size(), before - 1);
    EXPECT_EQ(career->GetTodoTransfers(), std::vector<uint16_t>({bought}));
    // A pending purchase holds its money back: what is left is the budget less the prices of the
    // purchases waiting.
    EXPECT_EQ(buy->m_nUsed, CMasterLeague::GetPlayerPrice(bought));
    EXPECT_EQ(buy->m_nLeft, career->GetBudget() - buy->m_nUsed);
    buy->GoBack();
    EXPECT_EQ(Menu(), F::MENU_CUP_TEAM_SELECTION);

    auto* pending = Enter<CMasterLeagueTransferInfoMenu>(101);
    ASSERT_EQ(pending->m_Players.size(), 1u);
    EXPECT_EQ(pending->m_Players[0].GetID(), bought);

    auto* release = Enter<CMasterLeagueReleaseMenu>(83);
    const size_t squad = release->m_Players.size();
    ASSERT_GT(squad, 16u);
    // The cursor also serves the question, so it must be given back afterwards: once the player in
    // row 3 is gone, it is still on row 3, now at the next player.
    release->m_nCurItem = 3;
    const uint16_t released = release->m_Players[3].GetID();
    release->GoNext();
    ASSERT_TRUE(release->m_bConfirm);
    release->GoNext();
    EXPECT_FALSE(release->m_bConfirm);
    EXPECT_EQ(release->m_Players.size(), squad - 1);
    EXPECT_TRUE(m_pStore->IsFreeAgent(released));
    EXPECT_EQ(release->m_nCurItem, 3);

    // The day carries the purchase out; its outcome, then the day. Every player stays in one place.
    kvtest::ScriptedRandom random;
    // Kept to the end of the test, because both the transfers and the day after them may draw.
    random.AllowMore();
    hub->m_nCurItem = CMasterLeagueMenu::ROW_NEXT_DAY;
    w->factory->ChangeMenu(F::MENU_MASTER_LEAGUE, 0, 0);
    // The row is set again after the hub is entered, so the press does not depend on where
    // entering leaves the cursor.
    hub->m_nCurItem = CMasterLeagueMenu::ROW_NEXT_DAY;
    hub->GoNext();
    auto* results = static_cast<CMasterLeagueTransResultMenu*>(w->factory->GetCurrentMenu());
    ASSERT_EQ(Menu(), CMasterLeagueMenu::TRANSFER_RESULTS);
    ASSERT_EQ(results->m_Players.size(), 1u);
    // One outcome for each player in the list. Whether the purchase succeeded is left open, since
    // it may depend on the draws.
    EXPECT_EQ(results->m_Success.size(), 1u);
    results->GoNext();
    EXPECT_TRUE(Menu() == F::MENU_MASTER_LEAGUE || Menu() == CMasterLeagueMenu::KITS);
    // Run after a purchase, a release and a day, so it covers players moved by the other clubs as
    // well.
    ExpectEveryPlayerOnce();
}

TEST_F(ClubTransferRoad, ASquadOfSixteenRefusesEveryRelease) {
    auto* release = Enter<CMasterLeagueReleaseMenu>(83);
    // The check inside also ends the loop: if a release were refused, say for money, the squad
    // would stop shrinking and the loop would never finish.
    while (release->m_Players.size() > 16) {
        release->m_nCurItem = 0;
        release->GoNext();
        ASSERT_TRUE(release->m_bConfirm) << release->m_nMessage;
        release->GoNext();
    }
    // At sixteen the press brings up a message in place of the question. While it is shown GoBack
    // is ignored, and the next GoNext only closes it, so the squad stays as it is.
    release->GoNext();
    EXPECT_TRUE(release->m_bMessage);
    EXPECT_EQ(release->m_nMessage, CMLTransferBaseMenu::MESSAGE_SQUAD);
    release->GoBack();  // nothing while the message is up
    EXPECT_EQ(Menu(), 83);
    release->GoNext();
    EXPECT_FALSE(release->m_bMessage);
    ExpectEveryPlayerOnce();
}

TEST_F(ClubTransferRoad, OutcomesOfTheSeasonsLastDayLeadToTheSeasonsEnd) {
    kvtest::ScriptedRandom random;
    random.AllowMore();
    // Plays the days without the hub until the season is over. The outcomes then have no next day
    // to lead to, so their GoNext must go to the season's end; either of its first screens is
    // accepted.
    CMLCheatMenu::PlayDays(
        career, [] { return false; }, [] { return true; });
    ASSERT_TRUE(career->IsSeasonOver());
    auto* results = Enter<CMasterLeagueTransResultMenu>(102);
    results->GoNext();
    EXPECT_TRUE(Menu() == CMasterLeagueMenu::SEASON_TROPHIES || Menu() == CMasterLeagueMenu::SUMMARY) << Menu();
}

// ---- the season's end ----

TEST(ClubSeasonEnd, WinRatesAndStages) {
    // The rate is in hundredths of a percent: 5025 is 50,25% and 5 is 0.05%, with the zero kept,
    // while a whole percentage drops its decimals. The last argument is the decimal sign, but with
    // 5 as the second argument a point is used even when a comma is given.
    EXPECT_EQ(SeasonText::WinRate(5000, 0, "."), "50%");
    EXPECT_EQ(SeasonText::WinRate(5025, 0, ","), "50,25%");
    EXPECT_EQ(SeasonText::WinRate(5, 0, "."), "0.05%");
    EXPECT_EQ(SeasonText::WinRate(5000, 5, "."), "50%");
    EXPECT_EQ(SeasonText::WinRate(5025, 5, ","), "50.25%");
    EXPECT_EQ(SeasonText::WinRate(5, 5, ","), "0.05%");
    EXPECT_EQ(SeasonText::Season(0, 0), "2009 - 2010");
    EXPECT_EQ(SeasonText::Season(1, 2), "2010 / 2011");
    // 255 is what -1 becomes in an unsigned byte, so both must give 1863. Stages 6 and 7 share a
    // text, and so do 13 and 0.
    const int champions[][2] = {{-1, 1863}, {255, 1863}, {5, 1886},  {6, 1887},  {7, 1887},
                                {8, 1888},  {11, 1889},  {12, 1890}, {13, 1891}, {0, 1891}};
    for (const auto& c : champions) EXPECT_EQ(SeasonText::ChampionsStage(c[0]), c[1]) << c[0];
    // Each cup has its own mapping: 0 is the last text in the champions cup but the first one
    // here.
    EXPECT_EQ(SeasonText::LeagueCupStage(0), 1886);
    EXPECT_EQ(SeasonText::LeagueCupStage(9), 1891);
    EXPECT_EQ(SeasonText::NationalCupStage(4), 1888);
    EXPECT_EQ(SeasonText::NationalCupStage(2), 1887);
}

// Four of the six entries are awards in a club career. With the second argument true three are
// left, and none of them has type 1.
TEST(ClubSeasonEnd, TheSummaryListsOnlyTheAwards) {
    auto entry = [](int kind, int type) {
        SeasonResultInfo e;
        e.m_nKind = static_cast<uint8_t>(kind);
        e.m_nType = static_cast<uint8_t>(type);
        return e;
    };
    const std::vector<SeasonResultInfo> results = {entry(1, 1),  entry(16, 1), entry(17, 6),
                                                   entry(20, 0), entry(15, 0), entry(19, 2)};
    EXPECT_EQ(CFinalSeasonResultMenu::Awards(results, false).size(), 4u);
    const std::vector<SeasonResultInfo> legend = CFinalSeasonResultMenu::Awards(results, true);
    ASSERT_EQ(legend.size(), 3u);
    for (const SeasonResultInfo& e : legend) EXPECT_NE(e.m_nType, 1);
}

TEST_F(ClubHubRoad, TheFirstSeasonsRecordsHaveNoOtherSeason) {
    w->factory->ChangeMenu(CMasterLeagueMenu::SEASON_RECORDS, 0, 0);
    auto* m = static_cast<CSeasonResultMenu*>(w->factory->GetCurrentMenu());
    EXPECT_EQ(m->m_nTouchPage, CSeasonResultMenu::TOUCH_ONE_SEASON);
    EXPECT_EQ(m->m_Record.m_nTeamID, 150);
    // There is no season before or after the first, so both moves must leave the index at 0.
    m->OnItemMoveLeft();
    m->OnItemMoveRight();
    EXPECT_EQ(m->m_nSeason, 0);
    m->GoBack();
    EXPECT_EQ(Menu(), F::MENU_MASTER_LEAGUE);
}

TEST_F(ClubHubRoad, TheSeasonsEndLeadsThroughTheSummaryAndThePromotionScreenToTheNextSeason) {
    kvtest::ScriptedRandom random;
    random.AllowMore();
    // The summary is opened directly in mid-season, so the chain of screens can be followed
    // without playing a season. Its GoNext leads to menu 119, the promotion screen.
    w->factory->ChangeMenu(CMasterLeagueMenu::SUMMARY, 0, 0);
    w->factory->GetCurrentMenu()->GoNext();
    ASSERT_EQ(Menu(), 119);
    auto* grades = static_cast<CUpDownGradeMenu*>(w->factory->GetCurrentMenu());
    EXPECT_EQ(grades->m_nMyTeam, 150);
    // Mid-season the table decides nothing: the career refuses every outcome but the one it ranks.
    const int outcome = career->GetGameRanked();
    // The career's own ranking is read just before this press, because the press acts on it.
    // RANKED_OVER leads to menu 31 and any other outcome back to the hub.
    grades->GoNext();
    EXPECT_EQ(Menu(), outcome == CMasterLeague::RANKED_OVER ? 31 : F::MENU_MASTER_LEAGUE);
}

}  // namespace
