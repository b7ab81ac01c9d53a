/*
 * Runs a cup of national teams from the draw to the awards. InitTeams draws the teams for the type
 * and passes them to the base ruler, and InitMatchRecords lays a team list out as the rounds that
 * the other methods read. SetNextMatchList reads round m_nRound and writes the one after it, so it
 * needs the results in and m_nRound not yet moved on. The last round of a seven-round cup can be a
 * final or a third-place match, told apart by who lost the semi-finals.
 */
#include "game/ai/CupAndLeague/CupRuler.h"

#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"

using DataBaseFormat::NO_ID;

namespace {

// These values index kWorldCupRegions, picks and next, so the rows of kWorldCupRegions must keep
// this order.
enum REGION { EUROPE, ASIA, AMERICA, AFRICA, REGIONS };

// The picks of a region must equal its places in kWorldCupSeeding: Asia has 3 in the second row
// and 2 in the third, 5 in all.
struct RegionPicks {
    TEAMGROUP_INDEX m_nGroup;
    int m_nPicks;
};
// clang-format off
const RegionPicks kWorldCupRegions[REGIONS] = {
    {TEAMGROUP_EUROPE, 14}, {TEAMGROUP_ASIA, 5}, {TEAMGROUP_AMERICA, 8}, {TEAMGROUP_AFRICA, 5},
};
// The region that fills slot s (rows) of groups 1 to 8 (columns) of the world cup.
const uint8_t kWorldCupSeeding[4][8] = {
    {AMERICA, AMERICA, AMERICA, AMERICA, AMERICA, AMERICA, AMERICA, AMERICA},
    {AFRICA,  AFRICA,  AFRICA,  AFRICA,  AFRICA,  ASIA,    ASIA,    ASIA},
    {ASIA,    ASIA,    EUROPE,  EUROPE,  EUROPE,  EUROPE,  EUROPE,  EUROPE},
    {EUROPE,  EUROPE,  EUROPE,  EUROPE,  EUROPE,  EUROPE,  EUROPE,  EUROPE},
};
// The group rounds: group g's teams t0 to t3 play fixtures 2g and 2g + 1 (home team first).
const uint8_t kGroupRounds[CCupRuler::GROUP_ROUNDS][2][2] = {
    {{0, 1}, {2, 3}},
    {{3, 0}, {2, 1}},
    {{0, 2}, {1, 3}},
};
// clang-format on

enum { GROUP_SIZE = 4, GROUPS = 8 };

// n teams of the group, my team among them when it is of the group (and never twice), in id order.
std::vector<uint16_t> DrawFromGroup(TEAMGROUP_INDEX group, int n, uint16_t myTeam) {
    // My team moves from the pool to the picks before the draw, so it takes one of the n places. A
    // team of another group is not in the pool and changes nothing.
    std::set<uint16_t> from = GetTeamGroupSet(group), picks;
    if (from.erase(myTeam)) picks.insert(myTeam);
    SelectFixedElesFromSet(n, picks, from);
    return std::vector<uint16_t>(picks.begin(), picks.end());
}

std::vector<uint16_t> Shuffled(std::vector<uint16_t> teams) {
    ShuffleTeams(teams);
    return teams;
}

}  // namespace

// --- the teams ---

std::vector<uint16_t> CCupRuler::GetWorldCupTeams(uint16_t myTeam) {
    std::vector<uint16_t> picks[REGIONS];
    for (int k = 0; k < REGIONS; ++k)
        picks[k] = DrawFromGroup(kWorldCupRegions[k].m_nGroup, kWorldCupRegions[k].m_nPicks, myTeam);
    // The draws come in id order; unshuffled, the lower ids of a region would land in its first
    // places.
    for (std::vector<uint16_t>& p : picks) ShuffleTeams(p);
    std::vector<uint16_t> teams(GROUPS * GROUP_SIZE, NO_ID);
    // Counts the picks used per region. Asia fills slot 1 of g = 5, 6 and 7 (teams[21], [25] and
    // [29]) with picks 0 to 2, then slot 2 of g = 0 and 1 with picks 3 and 4.
    size_t next[REGIONS] = {};
    for (int slot = 0; slot < GROUP_SIZE; ++slot)
        for (int g = 0; g < GROUPS; ++g) {
            int region = kWorldCupSeeding[slot][g];
            // A region with too few picks leaves NO_ID in its remaining places.
            if (next[region] < picks[region].size()) teams[g * GROUP_SIZE + slot] = picks[region][next[region]++];
        }
    // Slot 0 is American in each group so far. Shuffling inside the group frees the fixtures of
    // kGroupRounds from the seeding order without moving a team to another group.
    for (int g = 0; g < GROUPS; ++g) {
        std::vector<uint16_t> group(teams.begin() + g * GROUP_SIZE, teams.begin() + (g + 1) * GROUP_SIZE);
        ShuffleTeams(group);
        std::copy(group.begin(), group.end(), teams.begin() + g * GROUP_SIZE);
    }
    return teams;
}

