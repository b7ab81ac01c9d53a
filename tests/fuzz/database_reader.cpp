// The database reader on arbitrary "db_team.bin", "db_player.bin" and "db_name.bin": the input is cut
// into the three files at two points given by its first four bytes. It must always give 249 teams and
// 5229 players with names bounded to their fields, and never read outside the files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/PlayerInfo.h"
#include "game/ai/CupAndLeague/STeamExDatabase.h"
#include "system/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    size_t rest = size - 4;
    size_t a = (data[0] | (data[1] << 8)) % (rest + 1);
    size_t b = a + (data[2] | (data[3] << 8)) % (rest - a + 1);
    // Copies, so a read outside a file is outside its own allocation.
    std::vector<uint8_t> team(data + 4, data + 4 + a), player(data + 4 + a, data + 4 + b),
        name(data + 4 + b, data + size);
    CMemoryStream ts(team.data(), static_cast<int>(team.size())), ps(player.data(), static_cast<int>(player.size())),
        ns(name.data(), static_cast<int>(name.size()));
    // Kept between inputs: the reader refills them whole, and a fresh 370 KB per input is most of the cost.
    static std::vector<STeamExDatabase> teams;
    static std::vector<CPlayerInfo> players;
    CDataBase::ReadDataBaseFiles(ts, ps, ns, teams, players);
    if (teams.size() != DataBaseFormat::TEAM_COUNT || players.size() != DataBaseFormat::PLAYER_COUNT) std::abort();
    for (const CPlayerInfo& p : players)
        if (strnlen(p.GetName(), 17) > DataBaseFormat::NAME_MAX) std::abort();
    return 0;
}
