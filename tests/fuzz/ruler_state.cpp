// A competition's stored state on arbitrary bytes, read by the league, the game's own league or the
// friendlies (chosen by the first byte): as the bytes whole, or as edits (2-byte offset, length, bytes) of
// a sound league state. A state that is accepted must then play a round and save without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/ai/CupAndLeague/FriendlyRuler.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "system/MemoryStream.h"

static std::vector<uint8_t> Saved(IMatchRuler& r) {
    std::vector<uint8_t> bytes(1 << 16);
    CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
    r.Save(m);
    bytes.resize(m.GetPosition());
    return bytes;
}

static const std::vector<uint8_t>& SoundLeague() {
    static std::vector<uint8_t> bytes;
    if (bytes.empty()) {
        CLeagueRuler league;
        league.InitWithTrue(70, CL_LEAGUE_ENGLAND);
        league.GotoNextRound();
        bytes = Saved(league);
    }
    return bytes;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::vector<uint8_t> bytes;
    int ruler = data[0] % 3;
    if (data[0] & 0x80) {
        bytes = SoundLeague();
        for (size_t i = 1; i + 3 <= size;) {
            size_t at = (data[i] | (data[i + 1] << 8)) % (bytes.size() + 1);
            size_t n = data[i + 2];
            i += 3;
            for (size_t k = 0; k < n && i < size; ++k, ++i)
                if (at + k < bytes.size()) bytes[at + k] = data[i];
            if (n == 0) bytes.resize(at);
        }
    } else {
        bytes.assign(data + 1, data + size);
    }
    CLeagueRuler league;
    CKVLeagueRuler kv;
    CFriendlyRuler friendly;
    CMatchRuler* rulers[3] = {&league, &kv, &friendly};
    CMatchRuler* r = rulers[ruler];
    std::vector<uint8_t> before = Saved(*r);
    CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
    if (!r->Load(m)) {
        if (Saved(*r) != before) std::abort();  // a refused state leaves the ruler as it was
        return 0;
    }
    r->GetCurRoundMatchResults();
    r->GetBanInfos();
    r->GetMyResults();
    r->GetTeamRanking(r->GetMyTeamId());
    r->GotoNextRound();
    Saved(*r);
    return 0;
}
