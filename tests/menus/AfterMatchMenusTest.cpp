// The menus of a paused and of a finished match: the pause's list by situation, its actions and its
// cursor; the rematch's question before leaving; the penalty game's choice; the question on leaving.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "LineUpWorld.h"
#include "game/menu_iphone/EndMatchMenu.h"
#include "game/menu_iphone/PauseMenu.h"
#include "game/menu_iphone/PenaltyMenu.h"
#include "game/menu_iphone/RematchMenu.h"
#include "game/menu_iphone/front/ConfirmMenu.h"
#include "system/SoundManager.h"

using kvtest::LineUpWorld;
using F = CMenuFactory;
using S = CPauseMenu::Situation;

namespace {

// ListFor needs nothing but the situation, so no game is built here. Several rows fit more than
// one situation and fix which wins: the second has match state 13, which alone gives {167, 125,
// 172}, yet it keeps the special mode's five items, so the special mode is judged before the
// state. Likewise "drill 8" has a taker and still gets no 1492.
TEST(PauseList, TheFirstSituationThatAppliesChoosesTheItems) {
    struct Case {
        const char* name;
        S s;  // special mode, multiplayer, shoot-out, match state, AI type, user's taker
        std::vector<int> texts;
    };
    const Case cases[] = {
        {"special mode", {true, false, false, 3, 0, false}, {167, 125, 171, 1695, 172}},
        {"special mode at the period's end", {true, false, false, 13, 0, false}, {167, 125, 171, 1695, 172}},
        {"penalty game", {false, false, true, 9, 0, true}, {167, 125, 171, 172}},
        {"period over", {false, false, false, 13, 0, false}, {167, 125, 172}},
        {"entrance", {false, false, false, 15, 7, false}, {167, 125, 172}},
        {"AI type 5", {false, false, false, 3, 5, false}, {167, 125, 171, 168, 1059}},
        {"drill 7", {false, false, false, 3, 7, false}, {167, 125, 168, 1059}},
        {"drill 8", {false, false, false, 8, 8, true}, {167, 125, 168, 1059}},
        {"session shoot-out", {false, true, true, 9, 0, false}, {167, 125, 172}},
        {"session taker", {false, true, false, 8, 0, true}, {167, 125, 169, 83, 1492, 172}},
        {"session", {false, true, false, 3, 0, false}, {167, 125, 169, 83, 172}},
        {"taker", {false, false, false, 6, 0, true}, {167, 125, 169, 83, 1492, 171, 172}},
        {"normal", {false, false, false, 3, 0, false}, {167, 125, 169, 83, 171, 172}},
    };
    for (const Case& c : cases) {
        // ListFor writes into the caller's array and returns how many entries it filled. The rest
        // stay uninitialised, so the comparison below takes the first n and no more.
        int texts[CPauseMenu::MAX_ITEMS];
        const int n = CPauseMenu::ListFor(c.s, texts);
        EXPECT_EQ(std::vector<int>(texts, texts + n), c.texts) << c.name;
    }
}

// Rows lie 43 pixels apart from y 90, so item 2 stands at 90 + 2 * 43 = 176. Six items split three
// and three, seven put four on the left (item 3 at 219) and item 4 starts the right column. Three
// items all stay on the left unless the even layout is asked for, and four in the even layout put
// item 2 at the top right.
TEST(PauseList, ItemsStandInTwoColumns) {
    struct Case {
        int i, n;
        bool even;
        int x, y;
    };
    for (const Case& c :
         {Case{0, 6, false, 50, 90}, Case{2, 6, false, 50, 176}, Case{3, 6, false, 225, 90}, Case{3, 7, false, 50, 219},
          Case{4, 7, false, 225, 90}, Case{2, 4, true, 225, 90}, Case{2, 3, false, 50, 176}}) {
        // Neither -1 is a valid position, so an output that ItemPos left unwritten would fail the
        // checks.
        int x = -1, y = -1;
        CPauseMenu::ItemPos(c.i, c.n, c.even, x, y);
        EXPECT_EQ(x, c.x) << c.i << " of " << c.n;
        EXPECT_EQ(y, c.y) << c.i << " of " << c.n;
    }
}

// The match state is set before a test enters the menu, because the list is chosen on entry; open
// play is what gives the normal list of six.
struct PauseItems : ::testing::Test {
    LineUpWorld w{true};
    // A match in open play.
    PauseItems() { w.match->teams()->m_ShareStatus.nMatchState = MATCH_STATE_PLAY; }
    // Goes through the factory so that the menu's own entry code runs: it rebuilds the list and
    // clears the cursor and the quit flags. The cast is unchecked and relies on MENU_PAUSE being a
    // CPauseMenu.
    CPauseMenu* Enter() {
        w.factory->ChangeMenu(F::MENU_PAUSE, 0, 0);
        return static_cast<CPauseMenu*>(w.factory->GetCurrentMenu());
    }
};

TEST_F(PauseItems, EachItemRunsItsActionAndTheMenusComeBack) {
    struct Case {
        int text, menu, purpose, quit, quitToTraining;
    };
    // The order of the rows matters for the flags. 1059 leaves m_bQuitTraining at 1 and the next
    // row, 168, expects 0; 168 in turn sets m_bQuitToTraining and 1695 expects 0. Both hold
    // because entering the pause again clears them.
    const Case cases[] = {{125, F::MENU_OPTIONS, F::PURPOSE_IN_MATCH, 0, 0},
                          {169, F::MENU_FORMATION, F::PURPOSE_IN_MATCH, 0, 0},
                          {83, F::MENU_STRATEGY, F::PURPOSE_IN_MATCH, 0, 0},
                          {1492, F::MENU_SELECT_KICK_PLAYER, F::PURPOSE_IN_MATCH, 0, 0},
                          {172, F::MENU_CONFIRM, F::PURPOSE_IN_MATCH, 1, 0},
                          {1059, F::MENU_CONFIRM, F::PURPOSE_IN_MATCH, 1, 0},
                          {168, F::MENU_CONFIRM, F::PURPOSE_IN_MATCH, 0, 1},
                          {1695, F::MENU_CONFIRM, F::PURPOSE_IN_MATCH, 0, 0}};
    for (const Case& c : cases) {
        CPauseMenu* m = Enter();
        // Cleared before each action; otherwise PURPOSE_IN_MATCH left by the row before would
        // satisfy the check even if this action set nothing.
        w.factory->m_nPurpose = F::PURPOSE_NONE;
        // GoNext acts on the text id under the cursor, not on the row number. Writing the id into
        // row 0 therefore reaches items that a normal match's list does not hold, such as 1695.
        m->m_nTexts[0] = c.text;
        m->m_nCurItem = 0;
        m->GoNext();
        EXPECT_EQ(w.factory->m_nCurMenu, c.menu) << c.text;
        EXPECT_EQ(w.factory->m_nPurpose, c.purpose) << c.text;
        EXPECT_EQ(w.factory->m_bQuitTraining, c.quit) << c.text;
        EXPECT_EQ(w.factory->m_bQuitToTraining, c.quitToTraining) << c.text;
    }
    CPauseMenu* m = Enter();
    EXPECT_EQ(w.factory->m_bQuitTraining + w.factory->m_bQuitToTraining, 0) << "entering clears both flags";
    EXPECT_EQ(m->m_nItemCount, 6) << "a normal match's list";
}

// With six items the cursor goes -1, 0, 5, -1, 0: Up from the first row wraps to the last, while
// Down from the last takes the cursor away and the next Down brings it back at the top.
TEST_F(PauseItems, DownPastTheLastItemRemovesTheCursorExceptInThePenaltyGame) {
    CPauseMenu* m = Enter();
    EXPECT_EQ(m->m_nCurItem, -1);
    m->OnItemMoveUp();
    EXPECT_EQ(m->m_nCurItem, -1) << "without a cursor Up does nothing";
    m->OnItemMoveDown();
    EXPECT_EQ(m->m_nCurItem, 0);
    m->OnItemMoveUp();
    EXPECT_EQ(m->m_nCurItem, m->m_nItemCount - 1) << "Up wraps";
    m->OnItemMoveDown();
    EXPECT_EQ(m->m_nCurItem, -1);
    m->OnItemMoveDown();
    EXPECT_EQ(m->m_nCurItem, 0);
    // Set before the menu is entered again, since the flag decides the list on entry. The four
    // items then wrap straight from 3 to 0, with no step at -1.
    w.game.m_bShootOutOnly = 1;
    m = Enter();
    ASSERT_EQ(m->m_nItemCount, 4);
    EXPECT_EQ(m->m_nTouchPage, 2) << "the even list stands two on the left";
    m->m_nCurItem = 3;
    m->OnItemMoveDown();
    EXPECT_EQ(m->m_nCurItem, 0);
    w.game.m_bShootOutOnly = 0;
}

struct AfterMatch : ::testing::Test {
    LineUpWorld w{true};
    AfterMatch() {
        // Starting a match or leaving for the menus sets the sound for the state to come.
        w.game.m_pSoundManager = new CSoundManager();
    }
    // M has to be the class the factory holds under id: the static_cast checks nothing, and a
    // wrong pair would read another object's fields.
    template <class M>
    M* Enter(int id) {
        w.factory->ChangeMenu(id, 0, 0);
        return static_cast<M*>(w.factory->GetCurrentMenu());
    }
};

// Leaving is asked about, playing again is not. After No the same two pointers are used for a
// second round, so the test also needs the factory to bring back the same menu objects.
TEST_F(AfterMatch, TheRematchAsksBeforeLeavingAndPlaysTheSameMatchAgain) {
    auto* m = Enter<CRematchMenu>(F::MENU_REMATCH);
    EXPECT_EQ(m->m_nCurItem, -1);
    m->m_nCurItem = CRematchMenu::ITEM_MENUS;
    m->GoNext();
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_CONFIRM);
    auto* q = static_cast<CConfirmMenu*>(w.factory->GetCurrentMenu());
    EXPECT_EQ(q->m_nKind, CConfirmMenu::KIND_LEAVE_AFTER_REMATCH);
    q->m_nCurItem = CConfirmMenu::ITEM_NO;
    q->GoNext();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_REMATCH);
    m->m_nCurItem = CRematchMenu::ITEM_MENUS;
    m->GoNext();
    q->m_nCurItem = CConfirmMenu::ITEM_YES;
    q->GoNext();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_NEW_MAIN);
    EXPECT_EQ(w.game.m_nRequestedState, CGameState::GS_MENU);

    m = Enter<CRematchMenu>(F::MENU_REMATCH);
    // The Yes above left GS_MENU requested; clearing it makes the last check see a request of this
    // half alone.
    w.game.m_nRequestedState = CGameState::GS_NONE;
    m->m_nCurItem = CRematchMenu::ITEM_AGAIN;
    m->GoNext();
    EXPECT_EQ(w.game.m_nRequestedState, CGameState::GS_MATCH);
}

