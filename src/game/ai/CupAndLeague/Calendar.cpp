/*
 * Builds the two season tables from lists of weeks and answers which competition and round a date
 * holds. Each table is cleared, given the shared cup dates, then its own league rounds. Put
 * overwrites silently, so a date listed twice would lose its earlier match. Lookups go through
 * Find, which turns away dates outside the season.
 */
#include "game/ai/CupAndLeague/Calendar.h"

#include <initializer_list>

namespace {

// Puts rounds first, first + 1, ... of a competition on the listed weeks' match day.
void Put(CCalendar::Table& t, CCalendar::MATCH_TYPE type, int day, int firstRound, std::initializer_list<int> weeks) {
    // Weeks index the table unchecked and must lie in 0 to 51.
    int round = firstRound;
    for (int w : weeks) t[w][day] = CCalendar::Day{static_cast<uint8_t>(type), static_cast<uint8_t>(round++)};
}

// Needed because a zeroed day would read as LEAGUE, round 0.
void Clear(CCalendar::Table& t) {
    for (auto& week : t)
        for (CCalendar::Day& d : week) d = CCalendar::Day{CCalendar::NO_MATCH, 0};
}

// The dates both tables share: league cup, champions cup, friendlies and cup.
void PutCups(CCalendar::Table& t) {
    Put(t, CCalendar::LEAGUE_CUP, 0, 0, {3, 29, 36, 40, 43});
    Put(t, CCalendar::CHAMPIONS_CUP, 0, 0, {8, 9, 13, 15, 17, 18, 33, 34, 38, 39, 41, 42});
    // The twelve weeks above take rounds 0 to 11; the final, round 12, is on day 1 and so needs
    // its own call.
    Put(t, CCalendar::CHAMPIONS_CUP, 1, 12, {44});
    Put(t, CCalendar::FRIENDLY, 0, 0, {6});
    Put(t, CCalendar::FRIENDLY, 1, 1, {6});
    Put(t, CCalendar::FRIENDLY, 0, 2, {11});
    Put(t, CCalendar::FRIENDLY, 1, 3, {11});
    Put(t, CCalendar::FRIENDLY, 0, 4, {31});
    Put(t, CCalendar::FRIENDLY, 1, 5, {31});
    Put(t, CCalendar::FRIENDLY, 1, 6, {45, 46});
    // Two rounds a week: week 49 gets round 2 on day 0 and round 3 on day 1.
    for (int w = 48; w <= 50; ++w) {
        Put(t, CCalendar::CUP, 0, 2 * (w - 48), {w});
        Put(t, CCalendar::CUP, 1, 2 * (w - 48) + 1, {w});
    }
    Put(t, CCalendar::CUP, 1, 6, {51});
}

// Built once from their lists of dates.
struct CalendarTables {
    CCalendar::Table m_A, m_B;
    CalendarTables() {
        Clear(m_A);
        PutCups(m_A);
        // 38 league rounds: day 1 of most weeks, both days of weeks 26 and 27.
        Put(m_A, CCalendar::LEAGUE, 1, 0, {1, 2, 3, 4, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25});
        // The list above has 20 weeks, rounds 0 to 19, so numbering resumes at 20; the last 14
        // weeks end at round 37.
        Put(m_A, CCalendar::LEAGUE, 0, 20, {26});
        Put(m_A, CCalendar::LEAGUE, 1, 21, {26});
        Put(m_A, CCalendar::LEAGUE, 0, 22, {27});
        Put(m_A, CCalendar::LEAGUE, 1, 23, {27});
        Put(m_A, CCalendar::LEAGUE, 1, 24, {28, 29, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43});
        Clear(m_B);
        PutCups(m_B);
        // 22 league rounds, all on day 1.
        Put(m_B, CCalendar::LEAGUE, 1, 0,
            {1, 2, 4, 7, 9, 12, 13, 15, 16, 18, 19, 21, 23, 25, 26, 28, 29, 33, 35, 36, 38, 41});
    }
};

// IsGradeB compares table addresses, so there must be just one instance; it is built on first use.
const CalendarTables& Tables() {
    static const CalendarTables s_Tables;
    return s_Tables;
}

}  // namespace

const CCalendar::Table& CCalendar::TableA() { return Tables().m_A; }

const CCalendar::Table& CCalendar::TableB() { return Tables().m_B; }

// The day is unsigned, so only its upper bound is checked. Stepping past the last day gives week
// 52, hence null.
const CCalendar::Day* CCalendar::Find(const MatchDate& date) const {
    if (date.m_nWeek < 0 || date.m_nWeek >= WEEKS || date.m_nDay >= DAYS) return nullptr;
    return &(*m_pTable)[date.m_nWeek][date.m_nDay];
}

CCalendar::MATCH_TYPE CCalendar::GetMatch(const MatchDate& date) const {
    const Day* d = Find(date);
    return d ? static_cast<MATCH_TYPE>(d->m_nType) : NO_MATCH;
}

// Gives the round of whatever competition the day holds, not just the league. 0 is both a first
// round and the answer for no match, so check GetMatch first.
int CCalendar::GetLeagueRound(const MatchDate& date) const {
    const Day* d = Find(date);
    return d ? d->m_nRound : 0;
}
