// What both careers' seasons share: the season records of a side, the squads' season lines, the
// results of a season, the weather of the club competitions, the clubs of the champions cup and the
// league cup, and the calendar view.
#include <algorithm>

#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"
#include "game/ai/MatchStatisticsInfo.h"

using DataBaseFormat::NO_ID;
using DataBaseFormat::SQUAD_SLOTS;

// --- a side's season ---

std::vector<uint16_t> CComposeMatchRuler::SquadPlayers(uint16_t team) {
    // Empty slots are left out, so a position in this list is not a slot number. Code that needs
    // the slot, such as AverageRatingsInLines, reads CMatchRuler::GetSquad itself.
    std::vector<uint16_t> players;
    for (uint16_t id : CMatchRuler::GetSquad(team))
        if (id != NO_ID) players.push_back(id);
    return players;
}

bool CComposeMatchRuler::Holds(const std::vector<uint16_t>& ids, uint16_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

int CComposeMatchRuler::MySide(IMatchRuler& ruler) {
    int cur = ruler.GetCurMatch();
    // Tested before the mask below: -1 masked to 16 bits gives 0xFFFF, which would look like a
    // home team with that id.
    if (cur == -1) return -1;
    // The low 16 bits hold the home team. A different id there is taken as playing away, so the
    // fixture must be one of the ruler's own team.
    return (cur & 0xFFFF) == ruler.GetMyTeamId() ? 0 : 1;
}

void CComposeMatchRuler::CountInRecord(TeamSortItemEx& record, const MatchResult& result, uint16_t team,
                                       unsigned cardsFrom) {
    // Home or away as the fixture stands; the goals by team, whichever way round the result is given.
    bool home = result.m_nHomeTeam == team;
    // For a team away in a 1-3 result, mine is 3 and theirs is 1: a win, three goals for and one
    // against. A team on neither side would be counted as the away one, so the caller must pass a
    // result the team played.
    int mine = home ? result.m_nHomeScore : result.m_nAwayScore;
    int theirs = home ? result.m_nAwayScore : result.m_nHomeScore;
    if (mine > theirs)
        record.m_nWin++;
    else if (mine == theirs)
        record.m_nDraw++;
    else
        record.m_nLose++;
    record.m_nGoals = static_cast<uint16_t>(record.m_nGoals + mine);
    record.m_nLoseGoals = static_cast<uint16_t>(record.m_nLoseGoals + theirs);
    // Called after the counters have changed, so that the rate takes in this match.
    record.UpdateWinRate();
    int yellow = 0, red = 0;
    for (int t = CCalendar::LEAGUE; t < CCalendar::NO_MATCH; ++t) {
        // A competition counts only if its bit is in the set and the career has a sub-ruler for
        // it, so a club's record does not pick up national team cards.
        IMatchRuler* ruler = cardsFrom & (1u << t) ? GetTypeRuler(static_cast<CCalendar::MATCH_TYPE>(t)) : nullptr;
        if (!ruler) continue;
        TeamSortItem row = ruler->GetMyTeamItem();
        yellow += row.m_nYellowCards;
        red += row.m_nRedCards;
    }
    // Cards are replaced, not added like the goals above: the rows already hold running totals.
    // With 10 yellow cards in the league and 3 in a cup, 13 is stored, however often this runs.
    record.m_nYellowCards = static_cast<uint16_t>(yellow);
    record.m_nRedCards = static_cast<uint16_t>(red);
}

void CComposeMatchRuler::StoreRanking(TeamSortItemEx& record, CCalendar::MATCH_TYPE type, uint16_t team) {
    IMatchRuler* ruler = GetTypeRuler(type);
    // A competition without a sub-ruler gives -1, the same path as a negative rank from a team
    // that has no place in it.
    int rank = ruler ? ruler->GetRankingRound(team) : -1;
    uint8_t stored = static_cast<uint8_t>(rank < 0 ? TeamSortItemEx::NOT_TAKING_PART : rank);
    // League places count from 1, so 0 marks no place here, while the cup bytes use
    // NOT_TAKING_PART. A friendly matches none of the three tests and changes nothing.
    if (type == CCalendar::LEAGUE) record.m_nLeagueRank = rank < 0 ? 0 : stored;
    if (type == CCalendar::LEAGUE_CUP || type == CCalendar::CUP) record.m_nLeagueCupRound = stored;
    if (type == CCalendar::CHAMPIONS_CUP) record.m_nChampionRound = stored;
}

std::vector<SeasonResultInfo> CComposeMatchRuler::StampedResults(unsigned types) {
    std::vector<SeasonResultInfo> results;
    for (int t = CCalendar::LEAGUE; t < CCalendar::NO_MATCH; ++t) {
        IMatchRuler* ruler = types & (1u << t) ? GetTypeRuler(static_cast<CCalendar::MATCH_TYPE>(t)) : nullptr;
        if (!ruler) continue;
        for (SeasonResultInfo r : ruler->GetResultInfos()) {
            // The stamp is the season number at the time of the call, so results must be collected
            // before m_nSeason moves on.
            r.m_nSeason = m_nSeason;
            results.push_back(r);
        }
    }
    return results;
}

// --- season lines ---

void CComposeMatchRuler::InitSeasonLines(std::vector<PlayerGoalAssist>& lines, uint16_t team) {
    lines.clear();
    for (uint16_t id : SquadPlayers(team)) lines.push_back(PlayerGoalAssist(id));
}

void CComposeMatchRuler::FollowSquadInLines(std::vector<PlayerGoalAssist>& lines, uint16_t team) {
    std::vector<uint16_t> squad = SquadPlayers(team);
    // Leavers go first, and their goals and average go with them; a player who comes back later
    // starts a new line. Those who stay keep their figures, and newcomers join at the end, so
    // lines no longer follow slot order and must be found by player id.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const PlayerGoalAssist& l) { return !Holds(squad, l.m_nPlayerID); }),
                lines.end());
    for (uint16_t id : squad)
        if (!FindSeasonLine(lines, id)) lines.push_back(PlayerGoalAssist(id));
}