// The first GoNext shows no new menu: it stays on the choice and sets m_nPrevMenu to MENU_PENALTY.
// The second GoNext, with the cursor untouched, carries the choice out.
TEST_F(AfterMatch, ThePenaltyChoiceTakesASecondConfirmation) {
    auto* m = Enter<CPenaltyMenu>(F::MENU_PENALTY);
    EXPECT_EQ(m->m_nCurItem, -1);
    // A known value other than MENU_PENALTY, so that the change made by the first confirmation can
    // be seen.
    w.factory->m_nPrevMenu = F::MENU_STATISTICS;
    m->m_nCurItem = CPenaltyMenu::ITEM_MENUS;
    m->GoNext();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_PENALTY);
    EXPECT_EQ(w.factory->m_nPrevMenu, F::MENU_PENALTY);
    m->GoNext();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_NEW_MAIN);
    EXPECT_EQ(w.game.m_nRequestedState, CGameState::GS_MENU);
    m = Enter<CPenaltyMenu>(F::MENU_PENALTY);
    m->m_nCurItem = CPenaltyMenu::ITEM_AGAIN;
    m->GoNext();
    m->GoNext();
    EXPECT_EQ(w.game.m_nRequestedState, CGameState::GS_MATCH);
    m->GoBack();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_STATISTICS);
}

