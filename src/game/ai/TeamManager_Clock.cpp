// Time and result: the clock with added time, period ends, extra time and the shoot-out, offside,
// and the result, statistics and ratings the menus and competitions read.
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/TeamManager.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"

bool CTeamManager::IsInCompetition() const {
    CTournament* store = CTournament::GetTournament();
    return store && store->IsInTournament();
}

// Without a device the type is 0, which CanEndMatch treats as a match whose draw stands after
// normal time unless the shoot-out option is set.
int CTeamManager::GetMatchType() const { return m_pDevice ? m_pDevice->m_NewMatchInfo.nMatchType : 0; }

// ---- clock ----

void CTeamManager::UpdateMatchTime() {
    _TeamShareStatus& ss = m_ShareStatus;
    // Lessons and practice have no clock, and neither has the shoot-out.
    if (ss.nMatchState != MATCH_STATE_PLAY || !m_pDevice || m_pDevice->GetAIType() != AI_TYPE_NORMAL) return;
    if (ss.nPeriod == 5) return;
    int step = m_pDevice->m_nClockStep;
    if (ss.bAddedTimeRunning) {
        ss.nAddedTimeElapsed += step;
        // At least: the end may have been put off while the ball lay deep.
        if (ss.nAddedTimeElapsed >= ss.nAddedTime) EnterHalfTime();
        return;
    }
    // The clock stands still during added time, so the period's mark is met by one update only,
    // and the next period counts on from that mark.
    ss.nMatchClock += step;
    int minutes = -1;
    // The test is for equality: the steps have to land exactly on the mark for added time to
    // start. At 12000 units a minute, 540000 is minute 45.
    if (ss.nMatchClock == CLOCK_HALF)
        minutes = MathKV::Random(1, 3);
    else if (ss.nMatchClock == CLOCK_FULL)
        minutes = MathKV::Random(1, 5);
    else if (ss.nMatchClock == CLOCK_EXTRA_HALF || ss.nMatchClock == CLOCK_EXTRA_FULL)
        minutes = 0;
    // Minus one means no mark was reached. Zero, as in extra time, still starts added time, and
    // the next playing update then finds it used up and tries to end the period.
    if (minutes < 0) return;
    ss.bAddedTimeRunning = 1;
    ss.nAddedTime = minutes * CLOCK_MINUTE;
    ss.nAddedTimeElapsed = 0;
}

// May decline to end the period. The added-time flag then stays set, so UpdateMatchTime calls
// again on each playing update until the ball leaves the deep zone or the defenders have it.
void CTeamManager::EnterHalfTime() {
    _TeamShareStatus& ss = m_ShareStatus;
    int x = m_pFootBall ? m_pFootBall->m_vPos.x : 0;
    if (x > DEEP_BALL_X || x < -DEEP_BALL_X) {
        // Deep in a half the period ends once the side defending that end holds the ball.
        int defendingDirection = x > 0 ? -1 : 1;
        // Both the owner and the last kicker must belong to the defending side. A loose ball has
        // no owner and keeps the period going, as does a defender who has taken the ball but not
        // yet kicked it after an attacker's touch.
        const CPlayer* owner = ss.pBallOwner;
        const CPlayer* kicker = ss.pLastKicker;
        bool defended = owner && kicker && owner->m_pMyTeam && kicker->m_pMyTeam &&
                        owner->m_pMyTeam->m_nAttackDirection == defendingDirection &&
                        kicker->m_pMyTeam->m_nAttackDirection == defendingDirection;
        if (!defended) return;
    }
    ss.bAddedTimeRunning = 0;
    SetMatchState(MATCH_STATE_PERIOD_END, &m_Team[0], -1, -1);
    ss.nAddedTimeElapsed = 0;
}

// ---- period ends ----

namespace {

// A competition's own rule of what counts as a draw.
bool CompetitionDraw(const MatchResult& r) {
    IMatchRuler* ruler = CTournament::GetCurTournament();
    return ruler ? ruler->IsDraw(r) : r.m_nHomeScore == r.m_nAwayScore;
}

}  // namespace

