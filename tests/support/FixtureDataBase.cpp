/*
 * Builds a database in memory from zeroed records, filling in just one team rating and the player
 * names. The database writers turn these into three binary files, which WriteFixtureDataBasePack
 * then stores in a zlib pack.
 */
#include "FixtureDataBase.h"
#include <cstring>
#include "DataBaseWriter.h"
#include "system/ResFile.h"

namespace kvtest {

using namespace DataBaseFormat;

std::vector<kvtools::PackRecord> FixtureDataBaseRecords() {
    std::vector<SDbTeamRecord> teams(TEAM_COUNT);
    for (int t = 0; t < TEAM_COUNT; ++t) {
        std::memset(&teams[t], 0, sizeof teams[t]);
        // Runs from 50 to 89 and starts again, so team 40 has 50 like team 0.
        teams[t].m_nRatings[0] = static_cast<uint8_t>(50 + t % 40);
    }
    std::vector<SDbPlayerRecord> players(PLAYER_COUNT);
    std::vector<std::string> names;
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        std::memset(&players[i], 0, sizeof players[i]);
        names.push_back("P" + std::to_string(i));
    }
    std::vector<uint8_t> playerBin, nameBin;
    kvtools::WriteDbPlayers(players, names, playerBin, nameBin);
    return {{"db_team.bin", kvtools::WriteDbTeam(teams)}, {"db_player.bin", playerBin}, {"db_name.bin", nameBin}};
}

bool WriteFixtureDataBasePack(const std::string& path) {
    // Callers get only the result; the error text stays here.
    std::string error;
    return kvtools::WritePack(path, FixtureDataBaseRecords(), CResFile::METHOD_ZLIB, error);
}

}  // namespace kvtest
