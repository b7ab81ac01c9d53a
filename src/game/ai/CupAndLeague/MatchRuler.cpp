// The ruler base: the start, the fixtures, the round cycle, computer results and the table. Players'
// lines, cards, morale and awards are in MatchRuler_Players.cpp, the stored state in MatchRuler_Save.cpp.
#include <algorithm>

#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/MatchStatisticsInfo.h"
#include "system/MathKV.h"

using DataBaseFormat::NO_ID;

// Runs one competition round by round over shared state: the rounds of fixtures, the table, the
// player lines and my squad's morale and cards. InitTeams fills that state. A round is then closed
// in a fixed order: SetCurMatchRecord settles the scores and the table, SetCurMatchStatisticsInfo
// gives the computer goals to players, and IncRound settles cards and morale and moves m_nRound
// on. The first two steps read the round at m_nRound, so they must run before IncRound. Once the
// last round is over, m_nRound equals the number of rounds, and the methods that index m_Rounds
// check for that.
CMatchRuler::CMatchRuler() {}

// --- start ---

void CMatchRuler::InitTeams(std::vector<uint16_t>& teams, uint16_t myTeam, CL_TYPE type) {
    // The type and my team are stored before the Init calls because InitPlayerList and
    // InitMyTeamEnergy read m_nMyTeam.
    m_nType = static_cast<uint8_t>(type);
    m_nMyTeam = myTeam;
    m_Rounds.clear();
    InitMatchRecords(teams);
    InitTeamSorted(teams);
    InitPlayerList(teams);
    InitMyTeamEnergy();
    m_nRound = 0;
}

void CMatchRuler::InitTeamSorted(const std::vector<uint16_t>& teams) {
    m_Table.clear();
    for (uint16_t t : teams) m_Table.push_back(TeamSortItem(t));
}

void CMatchRuler::InitPlayerList(const std::vector<uint16_t>& teams) {
    ClearPlayerList();
    for (uint16_t t : teams)
        for (uint16_t id : GetSquad(t))
            if (id != NO_ID) AddPlayer(id);
    // My team takes part even where the list holds only its opponents (friendlies).
    for (uint16_t id : GetSquad(m_nMyTeam))
        if (id != NO_ID) AddPlayer(id);
}

// The FindLine check keeps one line per player, so my team's second pass in InitPlayerList adds
// nothing when the list already held it.
void CMatchRuler::AddPlayer(uint16_t id) {
    if (id != NO_ID && !FindLine(id)) m_Players.push_back(PlayerGoalAssist(id));
}

void CMatchRuler::SortPlayerList() {
    std::sort(m_Players.begin(), m_Players.end(),
              [](const PlayerGoalAssist& a, const PlayerGoalAssist& b) { return a.m_nPlayerID < b.m_nPlayerID; });
}

void CMatchRuler::InitMyTeamEnergy() {
    m_MyMorale.clear();
    m_MyCards.clear();
    for (uint16_t id : GetSquad(m_nMyTeam)) {
        if (id == NO_ID) continue;
        m_MyMorale.push_back(MoraleEnergy(id));
        m_MyCards.push_back(PlayerCardsInjuryInfo(id));
    }
    for (MoraleEnergy& m : m_MyMorale) m.m_nMorale = static_cast<uint8_t>(MathKV::Random(0, MoraleEnergy::MORALE_MAX));
}

// --- the store's database ---

std::vector<uint16_t> CMatchRuler::GetSquad(uint16_t team) {
    // The result has SQUAD_SLOTS entries even without a store, all NO_ID then, so callers can
    // index slots without checking the size.
    std::vector<uint16_t> squad(DataBaseFormat::SQUAD_SLOTS, NO_ID);
    if (CTournament* store = CTournament::GetTournament())
        for (int s = 0; s < DataBaseFormat::SQUAD_SLOTS; ++s) squad[s] = store->GetTeamMemberIndex(team, s);
    return squad;
}

// Positive when the home team is the stronger, which is the sign GetWinByDiff expects.
signed char CMatchRuler::AbilityDiff(uint16_t home, uint16_t away) {
    return static_cast<signed char>(CDataBase::GetTeamAbility(home) - CDataBase::GetTeamAbility(away));
}

// --- fixtures ---

