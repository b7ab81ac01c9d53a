// The ruler of the careers' league cup (type 22): 32 clubs knocked out round by round, 16 fixtures down
// to the final, every match decided on the day. The club career and the single-player career play it
// beside their league; the store creates none of its own.
#pragma once
#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/ai/CupAndLeague/PrizeTable.h"

class CLeagueCupRuler : public CMatchRuler {
public:
    enum { TEAMS = 32 };

    // Every round knocks out; the careers' menus take the league cup as grouped all the same.
    bool IsGrouped() override { return true; }
    bool IsElimination() override { return true; }
    // Over, and my club won the final.
    bool IsWin() override { return WonTheLastRound(); }
    // The final is over, or my club has no fixture in the current round (it is out).
    bool IsGameOver() override { return IsOutOrOver(); }
    // The clubs of round 0, home and away in turn.
    std::vector<uint16_t> GetEliminationTeams() override;
    // Two flags a fixture for each round (home, away went through), then whether the final is played.
    std::vector<std::vector<uint8_t>> GetEliminationTree() override;
    // The round count for my won cup, else the last round in which the club played.
    int GetRankingRound(uint16_t team) override;
    int ChampionAward() override { return s_PrizeTable[PRIZE_LEAGUE_CUP].m_nChampion; }
    int WinAward() override { return s_PrizeTable[PRIZE_LEAGUE_CUP].m_nWin; }
    int DrawAward() override { return s_PrizeTable[PRIZE_LEAGUE_CUP].m_nDraw; }
    int GoalAward() override { return s_PrizeTable[PRIZE_LEAGUE_CUP].m_nGoal; }
    int GoldenBootAward() override { return s_PrizeTable[PRIZE_LEAGUE_CUP].m_nAward; }
    int AssistLeaderAward() override { return s_PrizeTable[PRIZE_LEAGUE_CUP].m_nAward; }
    int MVPAward() override { return s_PrizeTable[PRIZE_LEAGUE_CUP].m_nAward; }
    // The table in id order; wins, losses and goals (a draw counts nothing but its goals).
    void CalcMatchScore(unsigned round) override;
    void SetNextMatchList() override { AdvanceWinners(m_nRound); }
    // 32 clubs: round 0 pairs club 2k at home with club 2k + 1, then 8, 4, 2 and 1 fixtures.
    void InitMatchRecords(std::vector<uint16_t>& teams) override;
    void SetRedYellowCards() override { SetFixtureCards(); }
    void SetRandomMatchResult(int fixture) override { SetCupRandomMatchResult(fixture); }

protected:
    bool AcceptsType(int type) const override { return type == CL_LEAGUE_CUP; }
    bool IsSoundState() const override {
        return m_Table.size() == TEAMS && IsKnockOutShape(0, TEAMS / 2) && IsSoundBracket(0);
    }
};
