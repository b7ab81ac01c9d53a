#include "game/ai/CupAndLeague/DataBase.h"

#include <cstring>

#include "game/ai/CupAndLeague/PlayerInfo.h"
#include "game/ai/CupAndLeague/STeamExDatabase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/CupAndLeague/_TeamDataBase.h"
#include "osp/Log.h"
#include "system/Stream.h"
#include "system/StringInGame.h"

using namespace DataBaseFormat;

namespace {

const uint8_t s_HomeStadium[TEAM_COUNT] = {
    8,  2,  1, 5,  0,  12, 4,  0, 3,  4,  6,  0,  3,  8,  12, 6,  9,  10, 2,  9,  1,  6,  9,  12, 7,  3,  5,  8,
    7,  10, 2, 10, 2,  1,  8,  7, 9,  10, 5,  11, 2,  10, 4,  3,  11, 1,  5,  8,  6,  7,  9,  2,  11, 5,  0,  10,
    3,  7,  4, 2,  6,  1,  8,  0, 12, 3,  5,  12, 4,  1,  7,  12, 10, 7,  4,  9,  10, 9,  1,  6,  0,  6,  3,  8,
    2,  12, 5, 4,  11, 0,  11, 0, 3,  4,  2,  11, 1,  6,  2,  9,  3,  4,  11, 1,  10, 8,  12, 7,  5,  8,  6,  3,
    1,  4,  6, 10, 3,  0,  11, 2, 7,  9,  12, 12, 7,  11, 5,  2,  0,  4,  3,  1,  3,  5,  12, 6,  6,  0,  4,  1,
    11, 2,  7, 10, 0,  3,  9,  8, 12, 3,  2,  7,  8,  3,  5,  6,  6,  0,  4,  1,  10, 0,  8,  9,  2,  11, 12, 6,
    12, 3,  0, 4,  1,  8,  12, 0, 5,  2,  10, 9,  11, 7,  2,  1,  8,  4,  0,  6,  3,  3,  7,  10, 1,  10, 7,  6,
    11, 1,  2, 12, 9,  1,  10, 3, 6,  8,  3,  0,  6,  1,  4,  0,  2,  10, 8,  4,  7,  10, 0,  5,  3,  11, 9,  0,
    2,  8,  0, 3,  3,  4,  1,  2, 9,  0,  1,  8,  8,  7,  7,  7,  10, 10, 11, 11, 12, 6,  0,  0,  0};

const char* Text(int id) {
    const char* t = StringInGame::GetText(id);
    return t ? t : "";
}

}  // namespace

IDataBase* CDataBase::GetCurrentDataBase() { return CTournament::GetTournament(); }

void CDataBase::GetTeamPlayIDs(int team, std::vector<uint16_t>& out) {
    if (IDataBase* db = GetCurrentDataBase()) db->GetTeamPlayIDs(team, out);
}

CPlayerInfo* CDataBase::GetPlayer(short id) { return GetPlayerInfo(static_cast<uint16_t>(id)); }

void CDataBase::LoadTeamInfo(int team, _TeamDataBase* info) {
    if (IDataBase* db = GetCurrentDataBase()) db->LoadTeamInfo(team, info);
}

void CDataBase::LoadPlayerDataBase(int id, _PlayerDataBase* info) {
    if (IDataBase* db = GetCurrentDataBase()) db->LoadPlayerDataBase(id, info);
}

CPlayerInfo* CDataBase::GetPlayerInfo(uint16_t id) {
    IDataBase* db = GetCurrentDataBase();
    return db ? db->GetPlayerInfo(id) : nullptr;
}

STeamExDatabase* CDataBase::GetTeamInfo(uint8_t team) {
    IDataBase* db = GetCurrentDataBase();
    return db ? db->GetTeamInfo(team) : nullptr;
}

uint8_t CDataBase::GetTeamAbility(uint16_t team) {
    _TeamDataBase info = {};
    LoadTeamInfo(team, &info);
    return info.m_nRatings[0];
}