std::vector<uint16_t> CCupRuler::GetEuropeCupTeamIds(uint16_t myTeam) {
    return Shuffled(DrawFromGroup(TEAMGROUP_EUROPE, EUROPE_CUP_TEAMS, myTeam));
}

std::vector<uint16_t> CCupRuler::GetAsiaCupTeamIds(uint16_t myTeam) {
    return Shuffled(DrawFromGroup(TEAMGROUP_ASIA, REGION_CUP_TEAMS, myTeam));
}

std::vector<uint16_t> CCupRuler::GetAmericaCupTeamIds(uint16_t myTeam) {
    return Shuffled(DrawFromGroup(TEAMGROUP_AMERICA, REGION_CUP_TEAMS, myTeam));
}

std::vector<uint16_t> CCupRuler::GetAfricaCupTeamIds(uint16_t myTeam) {
    return Shuffled(DrawFromGroup(TEAMGROUP_AFRICA, REGION_CUP_TEAMS, myTeam));
}

void CCupRuler::InitTeams(uint16_t myTeam, CL_TYPE type) {
    std::vector<uint16_t> teams;
    switch (type) {
        case CL_WORLD_CUP: teams = GetWorldCupTeams(myTeam); break;
        case CL_EUROPE_CUP: teams = GetEuropeCupTeamIds(myTeam); break;
        case CL_ASIA_CUP: teams = GetAsiaCupTeamIds(myTeam); break;
        case CL_AMERICA_CUP: teams = GetAmericaCupTeamIds(myTeam); break;
        case CL_AFRICA_CUP: teams = GetAfricaCupTeamIds(myTeam); break;
        default: break;
    }
    InitTeams(teams, myTeam, type);
    if (type == CL_WORLD_CUP) SetBallType(WORLD_CUP_BALL);
}

// --- fixtures ---

void CCupRuler::InitMatchRecords(std::vector<uint16_t>& teams) {
    m_Rounds.clear();
    size_t n = teams.size();
    // 32 teams make three rounds of 16 fixtures, then 8, 4, 2 and 1: seven rounds. 16 teams make
    // six. HasGroups relies on these counts, as a bare bracket of up to 8 teams has at most three.
    // Other team counts leave no rounds.
    if (n == WORLD_CUP_TEAMS || n == EUROPE_CUP_TEAMS) {
        for (const auto& pattern : kGroupRounds) {
            Round round;
            // The loop order fixes the fixture numbers: in the second round g = 3 adds team 15
            // against 12 and 14 against 13 as fixtures 6 and 7.
            for (size_t g = 0; g < n / GROUP_SIZE; ++g)
                for (const auto& pair : pattern)
                    round.push_back(MatchResult(teams[g * GROUP_SIZE + pair[0]], teams[g * GROUP_SIZE + pair[1]]));
            m_Rounds.push_back(round);
        }
        AddKnockOutRounds(static_cast<int>(n / 4));
    } else if (n == 2 || n == 4 || n == REGION_CUP_TEAMS) {
        // A bracket only halves down to a final from a power of two.
        AddPairedRound(teams);
        AddKnockOutRounds(static_cast<int>(n / 4));
    }
}

// Cups with groups turn to knock-out when m_nRound reaches 3. A type not listed is judged by its
// current round, where 8 fixtures or fewer count as knock-out.
bool CCupRuler::IsElimination() {
    switch (m_nType) {
        case CL_ASIA_CUP:
        case CL_AMERICA_CUP:
        case CL_AFRICA_CUP: return true;
        case CL_WORLD_CUP:
        case CL_CHAMPIONS_CUP:
        case CL_EUROPE_CUP: return m_nRound >= GROUP_ROUNDS;
        default: return GetCurRoundMatchResults().size() <= 8;
    }
}

