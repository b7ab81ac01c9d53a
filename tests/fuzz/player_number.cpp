// "PlayerNumber.bin" on arbitrary bytes: the number style of every kit (the team ids of the database,
// and the larger ones a damaged replay may name), home and away, as the match renderer asks for it.
// A style is always one of the sixteen the numbers sprite holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include "FuzzFolder.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Device.h"

namespace {

// The match machinery without content, built once.
CAIManager& Machinery() {
    static CAIManager* ai = nullptr;
    if (!ai) {
        ai = new CAIManager();
        while (ai->InitializeAIManagerByStep(nullptr) != 0) {
        }
    }
    return *ai;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::PutFile("PlayerNumber.bin", data, size)) return 0;
    CAIManager& ai = Machinery();
    _NewMatchInfo& info = ai.GetDevice()->m_NewMatchInfo;
    const CAnimationManager& anim = *ai.m_pAnimationManager;
    for (int id : {0, 1, 100, 247, 248, 249, 250, 255, 256, 65534, 65535})
        for (int kit = 0; kit < 2; ++kit) {
            info.nTeamID[0] = info.nTeamID[1] = static_cast<uint16_t>(id);
            info.nKit[0] = static_cast<uint16_t>(kit);
            info.nKit[1] = static_cast<uint16_t>(kit ? 0 : 7);
            for (int team = 0; team < 2; ++team) {
                const int style = anim.GetNumberStyle(team);
                if (style < 0 || style > 15) std::abort();
            }
        }
    return 0;
}
