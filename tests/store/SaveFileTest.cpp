// The save file: first run, restarts, damaged files, atomic writes and the competition blocks.
#include <sys/stat.h>

#include <algorithm>

#include "StoreFixture.h"
#include "game/ai/CupAndLeague/FriendlyRuler.h"
#include "game/ai/CupAndLeague/SaveVector.h"
#include "system/FileStream.h"
#include "system/MemoryStream.h"

using namespace SaveFileLayout;

// Checks the save file byte by byte and through restarts: what a first run writes, what survives,
// and what happens when the file is damaged or cannot be written. A test usually starts a store,
// changes or damages something, starts another one on the same folder and compares. The answer of
// StartStore is 0 when the store has a usable save file and 2 when it runs from memory alone and
// refuses to save. The later tests cover competitions, which keep a ruler state and mostly their
// own database copy at fixed offsets far behind the user's database.
TEST_F(StoreTest, FirstRunCreatesTheFileWithDefaults) {
    int answer = -1;
    CTournament& s = StartStore(&answer);
    EXPECT_EQ(answer, 0);
    std::vector<unsigned char> bytes = SaveBytes();
    ASSERT_EQ(bytes.size(), size_t(NEW_FILE_SIZE));
    EXPECT_EQ(bytes.size(), 382411u);
    EXPECT_EQ((std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4)),
              (std::vector<unsigned char>{0x00, 0x72, 0xA8, 0xF9}));
    EXPECT_EQ(bytes[4], 45) << "database version from 0.4.5, little-endian";
    const unsigned char settings[13] = {255, 255, 255, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0};
    EXPECT_EQ(0, std::memcmp(&bytes[OFS_SETTINGS], settings, 13));
    EXPECT_EQ(bytes[OFS_TROPHIES + 3], 23) << "trophy count, big-endian";
    EXPECT_EQ(bytes[OFS_SAVED_FLAGS + 3], 18);
    EXPECT_EQ(bytes[OFS_BASE_DB + 2], 0x00);
    EXPECT_EQ(bytes[OFS_BASE_DB + 3], 249);
    EXPECT_EQ(s.GetDBVer(), 45);
    EXPECT_EQ(s.GetTimeType(), -1);
    EXPECT_EQ(s.GetLanguage(), -1);
    EXPECT_FALSE(s.IsInTournament());
    EXPECT_EQ(s.GetCurTourType(), 255);
    EXPECT_FALSE(s.IsCup());
    EXPECT_FALSE(s.IsLeague());
    EXPECT_EQ(s.GetBallType(), 0);
    struct stat st;
    EXPECT_NE(::stat((m_home + "/kvbsav.tmp").c_str(), &st), 0) << "no temporary file is left";
}

// SaveSetting covers the header of the file: settings, trophies, achievements and unlocks. The
// database behind HEADER_END is compared before and after to show that it is not rewritten.
TEST_F(StoreTest, SettingsTrophiesAndAchievementsSurviveARestart) {
    CTournament& s = StartStore();
    s.SetLanguage(3);
    s.SetSetting(SETTING_MUSIC_VOLUME, 1);
    s.SetTimeType(2);
    // The first member is passed as 0, yet the trophy counts as won after the restart.
    s.SetTrophy(CL_EUROPE_CUP, STrophyInfo{0, 17, 2, 3});
    s.GetAchievementRecord()[0] = 0x5A;
    s.GetAchievementRecord()[281] = 0xA5;
    s.UnlockNewTeam(1);
    std::vector<unsigned char> before = SaveBytes();
    ASSERT_TRUE(s.SaveSetting());
    std::vector<unsigned char> after = SaveBytes();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin() + HEADER_END, before.end(), after.begin() + HEADER_END))
        << "SaveSetting leaves the database untouched";

    int answer = -1;
    CTournament& r = StartStore(&answer);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(r.GetLanguage(), 3);
    EXPECT_EQ(r.GetSetting(SETTING_MUSIC_VOLUME), 1);
    EXPECT_EQ(r.GetTimeType(), 2);
    EXPECT_TRUE(r.HasTrophy(CL_EUROPE_CUP));
    EXPECT_EQ(r.GetTrophyInfo(CL_EUROPE_CUP).m_nTeamID, 17);
    EXPECT_FALSE(r.HasTrophy(CL_WORLD_CUP));
    EXPECT_EQ(r.GetAchievementRecord()[0], 0x5A);
    EXPECT_EQ(r.GetAchievementRecord()[281], 0xA5);
    EXPECT_EQ(r.IsNewTeamUnlock(), 1);
}

