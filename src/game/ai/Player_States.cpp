// What the player states share: the asked direction, the ball-winning checks at the top of their
// updates, the keep-away circle at set pieces and the pitch limits.
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/InputManager.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {
// Opponents of a set-piece taker keep this far from the ball; nobody leaves these bounds.
const int kKeepAway = 22400;
const int kRangeX = PLAYER_RANGE_X, kRangeZ = PLAYER_RANGE_Z;
}  // namespace

// Returns -1 when no direction is asked for. CheckWinBall relies on that sign to choose between
// turning with the ball and taking it in place.
int CPlayer::GetInputDirection() const {
    if (IsHumanControlled()) return m_pInput->GetDirectionCache();
    if (m_Status.nCommand == PLAYER_COMMAND_GETBALL && m_pMyTeam) return m_pMyTeam->GetPlayerBestDirection(this);
    return -1;
}

void CPlayer::ClearInputCache(int first, int second) {
    if (!m_pInput) return;
    m_pInput->ClearCache(first, second);
}

// True as soon as one input belongs to this team. A missing link anywhere on the way to the input
// manager counts as no human.
bool CPlayer::TeamHasHumanInput() const {
    CTeamManager* tm = m_pShareStatus ? m_pShareStatus->pTeamManager : nullptr;
    CDevice* device = tm ? tm->m_pDevice : nullptr;
    CInputManager* inputs = device ? device->m_pInputManager : nullptr;
    if (!inputs) return false;
    for (int i = 0; i < inputs->GetInputCount(); ++i)
        if (inputs->GetInput(i)->m_nTeam == GetTeamID()) return true;
    return false;
}

int CPlayer::MatchDifficulty() const {
    CDevice* device = GetDevice();
    return device ? device->m_NewMatchInfo.nDifficulty : 0;
}

// Returns 0 when the animation data is not available, so callers must not take 0 for a real
// length.
int CPlayer::GetActionTicks() const {
    const _AnimationSetInfo* info =
        m_pAnimationManager ? m_pAnimationManager->GetAnimationSetInfo(m_Anim.nAction) : nullptr;
    return info ? info->nTickCount : 0;
}

// The caller completes the old state first, as CheckWinBall does.
void CPlayer::StartTrap(const _PlayerGetBallParam& a, int direction) {
    _TrapStartParam rec = {};
    rec.nBehavior = static_cast<int8_t>(a.nBehavior);
    rec.nTurn = a.nResidualTurn;
    // The mask wraps the sum into the 16 directions: 14 with a turn of 3 gives 17, which becomes
    // 1, and 1 with a turn of -3 gives -2, which becomes 14.
    rec.nFinalDir = (direction + a.nResidualTurn) & 15;
    rec.vDisplacement = M3DXVector3(a.vOffset.x, 0, a.vOffset.z);
    rec.nLowHeight = a.nLowHeight;
    rec.nHighHeight = a.nHighHeight;
    rec.bEarlyContact = a.bAdjust;
    SetState(PLAYER_STATE_TRAP, &rec);
}

// Unlike StartTrap, this keeps the direction and the residual turn apart instead of adding them,
// and passes the whole answer along in Info.
void CPlayer::StartTurnOnWithBall(const _PlayerGetBallParam& a, int direction, int resume) {
    _TurnOnWithBallStartParam rec = {};
    rec.nBehavior = static_cast<int8_t>(a.nBehavior);
    rec.nDirection = direction & 15;
    rec.nTurn = a.nResidualTurn;
    rec.vDisplacement = M3DXVector3(a.vOffset.x, 0, a.vOffset.z);
    rec.nLowHeight = a.nLowHeight;
    rec.nHighHeight = a.nHighHeight;
    rec.Info = a;
    rec.bEarlyContact = a.bAdjust;
    rec.nResumeState = static_cast<uint8_t>(resume);
    SetState(PLAYER_STATE_TURNONWITHBALL, &rec);
}

