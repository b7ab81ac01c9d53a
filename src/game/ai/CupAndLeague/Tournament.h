// The competition store singleton: the competition being played and its ruler, the working database of
// teams and players with the user's edits, the settings, the trophies, the saved flags, the achievements
// record and the save file "kvbsav". Created once by CGame::Initialize; every menu, the match set-up and
// the achievements reach it through CTournament::GetTournament(). Lives for the whole run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/IDataBase.h"
#include "game/ai/CupAndLeague/PlayerInfo.h"
#include "game/ai/CupAndLeague/STeamExDatabase.h"
#include "game/ai/CupAndLeague/STrophyInfo.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "system/BlockJournal.h"
#include "system/FolderLock.h"

class CStream;
class CFileStream;
class IMatchRuler;
class CKVLeagueRuler;
class CComposeMatchRuler;
class CMasterLeague;
class CBecomeLegend;

class CTournament : public IDataBase {
public:
    enum { SETTING_COUNT = SaveFileLayout::SETTING_SIZE, TROPHY_COUNT = SaveFileLayout::TROPHY_COUNT };
    enum { TRANSFER_HERO_FULL = 60006 };
    struct TournamentSaveInfo {
        uint8_t m_bSaved;  // 1 = that competition type has a saved competition
    };
    // The save file and where a damaged one is kept aside; both begin with "kvb" so they live in /Home/.
    static const char* const SAVE_NAME;
    static const char* const SAVE_DAMAGED_NAME;

    CTournament();
    ~CTournament() override;
    static CTournament* GetTournament() { return s_pTournament; }
    static IMatchRuler* GetCurTournament();
    // The current ruler as the game's own league; callers use it only while the type is 15.
    static CKVLeagueRuler* GetKVLeague();
    // The current ruler as a career (types 16 and 17) and as the club career (16); null for another type.
    static CComposeMatchRuler* GetComposeRuler();
    static CMasterLeague* GetMasterLeague();
    static CBecomeLegend* GetBecomeLegend();

    // Competition life cycle.
    uint8_t GetCurTourType() const { return m_nType; }
    bool IsInTournament() const { return m_bInTournament; }
    bool IsLeague() const { return m_nType >= CL_LEAGUE_ENGLAND && m_nType <= CL_LEAGUE_MIXED; }
    bool IsCup() const { return m_nType <= CL_AFRICA_CUP; }
    // Always false: the rulers answer whether the user won.
    bool IsWin() const { return false; }
    void EnterTournament(CL_TYPE type);
    void CreateTypeTournament(CL_TYPE type);
    // The ruler of a competition type, empty; null for a type without one.
    static IMatchRuler* NewRuler(CL_TYPE type);
    bool NewTournament();
    void InitTournament(uint16_t myTeam);
    void InitTournament(std::vector<uint16_t>& teams, uint16_t myTeam);
    bool LoadTournament();
    bool SaveTournament();
    int AutoSaveTournament();
    bool ExitTournament();
    bool HasSaved(CL_TYPE type) const;
    bool HasSaved() const { return HasSaved(static_cast<CL_TYPE>(m_nType)); }
    void ClearSaved(CL_TYPE type);
    bool HasTrophy(CL_TYPE type) const;
    STrophyInfo GetTrophyInfo(CL_TYPE type) const;
    void SetTrophy(CL_TYPE type, STrophyInfo info);

