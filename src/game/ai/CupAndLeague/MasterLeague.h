// The club career (type 16): the user manages one club for up to twenty seasons of a second division
// (grade B, 12 clubs) or a first division (grade A, 20), the league cup and the champions cup, on the
// week calendar. A budget rises with the club's results and moves with purchases and releases; at a
// season's end the table decides promotion, relegation or the end of the career, the season's record
// is kept and the next season starts. Created by the store for type 16; the club career's hub and its
// transfer and records screens drive it. The season's end and records are in MasterLeague_Season.cpp,
// the stored state in MasterLeague_Save.cpp.
#pragma once
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/ai/CupAndLeague/TeamSortItemEx.h"

class CLeagueCupRuler;
class CChampionRuler;

class CMasterLeague : public CComposeMatchRuler {
public:
    enum {
        START_BUDGET = 500,
        HOME_GOAL_MONEY = 100,  // each goal of my club at home
        MAX_TODO_TRANSFERS = 10,
        SQUAD_MAX = 26,
        SEASONS = 20,  // the career ends after its twentieth season
        GRADE_A_TEAMS = 20,
        GRADE_B_TEAMS = 12,
        LEAGUE_CUP_TEAMS = 32,
    };
    // The outcome of a season (GetGameRanked).
    enum { RANKED_UP = 0, RANKED_DOWN = 1, RANKED_SAME = 2, RANKED_OVER = 3 };

    // A pending purchase as it turned out on the match day.
    struct TransferItem {
        uint16_t m_nPlayerID;
        uint16_t m_bSuccess;
    };
    // A club that changes grade at the season's end and its points.
    struct GradeItem {
        uint16_t m_nTeamID;
        uint16_t m_nPoints;
    };

    CMasterLeague();
    ~CMasterLeague() override;

    // ISerialable: the club career's state in its save slot. Load refuses a state that is not sound and
    // then keeps what the career held.
    void Save(CStream& s) override;
    bool Load(CStream& s) override;

    // --- start ---
    // Season 0 in grade B: the league, the league cup and the champions cup drawn around my club.
    void Init(CL_TYPE league, uint16_t myTeam);
    // Init with the league of my club.
    void InitTeams(uint16_t myTeam, CL_TYPE type) override;
    using CComposeMatchRuler::InitTeams;

    // --- the calendar ---
    // The club career plays no friendly and no cup: those dates have no match.
    CCalendar::MATCH_TYPE GetCalendarType(const MatchDate& date) override;
    // 0 the league, 1 the league cup, 2 the champions cup; null otherwise.
    IMatchRuler* GetTypeRuler(CCalendar::MATCH_TYPE type) override;
    bool HasMyMatch() override;
    // Carries out the pending purchases, then moves to the next day.
    int GoToNextMatchDay() override;

    CLeagueCupRuler* GetLeagueCup() { return m_pLeagueCup.get(); }
    CChampionRuler* GetChampionsCup() { return m_pChampion.get(); }
    int GetWeather() override;
    int GetDayNight() override;

    // --- the user's match and the rounds ---
    // The result into the day's competition; prize money and the season record.
    void SetCurMatchRecord(const MatchResult& result) override;
    // The goals into the day's competition and into my season lines.
    void SetCurMatchStatisticsInfo(const MatchStatisticsInfo& info) override;
    // The ratings into the day's competition; my season lines keep their running average.
    void SetPlayerScore(const std::vector<uint16_t>& ratings, bool national) override;
    // My squad's lists in all three competitions follow the squad.
    void ResetForTransfer() override;