// Returns 1 when the match is over after the current period, 0 when another period or the
// shoot-out must follow. It changes nothing, so ContinueMatch can ask it before choosing the next
// state.
int CTeamManager::CanEndMatch() {
    MatchResult result;
    GetMatchResult(result);
    bool competition = IsInCompetition();
    bool drawn = competition ? CompetitionDraw(result) : result.m_nHomeScore == result.m_nAwayScore;
    int type = GetMatchType();
    bool option = m_ShareStatus.bShootOutOption != 0;
    switch (m_ShareStatus.nPeriod) {
        case 1: return 0;
        case 2:
            if (competition) return type != 0 && drawn ? 0 : 1;
            // Outside a competition the shoot-out option alone keeps a drawn match of type 0
            // going. Inside one, type 0 ends here even when drawn.
            return (type != 0 || option) && drawn ? 0 : 1;
        // For types 2 and 3 a lead after the first half of extra time settles the match; other
        // types play the second half regardless.
        case 3: return (type == 2 || type == 3) && !drawn ? 1 : 0;
        case 4:
            if (competition) return drawn ? 0 : 1;
            return drawn && option ? 0 : 1;
        default: return 1;
    }
}

// Runs on host and guest alike. A guest works out the same outcome and resets its own shoot-out
// counters, but leaves ending the match and entering the penalty state to the host.
void CTeamManager::ContinueMatch() {
    _TeamShareStatus& ss = m_ShareStatus;
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    bool host = !mp || mp->m_bIsHost;
    if (CanEndMatch()) {
        if (host) EndMatch();
        return;
    }
    // A drawn match of type 0 outside a competition skips extra time: the period jumps from 2 to 5
    // without passing through StartNextPeriod, so there is no rest and no change of ends.
    bool penaltiesAfterNormalTime = ss.nPeriod == 2 && ss.bShootOutOption && !IsInCompetition() && GetMatchType() == 0;
    if (ss.nPeriod == 4 || penaltiesAfterNormalTime) {
        ss.nShootOutKick = 0;
        for (int& k : ss.nKickRing) k = 0;
        ss.nPeriod = 5;
        StopMusic();
        if (host) SetMatchState(MATCH_STATE_PENALTY, &m_Team[0], -1, -1);
        return;
    }
    SetMatchState(mp ? MATCH_STATE_PERIOD_OVER : MATCH_STATE_HIGHLIGHTS, &m_Team[0], 0, 0);
}

void CTeamManager::EndMatch() {
    if (CGame* game = GameApp()) game->ReportLobbyMatchStart();
    SetMatchState(CMultiPlayerManager3::GetMultiPlayerManager3() ? MATCH_STATE_PERIOD_OVER : MATCH_STATE_HIGHLIGHTS,
                  &m_Team[0], 0, 0);
}

void CTeamManager::StartNextPeriod() {
    _TeamShareStatus& ss = m_ShareStatus;
    int type = m_pDevice ? m_pDevice->GetAIType() : 0;
    int guest = m_pDevice ? m_pDevice->m_bGuest : 0;
    for (CTeam& team : m_Team) {
        team.SetupPlayersAvailableStatus(type, guest);
        team.SwapAttackDirection();
        // The period is passed before it is incremented below, so the recovery is given the number
        // of the period just finished.
        for (CPlayer& p : team.m_Players) p.RecoverFatigueAfterRest(ss.nPeriod);
    }
    ss.nPeriod++;
    // Side 0 kicked off the first half towards +x; side 1 kicks off the second, and so on.
    CTeam* kicking = ss.nPeriod % 2 == 0 ? &m_Team[1] : &m_Team[0];
    // A guest prepares its players and period number but does not start the kick-off itself; that
    // state comes from the host.
    if (!guest) SetMatchState(MATCH_STATE_KICKOFF, kicking, 0, 0);
}

// ---- shoot-out ----