    // Settings by name; bytes 0 to 2 read 255 as -1 (not chosen yet).
    signed char GetSetting(SaveFileLayout::SETTING i) const { return IsSetting(i) ? m_Settings[i] : -1; }
    void SetSetting(SaveFileLayout::SETTING i, signed char value) {
        if (IsSetting(i)) m_Settings[i] = value;
    }
    static bool IsSetting(int i) { return i >= 0 && i < SETTING_COUNT; }
    // The range checks of the stored bytes: a value outside its range takes its default. A stored
    // trophy holds a won flag, a team id, a match length and a difficulty.
    static signed char SettingDefault(int i);
    static bool SettingInRange(int i, signed char value);
    static bool TrophyInRange(const STrophyInfo& trophy);
    // Puts the defaults in place of the settings and trophies out of range, with a log line each;
    // true when any was mended.
    static bool MendStoredValues(signed char* settings, std::vector<STrophyInfo>& trophies);
    signed char GetTimeType() const { return m_Settings[SaveFileLayout::SETTING_MATCH_LENGTH]; }
    signed char GetDifficultType() const { return m_Settings[SaveFileLayout::SETTING_DIFFICULTY]; }
    signed char GetLanguage() const { return m_Settings[SaveFileLayout::SETTING_LANGUAGE]; }
    void SetTimeType(char v) { m_Settings[SaveFileLayout::SETTING_MATCH_LENGTH] = static_cast<signed char>(v); }
    void SetDifficultType(char v) { m_Settings[SaveFileLayout::SETTING_DIFFICULTY] = static_cast<signed char>(v); }
    void SetLanguage(char v) { m_Settings[SaveFileLayout::SETTING_LANGUAGE] = static_cast<signed char>(v); }
    void SetDBVer(int v) { m_nDBVersion = v; }
    int GetDBVer() const { return m_nDBVersion; }
    void UnlockNewTeam(int v) { m_nNewTeamUnlock = v; }
    int IsNewTeamUnlock() const { return m_nNewTeamUnlock; }
    int GetBallType() const;
    unsigned char* GetAchievementRecord() { return m_Achievement; }

    // The save file. Every write goes to a temporary file that replaces "kvbsav" only when complete,
    // so a write that stops half way leaves the previous file; the writers answer false on failure.
    int SaveStartUpCheck();
    bool Save();
    bool Load();
    bool SaveSetting();
    bool InitSave(CStream& stream);
    // Does nothing: the save file has no block for the context.
    void InitContextSave(CStream&) {}
    // The database from the packs' three files; false, keeping the database in memory, when they do not
    // hold a whole one.
    bool LoadDBFromPak();
    bool LoadDataBase(CStream& stream);
    bool SaveDataBase(CStream& stream);
    bool LoadUnlockDataBase(CStream& stream);
    bool SaveUnlockDataBase(CStream& stream);
    int GetMatcherBegin() const { return SaveFileLayout::RulerSlotOffset(m_nType); }
    bool LoadMatchRuler(CStream& stream);
    // A ruler's state from its type's slot of a whole save file, as a saved competition is continued.
    static bool ReadRulerSlot(IMatchRuler& ruler, CStream& file, int type);
    // Whether a save file's competition of the type, saved with the flag, can be continued: the flag 0
    // or 1, its database copy and its ruler's state read as the store reads them. False with the reason.
    static bool CheckCompetition(const unsigned char* file, int size, int type, int flag, std::string* why);
    // The competition types the start found damaged and dropped (their flags cleared, the file's other
    // competitions kept, a copy of the file kept aside).
    const std::vector<int>& LostCompetitions() const { return m_LostCompetitions; }
    // Once the user has been told.
    void ForgetLostCompetitions() { m_LostCompetitions.clear(); }
    bool SaveMatchRuler(CStream& stream);
    static int CommonFileOpen(CFileStream& file, const char* name, int mode);
    static bool IsFileExist(const char* name);

    // One database block of the save file, and the head of the file up to the end of the unlock block.
    struct DataBaseBlock {
        std::vector<STeamExDatabase> teams;
        std::vector<CPlayerInfo> players;
        std::vector<std::vector<uint16_t>> squads;
        std::vector<uint16_t> freeAgents;
    };
    struct SaveImage {
        int magic = 0, dbVersion = 0, unlock = 0;
        signed char settings[SETTING_COUNT] = {};
        unsigned char achievement[SaveFileLayout::ACHIEVEMENT_SIZE] = {};
        std::vector<STrophyInfo> trophies;
        std::vector<TournamentSaveInfo> savedFlags;
        DataBaseBlock base;
        std::vector<STeamExDatabase> unlockTeams;
        std::vector<CPlayerInfo> unlockPlayers;
    };
    // Read and check a block or the head of a save file; false with the reason when it is not sound
    // (wrong magic, short, counts or ids out of range). Names come back bounded to their fields.
    static bool ReadDataBaseBlock(CStream& stream, DataBaseBlock& out, std::string* why);
    static bool ReadSaveImage(CStream& stream, SaveImage& out, std::string* why);
    static bool WriteDataBaseBlock(CStream& stream, const std::vector<STeamExDatabase>& teams,
                                   const std::vector<CPlayerInfo>& players,
                                   const std::vector<std::vector<uint16_t>>& squads,
                                   const std::vector<uint16_t>& freeAgents);