uint8_t CDataBase::GetTeamPlayerCount(uint16_t team) {
    _TeamDataBase info = {};
    LoadTeamInfo(team, &info);
    return info.m_nSquadCount;
}

const char* CDataBase::GetTeamName(uint8_t team) {
    STeamExDatabase* t = GetTeamInfo(team);
    if (t && t->m_bCustomName) return t->m_szCustomName;
    return Text(503 + team);
}

const char* CDataBase::GetTeamAbbrName(uint8_t team) {
    STeamExDatabase* t = GetTeamInfo(team);
    if (t && t->m_bCustomAbbr) return t->m_szCustomAbbr;
    return Text(752 + team);
}

const char* CDataBase::GetPlayerName(uint16_t id) {
    CPlayerInfo* p = GetPlayerInfo(id);
    if (!p) return "";
    return p->m_bCustomName ? p->m_szCustomName : p->m_szName;
}

int CDataBase::GetTeamStarRange(uint16_t team) {
    int a = GetTeamAbility(team);
    if (team > 68) return a > 80 ? 5 : a > 76 ? 4 : a > 71 ? 3 : a > 67 ? 2 : 1;
    return a > 79 ? 5 : a > 76 ? 4 : a > 74 ? 3 : a > 71 ? 2 : 1;
}

int CDataBase::GetTeamHomeStadium(uint16_t team) { return team < TEAM_COUNT ? s_HomeStadium[team] : 0; }

bool CDataBase::TeamAbilityComp(uint16_t a, uint16_t b) { return GetTeamAbility(a) > GetTeamAbility(b); }

void CDataBase::ReadDataBaseFiles(CStream& team, CStream& player, CStream& name, std::vector<STeamExDatabase>& teams,
                                  std::vector<CPlayerInfo>& players) {
    STeamExDatabase blankTeam;
    std::memset(&blankTeam, 0, sizeof blankTeam);
    blankTeam.m_nCustomFormation = 255;
    blankTeam.m_nSquadCount = DEFAULT_SQUAD;
    teams.assign(TEAM_COUNT, blankTeam);
    team.SetPosition(0);
    team.ReadIntLE();
    int skip = team.ReadIntLE();
    // The count of ignored ints comes from the file: one that does not fit leaves the teams zero.
    bool teamsOk = skip >= 0 && skip <= (team.GetLength() - 8) / 4;
    if (!teamsOk) {
        AppLog("db_team.bin: bad header count %d", skip);
    } else {
        team.Skip(skip * 4);
        for (STeamExDatabase& rec : teams) team.Read(&rec.m_Record, TEAM_RECORD_SIZE);
    }

    CPlayerInfo blankPlayer;
    std::memset(&blankPlayer, 0, sizeof blankPlayer);
    players.assign(PLAYER_COUNT, blankPlayer);
    player.SetPosition(0);
    int playerLength = player.GetLength();
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        CPlayerInfo& rec = players[i];
        // Past the end of a short file the records stay zero.
        if (i * PLAYER_RECORD_SIZE < playerLength) player.Read(&rec.m_Record, PLAYER_RECORD_SIZE);
        rec.m_nTeamID = static_cast<uint8_t>(i / DEFAULT_SQUAD);
        rec.SetID(i);
    }

    int nameLength = name.GetLength();
    for (CPlayerInfo& p : players) {
        uint32_t offset = p.m_Record.GetNameOffset();
        int length = p.m_Record.m_nNameLength;
        if (length > NAME_MAX) length = NAME_MAX;
        if (length == 0) continue;
        // A name outside "db_name.bin" stays empty.
        if (offset > static_cast<uint32_t>(nameLength) || length > nameLength - static_cast<int>(offset)) continue;
        name.SetPosition(static_cast<int>(offset));
        name.Read(p.m_szName, length);
        p.m_szName[length] = 0;
    }
}
