// The least whole database (249 teams, 5229 players, every record inside its file) as the records of a
// database pack, for tests that run the game on content of their own: without a whole database the
// game writes no save file.
#pragma once
#include <string>
#include <vector>
#include "PackWriter.h"

namespace kvtest {

// "db_team.bin", "db_player.bin" and "db_name.bin"; team t has ability 50 + t % 40, player i is
// named "P<i>".
std::vector<kvtools::PackRecord> FixtureDataBaseRecords();
// Writes them as the pack at path; false when it cannot be written.
bool WriteFixtureDataBasePack(const std::string& path);

}  // namespace kvtest
