// The base of the two careers: a ruler over a season's week calendar that answers the competition
// slots by handing them to the sub-ruler of the current day (the league, the league cup, the champions
// cup and, in the single-player career, the national team's friendlies and cup). It keeps the career's
// settings, the calendar and its date, the season and the league; each career adds its other
// sub-rulers and what its seasons keep. Created by the store for types 16 and 17; lives until the
// career is left.
#pragma once
#include <memory>

#include "game/ai/CupAndLeague/Calendar.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"

class CLeagueRuler;

// One day of the calendar view (14 bytes): the competition of the date, my fixture of that
// competition's round, the league opponent of a league date, whether my club plays the champions cup
// (on its dates), and whether my club is out of the cup of the date.
struct CalendarItem {
    uint8_t m_nType = CCalendar::NO_MATCH;
    uint8_t m_nPadding = 0;
    MatchResult m_Match;
    uint16_t m_nOpponent = 0xFFFF;
    uint8_t m_bInChampionsCup = 0;
    uint8_t m_bEliminated = 0;
};
static_assert(sizeof(CalendarItem) == 14, "a calendar item is 14 bytes");

class CComposeMatchRuler : public IMatchRuler {
public:
    enum { SEASON_DAYS = CCalendar::WEEKS * CCalendar::DAYS };

    CComposeMatchRuler();
    ~CComposeMatchRuler() override;

    // Slots answered by the sub-ruler of the day (GetCurTypeRuler).
    Round GetRoundMatchResults(int round) override;
    int GetMatchType() override;
    bool IsDraw(const MatchResult& result) override;
    void SetPlayerScore(const std::vector<uint16_t>& ratings, bool national) override;
    std::vector<uint8_t> GetBanInfos() override;
    void SetCurPlayerCardsInjurInfo(std::vector<PlayerCardsInjuryInfo>& cards) override;
    std::vector<PlayerCardsInjuryInfo> GetMyPlayerCardsInjurInfo() override;
    CL_TYPE GetCLType() override;
    TeamSortItem GetMyTeamItem() override;
    std::vector<PlayerGoalAssist> GetTeamPlayerInfo(uint16_t team) override;
    int GetTeamRanking(uint16_t team) override;
    int GroupEndRound() override;
    // Answered by the league: the club's place from 1.
    int GetRankingRound(uint16_t team) override;
    const std::vector<uint16_t>& GetMyOpponentList();

    // What the career answers itself, unless a career answers for the competition of the day.
    Round GetCurRoundMatchResults() override { return Round(); }
    Round GetLastRoundMatchResults() override { return Round(); }
    Round GetMyResults() override { return Round(); }
    std::vector<PlayerGoalAssist> GetPlayerSorted(SORT_TYPE) override { return {}; }
    std::vector<TeamSortItem> GetTeamSorted() override { return {}; }
    int GetCurMatch() override { return -1; }
    int GetCurHomeSwapMatch() override { return -1; }
    // The date has a match.
    bool HasMatch() override { return GetCurMatchType() != CCalendar::NO_MATCH; }
    int GetTeamCount() override { return 0; }
    // A career chooses its own clubs (InitTeams(my, type)); a hand-made draw starts nothing.
    void InitTeams(std::vector<uint16_t>&, uint16_t, CL_TYPE) override {}
    void InitTeams(uint16_t, CL_TYPE) override {}
    void GotoNextRound() override;
    void IncRound() override;
    void SetCurMatchRecord(const MatchResult& result) override;
    void SetCurMatchStatisticsInfo(const MatchStatisticsInfo& info) override;
    bool IsEnd() override { return false; }
    bool IsGrouped() override { return false; }
    void SetTimeType(MATCHLENGTH_TYPE type) override { m_nTimeType = static_cast<uint8_t>(type); }
    void SetDifficult(MATCH_DIFFICULTY difficulty) override { m_nDifficult = static_cast<uint8_t>(difficulty); }
    void SetBallType(char ball) override { m_nBallType = static_cast<signed char>(ball); }
    void SetAutoSave(bool on) override { m_bAutoSave = on; }
    int GetTimeType() override { return m_nTimeType; }
    int GetDifficult() override { return m_nDifficult; }
    int GetBallType() override { return m_nBallType; }
    bool GetAutoSave() override { return m_bAutoSave; }
    uint16_t GetMyTeamId() override { return m_nMyTeam; }
    // The calendar's round of today's competition.
    uint8_t GetCurRound() override { return static_cast<uint8_t>(GetMatchRound(m_Date)); }
    uint8_t GetTotalRound() override { return 0; }
    bool IsElimination() override { return false; }
    bool IsWin() override { return false; }
    bool IsGameOver() override { return false; }
    bool IsHomeTeam() override { return false; }
    std::vector<uint16_t> GetEliminationTeams() override { return {}; }
    std::vector<std::vector<uint8_t>> GetEliminationTree() override { return std::vector<std::vector<uint8_t>>(32); }
    void GetPlayerSorted(std::vector<_OnePlayerScore>& out, SORT_TYPE) override { out.clear(); }
    std::vector<MoraleEnergy> GetCpuMoraleEnergy() override { return {}; }
    std::vector<MoraleEnergy> GetMyMoraleEnergy() override { return {}; }
    int ChampionAward() override { return 0; }
    int WinAward() override { return 0; }
    int DrawAward() override { return 0; }
    int LoseAward() override { return 0; }
    int GoalAward() override { return 0; }
    int GoldenBootAward() override { return 0; }
    int AssistLeaderAward() override { return 0; }
    int MVPAward() override { return 0; }
    uint16_t GetGoldenBootPlayer() override { return 0xFFFF; }
    uint16_t GetAssistLeaderPlayer() override { return 0xFFFF; }
    uint16_t GetMVPPlayer() override { return 0xFFFF; }
    int GetWeather() override { return 0; }
    int GetDayNight() override { return 0; }
    bool HasWinTrophy() override { return false; }
    std::vector<SeasonResultInfo> GetResultInfos() override { return {}; }
    MatchResult GetMyMatchResult(int) override { return MatchResult(); }
    void ResetForTransfer() override {}
    uint16_t GetMyNationalTeamId() override { return 0; }
    // The round's own steps belong to the sub-rulers, which run them when the day is played.
    void SetCurMatchStatisticsInfo() override {}
    void SetCurMatchRecord() override {}
    void CalcMatchScore(unsigned) override {}
    void SetNextMatchList() override {}
    void InitMatchRecords(std::vector<uint16_t>&) override {}
    void SortTeamScore() override {}
    void SetRedYellowCards() override {}
    void SetRandomMatchResult(int) override {}