// Tries a tackle, then a ball action, then a turn with the ball, then a trap, and stops at the
// first that succeeds. A result of 1 means the player has acted. The given state is completed here
// only for the turn and the trap.
int CPlayer::CheckWinBall(CPlayerState* state, int noInputKind, bool fallback, bool tackle, bool inPlace) {
    CPlayer* owner = m_pShareStatus ? m_pShareStatus->pBallOwner : nullptr;
    // A tackle is tried only when the ball is loose or the other team has it, never against a
    // team-mate.
    if ((!owner || owner->m_pMyTeam != m_pMyTeam) && tackle && CanTackle() && CheckForTackleAction()) return 1;
    if (!owner || owner == this) {
        // A coach action replaces the input check rather than adding to it.
        int acted = m_nCoachAction ? CheckCoachPresetAction() : CheckForInputAction();
        if (acted) return 1;
    }
    int dir = GetInputDirection();
    _PlayerGetBallParam answer;
    if (dir >= 0) {
        if (GetPlayerGetBallAction(GETBALL_TURNING, dir, nullptr, &answer)) {
            state->SetComplete(true);
            // Taken in the run cycle, the ball goes the way he runs.
            bool running = answer.nBehavior == BEHAVIOR_RUN || answer.nBehavior == BEHAVIOR_RUN_FAST;
            StartTurnOnWithBall(answer, running ? m_Status.nDirection : dir);
            return 1;
        }
        // With a direction asked for, fallback decides whether a failed turn may still end in a
        // trap. Without one, inPlace decides.
        if (!fallback) return 0;
    } else if (!inPlace) {
        return 0;
    }
    // The trap uses the way he already faces, so it needs no asked direction.
    if (GetPlayerGetBallAction(noInputKind, m_Status.nDirection, nullptr, &answer)) {
        state->SetComplete(true);
        StartTrap(answer, m_Status.nDirection);
        return 1;
    }
    return 0;
}

// The push out of the circle comes before the clamp, so the pitch limits have the last word, even
// if they leave him nearer the ball than kKeepAway.
void CPlayer::CheckRunOnRange() {
    _TeamShareStatus* ss = m_pShareStatus;
    M3DXVector3& pos = m_Status.vPos;
    if (ss && ss->pFootBall && ss->nMatchState != MATCH_STATE_PLAY && ss->nPlacementState >= PLACEMENT_PREPARE &&
        ss->pSetPieceTaker && ss->pSetPieceTaker->m_pMyTeam != m_pMyTeam) {
        const M3DXVector3& ball = ss->pFootBall->m_vPos;
        int dx = pos.x - ball.x, dz = pos.z - ball.z;
        // He is moved outward along his own line from the ball. At an offset of (3000, 4000) the
        // distance is 5000, so he lands at about (13440, 17920), which is 22400 away.
        if (CVectorHelper::Distance(dx, dz) < kKeepAway) {
            CVectorHelper vh;
            // Straight behind the ball when he stands on it.
            M3DXVector3 out = dx == 0 && dz == 0 ? vh.Vec3FromDirAndLen(kKeepAway, m_Status.nDirection + 8)
                                                 : vh.Vec3FromCoordinateAndLen(kKeepAway, dx, dz);
            pos = M3DXVector3(ball.x + out.x, 0, ball.z + out.z);
        }
    }
    if (pos.x > kRangeX) pos.x = kRangeX;
    if (pos.x < -kRangeX) pos.x = -kRangeX;
    if (pos.z > kRangeZ) pos.z = kRangeZ;
    if (pos.z < -kRangeZ) pos.z = -kRangeZ;
}

void CPlayer::CheckSlideTackle() {
    // IsHumanControlled comes first because m_pInput is used without a null check.
    if (!IsHumanControlled() || !CanSlideTackle() || !m_pInput->IsKeyHold(CInput::KEY_SLIDE_TACKLE)) return;
    // The running command and state are ended before the new command is set, so the slide does not
    // compete with them.
    CancelCurrentCommand();
    if (m_pCurState) m_pCurState->SetComplete(true);
    SetCommand(PLAYER_COMMAND_SLIDETACKLE, nullptr);
}

// Both conditions must hold: the right side of the ball, and one of three reasons to challenge. An
// owner's ball distance of 3001 is reason enough by itself, but 3000 is not.
bool CPlayer::MayContestBall(const CPlayer* owner) const {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    if (!owner || !ball) return false;
    const _PlayerStatus& st = m_Status;
    bool ballSide = CVectorHelper::CalculateShadowPointSideInfo(owner->m_Status.vPos, ball->m_vPos, st.vPos) >= 0;
    bool along = st.nCommand == PLAYER_COMMAND_INPUTHANDLE ||
                 CVectorHelper::DirDiffAbsIn(2, st.nDirection, owner->m_Status.nDirection) ||
                 owner->m_Status.nBallDist > 3000;
    return ballSide && along;
}

// The mask ~0 has every bit set, so the test covers the whole key set rather than one key. Without
// a device the answer is false.
bool CPlayer::IsIdleCareerHero() const {
    CDevice* device = GetDevice();
    return IsHumanControlled() && device && device->m_NewMatchInfo.nCareerHeroMode == CAREER_HERO_PLAYS &&
           !m_pInput->IsKeyHold(~0);
}