// Save stores the database with its edits, and the next start takes it from the save file. The
// team file is emptied in between, so the values below cannot come from there.
TEST_F(StoreTest, DatabaseEditsSurviveARestart) {
    CTournament& s = StartStore();
    s.RenameTeam(77, "Harbour Town");
    s.RenamePlayer(77, 3, "Gale");
    // Player 1632 leaves team 77 for team 78. Slots 0 to 20 are taken there, so he lands in slot
    // 21 and the squad grows to 22.
    ASSERT_EQ(s.TransferPlayerByID(77, 78, 77 * 21 + 15), 1);
    s.m_FreeAgents.push_back(5);
    ASSERT_TRUE(s.Save());
    // The database files change underneath: the save file's database wins.
    PutRes("db_team.bin", {});
    CTournament& r = StartStore();
    EXPECT_STREQ(r.m_Teams[77].m_szCustomName, "Harbour Town");
    EXPECT_EQ(r.m_Teams[77].m_bCustomName, 1);
    EXPECT_STREQ(r.m_Players[77 * 21 + 3].m_szCustomName, "Gale");
    EXPECT_EQ(r.GetTeamMemberIndex(78, 21), 77 * 21 + 15);
    EXPECT_EQ(r.m_Teams[78].m_nSquadCount, 22);
    EXPECT_EQ(r.GetFreeAgents(), std::vector<uint16_t>{5});
    EXPECT_EQ(r.m_Teams[100].GetAbility(), 60 + 100 % 30);
}

namespace {

// A named way to spoil a good save file. The function may change bytes or the length, so anything
// that indexes the bytes has to run before it.
struct Damage {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> apply;
};

// Writes a 32-bit count with its high byte first, as the counts in the save file are stored: 250
// becomes 00 00 00 FA.
void PutU32BE(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

}  // namespace

TEST_F(StoreTest, DamagedFilesAreKeptAsideAndTheGameStartsFresh) {
    // The base database is the teams, then the players, then the squads. The squads begin with a
    // count of four bytes, so the first squad's size is at +4 and its first player id at +8.
    const size_t squads = OFS_BASE_DB + DB_TEAMS_SIZE + DB_PLAYERS_SIZE;
    // Several counts miss their limit by one: 250 teams for 249, 24 trophies for 23, a squad of 27
    // for 26 slots. 0xFFFFFFFF is -1 as a signed number, which a check against the upper limit
    // alone would accept.
    std::vector<Damage> cases = {
        {"empty", [](std::vector<unsigned char>& b) { b.clear(); }},
        {"short", [](std::vector<unsigned char>& b) { b.resize(100); }},
        {"wrong magic", [](std::vector<unsigned char>& b) { b[3] ^= 1; }},
        {"cut in the base database", [](std::vector<unsigned char>& b) { b.resize(200000); }},
        {"cut in the unlock block", [](std::vector<unsigned char>& b) { b.resize(NEW_FILE_SIZE - 2); }},
        {"team count", [](std::vector<unsigned char>& b) { PutU32BE(b, OFS_BASE_DB, 250); }},
        {"negative player count",
         [](std::vector<unsigned char>& b) { PutU32BE(b, OFS_BASE_DB + DB_TEAMS_SIZE, 0xFFFFFFFF); }},
        {"trophy count", [](std::vector<unsigned char>& b) { PutU32BE(b, OFS_TROPHIES, 24); }},
        {"squad size", [squads](std::vector<unsigned char>& b) { PutU32BE(b, squads + 4, 27); }},
        {"squad player id",
         [squads](std::vector<unsigned char>& b) {
             // Taken low byte first, 0x00 and 0x30 make 0x3000, which is 12288 and well past the
             // last player id, 5228.
             b[squads + 8] = 0x00;
             b[squads + 9] = 0x30;
         }},
        {"squad count byte", [](std::vector<unsigned char>& b) { b[OFS_BASE_DB + 4 + 14] = 200; }},
        {"unlock team count", [](std::vector<unsigned char>& b) { PutU32BE(b, OFS_UNLOCK_BLOCK, 4); }},
    };
    StartStore();
    std::vector<unsigned char> good = SaveBytes();
    ASSERT_EQ(good.size(), size_t(NEW_FILE_SIZE));
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        std::vector<unsigned char> bad = good;
        // 0 is a valid volume and differs from the default of 2, so it would show if the damaged
        // file's settings were used. It is set before the damage, because the empty case leaves no
        // byte to write to.
        bad[OFS_SETTINGS + SETTING_MUSIC_VOLUME] = 0;  // a setting the damaged file would carry
        d.apply(bad);
        WriteHostFile(SavePath(), bad);
        ::remove((m_home + "/kvbsav.bad").c_str());
        int answer = -1;
        CTournament& s = StartStore(&answer);
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(s.GetSetting(SETTING_MUSIC_VOLUME), 2) << "defaults, not the damaged file's values";
        EXPECT_EQ(s.m_Teams[100].GetAbility(), 60 + 100 % 30);
        // The comparison covers the whole file, so moving it aside must not mend or shorten it.
        EXPECT_EQ(ReadHostFile(m_home + "/kvbsav.bad"), bad) << "the damaged file is kept as it was";
        EXPECT_EQ(SaveBytes().size(), size_t(NEW_FILE_SIZE)) << "a new file replaces it";
    }
}

