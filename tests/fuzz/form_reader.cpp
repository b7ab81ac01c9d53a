// Fuzzes the reader of "form.bin" and every lookup a side makes into what it read: grid lines, base
// spots, zone spots (both directions of attack) and the position flags of each formation.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CDevice* device = new CDevice();
    static CTeam* team = new CTeam();
    static std::vector<uint8_t> file(FORM_FILE_SIZE);
    team->m_pDevice = device;
    // The input as it stands (short ones must be refused), then repeated to a whole file so that
    // arbitrary spots and grid lines reach the lookups.
    device->ParseFormationInfo(data, static_cast<int>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size));
    if (size == 0) return 0;
    for (size_t i = 0; i < file.size(); ++i) file[i] = data[i % size];
    if (!device->ParseFormationInfo(file.data(), static_cast<int>(file.size()))) return 0;
    int probe[4];
    std::memcpy(probe, file.data() + file.size() - sizeof(probe), sizeof(probe));
    for (int f = -1; f <= FORM_COUNT; ++f) {
        for (int dir : {1, -1}) {
            team->m_nAttackDirection = dir;
            team->m_nAttackFlag = probe[3] & 1 ? -1 : 1;
            team->LoadFormationInfo(f);
            M3DXVector3 out;
            for (int p = 0; p <= 11; ++p) team->GetZoneSpot(p, M3DXVector3(probe[0], probe[1], probe[2]), &out);
        }
        int flags[11], base[11];
        CTeamManager::GetPlyDetailPosFlagFromTeamFormation(flags, device->GetTeamFormationInfo(f));
        CTeamManager::GetPlyBasePosFlagFromTeamFormation(base, device->GetTeamFormationInfo(f));
        int numbers[15];
        for (int i = 0; i < 11; ++i) CTeamManager::GetPosNumberFromDetailPos(flags[i], numbers);
    }
    return 0;
}
