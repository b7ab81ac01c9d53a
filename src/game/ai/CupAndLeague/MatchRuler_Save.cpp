// The ruler base: its state in the save file, in this order: competition type (byte); current round
// (int); my team (u16); match length, difficulty, ball, auto-save (a byte each); the rounds (vector of
// vectors of 8-byte MatchResult); the table (counted vector of 20-byte TeamSortItem); the players
// (counted vector of 13-byte PlayerGoalAssist); my morale (26 MoraleEnergy) and my cards and injuries
// (26 PlayerCardsInjuryInfo), both fixed-length. Integers are big-endian, records keep their bytes.
//
// A stored state is outside data: it is read whole and checked (counts, team and player ids, rounds,
// scores, settings) before it replaces what the ruler holds.
#include <set>

#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/ai/CupAndLeague/SaveVector.h"
#include "osp/Log.h"
#include "system/Stream.h"

using namespace DataBaseFormat;

namespace {

bool ValidTeam(uint16_t t) { return t < TEAM_COUNT; }
bool ValidPlayer(uint16_t id) { return id <= HERO_ID; }

bool SoundFixture(const MatchResult& f) {
    auto team = [](uint16_t t) { return t == NO_ID || ValidTeam(t); };
    auto goals = [](uint16_t g) { return g == NO_ID || g <= CMatchRuler::MAX_GOALS; };
    if (!team(f.m_nHomeTeam) || !team(f.m_nAwayTeam) || !goals(f.m_nHomeScore) || !goals(f.m_nAwayScore)) return false;
    if (f.m_nHomeTeam != NO_ID && f.m_nHomeTeam == f.m_nAwayTeam) return false;
    // Scores only for a fixture with both teams, and both or none.
    bool scored = f.m_nHomeScore != NO_ID || f.m_nAwayScore != NO_ID;
    return !scored || f.IsEnd();
}

// A row's figures agree with each other (three points a win, one a draw) and with the results stored:
// no more games, goals scored or goals let in than the team's finished fixtures hold.
bool ConsistentRow(const TeamSortItem& row, const std::vector<IMatchRuler::Round>& rounds) {
    if (row.m_nPoints != 3 * row.m_nWin + row.m_nDraw) return false;
    int played = 0, scored = 0, against = 0;
    for (const IMatchRuler::Round& r : rounds)
        for (const MatchResult& f : r) {
            if (!f.IsEnd() || (f.m_nHomeTeam != row.m_nTeamID && f.m_nAwayTeam != row.m_nTeamID)) continue;
            bool home = f.m_nHomeTeam == row.m_nTeamID;
            ++played;
            scored += home ? f.m_nHomeScore : f.m_nAwayScore;
            against += home ? f.m_nAwayScore : f.m_nHomeScore;
        }
    return row.Games() <= played && row.m_nGoals <= scored && row.m_nLoseGoals <= against;
}

const MoraleEnergy kEmptyMorale;
const PlayerCardsInjuryInfo kEmptyCards;

}  // namespace

void CMatchRuler::Save(CStream& s) {
    s.WriteByte(m_nType);
    s.WriteInt(m_nRound);
    s.WriteShortBE(m_nMyTeam);
    s.WriteByte(m_nTimeType);
    s.WriteByte(m_nDifficult);
    s.WriteByte(m_nBallType);
    s.WriteByte(m_bAutoSave ? 1 : 0);
    SaveVector2(s, m_Rounds);
    SaveVector(s, m_Table);
    SaveVector(s, m_Players, PlayerGoalAssist::STORED_SIZE);
    SaveVectorWithMaxLength<SQUAD_LIST>(s, m_MyMorale, kEmptyMorale, MoraleEnergy::STORED_SIZE);
    SaveVectorWithMaxLength<SQUAD_LIST>(s, m_MyCards, kEmptyCards, PlayerCardsInjuryInfo::STORED_SIZE);
}

bool CMatchRuler::Load(CStream& s) {
    if (ReadState(s)) return true;
    AppLogException("competition state of type %d is not sound; refused", m_nType);
    return false;
}

bool CMatchRuler::ReadState(CStream& s) {
    uint8_t type = 0, timeType = 0, difficult = 0, ball = 0, autoSave = 0;
    int round = 0;
    uint16_t myTeam = 0;
    std::vector<Round> rounds;
    std::vector<TeamSortItem> table;
    std::vector<PlayerGoalAssist> players;
    std::vector<MoraleEnergy> morale;
    std::vector<PlayerCardsInjuryInfo> cards;
    if (!LoadByte(s, type) || !LoadInt(s, round) || !LoadShort(s, myTeam) || !LoadByte(s, timeType) ||
        !LoadByte(s, difficult) || !LoadByte(s, ball) || !LoadByte(s, autoSave))
        return false;
    if (!LoadVector2(s, rounds, MAX_ROUNDS, MAX_FIXTURES) || !LoadVector(s, table, MAX_TABLE) ||
        !LoadVector(s, players, MAX_PLAYERS, PlayerGoalAssist::STORED_SIZE) ||
        !LoadVectorWithMaxLength<SQUAD_LIST>(s, morale, kEmptyMorale.m_nPlayerID, MoraleEnergy::STORED_SIZE) ||
        !LoadVectorWithMaxLength<SQUAD_LIST>(s, cards, kEmptyCards.m_nPlayerID, PlayerCardsInjuryInfo::STORED_SIZE))
        return false;

    signed char ballType = static_cast<signed char>(ball);
    if (!AcceptsType(type) || !ValidTeam(myTeam) || round < 0 || round > static_cast<int>(rounds.size()) ||
        timeType >= MATCHLENGTH_COUNT || difficult >= MATCH_DIFFICULTY_COUNT || ballType < -1 ||
        ballType >= BALL_COUNT || autoSave > 1)
        return false;
    for (const Round& r : rounds)
        for (const MatchResult& f : r)
            if (!SoundFixture(f)) return false;
    std::set<uint16_t> seen;
    for (const TeamSortItem& row : table)
        if (!ValidTeam(row.m_nTeamID) || !seen.insert(row.m_nTeamID).second || !ConsistentRow(row, rounds))
            return false;
    seen.clear();
    for (const PlayerGoalAssist& l : players)
        if (!ValidPlayer(l.m_nPlayerID) || !seen.insert(l.m_nPlayerID).second || l.m_nScore > MAX_SCORE ||
            l.m_bSuspended > 1)
            return false;
    for (const MoraleEnergy& m : morale)
        if (!ValidPlayer(m.m_nPlayerID) || m.m_nMorale > MoraleEnergy::MORALE_MAX) return false;
    for (const PlayerCardsInjuryInfo& c : cards)
        if (!ValidPlayer(c.m_nPlayerID) || c.m_nRed > 1) return false;

    // Sound so far: it takes the place of the held state, unless the ruler's own checks refuse it.
    bool autoSaveOn = autoSave != 0;
    auto exchange = [&] {
        std::swap(m_nType, type);
        std::swap(m_nRound, round);
        std::swap(m_nMyTeam, myTeam);
        std::swap(m_nTimeType, timeType);
        std::swap(m_nDifficult, difficult);
        std::swap(m_nBallType, ballType);
        std::swap(m_bAutoSave, autoSaveOn);
        m_Rounds.swap(rounds);
        m_Table.swap(table);
        m_Players.swap(players);
        m_MyMorale.swap(morale);
        m_MyCards.swap(cards);
    };
    exchange();
    if (IsSoundState()) {
        OnLoaded();
        return true;
    }
    exchange();
    return false;
}
