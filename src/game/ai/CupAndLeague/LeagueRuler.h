// The ruler of a national league (types 6 to 13), the league of national and special teams (14) and the
// careers' league: a double round robin of 20 teams, or of 12 (league B); the real seasons of types 6 to
// 13 follow their own fixture lists over the league's teams (18 in Germany, 16 in Portugal).
#pragma once
#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/ai/CupAndLeague/PrizeTable.h"

class CLeagueRuler : public CMatchRuler {
public:
    enum { TEAMS = 20, TEAMS_B = 12 };

    void InitTeams(std::vector<uint16_t>& teams, uint16_t myTeam, CL_TYPE type) override;
    // My team and 19 teams drawn from the type's team set, in a random order.
    void InitTeams(uint16_t myTeam, CL_TYPE type) override;
    // A league eliminates nobody, and its fixtures are fixed at its start.
    bool IsElimination() override { return false; }
    bool IsWin() override;
    bool IsGameOver() override { return m_nRound >= static_cast<int>(m_Rounds.size()); }
    // 1-based place in the table, -1 when the team is not in it.
    int GetRankingRound(uint16_t team) override;
    int ChampionAward() override { return Prize().m_nChampion; }
    int WinAward() override { return Prize().m_nWin; }
    int DrawAward() override { return Prize().m_nDraw; }
    int GoalAward() override { return Prize().m_nGoal; }
    int GoldenBootAward() override { return Prize().m_nAward; }
    int AssistLeaderAward() override { return Prize().m_nAward; }
    int MVPAward() override { return Prize().m_nAward; }
    int GetWeather() override;
    int GetDayNight() override;
    void CalcMatchScore(unsigned round) override;
    // A league eliminates nobody; its fixtures are all drawn at its start.
    void SetNextMatchList() override {}
    void InitMatchRecords(std::vector<uint16_t>& teams) override;
    void SortTeamScore() override;
    void SetRedYellowCards() override;

    // The real season of types 6 to 13: the whole league in id order.
    void InitWithTrue(uint16_t myTeam, CL_TYPE type);
    void InitRealMatchRecords();
    // My opponents round by round, built on the first request.
    const std::vector<uint16_t>& GetMyOpponentList();
    bool IsLeagueB() const { return m_Table.size() == TEAMS_B; }
    // n yellows to distinct players of each team's first eleven (and its table row); one red each.
    void ApplyYellowCardsToPlayer(int n, std::set<uint16_t>& teams);
    void ApplyRedCardsToPlayer(std::set<uint16_t>& teams);

    // The ids of a league type's own teams (the real season), in id order.
    static std::vector<uint16_t> GetLeagueTeams(CL_TYPE type);

protected:
    bool AcceptsType(int type) const override { return type >= CL_LEAGUE_ENGLAND && type <= CL_LEAGUE_MIXED; }
    bool IsSoundState() const override;

private:
    const PrizeRow& Prize() const { return s_PrizeTable[IsLeagueB() ? PRIZE_LEAGUE_B : PRIZE_LEAGUE]; }
    std::vector<uint16_t> m_MyOpponents;
};
