// The save-file loader on arbitrary bytes: the whole file's head, or (first byte odd) one database
// block alone. What it accepts must have the counts of the layout and bounded names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/ai/CupAndLeague/Tournament.h"
#include "system/MemoryStream.h"

using namespace DataBaseFormat;

static void CheckBlock(const CTournament::DataBaseBlock& b) {
    if (b.teams.size() != TEAM_COUNT || b.players.size() != PLAYER_COUNT || b.squads.size() != TEAM_COUNT) std::abort();
    for (const std::vector<uint16_t>& s : b.squads)
        if (s.size() != SQUAD_SLOTS) std::abort();
    for (const CPlayerInfo& p : b.players)
        if (strnlen(p.m_szName, 17) > NAME_MAX || p.m_nEnd != 0) std::abort();
    for (const STeamExDatabase& t : b.teams)
        if (t.m_nSquadCount > SQUAD_SLOTS || t.m_nNameEnd != 0 || t.m_szCustomAbbr[3] != 0) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
    if (data[0] & 1) {
        CTournament::DataBaseBlock block;
        if (CTournament::ReadDataBaseBlock(m, block, nullptr)) CheckBlock(block);
    } else {
        CTournament::SaveImage img;
        if (CTournament::ReadSaveImage(m, img, nullptr)) {
            CheckBlock(img.base);
            if (img.trophies.size() != SaveFileLayout::TROPHY_COUNT ||
                img.savedFlags.size() != SaveFileLayout::SAVED_FLAG_COUNT)
                std::abort();
        }
    }
    return 0;
}