    // IDataBase. Save and Load of the store itself do nothing: the save file has its own layout.
    void Save(CStream&) override {}
    bool Load(CStream&) override { return true; }
    void GetTeamPlayIDs(int team, std::vector<uint16_t>& out) override;
    CPlayerInfo* GetPlayer(short id) override { return GetPlayerInfo(static_cast<uint16_t>(id)); }
    void LoadTeamInfo(int team, _TeamDataBase* info) override;
    void LoadPlayerDataBase(int id, _PlayerDataBase* info) override;
    CPlayerInfo* GetPlayerInfo(uint16_t id) override;
    STeamExDatabase* GetTeamInfo(uint8_t team) override;

    // Database edits (team 0..248, slot 0..25).
    uint16_t GetTeamMemberIndex(int team, int slot) const;
    // The match set-up's records from a team's and a player's stored records (also used by the
    // multiplayer reader over the unedited files).
    static void FillTeamDataBase(const STeamExDatabase& team, int id, _TeamDataBase* info);
    static void FillPlayerDataBase(const CPlayerInfo& player, int id, _PlayerDataBase* info);
    int GetPlayerCurTeamID(int id) const;
    void RenamePlayer(int team, int slot, const char* name);
    void RenameTeam(int team, const char* name);
    void RenameTeamAbbr(int team, const char* abbr);
    void EditTeamFormation(int team, int formation, int strategy);
    void EditTeamLineup(int team, const int* ids, int count);
    void ResetPlayerRename();
    void ResetTeamRename();
    void ResetTeamAbbrRename();
    void ResetTeamFormation();
    void ResetOnePlayerName(int team, int slot);
    void ResetOneTeamName(int team);
    void ResetOneTeamAbbr(int team);
    void ResetTeamPlayerInfo();
    int TransferPlayerByID(int from, int to, int id);
    // From the player's team, or from the free-agent list when he is a free agent.
    int TransferPlayerByID(int to, int id);
    int TransferPlayerByIndex(int from, int to, int slot);
    // False, changing nothing, when the player is not of the team or the free-agent list is full.
    bool ReleaseToNoneById(int team, int id);
    // A free agent into the team's next slot, off the list; 1 on success, 0 when refused (not a free
    // agent, or the squad is full).
    int SignFreeAgent(int to, int id);
    bool IsFreeAgent(int id) const;
    // The bench slot (11 on) whose player fits the leaving player's position best; 0 for none.
    int TransferFindSub(int team, int id) const;
    // A starter's slot is taken by a bench player, whose bench slot closes (ReplacementSlot).
    void TeamReleasePlayerWithSwitchOrder(int team, int id);
    // The bench slot whose player takes the leaving starter's slot: the substitute search's choice when
    // it can play there (a goalkeeper in slot 0, an outfield player elsewhere), else the first bench
    // player who can and shares the starter's group, else the first who can; with nobody who can, the
    // search's choice or the first on the bench. -1 when the bench is empty.
    int ReplacementSlot(int team, int slot, int id) const;
    static int TransferConvertPos(uint16_t flag);
    static int GetBasePosFlagFromDetailPos(int flags);
    const std::vector<uint16_t>& GetFreeAgents() const { return m_FreeAgents; }

