// The strategy screens as the user works them: the window of 24 formations, the mentality's bounds,
// the tuning board's drops, the offsets a formation change clears and the way back restores, the
// hand-over between the two pages, the career's view-only screens and the tactics chooser.
#include <gtest/gtest.h>
#include <memory>
#include "LineUpWorld.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "game/menu_iphone/strategy/StrategyMenu.h"
#include "game/menu_iphone/strategy/StrategyTacticsMenu.h"
#include "game/menu_iphone/strategy/StrategyTuningMenu.h"

using kvtest::LineUpWorld;
using F = CMenuFactory;

namespace {

// Gives every player but slot 0 an offset pair of his own, worked out from one base. With base 3,
// slot 1 gets X 4 and Z -2, and slot 2 gets X 5 and Z -2, because the integer division drops the
// half. Sets from two bases differ in every X, so a test can tell which of them a team carries.
void SetOffsets(CTeam& team, int base) {
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        team.m_Players[i].m_nOffsetX = base + i;
        team.m_Players[i].m_nOffsetZ = -(base + i) / 2;
    }
}

// Repeats the arithmetic of SetOffsets, rounding included, so the two must change together. Slot 0
// is not looked at.
bool HasOffsets(const CTeam& team, int base) {
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i)
        if (team.m_Players[i].m_nOffsetX != base + i || team.m_Players[i].m_nOffsetZ != -(base + i) / 2) return false;
    return true;
}

// Walks the whole player array, slot 0 included, and a single offset left on either axis makes it
// false. That asks for more than HasOffsets being false.
bool NoOffsets(const CTeam& team) {
    for (const CPlayer& p : team.m_Players)
        if (p.m_nOffsetX || p.m_nOffsetZ) return false;
    return true;
}

TEST(StrategyMenu, TheWindowWrapsRoundTheTwentyFourFormations) {
    LineUpWorld w(false);
    CStrategyMenu* m = w.Enter<CStrategyMenu>(F::MENU_STRATEGY);
    // The shown formation is the top plus the cursor, taken round 24: 22 + 3 = 25 gives 1. With
    // the cursor at 3 a step down moves the top instead, and 23 + 3 = 26 gives 2.
    m->m_nTop = 22;
    m->m_nCursor = 3;
    EXPECT_EQ(m->Formation(), 1);
    m->OnItemMoveDown();  // the window scrolls
    EXPECT_EQ(m->m_nTop, 23);
    EXPECT_EQ(m->m_nCursor, 3);
    EXPECT_EQ(m->Formation(), 2);
    EXPECT_EQ(w.team(0).m_nFormation, 2);  // the preview applies it
    // At cursor 0 a step up moves the top, which wraps from 0 to 23. With the cursor at 2 the top
    // stays and only the cursor moves, so 23 + 1 = 24 gives formation 0.
    m->m_nTop = 0;
    m->m_nCursor = 0;
    m->OnItemMoveUp();
    EXPECT_EQ(m->m_nTop, 23);
    EXPECT_EQ(m->Formation(), 23);
    m->m_nCursor = 2;
    m->OnItemMoveUp();
    EXPECT_EQ(m->m_nCursor, 1);
    EXPECT_EQ(m->Formation(), 0);
}

TEST(StrategyMenu, MentalityStaysWithinItsFiveLevels) {
    LineUpWorld w(false);
    CStrategyMenu* m = w.Enter<CStrategyMenu>(F::MENU_STRATEGY);
    EXPECT_EQ(m->m_nMentality, 2);
    // More steps than there are levels: from 2 the four go 1, 0, 0, 0, and the seven to the right
    // stop at 4. GoNext is not called, so each value read below got to the team, the set-up and
    // the factory by the steps themselves.
    for (int i = 0; i < 4; ++i) m->OnItemMoveLeft();
    EXPECT_EQ(m->m_nMentality, 0);
    EXPECT_EQ(w.team(0).GetTeamMentality(), 0);
    for (int i = 0; i < 7; ++i) m->OnItemMoveRight();
    EXPECT_EQ(m->m_nMentality, 4);
    EXPECT_EQ(w.setUp().nMentality[0], 4);
    EXPECT_EQ(w.factory->m_nEditorAttack, 4);
}

TEST(StrategyMenu, AFormationChangeClearsEveryOffset) {
    LineUpWorld w(false);
    CStrategyMenu* m = w.Enter<CStrategyMenu>(F::MENU_STRATEGY);
    SetOffsets(w.team(0), 3);
    SetOffsets(w.team(1), 5);
    // One step of the list is enough, and it clears the other team's offsets as well as those of
    // the team whose formation is being chosen.
    m->OnItemMoveDown();
    EXPECT_TRUE(NoOffsets(w.team(0)));
    EXPECT_TRUE(NoOffsets(w.team(1)));
}