PlayerGoalAssist* CComposeMatchRuler::FindSeasonLine(std::vector<PlayerGoalAssist>& lines, uint16_t player) {
    // An empty squad slot passes NO_ID and must find nothing. The pointer returned below leads
    // into the vector and is valid only until lines are added or removed.
    if (player == NO_ID) return nullptr;
    for (PlayerGoalAssist& line : lines)
        if (line.m_nPlayerID == player) return &line;
    return nullptr;
}

void CComposeMatchRuler::CountGoalsInLines(std::vector<PlayerGoalAssist>& lines,
                                           const std::vector<_GoalRecord>& goals) {
    for (const _GoalRecord& goal : goals) {
        // Players without a line are skipped, so goals by the other side in the same list do no
        // harm.
        if (PlayerGoalAssist* scorer = FindSeasonLine(lines, goal.m_nScorer)) scorer->m_nGoals++;
        if (PlayerGoalAssist* assister = FindSeasonLine(lines, goal.m_nAssister)) assister->m_nAssists++;
    }
}

// Here n is the number of matches rated before this one. An average of 60 after 3 matches and a
// new rating of 80 give (80 + 3 * 60) / 4 = 65; with n at 0 the rating itself is stored. The
// division drops the fraction.
void CComposeMatchRuler::AverageRatingsInLines(std::vector<PlayerGoalAssist>& lines, uint16_t team,
                                               const std::vector<uint16_t>& ratings, int side, unsigned n) {
    std::vector<uint16_t> squad = CMatchRuler::GetSquad(team);
    // Ratings hold the home side's slots first and the away side's after them, in squad slot
    // order. The side must be 0 or 1, so a -1 from MySide has to be stopped by the caller, and the
    // list must reach the end of that side's block.
    for (int i = 0; i < SQUAD_SLOTS; ++i)
        if (PlayerGoalAssist* line = FindSeasonLine(lines, squad[i]))
            line->m_nScore = static_cast<uint16_t>((ratings[side * SQUAD_SLOTS + i] + n * line->m_nScore) / (n + 1));
}

// --- the clubs of the cups ---

std::vector<uint16_t> CComposeMatchRuler::ChampionTeams(int topLeague, const std::vector<uint16_t>* top) {
    std::vector<uint16_t> teams;
    // Eight leagues of four clubs make 32 entries, with each league's block kept together in
    // league order.
    for (int league = CL_LEAGUE_ENGLAND; league <= CL_LEAGUE_BRAZIL; ++league) {
        std::set<uint16_t> block;
        if (league == topLeague && top) {
            // The given clubs are taken as they are, my club included if it is among them. The set
            // puts them in id order, so their table places are lost.
            block.insert(top->begin(), top->end());
        } else {
            // The group is a set, so its first clubs are those with the lowest ids, not the best
            // placed. If my club is among them it is passed over and the next id moves up, which
            // still gives six candidates in a large enough league.
            for (uint16_t t :
                 GetTeamGroupSet(static_cast<TEAMGROUP_INDEX>(LeagueType2GroupIndex(static_cast<CL_TYPE>(league)))))
                if (t != m_nMyTeam && block.size() < CHAMPIONS_CANDIDATES) block.insert(t);
            SelectFixedElesSet(CHAMPIONS_BLOCK, block);
        }
        teams.insert(teams.end(), block.begin(), block.end());
    }
    return teams;
}

std::vector<uint16_t> CComposeMatchRuler::DrawLeagueCupTeams(const std::set<uint16_t>& league) {
    std::set<uint16_t> gradeB = GetTeamGroupSet(TEAMGROUP_OTHER_CLUBS), drawn;
    // The drawn clubs go into a set of their own, so none comes twice; a league of 20 then makes a
    // cup of 32.
    SelectFixedElesFromSet(GRADE_B_DRAWN, drawn, gradeB);
    std::vector<uint16_t> teams(league.begin(), league.end());
    teams.insert(teams.end(), drawn.begin(), drawn.end());
    // Until here the league's clubs stand in id order with the drawn ones behind them; the shuffle
    // mixes the two groups.
    ShuffleTeams(teams);
    return teams;
}

