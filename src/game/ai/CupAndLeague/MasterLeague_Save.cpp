// The club career's state in its save slot, in this order: league type (byte); the date (8 raw bytes:
// int week, day byte, 3 padding bytes); my club (u16); grade-B flag, match length, difficulty (a byte
// each); budget and season (ints); ball, auto-save and the season's rated-match count (a byte each);
// the league, league-cup and champions-cup rulers (each in the ruler state form); my season lines
// (counted vector of 13-byte PlayerGoalAssist); the pending purchases (10 u16); the season records (20
// TeamSortItemEx of 48 bytes); the 20 seasons' player lines (26 PlayerGoalAssist each); then the
// career-over and in-champions-cup flags (a byte each), without which a reload could neither end the
// career nor know whether my club plays the champions cup. Integers are big-endian, records keep
// their bytes.
//
// A stored state is outside data: it is read whole and checked before it replaces what the career
// holds.
#include <set>

#include "game/ai/CupAndLeague/ChampionRuler.h"
#include "game/ai/CupAndLeague/LeagueCupRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "game/ai/CupAndLeague/MasterLeague.h"
#include "game/ai/CupAndLeague/SaveVector.h"
#include "osp/Log.h"

using namespace DataBaseFormat;

namespace {

const PlayerGoalAssist kEmptyLine;
const TeamSortItemEx kEmptyRecord;

bool ValidLines(const std::vector<PlayerGoalAssist>& lines) {
    std::set<uint16_t> seen;
    for (const PlayerGoalAssist& l : lines)
        if (l.m_nPlayerID >= PLAYER_COUNT || !seen.insert(l.m_nPlayerID).second || l.m_nScore > CMatchRuler::MAX_SCORE)
            return false;
    return true;
}

// Whether the team plays the competition's first round.
bool PlaysRound0(IMatchRuler& ruler, uint16_t team) {
    for (const MatchResult& f : ruler.GetRoundMatchResults(0))
        if (f.HasTeam(team)) return true;
    return false;
}

}  // namespace

void CMasterLeague::Save(CStream& s) {
    s.WriteByte(m_nLeagueType);
    s.Write(&m_Date, sizeof m_Date);
    s.WriteShortBE(m_nMyTeam);
    s.WriteByte(m_bGradeB ? 1 : 0);
    s.WriteByte(m_nTimeType);
    s.WriteByte(m_nDifficult);
    s.WriteInt(m_nBudget);
    s.WriteInt(m_nSeason);
    s.WriteByte(m_nBallType);
    s.WriteByte(m_bAutoSave ? 1 : 0);
    s.WriteByte(m_nRatedMatches);
    m_pLeague->Save(s);
    m_pLeagueCup->Save(s);
    m_pChampion->Save(s);
    SaveVector(s, m_SeasonLines, PlayerGoalAssist::STORED_SIZE);
    SaveVectorWithMaxLength<MAX_TODO_TRANSFERS>(s, m_TodoTransfers, static_cast<uint16_t>(NO_ID));
    SaveVectorWithMaxLength<SEASONS>(s, m_YearRecords, kEmptyRecord);
    for (const std::vector<PlayerGoalAssist>& season : m_YearPlayers)
        SaveVectorWithMaxLength<SQUAD_MAX>(s, season, kEmptyLine, PlayerGoalAssist::STORED_SIZE);
    s.WriteByte(m_bCareerOver ? 1 : 0);
    s.WriteByte(m_bInChampionsCup ? 1 : 0);
}

