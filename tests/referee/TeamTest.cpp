#include <gtest/gtest.h>
#include "RefereeFixture.h"
#include "game/ai/pools/AllPools.h"

namespace {

class Team : public ::testing::Test {
protected:
    kvtest::RefereeMatch m;
    CTeam& home = m.side(0);
    CTeam& away = m.side(1);

    // Eighteen members, each in his own squad entry, no cards, everyone available.
    void FreshSquad() {
        kvtest::RefereeMatch::FillSquad(home, 18);
        for (int e = 0; e < CTeam::SQUAD_SIZE; ++e)
            home.m_Squad[e] = {0, static_cast<uint8_t>(e), static_cast<uint8_t>(e)};
        for (_PlayerCardRecord& card : home.m_Cards) card = {};
        home.UpdatePlayerStatisticBySubstitutions();
        for (CPlayer& p : home.m_Players) p.SetAvailable(1);
    }
};

}  // namespace

TEST_F(Team, DerivedAbilitiesOfAHandMadeRecord) {
    _PlayerDataBase& r = home.m_PlayerDataBase[3];
    const uint8_t abilities[9] = {70, 60, 80, 50, 90, 65, 75, 55, 85};
    for (int k = 0; k < 9; ++k) r.m_nAbilities[k] = abilities[k];
    r.m_nAbilities[12] = 185;
    r.m_nAbilities[13] = 78;
    r.m_nAge = 27;
    r.m_nPosFlags = 2;
    home.BackupPlayerAbility();
    const uint8_t* a = home.GetAbility(3);
    // The base values in the order the match reads them: the record's 1st, 4th, 5th, 6th, 7th, 2nd,
    // 3rd, 8th and 9th.
    const int base[9] = {70, 50, 90, 65, 75, 60, 80, 55, 85};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(a[k], base[k]) << k;
    const int derived[14] = {66, 66, 69, 79, 59, 65, 63, 58, 66, 73, 70, 30, 35, 33};
    for (int k = 0; k < 14; ++k) EXPECT_EQ(a[9 + k], derived[k]) << "d" << 9 + k;
    EXPECT_EQ(home.GetPlayerAbilityValue(3), 70 + 50 + 90 + 65 + 75 + 60 + 80 + 55);

    // A keeper halves d18 and d19 and keeps d20 to d22 whole.
    r.m_nPosFlags = 1;
    home.CalculatePlayerExtraAbility(3);
    EXPECT_EQ(a[9 + 9], 36);   // 72.5 / 2
    EXPECT_EQ(a[9 + 10], 35);  // 70 / 2
    EXPECT_EQ(a[9 + 11], 61);  // 60.83
}

TEST_F(Team, AbilitiesStayWithinOneTo99) {
    _PlayerDataBase& r = home.m_PlayerDataBase[4];
    for (int k = 0; k < 9; ++k) r.m_nAbilities[k] = 97;
    r.m_nAbilities[0] = 4;  // b0
    home.BackupPlayerAbility();
    home.IncPlayerAbility(4, 5);
    EXPECT_EQ(home.GetAbility(4)[3], 99);  // 97 + 5
    EXPECT_EQ(home.GetAbility(4)[6], 97);  // b6 is not raised
    home.PositionReducePlayerAbility(4);
    EXPECT_EQ(home.GetAbility(4)[0], 3);  // 4 + 5 - 6
    home.PositionReducePlayerAbility(4);
    EXPECT_EQ(home.GetAbility(4)[0], 1);
    // An ability byte of 0 in the record reads as 1, and every derived value too.
    r = _PlayerDataBase();
    home.BackupPlayerAbility();
    for (int k = 0; k < CTeam::ABILITY_COUNT; ++k) EXPECT_GE(home.GetAbility(4)[k], 1) << k;
    EXPECT_EQ(CTeam::ClampPlyStat(50, 7, 7), 7);
    EXPECT_EQ(CTeam::ClampPlyStat(-3, 1, 99), 1);
}