// A stored value outside its range takes its default when the file is loaded, and the mended value is
// saved; the rest of the file stays as it was.
TEST_F(StoreTest, StoredValuesOutOfRangeTakeTheirDefaultsAndTheFixIsSaved) {
    // Each case changes one byte and names the value it must be mended to. 255 means not chosen
    // and is the default for language, match length and difficulty, but it is out of range for a
    // volume, which goes back to 2. The trophy offsets skip the count of four bytes and five
    // records of four bytes to reach CL_AFRICA_CUP.
    struct Case {
        const char* what;
        int offset;
        unsigned char value, mended;
    } cases[] = {
        {"language 50", OFS_SETTINGS + SETTING_LANGUAGE, 50, 255},
        {"language 6", OFS_SETTINGS + SETTING_LANGUAGE, 6, 255},
        {"music volume 200", OFS_SETTINGS + SETTING_MUSIC_VOLUME, 200, 2},
        {"commentary volume 4", OFS_SETTINGS + SETTING_VOICE_VOLUME, 4, 2},
        {"effects volume unset", OFS_SETTINGS + SETTING_SFX_VOLUME, 255, 2},
        {"match length 5", OFS_SETTINGS + SETTING_MATCH_LENGTH, 5, 255},
        {"difficulty 128", OFS_SETTINGS + SETTING_DIFFICULTY, 128, 255},
        {"touch-pad option 2", OFS_SETTINGS + SETTING_TOUCHPAD_OPTION, 2, 1},
        {"tutorial pending 9", OFS_SETTINGS + SETTING_TUTORIAL, 9, 1},
        {"player switching 255", OFS_SETTINGS + SETTING_PLAYER_SWITCH, 255, 0},
        {"touch control 3", OFS_SETTINGS + SETTING_TOUCH_MODE, 3, 0},
        {"a trophy won twice", OFS_TROPHIES + 4 + 4 * 5 + 0, 2, 0},
        {"a trophy of team 249", OFS_TROPHIES + 4 + 4 * 5 + 1, 249, 0},
        {"a trophy of difficulty 7", OFS_TROPHIES + 4 + 4 * 5 + 3, 7, 0},
    };
    CTournament& s = StartStore();
    // The trophy is valid before the damage, so each trophy case has one bad byte and three good
    // ones.
    s.SetTrophy(CL_AFRICA_CUP, STrophyInfo{1, 17, 2, 3});
    s.SetSetting(SETTING_RESERVED, 77);  // the reserved byte is kept whatever it holds
    s.SetLanguage(3);
    ASSERT_TRUE(s.SaveSetting());
    const std::vector<unsigned char> good = SaveBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> bad = good;
        bad[c.offset] = c.value;
        WriteHostFile(SavePath(), bad);
        int answer = -1;
        // Starting is enough to mend and save. The test calls no save function before it reads the
        // file again.
        CTournament& r = StartStore(&answer);
        EXPECT_EQ(answer, 0);
        std::vector<unsigned char> saved = SaveBytes();
        ASSERT_EQ(saved.size(), good.size());
        EXPECT_EQ(saved[c.offset], c.mended) << "the fix is saved";
        // One bad byte voids the whole trophy: it is no longer won, and the team goes back to 0
        // even when the team byte was fine.
        if (c.offset >= OFS_TROPHIES) {
            EXPECT_FALSE(r.HasTrophy(CL_AFRICA_CUP));
            EXPECT_EQ(r.GetTrophyInfo(CL_AFRICA_CUP).m_nTeamID, 0);
        } else {
            // GetSetting gives an unset value as -1, so the cast turns it back into the 255 of the
            // file.
            EXPECT_EQ(static_cast<unsigned char>(r.GetSetting(static_cast<SETTING>(c.offset - OFS_SETTINGS))),
                      c.mended);
        }
        // The expected change is undone in the copy, for a trophy in all four bytes of its record.
        // What remains has to match the good file exactly.
        saved[c.offset] = good[c.offset];
        if (c.offset >= OFS_TROPHIES) std::memcpy(&saved[OFS_TROPHIES + 4 + 4 * 5], &good[OFS_TROPHIES + 4 + 4 * 5], 4);
        EXPECT_EQ(saved, good) << "nothing else changes";
    }
    // Values in range are loaded as stored, and nothing is written.
    WriteHostFile(SavePath(), good);
    // The steps of earlier writes are dropped, so an empty list at the end proves that this start
    // wrote nothing.
    host::GetStats().durableSteps.clear();
    CTournament& r = StartStore();
    EXPECT_EQ(r.GetSetting(SETTING_RESERVED), 77);
    EXPECT_EQ(r.GetLanguage(), 3);
    EXPECT_TRUE(r.HasTrophy(CL_AFRICA_CUP));
    EXPECT_TRUE(host::GetStats().durableSteps.empty());
}