bool CMasterLeague::Load(CStream& s) {
    uint8_t leagueType = 0, gradeB = 0, timeType = 0, difficult = 0, ball = 0, autoSave = 0, rated = 0;
    uint8_t over = 0, inChampions = 0;
    MatchDate date;
    uint16_t myTeam = 0;
    int budget = 0, season = 0;
    std::unique_ptr<CLeagueRuler> league(new CLeagueRuler());
    std::unique_ptr<CLeagueCupRuler> cup(new CLeagueCupRuler());
    std::unique_ptr<CChampionRuler> champion(new CChampionRuler());
    champion->SetMyTeamOptional(true);
    std::vector<PlayerGoalAssist> lines;
    std::vector<uint16_t> todo;
    std::vector<TeamSortItemEx> records;
    std::vector<std::vector<PlayerGoalAssist>> years(SEASONS);
    bool read = LoadByte(s, leagueType) && LoadBytes(s, &date, sizeof date) && LoadShort(s, myTeam) &&
                LoadByte(s, gradeB) && LoadByte(s, timeType) && LoadByte(s, difficult) && LoadInt(s, budget) &&
                LoadInt(s, season) && LoadByte(s, ball) && LoadByte(s, autoSave) && LoadByte(s, rated) &&
                league->Load(s) && cup->Load(s) && champion->Load(s) &&
                LoadVector(s, lines, SQUAD_MAX, PlayerGoalAssist::STORED_SIZE) &&
                LoadVectorWithMaxLength<MAX_TODO_TRANSFERS>(s, todo, static_cast<uint16_t>(NO_ID)) &&
                LoadVectorWithMaxLength<SEASONS>(s, records, kEmptyRecord.m_nTeamID);
    for (std::vector<PlayerGoalAssist>& y : years)
        read = read && LoadVectorWithMaxLength<SQUAD_MAX>(s, y, kEmptyLine.m_nPlayerID, PlayerGoalAssist::STORED_SIZE);
    read = read && LoadByte(s, over) && LoadByte(s, inChampions);

    signed char ballType = static_cast<signed char>(ball);
    bool sound = read && leagueType >= CL_LEAGUE_ENGLAND && leagueType <= CL_LEAGUE_MIXED && myTeam < TEAM_COUNT &&
                 date.m_nWeek >= 0 && date.m_nWeek < MatchDate::WEEKS && date.m_nDay <= 1 && gradeB <= 1 &&
                 timeType < MATCHLENGTH_COUNT && difficult < MATCH_DIFFICULTY_COUNT && ballType >= -1 &&
                 ballType < CMatchRuler::BALL_COUNT && autoSave <= 1 && over <= 1 && inChampions <= 1 && season >= 0 &&
                 season < SEASONS;
    // The three competitions are my club's of this season: the league of its grade and type, the league
    // cup with all 32 clubs of both grades, the champions cup with or without my club.
    sound = sound && league->GetCLType() == leagueType && league->GetMyTeamId() == myTeam &&
            league->GetTotalRound() > 0 && league->IsLeagueB() == (gradeB == 1) &&
            league->GetTeamSorted().size() == (gradeB ? GRADE_B_TEAMS : GRADE_A_TEAMS) &&
            cup->GetMyTeamId() == myTeam && champion->GetMyTeamId() == myTeam &&
            PlaysRound0(*champion, myTeam) == (inChampions == 1);
    if (sound) {
        std::set<uint16_t> mine, all;
        for (const TeamSortItem& row : league->GetTeamSorted()) mine.insert(row.m_nTeamID);
        for (uint16_t t : cup->GetEliminationTeams()) all.insert(t);
        for (uint16_t t : mine) sound = sound && all.count(t);
    }
    // One record a season played, all of my club; pending purchases of players once each.
    sound = sound && ValidLines(lines) && static_cast<int>(records.size()) == season + 1;
    for (const TeamSortItemEx& r : records) sound = sound && r.m_nTeamID == myTeam && r.m_bGradeB <= 1;
    for (const std::vector<PlayerGoalAssist>& y : years) sound = sound && ValidLines(y);
    std::set<uint16_t> pending(todo.begin(), todo.end());
    sound = sound && pending.size() == todo.size() && (pending.empty() || *pending.rbegin() < PLAYER_COUNT);
    if (!sound) {
        AppLogException("club career state is not sound; refused");
        return false;
    }

    m_nLeagueType = leagueType;
    date.m_Padding[0] = date.m_Padding[1] = date.m_Padding[2] = 0;
    m_Date = date;
    m_nMyTeam = myTeam;
    SetGradeB(gradeB == 1);
    m_nTimeType = timeType;
    m_nDifficult = difficult;
    m_nBudget = budget;
    m_nSeason = season;
    m_nBallType = ballType;
    m_bAutoSave = autoSave == 1;
    m_nRatedMatches = rated;
    m_pLeague.swap(league);
    m_pLeagueCup.swap(cup);
    m_pChampion.swap(champion);
    m_SeasonLines.swap(lines);
    m_TodoTransfers.swap(todo);
    m_TransferResults.clear();
    m_YearRecords.swap(records);
    m_UpDownItems.clear();
    m_YearPlayers.swap(years);
    m_bCareerOver = over == 1;
    m_bInChampionsCup = inChampions == 1;
    return true;
}