    // --- money ---
    int GetBudget() const { return m_nBudget; }
    // The prices of the pending purchases, and the budget left after them.
    int GetUsedMoney() const;
    int GetLeftMoney() const { return m_nBudget - GetUsedMoney(); }
    // Puts a player of another club, or a free agent, on the pending list; false when he is already on
    // it, plays for my club, or the list or my squad is full.
    bool AddTodoTransfer(uint16_t player);
    bool IsInTodoTransfer(uint16_t player) const;
    // Squad and pending purchases together fill 26 places (or the list its 10).
    bool IsTodoTransferTeamFull() const;
    // The player becomes a free agent for half his price; false, costing nothing, when he is not of my
    // squad, the squad is down to 16 or the store refuses him.
    bool ReleasePlayer(uint16_t player);
    // The pending purchases, each a chance of my club's ability in 100; one that goes through costs
    // its price (the budget may go negative), one that fails or that the store refuses costs nothing.
    void DoTransfer();
    const std::vector<uint16_t>& GetTodoTransfers() const { return m_TodoTransfers; }
    const std::vector<TransferItem>& GetTransferResults() const { return m_TransferResults; }
    // A player's price: his market value.
    static int GetPlayerPrice(uint16_t player);

    // --- the season's end (MasterLeague_Season.cpp) ---
    // 0 promotion, 1 relegation, 2 the same grade, 3 the career is over (11th or 12th in grade B, or
    // the twentieth season played); 3 also ends the career.
    int GetGameRanked();
    // The two clubs that go down from grade A, then the two that come up from grade B; drawn once a
    // season (grade A is invented while my club plays in grade B).
    std::vector<GradeItem> GetUpDownGradeItems();
    // Next season one grade up, down or the same; each only when the table decided it, and never
    // once the career is over.
    bool Upgrade();
    bool Degrade();
    bool SameGrade();
    // The season's outcome (GetGameRanked) carried out: the next season in its grade, or the end.
    int EnterNextSeason();
    void InitNextYear() override;
    // The champions cup of the next season, and the league and league cup of the next season.
    void InitNextYearChampionTeams();
    void SwitchGradeABTeams(std::vector<uint16_t>& cup, std::vector<uint16_t>& league);

    // --- records ---
    // My club's record of a season from 0 (empty, team -1, for a season not played).
    TeamSortItemEx GetYearRecrods(int season) const;
    // My players' goals, assists and ratings: the live lines for this season, else that season's.
    std::vector<PlayerGoalAssist> GetPlayerYearRecord(int season) const;
    bool HasWinTrophy() override;
    // The league's, the league cup's and the champions cup's, stamped with the season.
    std::vector<SeasonResultInfo> GetResultInfos() override;
    // The career is over.
    bool IsGameOver() override { return m_bCareerOver; }
    bool IsInChampionsCup() const { return m_bInChampionsCup; }
    int GetRatedMatchCount() const { return m_nRatedMatches; }

protected:
    // Grade A invented for the up-and-down list: the league cup's clubs that are not in my league.
    std::vector<uint16_t> OtherGradeTeams();
    // The clubs of the league cup, round 0's order.
    std::vector<uint16_t> LeagueCupTeams();
    // The outcome of the table, without ending the career.
    int RankedOutcome();
    // My place in a competition into this season's record.
    void RoundClosed(CCalendar::MATCH_TYPE type) override;
    void StoreRankings();
    TeamSortItemEx& CurRecord() { return m_YearRecords.back(); }
    void NewYearRecord();
    // On a champions-cup date, whether my club plays the cup.
    uint8_t CalendarFlag(CCalendar::MATCH_TYPE type, const MatchDate& date) override;

    // Members, in the order of the career.
    int m_nBudget = START_BUDGET;
    std::unique_ptr<CLeagueCupRuler> m_pLeagueCup;
    std::unique_ptr<CChampionRuler> m_pChampion;
    std::vector<PlayerGoalAssist> m_SeasonLines;  // my squad's this season
    bool m_bCareerOver = false;
    std::vector<uint16_t> m_TodoTransfers;
    std::vector<TransferItem> m_TransferResults;  // of the last match day with purchases; not stored
    std::vector<TeamSortItemEx> m_YearRecords;    // one per season from 0, the last is this season's
    std::vector<GradeItem> m_UpDownItems;         // drawn at the season's end; not stored
    bool m_bInChampionsCup = false;
    uint8_t m_nRatedMatches = 0;
    std::vector<std::vector<PlayerGoalAssist>> m_YearPlayers;  // SEASONS lists, one per season played
};
