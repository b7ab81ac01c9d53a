// The ruler of the champions cup of clubs (type 1), alone and inside both careers: 32 clubs of the
// national leagues and the other clubs in eight groups of four, six group rounds in a shuffled order,
// then the round of 16, the quarter-finals and the semi-finals over two legs (away goals count) and a
// single final.
#pragma once
#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/ai/CupAndLeague/PrizeTable.h"

class CChampionRuler : public CMatchRuler {
public:
    enum {
        TEAMS = 32,
        POOL = 12,  // the other clubs a draw starts from
        GROUP_ROUNDS = 6,
        GROUP_END = GROUP_ROUNDS - 1,
        FIRST_LEG = 6,  // of the round of 16; the quarter-finals 8, the semi-finals 10
        FINAL = 12,
        ROUNDS = FINAL + 1,
        GROUP_YELLOW_LIMIT = 3,  // current yellows that ban in the groups; 2 from the round of 16
    };

    using CMatchRuler::InitTeams;
    // The clubs of GetChampionTeamsWithMyId.
    void InitTeams(uint16_t myTeam, CL_TYPE type) override;
    bool IsGrouped() override { return !IsElimination(); }
    // A second leg and the final need a winner.
    int GetMatchType() override;
    bool IsElimination() override { return m_nRound >= GROUP_ROUNDS; }
    bool IsWin() override;
    bool IsGameOver() override;
    std::vector<uint16_t> GetEliminationTeams() override;
    // For the rounds that follow the round of 16, the quarter-finals and the semi-finals two flags a tie
    // (which of its teams went through); the final's two flags; whether my team won.
    std::vector<std::vector<uint8_t>> GetEliminationTree() override;
    // In a second leg: whether the result leaves the tie level on aggregate and on away goals.
    bool IsDraw(const MatchResult& result) override;
    int GetRankingRound(uint16_t team) override;
    int ChampionAward() override { return s_PrizeTable[PRIZE_CHAMPIONS_CUP].m_nChampion; }
    int WinAward() override { return s_PrizeTable[PRIZE_CHAMPIONS_CUP].m_nWin; }
    int DrawAward() override { return s_PrizeTable[PRIZE_CHAMPIONS_CUP].m_nDraw; }
    int GoalAward() override { return s_PrizeTable[PRIZE_CHAMPIONS_CUP].m_nGoal; }
    int GoldenBootAward() override { return s_PrizeTable[PRIZE_CHAMPIONS_CUP].m_nAward; }
    int AssistLeaderAward() override { return s_PrizeTable[PRIZE_CHAMPIONS_CUP].m_nAward; }
    int MVPAward() override { return s_PrizeTable[PRIZE_CHAMPIONS_CUP].m_nAward; }
    int GetWeather() override;
    int GetDayNight() override;
    int GroupEndRound() override { return GROUP_END; }
    void CalcMatchScore(unsigned round) override;
    // After the groups the round of 16 (both legs); after a second leg the tie winners move on.
    void SetNextMatchList() override;
    // 32 clubs: the six group rounds of each group of four in a random order, then the knock-out rounds.
    void InitMatchRecords(std::vector<uint16_t>& teams) override;
    void SortTeamScore() override;
    // The cup's computer cards; the yellow limit of the next round.
    void SetRedYellowCards() override;
    void SetRandomMatchResult(int fixture) override;

    // My club and 31 others in group order.
    static std::vector<uint16_t> GetChampionTeamsWithMyId(uint16_t myTeam);
    // The winner of tie i, whose second leg is the current round; 0xFFFF while the tie is open.
    uint16_t GetWinTeamId(int tie) const { return TieWinner(m_nRound, tie); }
    // The same for the tie whose second leg is that round.
    uint16_t TieWinner(int secondLeg, int tie) const;
    static bool IsSecondLeg(int round) { return round > FIRST_LEG && round < FINAL && round % 2 == 1; }
    // Inside a career the cup is played whether or not my club qualified: a stored cup without it is
    // sound.
    void SetMyTeamOptional(bool on) { m_bMyTeamOptional = on; }

protected:
    bool AcceptsType(int type) const override { return type == CL_CHAMPIONS_CUP; }
    bool IsSoundState() const override;
    // The yellow limit is not stored: it follows from the round.
    void OnLoaded() override { m_nYellowLimit = YellowLimitOf(m_nRound); }

    static int YellowLimitOf(int round) {
        return round <= GROUP_END ? static_cast<int>(GROUP_YELLOW_LIMIT) : static_cast<int>(YELLOW_LIMIT);
    }

    signed char m_nRankScratch = -1;  // scratch of the rankings, -1 until the cup starts; not stored
    bool m_bMyTeamOptional = false;   // not stored
};
