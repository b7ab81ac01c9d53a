// The ruler base: players' lines (goals, assists, ratings), cards and bans, the user's squad morale and
// carry-over, awards and transfers during a competition.
#include <algorithm>

#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"
#include "system/MathKV.h"

using DataBaseFormat::NO_ID;
using DataBaseFormat::SQUAD_SLOTS;

// --- lines ---

PlayerGoalAssist* CMatchRuler::FindLine(uint16_t id) {
    // By id whatever the order of the list: a line added after the start stands at its end.
    for (PlayerGoalAssist& line : m_Players)
        if (line.m_nPlayerID == id) return &line;
    return nullptr;
}

// The cast only lets both versions share one search; FindLine changes nothing, and the pointer
// goes out as const.
const PlayerGoalAssist* CMatchRuler::FindPlayer(uint16_t id) const {
    return const_cast<CMatchRuler*>(this)->FindLine(id);
}

// Creates the line on first use. The push_back may move the whole list, so a reference from an
// earlier call must not be kept across a call that can add a line.
PlayerGoalAssist& CMatchRuler::LineOf(uint16_t id) {
    if (PlayerGoalAssist* line = FindLine(id)) return *line;
    m_Players.push_back(PlayerGoalAssist(id));
    return m_Players.back();
}

void CMatchRuler::AddPlayerGoal(uint16_t id) {
    if (id == NO_ID) return;
    PlayerGoalAssist& line = LineOf(id);
    line.m_nGoals = static_cast<uint16_t>(line.m_nGoals + 1);
    // The rating is a running mean in which the old value weighs as many times as rounds have gone
    // by. In round 3, a draw of 760 on a rating of 640 gives (760 + 1920) / 4 = 670. In round 0
    // the old rating drops out altogether.
    unsigned x = static_cast<unsigned>(MathKV::Random(700, 800)), round = static_cast<unsigned>(m_nRound);
    line.m_nScore = static_cast<uint16_t>((x + line.m_nScore * round) / (round + 1));
}

void CMatchRuler::AddPlayerAssist(uint16_t id) {
    if (id == NO_ID) return;
    PlayerGoalAssist& line = LineOf(id);
    line.m_nAssists = static_cast<uint16_t>(line.m_nAssists + 1);
    // Same mean as for a goal, but the draw comes from a lower band, so an assist lifts the rating
    // less.
    unsigned x = static_cast<unsigned>(MathKV::Random(600, 700)), round = static_cast<unsigned>(m_nRound);
    line.m_nScore = static_cast<uint16_t>((x + line.m_nScore * round) / (round + 1));
}

// Blends the match ratings into the lines of both squads, home entries first and away entries
// SQUAD_SLOTS further on. A rating of 720 in round 2 on an old 600 gives (720 + 1200) / 3 = 640.
// The flag has no name because it plays no part here.
void CMatchRuler::SetPlayerScore(const std::vector<uint16_t>& ratings, bool) {
    const MatchResult* f = GetMyMatch();
    if (!f) return;
    unsigned round = static_cast<unsigned>(m_nRound);
    for (int side = 0; side < 2; ++side) {
        std::vector<uint16_t> squad = GetSquad(side == 0 ? f->m_nHomeTeam : f->m_nAwayTeam);
        for (int i = 0; i < SQUAD_SLOTS; ++i) {
            size_t k = static_cast<size_t>(side * SQUAD_SLOTS + i);
            // A short list or an empty squad slot leaves the player's line untouched, and no line
            // is made for NO_ID.
            if (k >= ratings.size() || squad[i] == NO_ID) continue;
            PlayerGoalAssist& line = LineOf(squad[i]);
            line.m_nScore = static_cast<uint16_t>((ratings[k] + round * line.m_nScore) / (round + 1));
        }
    }
}