    // The career's own slots.
    // The season's end: the next season's competitions from the day the season is over.
    virtual void InitNextYear() = 0;
    virtual bool IsGradeB() { return m_bGradeB; }
    // The sub-ruler of a competition of the calendar; null for one the career does not play.
    virtual IMatchRuler* GetTypeRuler(CCalendar::MATCH_TYPE type) = 0;
    // Moves to the next day of the season: 0 when the season has no more days, else 1. A day stays
    // current until its round is closed (the user's match recorded and the round closed, or the
    // computer's round played), so a day left half way is finished, never skipped.
    virtual int GoToNextMatchDay();
    // Today's competition has a fixture of the user's team.
    virtual bool HasMyMatch() = 0;
    // The 104 days of the season in order.
    virtual std::vector<CalendarItem> GetCalendarItems() = 0;
    virtual CCalendar::MATCH_TYPE GetCalendarType(const MatchDate& date) { return m_Calendar.GetMatch(date); }
    // The sub-ruler of today's competition; on a day without a match, the league.
    virtual IMatchRuler* GetCurTypeRuler();

    CCalendar::MATCH_TYPE GetCurMatchType() { return GetCalendarType(m_Date); }
    int GetMatchRound(const MatchDate& date) const { return m_Calendar.GetLeagueRound(date); }
    // Also chooses the calendar: B for the second division, A for the first.
    void SetGradeB(bool gradeB);
    const MatchDate& GetCurDate() const { return m_Date; }
    int GetSeason() const { return m_nSeason; }
    int GetLeagueType() const { return m_nLeagueType; }
    CLeagueRuler* GetLeague() { return m_pLeague.get(); }
    const CCalendar& GetCalendar() const { return m_Calendar; }

protected:
    // The sub-ruler of today's match; null on a day without one.
    IMatchRuler* GetDayRuler();
    // Today's round has been played (or today has none).
    bool IsDayDone();

    // Members, in the order of the career.
    uint8_t m_nTimeType = 0;
    uint8_t m_nDifficult = 0;
    std::unique_ptr<CLeagueRuler> m_pLeague;
    CCalendar m_Calendar;
    MatchDate m_Date;
    int m_nSeason = 0;  // from 0
    bool m_bGradeB = false;
    uint8_t m_nLeagueType = CL_LEAGUE_ENGLAND;  // of the user's club, 6 to 14
    signed char m_nBallType = -1;
    bool m_bAutoSave = false;
    uint16_t m_nMyTeam = 0xFFFF;
};