    // The single-player career's hero (player 5229) in a squad (Tournament_Hero.cpp); each needs the
    // career to be the current competition, and keeps the hero's slots in it up to date.
    // Into the team's next slot, or with intoLineup into the starter's slot that suits his position
    // (the starter goes to the next slot): the slot he takes, or TRANSFER_HERO_FULL for a squad of 26.
    int InsertBaLHeroToTeam(int team, bool intoLineup, bool national);
    // Out of his club's squad: a starter he displaced takes his slot back, else the later slots close
    // up.
    void DelBaLHeroFromTeam(bool national);
    // The same out of a squad named by the caller (his national team when his nation is chosen again).
    void DelBaLHeroFromTeam(int team, bool national);
    // Into the first eleven of his club's or national squad: the starter who suits his position goes
    // to his slot on the bench. The slot he takes, or -1 when he is not in the squad.
    int BaLHeroJoinMainLineup(bool national);
    // The starter's slot for a player of the position flag: slots 5 to 8 for midfield, 9 and 10 for
    // attack, 1 to 4 for defence, else 1 to 10; the first whose player shares the group, else the first
    // of the range. Stored in the career as the hero's starter slot.
    int BaLFindSubHeroUpPlayerDown(int posFlag, int team);
    // The bench slot (11 on) of the first player who shares the position flag's group, else slot 1.
    int BaLFindSubHeroDownPlayerUp(int posFlag, int team);

    // Members, in the order of the store.
    uint8_t m_nType = CL_NONE;
    bool m_bInTournament = false;
    IMatchRuler* m_pRuler = nullptr;
    signed char m_Settings[SETTING_COUNT];
    std::vector<STrophyInfo> m_Trophies;
    int m_nDBVersion = 0;
    int m_nNewTeamUnlock = 0;
    std::vector<CPlayerInfo> m_UnlockPlayers;
    std::vector<STeamExDatabase> m_UnlockTeams;
    std::vector<TournamentSaveInfo> m_SavedFlags;
    std::vector<CPlayerInfo> m_Players;
    std::vector<STeamExDatabase> m_Teams;
    std::vector<std::vector<uint16_t>> m_TeamPlayers;  // per team 26 slots, 0xFFFF empty
    std::vector<uint16_t> m_FreeAgents;                // at most 1245
    unsigned char m_Achievement[SaveFileLayout::ACHIEVEMENT_SIZE];
    // Set when a damaged "kvbsav" could not be kept aside: this run never writes over it.
    bool m_bSaveRefused = false;
    // Set when no database was ever read: the zero records in memory are never written into "kvbsav".
    bool m_bNoDataBase = false;
    std::vector<int> m_LostCompetitions;

private:
    void CreateCareer(CL_TYPE type);
    void CreateBecomeLegend();
    void DefaultSettings();
    void DefaultHeader();
    bool ValidTeam(int team) const { return team >= 0 && team < static_cast<int>(m_Teams.size()); }
    int FindSlot(int team, int id) const;
    // Serialises offsets 0 to 424, or 0 to the end of the unlock block.
    bool WriteHeader(CStream& s);
    bool WriteBaseAndUnlock(CStream& s);
    // Writes blocks into the save file in place through its journal, or a whole new file through a
    // temporary one when there is none yet.
    typedef CBlockJournal::Block Patch;
    bool WritePatches(const std::vector<Patch>& patches, bool fromScratch);
    // The blocks into an empty file, with zeros between them.
    bool WriteBlocks(CFileStream& tmp, const std::vector<Patch>& patches);
    // Defaults, this version's number and the database from the packs: a store without a save file.
    // False when no database could be read.
    bool StartFromDefaults();
    bool WriteNewFile(CStream& s);
    bool BuildHeadPatch(Patch& p);
    // A damaged file, or a copy of one, kept under "kvbsav.bad"; the ones before it get older names.
    bool KeepDamagedAside();
    bool KeepCopyAside(const std::vector<unsigned char>& bytes);
    static void AgeDamagedFiles();
    void DropDamagedCompetitions();
    // The folder is held and what a stopped write left is put back: the file may be read.
    static bool ReadyToRead(const CFolderLock::Scope& hold);
    bool ReadDataBaseAt(int offset);
    bool SerialiseRuler(std::vector<unsigned char>& out);
    void PutBase(DataBaseBlock& block);

    static CTournament* s_pTournament;
};