IMatchRuler::Round CMatchRuler::GetCurRoundMatchResults() {
    // Once the last round is over the current round is the round count: show the last one.
    if (m_Rounds.empty()) return Round();
    // With 6 rounds played out m_nRound is 6 and index 5 is returned. The empty check above must
    // come first, since size() - 1 would wrap around on an empty list.
    return m_Rounds[std::min<size_t>(m_nRound, m_Rounds.size() - 1)];
}

IMatchRuler::Round CMatchRuler::GetLastRoundMatchResults() {
    return m_nRound == 0 ? Round() : GetRoundMatchResults(m_nRound - 1);
}

IMatchRuler::Round CMatchRuler::GetRoundMatchResults(int round) {
    return round >= 0 && round < static_cast<int>(m_Rounds.size()) ? m_Rounds[round] : Round();
}

IMatchRuler::Round CMatchRuler::GetMyResults() {
    Round mine;
    // Stops before the current round, so a score already entered there shows up only after
    // IncRound.
    for (int r = 0; r < m_nRound && r < static_cast<int>(m_Rounds.size()); ++r)
        for (const MatchResult& f : m_Rounds[r])
            if (f.HasTeam(m_nMyTeam)) mine.push_back(f);
    return mine;
}

// Returns the index of my fixture in the round, or -1 when the round is out of range or my team
// sits it out. HasTeam rejects 0xFFFF, so an unset m_nMyTeam matches no half-filled fixture.
int CMatchRuler::FindMyFixture(int round) const {
    if (round < 0 || round >= static_cast<int>(m_Rounds.size())) return -1;
    for (size_t i = 0; i < m_Rounds[round].size(); ++i)
        if (m_Rounds[round][i].HasTeam(m_nMyTeam)) return static_cast<int>(i);
    return -1;
}

// Points into m_Rounds, so it must not be kept across a change to the list of rounds. Null when my
// team has no fixture in the current round or the last round is over.
MatchResult* CMatchRuler::GetMyMatch() {
    int i = FindMyFixture(m_nRound);
    return i < 0 ? nullptr : &m_Rounds[m_nRound][i];
}

int CMatchRuler::GetCurMatch() {
    const MatchResult* f = GetMyMatch();
    // The home team goes in the low 16 bits and the away team in the high 16: home 5 and away 9
    // give 9 * 65536 + 5 = 589829. A fixture of mine cannot equal -1, which would need both halves
    // to be 0xFFFF.
    return f ? static_cast<int>(f->m_nHomeTeam | (static_cast<unsigned>(f->m_nAwayTeam) << 16)) : -1;
}

int CMatchRuler::GetCurHomeSwapMatch() {
    const MatchResult* f = GetMyMatch();
    if (!f) return -1;
    uint16_t other = f->m_nHomeTeam == m_nMyTeam ? f->m_nAwayTeam : f->m_nHomeTeam;
    // Same packing as GetCurMatch, but with my team in the low half whichever side it plays on.
    return static_cast<int>(m_nMyTeam | (static_cast<unsigned>(other) << 16));
}

bool CMatchRuler::IsHomeTeam() {
    const MatchResult* f = GetMyMatch();
    return f && f->m_nHomeTeam == m_nMyTeam;
}

MatchResult CMatchRuler::GetMyMatchResult(int round) {
    int i = FindMyFixture(round);
    return i < 0 ? MatchResult() : m_Rounds[round][i];
}

int CMatchRuler::GetLastMyMatchResult() const {
    // The round being closed: IncRound asks before the round moves on.
    int i = FindMyFixture(m_nRound);
    // No fixture or an unplayed one counts as a draw, so IncRound moves morale as after a draw.
    if (i < 0) return MATCH_DRAW;
    const MatchResult& f = m_Rounds[m_nRound][i];
    if (!f.IsEnd()) return MATCH_DRAW;
    uint16_t winner = f.WinTeamId();
    // WinTeamId gives 0xFFFF for a level score, the same value as NO_ID here.
    if (winner == NO_ID) return MATCH_DRAW;
    return winner == m_nMyTeam ? MATCH_WIN : MATCH_LOSE;
}

