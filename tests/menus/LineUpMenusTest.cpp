// The line-up editor and the set-piece taker as the user works them: entering with the order of the
// set-up or of the match, picking and swapping, substitutions refused, leaving with and without
// changes, the banned starter, the controlled player; the taker stepping over who may not play and a
// new taker laid out again.
#include <gtest/gtest.h>
#include <memory>
#include "LineUpWorld.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/FriendlyRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/lineup/FormationMenu.h"
#include "game/menu_iphone/lineup/SelectKickPlayerMenu.h"

using kvtest::LineUpWorld;
using F = CMenuFactory;

namespace {

// A competition whose bans the line-up editor reads outside a match.
class BanRuler : public CFriendlyRuler {
public:
    using CMatchRuler::m_MyCards;
    using CMatchRuler::m_MyMorale;
};

struct Competition {
    std::unique_ptr<CTournament> store{new CTournament()};
    // The ruler is handed to the store through m_pRuler, and this struct does not delete it. The
    // typed pointer is kept to reach the members BanRuler makes public.
    BanRuler* ruler = new BanRuler();
    explicit Competition(std::vector<int> banned) {
        store->m_pRuler = ruler;
        store->m_nType = CL_LEAGUE_ENGLAND;
        store->m_bInTournament = true;
        // Both lists must cover the whole squad before the bans are set, because the loop below
        // indexes them by squad member.
        ruler->m_MyCards.assign(CTeam::SQUAD_SIZE, PlayerCardsInjuryInfo());
        ruler->m_MyMorale.assign(CTeam::SQUAD_SIZE, MoraleEnergy());
        for (int m : banned) ruler->m_MyCards[m].m_nRed = 1;
    }
};

// Picks the entry at position a and swaps it with the one at position b (both in the first window).
void Swap(CFormationMenu* m, int a, int b) {
    // A position is the list top plus the cursor, so with the top at 0 the cursor is the position
    // itself. Both are set again before the second press, as the first one moves the cursor on.
    m->m_nListTop = 0;
    m->m_nCursor = a;
    m->GoNext();
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_EQ(m->m_nMarked, a);
    m->m_nListTop = 0;
    m->m_nCursor = b;
    m->GoNext();
    // The mark is dropped by the second press whether the swap was made or refused, so this holds
    // for refused substitutions as well.
    EXPECT_EQ(m->m_nMarked, -1);
}

TEST(FormationMenu, BeforeTheMatchTwoPressesSwapTwoEntries) {
    LineUpWorld w(false);
    CFormationMenu* m = w.Enter<CFormationMenu>(F::MENU_FORMATION);
    EXPECT_EQ(m->m_nSquadSize, LineUpWorld::SQUAD);
    EXPECT_EQ(m->m_nPage, 1);
    EXPECT_EQ(m->m_nCursor, 0);
    m->m_nCursor = 4;
    m->GoNext();
    // Picked: marked, and the cursor a row further on.
    EXPECT_EQ(m->m_nMarked, 4);
    EXPECT_EQ(m->CursorPosition(), 5);
    m->m_nListTop = 0;
    // Row 10 is the last one in the window of 11 rows. One step on keeps the cursor there and
    // moves the top to 1, and two more steps reach position 13.
    m->m_nCursor = 10;
    m->MoveCursor(1);  // the window scrolls to position 11
    EXPECT_EQ(m->m_nListTop, 1);
    m->MoveCursor(1);
    m->MoveCursor(1);
    EXPECT_EQ(m->CursorPosition(), 13);
    m->GoNext();
    EXPECT_EQ(w.factory->m_nOrder[4], 13);
    EXPECT_EQ(w.factory->m_nOrder[13], 4);
    // A swap is written twice, to the factory's order and to the team's pending members. The two
    // have to agree.
    EXPECT_EQ(w.team(0).m_Squad[4].nPending, 13);
    EXPECT_EQ(w.team(0).m_Squad[13].nPending, 4);
    EXPECT_TRUE(m->m_bChanged);
}

// There is no row after the last entry, so the cursor goes one row up instead of down.
TEST(FormationMenu, PickingTheLastEntryMovesTheCursorUp) {
    LineUpWorld w(false);
    CFormationMenu* m = w.Enter<CFormationMenu>(F::MENU_FORMATION);
    m->SetCursorPosition(LineUpWorld::SQUAD - 1);
    m->GoNext();
    EXPECT_EQ(m->m_nMarked, LineUpWorld::SQUAD - 1);
    EXPECT_EQ(m->CursorPosition(), LineUpWorld::SQUAD - 2);
    // Pressing the marked entry again drops it.
    m->SetCursorPosition(LineUpWorld::SQUAD - 1);
    m->OnItemPressed();
    EXPECT_EQ(m->m_nMarked, -1);
    EXPECT_FALSE(m->m_bChanged);
}

// The world's argument says whether a match is running, and this decides where the editor returns
// to: the start menu before a match, the pause menu during it. The block ends the first world
// before the second one is built.
TEST(FormationMenu, LeavingWithoutChangesLeavesAtOnce) {
    {
        LineUpWorld w(false);
        CFormationMenu* m = w.Enter<CFormationMenu>(F::MENU_FORMATION);
        m->GoBack();
        EXPECT_EQ(w.menu(), F::MENU_START_MATCH);
    }
    LineUpWorld w(true);
    CFormationMenu* m = w.Enter<CFormationMenu>(F::MENU_FORMATION);
    m->GoBack();
    EXPECT_EQ(w.menu(), F::MENU_PAUSE);
}

TEST(FormationMenu, BackWithAMarkedEntryOnlyDropsIt) {
    LineUpWorld w(false);
    CFormationMenu* m = w.Enter<CFormationMenu>(F::MENU_FORMATION);
    m->m_nCursor = 3;
    m->GoNext();
    m->GoBack();
    EXPECT_EQ(w.menu(), F::MENU_FORMATION);
    EXPECT_EQ(m->m_nMarked, -1);
    // Picking had moved the cursor on to 4; dropping the mark brings it back to the entry that was
    // picked.
    EXPECT_EQ(m->CursorPosition(), 3);
}

TEST(FormationMenu, NoRestoresTheOrderTakenOnEntryAndYesKeepsTheChanges) {
    for (bool yes : {false, true}) {
        LineUpWorld w(false);
        for (int i = 0; i < CTeam::SQUAD_SIZE; ++i)
            w.setUp().Squad[0][i] = {static_cast<uint8_t>(i % 5), static_cast<uint8_t>(i)};
        // Member 2 gets condition 4 instead of the 2 that the loop gave him. Member 12 also has 12
        // % 5 = 2, so a condition that stayed with the position instead of the player would be
        // noticed.
        w.setUp().Squad[0][2] = {4, 2};
        CFormationMenu* m = w.Enter<CFormationMenu>(F::MENU_FORMATION);
        Swap(m, 2, 12);
        m->GoBack();
        ASSERT_EQ(m->m_nMode, CFormationMenu::MODE_CONFIRM);
        EXPECT_EQ(w.menu(), F::MENU_FORMATION);
        // In the confirm mode the same GoNext that picks entries gives the answer, according to
        // the current item.
        m->m_nCurItem = yes ? CFormationMenu::ITEM_YES : CFormationMenu::ITEM_NO;
        m->GoNext();
        EXPECT_EQ(w.menu(), F::MENU_START_MATCH);
        EXPECT_EQ(w.factory->m_nOrder[2], yes ? 12 : 2) << yes;
        EXPECT_EQ(w.setUp().Squad[0][2].nMember, yes ? 12 : 2) << yes;
        // Each player's condition goes with him.
        EXPECT_EQ(w.setUp().Squad[0][yes ? 12 : 2].nCondition, 4) << yes;
    }
}

TEST(FormationMenu, NoInTheMatchTakesBackTheSubstitutionsAskedFor) {
    LineUpWorld w(true);
    CFormationMenu* m = w.Enter<CFormationMenu>(F::MENU_FORMATION);
    Swap(m, 6, 15);
    // During a match the swap reaches the team's pending members at once, before the question is
    // answered. No therefore has to set them back, and a member pending for himself means no
    // change.
    EXPECT_EQ(w.team(0).m_Squad[6].nPending, 15);
    m->GoBack();
    ASSERT_EQ(m->m_nMode, CFormationMenu::MODE_CONFIRM);
    m->m_nCurItem = CFormationMenu::ITEM_NO;
    m->GoNext();
    EXPECT_EQ(w.menu(), F::MENU_PAUSE);
    EXPECT_EQ(w.team(0).m_Squad[6].nPending, 6);
    EXPECT_EQ(w.team(0).m_Squad[15].nPending, 15);
    EXPECT_EQ(w.factory->m_nOrder[6], 6);
}

TEST(FormationMenu, ABannedStarterBeforeTheMatchShowsTheWarning) {
    LineUpWorld w(false);
    Competition c({12});
    const int side = CMenu::GetTeamIDInCurrentState();
    // The competition can change which side the menu works on, so the side is asked for after it
    // exists and is given the same team value as side 0.
    w.factory->m_TeamValues[side] = w.factory->m_TeamValues[0];
    CFormationMenu* m = w.Enter<CFormationMenu>(F::MENU_FORMATION);
    EXPECT_TRUE(m->IsPlayerReded(12));
    // Member 12 is banned but sits on the bench. The warning concerns a banned player among the
    // starters, which he becomes with the swap below.
    EXPECT_FALSE(m->IsBanPlayerInSeq());
    Swap(m, 3, 12);
    EXPECT_TRUE(m->IsBanPlayerInSeq());
    m->GoBack();
    EXPECT_TRUE(m->m_bBanWarning);
    // The warning comes before the question: the editor stays in its edit mode, and the menu
    // cannot be left this way while the banned player starts.
    EXPECT_EQ(m->m_nMode, CFormationMenu::MODE_EDIT);
    EXPECT_EQ(w.menu(), F::MENU_FORMATION);
    m->OnItemPageDown();  // the warning's OK
    EXPECT_FALSE(m->m_bBanWarning);
    // Put back on the bench, the question comes.
    Swap(m, 3, 12);
    m->GoBack();
    // The two swaps cancel each other out, yet the editor still asks, because the changed flag
    // records that something was swapped and is not a comparison of the orders.
    EXPECT_EQ(m->m_nMode, CFormationMenu::MODE_CONFIRM);
}

TEST(FormationMenu, KeptChangesDecideWhomTheUserSteers) {
    struct Case {
        int controlled;  // squad member
        int swapA, swapB;
        int mode, position;
    } cases[] = {
        {5, 5, 14, CAREER_HERO_WATCHES, -1},  // he went to the bench
        {14, 5, 14, CAREER_HERO_PLAYS, 5},    // he came onto the pitch
        {0, 0, 12, CAREER_HERO_WATCHES, -1},  // the goal is not his to play
    };
    for (const Case& k : cases) {
        LineUpWorld w(false);
        // Every case starts with the user playing, so a result of watching must come from the swap
        // that was kept.
        w.setUp().nCareerHeroMode = CAREER_HERO_PLAYS;
        w.setUp().nHeroSlot = static_cast<int16_t>(k.controlled);
        CFormationMenu* m = w.Enter<CFormationMenu>(F::MENU_FORMATION);
        Swap(m, k.swapA, k.swapB);
        m->GoBack();
        m->m_nCurItem = CFormationMenu::ITEM_YES;
        m->GoNext();
        EXPECT_EQ(w.setUp().nCareerHeroMode, k.mode) << k.controlled;
        // -1 marks the cases in which he has no place on the pitch to compare.
        if (k.position >= 0) {
            EXPECT_EQ(w.setUp().nHeroCurrentSlot, k.position) << k.controlled;
        }
    }
}

TEST(FormationMenu, InTheMatchTheFourthOfThreeSubstitutionsIsRefused) {
    LineUpWorld w(true);
    w.setUp().nSubstitutions = 3;
    CFormationMenu* m = w.Enter<CFormationMenu>(F::MENU_FORMATION);
    for (int s = 0; s < 3; ++s) Swap(m, 1 + s, 12 + s);
    // Checked after all three swaps, so a later one that disturbed an earlier one would be
    // noticed.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(w.team(0).m_Squad[1 + s].nPending, 12 + s);
    Swap(m, 6, 16);
    EXPECT_EQ(w.factory->m_nOrder[6], 6);
    EXPECT_EQ(w.team(0).m_Squad[6].nPending, 6);
    EXPECT_EQ(w.team(0).m_Squad[16].nPending, 16);
    // Two starters still change places.
    Swap(m, 6, 7);
    // Exchanging two starters brings nobody on, so it is allowed even with all three substitutions
    // used up.
    EXPECT_EQ(w.team(0).m_Squad[6].nPending, 7);
}

TEST(FormationMenu, InTheMatchTheEntryShowsTheChangesAskedOfTheNextStoppage) {
    LineUpWorld w(true);
    // The pending members are set before the editor is entered, as if asked for in an earlier
    // visit. The order and its backup are both taken from them, so answering No later goes back to
    // 17 at position 4 and not to the original starter.
    w.team(0).m_Squad[4].nPending = 17;
    w.team(0).m_Squad[17].nPending = 4;
    CFormationMenu* m = w.Enter<CFormationMenu>(F::MENU_FORMATION);
    EXPECT_EQ(w.factory->m_nOrder[4], 17);
    EXPECT_EQ(m->m_nOrderBackup[4], 17);
}

// Kept substitutions come on at the next stoppage: the team's first update of it makes them.
void Stoppage(LineUpWorld& w) {
    // The two steps are run in this order, and the tests read the committed members and the pitch
    // after both.
    w.match->teams()->DoSubstitution();
    w.match->teams()->RealDoSubstitution();
}

// Picks and swaps, then keeps the changes: back, yes.
void Substitute(LineUpWorld& w, int pitch, int bench) {
    CFormationMenu* m = w.Enter<CFormationMenu>(F::MENU_FORMATION);
    Swap(m, pitch, bench);
    m->GoBack();
    // A refused swap leaves nothing to confirm, so going back leaves at once. The question is
    // answered only if it came up, and both ways end in the pause menu.
    if (m->m_nMode == CFormationMenu::MODE_CONFIRM) {
        m->m_nCurItem = CFormationMenu::ITEM_YES;
        m->GoNext();
    }
    EXPECT_EQ(w.menu(), F::MENU_PAUSE);
}

TEST(FormationMenu, InTheMatchAKeptSubstitutionPutsTheBenchPlayerOnThePitch) {
    LineUpWorld w(true);
    w.setUp().nSubstitutions = 3;
    CTeamManager* tm = w.match->teams();
    // A negative result means the member is not on the pitch. The slot is remembered because the
    // substitute has to take over exactly this one.
    const int slot = tm->FindPlayerByTeamIDAndStIndex(0, 5);
    ASSERT_GE(slot, 0);
    ASSERT_LT(tm->FindPlayerByTeamIDAndStIndex(0, 14), 0);
    Substitute(w, 5, 14);
    Stoppage(w);
    EXPECT_EQ(w.team(0).m_Squad[5].nCommitted, 14);
    EXPECT_EQ(tm->FindPlayerByTeamIDAndStIndex(0, 14), slot);
    EXPECT_LT(tm->FindPlayerByTeamIDAndStIndex(0, 5), 0);
    // The one who went off cannot come back.
    Substitute(w, 5, 14);
    EXPECT_EQ(w.team(0).m_Squad[5].nPending, 14);
    // Two more, made at their stoppages; the fourth of three is refused and nobody changes.
    Substitute(w, 6, 15);
    Stoppage(w);
    Substitute(w, 7, 16);
    Stoppage(w);
    EXPECT_GE(tm->FindPlayerByTeamIDAndStIndex(0, 16), 0);
    // The count carries over from one stoppage to the next: 14, 15 and 16 have used up the three,
    // and the refused return of member 5 did not count as one of them.
    Substitute(w, 8, 17);
    Stoppage(w);
    EXPECT_EQ(w.team(0).m_Squad[8].nCommitted, 8);
    EXPECT_LT(tm->FindPlayerByTeamIDAndStIndex(0, 17), 0);
    EXPECT_GE(tm->FindPlayerByTeamIDAndStIndex(0, 8), 0);
}

// ---- the taker ----

struct TakerWorld : LineUpWorld {
    // Sets up a free kick with player 7 of side 0 as both taker and ball owner. The placement
    // starts as done, so a new laying out can be recognised by its change to ready.
    TakerWorld() : LineUpWorld(true) {
        ss().nMatchState = MATCH_STATE_FREEKICK;
        ss().pSetPieceSide = &team(0);
        ss().pSetPieceTaker = team(0).GetPlayer(7);
        ss().pBallOwner = team(0).GetPlayer(7);
        ss().nPlacementState = PLACEMENT_DONE;
    }
    // Hides the base's template of the same name, which is why the call is qualified; unqualified,
    // it would find this method.
    CSelectKickPlayerMenu* Enter() { return LineUpWorld::Enter<CSelectKickPlayerMenu>(F::MENU_SELECT_KICK_PLAYER); }
};

TEST(SelectKickPlayer, TheCursorStepsOverPlayersWhoMayNotPlayAndStopsAtTheEnds) {
    TakerWorld w;
    // A red card and a second yellow each rule a player out, so one step down from 7 passes both 8
    // and 9 and lands on 10.
    w.team(0).m_Cards[8].bRedCard = 1;
    w.team(0).m_Cards[9].nYellowCards = 2;
    CSelectKickPlayerMenu* m = w.Enter();
    EXPECT_EQ(m->m_nCursor, 7);
    m->OnItemMoveDown();
    EXPECT_EQ(m->m_nCursor, 10);
    // 10 is the last of the eleven on the pitch, so the cursor does not go on to the bench.
    m->OnItemMoveDown();
    EXPECT_EQ(m->m_nCursor, 10);
    m->OnItemMoveUp();
    EXPECT_EQ(m->m_nCursor, 7);
    // Ten steps are more than the way from 7 to 0 needs, which tests the stop at the top.
    for (int i = 0; i < 10; ++i) m->OnItemMoveUp();
    EXPECT_EQ(m->m_nCursor, 0);
    EXPECT_EQ(m->m_nListTop, 0);
}

TEST(SelectKickPlayer, ANewTakerIsLaidOutOnlyAtTheSetPiecesOfStatesSixToNine) {
    struct Case {
        int state;
        int cursor;
        bool laidOut;
    } cases[] = {{MATCH_STATE_FREEKICK, 3, true}, {MATCH_STATE_FREEKICK, 7, false},  // the same taker
                 {MATCH_STATE_CORNER, 3, true},   {MATCH_STATE_PENALTY, 3, true},
                 {MATCH_STATE_THROWIN, 3, false}, {MATCH_STATE_PLAY, 3, false}};
    for (const Case& k : cases) {
        TakerWorld w;
        // The state replaces the free kick before the menu is entered, so that entry and choice
        // both see the case's state.
        w.ss().nMatchState = static_cast<uint8_t>(k.state);
        CSelectKickPlayerMenu* m = w.Enter();
        m->m_nCursor = k.cursor;
        m->GoNext();
        // The taker is set in every case, even in play and at a throw-in; what differs is whether
        // the set piece is laid out again.
        EXPECT_EQ(w.ss().pSetPieceTaker, w.team(0).GetPlayer(k.cursor)) << k.state;
        EXPECT_EQ(w.state->m_nRunState, CGameState::RS_RUNNING) << k.state;
        EXPECT_EQ(w.ss().nPlacementState == PLACEMENT_READY, k.laidOut) << k.state << " " << k.cursor;
    }
}

TEST(SelectKickPlayer, BackKeepsTheTaker) {
    TakerWorld w;
    CSelectKickPlayerMenu* m = w.Enter();
    m->m_nCursor = 2;
    // The moved cursor alone changes nothing: the taker is set by GoNext. Going back also leaves
    // the match paused, whereas a choice lets it run on.
    m->GoBack();
    EXPECT_EQ(w.ss().pSetPieceTaker, w.team(0).GetPlayer(7));
    EXPECT_EQ(w.menu(), F::MENU_PAUSE);
    EXPECT_EQ(w.state->m_nRunState, CGameState::RS_PAUSED);
}

}  // namespace
