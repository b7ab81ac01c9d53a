// Squad edits: transfers, releases with the substitute search, and the free-agent list.
#include "StoreFixture.h"

using namespace DataBaseFormat;

namespace {

// Replaces the whole position field of the loaded record, so the fixture's own bit (i % 14) is
// gone afterwards. Call it after StartStore, which makes a new store.
void SetPos(CTournament& s, int id, unsigned flags) { SetU16LE(s.m_Players[id].m_Record.m_PosFlags, flags); }

}  // namespace

// Default squads hold players t * 21 to t * 21 + 20 in slots 0 to 20. Player 2115 therefore lands
// in slot 21 of team 120, the first empty one, and player 2116 moves down into slot 15 of team
// 100.
TEST_F(StoreTest, TransferMovesAPlayerToTheEndOfTheTarget) {
    CTournament& s = StartStore();
    int id = s.GetTeamMemberIndex(100, 15);  // a bench player
    ASSERT_EQ(s.TransferPlayerByID(100, 120, id), 1);
    EXPECT_EQ(s.GetTeamMemberIndex(120, 21), id);
    EXPECT_EQ(s.m_Teams[120].m_nSquadCount, 22);
    EXPECT_EQ(s.m_Teams[100].m_nSquadCount, 20);
    EXPECT_EQ(s.m_Players[id].m_nTeamID, 120);
    EXPECT_EQ(s.GetTeamMemberIndex(100, 15), 100 * 21 + 16) << "the bench closed its gap";
    EXPECT_EQ(s.GetTeamMemberIndex(100, 20), 0xFFFF);
    EXPECT_EQ(s.GetTeamMemberIndex(100, 25), 0xFFFF);
    EXPECT_EQ(s.GetPlayerCurTeamID(id), 120);
    // From the team byte.
    EXPECT_EQ(s.TransferPlayerByID(130, id), 1);
    EXPECT_EQ(s.GetPlayerCurTeamID(id), 130);
    // This form takes a slot instead of a player id: slot 0 of team 130 is still player 2730,
    // since the player added above went to the end.
    EXPECT_EQ(s.TransferPlayerByIndex(130, 131, 0), 1);
    EXPECT_EQ(s.GetTeamMemberIndex(131, 21), 130 * 21);
}

// Each refusal must return 0 and leave every squad as it was. Only the counts are edited, never
// the slots, so the first two cases show that the limits are read from m_nSquadCount.
TEST_F(StoreTest, TransfersThatWouldBreakASquadAreRefused) {
    CTournament& s = StartStore();
    std::vector<std::vector<uint16_t>> before = s.m_TeamPlayers;
    s.m_Teams[10].m_nSquadCount = 16;
    EXPECT_EQ(s.TransferPlayerByID(10, 11, 10 * 21 + 2), 0) << "source at 16";
    s.m_Teams[10].m_nSquadCount = 21;
    // 26 is the number of slots in a squad, so there is no place for another player.
    s.m_Teams[11].m_nSquadCount = 26;
    EXPECT_EQ(s.TransferPlayerByID(10, 11, 10 * 21 + 2), 0) << "target full";
    s.m_Teams[11].m_nSquadCount = 21;
    EXPECT_EQ(s.TransferPlayerByID(10, 11, 5 * 21), 0) << "not a player of the source";
    EXPECT_EQ(s.TransferPlayerByID(10, 10, 10 * 21), 0) << "same team";
    // Team indices run from 0 to 248.
    EXPECT_EQ(s.TransferPlayerByID(10, 249, 10 * 21), 0) << "no such team";
    EXPECT_EQ(s.TransferPlayerByIndex(10, 11, 24), 0) << "empty slot";
    EXPECT_EQ(s.m_TeamPlayers, before);
    EXPECT_EQ(s.m_Teams[10].m_nSquadCount, 21);
}

