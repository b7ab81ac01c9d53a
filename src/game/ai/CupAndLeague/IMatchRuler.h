// The interface of every competition ruler, in its slot order: the fixtures round by round, results,
// table, players' goals, assists, ratings, cards and bans, the user's squad morale, awards and the
// weather. The store owns the current ruler (CTournament::GetCurTournament()); the menus and the match
// set-up ask it their questions and hand it the user's match. CMatchRuler is the base of the single
// competitions; the careers answer the same slots through rulers of that kind.
#pragma once
#include <cstdint>
#include <vector>

#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/ISerialable.h"
#include "game/ai/CupAndLeague/MatchResult.h"
#include "game/ai/CupAndLeague/MoraleEnergy.h"
#include "game/ai/CupAndLeague/PlayerCardsInjuryInfo.h"
#include "game/ai/CupAndLeague/PlayerGoalAssist.h"
#include "game/ai/CupAndLeague/SeasonResultInfo.h"
#include "game/ai/CupAndLeague/TeamSortItem.h"
#include "game/ai/CupAndLeague/_OnePlayerScore.h"

struct MatchStatisticsInfo;

// The match length (0 to 4) and difficulty (0 to 4) of the competition's matches.
enum MATCHLENGTH_TYPE { MATCHLENGTH_COUNT = 5 };
enum MATCH_DIFFICULTY { MATCH_DIFFICULTY_COUNT = 5 };
enum SORT_TYPE { SORT_BY_GOALS = 0, SORT_BY_ASSISTS = 1, SORT_BY_SCORE = 2, SORT_AS_STORED = 3 };

class IMatchRuler : public ISerialable {
public:
    typedef std::vector<MatchResult> Round;