// Depends on the order of the CL_TYPE values: those up to CL_EUROPE_CUP have a group stage.
int CCupRuler::GroupEndRound() { return m_nType <= CL_EUROPE_CUP ? GROUP_END : -1; }

void CCupRuler::SetNextMatchList() {
    int r = m_nRound;
    if (r < 0 || r + 1 >= static_cast<int>(m_Rounds.size())) return;
    if (HasGroups() && r < GROUP_END) return;
    if (HasGroups() && r == GROUP_END) {
        DrawRoundFromGroups(GROUP_ROUNDS);
        return;
    }
    int mine = FindMyFixture(r);
    // When my team went out before the semi-finals, mine is negative and the last round becomes an
    // ordinary final through AdvanceWinners.
    if (PlaysThirdPlace() && r == SEMI_FINAL && mine >= 0) {
        if (m_Rounds[r][mine].WinTeamId() != m_nMyTeam) {
            // My team lost its semi-final: the last round is the match of the two losers.
            m_bReachFinal = 0;
            MatchResult& match = m_Rounds[r + 1][0];
            for (size_t i = 0; i < 2 && i < m_Rounds[r].size(); ++i) {
                const MatchResult& semi = m_Rounds[r][i];
                // A semi-final that has not ended gives no loser, and its side of the match keeps
                // what it held.
                uint16_t loser = semi.IsEnd() ? semi.LoseTeamId() : static_cast<uint16_t>(NO_ID);
                if (loser != NO_ID) (i == 0 ? match.m_nHomeTeam : match.m_nAwayTeam) = loser;
            }
            // Going on to AdvanceWinners would put the semi-final winners into this same fixture.
            return;
        }
        m_bReachFinal = 1;
    }
    AdvanceWinners(r);
}

// --- table and standing ---

void CCupRuler::CalcMatchScore(unsigned round) {
    // A negative round converts to a huge unsigned value and is turned away here as well.
    if (round >= m_Rounds.size()) return;
    for (const MatchResult& f : m_Rounds[round]) CountResult(f);
}

void CCupRuler::SortTeamScore() {
    if (HasGroups() && m_nRound <= GROUP_END)
        SortGroupRows();
    else
        CMatchRuler::SortTeamScore();
}

int CCupRuler::GetRankingRound(uint16_t team) {
    // In a seven-round cup the winner gets 7, the loser of the final 6 and a losing semi-finalist
    // 5.
    if (team == m_nMyTeam && IsWin()) return GetTotalRound();
    if (IsGrouped()) {
        int place = GetTeamRanking(team);
        return place < 0 ? -1 : place + 1;
    }
    int last = LastRoundWithFixture(team);
    // The match for third place is no final: its teams went as far as the semi-finals.
    return last == LAST_ROUND_OF_32 && HoldsThirdPlaceMatch() ? static_cast<int>(SEMI_FINAL) : last;
}

bool CCupRuler::HoldsThirdPlaceMatch() const {
    if (!PlaysThirdPlace()) return false;
    const MatchResult& match = m_Rounds[LAST_ROUND_OF_32][0];
    // Both teams must have lost an ended semi-final. A final holds the two winners, so it fails at
    // its first team.
    for (uint16_t team : {match.m_nHomeTeam, match.m_nAwayTeam}) {
        if (team == NO_ID) return false;
        bool lostSemi = false;
        for (const MatchResult& semi : m_Rounds[SEMI_FINAL])
            lostSemi = lostSemi || (semi.IsEnd() && semi.HasTeam(team) && semi.LoseTeamId() == team);
        if (!lostSemi) return false;
    }
    return true;
}

std::vector<SeasonResultInfo> CCupRuler::GetResultInfos() {
    if (!PlaysThirdPlace()) return CMatchRuler::GetResultInfos();
    std::vector<SeasonResultInfo> results;
    SeasonResultInfo r;
    r.m_nType = m_nType;
    r.m_nTeamID = m_nMyTeam;
    if (IsWin() || WonThirdPlace()) {
        r.m_nKind = IsWin() ? m_nType : static_cast<uint8_t>(SeasonResultInfo::KIND_THIRD_PLACE);
        results.push_back(r);
    }
    uint16_t winner = LastFixtureWinner();
    // My team also stands in the last fixture after losing a third-place match; m_bReachFinal is 0
    // then, which keeps it from counting as runner-up.
    if (m_nRound >= static_cast<int>(m_Rounds.size()) && m_bReachFinal && winner != NO_ID && winner != m_nMyTeam &&
        m_Rounds.back()[0].HasTeam(m_nMyTeam)) {
        r.m_nKind = SeasonResultInfo::KIND_RUNNER_UP;
        results.push_back(r);
    }
    AddAwardResults(results);
    return results;
}

