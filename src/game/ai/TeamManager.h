// The match-state machine: states, set pieces, clock, offside, shoot-out, results and statistics.
#pragma once

class CTeamManager {
public:
    CTeamManager() {}
    // MATCH_STATE: 1 open play .. 15 entrance; 0 before any match.
    int GetMatchState() const { return m_nMatchState; }
    // Frames spent in the current match state.
    int GetMatchStateFrames() const { return m_nMatchStateFrames; }
    bool HasBallOwner() const { return m_nBallOwnerTeam >= 0; }
    // The team (0 or 1) of the ball owner, else of the last kicker; -1 when neither exists.
    int GetBallHolderTeam() const { return m_nBallOwnerTeam >= 0 ? m_nBallOwnerTeam : m_nLastKickerTeam; }

    int m_nMatchState = 0;
    int m_nMatchStateFrames = 0;
    int m_nBallOwnerTeam = -1;
    int m_nLastKickerTeam = -1;
};