TEST_F(Team, GridCellsOnEitherSideAndNegativeValues) {
    struct Case {
        int v, home, away;
    } cases[] = {
        // Cells round to the nearest, halves upwards, in the side's own frame.
        {0, 0, 0},       {-24576, -3, 3}, {-24476, -3, 3},   {-20480, -2, 3},
        {-20481, -3, 3}, {20480, 3, -2},  {131072, 16, -16}, {-135168, -16, 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(home.PosToGrid(c.v), c.home) << c.v;
        EXPECT_EQ(away.PosToGrid(c.v), c.away) << c.v;
    }
    EXPECT_EQ(home.GridToPos(-3), -24576);
    EXPECT_EQ(away.GridToPos(-3), 24576);
    EXPECT_EQ(away.ConvertDir(4), 12);
    EXPECT_EQ(away.ConvertDir(12), 4);
    EXPECT_TRUE(home.IsPointInMyFBZ(-100000, 50431));
    EXPECT_FALSE(home.IsPointInMyFBZ(-100000, 50432));
    EXPECT_TRUE(away.IsPointInMyFBZ(100000, -50431));
    EXPECT_FALSE(away.IsPointInMyFBZ(-100000, 0));
}

TEST_F(Team, ZoneOnEitherSideOfEachGridLine) {
    CDevice& d = *m.device();
    for (int i = 0; i < FORM_GRID_LINES; ++i) {
        int line = d.GetColumnGridLine(i) * 256;
        EXPECT_EQ(home.GetZoneOfPosition(M3DXVector3(line - 1, 0, 0)) % 5, i) << i;
        EXPECT_EQ(home.GetZoneOfPosition(M3DXVector3(line, 0, 0)) % 5, i + 1) << i;
        // The side attacking -x reads the line mirrored.
        EXPECT_EQ(away.GetZoneOfPosition(M3DXVector3(-(line - 1), 0, 0)) % 5, i) << i;
        int row = d.GetRowGridLine(i) * 256;
        EXPECT_EQ(home.GetZoneOfPosition(M3DXVector3(0, 0, row - 1)) / 5 % 5, i) << i;
        EXPECT_EQ(home.GetZoneOfPosition(M3DXVector3(0, 0, row)) / 5 % 5, i + 1) << i;
    }
}

TEST_F(Team, MentalityFourStandsTwoCellsAheadOfTwo) {
    home.SetTeamMentality(2);
    home.SetDefaultPosition(0, 0);
    int balanced[11];
    for (int i = 1; i <= 10; ++i) balanced[i] = home.GetPlayer(i)->m_Status.nTargetCellX;
    home.SetTeamMentality(4);
    home.SetDefaultPosition(0, 0);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(home.GetPlayer(i)->m_Status.nTargetCellX, balanced[i] + 2) << i;
    home.SetTeamMentality(9);  // out of range: held at 4
    EXPECT_EQ(home.GetTeamMentality(), 4);
}

TEST_F(Team, LinesAndRolesOfTheFormation) {
    // The test formation is a 4-4-2: defenders at z -7, -2, 2, 7, midfielders likewise, two forwards.
    home.LoadFormationInfo(0);
    const int line[11] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3};
    const int role[11] = {0, 1, 2, 2, 3, 4, 5, 5, 7, 9, 9};
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(home.GetPlayer(i)->m_nFormationLine, line[i]) << i;
        EXPECT_EQ(home.GetPlayer(i)->m_nFormationRole, role[i]) << i;
    }
    EXPECT_EQ(home.GetPlayer(0)->m_FormationSpot[0], -16);
    EXPECT_EQ(home.GetRolePlayer(7), 8);
    EXPECT_EQ(home.GetRolePlayer(6), -1);
}

TEST_F(Team, StartingLineUpStrictThenLoose) {
    m.ss().nPeriod = 0;
    kvtest::RefereeMatch::FillSquad(home, 20);
    // Every outfield member is a central midfielder; the best of them is injured; member 15 is a
    // second, better keeper.
    for (int mem = 1; mem < 20; ++mem) home.m_PlayerDataBase[mem].m_nPosFlags = 64;
    home.m_nInjury[19] = 1;
    home.m_PlayerDataBase[15].m_nPosFlags = 1;
    home.BackupPlayerAbility();
    m.device()->m_NewMatchInfo.bAutoLineUp[0] = 1;
    home.SetStartingLineUp();
    EXPECT_EQ(m.device()->m_NewMatchInfo.bAutoLineUp[0], 0);
    EXPECT_EQ(home.m_Squad[0].nPending, 15);  // the better keeper
    for (int i = 0; i < 11; ++i) {
        EXPECT_NE(home.m_Squad[i].nPending, 19) << i;  // the injured star sits out
        EXPECT_NE(home.m_Squad[i].nPending, 0) << i;   // a keeper plays only in goal
    }
    // The strict pass gives the two central midfield positions (first in the order, 7 before 6) the
    // two best; the loose pass fills the rest with the next best.
    EXPECT_EQ(home.m_Squad[7].nPending, 18);
    EXPECT_EQ(home.m_Squad[6].nPending, 17);
    EXPECT_EQ(home.m_Squad[10].nPending, 16);
    EXPECT_EQ(m.device()->m_NewMatchInfo.Squad[0][0].nMember, 15);
    EXPECT_GE(home.m_nSubstitutionsMade, 3);
}

