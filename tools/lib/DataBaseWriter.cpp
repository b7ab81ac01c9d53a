/*
 * Packs team and player records into byte buffers by copying the structs from memory, so their
 * layout in DataBaseFormat is the layout of the files.
 */
#include "DataBaseWriter.h"

#include <cstring>

namespace kvtools {

using namespace DataBaseFormat;

static void PutIntLE(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

std::vector<uint8_t> WriteDbTeam(const std::vector<SDbTeamRecord>& teams, const std::vector<int32_t>& headerInts) {
    std::vector<uint8_t> out;
    PutIntLE(out, 0);
    PutIntLE(out, static_cast<int32_t>(headerInts.size()));
    for (int32_t v : headerInts) PutIntLE(out, v);
    for (const SDbTeamRecord& t : teams) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&t);
        out.insert(out.end(), p, p + sizeof t);
    }
    return out;
}

// The players are taken by value because the loop fills in their name fields; the caller's records
// stay as they were.
void WriteDbPlayers(std::vector<SDbPlayerRecord> players, const std::vector<std::string>& names,
                    std::vector<uint8_t>& playerBin, std::vector<uint8_t>& nameBin) {
    playerBin.clear();
    nameBin.clear();
    for (size_t i = 0; i < players.size(); ++i) {
        std::string name = i < names.size() ? names[i] : std::string();
        // The length is stored in one byte, where 256 would wrap to 0.
        if (name.size() > 255) name.resize(255);
        // Taken before the name is appended, so it marks the name's first byte: names of 5 and 7
        // bytes start at 0 and 5.
        SetU32LE(players[i].m_NameOffset, static_cast<uint32_t>(nameBin.size()));
        players[i].m_nNameLength = static_cast<uint8_t>(name.size());
        nameBin.insert(nameBin.end(), name.begin(), name.end());
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&players[i]);
        playerBin.insert(playerBin.end(), p, p + sizeof players[i]);
    }
}

}  // namespace kvtools
