// The multiplayer reader of the unedited database files: a team's own records only, and files whose
// names lie outside "db_name.bin" refused.
#include "StoreFixture.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/ai/TeamMultiplayerReader.h"

TEST_F(StoreTest, MultiplayerReaderKeepsToTheTeamsOwnRecords) {
    CMultiPlayerManager3 mp;
    _TeamDataBase team = {};
    ASSERT_TRUE(CTeamMultiplayerReader::Refresh());
    CTeamMultiplayerReader::LoadTeamInfo(30, &team);
    EXPECT_EQ(team.m_nTeamID, 30);
    EXPECT_EQ(team.m_nSquadCount, 21);
    _PlayerDataBase p = {};
    CTeamMultiplayerReader::LoadTeamPlayer(248, 20, &p);
    EXPECT_EQ(p.m_nPlayerID, 248 * 21 + 20);
    EXPECT_STREQ(p.m_szName, "Player5228");
    // The last team's squad ends with its 21 records: nothing past the file is read.
    for (int i : {21, 25, -1}) {
        _PlayerDataBase none = {};
        CTeamMultiplayerReader::LoadTeamPlayer(248, i, &none);
        EXPECT_EQ(none.m_nPlayerID, 0) << i;
    }
    // Team ids 249 to 251 hold no records of the file.
    _TeamDataBase past = {};
    CTeamMultiplayerReader::LoadTeamInfo(249, &past);
    EXPECT_EQ(past.m_nSquadCount, 0);
    _PlayerDataBase beyond = {};
    CTeamMultiplayerReader::LoadTeamPlayer(249, 0, &beyond);
    EXPECT_EQ(beyond.m_nPlayerID, 0);
}

TEST_F(StoreTest, MultiplayerReaderRefusesNamesOutsideTheNameFile) {
    CMultiPlayerManager3 mp;
    PutRes("db_name.bin", std::vector<uint8_t>(10, 'x'));  // far shorter than the names it should hold
    EXPECT_FALSE(CTeamMultiplayerReader::Refresh());
    _PlayerDataBase p = {};
    CTeamMultiplayerReader::LoadPlayerDataBase(100, &p);
    EXPECT_EQ(p.m_nPlayerID, 0);
    EXPECT_EQ(p.m_szName[0], 0);
}