void CMatchRuler::GetCPUTeams(std::set<uint16_t>& teams) const {
    teams.clear();
    if (m_nRound < 0 || m_nRound >= static_cast<int>(m_Rounds.size())) return;
    for (const MatchResult& f : m_Rounds[m_nRound]) {
        // Skips the whole fixture, so my opponent of this round is left out too.
        if (f.HasTeam(m_nMyTeam)) continue;
        if (f.m_nHomeTeam != NO_ID) teams.insert(f.m_nHomeTeam);
        if (f.m_nAwayTeam != NO_ID) teams.insert(f.m_nAwayTeam);
    }
}

std::vector<std::vector<uint8_t>> CMatchRuler::GetEliminationTree() { return std::vector<std::vector<uint8_t>>(32); }

// --- the round cycle ---

void CMatchRuler::GotoNextRound() {
    if (m_nRound >= static_cast<int>(m_Rounds.size())) return;
    // Scores must be settled before the statistics, which hand out goals from them.
    SetCurMatchRecord();
    SetCurMatchStatisticsInfo();
    IncRound();
}

void CMatchRuler::IncRound() {
    if (m_nRound >= static_cast<int>(m_Rounds.size())) return;
    CalcYellowCards();
    // The base GroupEndRound answers -1, which no round equals, so this happens only in a ruler
    // that names its last group round. Cards are then wiped once, as that round closes.
    if (GroupEndRound() == m_nRound) {
        ClearLastRedYellowCards(true);
        ClearMyCardsInjuryInfos();
    }
    // Must be read before m_nRound moves on, since GetLastMyMatchResult looks at the current
    // round.
    MATCH_RESULT outcome = static_cast<MATCH_RESULT>(GetLastMyMatchResult());
    for (MoraleEnergy& m : m_MyMorale) m.m_nMorale = static_cast<uint8_t>(GetMorale(m.m_nMorale, outcome));
    ++m_nRound;
}

void CMatchRuler::SetCurMatchRecord(const MatchResult& result) {
    // The score has to be in the fixture first; otherwise the loop in SetCurMatchRecord would draw
    // a random one for it.
    PutMyResult(result);
    SetCurMatchRecord();
}

void CMatchRuler::PutMyResult(const MatchResult& result) {
    if (MatchResult* f = GetMyMatch()) {
        // The fixture keeps its teams; the goals go to the side that scored them.
        if (result.m_nHomeTeam == f->m_nAwayTeam && result.m_nAwayTeam == f->m_nHomeTeam) {
            // A result reported with the sides reversed is turned round: 9 against 5 ending 3-1 is
            // stored in the fixture 5 against 9 as 1-3.
            f->m_nHomeScore = result.m_nAwayScore;
            f->m_nAwayScore = result.m_nHomeScore;
        } else {
            f->m_nHomeScore = result.m_nHomeScore;
            f->m_nAwayScore = result.m_nAwayScore;
        }
    }
}

void CMatchRuler::SetCurMatchRecord() {
    if (m_nRound >= static_cast<int>(m_Rounds.size())) return;
    Round& round = m_Rounds[m_nRound];
    // Only my own fixture keeps scores it already has. The others are drawn anew on every call, so
    // a second call in the same round would change their results.
    for (size_t i = 0; i < round.size(); ++i)
        if (!round[i].HasTeam(m_nMyTeam) || round[i].m_nHomeScore == NO_ID || round[i].m_nAwayScore == NO_ID)
            SetRandomMatchResult(static_cast<int>(i));
    // Counting needs the scores drawn above, and the sort needs the counted points. The next
    // fixtures are set only after that, from a table in its final order.
    CalcMatchScore(static_cast<unsigned>(m_nRound));
    SortTeamScore();
    SetNextMatchList();
    ClearLastRedYellowCards(false);
    SetRedYellowCards();
}

void CMatchRuler::SetCurMatchStatisticsInfo() {
    if (m_nRound >= static_cast<int>(m_Rounds.size())) return;
    SortPlayerList();
    for (const MatchResult& f : m_Rounds[m_nRound]) {
        // My fixture's goals are credited from the MatchStatisticsInfo overload instead. The IsEnd
        // check also keeps an unset score of 0xFFFF from being looped over as 65535 goals.
        if (f.HasTeam(m_nMyTeam) || !f.IsEnd()) continue;
        for (int g = 0; g < f.m_nHomeScore; ++g) AddComputerGoal(f.m_nHomeTeam);
        for (int g = 0; g < f.m_nAwayScore; ++g) AddComputerGoal(f.m_nAwayTeam);
    }
}

