// The online ranking of the game's own league: its filter lists, its pages, the accepted score and the
// way back through the logout.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "MenuWorld.h"
#include "Online/OnlineState.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/menu_iphone/cup/KVLeagueRankingMenu.h"

using namespace kvtest;

namespace {

// One recorded request: the page's start and the two filters. The comparison lets whole lists of
// requests be checked in a single EXPECT_EQ.
struct Asked {
    int start, club, country;
    bool operator==(const Asked& o) const { return start == o.start && club == o.club && country == o.country; }
};

// The ranking over a league the test holds; what it would ask the service is recorded.
struct RankingMenu : CKVLeagueRankingMenu {
    // The league belongs to the fixture; the menu just keeps the pointer that League() hands to
    // the base class.
    explicit RankingMenu(CMenuFactory* f, CKVLeagueRuler* l) : CKVLeagueRankingMenu(f), league(l) {}
    CKVLeagueRuler* League() const override { return league; }
    bool LoggedIn() const override { return loggedIn; }
    // The values are copied at the moment of the request, so later changes of the filters do not
    // alter what was recorded.
    void Request() override { asked.push_back({m_nStart, m_nClub, m_nCountry}); }
    void SubmitScore() override { ++submitted; }
    void Logout() override { ++logouts; }
    void PlaySfx(int id) override { sounds.push_back(id); }
    CKVLeagueRuler* league;
    bool loggedIn = true;
    std::vector<Asked> asked;
    std::vector<int> sounds;
    int submitted = 0, logouts = 0;
};

class LeagueRanking : public ::testing::Test {
protected:
    void SetUp() override {
        // The online state is static and shared by all tests, so it is cleared before each one and
        // again in TearDown.
        COnlineState::m_nState = 0;
        COnlineState::m_nProcessState = 0;
        // The probe stands in the hub's place and counts how often it is entered, which shows that
        // the way back really led there.
        hub = w.Place(CKVLeagueRankingMenu::HUB_MENU, new ProbeMenu(w.factory));
        menu = w.Place(37, new RankingMenu(w.factory, &league));
        menu->OnEnter();
    }
    void TearDown() override {
        COnlineState::m_nState = 0;
        COnlineState::m_nProcessState = 0;
    }
    // Touches list row r: the selection moves onto it.
    void Row(int r) {
        // A list entry is chosen by the selection moving onto it, without a press. The cursor is
        // therefore put one row above and moved down; for row 0 it starts at -1.
        menu->m_nCurItem = r - 1;
        menu->OnItemMoveDown();
    }
    // Board entries are chosen with GoNext: 0 submits the score, 1 opens the countries and 2 the
    // clubs.
    void Item(int i) {
        menu->m_nCurItem = i;
        menu->GoNext();
    }
    MenuWorld w;
    CKVLeagueRuler league;
    ProbeMenu* hub = nullptr;
    RankingMenu* menu = nullptr;
};

}  // namespace

// Entering asks nothing by itself. Update waits for the login and then asks once, however often it
// runs after that; -1 stands for all clubs and 0 for all countries.
TEST_F(LeagueRanking, TheFirstPageIsAskedOnceLoggedInWithoutFilters) {
    menu->loggedIn = false;
    menu->Update();
    EXPECT_TRUE(menu->asked.empty());
    menu->loggedIn = true;
    menu->Update();
    menu->Update();
    EXPECT_EQ(menu->asked, std::vector<Asked>({{0, -1, 0}}));
}

TEST_F(LeagueRanking, AListEntryChosenFiltersAtOnceAndKeepsTheOtherFilter) {
    struct Case {
        int item;           // 1 countries, 2 clubs
        int pagesUp;        // list pages moved before the choice
        int row;            // the row touched (7 closes)
        bool open;          // the list stays open
        int club, country;  // the filters after
        const char* what;
    };
    // A list page holds 7 entries, and entry 0 clears the filter. The entry's index is pages * 7 +
    // row, and a club's number is 68 + index: one page on, row 1 gives 8 and club 76; 25 pages and
    // row 2 give 177 and club 245. Thirty pages stop at the 25th, so row 0 there is index 175,
    // club 243. Countries use the index itself: 11 * 7 + 6 = 83.
    const Case cases[] = {
        {2, 0, 1, false, 69, 0, "the first club"},
        {2, 0, 0, false, -1, 0, "all clubs"},
        {2, 1, 1, false, 76, 0, "a page on: the eighth club"},
        {2, 25, 2, false, 245, 0, "the last club"},
        {2, 25, 3, true, -1, 0, "past the last club: nothing, the list stays"},
        {2, 30, 0, false, 243, 0, "paging stops at the list's end"},
        {1, 0, 2, false, -1, 2, "the second country"},
        {1, 11, 6, false, -1, 83, "the last country"},
        {1, 0, 7, false, -1, 0, "the closing row changes nothing"},
    };
    for (const Case& c : cases) {
        // Entering again takes the menu back to the board and resets both filters, so no case sees
        // the choice of the one before it.
        menu->OnEnter();
        menu->asked.clear();
        Item(c.item);
        ASSERT_EQ(menu->m_nMode, c.item == 2 ? CKVLeagueRankingMenu::MODE_CLUBS : CKVLeagueRankingMenu::MODE_COUNTRIES);
        // Seven entries and the closing row. Back on the board the count must return to its 3
        // items.
        EXPECT_EQ(menu->m_nItemCount, 8);
        for (int i = 0; i < c.pagesUp; ++i) menu->OnItemPageUp();
        Row(c.row);
        EXPECT_EQ(menu->m_nMode != CKVLeagueRankingMenu::MODE_BOARD, c.open) << c.what;
        EXPECT_EQ(menu->m_nClub, c.club) << c.what;
        EXPECT_EQ(menu->m_nCountry, c.country) << c.what;
        // Row 7 closes the list too, but without a choice, so it must not cause a request.
        const bool chosen = !c.open && c.row != 7;
        EXPECT_EQ(menu->asked.size(), chosen ? 1u : 0u) << c.what;
        EXPECT_EQ(menu->m_nItemCount, c.open ? 8 : 3) << c.what;
    }
    // The other filter stays when one is chosen.
    menu->OnEnter();
    // Country row 3 is country 3 and club row 2 is club 68 + 2 = 70. The last request must carry
    // both.
    Item(1);
    Row(3);
    Item(2);
    Row(2);
    EXPECT_EQ(menu->asked.back(), (Asked{0, 70, 3}));
}