TEST_F(AfterMatch, TheLeaveQuestionStartsOnNoAndAnswersByWhereItIsAsked) {
    struct Case {
        bool inMatch;
        int answer, menu, state;
    };
    // The current state decides what No means. In a match it returns to the pause and requests no
    // state; outside one it requests GS_MATCH and leaves the menu number as it was.
    const Case cases[] = {{true, CEndMatchMenu::ITEM_YES, F::MENU_NEW_MAIN, CGameState::GS_MENU},
                          {true, CEndMatchMenu::ITEM_NO, F::MENU_PAUSE, CGameState::GS_NONE},
                          {false, CEndMatchMenu::ITEM_NO, F::MENU_END_MATCH, CGameState::GS_MATCH}};
    for (const Case& c : cases) {
        w.game.m_nCurrentState = c.inMatch ? CGameState::GS_MATCH : CGameState::GS_MENU;
        w.game.m_nRequestedState = CGameState::GS_NONE;
        auto* m = Enter<CEndMatchMenu>(F::MENU_END_MATCH);
        EXPECT_EQ(m->m_nCurItem, CEndMatchMenu::ITEM_NO);
        m->m_nCurItem = c.answer;
        m->GoNext();
        EXPECT_EQ(w.factory->m_nCurMenu, c.menu) << c.inMatch << c.answer;
        EXPECT_EQ(w.game.m_nRequestedState, c.state) << c.inMatch << c.answer;
    }
    // The cursor is put on Yes and the game marked as resumed. One Update then moves it back to
    // No, so a press after the return cannot leave by accident, and clears the flag so that this
    // happens once.
    w.game.m_nCurrentState = CGameState::GS_MATCH;
    auto* m = Enter<CEndMatchMenu>(F::MENU_END_MATCH);
    m->m_nCurItem = CEndMatchMenu::ITEM_YES;
    w.factory->m_bResumed = 1;
    m->Update();
    EXPECT_EQ(m->m_nCurItem, CEndMatchMenu::ITEM_NO) << "back from the background";
    EXPECT_EQ(w.factory->m_bResumed, 0);
}

}  // namespace