// When the damaged file cannot be moved aside, it is the user's only copy. The store then starts
// with defaults, answers 2 and refuses settings, database and competition saves alike.
TEST_F(StoreTest, ADamagedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    StartStore();
    std::vector<unsigned char> bad = SaveBytes();
    bad.resize(200000);
    WriteHostFile(SavePath(), bad);
    // A folder with a file in it stands where the damaged file would be kept.
    ASSERT_EQ(::mkdir((m_home + "/kvbsav.bad").c_str(), 0755), 0);
    WriteHostFile(m_home + "/kvbsav.bad/x", {1});
    int answer = -1;
    CTournament& s = StartStore(&answer);
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(s.GetSetting(SETTING_MUSIC_VOLUME), 2);
    // The volume is changed from its default, so SaveSetting has something to write and cannot
    // succeed by skipping.
    s.SetSetting(SETTING_MUSIC_VOLUME, 0);
    EXPECT_FALSE(s.SaveSetting());
    EXPECT_FALSE(s.Save());
    s.EnterTournament(CL_LEAGUE_ENGLAND);
    EXPECT_FALSE(s.SaveTournament());
    EXPECT_EQ(SaveBytes(), bad) << "the damaged file is left as it was";
    ::remove((m_home + "/kvbsav.bad/x").c_str());
    ::rmdir((m_home + "/kvbsav.bad").c_str());
}

// A failed save must report false, leave the file as it was and keep the change in memory, so that
// a later attempt can still write it.
TEST_F(StoreTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
    CTournament& s = StartStore();
    std::vector<unsigned char> before = SaveBytes();
    // The journal cannot be made: a folder stands in its place.
    ASSERT_EQ(::mkdir((m_home + "/kvbsav.jnl").c_str(), 0755), 0);
    s.SetSetting(SETTING_MUSIC_VOLUME, 0);
    EXPECT_FALSE(s.SaveSetting());
    EXPECT_FALSE(s.Save());
    s.EnterTournament(CL_LEAGUE_ENGLAND);
    EXPECT_FALSE(s.SaveTournament());
    // Setting the flag earlier would offer a saved competition that does not exist on disk.
    EXPECT_FALSE(s.HasSaved()) << "the flag is set only when the save is on disk";
    EXPECT_EQ(SaveBytes(), before);
    ::rmdir((m_home + "/kvbsav.jnl").c_str());
    // With the folder gone the same change is saved without being set again, so the failed attempt
    // did not mark it as written.
    EXPECT_TRUE(s.SaveSetting());
    EXPECT_EQ(SaveBytes()[OFS_SETTINGS + SETTING_MUSIC_VOLUME], 0);
}

