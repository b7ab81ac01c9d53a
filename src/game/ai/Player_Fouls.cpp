// Fouls and the tackle checks: what the referee does with a foul (free kick, penalty, card, injury
// stop), how hard a tackle knocks its victim over, and when a defender may tackle at all.
#include <cstdlib>
#include "game/ai/AnimationManager.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "system/MathKV.h"

namespace {
const int kVoiceObviousFoul = 87;
const int kTackleReach = 9600, kTackleReachHard = 19200;  // below difficulty 3, from it
const int kTurnAhead = 1200;                              // the owner's turn is judged this far ahead
const int kBehindReach = 2500;
}  // namespace

// Turns a foul into a match state, the first that fits winning: card, injury, penalty, free kick.
// Acts only in a normal match during play.
void CPlayer::DoFoul(int type, CPlayer* victim) {
    CDevice* device = GetDevice();
    _TeamShareStatus* ss = m_pShareStatus;
    if (!victim || !ss || !m_pMyTeam || !device || device->GetAIType() != AI_TYPE_NORMAL ||
        MatchState() != MATCH_STATE_PLAY)
        return;
    // Recorded even for a team-mate, for whom the method then ends without a penalty or a count.
    ss->pFouledPlayer = victim;
    if (victim->m_pMyTeam == m_pMyTeam) return;
    CTeam* fouled = victim->m_pMyTeam;
    int slot = m_nPosIndex;
    m_pMyTeam->m_nLastCardSlot = slot;
    // A keeper's foul is reduced to a plain one, and so is a yellow for a player who already has
    // one. Neither leads to a card.
    if (IsGK() || (type == FOUL_YELLOW && m_pMyTeam->GetYellowCard(slot) > 0)) type = FOUL_PLAIN;
    const M3DXVector3& at = victim->m_Status.vPos;
    // The area tested is the fouling side's own, at the victim's position.
    bool inArea = m_pMyTeam->IsPointInMyFBZ(at.x, at.z);
    int state = MATCH_STATE_FREEKICK, x = at.x, z = at.z;
    // Has side effects as well as an answer: it marks the victim's slot as injured and raises
    // bInjuryPending. The card branch calls it for those alone, as the state there is the card's.
    auto recordInjury = [&]() {
        if (!victim->m_bInjured || !fouled) return false;
        fouled->SetInjury(victim->m_nPosIndex);
        ss->bInjuryPending = 1;
        return true;
    };
    if (type == FOUL_YELLOW || type == FOUL_RED) {
        if (type == FOUL_YELLOW)
            m_pMyTeam->SetYellowCard(slot);
        else
            m_pMyTeam->SetRedCard(slot);
        // Yellow gives 10 and red 12, plus 1 inside the area. The card state replaces the penalty
        // state, so this number carries the fact that the foul was in the area.
        ss->nCardKind = (type == FOUL_YELLOW ? 10 : 12) + (inArea ? 1 : 0);
        recordInjury();
        state = MATCH_STATE_CARD;
    } else if (recordInjury()) {
        state = MATCH_STATE_INJURY;
    } else if (inArea) {
        // A penalty passes -1 for both coordinates in place of the victim's position.
        state = MATCH_STATE_PENALTY, x = -1, z = -1;
    }
    if (CTeamManager* tm = ss->pTeamManager) {
        tm->SetMatchState(state, fouled, x, z);
        tm->PlayStream(kVoiceObviousFoul);
    }
    m_pMyTeam->m_nFouls++;
}

// Draws whether the player gets injured. An earlier injury stands: a draw that fails does not
// clear m_bInjured, so the method still returns 1. The practice modes do clear it.
int CPlayer::CheckInjury(int chance) {
    CDevice* device = GetDevice();
    int ai = device ? device->GetAIType() : AI_TYPE_NORMAL;
    if (ai == AI_TYPE_NO_TEAM_AI || ai == AI_TYPE_TRAINING || ai == AI_TYPE_BASIC_LESSONS ||
        ai == AI_TYPE_ADVANCED_LESSONS) {
        m_bInjured = 0;
        return 0;
    }
    if (chance < 0) chance = 0;
    if (chance > 100) chance = 100;
    // m_nInjuryChance is added after the clamp, so the sum may pass 100. Because of the <=, a draw
    // of 0 injures even at a chance of 0.
    if (MathKV::Random(0, 100) <= chance + m_nInjuryChance) {
        m_bInjured = 1;
        ApplyPlayerStatistics();
    }
    return m_bInjured;
}

// Abilities 80 and 90 give a = 35. At or below run speed he keeps his pace if the draw of 100 is
// no more than 35. Faster than that, a draw above 35 makes him stumble; otherwise a becomes 10 and
// is held against a draw of 25.
int CPlayer::GetTackleReaction() {
    int a = (Ability(4) + Ability(3) - 100) / 2, range = 100;
    if (m_Status.nSpeed > m_Status.nRunSpeed) {
        if (a < MathKV::Random(100)) return FOOL_STUMBLE;
        a = (Ability(3) + Ability(4)) / 2 - 75;
        range = 25;
    }
    return a < MathKV::Random(range) ? FOOL_STAGGER : FOOL_STAGGER_FAST;
}

