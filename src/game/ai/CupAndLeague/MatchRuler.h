// The base of every single-competition ruler: the rounds of fixtures, the table, every player's line,
// the user's squad morale and carry-over of cards, and all the rules the competitions share (computer
// results, scorers, cards and bans, ratings, morale, awards, the round cycle). Each ruler of a
// competition (league, friendlies, the game's own league, the cups) supplies how its fixtures are
// built, how its results count and its own cards. Created by the store for the competition that is
// played; lives until the competition is left.
#pragma once
#include <cstddef>
#include <set>

#include "game/ai/CupAndLeague/DataBaseFormat.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"

// A match's outcome from my team's side.
enum MATCH_RESULT { MATCH_WIN = 0, MATCH_DRAW = 1, MATCH_LOSE = 2 };

class CMatchRuler : public IMatchRuler {
public:
    enum {
        YELLOW_LIMIT = 2,   // current yellows that ban a player from the next match
        MAX_ROUNDS = 200,   // bounds of a stored state
        MAX_FIXTURES = 16,  // per round
        MAX_TABLE = 64,
        MAX_PLAYERS = 1200,  // lines
        MAX_SCORE = 1000,    // rating, hundredths
        MAX_GOALS = 255,     // in one match
        BALL_COUNT = 12,
        SQUAD_LIST = 26,  // my morale and cards lists as stored
        TOP_LINES = 100,  // lines handed to the scorer lists
    };

    CMatchRuler();

    // ISerialable: the ruler state of the save file. Load refuses a state that is not sound and then
    // keeps what the ruler held.
    void Save(CStream& s) override;
    bool Load(CStream& s) override;

    Round GetCurRoundMatchResults() override;
    Round GetLastRoundMatchResults() override;
    Round GetRoundMatchResults(int round) override;
    Round GetMyResults() override;
    std::vector<PlayerGoalAssist> GetPlayerSorted(SORT_TYPE sort) override;
    std::vector<TeamSortItem> GetTeamSorted() override { return m_Table; }
    int GetCurMatch() override;
    int GetCurHomeSwapMatch() override;
    bool HasMatch() override { return HasMatch(m_nRound); }
    int GetTeamCount() override { return m_Rounds.empty() ? 0 : 2 * static_cast<int>(m_Rounds[0].size()); }
    void InitTeams(std::vector<uint16_t>& teams, uint16_t myTeam, CL_TYPE type) override;
    // The base ruler's answer, which a competition that differs overrides.
    void InitTeams(uint16_t, CL_TYPE) override {}
    void GotoNextRound() override;
    void IncRound() override;
    void SetCurMatchRecord(const MatchResult& result) override;
    void SetCurMatchStatisticsInfo(const MatchStatisticsInfo& info) override;
    void SetCurPlayerCardsInjurInfo(std::vector<PlayerCardsInjuryInfo>& cards) override;
    std::vector<PlayerCardsInjuryInfo> GetMyPlayerCardsInjurInfo() override { return m_MyCards; }
    // The base ruler's answer, which a competition that differs overrides.
    bool IsEnd() override { return false; }
    bool IsGrouped() override { return false; }
    void SetTimeType(MATCHLENGTH_TYPE type) override { m_nTimeType = static_cast<uint8_t>(type); }
    void SetDifficult(MATCH_DIFFICULTY difficulty) override { m_nDifficult = static_cast<uint8_t>(difficulty); }
    void SetBallType(char ball) override { m_nBallType = static_cast<signed char>(ball); }
    void SetAutoSave(bool on) override { m_bAutoSave = on; }
    int GetMatchType() override { return IsElimination() ? 1 : 0; }
    int GetTimeType() override { return m_nTimeType; }
    int GetDifficult() override { return m_nDifficult; }
    int GetBallType() override { return m_nBallType; }
    bool GetAutoSave() override { return m_bAutoSave; }
    uint16_t GetMyTeamId() override { return m_nMyTeam; }
    uint8_t GetCurRound() override { return static_cast<uint8_t>(m_nRound); }
    uint8_t GetTotalRound() override { return static_cast<uint8_t>(m_Rounds.size()); }
    // The base ruler's answer, which a competition that differs overrides.
    bool IsWin() override { return false; }
    bool IsGameOver() override { return false; }
    bool IsHomeTeam() override;
    std::vector<uint16_t> GetEliminationTeams() override { return {}; }
    std::vector<std::vector<uint8_t>> GetEliminationTree() override;
    void GetPlayerSorted(std::vector<_OnePlayerScore>& out, SORT_TYPE sort) override;
    bool IsDraw(const MatchResult& result) override { return result.IsWinDrawLose() == MatchResult::DRAW; }
    std::vector<MoraleEnergy> GetCpuMoraleEnergy() override { return m_CpuMorale; }
    std::vector<MoraleEnergy> GetMyMoraleEnergy() override { return m_MyMorale; }
    // The base ruler's answer, which a competition that differs overrides.
    int GetRankingRound(uint16_t) override { return -1; }
    int ChampionAward() override { return 0; }
    int WinAward() override { return 0; }
    int DrawAward() override { return 0; }
    int LoseAward() override { return 0; }
    int GoalAward() override { return 0; }
    int GoldenBootAward() override { return 0; }
    int AssistLeaderAward() override { return 0; }
    int MVPAward() override { return 0; }
    uint16_t GetGoldenBootPlayer() override { return AwardPlayer(SORT_BY_GOALS); }
    uint16_t GetAssistLeaderPlayer() override { return AwardPlayer(SORT_BY_ASSISTS); }
    uint16_t GetMVPPlayer() override { return AwardPlayer(SORT_BY_SCORE); }
    // The base ruler's answer, which a competition that differs overrides.
    int GetWeather() override { return 0; }
    int GetDayNight() override { return 0; }
    std::vector<uint8_t> GetBanInfos() override;
    CL_TYPE GetCLType() override { return static_cast<CL_TYPE>(m_nType); }
    bool HasWinTrophy() override;
    std::vector<SeasonResultInfo> GetResultInfos() override;
    MatchResult GetMyMatchResult(int round) override;
    void ResetForTransfer() override;
    TeamSortItem GetMyTeamItem() override;
    void SetPlayerScore(const std::vector<uint16_t>& ratings, bool national) override;
    std::vector<PlayerGoalAssist> GetTeamPlayerInfo(uint16_t team) override;
    int GetTeamRanking(uint16_t team) override;
    // The base ruler's answer, which a competition that differs overrides.
    int GroupEndRound() override { return -1; }
    uint16_t GetMyNationalTeamId() override { return 0; }
    void SetCurMatchStatisticsInfo() override;
    void SetCurMatchRecord() override;
    void SortTeamScore() override;
    void SetRandomMatchResult(int fixture) override;

