// The ruler of a cup of national teams: the world cup (type 0, 32 teams in eight seeded groups, then the
// round of 16), the Europe cup (2, 16 teams in four groups, then the quarter-finals) and the Asia,
// America and Africa cups (3 to 5, eight teams knocked out from the start). Also the national teams' cup
// of the single-player career, which plays a third-place match. Created by the store for types 0 and 2
// to 5.
#pragma once
#include "game/ai/CupAndLeague/MatchRuler.h"

class CCupRuler : public CMatchRuler {
public:
    enum {
        GROUP_ROUNDS = 3,  // every group plays a single round robin
        GROUP_END = GROUP_ROUNDS - 1,
        WORLD_CUP_TEAMS = 32,
        EUROPE_CUP_TEAMS = 16,
        REGION_CUP_TEAMS = 8,  // Asia, America, Africa
        WORLD_CUP_BALL = 9,
        // In a cup of seven rounds (32 teams) round 5 holds the semi-finals and round 6 the final or,
        // for the user who lost his semi-final, the third-place match.
        SEMI_FINAL = 5,
        LAST_ROUND_OF_32 = 6,
    };

    using CMatchRuler::InitTeams;
    // The teams of the type (below); the world cup plays with ball 9.
    void InitTeams(uint16_t myTeam, CL_TYPE type) override;
    bool IsGrouped() override { return !IsElimination(); }
    bool IsElimination() override;
    // Over, and my team won the last round's fixture, the final: a won third-place match is no cup.
    bool IsWin() override { return WonTheLastRound() && !HoldsThirdPlaceMatch(); }
    // The cup, or third place, or an award of my team's.
    bool HasWinTrophy() override { return CMatchRuler::HasWinTrophy() || WonThirdPlace(); }
    // The last round is over, or my team has no fixture in the current round (it is out).
    bool IsGameOver() override { return IsOutOrOver(); }
    // The teams of the first knock-out round, home and away in turn.
    std::vector<uint16_t> GetEliminationTeams() override;
    // Two flags a fixture for each knock-out round (home, away went through), then whether the last
    // round is played.
    std::vector<std::vector<uint8_t>> GetEliminationTree() override;
    // The round count for my won cup; in the groups the place in the table from 1; then the last round
    // in which the team played, the semi-finals for the two teams of a third-place match.
    int GetRankingRound(uint16_t team) override;
    int GetWeather() override;
    int GetDayNight() override;
    // With a third-place match: the cup (reached the final) or third place (21) when won, runner-up (20)
    // for a lost final; then the awards.
    std::vector<SeasonResultInfo> GetResultInfos() override;
    int GroupEndRound() override;
    void CalcMatchScore(unsigned round) override;
    // After the groups the first knock-out round from the group tables; then the winners move on.
    void SetNextMatchList() override;
    // 32 or 16 teams: three group rounds of groups of four, then knock-out rounds down to the final;
    // 2, 4 or 8 teams: knock-out rounds only.
    void InitMatchRecords(std::vector<uint16_t>& teams) override;
    void SortTeamScore() override;
    void SetRedYellowCards() override { SetFixtureCards(); }
    void SetRandomMatchResult(int fixture) override { SetCupRandomMatchResult(fixture); }

    // A seven-round cup plays a third-place match for the user who lost his semi-final.
    void SetHas3rd(bool on) { m_bHas3rd = on ? 1 : 0; }
    bool HasThirdPlace() const { return m_bHas3rd != 0; }
    bool ReachedFinal() const { return m_bReachFinal != 0; }
    // The last round holds the two losers of the semi-finals, as it does after my team lost its own.
    bool HoldsThirdPlaceMatch() const;
    // Over, and my team won the third-place match.
    bool WonThirdPlace() const { return WonTheLastRound() && HoldsThirdPlaceMatch(); }
    // Three group rounds come first (a cup of six or seven rounds).
    bool HasGroups() const { return m_Rounds.size() >= 6; }

    // The teams of each cup, the user's team among them once.
    // 14 European, 5 Asian, 8 American and 5 African teams seeded into eight groups.
    static std::vector<uint16_t> GetWorldCupTeams(uint16_t myTeam);
    // My team and 15 other European teams, in a random order.
    static std::vector<uint16_t> GetEuropeCupTeamIds(uint16_t myTeam);
    // The eight Asian teams, in a random order.
    static std::vector<uint16_t> GetAsiaCupTeamIds(uint16_t myTeam);
    // My team and 7 more of the region's 10, in a random order.
    static std::vector<uint16_t> GetAmericaCupTeamIds(uint16_t myTeam);
    static std::vector<uint16_t> GetAfricaCupTeamIds(uint16_t myTeam);

protected:
    bool AcceptsType(int type) const override {
        return type == CL_WORLD_CUP || (type >= CL_EUROPE_CUP && type <= CL_AFRICA_CUP);
    }
    bool IsSoundState() const override;
    // The reached-the-final flag is not stored: it follows from my semi-final.
    void OnLoaded() override;

private:
    bool PlaysThirdPlace() const { return m_bHas3rd && m_Rounds.size() == LAST_ROUND_OF_32 + 1; }
    int FirstKnockOutRound() const { return HasGroups() ? GROUP_ROUNDS : 0; }

    uint8_t m_bReachFinal = 0;
    uint8_t m_bHas3rd = 0;
};
