// The single-player career's own footballer in his match: his side's manager brings him on or takes
// him off by his year's average, the minute and the half, and the match follows him: played by the
// user while he is on, by the computer once he is off.
#include <cstdlib>

#include "../competitions/RulerFixture.h"
#include "RefereeFixture.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/MLTeamGroup.h"
#include "game/ai/Input.h"

using DataBaseFormat::HERO_ID;
using kvtest::ScriptedRandom;

namespace {

const int kHeroMember = 21;     // he joined his club's squad last
const int kFirstAttacker = 10;  // the first pitch slot of his line (attack)
const int kBenchAttacker = 13;  // the first bench player of his position

// A new single-player career of an attacker at an English club, at its first match day; the club's
// squad is defenders but for one attacker on the pitch and one on the bench. Side `side` of the match
// is the club, its squad entries as the squad stands.
class CareerHero : public RulerTest {
protected:
    void SetUp() override {
        RulerTest::SetUp();
        Store().EnterTournament(CL_BECOME_LEGEND);
        ASSERT_TRUE(Store().NewTournament());
        career = CTournament::GetBecomeLegend();
        ASSERT_NE(career, nullptr);
        std::srand(3);
        career->RegistPlayerName("Hero");
        career->RegistPlayerNation(5);
        Store().InsertBaLHeroToTeam(5, false, true);
        career->RegistPlayerOtherInfo(181, 77, 1, 2, 10, 3, 1, 2, 3);  // position bit 10: attack
        career->BaLPlayerGenRandAbility();
        ASSERT_TRUE(career->ChooseLeague(TEAMGROUP_ENGLAND));
        int offers[3];
        career->GenFirstOffer(offers[0], offers[1], offers[2]);
        club = static_cast<uint16_t>(career->GetOfferTeam(offers[0]));
        ASSERT_EQ(Store().InsertBaLHeroToTeam(club, false, false), kHeroMember);
        Store().InitTournament(club);
        while (career->GoToNextMatchDay() && !career->HasMyMatch())
            if (career->HasMatch()) career->GotoNextRound();
        ASSERT_TRUE(career->HasMyMatch());
        side = CTeamManager::CareerUserSide();
        ASSERT_GE(side, 0);
        for (int s = 1; s < kHeroMember; ++s) SetPositions(Store().GetTeamMemberIndex(club, s), 0x2);
        SetPositions(Store().GetTeamMemberIndex(club, kFirstAttacker), 0x1000);
        SetPositions(Store().GetTeamMemberIndex(club, kBenchAttacker), 0x800);
        team().LoadTeamAndPlayerStatisticInfo(club);
        ASSERT_EQ(team().m_PlayerDataBase[kHeroMember].m_nPlayerID, HERO_ID);
        _NewMatchInfo& info = m.device()->m_NewMatchInfo;
        info.nTeamID[side] = club;
        info.nSubstitutions = 3;
        info.nCareerHeroMode = CAREER_HERO_WATCHES;
        info.nHeroSlot = kHeroMember;
        info.nHeroCurrentSlot = 0xFFFF;
        input().ModifyTeamID(side);
        m.ai.m_pInputManager->CalculateInputCountOfTeam();
        Squad(false);
    }
    // Every member in his own entry, the hero on the bench or in pitch slot 9; nothing played yet.
    void Squad(bool heroOnPitch) {
        for (int e = 0; e < CTeam::SQUAD_SIZE; ++e)
            team().m_Squad[e] = {0, static_cast<uint8_t>(e), static_cast<uint8_t>(e)};
        if (heroOnPitch) {
            team().m_Squad[9] = {0, kHeroMember, kHeroMember};
            team().m_Squad[kHeroMember] = {0, 9, 9};
        }
        team().UpdatePlayerStatisticBySubstitutions();
        team().m_nSubstitutionsMade = 0;
        for (CPlayer& p : team().m_Players) p.SetAvailable(1);
    }
    BaLHeroStatistic& Year() { return *career->GetYearHeroRecrodsClub(career->GetSeason()); }
    CTeam& team() { return m.side(side); }
    CInput& input() { return *m.ai.m_pInputManager->GetInput(0); }
    bool Holds(int slot, const _PlayerDataBase* who) { return team().GetPlayer(slot)->m_pDataBase == who; }
    const _PlayerDataBase* Hero() { return &team().m_PlayerDataBase[kHeroMember]; }

    kvtest::RefereeMatch m;
    CBecomeLegend* career = nullptr;
    uint16_t club = 0;
    int side = 0;
};

}  // namespace