TEST_F(Team, StartingLineUpWithoutAKeeperPutsTheBestLeftInGoal) {
    m.ss().nPeriod = 0;
    kvtest::RefereeMatch::FillSquad(away, 14);
    away.m_PlayerDataBase[0].m_nPosFlags = 0x7FFE;  // no keeper in the squad
    // Every member but member 2 suits only the forward positions, so the strict pass leaves gaps.
    for (int mem = 0; mem < 14; ++mem) away.m_PlayerDataBase[mem].m_nPosFlags = mem == 2 ? 0x7FFE : 0x0200;
    away.BackupPlayerAbility();
    m.device()->m_NewMatchInfo.bAutoLineUp[1] = 1;
    away.SetStartingLineUp();
    bool used[CTeam::SQUAD_SIZE] = {};
    for (int i = 0; i < 11; ++i) {
        int member = away.m_Squad[i].nPending;
        EXPECT_FALSE(used[member]) << i;
        used[member] = true;
    }
    // Position 0 comes first in the loose pass and takes the best member still free.
    EXPECT_EQ(away.m_Squad[0].nPending, 11);
}

TEST_F(Team, TheChosenElevensWalkOutAndEachSideKeepsItsThreeSubstitutions) {
    m.ss().nPeriod = 2;  // left from a match before: the line-ups' changes still announce nothing
    m.device()->m_NewMatchInfo.nSubstitutions = 3;
    kvtest::RefereeMatch::FillSquad(home, 20);
    kvtest::RefereeMatch::FillSquad(away, 20);
    // The best are on the bench in the squad's order: members 12 to 19 are better than 1 to 8.
    for (CTeam* team : {&home, &away}) {
        for (int mem = 1; mem < 20; ++mem) team->m_PlayerDataBase[mem].m_nPosFlags = 64;
        for (int mem = 12; mem < 20; ++mem) team->m_PlayerDataBase[mem].m_nAbilities[0] = 95;
        team->BackupPlayerAbility();
    }
    m.device()->m_NewMatchInfo.bAutoLineUp[0] = m.device()->m_NewMatchInfo.bAutoLineUp[1] = 1;
    away.SetStartingLineUp();  // the computer's, as NewMatch asks for it; the other side's is still asked
    m.teams()->FieldStartingElevens();
    for (CTeam* team : {&home, &away}) {
        SCOPED_TRACE(team == &home ? "home" : "away");
        int chosen = 0;
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            const int member = team->m_Squad[i].nCommitted;
            EXPECT_EQ(team->m_Squad[i].nPending, member) << i;
            EXPECT_EQ(team->GetPlayer(i)->m_pDataBase, &team->m_PlayerDataBase[member]) << i;
            chosen += member >= 12;
        }
        EXPECT_EQ(chosen, 8) << "the eight better members walk out";
        EXPECT_EQ(team->m_nSubstitutionsMade, 0);
        for (const _SquadEntry& e : team->m_Squad) EXPECT_EQ(e.bPlayed, 0);
    }
    EXPECT_EQ(m.ss().nSubstitutionAnnounce, 0);
    EXPECT_EQ(m.ss().nSubstitutionMade, 0);
    EXPECT_EQ(m.teams()->CountLoggedSubstitutions(), 0);
    // An injured starter is replaced during the match: the first of the side's three, announced.
    away.m_nInjury[away.GetSquadMember(4)] = 1;
    {
        kvtest::ScriptedRandom draws;
        draws.Plan(0, 9, 3);  // the injured player becomes the candidate
        away.UpdateCPUTeamTactic(false);
    }
    EXPECT_EQ(away.m_nSubstitutionsMade, 1);
    EXPECT_NE(away.m_Squad[4].nPending, away.m_Squad[4].nCommitted);
    m.teams()->DoSubstitution();
    EXPECT_EQ(m.ss().nSubstitutionAnnounce, 1);
}