// --- weather ---

namespace {

// League and league-cup days by the career's league type and the week.
int LeagueWeather(int type, int w) {
    // Weeks fall into three spans: up to 16, 17 to 29, and from 30. Tests for w < 30 and w > 29
    // mark the same border.
    switch (type) {
        case CL_LEAGUE_ENGLAND:
            return w < 17 ? GetWeatherRandom(70, 25) : w < 30 ? GetWeatherRandom(50, 40) : GetWeatherRandom(60, 35);
        case CL_LEAGUE_ITALY:
            return w < 17 ? GetWeatherRandom(75, 25) : w > 29 ? GetWeatherRandom(65, 35) : GetWeatherRandom(50, 45);
        case CL_LEAGUE_FRANCE:
            return w < 17 ? GetWeatherRandom(75, 25) : w > 29 ? GetWeatherRandom(65, 35) : GetWeatherRandom(65, 30);
        case CL_LEAGUE_SPAIN: return w < 17 ? GetWeatherRandom(75, 25) : GetWeatherRandom(70, 30);
        case CL_LEAGUE_GERMANY:
        // Only the second number changes after week 16: week 20 asks with 60 and 25, week 30 with
        // 60 and 35.
        case CL_LEAGUE_PORTUGAL: return w < 17 ? GetWeatherRandom(70, 25) : GetWeatherRandom(60, w > 29 ? 35 : 25);
        case CL_LEAGUE_ARGENTINA:
            return w < 17 ? GetWeatherRandom(60, 40) : w > 29 ? GetWeatherRandom(65, 35) : GetWeatherRandom(80, 20);
        // The middle span stands alone here, and the season's start and end share one pair.
        case CL_LEAGUE_BRAZIL: return w > 16 && w < 30 ? GetWeatherRandom(70, 30) : GetWeatherRandom(60, 40);
        case CL_LEAGUE_MIXED: return w < 17 ? GetWeatherRandom(75, 25) : GetWeatherRandom(60, w > 29 ? 35 : 30);
        default: return 0;
    }
}

}  // namespace

int CComposeMatchRuler::ClubWeather(CCalendar::MATCH_TYPE type) {
    int w = m_Date.m_nWeek;
    switch (type) {
        case CCalendar::LEAGUE:
        // The league cup follows the weather of the club's league; the champions cup below uses
        // one set of numbers whatever the league.
        case CCalendar::LEAGUE_CUP: return LeagueWeather(m_nLeagueType, w);
        case CCalendar::CHAMPIONS_CUP:
            return w < 17 ? GetWeatherRandom(70, 25) : GetWeatherRandom(60, w > 29 ? 35 : 30);
        default: return 0;
    }
}

int CComposeMatchRuler::ClubDayNight(CCalendar::MATCH_TYPE type) {
    switch (type) {
        case CCalendar::LEAGUE: return GetDayNightRandom(40);
        case CCalendar::LEAGUE_CUP:
        case CCalendar::CHAMPIONS_CUP: return GetDayNightRandom(5);
        default: return 0;
    }
}

// --- the calendar view ---

std::vector<CalendarItem> CComposeMatchRuler::GetCalendarItems() {
    std::vector<CalendarItem> items;
    MatchDate date;
    // Walks a date of its own from the season's start, so the career's current date is not
    // disturbed.
    for (int i = 0; i < SEASON_DAYS; ++i, date.Next()) {
        CalendarItem item;
        CCalendar::MATCH_TYPE type = GetCalendarType(date);
        item.m_nType = static_cast<uint8_t>(type);
        // Also asked for dates without a match, so a career's GetTypeRuler must accept NO_MATCH
        // and answer null; the item then keeps its default fixture.
        IMatchRuler* ruler = GetTypeRuler(type);
        int round = GetMatchRound(date);
        if (ruler) item.m_Match = ruler->GetMyMatchResult(round);
        if (type == CCalendar::LEAGUE) {
            const std::vector<uint16_t>& opponents = GetMyOpponentList();
            // With 38 opponents, rounds 0 to 37 are filled in; a later round keeps 0xFFFF for no
            // opponent.
            if (round < static_cast<int>(opponents.size())) item.m_nOpponent = opponents[round];
        }
        item.m_bInChampionsCup = CalendarFlag(type, date);
        // A cup can be over because my team won it, so both answers are needed to call it
        // eliminated. They describe the cup as it stands now, so its earlier dates carry the mark
        // as well.
        if (ruler && (type == CCalendar::LEAGUE_CUP || type == CCalendar::CHAMPIONS_CUP || type == CCalendar::CUP))
            item.m_bEliminated = ruler->IsGameOver() && !ruler->IsWin();
        items.push_back(item);
    }
    return items;
}