// Sorts a copy, so the order of m_Players stays as it is. The lines are first put in id order and
// then stably sorted by the figure, highest first: two players on 5 goals come out lowest id
// first.
std::vector<PlayerGoalAssist> CMatchRuler::GetPlayerSorted(SORT_TYPE sort) {
    std::vector<PlayerGoalAssist> lines = m_Players;
    // Equal figures keep the order of the ids, so the same lines always give the same list.
    std::stable_sort(lines.begin(), lines.end(), [](const PlayerGoalAssist& a, const PlayerGoalAssist& b) {
        return a.m_nPlayerID < b.m_nPlayerID;
    });
    auto by = [&](auto key) {
        std::stable_sort(lines.begin(), lines.end(),
                         [&](const PlayerGoalAssist& a, const PlayerGoalAssist& b) { return key(a) > key(b); });
    };
    switch (sort) {
        case SORT_BY_GOALS: by([](const PlayerGoalAssist& l) { return l.m_nGoals; }); break;
        case SORT_BY_ASSISTS: by([](const PlayerGoalAssist& l) { return l.m_nAssists; }); break;
        case SORT_BY_SCORE: by([](const PlayerGoalAssist& l) { return l.m_nScore; }); break;
        // An unknown sort gives the lines in the order they are held, not in id order.
        default: return m_Players;
    }
    return lines;
}

void CMatchRuler::GetPlayerSorted(std::vector<_OnePlayerScore>& out, SORT_TYPE sort) {
    out.clear();
    std::vector<PlayerGoalAssist> lines = GetPlayerSorted(sort);
    for (size_t i = 0; i < lines.size() && i < TOP_LINES; ++i) {
        const PlayerGoalAssist& l = lines[i];
        // Ratings go out through GetRealScore, while the sort above compared the raw m_nScore; any
        // sort other than goals or assists takes this branch too.
        int value = sort == SORT_BY_GOALS ? l.m_nGoals : sort == SORT_BY_ASSISTS ? l.m_nAssists : l.GetRealScore();
        out.push_back(_OnePlayerScore{l.m_nPlayerID, static_cast<uint16_t>(value)});
    }
}

// Follows the order of the squad and leaves out players without a line, so a place in the result
// is not a squad slot.
std::vector<PlayerGoalAssist> CMatchRuler::GetTeamPlayerInfo(uint16_t team) {
    std::vector<PlayerGoalAssist> lines;
    for (uint16_t id : GetSquad(team))
        if (const PlayerGoalAssist* line = FindPlayer(id)) lines.push_back(*line);
    return lines;
}

// --- cards and bans ---

void CMatchRuler::AddPlayerYellow(uint16_t id) {
    if (id == NO_ID) return;
    PlayerGoalAssist& line = LineOf(id);
    // Two counts run side by side: this one is the total, while m_nCurYellow counts towards the
    // next ban and is set back to 0 when CalcYellowCards imposes it.
    line.m_nYellowCards++;
    line.m_nCurYellow++;
}

void CMatchRuler::AddPlayerRed(uint16_t id) {
    if (id == NO_ID) return;
    PlayerGoalAssist& line = LineOf(id);
    line.m_nRedCards++;
    // A red card bans at once, without waiting for CalcYellowCards.
    line.m_bSuspended = 1;
}

void CMatchRuler::AddTeamYellowCards(uint16_t team, int n) {
    // A team without a row in the table is passed over silently.
    if (TeamSortItem* row = FindRow(team)) row->m_nYellowCards = static_cast<uint16_t>(row->m_nYellowCards + n);
}

void CMatchRuler::AddTeamRedCards(uint16_t team, int n) {
    if (TeamSortItem* row = FindRow(team)) row->m_nRedCards = static_cast<uint16_t>(row->m_nRedCards + n);
}

// In 21 of 100 draws the fixture has cards, and then all four go to one side: home in 21 of 100
// second draws, away in the rest. The sum is therefore 0 or 4, never shared between the teams.
void CMatchRuler::GetYelloCardCounts(int& home, int& away) {
    home = away = 0;
    if (MathKV::Random(99) >= 21) return;
    home = MathKV::Random(99) < 21 ? 4 : 0;
    away = 4 - home;
}

// Works like the yellow draw with other odds: 81 in 100 fixtures have two reds, both for home in
// 31 of 100 second draws and otherwise both for away.
void CMatchRuler::GetRedCardCounts(int& home, int& away) {
    home = away = 0;
    if (MathKV::Random(99) >= 81) return;
    home = MathKV::Random(99) < 31 ? 2 : 0;
    away = 2 - home;
}

