// The top players the careers' rank panels open: the rankings of the competition the panel names, with
// the lines worth a row counted, and the way back to the career's hub.
#include <gtest/gtest.h>
#include <vector>
#include "HeroCareerFixture.h"
#include "game/ai/CupAndLeague/MasterLeague.h"
#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/menu_iphone/career/MasterLeagueMenu.h"
#include "game/menu_iphone/cup/ResultScreens.h"

using F = CMenuFactory;
using Hero = CBecomeLegendMenu;
using Club = CMasterLeagueMenu;

namespace {

// Books a scorer's goals and an assistant's pass as a competition's matches do.
struct Lines : CMatchRuler {
    // The member pointer is named through Lines, which lets a derived class reach even a protected
    // member of its base. Its type remains that of the base, so it can be applied to a career's
    // ruler that is no Lines object.
    static void Goal(IMatchRuler* r, uint16_t player) { (Ruler(r)->*&Lines::AddPlayerGoal)(player); }
    static void Assist(IMatchRuler* r, uint16_t player) { (Ruler(r)->*&Lines::AddPlayerAssist)(player); }
    // The career hands out the interface, while the booking functions belong to CMatchRuler. The
    // checked cast reports a competition run by some other kind of ruler.
    static CMatchRuler* Ruler(IMatchRuler* r) {
        CMatchRuler* ruler = dynamic_cast<CMatchRuler*>(r);
        EXPECT_NE(ruler, nullptr);
        return ruler;
    }
};

// Two known lines of the career: in its league a striker of three goals and a winger's assist, in its
// league cup the winger's two goals; nothing anywhere else.
struct KnownScorers {
    uint16_t striker = 0, winger = 0;
    // Call it once, with the club the career is played with. The squad must hold at least eleven,
    // as the players are taken from places 9 and 10.
    void Book(CComposeMatchRuler* career, uint16_t club) {
        const std::vector<uint16_t> squad = CMatchRuler::GetSquad(club);
        ASSERT_GE(squad.size(), 11u);
        striker = squad[9];
        winger = squad[10];
        // Six draws for the six bookings below, so their order must match. The first three, 760
        // each, go with the striker's goals and give the rating of 76 that ExpectLists looks for.
        kvtest::ScriptedRandom random(
            {{700, 800, 760}, {700, 800, 760}, {700, 800, 760}, {600, 700, 640}, {700, 800, 720}, {700, 800, 720}});
        IMatchRuler* league = career->GetTypeRuler(CCalendar::LEAGUE);
        for (int i = 0; i < 3; ++i) Lines::Goal(league, striker);
        Lines::Assist(league, winger);
        IMatchRuler* cup = career->GetTypeRuler(CCalendar::LEAGUE_CUP);
        Lines::Goal(cup, winger);
        Lines::Goal(cup, winger);
    }
};

struct Expected {
    int purpose;
    bool league, leagueCup;  // which lines the three lists show
};

// The lists are goals, assists and ratings, in that order. What is compared is m_nCounts, the rows
// with something to show, because a list itself may be longer, up to the twenty checked at the
// end.
void ExpectLists(const CTopTenMenu& m, const KnownScorers& k, const Expected& e) {
    SCOPED_TRACE(e.purpose);
    ASSERT_EQ(m.m_Lists.size(), 3u);
    if (e.league) {
        EXPECT_EQ(m.m_nCounts[0], 1);
        EXPECT_EQ(m.m_Lists[0][0].m_nPlayerID, k.striker);
        EXPECT_EQ(m.m_Lists[0][0].m_nValue, 3);
        EXPECT_EQ(m.m_nCounts[1], 1);
        EXPECT_EQ(m.m_Lists[1][0].m_nPlayerID, k.winger);
        EXPECT_EQ(m.m_Lists[1][0].m_nValue, 1);
        EXPECT_EQ(m.m_nCounts[2], 2) << "the two who played have a rating";
        EXPECT_EQ(m.m_Lists[2][0].m_nPlayerID, k.striker);
        // Three goals drawn at 760 average 760, shown as 76. That puts the striker above the
        // winger, whose one league draw was 640.
        EXPECT_EQ(m.m_Lists[2][0].m_nValue, 76);
    } else if (e.leagueCup) {
        EXPECT_EQ(m.m_nCounts[0], 1);
        EXPECT_EQ(m.m_Lists[0][0].m_nPlayerID, k.winger);
        EXPECT_EQ(m.m_Lists[0][0].m_nValue, 2);
        EXPECT_EQ(m.m_nCounts[1], 0);
        // The striker has no line in the cup, so the winger's is the one rating there.
        EXPECT_EQ(m.m_nCounts[2], 1);
    } else {
        for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(m.m_nCounts[kind], 0) << kind;
    }
    for (const std::vector<_OnePlayerScore>& list : m.m_Lists) EXPECT_LE(list.size(), 20u) << "a career's twenty";
}

class HeroTopPlayers : public kvtest::HeroCareerTest {};

TEST_F(HeroTopPlayers, EachRankPanelShowsItsCompetitionAndLeadsBackToTheHub) {
    KnownScorers k;
    k.Book(career, club);
    const Expected cases[] = {{Hero::PURPOSE_LEAGUE, true, false},
                              {Hero::PURPOSE_LEAGUE_CUP, false, true},
                              {Hero::PURPOSE_CHAMPIONS_CUP, false, false},
                              {Hero::PURPOSE_WORLD_CUP, false, false},
                              {Hero::PURPOSE_CLUB, false, false}};
    for (const Expected& e : cases) {
        // Set before the menu is entered, since the purpose is how the list learns which
        // competition was asked for.
        w->factory->m_nPurpose = static_cast<signed char>(e.purpose);
        auto* m = Enter<CTopTenMenu>(Hero::TOP_PLAYERS);
        ExpectLists(*m, k, e);
        m->GoBack();
        EXPECT_EQ(Menu(), F::MENU_BECOME_LEGEND);
    }
}

class ClubTopPlayers : public kvtest::StoreMenusTest {};

TEST_F(ClubTopPlayers, EachRankPanelShowsItsCompetitionAndLeadsBackToTheHub) {
    {
        // The inner block ends this random source before KnownScorers sets up its own script;
        // setting up the career needs draws of its own, which must not use up the six.
        kvtest::ScriptedRandom random;
        random.AllowMore();
        m_pStore->EnterTournament(CL_MASTER_LEAGUE);
        ASSERT_TRUE(m_pStore->NewTournament());
        m_pStore->InitTournament(150);
    }
    KnownScorers k;
    k.Book(CTournament::GetMasterLeague(), 150);
    // The last row gives the club career a purpose of the hero's career. It names no competition
    // here, so the three counts are zero, although the league does have scorers.
    const Expected cases[] = {{Club::PURPOSE_LEAGUE, true, false},
                              {Club::PURPOSE_LEAGUE_CUP, false, true},
                              {Club::PURPOSE_CHAMPIONS_CUP, false, false},
                              {Hero::PURPOSE_LEAGUE, false, false}};
    for (const Expected& e : cases) {
        w->factory->m_nPurpose = static_cast<signed char>(e.purpose);
        w->factory->ChangeMenu(Club::TOP_PLAYERS, 0, 0);
        auto* m = static_cast<CTopTenMenu*>(w->factory->GetCurrentMenu());
        ExpectLists(*m, k, e);
        m->GoBack();
        EXPECT_EQ(w->factory->m_nCurMenu, F::MENU_MASTER_LEAGUE);
    }
}

}  // namespace