// Each write survives a power cut: a new file reaches storage before it replaces the old one, and the
// folder after; a change in place is journalled, the journal reaching storage with its folder first.
TEST_F(StoreTest, EveryWriteIsFlushedBeforeItsMoveAndTheFolderAfter) {
    // A whole file is written beside the old one and moved over it. Until the move the old file is
    // intact, and flushing first keeps the new name from pointing to incomplete data.
    const std::vector<std::string> whole = {"flush /Home/kvbsav.tmp", "move /Home/kvbsav.tmp /Home/kvbsav",
                                            "flush-folder /Home/kvbsav"};
    // A change in place needs the journal on storage before the save file is touched, or a power
    // cut could leave a half-written file with nothing to repair it from. The last folder flush
    // makes the removal of the journal lasting.
    const std::vector<std::string> durable = {"flush /Home/kvbsav.jnl", "flush-folder /Home/kvbsav.jnl",
                                              "flush /Home/kvbsav", "flush-folder /Home/kvbsav.jnl"};
    // This refers to the host's live list, so it must be cleared before each write whose steps are
    // compared.
    std::vector<std::string>& steps = host::GetStats().durableSteps;
    CTournament& s = StartStore();
    EXPECT_EQ(steps, whole) << "the new file";
    steps.clear();
    EXPECT_TRUE(s.SaveSetting());
    EXPECT_TRUE(steps.empty()) << "nothing changed, nothing written";
    struct Case {
        const char* what;
        std::function<bool()> write;
    } cases[] = {
        {"settings",
         [&] {
             s.SetSetting(SETTING_MUSIC_VOLUME, 1);
             return s.SaveSetting();
         }},
        {"database",
         [&] {
             s.RenameTeam(3, "Journal FC");
             return s.Save();
         }},
        {"competition",
         [&] {
             s.EnterTournament(CL_LEAGUE_ENGLAND);
             return s.SaveTournament();
         }},
    };
    for (const Case& c : cases) {
        steps.clear();
        EXPECT_TRUE(c.write()) << c.what;
        EXPECT_EQ(steps, durable) << c.what;
        // A journal left behind after a finished write could be taken for an interrupted one.
        EXPECT_FALSE(ExistsOnHost(m_home + "/kvbsav.jnl")) << c.what;
    }
}

// A folder in place of the temporary file stops the first save from being made. The game still
// gets default settings and a full set of teams, and the answer 2 says that nothing is stored.
TEST_F(StoreTest, AFileThatCannotBeCreatedLeavesDefaults) {
    ASSERT_EQ(::mkdir((m_home + "/kvbsav.tmp").c_str(), 0755), 0);
    int answer = -1;
    CTournament& s = StartStore(&answer);
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(s.GetSetting(SETTING_MUSIC_VOLUME), 2);
    EXPECT_EQ(s.m_Teams.size(), size_t(DataBaseFormat::TEAM_COUNT));
    EXPECT_TRUE(SaveBytes().empty());
}

// The first save of a league writes a copy of the database beside the ruler state, and later saves
// leave that copy alone. Names edited after the first save are therefore lost to the league when
// it is loaded again.
TEST_F(StoreTest, ALeagueSavesItsDatabaseCopyOnce) {
    CTournament& s = StartStore();
    s.EnterTournament(CL_LEAGUE_ENGLAND);
    // NewTournament makes the ruler and InitTournament then sets it up for the user's team, so the
    // order matters.
    ASSERT_TRUE(s.NewTournament());
    s.InitTournament(70);
    s.RenameTeam(70, "First");
    ASSERT_TRUE(s.SaveTournament());
    EXPECT_TRUE(s.HasSaved());
    std::vector<unsigned char> bytes = SaveBytes();
    const int copy = DataBaseCopyOffset(CL_LEAGUE_ENGLAND), slot = RulerSlotOffset(CL_LEAGUE_ENGLAND);
    // The offsets are pinned as plain numbers, because moving them would make existing save files
    // unreadable.
    EXPECT_EQ(copy, 2678683);
    EXPECT_EQ(slot, 7303409);
    ASSERT_GT(bytes.size(), size_t(slot));
    EXPECT_EQ(bytes[slot], CL_LEAGUE_ENGLAND) << "the ruler's state starts with its type";
    // One flag byte for each competition type follows the count of four bytes; CL_LEAGUE_ENGLAND
    // is type 6.
    EXPECT_EQ(bytes[OFS_SAVED_FLAGS + 4 + 6], 1);
    // The copy starts with a count of four bytes, then come team records of 40 bytes with the
    // custom name at byte 21. For team 70 that is 2678683 + 4 + 2800 + 21 = 2681508.
    const size_t nameAt = copy + 4 + 40 * 70 + 21;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&bytes[nameAt]), 5), "First");

    s.RenameTeam(70, "Second");
    ASSERT_TRUE(s.SaveTournament());
    bytes = SaveBytes();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&bytes[nameAt]), 5), "First") << "a second save keeps the copy";

    // Leaving restores the user's own database; loading brings the competition's copy back.
    ASSERT_TRUE(s.ExitTournament());
    // The rename was made inside the league and never saved to the user's own database, so leaving
    // drops it.
    EXPECT_EQ(s.m_Teams[70].m_bCustomName, 0);
    s.EnterTournament(CL_LEAGUE_ENGLAND);
    ASSERT_TRUE(s.LoadTournament());
    EXPECT_STREQ(s.m_Teams[70].m_szCustomName, "First");

    int answer = -1;
    CTournament& r = StartStore(&answer);
    EXPECT_EQ(answer, 0);
    // The flags come from the file, so a restarted store knows which competitions can be continued
    // without entering one.
    EXPECT_TRUE(r.HasSaved(CL_LEAGUE_ENGLAND));
    EXPECT_FALSE(r.HasSaved(CL_CHAMPIONS_CUP));
}