// Sprinting costs 20 points of the sum: abilities 80 and 90 give 35 against the draw when
// sprinting, 45 otherwise. If that fails, abilities 1 and 4 choose between a stumble and a
// stagger.
int CPlayer::GetSlideTackleReaction(int direction) {
    int k = CVectorHelper::DirDiff(direction & 15, m_Status.nDirection);
    int fast = m_Status.nSpeed > m_Status.nRunSpeed ? 20 : 0;
    if ((Ability(3) + Ability(4) - fast - 80) / 2 < MathKV::Random(100))
        return (Ability(1) + Ability(4) - 100) / 2 < MathKV::Random(100) ? FOOL_STUMBLE : FOOL_STAGGER;
    // A dodge is possible only if the slide's direction is within two of the sixteen steps of the
    // victim's own.
    if (std::abs(k) > 2) return FOOL_STAGGER_FAST;
    return (Ability(3) + Ability(4)) / 2 - 75 < MathKV::Random(25) ? FOOL_DODGE : FOOL_STAGGER_FAST;
}

CPlayer* CPlayer::GetOpponentOwner() const {
    CPlayer* owner = m_pShareStatus ? m_pShareStatus->pBallOwner : nullptr;
    return owner && owner->m_pMyTeam != m_pMyTeam ? owner : nullptr;
}

bool CPlayer::CanTackle() const {
    if (MatchState() != MATCH_STATE_PLAY) return false;
    CPlayer* owner = GetOpponentOwner();
    CFootBall* ball = m_pShareStatus->pFootBall;
    // An owning keeper who has captured the ball cannot be tackled. CanSlideTackle does not look
    // at the capture.
    return owner && !(owner->IsGK() && ball && ball->GetCapture() == owner);
}

bool CPlayer::CanSlideTackle() const { return MatchState() == MATCH_STATE_PLAY && GetOpponentOwner(); }

// Rules out the situations where a standing tackle should not start, then asks
// CheckCanTackleBallInFuture for a contact and enters the tackle state with it. Returns true only
// when the tackle has begun.
bool CPlayer::CheckForTackleAction() {
    CPlayer* owner = GetOpponentOwner();
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    _PlayerStatus& st = m_Status;
    if (!owner || !ball) return false;
    if (st.nBallDist >= (MatchDifficulty() < 3 ? kTackleReach : kTackleReachHard)) return false;
    const _PlayerStatus& os = owner->m_Status;
    CVectorHelper vh;
    if (os.nState == PLAYER_STATE_TURNONWITHBALL) {
        // While the owner turns with the ball, a tackler level with the 1200 units he is about to
        // turn into holds off.
        M3DXVector3 ahead = os.vPos + vh.Vec3FromDirAndLen(kTurnAhead, owner->m_StateTurnOnWithBall.m_nTakeDir);
        if (CVectorHelper::CalculateShadowPointSideInfo(os.vPos, ahead, st.vPos) == 0) return false;
    }
    // Beyond the ball from the owner he only tackles standing.
    if (CVectorHelper::CalculateShadowPointSideInfo(ball->m_vPos, os.vPos, st.vPos) == -1 &&
        st.nState != PLAYER_STATE_WAIT)
        return false;
    // Never from behind an owner running his way with the ball in front of him. One standing over the
    // ball to shield it is tackled: else the two stand locked together, the shielder with no way out.
    int apart = CVectorHelper::Distance(os.vPos.x - st.vPos.x, os.vPos.z - st.vPos.z);
    const bool runs = os.vVelocity.x != 0 || os.vVelocity.z != 0;
    if (apart < kBehindReach && runs && CVectorHelper::DirDiffAbsIn(3, os.nDirection, st.nDirection) &&
        os.nBallDist < st.nBallDist)
        return false;
    // A human player heading within five of sixteen steps of the owner's direction must hold KEY_1
    // to tackle; heading more against him, he tackles without it.
    if (IsHumanControlled() && !m_pInput->IsKeyHold(CInput::KEY_1) &&
        CVectorHelper::DirDiffAbsIn(5, st.nDirection, os.nDirection))
        return false;
    _PlayerGetBallParam rec;
    // The record of 146 supplies the window and run length the check reads. On success the check
    // overwrites it with the behaviour chosen, perhaps the mirrored one, so the start record is
    // filled afterwards.
    CAnimationManager::GetPlayerKeyFrameInfo(146, &rec);
    rec.nBehavior = 146;
    if (!CheckCanTackleBallInFuture(&rec)) return false;
    // The running state is marked complete before SetState replaces it.
    if (m_pCurState) m_pCurState->SetComplete(true);
    _TackleStartParam start = {};
    start.nBehavior = rec.nBehavior;
    start.nBallDir = st.nDirection;
    start.nTurn = rec.nResidualTurn;
    start.vDisplacement = M3DXVector3(rec.vOffset.x, 0, rec.vOffset.z);
    start.nLowHeight = rec.nLowHeight;
    start.nHighHeight = rec.nHighHeight;
    SetState(PLAYER_STATE_TACKLE, &start);
    return true;
}
