// The save-file loader on arbitrary bytes, in three ways chosen by the first byte: the bytes as a whole
// file; the bytes as one database block; or the bytes as edits (3-byte offset, length, bytes) of a sound
// new file, which reaches the checks deep inside its 382 KB. What it accepts must have the counts of the
// layout and bounded names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/ai/CupAndLeague/SaveVector.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "system/MemoryStream.h"

using namespace DataBaseFormat;
using namespace SaveFileLayout;

static void CheckBlock(const CTournament::DataBaseBlock& b) {
    if (b.teams.size() != TEAM_COUNT || b.players.size() != PLAYER_COUNT || b.squads.size() != TEAM_COUNT) std::abort();
    for (const std::vector<uint16_t>& s : b.squads)
        if (s.size() != SQUAD_SLOTS) std::abort();
    for (const CPlayerInfo& p : b.players)
        if (strnlen(p.m_szName, 17) > NAME_MAX || p.m_nEnd != 0) std::abort();
    for (const STeamExDatabase& t : b.teams)
        if (t.m_nSquadCount > SQUAD_SLOTS || t.m_nNameEnd != 0 || t.m_szCustomAbbr[3] != 0) std::abort();
}

// A sound new file: default counts, zero records, empty squads.
static const std::vector<uint8_t>& SoundFile() {
    static std::vector<uint8_t> bytes;
    if (!bytes.empty()) return bytes;
    bytes.assign(NEW_FILE_SIZE, 0);
    CMemoryStream m(bytes.data(), NEW_FILE_SIZE);
    m.WriteInt(MAGIC);
    m.SetPosition(OFS_TROPHIES);
    SaveVector(m, std::vector<STrophyInfo>(TROPHY_COUNT, STrophyInfo{0, 0, 0, 0}));
    SaveVector(m, std::vector<CTournament::TournamentSaveInfo>(SAVED_FLAG_COUNT, {0}));
    STeamExDatabase team;
    std::memset(&team, 0, sizeof team);
    CPlayerInfo player;
    std::memset(&player, 0, sizeof player);
    CTournament::WriteDataBaseBlock(
        m, std::vector<STeamExDatabase>(TEAM_COUNT, team), std::vector<CPlayerInfo>(PLAYER_COUNT, player),
        std::vector<std::vector<uint16_t>>(TEAM_COUNT, std::vector<uint16_t>(SQUAD_SLOTS, NO_ID)),
        std::vector<uint16_t>());
    SaveVector(m, std::vector<STeamExDatabase>());
    SaveVector(m, std::vector<CPlayerInfo>());
    if (m.GetPosition() != NEW_FILE_SIZE) std::abort();
    return bytes;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static std::vector<uint8_t> bytes;  // kept between inputs: its capacity is reused
    int mode = data[0] % 3;
    if (mode == 2) {
        bytes = SoundFile();
        for (size_t i = 1; i + 4 <= size;) {
            size_t at = (data[i] | (data[i + 1] << 8) | (data[i + 2] << 16)) % (bytes.size() + 1);
            size_t n = data[i + 3];
            i += 4;
            for (size_t k = 0; k < n && i < size; ++k, ++i)
                if (at + k < bytes.size()) bytes[at + k] = data[i];
            if (n == 0) bytes.resize(at);  // a cut file
        }
    } else {
        bytes.assign(data + 1, data + size);
    }
    CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
    if (mode == 1) {
        CTournament::DataBaseBlock block;
        if (CTournament::ReadDataBaseBlock(m, block, nullptr)) CheckBlock(block);
    } else {
        CTournament::SaveImage img;
        if (CTournament::ReadSaveImage(m, img, nullptr)) {
            CheckBlock(img.base);
            if (img.trophies.size() != TROPHY_COUNT || img.savedFlags.size() != SAVED_FLAG_COUNT) std::abort();
        }
    }
    return 0;
}