// Unlike a league, a career writes its database copy at every save, so the second name replaces
// the first on disk.
TEST_F(StoreTest, CareersRewriteTheirCopyEveryTime) {
    CTournament& s = StartStore();
    s.EnterTournament(CL_MASTER_LEAGUE);
    s.RenameTeam(70, "First");
    ASSERT_TRUE(s.SaveTournament());
    s.RenameTeam(70, "Second");
    ASSERT_TRUE(s.SaveTournament());
    std::vector<unsigned char> bytes = SaveBytes();
    const size_t nameAt = DataBaseCopyOffset(CL_MASTER_LEAGUE) + 4 + 40 * 70 + 21;
    // The length is checked first, because reading the six characters of the name past the end of
    // the vector would be undefined.
    ASSERT_GT(bytes.size(), nameAt + 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&bytes[nameAt]), 6), "Second");
    // The earlier types' copies were never written: they read as zeros, not as a database.
    s.EnterTournament(CL_WORLD_CUP);
    // Saving the career made the file long enough to include this copy's place, so the read itself
    // succeeds. The load has to fail on the content, as a team count of 0 is not a database.
    EXPECT_FALSE(s.LoadTournament());
    EXPECT_STREQ(s.m_Teams[70].m_szCustomName, "Second") << "a failed load keeps the database";
}

// A new file ends long before the competition copies, so this load finds nothing to read. It must
// fail and leave the teams in memory as they are.
TEST_F(StoreTest, ALoadOfACopyPastTheEndFails) {
    CTournament& s = StartStore();
    s.EnterTournament(CL_LEAGUE_BRAZIL);
    EXPECT_FALSE(s.LoadTournament());
    EXPECT_EQ(s.m_Teams.size(), size_t(DataBaseFormat::TEAM_COUNT));
    s.EnterTournament(CL_KV_LEAGUE);
    EXPECT_FALSE(s.LoadTournament()) << "no state to continue";
    // The failed load leaves no half-made ruler behind, and NewTournament then makes a proper one.
    EXPECT_EQ(s.m_pRuler, nullptr);
    ASSERT_TRUE(s.NewTournament());
    s.InitTournament(100);
    EXPECT_TRUE(s.SaveTournament());
    std::vector<unsigned char> bytes = SaveBytes();
    ASSERT_GT(bytes.size(), size_t(RulerSlotOffset(CL_KV_LEAGUE)));
    const unsigned char* copy = &bytes[DataBaseCopyOffset(CL_KV_LEAGUE)];
    // The unused block is still part of the layout and lies before the ruler slot, so extending
    // the file fills it with zeros.
    EXPECT_EQ(std::count(copy, copy + DB_BLOCK_SIZE, 0), DB_BLOCK_SIZE) << "the game's own league keeps no copy";
    // The load succeeds although the block is blank: this league uses the database already in
    // memory and needs just its ruler state.
    EXPECT_TRUE(s.LoadTournament());
}

// No ruler is made here, so the ball comes from the competition type alone. The game's own league
// and the single-player career get ball 0, the same as outside a competition.
TEST_F(StoreTest, BallTypesByCompetition) {
    CTournament& s = StartStore();
    struct Case {
        CL_TYPE type;
        int ball;
    } cases[] = {{CL_WORLD_CUP, 9},    {CL_CHAMPIONS_CUP, 1}, {CL_EUROPE_CUP, 6},     {CL_ASIA_CUP, 2},
                 {CL_AMERICA_CUP, 3},  {CL_AFRICA_CUP, 5},    {CL_LEAGUE_ENGLAND, 4}, {CL_LEAGUE_BRAZIL, 3},
                 {CL_LEAGUE_MIXED, 6}, {CL_KV_LEAGUE, 0},     {CL_BECOME_LEGEND, 0}};
    for (const Case& c : cases) {
        s.EnterTournament(c.type);
        EXPECT_EQ(s.GetBallType(), c.ball) << c.type;
    }
    EXPECT_TRUE(s.IsInTournament());
    s.EnterTournament(CL_AFRICA_CUP);
    EXPECT_TRUE(s.IsCup());
    s.EnterTournament(CL_LEAGUE_MIXED);
    EXPECT_TRUE(s.IsLeague());
}

