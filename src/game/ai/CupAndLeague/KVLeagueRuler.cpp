/*
 * Runs a ladder in which each round holds one fixture, my team's. InitTeams draws the opponents
 * and resets the round and the league score; SetCurMatchRecord then stores each result, adds its
 * points and draws new morale, while the round itself advances elsewhere. SetMyTeamId can change
 * the club midway and rewrites only the fixtures from the current round on. Save and Load must
 * handle the same fields in the same order, after the state of the base.
 */
#include "game/ai/CupAndLeague/KVLeagueRuler.h"

#include <algorithm>
#include <cstring>

#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"
#include "osp/Log.h"
#include "system/MathKV.h"
#include "system/Stream.h"

using DataBaseFormat::NO_ID;

CKVLeagueRuler::CKVLeagueRuler() {
    m_bAutoSave = true;
    m_nDifficult = 4;
    m_nBallType = 0;
}

void CKVLeagueRuler::ClearRankRows(bool own) {
    // Row 0 is kept unless own is set. The bound is inclusive because the array holds 1 +
    // RANK_ROWS rows.
    for (int i = own ? 0 : 1; i <= RANK_ROWS; ++i) m_RankRows[i] = RankRow{};
}

bool CKVLeagueRuler::TeamAbilityComp(uint16_t a, uint16_t b) { return CDataBase::TeamAbilityComp(a, b); }

void CKVLeagueRuler::InitTeams(uint16_t myTeam, CL_TYPE type) {
    m_nType = static_cast<uint8_t>(type);
    m_nMyTeam = myTeam;
    // The clubs strongest first (equal ones by id); my own club is never its own opponent.
    std::vector<uint16_t> clubs;
    for (int t = FIRST_CLUB; t <= LAST_CLUB; ++t)
        if (t != myTeam) clubs.push_back(static_cast<uint16_t>(t));
    // The clubs were added in rising id order, so a stable sort is what keeps equally strong ones
    // in id order.
    std::stable_sort(clubs.begin(), clubs.end(), TeamAbilityComp);
    // With my club outside 69 to 248 there are 180 clubs, 36 strong and 144 weak, just enough for
    // 36 blocks of 1 + 4. With my club inside there are 179, so 143 are weak: the 144th weak draw
    // finds the set empty, refills it, and one weak club is met twice.
    const std::set<uint16_t> strong(clubs.begin(), clubs.begin() + STRONG_CLUBS),
        weak(clubs.begin() + STRONG_CLUBS, clubs.end());
    std::set<uint16_t> strongLeft = strong, weakLeft = weak;
    // Without my club one set may hold one club fewer than its draws: it is drawn from again whole.
    auto draw = [](std::set<uint16_t>& left, const std::set<uint16_t>& all) {
        if (left.empty()) left = all;
        uint16_t t = PickARandomElementOfSet(left);
        left.erase(t);
        return t;
    };
    std::vector<uint16_t> opponents;
    for (int b = 0; b < BLOCKS; ++b) {
        for (int i = 0; i < WEAK_IN_BLOCK; ++i) opponents.push_back(draw(weakLeft, weak));
        opponents.push_back(draw(strongLeft, strong));
    }
    m_MyOpponents.clear();
    InitMatchRecords(opponents);
    m_Table.clear();
    ClearPlayerList();
    InitMyTeamEnergy();
    m_nRound = 0;
    m_nScore = 0;
}

void CKVLeagueRuler::InitMatchRecords(std::vector<uint16_t>& opponents) {
    m_Rounds.clear();
    for (uint16_t t : opponents) m_Rounds.push_back(Round{MatchResult(m_nMyTeam, t)});
}

void CKVLeagueRuler::SetCurMatchRecord(const MatchResult& result) {
    // Once all rounds are played there is no fixture left to take a result, so it is dropped and
    // no points are added.
    if (m_nRound >= static_cast<int>(m_Rounds.size())) return;
    PutMyResult(result);
    // The points are read from the stored fixture, so the result has to be put there first.
    CalcMatchScore(static_cast<unsigned>(m_nRound));
    RandomMoraleEnergy();
}