// The order of fallback positions decides before the order of bench slots: player 1067 in slot 17
// fits by the fourth choice and beats player 1063 in slot 13, who fits only by the sixth. The
// substitute takes slot 4 itself, so the other starters keep their places, and the bench closes up
// behind him.
TEST_F(StoreTest, ReleasingAStarterBringsTheBestFittingSubstitute) {
    CTournament& s = StartStore();
    const int t = 50, base = t * 21;
    for (int i = 0; i < 21; ++i) SetPos(s, base + i, 0x2000);  // strikers everywhere
    SetPos(s, base + 4, 0x10);                                 // the starter to release: position 0x10
    SetPos(s, base + 13, 0x100);  // a bench player of a later fallback (0x100 is sixth for 0x10)
    SetPos(s, base + 17, 0x4);    // a bench player of an earlier fallback (0x4 is fourth)
    s.TeamReleasePlayerWithSwitchOrder(t, base + 4);
    EXPECT_EQ(s.GetTeamMemberIndex(t, 4), base + 17);
    EXPECT_EQ(s.GetTeamMemberIndex(t, 13), base + 13);
    EXPECT_EQ(s.GetTeamMemberIndex(t, 17), base + 18) << "the substitute's bench slot was removed";
    EXPECT_EQ(s.GetTeamMemberIndex(t, 19), base + 20);
    EXPECT_EQ(s.GetTeamMemberIndex(t, 20), 0xFFFF);
    // Closing the gap must refill the end with an empty slot, as a squad keeps 26 entries whatever
    // its count.
    EXPECT_EQ(s.m_TeamPlayers[t].size(), 26u);
    EXPECT_EQ(s.m_Teams[t].m_nSquadCount, 20);
}

// Player 1087 behind the hole has exactly the wanted position 0x2 and is still not found. This is
// why a squad must be kept without gaps. The result is a slot, not a player id, and 0 can mean no
// match because slot 0 is a starter's.
TEST_F(StoreTest, SubstituteSearchStopsAtTheFirstEmptyBenchSlot) {
    CTournament& s = StartStore();
    const int t = 51, base = t * 21;
    for (int i = 0; i < 21; ++i) SetPos(s, base + i, 0x2000);
    SetPos(s, base + 1, 0x2);
    s.m_TeamPlayers[t][15] = 0xFFFF;  // a hole: the bench ends here
    SetPos(s, base + 16, 0x2);
    EXPECT_EQ(s.TransferFindSub(t, base + 1), 0) << "no match gives slot 0";
    SetPos(s, base + 12, 0x80);
    EXPECT_EQ(s.TransferFindSub(t, base + 1), 12);
}

TEST_F(StoreTest, AStartersSlotGoesToABenchPlayerWhoCanPlayThere) {
    // The sample content's squad: goalkeeper, defence, midfield, attack, then a bench of a keeper, three
    // defenders, ...
    const unsigned kLayout[21] = {0x1, 0x2, 0x10, 0x20, 0x4,   0x80,  0x40,   0x200,  0x100,  0x400, 0x800,
                                  0x1, 0x6, 0x30, 0x8,  0x240, 0x180, 0x1000, 0x2400, 0x1800, 0x4000};
    struct Move {
        int slot;   // the player who started in this slot
        bool sold;  // to team 200, else released to the free agents
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int, unsigned>> positions;  // by starting slot, over the layout
        std::vector<Move> moves;
        std::vector<std::pair<int, int>> after;  // slot, the starting slot of the player now there
    } cases[] = {
        {"a main position 0x8 whose only bench fit was sold: a defender, and the keeper stays",
         {{4, 0xC}},
         {{14, true}, {4, true}},
         {{0, 0}, {3, 3}, {4, 12}, {10, 10}, {11, 11}, {12, 13}, {13, 15}}},
        {"the keeper: the bench keeper", {}, {{0, false}}, {{0, 11}, {1, 1}, {11, 12}}},
        {"the keeper with no keeper left: the search's choice", {}, {{11, false}, {0, true}}, {{0, 14}, {11, 12}}},
        {"a main position whose search starts with the keeper: a defender",
         {{3, 0x4000}},
         {{3, false}},
         {{0, 0}, {3, 12}, {11, 11}, {12, 13}}},
        {"the search's choice when it fits", {}, {{9, true}}, {{9, 18}, {17, 17}, {18, 19}}},
        {"nobody on the bench can: its first",
         {{11, 0x1}, {12, 0x1}, {13, 0x1}, {14, 0x1}, {15, 0x1}, {16, 0x1}, {17, 0x1}, {18, 0x1}, {19, 0x1}, {20, 0x1}},
         {{9, false}},
         {{9, 11}, {11, 12}, {0, 0}}},
    };
    // Players are named by starting slot, so slot 12 in the table means player 1596 + 12 wherever
    // he stands later.
    const int t = 76, base = t * 21;
    // A new store for each case keeps the moves and positions of one case out of the next.
    for (const Case& c : cases) {
        CTournament& s = StartStore();
        for (int i = 0; i < 21; ++i) SetPos(s, base + i, kLayout[i]);
        for (const auto& p : c.positions) SetPos(s, base + p.first, p.second);
        // The order of moves matters, as each one shifts the bench for the next. In the first
        // case, selling player 14 leaves 11, 12, 13, 15 at the head of the bench. Selling player 4
        // (0xC) then brings in player 12, whose 0x6 shares the bit 0x4, and players 13 and 15 move
        // down to slots 12 and 13.
        for (const Move& m : c.moves) {
            if (m.sold)
                ASSERT_EQ(s.TransferPlayerByID(t, 200, base + m.slot), 1) << c.what;
            else
                ASSERT_TRUE(s.ReleaseToNoneById(t, base + m.slot)) << c.what;
        }
        for (const auto& a : c.after) EXPECT_EQ(s.GetTeamMemberIndex(t, a.first), base + a.second) << c.what;
        // Slot 0 holds a keeper while the squad has one.
        bool keeper = false;
        // Empty slots are skipped before the lookup, because NO_ID is no index into m_Players.
        for (int slot = 0; slot < SQUAD_SLOTS; ++slot) {
            uint16_t id = s.GetTeamMemberIndex(t, slot);
            keeper = keeper || (id != NO_ID && (s.m_Players[id].m_Record.GetPosFlags() & 1));
        }
        uint16_t inGoal = s.GetTeamMemberIndex(t, 0);
        EXPECT_TRUE(!keeper || (s.m_Players[inGoal].m_Record.GetPosFlags() & 1)) << c.what;
        // A released player must now be on the free-agent list and a sold one in team 200, each
        // exactly once.
        ExpectSquadsWhole(s);
    }
}

