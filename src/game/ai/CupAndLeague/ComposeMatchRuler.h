// The base of the two careers: a ruler over a season's week calendar that answers the competition
// slots by handing them to the sub-ruler of the current day (the league, the league cup, the champions
// cup and, in the single-player career, the national team's friendlies and cup). It keeps the career's
// settings, the calendar and its date, the season and the league; each career adds its other
// sub-rulers and what its seasons keep. Created by the store for types 16 and 17; lives until the
// career is left.
#pragma once
#include <memory>
#include <set>

#include "game/ai/CupAndLeague/Calendar.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/TeamSortItemEx.h"

class CLeagueRuler;
struct _GoalRecord;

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

    // The slots answered for the competition of the day (GetCurTypeRuler, the league on a day without a
    // match); the fixture of the day only on a day with a match.
    Round GetCurRoundMatchResults() override;
    Round GetLastRoundMatchResults() override;
    Round GetMyResults() override;
    std::vector<PlayerGoalAssist> GetPlayerSorted(SORT_TYPE sort) override;
    void GetPlayerSorted(std::vector<_OnePlayerScore>& out, SORT_TYPE sort) override;
    std::vector<TeamSortItem> GetTeamSorted() override;
    int GetCurMatch() override;
    int GetCurHomeSwapMatch() override;
    bool IsHomeTeam() override;
    // The date has a match.
    bool HasMatch() override { return GetCurMatchType() != CCalendar::NO_MATCH; }
    int GetTeamCount() override;
    bool IsGrouped() override;
    bool IsElimination() override;
    uint8_t GetTotalRound() override;
    std::vector<uint16_t> GetEliminationTeams() override;
    std::vector<std::vector<uint8_t>> GetEliminationTree() override;
    MatchResult GetMyMatchResult(int round) override;
    std::vector<MoraleEnergy> GetCpuMoraleEnergy() override;
    std::vector<MoraleEnergy> GetMyMoraleEnergy() override;
    int ChampionAward() override;
    int WinAward() override;
    int DrawAward() override;
    // The careers' base answer; a career overrides the ones it uses.
    int LoseAward() override { return 0; }
    int GoalAward() override;
    int GoldenBootAward() override;
    int AssistLeaderAward() override;
    int MVPAward() override;
    uint16_t GetGoldenBootPlayer() override;
    uint16_t GetAssistLeaderPlayer() override;
    uint16_t GetMVPPlayer() override;
    // A career chooses its own clubs (InitTeams(my, type)); a hand-made draw starts nothing.
    void InitTeams(std::vector<uint16_t>&, uint16_t, CL_TYPE) override {}
    void InitTeams(uint16_t, CL_TYPE) override {}
    // The day's round closed; then RoundClosed.
    void GotoNextRound() override;
    void IncRound() override;
    void SetCurMatchRecord(const MatchResult& result) override;
    void SetCurMatchStatisticsInfo(const MatchStatisticsInfo& info) override;
    // The careers' base answer; a career overrides the ones it uses.
    bool IsEnd() override { return false; }
    // Stored, and passed to the club's three competitions.
    void SetTimeType(MATCHLENGTH_TYPE type) override;
    void SetDifficult(MATCH_DIFFICULTY difficulty) override;
    void SetBallType(char ball) override;
    void SetAutoSave(bool on) override;
    int GetTimeType() override { return m_nTimeType; }
    int GetDifficult() override { return m_nDifficult; }
    int GetBallType() override { return m_nBallType; }
    bool GetAutoSave() override { return m_bAutoSave; }
    uint16_t GetMyTeamId() override { return m_nMyTeam; }
    // The calendar's round of today's competition.
    uint8_t GetCurRound() override { return static_cast<uint8_t>(GetMatchRound(m_Date)); }
    // The careers' base answer; a career overrides the ones it uses.
    bool IsWin() override { return false; }
    bool IsGameOver() override { return false; }
    int GetWeather() override { return 0; }
    int GetDayNight() override { return 0; }
    bool HasWinTrophy() override { return false; }
    std::vector<SeasonResultInfo> GetResultInfos() override { return {}; }
    // The careers' base answer; a career overrides the ones it uses.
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
    // The 104 days of the season in order: each date's competition, my fixture of its round, the league
    // opponent, whether my team is out of that cup, and the career's own flag of the date (CalendarFlag).
    virtual std::vector<CalendarItem> GetCalendarItems();
    virtual CCalendar::MATCH_TYPE GetCalendarType(const MatchDate& date) { return m_Calendar.GetMatch(date); }
    // The sub-ruler of today's competition; on a day without a match, the league.
    virtual IMatchRuler* GetCurTypeRuler();

    CCalendar::MATCH_TYPE GetCurMatchType() { return GetCalendarType(m_Date); }
    // The season's last day has been played: GoToNextMatchDay answers 0.
    bool IsSeasonOver() { return !m_Date.HasNext() && IsDayDone(); }
    int GetMatchRound(const MatchDate& date) const { return m_Calendar.GetLeagueRound(date); }
    // Also chooses the calendar: B for the second division, A for the first.
    void SetGradeB(bool gradeB);
    const MatchDate& GetCurDate() const { return m_Date; }
    int GetSeason() const { return m_nSeason; }
    int GetLeagueType() const { return m_nLeagueType; }
    CLeagueRuler* GetLeague() { return m_pLeague.get(); }
    const CCalendar& GetCalendar() const { return m_Calendar; }

    // --- each competition of the season ---
    // Whether my team plays in that competition's current round.
    bool HasMatch(CCalendar::MATCH_TYPE type);
    std::vector<TeamSortItem> GetTeamSorted(CCalendar::MATCH_TYPE type);
    Round GetCurRoundMatchResults(CCalendar::MATCH_TYPE type);
    int GetTeamCount(CCalendar::MATCH_TYPE type);
    // The first 20 lines of that competition.
    void GetPlayerSorted(std::vector<_OnePlayerScore>& out, CCalendar::MATCH_TYPE type, SORT_TYPE sort);
    bool IsGrouped(CCalendar::MATCH_TYPE type);
    bool IsElimination(CCalendar::MATCH_TYPE type);

    // The club's competitions: the league, the league cup and the champions cup.
    static constexpr CCalendar::MATCH_TYPE CLUB_COMPETITIONS[3] = {CCalendar::LEAGUE, CCalendar::LEAGUE_CUP,
                                                                   CCalendar::CHAMPIONS_CUP};
    // Competitions as sets of calendar types, one bit a type: the club's, and the national team's
    // friendlies and cup.
    enum : unsigned {
        CLUB_TYPES = 1u << CCalendar::LEAGUE | 1u << CCalendar::LEAGUE_CUP | 1u << CCalendar::CHAMPIONS_CUP,
        NATIONAL_TYPES = 1u << CCalendar::FRIENDLY | 1u << CCalendar::CUP,
    };
    // The league cup: the clubs of a league and twelve clubs drawn from the second division, in a random
    // order.
    static std::vector<uint16_t> DrawLeagueCupTeams(const std::set<uint16_t>& league);
    enum {
        CHAMPIONS_BLOCK = 4,       // clubs of each league in the champions cup
        CHAMPIONS_CANDIDATES = 6,  // the league's first clubs the block is drawn from
        GRADE_B_DRAWN = 12,        // second-division clubs in the league cup
    };

