// The week calendar of the two careers: 52 weeks of two match days, each day holding at most one
// competition's round. Table A is the season of a 20-team first division (38 league rounds), table B
// that of the 12-team second division (22). Read by the career rulers and the calendar menus.
#pragma once
#include <cstdint>

// A day of the season: week 0 to 51, match day 0 or 1.
struct MatchDate {
    enum { WEEKS = 52 };
    int32_t m_nWeek = 0;
    uint8_t m_nDay = 0;
    uint8_t m_Padding[3] = {0, 0, 0};  // the date is stored as 8 raw bytes

    MatchDate() {}
    MatchDate(int week, int day) : m_nWeek(week), m_nDay(static_cast<uint8_t>(day)) {}
    // Day 0 to day 1, day 1 to day 0 of the next week.
    void Next() {
        if (m_nDay == 0) {
            m_nDay = 1;
        } else {
            m_nDay = 0;
            ++m_nWeek;
        }
    }
    bool HasNext() const { return !(m_nWeek >= WEEKS - 1 && m_nDay == 1); }
    bool operator==(const MatchDate& o) const { return m_nWeek == o.m_nWeek && m_nDay == o.m_nDay; }
    bool operator!=(const MatchDate& o) const { return !(*this == o); }
};
static_assert(sizeof(MatchDate) == 8, "MatchDate is stored as 8 bytes");

class CCalendar {
public:
    enum MATCH_TYPE { LEAGUE = 0, LEAGUE_CUP = 1, CHAMPIONS_CUP = 2, FRIENDLY = 3, CUP = 4, NO_MATCH = 5 };
    enum MATCH_DAY { DAY_0 = 0, DAY_1 = 1 };
    enum { WEEKS = MatchDate::WEEKS, DAYS = 2 };
    // One day of a table: the competition and its round.
    struct Day {
        uint8_t m_nType, m_nRound;
    };
    typedef Day Table[WEEKS][DAYS];

    CCalendar() { SetGradeA(); }
    void SetGradeA() { m_pTable = &TableA(); }
    void SetGradeB() { m_pTable = &TableB(); }
    bool IsGradeB() const { return m_pTable == &TableB(); }

    bool HasMatch(int week, MATCH_DAY day) const { return GetMatch(MatchDate(week, day)) != NO_MATCH; }
    bool HasMatch(const MatchDate& date) const { return GetMatch(date) != NO_MATCH; }
    bool HasMatch(const MatchDate& date, MATCH_TYPE type) const { return GetMatch(date) == type; }
    // The competition of a date; a date outside the season has no match.
    MATCH_TYPE GetMatch(const MatchDate& date) const;
    int GetLeagueRound(const MatchDate& date) const;

    // s_ClendarTableA and s_ClendarTableB.
    static const Table& TableA();
    static const Table& TableB();

private:
    const Day* Find(const MatchDate& date) const;
    const Table* m_pTable;
};
