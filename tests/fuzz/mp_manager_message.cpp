// The multiplayer manager on arbitrary messages from the other device, as host and as client, in
// every phase built: whatever arrives is refused or read within bounds, and the phase objects
// keep to the values that exist.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "Wireless/MPM3State.h"
#include "Wireless/MPM3State_SelectStrip.h"
#include "Wireless/MPM3State_SelectTeam.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/DataBaseFormat.h"
#include "host/Host.h"

namespace {

// Bits 1 to 7 of the input's first byte, modulo the table's 14 entries, pick the phase, and bit 0
// the role: 5 gives the host in MPM3_STATE_MATCH_SETTING. Reordering the entries changes what a
// stored input reaches.
const MPMANAGER3_STATE kPhases[] = {MPM3_STATE_SELECT_SIDE,  MPM3_STATE_SELECT_TEAM,   MPM3_STATE_MATCH_SETTING,
                                    MPM3_STATE_SELECT_STRIP, MPM3_STATE_SUB_MAIN,      MPM3_STATE_LOADING,
                                    MPM3_STATE_ENTRANCE,     MPM3_STATE_MATCH_KICKOFF, MPM3_STATE_PLACEMENT,
                                    MPM3_STATE_PENALTY,      MPM3_STATE_HALF_END,      MPM3_STATE_RESULT,
                                    MPM3_STATE_CARD,         MPM3_STATE_PLAYING};

// Runs after every message. The state is asked of the manager each time, not taken from the
// starting phase, and a cast that gives null skips that phase's checks. For a player's team and
// id, -1 is a legal value.
void Check(CMultiPlayerManager3& mp) {
    for (int aid = 0; aid < 2; ++aid)
        if (const _MPM3PlayerInfo* p = mp.GetPlayerInfoByAID(aid))
            if (p->nTeam < -1 || p->nTeam > 1 || p->nPlayerID < -1 || p->nPlayerID > 10) std::abort();
    if (auto* team = dynamic_cast<CMPM3State_SelectTeam*>(mp.GetState()))
        for (int side = 0; side < 2; ++side)
            if (team->GetTeamIDOfSide(side) < 0 || team->GetTeamIDOfSide(side) >= DataBaseFormat::TEAM_COUNT)
                std::abort();
    if (auto* kits = dynamic_cast<CMPM3State_SelectStrip*>(mp.GetState()))
        for (int side = 0; side < 2; ++side)
            if (kits->GetStripOfSide(side) < 0 || kits->GetStripOfSide(side) > 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        host::ResetConfig();
        host::GetConfig().offline = true;  // no sockets: the messages come from here
        return true;
    }();
    (void)once;
    if (size < 1) return 0;
    static CAIManager ai;
    const bool asHost = data[0] & 1;
    const MPMANAGER3_STATE phase = kPhases[(data[0] >> 1) % (sizeof kPhases / sizeof kPhases[0])];
    CMultiPlayerManager3 mp;
    mp.SetupAIManager(&ai);
    // The AI manager is static and outlives the input, so its pause is set again for each run.
    ai.SetPaused(0, 0);
    if (asHost) {
        mp.StartHost();
        mp.SetPlayerInfo("client", 1);
    } else {
        mp.StartConnect("127.0.0.1");
        mp.SetPlayerInfo("host", 0), mp.SetPlayerInfo("me", 1);
    }
    // Both records are used without a null test, so this must follow the branch that sets up the
    // players.
    mp.GetPlayerInfoByAID(0)->nTeam = 0;
    mp.GetPlayerInfoByAID(1)->nTeam = 1;
    mp.EnterMPState(phase, 0, 0, 0);
    // The rest: messages, each a length byte and its bytes.
    std::vector<uint8_t> message;
    for (size_t at = 1; at < size;) {
        const size_t length = data[at++];
        // A length beyond the input is cut to what is left: a length byte of 5 with two bytes
        // after it gives a two-byte message. A length of 0 still delivers an empty message.
        const size_t n = length < size - at ? length : size - at;
        message.assign(data + at, data + at + n);
        at += n;
        // Cleared before each delivery, so the mark of the previous message does not carry over.
        mp.m_bMessageHandled = 0;
        // The sender is the other side: a host hears from 1, a client from 0.
        mp.OnDataReceived(asHost ? 1 : 0, message.data(), int(message.size()));
        mp.UpdateMPManager();
        Check(mp);
    }
    return 0;
}
