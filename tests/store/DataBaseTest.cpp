// The database files as the store reads them, and the queries of CDataBase on top.
#include "StoreFixture.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/TeamGroup.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/CupAndLeague/_TeamDataBase.h"
#include "system/MemoryStream.h"

using namespace DataBaseFormat;

// Checks how the store turns the three database files into team and player records, and what the
// CDataBase queries answer from them. The fixture tests start a store before they query; the
// static queries see that store's records, so an edit made through it or straight in m_Teams and
// m_Players shows in the next answer. Tests with damaged files change them before the start or
// reload that has to read them. The TeamGroup test needs no store, as it checks plain id ranges.
TEST_F(StoreTest, ReadsTeamsAndPlayersFromTheFiles) {
    CTournament& store = StartStore();
    ASSERT_EQ(store.m_Teams.size(), size_t(TEAM_COUNT));
    ASSERT_EQ(store.m_Players.size(), size_t(PLAYER_COUNT));
    // 100 % 30 is 10, so team 100 is expected at 70. The value varies with the id, which makes a
    // read from a neighbouring record show up.
    EXPECT_EQ(store.m_Teams[100].GetAbility(), 60 + 100 % 30);
    EXPECT_EQ(store.m_Teams[100].m_nCustomFormation, 255);
    EXPECT_EQ(store.m_Teams[100].m_nSquadCount, 21);
    EXPECT_STREQ(CDataBase::GetPlayerName(4321), "Player4321");
    // Ids run through the squads in order, 21 to a team: 4321 / 21 is 205 with 16 left over, so
    // this is slot 16 of team 205.
    EXPECT_EQ(store.m_Players[4321].m_nTeamID, 4321 / 21);
    EXPECT_EQ(store.m_Players[4321].GetID(), 4321);
    // Default squads: team t holds 21t .. 21t+20, then five empty slots.
    EXPECT_EQ(store.GetTeamMemberIndex(248, 0), 248 * 21);
    EXPECT_EQ(store.GetTeamMemberIndex(248, 20), 248 * 21 + 20);
    // Slot 21 is the first one past the default squad. An empty slot reads as 0xFFFF, not 0,
    // because 0 is a real player id.
    EXPECT_EQ(store.GetTeamMemberIndex(248, 21), 0xFFFF);
    // 5228 is 248 * 21 + 20, the last player of the last team. One id further belongs to no squad
    // and gives 0xFFFF.
    EXPECT_EQ(store.GetPlayerCurTeamID(5228), 248);
    EXPECT_EQ(store.GetPlayerCurTeamID(5229), 0xFFFF);
}

TEST_F(StoreTest, TeamAndPlayerRecordsForTheMatch) {
    CTournament& store = StartStore();
    _TeamDataBase team = {};
    // A marker no edit here sets, so the test can tell a strategy left alone from one written as
    // 0.
    team.m_nStrategy = 77;
    CDataBase::LoadTeamInfo(30, &team);
    // The flag index runs one ahead of the team id: team 30 uses flag 31.
    EXPECT_EQ(team.m_nFlagIndex, 31);
    EXPECT_EQ(team.m_nTeamID, 30);
    EXPECT_EQ(team.m_nAttr1, 1);
    // The ratings do not follow the member numbers: the second value belongs in m_nAttr3 and the
    // third in m_nAttr2. Sorting these lines by name would hide a swap.
    EXPECT_EQ(team.m_nAttr3, 2);
    EXPECT_EQ(team.m_nAttr2, 3);
    EXPECT_EQ(team.m_nAttr4, 4);
    EXPECT_EQ(team.m_nAttr5, 5);
    EXPECT_EQ(team.m_nAttr6, 6);
    // 30 % 24 is 6, the formation from the file. The edit below must replace it with 5 and, now
    // that the strategy is edited too, overwrite the 77.
    EXPECT_EQ(team.m_nFormation, 30 % 24);
    EXPECT_EQ(team.m_nStrategy, 77) << "an unedited strategy leaves the caller's value";
    store.EditTeamFormation(30, 5, 3);
    CDataBase::LoadTeamInfo(30, &team);
    EXPECT_EQ(team.m_nFormation, 5);
    EXPECT_EQ(team.m_nStrategy, 3);

    _PlayerDataBase p = {};
    CDataBase::LoadPlayerDataBase(100, &p);
    EXPECT_EQ(p.m_nTeam, 100 / 21);
    EXPECT_EQ(p.m_nPlayerID, 100);
    EXPECT_STREQ(p.m_szName, "Player100");
    EXPECT_STREQ(p.m_szShort, "AB");
    // Entries 12 and 13 of the abilities are the height and the weight, so their values lie
    // outside the scale of the ratings before them.
    EXPECT_EQ(p.m_nAbilities[12], 180);
    EXPECT_EQ(p.m_nAbilities[13], 75);
    EXPECT_EQ(p.m_nValue1, 1);
    EXPECT_EQ(p.m_nValue2, 2);
    EXPECT_EQ(p.m_nSkills[0], 1);
    // A 0 between two set skills shows that each skill lands at its own index and that the set
    // ones are not packed together.
    EXPECT_EQ(p.m_nSkills[6], 0);
    EXPECT_EQ(p.m_nSkills[7], 1);
    // One bit stands for one position: 100 % 14 is 2, so the expected mask is 1 << 2, which is 4.
    EXPECT_EQ(p.m_nPosFlags, 1u << (100 % 14));
}

