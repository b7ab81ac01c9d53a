// Writers of the three database files the competition store reads: "db_team.bin" (a header and 249
// 12-byte team records), "db_player.bin" (30-byte player records) and "db_name.bin" (the names the
// player records point at). Used by the content builder and by tests to build fixture databases.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/ai/CupAndLeague/DataBaseFormat.h"

namespace kvtools {

// "db_team.bin": a 4-byte word, a count n, n ignored ints, then the team records in id order.
std::vector<uint8_t> WriteDbTeam(const std::vector<DataBaseFormat::SDbTeamRecord>& teams,
                                 const std::vector<int32_t>& headerInts = {});

// "db_player.bin" and "db_name.bin" together: each record's name offset and length are set from names[i]
// (names are stored unterminated; a name longer than 255 bytes is cut).
void WriteDbPlayers(std::vector<DataBaseFormat::SDbPlayerRecord> players, const std::vector<std::string>& names,
                    std::vector<uint8_t>& playerBin, std::vector<uint8_t>& nameBin);

}  // namespace kvtools