TEST_F(Team, ThreeSubstitutionsMadeLeaveNoneAndTwoLeaveOne) {
    m.device()->m_NewMatchInfo.nSubstitutions = 3;
    home.m_nSubstitutionsMade = 3;
    home.m_nInjury[home.GetSquadMember(4)] = 1;
    {
        kvtest::ScriptedRandom draws;
        draws.Plan(0, 9, 3);  // the injured player becomes the candidate
        home.UpdateCPUTeamTactic(false);
    }
    for (int e = 0; e < CTeam::SQUAD_SIZE; ++e) EXPECT_EQ(home.m_Squad[e].nPending, home.m_Squad[e].nCommitted) << e;
    // With a substitution left the injured player is replaced by the best bench player of his line.
    home.m_nSubstitutionsMade = 2;
    {
        kvtest::ScriptedRandom draws;
        draws.Plan(0, 9, 3);
        home.UpdateCPUTeamTactic(false);
    }
    EXPECT_EQ(home.m_Squad[4].nPending, 17);  // the bench's best (ability 57)
    EXPECT_EQ(home.m_nSubstitutionsMade, 3);
}

TEST_F(Team, CardsInjuriesAndTheAbandonment) {
    m.Play();
    home.SetYellowCard(5);
    EXPECT_FALSE(home.IsPlayerNeedLeave(5));
    home.SetYellowCard(5);
    EXPECT_TRUE(home.IsPlayerNeedLeave(5));
    home.PunishPlayer(5);
    EXPECT_EQ(home.GetPlayer(5)->m_nControl, PLAYER_CONTROL_OFF);
    EXPECT_EQ(home.GetPlayer(5)->m_Status.vPos.z, CTeam::OFF_PITCH_Z);
    EXPECT_EQ(home.m_nLastCardSlot, -1);
    EXPECT_EQ(home.m_nYellowCards, 2);
    // A red-carded keeper leaves too; the side plays on.
    home.SetRedCard(0);
    home.PunishPlayer(0);
    EXPECT_EQ(home.GetOnPitchCount(), 9);
    EXPECT_EQ(m.teams()->GetMatchState(), MATCH_STATE_PLAY);
    // Down to six on the pitch: the match is abandoned, lost 0-3.
    home.m_nGoals = 2;
    for (int slot : {1, 2}) {
        home.SetRedCard(slot);
        home.PunishPlayer(slot);
    }
    EXPECT_EQ(m.teams()->GetMatchState(), MATCH_STATE_PLAY);
    home.SetRedCard(3);
    home.PunishPlayer(3);
    EXPECT_EQ(home.GetOnPitchCount(), 6);
    EXPECT_EQ(m.teams()->GetMatchState(), MATCH_STATE_PERIOD_END);
    EXPECT_EQ(home.m_nGoals, 0);
    EXPECT_EQ(away.m_nGoals, 3);
    EXPECT_EQ(m.ss().nPeriod, 2);
    home.SetInjury(7);
    EXPECT_EQ(home.GetInjury(7), 1);
}

TEST_F(Team, BestBenchPlayerByLine) {
    kvtest::RefereeMatch::FillSquad(home, 20);
    home.m_PlayerDataBase[12].m_nPosFlags = 1;
    home.m_PlayerDataBase[14].m_nAbilities[1] = 99;
    home.m_PlayerDataBase[15].m_nAbilities[5] = 99;
    home.m_PlayerDataBase[16].m_nAbilities[0] = 99;
    EXPECT_EQ(home.GetBestSubRolePlayer(0), 12);
    EXPECT_EQ(home.GetBestSubRolePlayer(1), 14);
    EXPECT_EQ(home.GetBestSubRolePlayer(2), 15);
    EXPECT_EQ(home.GetBestSubRolePlayer(3), 16);
    // Played, sent off, booked twice or injured: never.
    home.m_Squad[16].bPlayed = 1;
    home.m_Cards[home.m_Squad[15].nCommitted].nYellowCards = 2;
    home.m_nInjury[home.m_Squad[14].nCommitted] = 1;
    EXPECT_NE(home.GetBestSubRolePlayer(3), 16);
    EXPECT_NE(home.GetBestSubRolePlayer(2), 15);
    EXPECT_NE(home.GetBestSubRolePlayer(1), 14);
    kvtest::RefereeMatch::FillSquad(home, 11);
    EXPECT_EQ(home.GetBestSubRolePlayer(3), -1);
}