// The record and the match count a player's age from different months. For a birth in 1985, month
// 9 gives 25 in both and months 11 and 12 give 24 in both; month 10 is the one case that tells
// them apart, 25 in the record and 24 in the match.
TEST_F(StoreTest, AgesOfTheRecordAndOfTheMatch) {
    CTournament& store = StartStore();
    struct Case {
        int month, recordAge, matchAge;
    } cases[] = {{10, 25, 24}, {11, 24, 24}, {9, 25, 25}, {12, 24, 24}};
    for (const Case& c : cases) {
        CPlayerInfo& info = store.m_Players[100];
        // The birth date is changed in the store's own record, so both ages below are worked out
        // from the same date.
        info.m_Record.SetBirthDate(1985, c.month, 3);
        EXPECT_EQ(info.Age(), c.recordAge) << "month " << c.month;
        _PlayerDataBase p = {};
        store.LoadPlayerDataBase(100, &p);
        EXPECT_EQ(p.m_nAge, c.matchAge) << "month " << c.month;
    }
    // The special teams 60 to 68 play at 28 whatever the birth date.
    for (int id : {60 * 21, 64 * 21 + 5, 68 * 21 + 20}) {
        // The ids are the first player of team 60 (1260), one in the middle (1349) and the last
        // player of team 68 (1448), so both ends of the range are covered.
        _PlayerDataBase p = {};
        store.LoadPlayerDataBase(id, &p);
        EXPECT_EQ(p.m_nAge, 28) << id;
    }
}

// The star limits depend on the team as well as on its ability. At 80, team 10 gets 5 stars but
// team 100 only 4, which needs 81 for the fifth. Teams 68 and 69 sit on either side of a change of
// scale: at 72 they get 2 and 3 stars.
TEST_F(StoreTest, StarsAndStadiums) {
    CTournament& store = StartStore();
    struct Case {
        int team, ability, stars;
    } cases[] = {{100, 80, 4}, {10, 80, 5}, {100, 81, 5}, {100, 67, 1}, {100, 68, 2},
                 {68, 72, 2},  {68, 71, 1}, {0, 75, 3},   {69, 72, 3},  {69, 77, 4}};
    for (const Case& c : cases) {
        // Only the first rating is replaced, because the star range follows the overall ability.
        // The pairs 67/68 and 80/81 for team 100, and 71/72 for team 68, sit right at a limit.
        store.m_Teams[c.team].m_Record.m_nRatings[0] = static_cast<uint8_t>(c.ability);
        EXPECT_EQ(CDataBase::GetTeamStarRange(c.team), c.stars) << "team " << c.team << " ability " << c.ability;
    }
    EXPECT_EQ(CDataBase::GetTeamHomeStadium(0), 8);
    EXPECT_EQ(CDataBase::GetTeamHomeStadium(1), 2);
    EXPECT_EQ(CDataBase::GetTeamHomeStadium(248), 0);
    EXPECT_EQ(CDataBase::GetTeamHomeStadium(242), 11);
    store.m_Teams[1].m_Record.m_nRatings[0] = 90;
    store.m_Teams[2].m_Record.m_nRatings[0] = 70;
    // The comparison is true when the first team is the stronger: 90 against 70 holds, and the
    // same pair turned round does not. Equal abilities are not covered.
    EXPECT_TRUE(CDataBase::TeamAbilityComp(1, 2));
    EXPECT_FALSE(CDataBase::TeamAbilityComp(2, 1));
    EXPECT_EQ(CDataBase::GetTeamPlayerCount(2), 21);
}