void CKVLeagueRuler::CalcMatchScore(unsigned round) {
    if (round >= m_Rounds.size() || m_Rounds[round].empty()) return;
    const MatchResult& f = m_Rounds[round][0];
    if (!f.IsEnd() || !f.HasTeam(m_nMyTeam)) return;
    uint16_t winner = f.WinTeamId();
    // A 3-1 win adds 5 + 3 = 8, a 2-2 draw 3 + 2 = 5 and a 1-2 defeat 1. The points go on top of
    // the running total, so a round must be counted once only.
    m_nScore += winner == m_nMyTeam ? WIN_SCORE : winner == NO_ID ? DRAW_SCORE : 0;
    m_nScore += f.m_nHomeTeam == m_nMyTeam ? f.m_nHomeScore : f.m_nAwayScore;
}

void CKVLeagueRuler::RandomMoraleEnergy() {
    for (MoraleEnergy& m : m_MyMorale) m.m_nMorale = static_cast<uint8_t>(MathKV::Random(0, MoraleEnergy::MORALE_MAX));
}

const std::vector<uint16_t>& CKVLeagueRuler::GetMyOpponentList() {
    // Rebuilt on each call, because SetMyTeamId can change the fixtures; the next call overwrites
    // what the returned reference shows.
    m_MyOpponents.clear();
    for (const Round& round : m_Rounds)
        if (!round.empty())
            m_MyOpponents.push_back(round[0].m_nHomeTeam == m_nMyTeam ? round[0].m_nAwayTeam : round[0].m_nHomeTeam);
    return m_MyOpponents;
}

void CKVLeagueRuler::SetMyTeamId(uint16_t team) {
    uint16_t old = m_nMyTeam;
    // Rounds before the current one keep the club that played them.
    for (size_t r = static_cast<size_t>(m_nRound); r < m_Rounds.size(); ++r)
        for (MatchResult& f : m_Rounds[r]) {
            // The new club never meets itself: where it was the opponent, the old club takes its place.
            if (f.m_nAwayTeam == team) f.m_nAwayTeam = old;
            f.m_nHomeTeam = team;
        }
    m_nMyTeam = team;
    InitMyTeamEnergy();
}

IMatchRuler::Round CKVLeagueRuler::GetMatchResults() {
    Round firsts;
    for (const Round& round : m_Rounds)
        if (!round.empty()) firsts.push_back(round[0]);
    return firsts;
}

void CKVLeagueRuler::SetTeamStatistics(const _TeamStatistics& home, const _TeamStatistics& away) {
    m_Statistics[0] = home;
    m_Statistics[1] = away;
}

// --- the stored state ---

void CKVLeagueRuler::Save(CStream& s) {
    CMatchRuler::Save(s);
    s.Write(m_szName, NAME_SIZE);
    s.Write(m_szCode, CODE_SIZE);
    s.WriteInt(m_nScore);
    s.Write(m_Statistics, sizeof m_Statistics);
}

bool CKVLeagueRuler::Load(CStream& s) {
    // The base overwrites its own state while reading, so a full copy is kept to put everything
    // back if a later field fails.
    CKVLeagueRuler held(*this);
    char name[NAME_SIZE], code[CODE_SIZE];
    uint8_t score[4] = {0, 0, 0, 0};
    _TeamStatistics statistics[2];
    bool ok = CMatchRuler::Load(s) && s.Read(name, NAME_SIZE) == NAME_SIZE && s.Read(code, CODE_SIZE) == CODE_SIZE &&
              s.Read(score, 4) == 4 && s.Read(statistics, sizeof statistics) == static_cast<int>(sizeof statistics);
    // The score is read high byte first: 0, 0, 1, 44 gives 256 + 44 = 300. A set top bit makes the
    // value negative, which is refused below.
    int value =
        static_cast<int>((static_cast<uint32_t>(score[0]) << 24) | (score[1] << 16) | (score[2] << 8) | score[3]);
    if (!ok || value < 0) {
        if (ok) AppLogException("league score %d of the game's own league refused", value);
        *this = held;
        return false;
    }
    std::copy(name, name + NAME_SIZE, m_szName);
    std::copy(code, code + CODE_SIZE, m_szCode);
    // The stored bytes need not end in a zero, so the last one is forced to end the text.
    m_szName[NAME_SIZE - 1] = 0;
    m_nScore = value;
    std::copy(statistics, statistics + 2, m_Statistics);
    return true;
}

bool CKVLeagueRuler::IsSoundState() const {
    if (m_Rounds.size() > ROUNDS) return false;
    for (const Round& round : m_Rounds)
        if (round.size() != 1 || round[0].m_nHomeTeam != m_nMyTeam) return false;
    return true;
}