TEST_F(LeagueRanking, ListsOpenOnlyWhileNoRequestRuns) {
    // A failed request blocks the lists just as a running one does; they open again once the
    // process state is back at 0.
    for (int state : {COnlineState::PROCESS_BUSY, COnlineState::PROCESS_FAILED}) {
        COnlineState::m_nProcessState = state;
        Item(1);
        Item(2);
        EXPECT_EQ(menu->m_nMode, CKVLeagueRankingMenu::MODE_BOARD) << state;
    }
    COnlineState::m_nProcessState = 0;
    Item(0);
    EXPECT_EQ(menu->submitted, 1);
}

TEST_F(LeagueRanking, BoardPagesBySixWhileTheReplyHoldsMore) {
    // The pointer is taken once and used in every case, so it relies on ClearRankRows emptying the
    // rows where they are.
    CKVLeagueRuler::RankRow* rows = league.GetRankRows();
    struct Case {
        int start, rowsInReply;
        bool up;
        int expected;
    };
    // Going on needs a seventh row in the reply, as proof of a next page: 7 rows lead from 0 to 6,
    // while 6 rows stay. Going back needs a start of at least 6, so 5 does not move, and the
    // number of rows does not matter, as 12 with 3 rows shows.
    const Case cases[] = {{0, 7, true, 6}, {0, 6, true, 0}, {6, 10, false, 0}, {5, 10, false, 5}, {12, 3, false, 6}};
    for (const Case& c : cases) {
        league.ClearRankRows(true);
        // The ranks are filled from row 1, leaving row 0 alone. They count from the page's start,
        // so a start of 6 gives 7 in the first filled row.
        for (int i = 0; i < c.rowsInReply; ++i) rows[1 + i].rank = c.start + i + 1;
        menu->m_nStart = c.start;
        menu->asked.clear();
        menu->sounds.clear();
        if (c.up)
            menu->OnItemPageUp();
        else
            menu->OnItemPageDown();
        EXPECT_EQ(menu->m_nStart, c.expected) << c.start << (c.up ? " up" : " down");
        const bool moved = c.expected != c.start;
        EXPECT_EQ(menu->asked.size(), moved ? 1u : 0u);
        // The sound is played only when the page really changes, together with the request.
        EXPECT_EQ(menu->sounds, moved ? std::vector<int>({783}) : std::vector<int>());
    }
}

TEST_F(LeagueRanking, AnAcceptedScoreClearsThePointsAndAsksAgain) {
    league.SetLeagueScore(40);
    COnlineState::m_nState = CKVLeagueRankingMenu::STATE_SCORE_ACCEPTED;
    // The state already says accepted, but the process is still busy; the result is dealt with in
    // the Update after it has finished.
    COnlineState::m_nProcessState = COnlineState::PROCESS_BUSY;
    menu->Update();
    // Drops whatever the first Update asked, so the count at the end covers the second Update
    // alone.
    menu->asked.clear();
    COnlineState::m_nProcessState = 0;
    menu->Update();
    EXPECT_EQ(league.GetLeagueScore(), 0);
    EXPECT_EQ(COnlineState::m_nState, 0);
    EXPECT_EQ(menu->asked.size(), 1u);
}

TEST_F(LeagueRanking, BackLogsOutAndReturnsToTheHubOnceLoggedOut) {
    // Going back does not leave the menu at once. It starts the logout and notes the state; a
    // later Update changes to the hub when LoggedIn turns false.
    menu->GoBack();
    EXPECT_EQ(menu->logouts, 1);
    EXPECT_EQ(COnlineState::m_nState, CKVLeagueRankingMenu::STATE_LOGGED_OUT);
    menu->Update();
    EXPECT_EQ(w.factory->m_nCurMenu, 37) << "the logout still runs";
    menu->loggedIn = false;
    menu->Update();
    EXPECT_EQ(w.factory->m_nCurMenu, CKVLeagueRankingMenu::HUB_MENU);
    EXPECT_EQ(hub->entries, 1);
}