// The database copies come first in the file and the ruler slots after them. Offsets and room are
// tied to the file format, so a failure here means that saved games would be read from the wrong
// place.
TEST(SaveLayout, RulerSlotsDoNotOverlap) {
    EXPECT_EQ(RulerSlotOffset(0), OFS_RULER_SLOTS);
    EXPECT_EQ(RulerSlotOffset(6), 7303409);
    EXPECT_EQ(RulerSlotOffset(16), 7401499);
    // 255 is the type used when no competition is entered. It has no slot, and 0 says so, as no
    // real slot starts there.
    EXPECT_EQ(RulerSlotOffset(255), 0);
    EXPECT_GE(DataBaseCopyOffset(17) + DB_BLOCK_SIZE, 0);
    // The copy of type 17 has to end before the first ruler slot, or saving it would overwrite a
    // ruler state.
    EXPECT_LE(DataBaseCopyOffset(17) + DB_BLOCK_SIZE, OFS_RULER_SLOTS);
    for (int t = 0; t < SAVED_FLAG_COUNT; ++t) EXPECT_GT(RulerSlotRoom(t), 0) << t;
    EXPECT_EQ(RulerSlotRoom(6), 10635);
    EXPECT_EQ(RulerSlotRoom(15), 6283);
    // The club career gets room for full squads; the single-player career follows it.
    EXPECT_EQ(RulerSlotRoom(16), 65536);
    EXPECT_EQ(RulerSlotOffset(17), 7401499 + 65536);
}

// A list of fixed length always takes the same room: ten entries of two bytes are 20 bytes,
// whatever the list holds. Unused entries carry the filler 0xFFFF, which the reader drops again.
TEST(SaveLayout, FixedLengthListsArePaddedAndReadBack) {
    // The buffer starts as 0xAA, so padding that was never written would not pass for 0xFFFF.
    std::vector<unsigned char> buf(20, 0xAA);
    CMemoryStream out(buf.data(), static_cast<int>(buf.size()));
    // The 0 in the middle shows that a zero is an ordinary entry and does not end the list.
    std::vector<uint16_t> list = {3, 0, 9};
    ASSERT_TRUE((SaveVectorWithMaxLength<10, uint16_t>(out, list, 0xFFFF)));
    EXPECT_EQ(out.GetPosition(), 20);
    // Three entries fill bytes 0 to 5, so the padding begins at byte 6.
    EXPECT_EQ(buf[6], 0xFF);
    EXPECT_EQ(buf[19], 0xFF);
    CMemoryStream in(buf.data(), static_cast<int>(buf.size()));
    std::vector<uint16_t> back;
    ASSERT_TRUE((LoadVectorWithMaxLength<10, uint16_t>(in, back, static_cast<uint16_t>(0xFFFF))));
    EXPECT_EQ(back, list);
    // With 19 bytes the last entry is incomplete. The load fails although that entry is just
    // padding.
    CMemoryStream shortIn(buf.data(), 19);
    EXPECT_FALSE((LoadVectorWithMaxLength<10, uint16_t>(shortIn, back, static_cast<uint16_t>(0xFFFF))));
}

// A counted vector is a count of four bytes, high byte first, and then its entries. Here that is 4
// + 3 * 2 = 10 bytes.
TEST(SaveLayout, CountedVectorsRefuseCountsOutOfRange) {
    std::vector<unsigned char> buf(64, 0);
    CMemoryStream out(buf.data(), 64);
    std::vector<uint16_t> v = {1, 2, 3};
    ASSERT_TRUE(SaveVector(out, v));
    EXPECT_EQ(buf[3], 3);
    std::vector<uint16_t> back;
    CMemoryStream in(buf.data(), 64);
    // The caller gives the largest count it accepts. The stored 3 is refused for a limit of 2 and
    // accepted for a limit of 3.
    EXPECT_FALSE(LoadVector(in, back, 2));
    CMemoryStream in2(buf.data(), 64);
    EXPECT_TRUE(LoadVector(in2, back, 3));
    EXPECT_EQ(back, v);
    // Nine bytes hold the count and two and a half entries, so the count passes the check and the
    // failure comes while reading.
    CMemoryStream cut(buf.data(), 9);
    EXPECT_FALSE(LoadVector(cut, back, 3));
    EXPECT_EQ(back, v) << "a failed load leaves the vector";
}

