/*
 * Gathers the sorted player lists of the competition being played and counts the entries in each
 * that have a value to show. A running career is asked first, and the current tournament only when
 * there is none.
 */
#include "game/ai/CupAndLeague/TopPlayers.h"
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"

TopPlayers TopPlayers::Of(CCalendar::MATCH_TYPE competition) {
    TopPlayers top;
    if (CComposeMatchRuler* career = CTournament::GetComposeRuler()) {
        // In a career without a match to name the competition, the lists are not filled.
        if (competition != CCalendar::NO_MATCH)
            for (int kind = 0; kind < LISTS; ++kind)
                career->GetPlayerSorted(top.lists[kind], competition, static_cast<SORT_TYPE>(kind));
    } else if (IMatchRuler* r = CTournament::GetTournament() ? CTournament::GetCurTournament() : nullptr) {
        for (int kind = 0; kind < LISTS; ++kind) r->GetPlayerSorted(top.lists[kind], static_cast<SORT_TYPE>(kind));
    }
    // The first list's length, capped at MOST, limits the counting in every list.
    const size_t most = MOST, n = top.lists[0].size() < most ? top.lists[0].size() : most;
    for (int kind = 0; kind < LISTS; ++kind)
        for (size_t i = 0; i < n && i < top.lists[kind].size(); ++i) {
            // Read as signed, so a stored 0xFFFF becomes -1 and fails the v > 0 test.
            const int v = static_cast<int16_t>(top.lists[kind][i].m_nValue);
            if (kind == 2 ? v != UNRATED : v > 0) ++top.counts[kind];
        }
    return top;
}

int TopPlayers::PresentTeam(int player) {
    CTournament* store = CTournament::GetTournament();
    int team = store ? store->GetPlayerCurTeamID(player) : 0xFFFF;
    // Without a store, or when it has no team for him, the database record decides.
    if (team == 0xFFFF) {
        _PlayerDataBase record = {};
        CDataBase::LoadPlayerDataBase(player, &record);
        team = record.m_nTeam;
    }
    return team;
}