// Every set flag adds its whole group and the results are joined: 0x41 gives 0x1 for the first
// flag and 0x3C0 for the second, together 0x3C1. No flags give no groups.
TEST_F(StoreTest, PositionGroups) {
    struct Case {
        int flags, groups;
    } cases[] = {{0x1, 0x1},      {0x2, 0x403E}, {0x4000, 0x403E}, {0x40, 0x3C0},
                 {0x400, 0x3C00}, {0x41, 0x3C1}, {0x0, 0x0},       {0x2042, 0x403E | 0x3C0 | 0x3C00}};
    for (const Case& c : cases) EXPECT_EQ(CTournament::GetBasePosFlagFromDetailPos(c.flags), c.groups) << c.flags;
    // The result is a row number, not the number of the bit: 0x1000 is bit 12 but row 10.
    EXPECT_EQ(CTournament::TransferConvertPos(0x1000), 10);
    EXPECT_EQ(CTournament::TransferConvertPos(0x4000), 0) << "unlisted flags use the first row";
}

// Zed, Abe and Mo are released in that order, yet the list reads Abe (642), Mo (852), Zed (432),
// which is neither the order of release nor that of ids.
TEST_F(StoreTest, FreeAgentsAreKeptInNameOrder) {
    CTournament& s = StartStore();
    std::strcpy(s.m_Players[20 * 21 + 12].m_szName, "Zed");
    std::strcpy(s.m_Players[30 * 21 + 12].m_szName, "Abe");
    std::strcpy(s.m_Players[40 * 21 + 12].m_szName, "Mo");
    s.ReleaseToNoneById(20, 20 * 21 + 12);
    s.ReleaseToNoneById(30, 30 * 21 + 12);
    s.ReleaseToNoneById(40, 40 * 21 + 12);
    s.ReleaseToNoneById(40, 1);  // not of that team: nothing
    EXPECT_EQ(s.GetFreeAgents(), (std::vector<uint16_t>{30 * 21 + 12, 40 * 21 + 12, 20 * 21 + 12}));
    // One player left, not two: the refused release did not lower the count.
    EXPECT_EQ(s.m_Teams[40].m_nSquadCount, 20);
}

// A transfer changes slots, counts and the player's team byte, and the reset has to bring back all
// three or they would disagree.
TEST_F(StoreTest, ResetRebuildsTheDefaultSquads) {
    CTournament& s = StartStore();
    ASSERT_EQ(s.TransferPlayerByID(3, 4, 3 * 21 + 1), 1);
    s.ResetTeamPlayerInfo();
    EXPECT_EQ(s.GetTeamMemberIndex(3, 1), 3 * 21 + 1);
    EXPECT_EQ(s.GetTeamMemberIndex(4, 21), 0xFFFF);
    EXPECT_EQ(s.m_Teams[4].m_nSquadCount, 21);
    EXPECT_EQ(s.m_Players[3 * 21 + 1].m_nTeamID, 3);
}