namespace {

// A ruler of the club career's slot that writes a given number of bytes of state.
class SizedRuler : public CFriendlyRuler {
public:
    // The ruler does not own the pointer. It may be null when the test has no interest in what was
    // loaded.
    explicit SizedRuler(int size, int* loaded = nullptr) : m_nSize(size), m_pLoaded(loaded) {}
    // Fills the state with one recognisable byte, so the test can find its first and last byte in
    // the file.
    void Save(CStream& s) override {
        std::vector<unsigned char> bytes(m_nSize, 0x5C);
        s.Write(bytes.data(), m_nSize);
    }
    // Reads a single byte, which is enough to show that the stream stood at the start of the
    // state.
    bool Load(CStream& s) override {
        if (m_pLoaded) *m_pLoaded = s.ReadUByte();
        return true;
    }
    // The type decides which slot the store uses, here the club career with its 65536 bytes.
    CL_TYPE GetCLType() override { return CL_MASTER_LEAGUE; }
    // 7 is a ball that no competition type gives in the test of ball types, so it can only come
    // from the ruler.
    int GetBallType() override { return 7; }
    bool GetAutoSave() override { return true; }
    int m_nSize;
    int* m_pLoaded;
};

}  // namespace

// Slots lie back to back, so a state that is too long would damage the next competition. The store
// has to notice this before it writes anything.
TEST_F(StoreTest, ARulerStateNeverSpillsIntoTheNextSlot) {
    CTournament& s = StartStore();
    s.EnterTournament(CL_MASTER_LEAGUE);
    s.m_pRuler = new SizedRuler(RulerSlotRoom(CL_MASTER_LEAGUE));
    EXPECT_EQ(s.GetBallType(), 7) << "the ruler's ball wins";
    ASSERT_TRUE(s.SaveTournament()) << "a state that fills its slot exactly";
    std::vector<unsigned char> bytes = SaveBytes();
    // The state fills its slot to the last byte, so the file ends exactly where the next slot
    // begins.
    ASSERT_EQ(bytes.size(), size_t(RulerSlotOffset(CL_BECOME_LEGEND)));
    EXPECT_EQ(bytes[RulerSlotOffset(CL_MASTER_LEAGUE)], 0x5C);
    EXPECT_EQ(bytes.back(), 0x5C);

    static_cast<SizedRuler*>(s.m_pRuler)->m_nSize = RulerSlotRoom(CL_MASTER_LEAGUE) + 1;
    EXPECT_FALSE(s.SaveTournament()) << "one byte more would reach the single-player career";
    // The whole file is compared, as a refused save must not leave the part of the state that
    // would have fitted.
    EXPECT_EQ(SaveBytes(), bytes);

    // Auto-save through the ruler's choice, and the state read back from its slot.
    static_cast<SizedRuler*>(s.m_pRuler)->m_nSize = 10;
    // The ruler allows auto-save, and the answer 0 stands for success. The shorter state
    // overwrites the start of the slot with the same byte.
    EXPECT_EQ(s.AutoSaveTournament(), 0);
    int loaded = -1;
    // The allocated ruler is freed here because the pointer is about to be replaced by an object
    // on the stack.
    delete s.m_pRuler;
    CFileStream f;
    ASSERT_TRUE(CTournament::CommonFileOpen(f, "kvbsav", CRawFile::OPEN_READ));
    SizedRuler reader(0, &loaded);
    s.m_pRuler = &reader;
    EXPECT_TRUE(s.LoadMatchRuler(f));
    EXPECT_EQ(loaded, 0x5C);
    // The store must not keep a pointer to the local reader, which is gone when the test ends.
    s.m_pRuler = nullptr;
}

// The first start cannot create a save file, but its database is complete in memory. Once the
// obstacle is gone, saving a competition has to write the header and the user's database as well,
// since there is no file to change in place.
TEST_F(StoreTest, ACompetitionSavedWithoutAFileWritesAWholeOne) {
    ASSERT_EQ(::mkdir((m_home + "/kvbsav.tmp").c_str(), 0755), 0);
    int answer = -1;
    CTournament& s = StartStore(&answer);
    ASSERT_EQ(answer, 2);
    ::rmdir((m_home + "/kvbsav.tmp").c_str());
    s.EnterTournament(CL_LEAGUE_ENGLAND);
    s.NewTournament();  // its ruler; without a file the database stays the one in memory
    s.InitTournament(70);
    ASSERT_TRUE(s.SaveTournament());
    // A restart proves that the file is complete: the answer is 0, the league is marked as saved
    // and nothing was moved aside as damaged.
    CTournament& r = StartStore(&answer);
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(r.HasSaved(CL_LEAGUE_ENGLAND));
    EXPECT_FALSE(ReadHostFile(m_home + "/kvbsav.bad").size()) << "the file it made is sound";
}
