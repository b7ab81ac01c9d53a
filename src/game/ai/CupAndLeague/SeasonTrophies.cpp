#include "game/ai/CupAndLeague/SeasonTrophies.h"

#include "game/ai/CupAndLeague/Tournament.h"

bool RecordSeasonTrophies(CTournament& store, const std::vector<SeasonResultInfo>& results, uint16_t team,
                          int matchLength, int difficulty) {
    for (const SeasonResultInfo& r : results)
        store.SetTrophy(static_cast<CL_TYPE>(r.m_nKind),
                        STrophyInfo{1, static_cast<uint8_t>(team), static_cast<uint8_t>(matchLength),
                                    static_cast<uint8_t>(difficulty)});
    return store.SaveSetting();
}