namespace {

// The players of the team's first eleven squad slots.
std::set<uint16_t> FirstEleven(const std::vector<uint16_t>& squad) {
    std::set<uint16_t> ids;
    for (int s = 0; s < 11; ++s)
        if (squad[s] != NO_ID) ids.insert(squad[s]);
    return ids;
}

}  // namespace

// The picks come from a set that loses each chosen id, so four cards go to four different players.
// If the first eleven slots hold fewer than n players, fewer cards are given, though the team's
// row has been raised by the full n.
void CMatchRuler::ApplayYellowCardToPlayer(uint16_t team, int n) {
    std::set<uint16_t> from = FirstEleven(GetSquad(team)), chosen;
    SelectFixedElesFromSet(n, chosen, from);
    for (uint16_t id : chosen) AddPlayerYellow(id);
}

void CMatchRuler::ApplayRedCardToPlayer(uint16_t team, int n) {
    std::set<uint16_t> from = FirstEleven(GetSquad(team)), chosen;
    SelectFixedElesFromSet(n, chosen, from);
    for (uint16_t id : chosen) AddPlayerRed(id);
}

void CMatchRuler::CalcYellowCards() {
    for (PlayerGoalAssist& line : m_Players)
        if (line.m_nCurYellow >= m_nYellowLimit) {
            // The ban uses up the count, so the player starts from 0 towards the next one; his
            // total of yellow cards stays.
            line.m_bSuspended = 1;
            line.m_nCurYellow = 0;
        }
}

void CMatchRuler::ClearLastRedYellowCards(bool all) {
    if (all) {
        // The full clear also wipes the running yellows, whereas the partial one below lifts bans
        // only and lets yellows build up further.
        for (PlayerGoalAssist& line : m_Players) line.m_bSuspended = line.m_nCurYellow = 0;
        return;
    }
    // The two teams of my fixture keep what the match gave them; everybody else has served his ban.
    std::set<uint16_t> keep;
    // Without a fixture of mine the set stays empty and every ban is lifted.
    if (const MatchResult* f = GetMyMatch())
        for (uint16_t team : {f->m_nHomeTeam, f->m_nAwayTeam})
            for (uint16_t id : GetSquad(team)) keep.insert(id);
    for (PlayerGoalAssist& line : m_Players)
        if (!keep.count(line.m_nPlayerID)) line.m_bSuspended = 0;
}

void CMatchRuler::ClearMyCardsInjuryInfos() {
    for (PlayerCardsInjuryInfo& c : m_MyCards) c.m_nRed = c.m_nYellow = c.m_nInjury = 0;
}

// Books the cards and injuries of my match for both squads, in the lines; for my own players also
// in the carry-over list and my team's row.
void CMatchRuler::SetCurPlayerCardsInjurInfo(std::vector<PlayerCardsInjuryInfo>& cards) {
    const MatchResult* f = GetMyMatch();
    if (!f) return;
    SortPlayerList();
    for (int side = 0; side < 2; ++side) {
        bool mine = (side == 0 ? f->m_nHomeTeam : f->m_nAwayTeam) == m_nMyTeam;
        for (int i = 0; i < SQUAD_SLOTS; ++i) {
            size_t k = static_cast<size_t>(side * SQUAD_SLOTS + i);
            if (k >= cards.size() || cards[k].m_nPlayerID == NO_ID) continue;
            const PlayerCardsInjuryInfo& e = cards[k];
            // Lines and my carry-over are found by the player's id: transfers reorder the squad.
            PlayerGoalAssist& line = LineOf(e.m_nPlayerID);
            // Assigned rather than added, so a ban from before this match ends here unless the
            // player was sent off again.
            line.m_bSuspended = e.m_nRed;
            line.m_nRedCards = static_cast<uint8_t>(line.m_nRedCards + e.m_nRed);
            line.m_nCurYellow = static_cast<uint8_t>(line.m_nCurYellow + e.m_nYellow);
            line.m_nYellowCards = static_cast<uint8_t>(line.m_nYellowCards + e.m_nYellow);
            line.m_nInjury = e.m_nInjury;
            if (!mine) continue;
            auto my = std::find_if(m_MyCards.begin(), m_MyCards.end(),
                                   [&](const PlayerCardsInjuryInfo& c) { return c.m_nPlayerID == e.m_nPlayerID; });
            if (my == m_MyCards.end()) continue;
            TeamSortItem* row = FindRow(m_nMyTeam);
            // Must come before the yellow limit is tested, because the limit may set this flag to
            // 1 and a later assignment would wipe it.
            my->m_nRed = e.m_nRed;
            if (e.m_nRed && row) row->m_nRedCards++;
            my->m_nYellow = static_cast<uint8_t>(my->m_nYellow + e.m_nYellow);
            // With a limit of 2, one yellow carried over and one from this match make 2: the
            // carry-over turns into a ban and restarts at 0. The row's red cards do not rise,
            // since no red was shown.
            if (my->m_nYellow >= m_nYellowLimit) {
                my->m_nRed = 1;
                my->m_nYellow = 0;
                line.m_bSuspended = 1;
            }
            // Adds the yellows of this match from e, as the carry-over may just have been set back
            // to 0.
            if (row) row->m_nYellowCards = static_cast<uint16_t>(row->m_nYellowCards + e.m_nYellow);
            my->m_nInjury = e.m_nInjury;
        }
    }
}