    // 2, 3: Save(CStream&) and Load(CStream&) of ISerialable.
    // 4 to 7: fixtures.
    virtual Round GetCurRoundMatchResults() = 0;
    virtual Round GetLastRoundMatchResults() = 0;
    virtual Round GetRoundMatchResults(int round) = 0;
    virtual Round GetMyResults() = 0;
    // 8, 9: lines sorted by goals, assists or rating (descending); the table.
    virtual std::vector<PlayerGoalAssist> GetPlayerSorted(SORT_TYPE sort) = 0;
    virtual std::vector<TeamSortItem> GetTeamSorted() = 0;
    // 10 to 13: my fixture of the current round as home | away << 16 (-1 if none), the same with my
    // team in the low half, whether I play this round, and the number of teams.
    virtual int GetCurMatch() = 0;
    virtual int GetCurHomeSwapMatch() = 0;
    virtual bool HasMatch() = 0;
    virtual int GetTeamCount() = 0;
    // 14, 15: start with these teams, or with teams the ruler chooses.
    virtual void InitTeams(std::vector<uint16_t>& teams, uint16_t myTeam, CL_TYPE type) = 0;
    virtual void InitTeams(uint16_t myTeam, CL_TYPE type) = 0;
    // 16, 17: a round without the user's match; the end of a round.
    virtual void GotoNextRound() = 0;
    virtual void IncRound() = 0;
    // 18 to 21: the user's match (result, goals, cards and injuries) and my squad's carry-over.
    virtual void SetCurMatchRecord(const MatchResult& result) = 0;
    virtual void SetCurMatchStatisticsInfo(const MatchStatisticsInfo& info) = 0;
    virtual void SetCurPlayerCardsInjurInfo(std::vector<PlayerCardsInjuryInfo>& cards) = 0;
    virtual std::vector<PlayerCardsInjuryInfo> GetMyPlayerCardsInjurInfo() = 0;
    // 22 to 27.
    virtual bool IsEnd() = 0;
    virtual bool IsGrouped() = 0;
    virtual void SetTimeType(MATCHLENGTH_TYPE type) = 0;
    virtual void SetDifficult(MATCH_DIFFICULTY difficulty) = 0;
    virtual void SetBallType(char ball) = 0;
    virtual void SetAutoSave(bool on) = 0;
    // 28 to 35: 1 when a drawn match needs a winner; the settings; my team; the round and the round count.
    virtual int GetMatchType() = 0;
    virtual int GetTimeType() = 0;
    virtual int GetDifficult() = 0;
    // The ball the competition chose, -1 when it leaves it to the competition type.
    virtual int GetBallType() = 0;
    virtual bool GetAutoSave() = 0;
    virtual uint16_t GetMyTeamId() = 0;
    virtual uint8_t GetCurRound() = 0;
    virtual uint8_t GetTotalRound() = 0;
    // 36 to 41.
    virtual bool IsElimination() = 0;
    virtual bool IsWin() = 0;
    virtual bool IsGameOver() = 0;
    virtual bool IsHomeTeam() = 0;
    virtual std::vector<uint16_t> GetEliminationTeams() = 0;
    virtual std::vector<std::vector<uint8_t>> GetEliminationTree() = 0;
    // 42: the first 100 lines as (id, goals / assists / rating in tenths).
    virtual void GetPlayerSorted(std::vector<_OnePlayerScore>& out, SORT_TYPE sort) = 0;
    // 43 to 46.
    virtual bool IsDraw(const MatchResult& result) = 0;
    virtual std::vector<MoraleEnergy> GetCpuMoraleEnergy() = 0;
    virtual std::vector<MoraleEnergy> GetMyMoraleEnergy() = 0;
    virtual int GetRankingRound(uint16_t team) = 0;
    // 47 to 54: prize money.
    virtual int ChampionAward() = 0;
    virtual int WinAward() = 0;
    virtual int DrawAward() = 0;
    virtual int LoseAward() = 0;
    virtual int GoalAward() = 0;
    virtual int GoldenBootAward() = 0;
    virtual int AssistLeaderAward() = 0;
    virtual int MVPAward() = 0;
    // 55 to 57: the award winners when they play for my team, else 0xFFFF.
    virtual uint16_t GetGoldenBootPlayer() = 0;
    virtual uint16_t GetAssistLeaderPlayer() = 0;
    virtual uint16_t GetMVPPlayer() = 0;
    // 58, 59: 0 clear, 1 rain, 2 snow; 0 day, 1 night. Each call draws anew.
    virtual int GetWeather() = 0;
    virtual int GetDayNight() = 0;
    // 60: 52 flags for my fixture (home squad slots 0 to 25, then away): 1 for a banned player.
    virtual std::vector<uint8_t> GetBanInfos() = 0;
    // 61 to 66.
    virtual CL_TYPE GetCLType() = 0;
    virtual bool HasWinTrophy() = 0;
    virtual std::vector<SeasonResultInfo> GetResultInfos() = 0;
    virtual MatchResult GetMyMatchResult(int round) = 0;
    virtual void ResetForTransfer() = 0;
    virtual TeamSortItem GetMyTeamItem() = 0;
    // 67: the 52 ratings of the user's match (hundredths, same order as the cards); the flag belongs to
    // the careers.
    virtual void SetPlayerScore(const std::vector<uint16_t>& ratings, bool national) = 0;
    // 68 to 71.
    virtual std::vector<PlayerGoalAssist> GetTeamPlayerInfo(uint16_t team) = 0;
    virtual int GetTeamRanking(uint16_t team) = 0;
    virtual int GroupEndRound() = 0;
    virtual uint16_t GetMyNationalTeamId() = 0;
    // 72 to 79: the round's computer matches (scorers, results), and what each competition supplies.
    virtual void SetCurMatchStatisticsInfo() = 0;
    virtual void SetCurMatchRecord() = 0;
    virtual void CalcMatchScore(unsigned round) = 0;
    virtual void SetNextMatchList() = 0;
    virtual void InitMatchRecords(std::vector<uint16_t>& teams) = 0;
    virtual void SortTeamScore() = 0;
    virtual void SetRedYellowCards() = 0;
    virtual void SetRandomMatchResult(int fixture) = 0;
};