// A custom name consists of a text and a flag that says whether to show it. Resetting drops the
// flag and leaves the text in the record, so the queries go back to the name from the database.
TEST_F(StoreTest, CustomNamesAreShownAndClearedWithoutLoss) {
    CTournament& store = StartStore();
    store.RenameTeam(12, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_STREQ(CDataBase::GetTeamName(12), "ABCDEFGHIJKLMNOP") << "cut to 16 characters and terminated";
    store.ResetOneTeamName(12);
    EXPECT_STRNE(CDataBase::GetTeamName(12), "ABCDEFGHIJKLMNOP");
    // A name of 16 characters fills all the bytes read here, so the length is passed instead of
    // relying on a terminator.
    EXPECT_EQ(std::string(store.m_Teams[12].m_szCustomName, 16), "ABCDEFGHIJKLMNOP") << "the name is kept";

    store.RenameTeamAbbr(12, "XY");
    EXPECT_STREQ(CDataBase::GetTeamAbbrName(12), "XY");
    // An abbreviation holds three characters, so the fourth is cut.
    store.RenameTeamAbbr(12, "LONG");
    EXPECT_STREQ(CDataBase::GetTeamAbbrName(12), "LON");

    store.RenamePlayer(3, 2, "Short");  // a text shorter than the field is read only to its end
    // RenamePlayer takes a team and a squad slot, while the name query takes a player id. Slot 2
    // of team 3 is player 3 * 21 + 2 = 65 in the default squads.
    uint16_t id = store.GetTeamMemberIndex(3, 2);
    EXPECT_STREQ(CDataBase::GetPlayerName(id), "Short");
    store.ResetPlayerRename();
    EXPECT_STREQ(CDataBase::GetPlayerName(id), ("Player" + std::to_string(id)).c_str());
}

TEST_F(StoreTest, NamesFromTheFilesAreBounded) {
    std::vector<std::string> names;
    for (int i = 0; i < PLAYER_COUNT; ++i) names.push_back("N" + std::to_string(i));
    // This name has 32 characters, twice what a player name keeps. Player 6 is checked as well, to
    // show that the long text does not shift or run into the next name.
    names[5] = "AVeryLongPlayerNameOfThirtyTwoCh";
    WriteFixtureDataBase(&names);
    StartStore();
    EXPECT_STREQ(CDataBase::GetPlayerName(5), "AVeryLongPlayerN");
    EXPECT_STREQ(CDataBase::GetPlayerName(6), "N6");

    // A record whose name lies outside "db_name.bin" keeps an empty name.
    std::vector<SDbPlayerRecord> players;
    for (int i = 0; i < PLAYER_COUNT; ++i) players.push_back(FixturePlayer(i));
    std::vector<uint8_t> playerBin, nameBin;
    kvtools::WriteDbPlayers(players, names, playerBin, nameBin);
    // The first four bytes of a player record locate its name. 0xFFFFFFF0 is far past the file,
    // and adding 16 to it in 32 bits wraps to 0, so a bounds check on the sum alone would let it
    // through.
    SetU32LE(&playerBin[7 * PLAYER_RECORD_SIZE], 0xFFFFFFF0u);
    // The team stream is empty, so this read meets two faults: no teams at all, and the bad name
    // of player 7.
    CMemoryStream team(nullptr, 0), player(playerBin.data(), static_cast<int>(playerBin.size())),
        name(nameBin.data(), static_cast<int>(nameBin.size()));
    std::vector<STeamExDatabase> teams;
    std::vector<CPlayerInfo> infos;
    std::string why;
    // A false result does not mean empty output. Both vectors still get their full size, and the
    // records that could be read are filled, as player 8 shows.
    EXPECT_FALSE(CDataBase::ReadDataBaseFiles(team, player, name, teams, infos, &why));
    EXPECT_EQ(why, "db_team.bin: bad header count 0 for 0 bytes") << "the first fault is named";
    ASSERT_EQ(infos.size(), size_t(PLAYER_COUNT));
    ASSERT_EQ(teams.size(), size_t(TEAM_COUNT));
    EXPECT_STREQ(infos[7].GetName(), "");
    EXPECT_STREQ(infos[8].GetName(), "N8");
    EXPECT_EQ(teams[0].GetAbility(), 0) << "a missing team file leaves zero records";
}

// Database files whose records do not fit them are refused with the file named; without a database
// the store answers its queries from zero records and never writes them into the save file.
TEST_F(StoreTest, AnIncompleteDatabaseIsNeverWrittenIntoTheSaveFile) {
    // In each case the damage runs on top of a good set of files, and the log has to name the file
    // at fault.
    struct Case {
        const char* what;
        const char* file;  // named in the log line
        std::function<void()> damage;
    } cases[] = {
        {"team file with a bad header count", "db_team.bin",
         [this] {
             std::vector<uint8_t> bin = kvtools::WriteDbTeam(FixtureTeams());
             // The count at byte 4 becomes 2147483647, far more records than the file holds.
             SetU32LE(&bin[4], 0x7FFFFFFF);
             PutRes("db_team.bin", bin);
         }},
        {"team file cut", "db_team.bin",
         [this] {
             std::vector<uint8_t> bin = kvtools::WriteDbTeam(FixtureTeams());
             // A single missing byte is enough to refuse the file, because the last record is then
             // incomplete.
             bin.resize(bin.size() - 1);
             PutRes("db_team.bin", bin);
         }},
        {"player file cut", "db_player.bin",
         [this] {
             std::vector<uint8_t> bin = ReadHostFile(m_res + "/db_player.bin");
             bin.resize(bin.size() / 2);
             PutRes("db_player.bin", bin);
         }},
        {"garbage name file", "db_name.bin",
         [this] {
             std::vector<uint8_t> garbage(1000);
             // A fixed formula, cut to a byte (7, 138, 13 and so on), gives the same garbage on
             // every run.
             for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 131 + 7);
             PutRes("db_name.bin", garbage);
         }},
        {"no files at all", "db_team.bin",
         [this] {
             for (const char* f : {"db_team.bin", "db_player.bin", "db_name.bin"}) ::remove((m_res + "/" + f).c_str());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Good files are written anew each round, so damage from the case before does not add to
        // this one.
        WriteFixtureDataBase();
        c.damage();
        ::remove(SavePath().c_str());
        int answer = -1;
        testing::internal::CaptureStderr();
        // With the save file removed, this start has to read the database files, and the capture
        // around it collects what it logs.
        CTournament& s = StartStore(&answer);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, 2);
        EXPECT_NE(log.find(c.file), std::string::npos) << log;
        EXPECT_TRUE(SaveBytes().empty()) << "no save file with a blank database";
        ASSERT_EQ(s.m_Teams.size(), size_t(TEAM_COUNT)) << "the queries still answer";
        // Squads are laid out by default even when the team records are zero, so the count is 21
        // here too.
        EXPECT_EQ(s.m_Teams[10].m_nSquadCount, 21);
        // SaveSetting succeeds without writing when nothing has changed. The volume is moved off
        // its default of 2 so that there is something to refuse.
        s.SetSetting(SaveFileLayout::SETTING_MUSIC_VOLUME, 0);
        EXPECT_FALSE(s.SaveSetting());
        EXPECT_FALSE(s.Save());
        EXPECT_TRUE(SaveBytes().empty());
    }
}

// A damaged database file later on (an update) leaves the database the save file gave.
TEST_F(StoreTest, ADamagedDatabaseFileKeepsTheDatabaseInMemory) {
    // This first start writes a save file with a good database, which the second start then uses
    // in place of the damaged player file.
    StartStore();
    PutRes("db_player.bin", {1, 2, 3});
    int answer = -1;
    CTournament& s = StartStore(&answer);
    EXPECT_EQ(answer, 0) << "the save file holds the database";
    // An explicit reload does read the damaged file. It must fail without touching the records in
    // memory, and saving must stay possible afterwards.
    EXPECT_FALSE(s.LoadDBFromPak());
    EXPECT_EQ(s.m_Teams[100].GetAbility(), 60 + 100 % 30);
    EXPECT_STREQ(CDataBase::GetPlayerName(42), "Player42");
    EXPECT_TRUE(s.SaveSetting());
}

TEST_F(StoreTest, TeamPlayIdsSkipHoles) {
    CTournament& store = StartStore();
    int ids[26];
    // 0xFFFF marks the empty slots. The three players stand in the first slot, after a gap and in
    // the last of the 26.
    for (int i = 0; i < 26; ++i) ids[i] = 0xFFFF;
    ids[0] = 7;
    ids[3] = 9;
    ids[25] = 11;
    store.EditTeamLineup(40, ids, 26);
    // The vector starts with an entry to show that the query appends and does not clear it. A
    // caller that reuses a vector has to clear it first.
    std::vector<uint16_t> out = {1};
    CDataBase::GetTeamPlayIDs(40, out);
    EXPECT_EQ(out, (std::vector<uint16_t>{1, 7, 9, 11}));
    out.clear();
    // 249 is one past the last team, so nothing is added.
    CDataBase::GetTeamPlayIDs(249, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(StoreTest, OutOfRangeIdsGiveBlankRecords) {
    StartStore();
    EXPECT_STREQ(CDataBase::GetPlayerName(5229), "");
    EXPECT_STREQ(CDataBase::GetPlayerName(0xFFFF), "");
    // The result is dereferenced at once: an unknown team gives a blank record, never a null
    // pointer.
    EXPECT_EQ(CDataBase::GetTeamInfo(255)->GetAbility(), 0);
    _TeamDataBase team = {};
    // 300 cut to a byte would be 44, a real team. The id has to be checked before it is narrowed.
    CDataBase::LoadTeamInfo(300, &team);
    EXPECT_EQ(team.m_nTeamID, 0) << "an id past the byte range is not looked up";
}

// Both ends of each range are tested, and the ids just outside them. Neighbouring ranges meet
// without a gap, as 31 and 32 do, except that 60 to 68 lie between IsAfrica and IsEnglish and
// belong to neither.
TEST(TeamGroup, RangesAtTheirEnds) {
    struct Case {
        bool (*test)(uint16_t);
        int first, last;
    } cases[] = {
        {CTeamGroup::IsEurope, 0, 31},      {CTeamGroup::IsAsia, 32, 39},        {CTeamGroup::IsAmerica, 40, 49},
        {CTeamGroup::IsAfrica, 50, 59},     {CTeamGroup::IsEnglish, 69, 88},     {CTeamGroup::IsItaly, 89, 108},
        {CTeamGroup::IsFrench, 109, 128},   {CTeamGroup::IsSpanish, 129, 148},   {CTeamGroup::IsGerman, 149, 166},
        {CTeamGroup::IsPortugal, 167, 182}, {CTeamGroup::IsArgentina, 183, 202}, {CTeamGroup::IsBrazil, 203, 222}};
    for (const Case& c : cases) {
        EXPECT_TRUE(c.test(c.first)) << c.first;
        EXPECT_TRUE(c.test(c.last)) << c.last;
        // The range that starts at 0 has no id below it: -1 would turn into 65535 as a uint16_t.
        if (c.first > 0) {
            EXPECT_FALSE(c.test(c.first - 1)) << c.first - 1;
        }
        EXPECT_FALSE(c.test(c.last + 1)) << c.last + 1;
    }
    EXPECT_FALSE(CTeamGroup::IsGerman(229));
}