// Returns one flag a squad slot, home first and away from SQUAD_SLOTS on, with 1 for a banned
// player. Without a match of mine all flags are 0.
std::vector<uint8_t> CMatchRuler::GetBanInfos() {
    std::vector<uint8_t> bans(2 * SQUAD_SLOTS, 0);
    const MatchResult* f = GetMyMatch();
    if (!f) return bans;
    for (int side = 0; side < 2; ++side) {
        std::vector<uint16_t> squad = GetSquad(side == 0 ? f->m_nHomeTeam : f->m_nAwayTeam);
        for (int i = 0; i < SQUAD_SLOTS; ++i) {
            const PlayerGoalAssist* line = squad[i] == NO_ID ? nullptr : FindPlayer(squad[i]);
            // A count at the limit already bans here, so the answer is right even before
            // CalcYellowCards has turned it into a suspension.
            if (line && (line->m_bSuspended || line->m_nCurYellow >= m_nYellowLimit)) bans[side * SQUAD_SLOTS + i] = 1;
        }
    }
    return bans;
}

// --- morale ---

int CMatchRuler::GetMorale(int morale, MATCH_RESULT outcome) {
    // Thresholds (U, V) by the outcome: above U + V the morale rises, above U it stays, else it falls;
    // 4 and 0 reflect at the ends. Of the 100 draws a win raises 40 and lowers 20, a draw 30 and 30, a
    // defeat 20 and 40, so results move morale the way they feel.
    int u = outcome == MATCH_WIN ? 19 : outcome == MATCH_DRAW ? 29 : 39;
    int v = 40;
    int x = MathKV::Random(99);
    // After a win u + v is 59, so 60 to 99 raise, 20 to 59 keep and 0 to 19 lower. A raise from 4
    // gives 3 and a fall from 0 gives 1, which keeps a morale of 0 to 4 within that range.
    if (x > u + v) return morale >= MoraleEnergy::MORALE_MAX ? MoraleEnergy::MORALE_MAX - 1 : morale + 1;
    if (x > u) return morale;
    return morale <= 0 ? 1 : morale - 1;
}

// --- awards ---

bool CMatchRuler::IsMySquadPlayer(uint16_t id) const {
    // Empty squad slots hold NO_ID as well, so without this test an unset id would count as one of
    // my players.
    if (id == NO_ID) return false;
    std::vector<uint16_t> squad = GetSquad(m_nMyTeam);
    return std::find(squad.begin(), squad.end(), id) != squad.end();
}

