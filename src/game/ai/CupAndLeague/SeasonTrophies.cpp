/*
 * Turns season results into trophy cabinet records in memory, then writes the save file's header
 * once after the last of them.
 */
#include "game/ai/CupAndLeague/SeasonTrophies.h"

#include "game/ai/CupAndLeague/Tournament.h"

bool RecordSeasonTrophies(CTournament& store, const std::vector<SeasonResultInfo>& results, uint16_t team,
                          int matchLength, int difficulty, uint16_t national) {
    for (const SeasonResultInfo& r : results) {
        bool nationalKind = r.m_nKind == CL_WORLD_CUP || r.m_nKind == SeasonResultInfo::KIND_RUNNER_UP ||
                            r.m_nKind == SeasonResultInfo::KIND_THIRD_PLACE;
        // With national left at 0xFFFF these three kinds go to team as well, like the other
        // results.
        uint16_t winner = nationalKind && national != 0xFFFF ? national : team;
        store.SetTrophy(static_cast<CL_TYPE>(r.m_nKind),
                        STrophyInfo{1, static_cast<uint8_t>(winner), static_cast<uint8_t>(matchLength),
                                    static_cast<uint8_t>(difficulty)});
    }
    return store.SaveSetting();
}
