// One fixture of a competition: home and away team and both scores, 0xFFFF for what is not set yet.
// Stored byte for byte (8 bytes, little-endian) in the rulers' save state.
#pragma once
#include <cstdint>

struct MatchResult {
    enum : uint16_t { UNSET = 0xFFFF };
    enum { HOME_WIN = 0, DRAW = 1, AWAY_WIN = 2 };

    uint16_t m_nHomeTeam = UNSET;
    uint16_t m_nAwayTeam = UNSET;
    uint16_t m_nHomeScore = UNSET;
    uint16_t m_nAwayScore = UNSET;

    MatchResult() {}
    MatchResult(uint16_t home, uint16_t away) : m_nHomeTeam(home), m_nAwayTeam(away) {}

    // 0 home win, 1 draw, 2 away win (the scores compared as unsigned).
    int IsWinDrawLose() const {
        return m_nHomeScore > m_nAwayScore ? HOME_WIN : m_nHomeScore == m_nAwayScore ? DRAW : AWAY_WIN;
    }
    uint16_t WinTeamId() const {
        int o = IsWinDrawLose();
        return o == HOME_WIN ? m_nHomeTeam : o == AWAY_WIN ? m_nAwayTeam : static_cast<uint16_t>(UNSET);
    }
    uint16_t LoseTeamId() const {
        int o = IsWinDrawLose();
        return o == HOME_WIN ? m_nAwayTeam : o == AWAY_WIN ? m_nHomeTeam : static_cast<uint16_t>(UNSET);
    }
    bool IsEmpty() const {
        return m_nHomeTeam == UNSET && m_nAwayTeam == UNSET && m_nHomeScore == UNSET && m_nAwayScore == UNSET;
    }
    // Both teams known, not played yet.
    bool IsUnEnd() const {
        return m_nHomeTeam != UNSET && m_nAwayTeam != UNSET && m_nHomeScore == UNSET && m_nAwayScore == UNSET;
    }
    bool IsEnd() const {
        return m_nHomeTeam != UNSET && m_nAwayTeam != UNSET && m_nHomeScore != UNSET && m_nAwayScore != UNSET;
    }
    bool HasTeam(uint16_t team) const { return team != UNSET && (m_nHomeTeam == team || m_nAwayTeam == team); }
    bool operator==(const MatchResult& o) const {
        return m_nHomeTeam == o.m_nHomeTeam && m_nAwayTeam == o.m_nAwayTeam && m_nHomeScore == o.m_nHomeScore &&
               m_nAwayScore == o.m_nAwayScore;
    }
};
static_assert(sizeof(MatchResult) == 8, "MatchResult is stored as is");