    // The computer-match rules, also used to decide a match the user does not play himself.
    // Outcome by ability difference (home - away): 0 home win, 1 draw, 2 away win.
    static int GetWinByDiff(signed char diff);
    static int GetLoseGoal();
    static int GetAdditionScore();
    static void GetRandomResult(signed char diff, MatchResult& result);
    // A scorer of the team drawn by position group from squad slots 1 to 10; 0xFFFF when the drawn
    // group has nobody there.
    static uint16_t GetGoalPlayer(uint16_t team) { return DrawGoalPlayer(team, DataBaseFormat::NO_ID); }
    // The assister of that goal, by the same rule from the others: nobody assists his own goal.
    static uint16_t GetAssistPlayer(uint16_t team, uint16_t scorer) { return DrawGoalPlayer(team, scorer); }
    // The team's 26 squad slots (0xFFFF for an empty one) in the store's working database.
    static std::vector<uint16_t> GetSquad(uint16_t team);
    static signed char AbilityDiff(uint16_t home, uint16_t away);

    // The line of a player, null when he has none.
    const PlayerGoalAssist* FindPlayer(uint16_t id) const;
    int GetYellowLimit() const { return m_nYellowLimit; }
    // The order of a table: points, goal difference, goals, wins and draws descending, losses
    // ascending; rows equal on all of them by team id.
    static bool TableOrder(const TeamSortItem& a, const TeamSortItem& b);
    // Points, goals and games of a played fixture into its two rows (either may be null): 3 for a win,
    // 1 for a draw; a level fixture counts only its goals where draws are not counted.
    static void CountFixture(const MatchResult& fixture, TeamSortItem* home, TeamSortItem* away, bool countDraws);

protected:
    // Competition types this ruler runs; a stored state of another type is refused.
    virtual bool AcceptsType(int type) const = 0;
    // Further checks of a loaded state by the ruler that knows its shape.
    virtual bool IsSoundState() const { return true; }
    // A loaded state has been taken: what the ruler keeps beside the stored state follows from it.
    virtual void OnLoaded() {}

    // Start.
    void InitTeamSorted(const std::vector<uint16_t>& teams);
    void InitPlayerList(const std::vector<uint16_t>& teams);
    void AddPlayer(uint16_t id);
    void ClearPlayerList() { m_Players.clear(); }
    void SortPlayerList();
    void InitMyTeamEnergy();

    // Rounds and fixtures.
    bool HasMatch(int round) const { return FindMyFixture(round) >= 0; }
    int FindMyFixture(int round) const;
    MatchResult* GetMyMatch();
    // The user's result into my fixture of the current round, its goals by side.
    void PutMyResult(const MatchResult& result);
    int GetLastMyMatchResult() const;
    void GetCPUTeams(std::set<uint16_t>& teams) const;
    TeamSortItem* FindRow(uint16_t team);
    // One fixture into the table (CountFixture).
    void CountResult(const MatchResult& fixture, bool countDraws = true) {
        CountFixture(fixture, FindRow(fixture.m_nHomeTeam), FindRow(fixture.m_nAwayTeam), countDraws);
    }