void CTeamManager::JudgeShootOut() {
    _TeamShareStatus& ss = m_ShareStatus;
    SetComment(COMMENT_SHOOTOUT_KICK_JUDGED);
    // Kicks count from 0 and the sides alternate, so side 0 takes the even ones. The first ten are
    // the regular five each.
    int k = ss.nShootOutKick;
    int t0 = m_Team[0].m_nGoals, t1 = m_Team[1].m_nGoals;
    int winner = -1;
    if (k < 10) {
        // Kicks side 0 still has after this one. After an even kick side 1 has one more left,
        // hence the extra 1 in side 0's test. With k = 6, r is 1: side 0 needs a lead of 3 because
        // side 1 has two kicks to come, while side 1 wins with a lead of 2.
        int r = (9 - k) / 2;
        if (k % 2 == 0) {
            if (t0 > t1 + r + 1) winner = 0;
            if (t1 > t0 + r) winner = 1;
        } else {
            if (t1 > t0 + r) winner = 1;
            if (t0 > t1 + r) winner = 0;
        }
    } else if (k % 2 == 1 && t0 != t1) {
        winner = t0 > t1 ? 0 : 1;
    }
    // The ring keeps the last ten kicks: 1 stays as it is, anything else becomes -1 for a miss.
    // From the eleventh kick old slots are reused, which is why the next slot is zeroed before the
    // next kick.
    int& slot = ss.nKickRing[k % 10];
    if (slot != 1) slot = -1;
    Report("comment", "shoot-out kick", k, slot);
    if (winner < 0) {
        ss.nShootOutKick = k + 1;
        ss.nKickRing[(k + 1) % 10] = 0;
        SetMatchState(MATCH_STATE_PENALTY, k % 2 == 0 ? &m_Team[1] : &m_Team[0], -1, -1);
    } else {
        SetMatchState(MATCH_STATE_PERIOD_END, &m_Team[0], -1, -1);
    }
}

// ---- offside ----

int CTeamManager::IsPlayerOffside(CPlayer* player, int record) {
    _TeamShareStatus& ss = m_ShareStatus;
    if (!player || !player->m_pMyTeam) return 0;
    if (ss.nMatchState == MATCH_STATE_THROWIN || ss.nMatchState == MATCH_STATE_CORNER) return 0;
    CTeam* side = player->m_pMyTeam;
    int x = side->ConvertPos(player->m_Status.vPos.x);
    const CPlayer* reference = ss.pBallOwner ? ss.pBallOwner : ss.pLastKicker;
    if (reference && x <= side->ConvertPos(reference->m_Status.vPos.x)) return 0;
    // Starting at 0 keeps the line from falling into the attackers' own half. Opponents' slot 0 is
    // not counted. With the deepest opponent at 40000 the limit is 41280: a player there is
    // onside, one at 41281 is offside.
    int deepest = 0;
    for (int i = 1; side->m_pOpTeam && i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer& d = side->m_pOpTeam->m_Players[i];
        if (!CTeam::IsAvailable(d)) continue;
        int dx = side->ConvertPos(d.m_Status.vPos.x);
        if (dx > deepest) deepest = dx;
    }
    // Converted back to pitch coordinates. The line is stored even when the player turns out to be
    // onside.
    if (record) ss.nOffsideLineX = side->ConvertPos(deepest);
    return x > deepest + OFFSIDE_MARGIN ? 1 : 0;
}

void CTeamManager::FindAllOffsidePlayer(CTeam* attackers) {
    _TeamShareStatus& ss = m_ShareStatus;
    // Clearing comes before the early returns, so candidates of an earlier kick do not survive a
    // call that finds nothing to judge.
    ClearPotentialOffsidePlayerList();
    if (!attackers || !m_pDevice || m_pDevice->GetAIType() != AI_TYPE_NORMAL) return;
    if (ss.nMatchState != MATCH_STATE_PLAY || !ss.pLastKicker) return;
    if (ss.nPlacementMatchState == MATCH_STATE_THROWIN || ss.nPlacementMatchState == MATCH_STATE_CORNER) return;
    bool any = false;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = &attackers->m_Players[i];
        if (p == ss.pLastKicker || !CTeam::IsAvailable(*p)) continue;
        if (IsPlayerOffside(p, 1)) {
            ss.pOffsideCandidate[i] = p;
            any = true;
        }
    }
    // Holds the replay frame at which candidates were found, or -1 when there are none or no
    // animation manager exists.
    ss.nLastOffsideResult = any && m_pAnimationManager ? m_pAnimationManager->GetCurrentReplayFrame() : -1;
}

