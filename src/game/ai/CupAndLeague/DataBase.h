// Queries on the current database of teams and players (the competition store, through IDataBase):
// names, abilities, star ratings and home stadiums, and the reader of the three database files.
// Every menu, competition and the match set-up read teams and players through these.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/ai/CupAndLeague/IDataBase.h"

class CResFile;
class CStream;

class CDataBase {
public:
    static IDataBase* GetCurrentDataBase();

    static void GetTeamPlayIDs(int team, std::vector<uint16_t>& out);
    static CPlayerInfo* GetPlayer(short id);
    static void LoadTeamInfo(int team, _TeamDataBase* info);
    static void LoadPlayerDataBase(int id, _PlayerDataBase* info);
    static CPlayerInfo* GetPlayerInfo(uint16_t id);
    static STeamExDatabase* GetTeamInfo(uint8_t team);

    static uint8_t GetTeamAbility(uint16_t team);
    static uint8_t GetTeamPlayerCount(uint16_t team);
    // The user's name when he gave one, else the language text of the team (503 + id, 752 + id).
    static const char* GetTeamName(uint8_t team);
    static const char* GetTeamAbbrName(uint8_t team);
    static const char* GetPlayerName(uint16_t id);
    // 1 to 5 stars from the team's ability; clubs and national teams have their own steps.
    static int GetTeamStarRange(uint16_t team);
    static int GetTeamHomeStadium(uint16_t team);
    static bool TeamAbilityComp(uint16_t a, uint16_t b);

    // Reads "db_team.bin", "db_player.bin" and "db_name.bin" into 249 teams and 5229 players. Missing
    // or damaged data leaves records zero; names are cut to 16 characters. False, with the file and
    // the fault in why, when a file is too short for its records or a name lies outside "db_name.bin".
    static bool ReadDataBaseFiles(CStream& team, CStream& player, CStream& name, std::vector<STeamExDatabase>& teams,
                                  std::vector<CPlayerInfo>& players, std::string* why = nullptr);
    // Whether the three files in pack hold a whole database, as ReadDataBaseFiles reads it.
    static bool CheckDataBasePack(CResFile& pack, std::string* why);
};