TEST_F(Team, SubstitutionTable) {
    m.Play();
    CTeamManager& tm = *m.teams();
    struct Case {
        const char* name;
        int a, b;
        bool incomingSentOff;
        int slot3Member, announce, made;
    } cases[] = {
        {"a bench player comes on", 3, 15, false, 15, 1, 1},
        {"two pitch slots swap", 3, 5, false, 5, 0, 1},
        // The queued change had already set the made flag; the step then commits nothing new.
        {"undone when the incoming member is sent off", 3, 14, true, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshSquad();
        if (c.incomingSentOff) home.m_Cards[c.b].bRedCard = 1;
        home.ChangeCPUPlayer(c.a, c.b);
        tm.DoSubstitution();
        EXPECT_EQ(home.GetPlayer(3)->m_pDataBase, &home.m_PlayerDataBase[c.slot3Member]);
        EXPECT_EQ(m.ss().nSubstitutionAnnounce, c.announce);
        EXPECT_EQ(m.ss().nSubstitutionMade, c.made);
        tm.RealDoSubstitution();
        EXPECT_EQ(home.m_Squad[3].nCommitted, c.slot3Member);
        EXPECT_EQ(m.ss().nSubstitutionMade, 0);
    }
    // The member who came off is marked played in the bench entry that holds him.
    EXPECT_EQ(home.m_Squad[14].nCommitted, 14);
    kvtest::RefereeMatch::FillSquad(home, 18);
    for (int e = 0; e < CTeam::SQUAD_SIZE; ++e) home.m_Squad[e] = {0, static_cast<uint8_t>(e), static_cast<uint8_t>(e)};
    home.UpdatePlayerStatisticBySubstitutions();
    home.ChangeCPUPlayer(2, 16);
    tm.DoSubstitution();
    tm.RealDoSubstitution();
    EXPECT_EQ(home.m_Squad[16].nCommitted, 2);
    EXPECT_EQ(home.m_Squad[16].bPlayed, 1);
    EXPECT_EQ(tm.m_SubstitutionLog[0][2][0], 2);
    EXPECT_EQ(tm.m_SubstitutionLog[0][2][1], 16);
}

TEST_F(Team, APlayerSentOffStaysOffThroughAChainOfQueuedChanges) {
    // The starting line-up queues chains of changes: slot 10 to take member 9, slot 9 member 15, and
    // member 10 to the bench. Member 10 is sent off before the stoppage that makes them.
    m.Play();
    CTeamManager& tm = *m.teams();
    FreshSquad();
    home.ChangeCPUPlayer(10, 9);
    home.ChangeCPUPlayer(9, 15);
    home.m_Cards[10].bRedCard = 1;
    home.GetPlayer(10)->SetAvailable(0);
    tm.DoSubstitution();
    EXPECT_FALSE(CTeam::IsAvailable(*home.GetPlayer(10)));
    EXPECT_EQ(home.GetPlayer(10)->m_pDataBase, &home.m_PlayerDataBase[10]);
    EXPECT_EQ(home.GetPlayer(9)->m_pDataBase, &home.m_PlayerDataBase[15]);
    EXPECT_EQ(home.GetOnPitchCount(), 10);
}

TEST_F(Team, APlayerSentOffWhoseSlotIsSwappedLeavesHisTeamMateOnThePitch) {
    // Slots 3 and 6 are queued to swap their members; member 3 is sent off before the stoppage.
    m.Play();
    CTeamManager& tm = *m.teams();
    FreshSquad();
    M3DXVector3 spot(-40000, 0, 12000);
    home.GetPlayer(6)->SetPosition(&spot);
    home.ChangeCPUPlayer(3, 6);
    home.SetRedCard(3);
    home.PunishPlayer(3);
    tm.DoSubstitution();
    const CPlayer& mate = *home.GetPlayer(3);
    EXPECT_EQ(mate.m_pDataBase, &home.m_PlayerDataBase[6]);
    EXPECT_TRUE(CTeam::IsAvailable(mate));
    EXPECT_EQ(mate.m_Status.vPos.x, spot.x);
    EXPECT_EQ(mate.m_Status.vPos.z, spot.z);
    const CPlayer& sentOff = *home.GetPlayer(6);
    EXPECT_EQ(sentOff.m_pDataBase, &home.m_PlayerDataBase[3]);
    EXPECT_FALSE(CTeam::IsAvailable(sentOff));
    EXPECT_EQ(sentOff.m_Status.vPos.z, CTeam::OFF_PITCH_Z);
    EXPECT_EQ(home.GetOnPitchCount(), 10);
}

TEST_F(Team, RatingCountersAreKeptByLineUpSlot) {
    home.m_Squad[4].nCommitted = 12;  // slot 4 holds squad member 12
    home.IncOnFieldPlyScoreInfo(4, PLY_SCORE_GOAL);
    home.IncOnFieldPlyScoreInfo(4, PLY_SCORE_GOAL);
    EXPECT_EQ(home.m_nPlayerScore[12][PLY_SCORE_GOAL], 2);
    EXPECT_EQ(home.m_nPlayerScore[4][PLY_SCORE_GOAL], 0);
    EXPECT_EQ(home.GetOnFieldPlyScoreInfo(4, PLY_SCORE_GOAL), 2);
    EXPECT_EQ(home.GetPlyScoreInOneMatch(12, PLY_SCORE_GOAL), 40);
    // 550, two goals worth 40, a win 20.
    home.m_nGoals = 1;
    EXPECT_EQ(home.GetPlyTotalScoreInOneMatch(12), 610);
    away.m_nGoals = 3;
    EXPECT_EQ(home.GetPlyTotalScoreInOneMatch(12), 570);
    EXPECT_EQ(home.GetPlyTotalScoreInOneMatch(3), 550);  // clamped at 550
    home.ResetPlyScoreInOneMatch(12, PLY_SCORE_GOAL);
    EXPECT_EQ(home.m_nPlayerScore[12][PLY_SCORE_GOAL], 0);
    // Distance: the speed / 100 each time, scaled by time type (4 divides by 4).
    m.device()->m_NewMatchInfo.nTimeType = 4;
    home.m_nPlayerScore[12][PLY_SCORE_DISTANCE] = 40000;
    EXPECT_EQ(home.GetPlyScoreInOneMatch(12, PLY_SCORE_DISTANCE), 4 * 20 * 10 / 4);
}

TEST_F(Team, CopiedPlayerOwnsItsCommands) {
    CPlayer& original = *home.GetPlayer(6);
    original.SetCommand(PLAYER_COMMAND_WAIT, nullptr);
    CPlayer copy(original);
    EXPECT_EQ(copy.m_pCurCommand, copy.GetCommand(PLAYER_COMMAND_WAIT));
    EXPECT_NE(copy.m_pCurCommand, original.m_pCurCommand);
    EXPECT_EQ(copy.m_CmdRunTo.m_pPlayer, &copy);
    EXPECT_EQ(copy.m_StateRunTo.m_pStatus, &copy.m_Status);
    copy.SetCommand(PLAYER_COMMAND_PRESS, nullptr);
    EXPECT_EQ(copy.m_Status.nCommand, PLAYER_COMMAND_PRESS);
    EXPECT_EQ(original.m_Status.nCommand, PLAYER_COMMAND_WAIT);
    copy.m_pCurCommand->SetComplete(true);
    EXPECT_FALSE(original.GetCommand(PLAYER_COMMAND_PRESS)->IsComplete() &&
                 original.m_pCurCommand == original.GetCommand(PLAYER_COMMAND_PRESS));
    CPlayer assigned;
    assigned = copy;
    EXPECT_EQ(assigned.m_pCurCommand, assigned.GetCommand(PLAYER_COMMAND_PRESS));
    EXPECT_EQ(assigned.m_CmdPress.m_pPlayer, &assigned);
}

TEST_F(Team, BootStyleFromTheRecordsFields) {
    CPlayer& p = *home.GetPlayer(3);
    _PlayerDataBase& r = *p.m_pDataBase;
    struct Case {
        int ability, value, skill, style;
    } cases[] = {{7, 90, -1, 1}, {-1, 0, 1, 1},  {0, 90, -1, 4}, {-1, 0, 0, 4}, {5, 90, -1, 3},
                 {-1, 0, 5, 3},  {2, 90, -1, 2}, {-1, 0, 7, 2},  {-1, 0, -1, 0}};
    for (const Case& c : cases) {
        for (int k = 0; k < 9; ++k) r.m_nAbilities[k] = 50;
        for (uint8_t& s : r.m_nSkills) s = 0;
        if (c.ability >= 0) r.m_nAbilities[c.ability] = static_cast<uint8_t>(c.value);
        if (c.skill >= 0) r.m_nSkills[c.skill] = 1;
        EXPECT_EQ(p.GetPlayerShooeStyle(), c.style) << c.ability << " " << c.skill;
    }
}