bool CTeamManager::IsInOffsidePlayerList(const CPlayer* player) const {
    for (const CPlayer* p : m_ShareStatus.pOffsideCandidate)
        if (p && p == player) return true;
    return false;
}

void CTeamManager::ClearPotentialOffsidePlayerList() {
    for (CPlayer*& p : m_ShareStatus.pOffsideCandidate) p = nullptr;
}

// ---- results and statistics ----

void CTeamManager::GetMatchResult(MatchResult& result) const {
    result.m_nHomeTeam = static_cast<uint16_t>(m_Team[0].m_nTeamID);
    result.m_nAwayTeam = static_cast<uint16_t>(m_Team[1].m_nTeamID);
    result.m_nHomeScore = static_cast<uint16_t>(m_Team[0].m_nGoals);
    result.m_nAwayScore = static_cast<uint16_t>(m_Team[1].m_nGoals);
}

// Goals are appended and the lists are not cleared, so the caller must pass an info whose goal
// lists are empty.
void CTeamManager::GetMatchStatisticsInfo(MatchStatisticsInfo& info) const {
    info.m_nHomeTeam = static_cast<uint16_t>(m_Team[0].m_nTeamID);
    info.m_nAwayTeam = static_cast<uint16_t>(m_Team[1].m_nTeamID);
    for (int side = 0; side < 2; ++side) {
        const CTeam& team = m_Team[side];
        std::vector<_GoalRecord>& goals = side == 0 ? info.m_HomeGoals : info.m_AwayGoals;
        for (int g = 0; g < team.m_nGoalRecords; ++g) {
            const _TeamGoalRecord& r = team.m_GoalRecord[g];
            _GoalRecord out;
            out.m_nScorer = r.nScorerID;
            out.m_nAssister = r.nAssistID;
            // The match's own details: the clock (little-endian) and the scorer's side.
            for (int b = 0; b < 4; ++b)
                out.m_Detail[b] = static_cast<uint8_t>(static_cast<uint32_t>(r.nClock) >> (8 * b));
            out.m_Detail[4] = r.nScorerTeam;
            goals.push_back(out);
        }
    }
}

// The list is rebuilt with side 0's whole squad first, then side 1's, indexed by squad member and
// not by pitch slot. GetPlayerScore uses the same layout, so one index fits both lists.
void CTeamManager::GetPlayerCardsInjuryInfo(std::vector<PlayerCardsInjuryInfo>& list) const {
    list.assign(2 * CTeam::SQUAD_SIZE, PlayerCardsInjuryInfo());
    for (int side = 0; side < 2; ++side) {
        const CTeam& team = m_Team[side];
        for (int m = 0; m < CTeam::SQUAD_SIZE; ++m) {
            PlayerCardsInjuryInfo& e = list[side * CTeam::SQUAD_SIZE + m];
            e.m_nRed = team.m_Cards[m].bRedCard;
            int yellow = team.m_Cards[m].nYellowCards;
            // Clamped to 0 to 255 because the field is a single byte and a plain cast would wrap.
            e.m_nYellow = static_cast<uint8_t>(yellow < 0 ? 0 : yellow > 255 ? 255 : yellow);
            e.m_nInjury = team.m_nInjury[m] ? 1 : 0;
        }
    }
}

void CTeamManager::GetPlayerScore(std::vector<unsigned short>& list) const {
    list.assign(2 * CTeam::SQUAD_SIZE, 0);
    for (int side = 0; side < 2; ++side)
        for (int m = 0; m < CTeam::SQUAD_SIZE; ++m)
            list[side * CTeam::SQUAD_SIZE + m] =
                static_cast<unsigned short>(m_Team[side].GetPlyTotalScoreInOneMatch(m));
}