// Looks only at the first line of the sorted list: if another team's player leads, there is no
// award, even when one of mine comes second or has the same figure with a higher id.
uint16_t CMatchRuler::AwardPlayer(SORT_TYPE sort) {
    std::vector<PlayerGoalAssist> lines = GetPlayerSorted(sort);
    if (lines.empty() || !IsMySquadPlayer(lines[0].m_nPlayerID)) return NO_ID;
    // A leader needs a figure: without a goal, an assist or a rating above a new line's, the first line
    // is just the lowest id.
    const PlayerGoalAssist& top = lines[0];
    int figure = sort == SORT_BY_GOALS     ? top.m_nGoals
                 : sort == SORT_BY_ASSISTS ? top.m_nAssists
                                           : top.m_nScore - static_cast<int>(PlayerGoalAssist::NEW_RATING);
    // The rating is measured as an int above NEW_RATING, so a leader below it comes out negative
    // and wins nothing.
    return figure > 0 ? top.m_nPlayerID : static_cast<uint16_t>(NO_ID);
}

bool CMatchRuler::HasWinTrophy() {
    return IsWin() || GetGoldenBootPlayer() != NO_ID || GetAssistLeaderPlayer() != NO_ID || GetMVPPlayer() != NO_ID;
}

std::vector<SeasonResultInfo> CMatchRuler::GetResultInfos() {
    std::vector<SeasonResultInfo> results;
    if (IsWin()) {
        SeasonResultInfo r;
        r.m_nType = m_nType;
        r.m_nTeamID = m_nMyTeam;
        // The title itself carries the competition type as its kind, whereas the player awards use
        // the KIND_ values.
        r.m_nKind = m_nType;
        results.push_back(r);
    }
    AddAwardResults(results);
    return results;
}

// Appends one entry for each award that one of my players won. The kinds and players arrays are
// matched by index and must stay in the same order; r is reused, with type and team the same for
// all three.
void CMatchRuler::AddAwardResults(std::vector<SeasonResultInfo>& results) {
    SeasonResultInfo r;
    r.m_nType = m_nType;
    r.m_nTeamID = m_nMyTeam;
    const uint8_t kinds[3] = {SeasonResultInfo::KIND_GOLDEN_BOOT, SeasonResultInfo::KIND_ASSIST_LEADER,
                              SeasonResultInfo::KIND_BEST_PLAYER};
    const uint16_t players[3] = {GetGoldenBootPlayer(), GetAssistLeaderPlayer(), GetMVPPlayer()};
    for (int i = 0; i < 3; ++i) {
        if (players[i] == NO_ID) continue;
        r.m_nKind = kinds[i];
        r.m_nPlayerID = players[i];
        results.push_back(r);
    }
}

// --- transfers ---

void CMatchRuler::ResetForTransfer() {
    // Brings morale and carry-over in line with the squad after transfers: those who left are
    // dropped first, then newcomers are added. Players who stay keep their values.
    std::vector<uint16_t> squad = GetSquad(m_nMyTeam);
    auto inSquad = [&](uint16_t id) { return std::find(squad.begin(), squad.end(), id) != squad.end(); };
    m_MyMorale.erase(std::remove_if(m_MyMorale.begin(), m_MyMorale.end(),
                                    [&](const MoraleEnergy& m) { return !inSquad(m.m_nPlayerID); }),
                     m_MyMorale.end());
    m_MyCards.erase(std::remove_if(m_MyCards.begin(), m_MyCards.end(),
                                   [&](const PlayerCardsInjuryInfo& c) { return !inSquad(c.m_nPlayerID); }),
                    m_MyCards.end());
    for (uint16_t id : squad) {
        if (id == NO_ID) continue;
        // Only the morale list is searched, so both lists must hold the same players; a player
        // missing from the cards alone would not be added there.
        bool known = std::any_of(m_MyMorale.begin(), m_MyMorale.end(),
                                 [&](const MoraleEnergy& m) { return m.m_nPlayerID == id; });
        if (known) continue;
        MoraleEnergy m(id);
        m.m_nMorale = static_cast<uint8_t>(MathKV::Random(0, MoraleEnergy::MORALE_MAX));
        m_MyMorale.push_back(m);
        m_MyCards.push_back(PlayerCardsInjuryInfo(id));
        // A newcomer's goals and ratings need a line of his own.
        AddPlayer(id);
    }
}