void CMatchRuler::AddComputerGoal(uint16_t team) {
    uint16_t scorer = GetGoalPlayer(team);
    AddPlayerGoal(scorer);
    AddPlayerAssist(GetAssistPlayer(team, scorer));
}

void CMatchRuler::SetCurMatchStatisticsInfo(const MatchStatisticsInfo& info) {
    // Computer goals first, then the recorded goals of my match; the two sets do not overlap
    // because the call skips my fixture.
    SetCurMatchStatisticsInfo();
    for (const std::vector<_GoalRecord>* side : {&info.m_HomeGoals, &info.m_AwayGoals})
        for (const _GoalRecord& g : *side) {
            AddPlayerGoal(g.m_nScorer);
            AddPlayerAssist(g.m_nAssister);
        }
}

// --- computer results ---

int CMatchRuler::GetWinByDiff(signed char diff) {
    int d = diff, home, draw;
    if (d >= 17) {
        home = draw = 80;
    } else if (d <= -17) {
        home = draw = 0;
    } else if (d >= 11) {
        // From 11 up the away win is gone and only the draw shrinks: 17 in 80 at 11, 2 in 80 at
        // 16, none from 17.
        home = 3 * d + 30;
        draw = 80;
    } else if (d <= -11) {
        home = 0;
        // The mirror image for a weaker home team: no home win, and a draw share of 17 at -11
        // falling to 2 at -16.
        draw = 3 * d + 50;
    } else {
        home = 3 * d + 30;
        draw = home + 20;
    }
    int x = MathKV::Random(79);
    return x < home ? MatchResult::HOME_WIN : x < draw ? MatchResult::DRAW : MatchResult::AWAY_WIN;
}

// Goals of the losing side, or of both sides in a draw. Of the numbers 0 to 174, 80 give 0, 80
// give 1, 10 give 2, 4 give 3 and one gives 4.
int CMatchRuler::GetLoseGoal() {
    int x = MathKV::Random(174);
    return x < 80 ? 0 : x < 160 ? 1 : x < 170 ? 2 : x < 174 ? 3 : 4;
}

// The winner's margin, at least 1 so that a decided outcome cannot end level. Margins of 1 and 2
// take 80 numbers each out of 200.
int CMatchRuler::GetAdditionScore() {
    int x = MathKV::Random(199);
    return x < 80 ? 1 : x < 160 ? 2 : x < 180 ? 3 : x < 190 ? 4 : x < 194 ? 5 : x < 197 ? 6 : x < 199 ? 7 : 8;
}

void CMatchRuler::GetRandomResult(signed char diff, MatchResult& result) {
    int outcome = GetWinByDiff(diff);
    int base = GetLoseGoal();
    int extra = GetAdditionScore();
    // Both sides start level and the winner alone gets the margin: an away win with base 1 and
    // extra 2 ends 1-3. In a draw the margin is drawn but not used.
    result.m_nHomeScore = result.m_nAwayScore = static_cast<uint16_t>(base);
    if (outcome == MatchResult::HOME_WIN) result.m_nHomeScore = static_cast<uint16_t>(base + extra);
    if (outcome == MatchResult::AWAY_WIN) result.m_nAwayScore = static_cast<uint16_t>(base + extra);
}

void CMatchRuler::SetRandomMatchResult(int fixture) {
    if (m_nRound >= static_cast<int>(m_Rounds.size()) || fixture < 0 ||
        fixture >= static_cast<int>(m_Rounds[m_nRound].size()))
        return;
    MatchResult& f = m_Rounds[m_nRound][fixture];
    // A fixture whose teams are not known yet is not played.
    if (f.m_nHomeTeam == NO_ID || f.m_nAwayTeam == NO_ID) return;
    GetRandomResult(AbilityDiff(f.m_nHomeTeam, f.m_nAwayTeam), f);
}

