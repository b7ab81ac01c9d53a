/*
 * Keeps one static copy of the team and player records from the three database files and fills
 * match records from it. Loading a team reads the files again; loading a player reuses the copy,
 * reading only when no read has succeeded yet. A team load must therefore come before its players'
 * when the files may have changed.
 */
#include "game/ai/TeamMultiplayerReader.h"
#include <cstdio>
#include <string>
#include <vector>
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "osp/Log.h"
#include "system/MemoryStream.h"

namespace {

const int kTeamPlayers = 21;  // the file's records of one team

std::vector<STeamExDatabase> g_teams;
std::vector<CPlayerInfo> g_players;
bool g_read = false;

}  // namespace

bool CTeamMultiplayerReader::Refresh() {
    g_teams.clear();
    g_players.clear();
    CMemoryStream team("db_team.bin"), player("db_player.bin"), name("db_name.bin");
    std::string why;
    g_read = CDataBase::ReadDataBaseFiles(team, player, name, g_teams, g_players, &why);
    if (!g_read) {
        AppLogException("match: database files refused for a multiplayer match: %s", why.c_str());
        // With both lists empty, the range checks in the loaders turn away every id after a
        // refusal.
        g_teams.clear();
        g_players.clear();
    }
    return g_read;
}

void CTeamMultiplayerReader::LoadTeamInfo(int team, _TeamDataBase* out) {
    Refresh();
    if (!out || team < 0 || team >= static_cast<int>(g_teams.size())) return;
    CTournament::FillTeamDataBase(g_teams[static_cast<size_t>(team)], team, out);
    out->m_nSquadCount = kTeamPlayers;
}

void CTeamMultiplayerReader::LoadPlayerDataBase(int player, _PlayerDataBase* out) {
    if (!g_read) Refresh();
    if (!out || player < 0 || player >= static_cast<int>(g_players.size())) return;
    CTournament::FillPlayerDataBase(g_players[static_cast<size_t>(player)], player, out);
}

void CTeamMultiplayerReader::LoadTeamPlayer(int team, int i, _PlayerDataBase* out) {
    if (team < 0 || i < 0 || i >= kTeamPlayers) return;
    // Records lie team after team: member 3 of team 2 is record 2 * 21 + 3 = 45.
    LoadPlayerDataBase(team * kTeamPlayers + i, out);
}