    // Knock-out rounds (MatchRuler_KnockOut.cpp), shared by the cups.
    // Appends rounds of n, n / 2, ..., 1 fixtures whose teams are not known yet.
    void AddKnockOutRounds(int fixtures);
    // Appends a round pairing team 2k at home with team 2k + 1.
    void AddPairedRound(const std::vector<uint16_t>& teams);
    // Each group's four table rows (groups of four consecutive rows) in table order among themselves.
    void SortGroupRows();
    // Group winners against runners-up into the round: A1-B2, C1-D2, B1-A2, D1-C2, then E to H alike.
    void DrawRoundFromGroups(int round);
    // The winner of fixture i goes to fixture i / 2 of the next round, at home for even i. A fixture
    // without a winner sends nobody on.
    void AdvanceWinners(int round);
    // The computer result of a cup: a draw gives the home team one more goal when it is the stronger by
    // 1 or more, else the away team.
    void SetCupRandomMatchResult(int fixture);
    static void BreakTieByAbility(MatchResult& fixture);
    // Cards of the computer teams of the current round, fixture by fixture.
    void SetFixtureCards();
    // The last round, not past the current one, in which the team has a fixture; -1 if none.
    int LastRoundWithFixture(uint16_t team) const;
    // The winner of the last round's first fixture; 0xFFFF before it is played.
    uint16_t LastFixtureWinner() const;
    // The last round is over, or my team has no fixture in the current round (it is out).
    bool IsOutOrOver() const { return m_nRound >= static_cast<int>(m_Rounds.size()) || !HasMatch(m_nRound); }
    // The last round is over and my team won its first fixture.
    bool WonTheLastRound() const;
    // Two flags a fixture of the round: the home team won, the away team won (0 until played).
    std::vector<uint8_t> AdvanceFlags(int round) const;
    // Whether the rounds from first on hold n, n / 2, ..., 1 fixtures and end there.
    bool IsKnockOutShape(size_t first, size_t fixtures) const;
    // The checks every cup makes of a stored state: the table holds the teams of round 0, my team among
    // them unless it need not play; no fixture names another team or one team twice in a round; up to
    // the last group round the table's fours are the groups of round 0 (fixtures 2g and 2g + 1).
    bool IsSoundBracket(int groupRounds, bool myTeamPlays = true) const;

    // Players.
    PlayerGoalAssist* FindLine(uint16_t id);
    // The player's line, made when he has none (bought after the start).
    PlayerGoalAssist& LineOf(uint16_t id);
    void AddPlayerGoal(uint16_t id);
    void AddPlayerAssist(uint16_t id);
    // A computer match's goal of the team: its scorer's goal, then another player's assist.
    void AddComputerGoal(uint16_t team);
    void AddPlayerYellow(uint16_t id);
    void AddPlayerRed(uint16_t id);
    void AddTeamYellowCards(uint16_t team, int n);
    void AddTeamRedCards(uint16_t team, int n);
    static void GetYelloCardCounts(int& home, int& away);
    static void GetRedCardCounts(int& home, int& away);
    void ApplayYellowCardToPlayer(uint16_t team, int n);
    void ApplayRedCardToPlayer(uint16_t team, int n);
    void ClearMyCardsInjuryInfos();
    void ClearLastRedYellowCards(bool all);
    void CalcYellowCards();
    static int GetMorale(int morale, MATCH_RESULT outcome);
    uint16_t AwardPlayer(SORT_TYPE sort);
    // Kinds 16 to 18 for my players who lead the goals, assists and ratings.
    void AddAwardResults(std::vector<SeasonResultInfo>& results);
    bool IsMySquadPlayer(uint16_t id) const;

    // Members, in the order of the ruler.
    uint8_t m_nType = CL_NONE;
    int m_nRound = 0;
    uint16_t m_nMyTeam = 0xFFFF;
    uint8_t m_nTimeType = 0;
    uint8_t m_nDifficult = 0;
    signed char m_nBallType = -1;
    bool m_bAutoSave = false;
    int m_nYellowLimit = YELLOW_LIMIT;
    std::vector<Round> m_Rounds;
    std::vector<TeamSortItem> m_Table;
    std::vector<PlayerGoalAssist> m_Players;
    std::vector<MoraleEnergy> m_CpuMorale;  // the base keeps it empty
    std::vector<MoraleEnergy> m_MyMorale;   // one per player of my squad
    std::vector<PlayerCardsInjuryInfo> m_MyCards;
    TeamSortItem m_SpareRow;

private:
    bool ReadState(CStream& s);
    // The goal rule's draw among the candidates other than the one left out.
    static uint16_t DrawGoalPlayer(uint16_t team, uint16_t leftOut);
};