TEST(StrategyMenu, NextStoresTheChoicesAndBackLeavesTheTeamAsItWas) {
    for (bool next : {true, false}) {
        LineUpWorld w(false);
        // The set-up and the team agree on formation 5 and the offsets are in place before the
        // menu is entered, so all of it belongs to the state that the way back has to restore.
        w.setUp().nFormation[0] = 5;
        w.team(0).LoadFormationInfo(5);
        SetOffsets(w.team(0), 2);
        CStrategyMenu* m = w.Enter<CStrategyMenu>(F::MENU_STRATEGY);
        EXPECT_EQ(m->Formation(), 5);
        // Leads to formation 6 and mentality 3. The step also puts 6 on the team and clears its
        // offsets before either way out is taken, so GoBack has something to undo while GoNext has
        // only to store.
        m->OnItemMoveDown();
        m->OnItemMoveRight();
        if (next) {
            m->GoNext();
            EXPECT_EQ(w.setUp().nFormation[0], 6);
            EXPECT_EQ(w.setUp().nMentality[0], 3);
            EXPECT_TRUE(NoOffsets(w.team(0)));
        } else {
            m->GoBack();
            EXPECT_EQ(w.setUp().nFormation[0], 5);
            EXPECT_EQ(w.team(0).m_nFormation, 5);
            EXPECT_TRUE(HasOffsets(w.team(0), 2));
        }
        EXPECT_EQ(w.menu(), F::MENU_START_MATCH);
    }
}

TEST(StrategyMenu, InTheMatchTheFormationReachesTheTeamWhereItStands) {
    LineUpWorld w(true);
    CStrategyMenu* m = w.Enter<CStrategyMenu>(F::MENU_STRATEGY);
    // The position is copied before the first step, since the preview already applies formations
    // to the team. A player moved to his new formation spot during play would show up in x or z
    // here.
    const M3DXVector3 before = w.team(0).m_Players[9].m_Status.vPos;
    m->OnItemMoveDown();
    m->OnItemMoveDown();
    // One step down from the starting mentality 2, hence the 1 expected of the team after GoNext.
    m->OnItemMoveLeft();
    m->GoNext();
    EXPECT_EQ(w.menu(), F::MENU_PAUSE);
    EXPECT_EQ(w.team(0).m_nFormation, m->Formation());
    EXPECT_EQ(w.setUp().nFormation[0], m->Formation());
    EXPECT_EQ(w.team(0).GetTeamMentality(), 1);
    const M3DXVector3 after = w.team(0).m_Players[9].m_Status.vPos;
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.z, before.z);
}

// ---- the tuning board ----