protected:
    // A round of the competition has been closed (my place in it goes into the season's record).
    virtual void RoundClosed(CCalendar::MATCH_TYPE) {}
    // The career's byte 12 of a calendar day (CalendarItem::m_bInChampionsCup).
    virtual uint8_t CalendarFlag(CCalendar::MATCH_TYPE type, const MatchDate& date) = 0;

    // The players of a team's squad in slot order, and whether a list holds a team or player.
    static std::vector<uint16_t> SquadPlayers(uint16_t team);
    static bool Holds(const std::vector<uint16_t>& ids, uint16_t id);
    // The side of the ruler's team in its current fixture: 0 at home, 1 away, -1 when it does not play.
    static int MySide(IMatchRuler& ruler);
    // A season's record of the team that played the result: a win, draw or loss, the goals both ways,
    // the win rate, and the cards of its rows in the competitions of the set (CLUB_TYPES, ...).
    void CountInRecord(TeamSortItemEx& record, const MatchResult& result, uint16_t team, unsigned cardsFrom);
    // The team's place in a competition into a season's record: the league place, or the round reached
    // in a cup (stored in the league-cup byte for the league cup and for the national teams' cup).
    void StoreRanking(TeamSortItemEx& record, CCalendar::MATCH_TYPE type, uint16_t team);
    // The results of the competitions of the set, in calendar-type order, stamped with the season.
    std::vector<SeasonResultInfo> StampedResults(unsigned types);
    // Weather and time of day of a club competition's day (the league, league cup and champions cup).
    int ClubWeather(CCalendar::MATCH_TYPE type);
    static int ClubDayNight(CCalendar::MATCH_TYPE type);
    // The champions cup: for each league type 6 to 13, four of its first six clubs without my club, or
    // for the league type topLeague the given four of its table.
    std::vector<uint16_t> ChampionTeams(int topLeague, const std::vector<uint16_t>* top);

    // A squad's season lines: one per player, lines that follow the squad after moves, the goals of
    // a side, and the running average of the side's ratings over n rated matches.
    static void InitSeasonLines(std::vector<PlayerGoalAssist>& lines, uint16_t team);
    static void FollowSquadInLines(std::vector<PlayerGoalAssist>& lines, uint16_t team);
    static PlayerGoalAssist* FindSeasonLine(std::vector<PlayerGoalAssist>& lines, uint16_t player);
    static void CountGoalsInLines(std::vector<PlayerGoalAssist>& lines, const std::vector<_GoalRecord>& goals);
    static void AverageRatingsInLines(std::vector<PlayerGoalAssist>& lines, uint16_t team,
                                      const std::vector<uint16_t>& ratings, int side, unsigned n);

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