// --- the bracket ---

std::vector<uint16_t> CCupRuler::GetEliminationTeams() {
    std::vector<uint16_t> teams;
    size_t first = static_cast<size_t>(FirstKnockOutRound());
    if (first < m_Rounds.size())
        for (const MatchResult& f : m_Rounds[first]) teams.insert(teams.end(), {f.m_nHomeTeam, f.m_nAwayTeam});
    return teams;
}

std::vector<std::vector<uint8_t>> CCupRuler::GetEliminationTree() {
    std::vector<std::vector<uint8_t>> tree;
    // Eight teams give rows of 8, 4 and 2 flags before the closing single flag.
    for (int r = FirstKnockOutRound(); r < static_cast<int>(m_Rounds.size()); ++r) tree.push_back(AdvanceFlags(r));
    tree.push_back({static_cast<uint8_t>(LastFixtureWinner() != NO_ID)});
    return tree;
}

// --- weather ---

int CCupRuler::GetWeather() {
    int r = m_nRound;
    switch (m_nType) {
        case CL_WORLD_CUP: return GetWeatherRandom(80, 20);
        // Rounds 0 to 3 pass 70 and 25, rounds 4 to 7 pass 60 and 30, later ones 60 and 35.
        case CL_CHAMPIONS_CUP: return r < 4 ? GetWeatherRandom(70, 25) : GetWeatherRandom(60, r > 7 ? 35 : 30);
        case CL_EUROPE_CUP: return GetWeatherRandom(70, 30);
        case CL_ASIA_CUP: return GetWeatherRandom(95, 5);
        case CL_AMERICA_CUP: return GetWeatherRandom(60, 40);
        case CL_AFRICA_CUP: return GetWeatherRandom(90, 10);
        default: return 0;
    }
}

int CCupRuler::GetDayNight() {
    switch (m_nType) {
        case CL_WORLD_CUP: return GetDayNightRandom(65);
        case CL_CHAMPIONS_CUP: return GetDayNightRandom(5);
        case CL_AMERICA_CUP: return GetDayNightRandom(40);
        case CL_EUROPE_CUP:
        case CL_ASIA_CUP:
        case CL_AFRICA_CUP: return GetDayNightRandom(50);
        default: return 0;
    }
}

// --- a stored state ---

bool CCupRuler::IsSoundState() const {
    size_t n = m_Table.size();
    if (n == WORLD_CUP_TEAMS || n == EUROPE_CUP_TEAMS) {
        // The size test comes first because the loop below reads rounds 0 to 2. For 32 teams the
        // group rounds need 16 fixtures each and the knock-out part starts with 8.
        if (m_Rounds.size() <= GROUP_ROUNDS || !IsKnockOutShape(GROUP_ROUNDS, n / 4)) return false;
        for (int r = 0; r < GROUP_ROUNDS; ++r)
            if (m_Rounds[r].size() != n / 2) return false;
        return IsSoundBracket(GROUP_ROUNDS);
    }
    if (n == 2 || n == 4 || n == REGION_CUP_TEAMS) return IsKnockOutShape(0, n / 2) && IsSoundBracket(0);
    return false;
}

void CCupRuler::OnLoaded() {
    // Set when my team won its semi-final of a seven-round cup.
    m_bReachFinal = 0;
    if (m_Rounds.size() != LAST_ROUND_OF_32 + 1) return;
    // A semi-final still to be played leaves the flag 0; SetNextMatchList sets it when the cup
    // moves on.
    int mine = FindMyFixture(SEMI_FINAL);
    if (mine >= 0 && m_Rounds[SEMI_FINAL][mine].IsEnd() && m_Rounds[SEMI_FINAL][mine].WinTeamId() == m_nMyTeam)
        m_bReachFinal = 1;
}
