/*
 * Answers questions about teams and players and reads the three database files into records. The
 * queries go through GetCurrentDataBase to the current tournament and fall back to zero, null or
 * an empty text when there is none. ReadDataBaseFiles works apart from that store: it fills the
 * vectors it is given, teams first, then players, then the names that the player records point to.
 * CheckDataBasePack runs the same reader on a pack and keeps just the verdict.
 */
#include "game/ai/CupAndLeague/DataBase.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "game/ai/CupAndLeague/PlayerInfo.h"
#include "game/ai/CupAndLeague/STeamExDatabase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/CupAndLeague/_TeamDataBase.h"
#include "system/MemoryStream.h"
#include "system/ResFile.h"
#include "system/Stream.h"
#include "system/StringInGame.h"

using namespace DataBaseFormat;

namespace {

// Indexed by team id. The array bound is TEAM_COUNT, so a list with too few entries would still
// compile and give the last teams 0.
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

// Turns a missing text into an empty string, so the name getters can pass the result on without a
// null test.
const char* Text(int id) {
    const char* t = StringInGame::GetText(id);
    return t ? t : "";
}

}  // namespace

IDataBase* CDataBase::GetCurrentDataBase() { return CTournament::GetTournament(); }

// Without a current database out is left as the caller passed it; LoadTeamInfo and
// LoadPlayerDataBase treat info the same way.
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
    // Zeroed first because LoadTeamInfo may write nothing; the ability is then 0.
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
    // With 249 teams the names take texts 503 to 751 and the abbreviations 752 to 1000, so the two
    // ranges meet without overlapping.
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
    // Ids above 68 have their own steps. Ability 80 gives team 10 five stars but team 100 four,
    // while 73 gives them two and three.
    if (team > 68) return a > 80 ? 5 : a > 76 ? 4 : a > 71 ? 3 : a > 67 ? 2 : 1;
    return a > 79 ? 5 : a > 76 ? 4 : a > 74 ? 3 : a > 71 ? 2 : 1;
}

int CDataBase::GetTeamHomeStadium(uint16_t team) { return team < TEAM_COUNT ? s_HomeStadium[team] : 0; }

// Sorts the strongest team first. The comparison must stay strict: with >= two equal teams would
// each come before the other, which std::sort does not allow.
bool CDataBase::TeamAbilityComp(uint16_t a, uint16_t b) { return GetTeamAbility(a) > GetTeamAbility(b); }

