#include "game/menu_iphone/lineup/LineUpRules.h"
#include "game/ai/Team.h"

namespace LineUpRules {

namespace {

bool OnPitchNow(const CTeam& team, int member) {
    for (int e = 0; e < PITCH; ++e)
        if (team.m_Squad[e].nCommitted == member) return true;
    return false;
}

// Whether member has left the pitch in this match: the bench entry holding him is marked.
bool HasLeft(const CTeam& team, int member) {
    for (int e = PITCH; e < SQUAD; ++e)
        if (team.m_Squad[e].nCommitted == member) return team.m_Squad[e].bPlayed != 0;
    return false;
}

bool Banned(const CTeam& team, const int* order, int p) { return IsBanned(team, order[p]); }

// No one who left the pitch is back on it, and the changes stay within the allowed substitutions.
bool NoReturnWithinAllowed(const CTeam& team, const int* order, int allowed) {
    // A player who has been substituted cannot come back.
    for (int p = 0; p < PITCH; ++p)
        if (!OnPitchNow(team, order[p]) && HasLeft(team, order[p])) return false;
    int leaving = 0;
    for (int e = 0; e < PITCH; ++e) {
        bool kept = false;
        for (int p = 0; p < PITCH && !kept; ++p) kept = order[p] == team.m_Squad[e].nCommitted;
        if (!kept) leaving++;
    }
    return leaving + PlayedEntries(team) <= allowed + PITCH;
}

}  // namespace

bool IsBanned(const CTeam& team, int member) {
    // The range test comes first because member indexes m_bBanned; a number outside the squad
    // counts as not banned.
    return member >= 0 && member < SQUAD && (team.IsMemberSentOff(member) || team.m_bBanned[member]);
}

int PlayedEntries(const CTeam& team) {
    int n = PITCH;
    for (int e = PITCH; e < SQUAD; ++e)
        if (team.m_Squad[e].bPlayed) n++;
    return n;
}

bool VerifySubstitution(const CTeam& team, const int* order, int c, int m, int allowed) {
    if (c < 0 || c >= SQUAD || m < 0 || m >= SQUAD) return false;
    const bool cPitch = c < PITCH, mPitch = m < PITCH;
    if (cPitch && mPitch) return true;
    if (!cPitch && mPitch) {
        if (Banned(team, order, m)) return false;
    } else if (cPitch && Banned(team, order, c)) {
        return false;
    } else if (!cPitch && !mPitch && (team.m_Squad[c].bPlayed || team.m_Squad[m].bPlayed)) {
        return false;
    }
    if ((mPitch && Banned(team, order, c)) || (cPitch && Banned(team, order, m))) return false;
    return NoReturnWithinAllowed(team, order, allowed);
}

bool VerifyOrder(const CTeam& team, const int* order, int allowed) {
    bool seen[SQUAD] = {};
    for (int p = 0; p < SQUAD; ++p) {
        if (order[p] < 0 || order[p] >= SQUAD || seen[order[p]]) return false;
        seen[order[p]] = true;
    }
    for (int p = 0; p < SQUAD; ++p) {
        // A banned player neither comes on nor goes off; a bench entry that has played keeps its man.
        if (OnPitchNow(team, order[p]) != (p < PITCH) && IsBanned(team, order[p])) return false;
        if (p >= PITCH && team.m_Squad[p].bPlayed && order[p] != team.m_Squad[p].nCommitted) return false;
    }
    return NoReturnWithinAllowed(team, order, allowed);
}

}  // namespace LineUpRules