TEST_F(CareerHero, HisSidesManagerBringsHimOnOrTakesHimOff) {
    enum { NONE, ON, OFF };
    struct Case {
        const char* what;
        int average, minute, period;
        bool banned, onPitch, benchAttacker;
        int change;
    } cases[] = {
        {"below 62 he comes on in the second half", 61, 50, 2, false, false, true, ON},
        {"a year without a rated match counts 0", 0, 46, 2, false, false, true, ON},
        {"not in the first half", 61, 30, 1, false, false, true, NONE},
        {"not in extra time", 61, 100, 3, false, false, true, NONE},
        {"not when the start screen banned his changes", 61, 50, 2, true, false, true, NONE},
        {"already on", 61, 50, 2, false, true, true, NONE},
        {"from 62 he goes off past the 60th minute", 62, 61, 2, false, true, true, OFF},
        {"up to 64", 64, 80, 2, false, true, true, OFF},
        {"not at the 60th minute", 63, 60, 2, false, true, true, NONE},
        {"not from 65", 65, 80, 2, false, true, true, NONE},
        {"not from the bench", 63, 80, 2, false, false, true, NONE},
        // The finder then names pitch slot 1: a swap of places that takes nobody off.
        {"nobody of his position on the bench", 63, 80, 2, false, true, false, NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Year().Set(BaLHeroStatistic::AVERAGE_RATING, c.average);
        career->m_bManualSubBanned = c.banned;
        SetPositions(Store().GetTeamMemberIndex(club, kBenchAttacker), c.benchAttacker ? 0x800 : 0x2);
        Squad(c.onPitch);
        m.ss().nPeriod = static_cast<uint8_t>(c.period);
        m.ss().nMatchClock = c.minute * 12000;
        {
            ScriptedRandom draws;
            if (c.minute > 60) draws.Plan(0, 9, 0);  // no change of formation
            team().UpdateCPUTeamTactic(true);
        }
        const int heroEntry = c.onPitch ? 9 : kHeroMember;
        if (c.change == ON) {
            EXPECT_EQ(team().m_Squad[kFirstAttacker].nPending, kHeroMember);
            EXPECT_EQ(team().m_Squad[heroEntry].nPending, kFirstAttacker);
        } else if (c.change == OFF) {
            EXPECT_EQ(team().m_Squad[heroEntry].nPending, kBenchAttacker);
            EXPECT_EQ(team().m_Squad[kBenchAttacker].nPending, kHeroMember);
        } else {
            for (int e = 0; e < CTeam::SQUAD_SIZE; ++e)
                EXPECT_EQ(team().m_Squad[e].nPending, team().m_Squad[e].nCommitted) << e;
        }
    }
}

TEST_F(CareerHero, TheMatchIsHisWhileHeIsOnAndTheComputersOnceHeIsOff) {
    _NewMatchInfo& info = m.device()->m_NewMatchInfo;
    CTeamManager& tm = *m.teams();
    const int matches = career->MatchTimeCount(), yearMatches = Year().Get(BaLHeroStatistic::MATCHES);
    // He comes on for slot 10: his match, his input.
    team().ChangeCPUPlayer(kFirstAttacker, kHeroMember);
    tm.DoSubstitution();
    tm.RealDoSubstitution();
    ASSERT_TRUE(Holds(kFirstAttacker, Hero()));
    EXPECT_EQ(info.nCareerHeroMode, CAREER_HERO_PLAYS);
    EXPECT_EQ(info.nHeroCurrentSlot, kFirstAttacker);
    EXPECT_EQ(team().GetPlayer(kFirstAttacker)->m_pInput, &input());
    EXPECT_EQ(career->MatchTimeCount(), matches + 1);
    EXPECT_EQ(Year().Get(BaLHeroStatistic::MATCHES), yearMatches + 1);
    // Moved to slot 4, the input goes with him; the match is counted once.
    team().ChangeCPUPlayer(kFirstAttacker, 4);
    tm.DoSubstitution();
    tm.RealDoSubstitution();
    ASSERT_TRUE(Holds(4, Hero()));
    EXPECT_EQ(info.nHeroCurrentSlot, 4);
    EXPECT_EQ(team().GetPlayer(4)->m_pInput, &input());
    EXPECT_EQ(team().GetPlayer(kFirstAttacker)->m_pInput, nullptr);
    EXPECT_EQ(career->MatchTimeCount(), matches + 1);
    // He goes off: nobody is the user's, and the computer's match starts at its normal speed.
    m.ai.m_nCvCIndex = 2;
    team().ChangeCPUPlayer(4, kBenchAttacker);
    tm.DoSubstitution();
    EXPECT_EQ(info.nCareerHeroMode, CAREER_HERO_WATCHES);
    EXPECT_EQ(info.nHeroCurrentSlot, 0xFFFF);
    EXPECT_EQ(m.ai.m_nCvCIndex, 0);
    for (const CPlayer& p : team().m_Players) EXPECT_EQ(p.m_pInput, nullptr);
    EXPECT_EQ(Year().Get(BaLHeroStatistic::MATCHES), yearMatches + 1);
}

TEST_F(CareerHero, HisSideIsManagedAtAStoppageThoughItHoldsTheUsersInput) {
    Year().Set(BaLHeroStatistic::AVERAGE_RATING, 61);
    ASSERT_GT(team().GetMyTeamInputCount(), 0);
    m.Play(2);
    m.ss().nMatchClock = 50 * 12000;
    m.teams()->SetMatchState(MATCH_STATE_THROWIN, &m.side(1 - side), 0, 0);
    {
        ScriptedRandom draws;
        m.teams()->UpdatePlacement();
    }
    EXPECT_TRUE(Holds(kFirstAttacker, Hero()));
    EXPECT_EQ(m.device()->m_NewMatchInfo.nCareerHeroMode, CAREER_HERO_PLAYS);
}