TEST(StrategyTuning, DropPointsLandOnTheGridAndOnItsEdgesOutsideIt) {
    // Each case is a point on the screen and the column and row expected for it. Columns run from
    // 0 to 32 and rows from 0 to 20, with 240, 140 at the middle cell 16, 10. The axes are held to
    // the board separately: 240, 400 keeps column 16 while its row stops at 20.
    const struct {
        int x, y, e, f;
    } cases[] = {{74, 37, 0, 0}, {240, 140, 16, 10}, {390, 243, 31, 20}, {400, 250, 32, 20},
                 {10, 5, 0, 0},  {600, 300, 32, 20}, {0, 140, 0, 10},    {240, 400, 16, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(CStrategyTuningMenu::DropColumn(c.x), c.e) << c.x;
        EXPECT_EQ(CStrategyTuningMenu::DropRow(c.y), c.f) << c.y;
    }
}

TEST(StrategyTuning, ADraggedPlayerGetsTheOffsetsOfWhereHeIsDropped) {
    LineUpWorld w(false);
    CStrategyTuningMenu* m = w.Enter<CStrategyTuningMenu>(F::MENU_STRATEGY_TUNING);
    CPlayer& p = w.team(0).m_Players[4];
    // The formation spot is counted from the middle of the board, so 16 and 10 are added to get
    // the cell where the marker stands.
    const int gx = p.m_FormationSpot[0], gy = p.m_FormationSpot[1];
    const int bx = CStrategyTuningMenu::MarkerX(gx + 16) + 4, by = CStrategyTuningMenu::MarkerY(gy + 10) + 4;
    EXPECT_EQ(m->PlayerAt(bx + 15, by + 15), 4);
    m->m_nDragged = 4;
    // The offset is the cell of the drop less the cell of the formation spot. The middle cell
    // therefore gives minus the spot: a spot at -8 across gets 16 + 8 - 16 = 8. It is worked out
    // afresh each time, not added to the previous offset, and the second drop below still moves
    // player 4 without his being picked again.
    m->Drop(240, 140);
    EXPECT_EQ(p.m_nOffsetX, 16 - gx - 16);
    EXPECT_EQ(p.m_nOffsetZ, 10 - gy - 10);
    m->Drop(1000, -50);  // off the board: its far corner
    EXPECT_EQ(p.m_nOffsetX, 32 - gx - 16);
    EXPECT_EQ(p.m_nOffsetZ, 0 - gy - 10);
}

TEST(StrategyTuning, BackFromTheStrategyPageRestoresTheEntryOffsetsAndNextKeepsThem) {
    for (bool next : {false, true}) {
        LineUpWorld w(false);
        SetOffsets(w.team(0), 1);
        CStrategyMenu* strategy = w.Enter<CStrategyMenu>(F::MENU_STRATEGY);
        // The page key goes to the board and, pressed there, back to the strategy page. The
        // strategy pointer is used again afterwards, which relies on the menu object outliving the
        // change of menus.
        strategy->OnItemPageDown();
        ASSERT_EQ(w.menu(), F::MENU_STRATEGY_TUNING);
        EXPECT_EQ(w.game.m_nStrategyMark, CStrategyPage::MARK_TUNING_OPENED);
        SetOffsets(w.team(0), 7);  // the drags of the board
        static_cast<CStrategyTuningMenu*>(w.factory->GetCurrentMenu())->OnItemPageDown();
        ASSERT_EQ(w.menu(), F::MENU_STRATEGY);
        EXPECT_EQ(w.game.m_nStrategyMark, CStrategyPage::MARK_TO_STRATEGY);
        if (next)
            strategy->GoNext();
        else
            strategy->GoBack();
        // GoBack has to give the offsets from before the first entry, so coming back from the
        // board must not replace what the strategy page remembered. Slot 1 ends with X 2 after
        // GoBack and X 8 after GoNext.
        EXPECT_TRUE(HasOffsets(w.team(0), next ? 7 : 1)) << next;
    }
}

TEST(StrategyTuning, NextKeepsTheFormationAndMentalityHandedOver) {
    LineUpWorld w(false);
    CStrategyMenu* strategy = w.Enter<CStrategyMenu>(F::MENU_STRATEGY);
    strategy->OnItemMoveDown();
    strategy->OnItemMoveDown();
    strategy->OnItemMoveRight();
    // Read before the page changes, as the value the board must store. The strategy page's own
    // GoNext is never called here, so the formation and the mentality 2 + 1 = 3 can only be kept
    // by way of the board.
    const int formation = strategy->Formation();
    strategy->OnItemPageDown();
    CStrategyTuningMenu* tuning = static_cast<CStrategyTuningMenu*>(w.factory->GetCurrentMenu());
    tuning->GoNext();
    EXPECT_EQ(w.setUp().nFormation[0], formation);
    EXPECT_EQ(w.team(0).GetTeamMentality(), 3);
    EXPECT_EQ(w.menu(), F::MENU_START_MATCH);
}

TEST(StrategyTuning, EnteredByItsButtonItKeepsWhatItShows) {
    LineUpWorld w(false);
    w.game.m_nStrategyFormation = 17;  // left by an earlier visit
    CStrategyMenu* strategy = w.Enter<CStrategyMenu>(F::MENU_STRATEGY);
    strategy->OnItemMoveDown();
    const int formation = strategy->Formation();
    // With the tuning item current, the down key opens the board instead of stepping through the
    // formations. This way in must hand over the shown formation just as the page key does, or the
    // 17 left in the game could be stored.
    strategy->m_nCurItem = CStrategyPage::ITEM_TUNING;
    strategy->OnItemMoveDown();
    ASSERT_EQ(w.menu(), F::MENU_STRATEGY_TUNING);
    static_cast<CStrategyTuningMenu*>(w.factory->GetCurrentMenu())->GoNext();
    EXPECT_EQ(w.setUp().nFormation[0], formation);
}

// ---- the single-player career ----

TEST(Strategy, TheCareersScreensOnlyShow) {
    LineUpWorld w(false);
    // Nothing passes the store to the world: constructing it is enough for the menus to find it.
    // The ruler, type and tournament flag have to be set before the first menu is entered, since
    // the career is recognised on entry.
    std::unique_ptr<CTournament> store(new CTournament());
    store->m_pRuler = new CBecomeLegend();
    store->m_nType = CL_BECOME_LEGEND;
    store->m_bInTournament = true;
    // Both sides get the same formation because the user's side is asked for only afterwards and
    // may be either.
    w.setUp().nFormation[0] = w.setUp().nFormation[1] = 4;
    const int side = CMenu::GetTeamIDInCurrentState();
    CStrategyMenu* m = w.Enter<CStrategyMenu>(F::MENU_STRATEGY);
    EXPECT_EQ(w.factory->m_nSubState, 8);
    EXPECT_EQ(m->m_bShowNext, 0);
    const int formation = m->Formation(), mentality = m->m_nMentality;
    m->OnItemMoveDown();
    m->OnItemMoveUp();
    m->OnItemMoveRight();
    // In the career GoNext neither stores nor leaves, so the current menu must still be this one.
    // The board and the tactics screen are held to the same rule below.
    m->GoNext();
    EXPECT_EQ(m->Formation(), formation);
    EXPECT_EQ(m->m_nMentality, mentality);
    EXPECT_EQ(w.setUp().nFormation[side], 4);
    EXPECT_EQ(w.menu(), F::MENU_STRATEGY);
    CStrategyTuningMenu* tuning = w.Enter<CStrategyTuningMenu>(F::MENU_STRATEGY_TUNING);
    tuning->GoNext();
    EXPECT_EQ(w.menu(), F::MENU_STRATEGY_TUNING);
    CStrategyTacticsMenu* tactics = w.Enter<CStrategyTacticsMenu>(10);
    const int shown = tactics->m_nFormation;
    tactics->OnItemMoveUp();
    tactics->GoNext();
    EXPECT_EQ(tactics->m_nFormation, shown);
    EXPECT_EQ(w.menu(), 10);
}

// ---- the tactics chooser ----

TEST(StrategyTactics, NextGivesTheHomeSideTheFormationAndTheLineUpsStartAgain) {
    LineUpWorld w(false);
    ApplyTeamFormation(&w.game, &w.team(0), 3);
    w.factory->m_TeamValues[F::TEAM_MINE].team.m_nFormation = 7;  // the record's own: not the one played
    // Exchanges two squad entries in both teams, as an earlier substitution would, so that slot 2
    // holds 14. GoNext before a match must put 2 back there on both sides, although only the home
    // side gets a formation.
    for (CTeam* t : {&w.team(0), &w.team(1)}) std::swap(t->m_Squad[2].nCommitted, t->m_Squad[14].nCommitted);
    CStrategyTacticsMenu* m = w.Enter<CStrategyTacticsMenu>(10);
    EXPECT_EQ(m->m_nFormation, 3);
    // Four steps up from 3 go 2, 1, 0 and then round to 23.
    m->OnItemMoveUp();
    m->OnItemMoveUp();
    m->OnItemMoveUp();
    m->OnItemMoveUp();
    EXPECT_EQ(m->m_nFormation, 23);
    m->GoNext();
    EXPECT_EQ(w.setUp().nFormation[0], 23);
    for (CTeam* t : {&w.team(0), &w.team(1)}) EXPECT_EQ(t->m_Squad[2].nCommitted, 2);
    EXPECT_EQ(w.menu(), F::MENU_START_MATCH);
}

TEST(StrategyTactics, InTheMatchTheLineUpsStayAndTheWayBackIsThePause) {
    LineUpWorld w(true);
    // The same exchange as in the test before the match, but here it has to survive GoNext:
    // undoing it would reverse a substitution in the middle of play.
    std::swap(w.team(0).m_Squad[2].nCommitted, w.team(0).m_Squad[14].nCommitted);
    CStrategyTacticsMenu* m = w.Enter<CStrategyTacticsMenu>(10);
    m->OnItemMoveUp();
    m->GoNext();
    EXPECT_EQ(w.team(0).m_Squad[2].nCommitted, 14);
    EXPECT_EQ(w.team(0).m_nFormation, m->m_nFormation);
    EXPECT_EQ(w.menu(), F::MENU_PAUSE);
}

TEST(StrategyTactics, BackGivesTheTeamTheFormationItHadAgain) {
    for (bool inMatch : {false, true}) {
        LineUpWorld w(inMatch);
        // The set-up and the team start from the same 5. Two steps up bring the team to 3, and
        // GoBack has to bring it to 5 again both before a match and during one, where only the
        // menu it leads to differs.
        w.setUp().nFormation[0] = 5;
        ApplyTeamFormation(&w.game, &w.team(0), 5);
        CStrategyTacticsMenu* m = w.Enter<CStrategyTacticsMenu>(10);
        m->OnItemMoveUp();
        m->OnItemMoveUp();
        EXPECT_EQ(w.team(0).m_nFormation, 3) << inMatch;  // each step is shown on the team
        m->GoBack();
        EXPECT_EQ(w.team(0).m_nFormation, 5) << inMatch;
        EXPECT_EQ(w.setUp().nFormation[0], 5) << inMatch;
        EXPECT_EQ(w.menu(), inMatch ? F::MENU_PAUSE : F::MENU_START_MATCH);
    }
}

}  // namespace