// Picks a position group first (40 attack, 30 midfield, 30 defence in 100), then one of its
// players in slots 1 to 10. Passing NO_ID as leftOut excludes nobody. There is no fallback to
// another group, so an empty one yields NO_ID.
uint16_t CMatchRuler::DrawGoalPlayer(uint16_t team, uint16_t leftOut) {
    std::vector<uint16_t> squad = GetSquad(team);
    int x = MathKV::Random(99);
    // Attack, midfield, else defence: the last share reads the defenders, since a goalkeeper never
    // stands in slots 1 to 10 and such a goal would have no scorer.
    int mask = x < 40 ? 0x3C00 : x < 70 ? 0x3C0 : 0x403E;
    std::vector<uint16_t> candidates;
    for (int s = 1; s <= 10; ++s) {
        uint16_t id = squad[s];
        if (id == NO_ID || id == leftOut) continue;
        int group = CTournament::GetBasePosFlagFromDetailPos(CDataBase::GetPlayerInfo(id)->m_Record.GetPosFlags());
        if (group & mask) candidates.push_back(id);
    }
    if (candidates.empty()) return NO_ID;
    if (candidates.size() == 1) return candidates[0];
    return candidates[MathKV::Random(static_cast<int>(candidates.size()) - 1)];
}

// --- the table ---

TeamSortItem* CMatchRuler::FindRow(uint16_t team) {
    for (TeamSortItem& row : m_Table)
        if (row.m_nTeamID == team) return &row;
    return nullptr;
}

// Adds to the rows and never takes back, so each fixture must be counted once. A 2-1 home win
// gives the home row 3 points and goals 2 for, 1 against; the away row gets a loss and goals 1
// for, 2 against.
void CMatchRuler::CountFixture(const MatchResult& f, TeamSortItem* home, TeamSortItem* away, bool countDraws) {
    if (!f.IsEnd()) return;
    int outcome = f.IsWinDrawLose();
    for (int side = 0; side < 2; ++side) {
        TeamSortItem* row = side == 0 ? home : away;
        if (!row) continue;
        int mine = side == 0 ? MatchResult::HOME_WIN : MatchResult::AWAY_WIN;
        row->m_nGoals = static_cast<uint16_t>(row->m_nGoals + (side == 0 ? f.m_nHomeScore : f.m_nAwayScore));
        row->m_nLoseGoals = static_cast<uint16_t>(row->m_nLoseGoals + (side == 0 ? f.m_nAwayScore : f.m_nHomeScore));
        if (outcome == MatchResult::DRAW) {
            // The goals above are already added, so a level fixture leaves its goals but no game
            // or point.
            if (!countDraws) continue;
            row->m_nDraw++;
            row->m_nPoints += 1;
        } else if (outcome == mine) {
            row->m_nWin++;
            row->m_nPoints += 3;
        } else {
            row->m_nLose++;
        }
    }
}

// Each key decides only when all earlier ones are equal. A row compared with itself gives false,
// as std::sort requires.
bool CMatchRuler::TableOrder(const TeamSortItem& a, const TeamSortItem& b) {
    if (a.m_nPoints != b.m_nPoints) return a.m_nPoints > b.m_nPoints;
    if (a.pureGoals() != b.pureGoals()) return a.pureGoals() > b.pureGoals();
    if (a.m_nGoals != b.m_nGoals) return a.m_nGoals > b.m_nGoals;
    if (a.m_nWin != b.m_nWin) return a.m_nWin > b.m_nWin;
    if (a.m_nDraw != b.m_nDraw) return a.m_nDraw > b.m_nDraw;
    if (a.m_nLose != b.m_nLose) return a.m_nLose < b.m_nLose;
    // Rows equal on every key keep a fixed order by team id, so saves and replays repeat.
    return a.m_nTeamID < b.m_nTeamID;
}

void CMatchRuler::SortTeamScore() { std::sort(m_Table.begin(), m_Table.end(), TableOrder); }

// The rank counts from 0, and -1 means the team has no row. Asking for it re-sorts m_Table, so row
// pointers taken earlier no longer hold.
int CMatchRuler::GetTeamRanking(uint16_t team) {
    SortTeamScore();
    for (size_t i = 0; i < m_Table.size(); ++i)
        if (m_Table[i].m_nTeamID == team) return static_cast<int>(i);
    return -1;
}

TeamSortItem CMatchRuler::GetMyTeamItem() {
    const TeamSortItem* row = FindRow(m_nMyTeam);
    // Hands out the spare row when my team is not in the table.
    return row ? *row : m_SpareRow;
}