bool CDataBase::ReadDataBaseFiles(CStream& team, CStream& player, CStream& name, std::vector<STeamExDatabase>& teams,
                                  std::vector<CPlayerInfo>& players, std::string* why) {
    // Holds the first fault found. Later checks test that it is empty before writing, and reading
    // goes on after a fault so that the usable records are still filled.
    std::string fault;
    char text[128];
    STeamExDatabase blankTeam;
    std::memset(&blankTeam, 0, sizeof blankTeam);
    // 255 lies outside the formations 0 to 23 of the file records.
    blankTeam.m_nCustomFormation = 255;
    blankTeam.m_nSquadCount = DEFAULT_SQUAD;
    teams.assign(TEAM_COUNT, blankTeam);
    team.SetPosition(0);
    team.ReadIntLE();
    int skip = team.ReadIntLE();
    int teamLength = team.GetLength();
    // The count of ignored ints comes from the file: one that does not fit leaves the teams zero.
    bool teamsOk = teamLength >= 8 && skip >= 0 && skip <= (teamLength - 8) / 4;
    if (!teamsOk) {
        std::snprintf(text, sizeof text, "db_team.bin: bad header count %d for %d bytes", skip, teamLength);
        fault = text;
    } else {
        team.Skip(skip * 4);
        // The records need 249 * 12 = 2988 bytes after the header and the ignored ints.
        if (teamLength - 8 - skip * 4 < TEAM_COUNT * TEAM_RECORD_SIZE) {
            std::snprintf(text, sizeof text, "db_team.bin: %d bytes hold fewer than %d teams", teamLength, TEAM_COUNT);
            fault = text;
        }
        for (STeamExDatabase& rec : teams) team.Read(&rec.m_Record, TEAM_RECORD_SIZE);
    }

    CPlayerInfo blankPlayer;
    std::memset(&blankPlayer, 0, sizeof blankPlayer);
    players.assign(PLAYER_COUNT, blankPlayer);
    player.SetPosition(0);
    int playerLength = player.GetLength();
    if (fault.empty() && playerLength < PLAYER_COUNT * PLAYER_RECORD_SIZE) {
        std::snprintf(text, sizeof text, "db_player.bin: %d of %d bytes", playerLength,
                      PLAYER_COUNT * PLAYER_RECORD_SIZE);
        fault = text;
    }
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        CPlayerInfo& rec = players[i];
        // Past the end of a short file the records stay zero.
        if (i * PLAYER_RECORD_SIZE < playerLength) player.Read(&rec.m_Record, PLAYER_RECORD_SIZE);
        // The team follows from the position alone: player 43 belongs to team 43 / 21 = 2. The
        // 5229 players fill teams 0 to 248 exactly, and records past the end of the file get their
        // ids too.
        rec.m_nTeamID = static_cast<uint8_t>(i / DEFAULT_SQUAD);
        rec.SetID(i);
    }

    int nameLength = name.GetLength();
    for (CPlayerInfo& p : players) {
        uint32_t offset = p.m_Record.GetNameOffset();
        int stored = p.m_Record.m_nNameLength;
        if (stored == 0) continue;
        // A name outside "db_name.bin" stays empty.
        if (offset > static_cast<uint32_t>(nameLength) || stored > nameLength - static_cast<int>(offset)) {
            if (fault.empty()) {
                std::snprintf(text, sizeof text, "db_name.bin: the name of player %d lies outside its %d bytes",
                              p.GetID(), nameLength);
                fault = text;
            }
            continue;
        }
        int length = stored > NAME_MAX ? NAME_MAX : stored;
        name.SetPosition(static_cast<int>(offset));
        name.Read(p.m_szName, length);
        // A name of 16 characters puts the terminator at index 16, so m_szName needs room for
        // NAME_MAX + 1.
        p.m_szName[length] = 0;
    }
    if (why) *why = fault;
    return fault.empty();
}

namespace {

// The whole record of name in pack; an empty stream when it is missing or does not unpack.
std::unique_ptr<CMemoryStream> PackRecord(CResFile& pack, const char* name) {
    const _ResIndexEntry* entry = pack.FindRecord(name);
    unsigned int size = entry ? pack.GetRecordSize(entry) : 0;
    // Stream sizes are ints, so a larger record is treated as missing. The result is an empty
    // stream and not null, which lets CheckDataBasePack dereference it untested.
    if (size == 0 || size > 0x7FFFFFFFu) return std::make_unique<CMemoryStream>(nullptr, 0);
    auto stream = std::make_unique<CMemoryStream>(static_cast<int>(size));
    if (!stream->GetBuffer() || !pack.ReadRecord(entry, stream->GetBuffer(), static_cast<int>(size)))
        return std::make_unique<CMemoryStream>(nullptr, 0);
    return stream;
}

}  // namespace

bool CDataBase::CheckDataBasePack(CResFile& pack, std::string* why) {
    std::unique_ptr<CMemoryStream> team = PackRecord(pack, "db_team.bin"), player = PackRecord(pack, "db_player.bin"),
                                   name = PackRecord(pack, "db_name.bin");
    // Scratch vectors, dropped on return: the check leaves the current database as it is. A
    // missing file shows up as a fault because its stream is empty.
    std::vector<STeamExDatabase> teams;
    std::vector<CPlayerInfo> players;
    return ReadDataBaseFiles(*team, *player, *name, teams, players, why);
}
