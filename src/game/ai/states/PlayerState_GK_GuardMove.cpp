/*
 * Drives the goalkeeper while he guards his goal: an update turns him, moves him toward his guard
 * position or settles a penalty guess, then uses whoever has or last played the ball to choose
 * between a clearance and a save. He is turned before he is moved, because the kind of step
 * depends on the angle between his direction and the way he must go. Animation requests pass a
 * counting filter while speed and velocity change at once, so the two can disagree for some
 * updates. A step may leave the player in another state, so Update tests for that before it looks
 * for a save.
 */
#include "game/ai/states/PlayerState_GK_GuardMove.h"
#include <algorithm>
#include <cstdlib>
#include "game/ai/Behaviors.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "system/MathKV.h"

using ground::Dot;
using ground::Ground;
using ground::Len;

namespace {
const int kBallGone = 138169;  // the ball beyond this |x| is out of his hands' reach
// Limits the x of a stored destination at both ends of the pitch; z is not limited.
const int kDestLimitX = 134368;

// Running, stepping aside, forward or back, running backward, or on guard.
bool IsMovement(int b) {
    // The range test relies on the order of the behaviour enum: a value inserted between these two
    // ends would count as movement.
    return b == BEHAVIOR_RUN || b == BEHAVIOR_RUN_FAST ||
           (b >= BEHAVIOR_STEPSIDE_LEFT_MIRRORED && b <= BEHAVIOR_RUNBACKWARD) ||
           b == CPlayerState_GK_GuardMove::kGuardPose;
}
}  // namespace

// The save and guess flags are cleared only here, so one stay in this state allows one save and
// one computer guess.
void CPlayerState_GK_GuardMove::Start(void* start) {
    CPlayerState::Start(start);
    SetComplete(true);
    m_nGuess = -1;
    m_bSaveStarted = m_bGuessMade = m_bShootOutRead = 0;
    if (!IsMovement(m_pStatus->nBehavior)) RequestBehavior(kGuardPose);
    m_nFilterBehavior = -1;
    m_nFilterCount = 0;
}

// Counts requests for the same behaviour; a request for another one, or for the current one,
// starts the count again.
int CPlayerState_GK_GuardMove::CheckSetBehavior(int behavior) {
    if (behavior == m_pStatus->nBehavior) {
        m_nFilterBehavior = -1;
        m_nFilterCount = 0;
        return 0;
    }
    if (behavior != m_nFilterBehavior) {
        m_nFilterBehavior = behavior;
        m_nFilterCount = 0;
    }
    // An animation changes only once it has been asked for seven updates in a row, so a keeper
    // hovering between two steps does not flicker between their animations.
    if (++m_nFilterCount < 7) return 0;
    // The behaviour stays remembered, so if the change does not take effect it needs seven more
    // requests.
    m_nFilterCount = 0;
    return 1;
}

void CPlayerState_GK_GuardMove::RequestBehavior(int behavior) {
    if (CheckSetBehavior(behavior)) m_pPlayer->SetBehavior(behavior);
}

void CPlayerState_GK_GuardMove::Stop() {
    _PlayerStatus& st = *m_pStatus;
    st.nTargetSpeed = st.nSpeed = 0;
    st.vVelocity = M3DXVector3();
}

bool CPlayerState_GK_GuardMove::IsPenalty() const {
    const _TeamShareStatus* ss = m_pPlayer->m_pShareStatus;
    return ss && (ss->nMatchState == MATCH_STATE_PENALTY || ss->nPeriod == 5);
}

void CPlayerState_GK_GuardMove::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    _TeamShareStatus* ss = p->m_pShareStatus;
    if (!ss || !p->m_pMyTeam) return;
    if (std::abs(ball->m_vPos.x) >= kBallGone) {
        if (p->m_pCurCommand) p->m_pCurCommand->SetComplete(true);
        Stop();
        RequestBehavior(kGuardPose);
        return;
    }
    if (p->IsBallOwner()) {
        // He owns the ball without having it captured, so he passes it; with no mate found the
        // pass record points at his own position.
        if (ball->GetCapture() != p) {
            SetComplete(true);
            CPlayer* mate = p->m_pMyTeam->GetPlayer(p->m_pMyTeam->GetPlayerNear(2));
            _ShortPassCmdParam pass = {mate, mate ? mate->m_Status.vPos : st.vPos};
            p->SetCommand(PLAYER_COMMAND_SHORTPASS, &pass);
        } else {
            p->SetBehavior(BEHAVIOR_GK_STAND_WITH_BALL);
        }
        return;
    }
    GetDirection(1);
    bool shootOut = ss->nPeriod == 5;
    if ((shootOut || ss->nMatchState == MATCH_STATE_PENALTY) && ss->nPlacementState == PLACEMENT_READY) {
        if (p->IsHumanControlled()) {
            // The guess is overwritten on each update while the ball lies still, so the last
            // direction before the kick counts.
            if (ball->m_nState == FOOTBALL_STILL) {
                m_nGuess = p->m_pInput->GetDirectionCache();
                m_bGuessMade = 1;
            }
        } else if (!m_bGuessMade) {
            // A draw of 0 or 4 leaves the guess at -1; 1 to 3 give 8, 10 or 12, and 5 to 7 give 6,
            // 4 or 2.
            int c = MathKV::Random(0, 8);
            if (c >= 1 && c <= 3) {
                int r = MathKV::Random(0, 30000);
                m_nGuess = r < 10000 ? 8 : r < 20000 ? 10 : r < 30000 ? 12 : -1;
            } else if (c >= 5 && c <= 7) {
                int r = MathKV::Random(0, 30000);
                m_nGuess = r < 10000 ? 6 : r < 20000 ? 4 : 2;
            } else if (c == 8) {
                m_nGuess = MathKV::Random(0, 10) < 6 ? 8 : 0;
            }
            m_bGuessMade = 1;
        }
        if (shootOut && !p->IsHumanControlled() && !m_bShootOutRead && ball->m_nState == FOOTBALL_SHOOT) {
            // Set before the roll, so a failed roll is not repeated on later updates of the same
            // shot.
            m_bShootOutRead = 1;
            bool reads = p->m_pDataBase && p->m_pDataBase->m_nSkills[7];
            // About one time in ten the guess is replaced by one taken from the shot: a
            // destination at height 5000 and z 6000 gives 2, at height 1000 and z 6000 gives 4.
            if (reads && MathKV::Random(0, 100) < 10) {
                M3DXVector3 dest;
                ball->GetBallCurrentDest(&dest, nullptr);
                if (dest.y > 4200)
                    m_nGuess = dest.z > 4000 ? 2 : dest.z < -4000 ? 14 : 0;
                else
                    m_nGuess = dest.z > 3000 ? 4 : dest.z < -3000 ? 10 : 8;
            }
        }
    } else if (!m_bGuessMade) {
        GetMoveBehaviorAndSpeed();
    }
    if (p->m_pCurState != this) return;
    CPlayer* owner = ss->pBallOwner;
    CPlayer* kicker = ss->pLastKicker;
    // A team-mate's kick leads to a clearance, but his header goes on to the save checks.
    if (!owner && kicker && kicker != p && kicker->m_pMyTeam == p->m_pMyTeam && !ball->m_bHeader)
        CheckKickSameTeamBallAction();
    else if (owner && owner->m_pMyTeam == p->m_pMyTeam)
        return;
    else
        CheckSaveBallAction();
}

// Turns him by at most 2048 a call, a 32nd of the 65536 that make a full turn: from 0 to a target
// of 5000 he passes 2048 and 4096, then lands on 5000. The 16-bit casts wrap past a full turn.
void CPlayerState_GK_GuardMove::GetDirection(int flag) {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (p->MatchState() == MATCH_STATE_PENALTY) return;
    if (flag && m_pFootBall->m_nState == FOOTBALL_SHOOT && m_nGuess >= 8 && !m_bGuessMade) return;
    int target = st.nBallAngle;
    if (st.nBehavior == BEHAVIOR_RUN || st.nBehavior == BEHAVIOR_RUN_FAST) {
        M3DXVector3 way = st.vDest - st.vPos;
        target = CVectorHelper::DegreeFromCoordinate(way.x, way.z);
    }
    int d = CVectorHelper::DegreeDiff(st.nFacing, target);
    if (d > 2048)
        st.nFacing = static_cast<uint16_t>(st.nFacing + 2048);
    else if (d < -2048)
        st.nFacing = static_cast<uint16_t>(st.nFacing - 2048);
    else
        st.nFacing = static_cast<uint16_t>(target);
    // The direction is the facing cut down to 16 steps, not rounded: 8191 still gives 1.
    st.nDirection = static_cast<int16_t>(st.nFacing >> 12);
}

void CPlayerState_GK_GuardMove::GetMoveBehaviorAndSpeed() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    const _TeamShareStatus* ss = p->m_pShareStatus;
    const int ms = ss->nMatchState;
    if (ms == MATCH_STATE_KICKOFF || (ss->nPeriod == 5 && ms != MATCH_STATE_PENALTY)) return;
    if (std::abs(ball->m_vPos.x) > CFootBall::GOAL_LINE_X || std::abs(ball->m_vPos.z) > 0x15000) {
        GetDirection(0);
        Stop();
        return;
    }
    if (st.nBehavior == kGuardPose) {
        // A countdown of 6 holds him still for five updates; the sixth goes on to look for a new
        // move.
        if (m_nPoseCountdown > 0 && --m_nPoseCountdown > 0) return;
    } else {
        m_nPoseCountdown = 0;
    }
    // Only a rush uses this clamped value, since otherwise the destination is replaced just below.
    st.vDest.x = std::min(std::max(st.vDest.x, -kDestLimitX), kDestLimitX);
    const bool rushing = st.nCommand == PLAYER_COMMAND_GK_RUSHOUT;
    if (!rushing) st.vDest = p->GetGKNeedPosition();
    const M3DXVector3 way = Ground(st.vDest - st.vPos);
    const int d = CVectorHelper::DirDiff(st.nDirection, CVectorHelper::DirFromCoordinate(way.x, way.z));
    const int ad = std::abs(d);
    const int L = Len(way);
    const int walk = st.nWalkSpeed, jog = st.nJogSpeed, run = st.nRunSpeed, sprint = st.nSprintSpeed;
    // Top speed falls with the turn needed: sprint straight ahead, run up to two direction steps
    // off, walk plus jog beyond that.
    const int K = d == 0 ? sprint : ad <= 2 ? run : walk + jog;
    const int kind = ball->m_nState;
    if (kind == FOOTBALL_SHOOT) p->m_bComeOutForCross = 0;
    const bool running = st.nBehavior == BEHAVIOR_RUN || st.nBehavior == BEHAVIOR_RUN_FAST;
    // Nearer than one jog step counts as arrived, which keeps him from stepping back and forth
    // over the spot.
    if (L <= jog) {
        Stop();
        p->m_bComeOutForCross = 0;
        if (st.nBehavior != kGuardPose) {
            RequestBehavior(kGuardPose);
            m_nPoseCountdown = 6;
        }
    } else {
        const bool flying =
            kind == FOOTBALL_SHOOT || kind == FOOTBALL_LOBSHOOT || kind == FOOTBALL_LONGPASS || kind == FOOTBALL_CROSS;
        const bool inAttackedHalf = p->ToKeeperFrame(ball->m_vPos).x < 0;
        const bool block = p->IsBlockDoor();
        const bool comeOut = p->m_bComeOutForCross != 0;
        // Otherwise he turns his back on the ball for a run only when the way is long, the ball is
        // in the far half and not in flight, and he is not blocking the goal.
        const bool forward = ad <= 2 || comeOut || rushing || (running && ad <= 1) ||
                             (L > 4 * sprint && ad <= 5 && !block && inAttackedHalf && !flying);
        if (forward) {
            const bool longShot = (kind == FOOTBALL_SHOOT || kind == FOOTBALL_LOBSHOOT) && ball->m_nCurFrame > 20;
            if ((L <= 4 * sprint || !longShot) && !comeOut && block && !rushing && !running) {
                st.nTargetSpeed = jog;
                st.nSpeed = std::min(st.nSpeed, jog);
                RequestBehavior(BEHAVIOR_STEPFORWARD);
            } else {
                // Capped by the distance left, so one step cannot carry him past the destination.
                st.nTargetSpeed = std::min(L, K);
                RequestBehavior(BEHAVIOR_RUN_FAST);
                if (rushing && L < 4000) {
                    st.nTargetSpeed = std::min(st.nTargetSpeed, run);
                    st.nSpeed = std::min(st.nSpeed, run);
                }
            }
        } else if (ad >= 3 && ad <= 5) {
            st.nTargetSpeed = jog;
            st.nSpeed = std::min(st.nSpeed, jog);
            RequestBehavior(d < 0 ? BEHAVIOR_STEPSIDE_LEFT_MIRRORED : BEHAVIOR_STEPSIDE_LEFT);
        } else {
            // Out of a fast run he first drops to a walk; otherwise he backs at a run when far
            // away or not blocking, else at a jog.
            st.nTargetSpeed = st.nBehavior == BEHAVIOR_RUN_FAST ? walk : (L > 6000 || !block) ? run : jog;
            st.nSpeed = std::min(st.nSpeed, st.nTargetSpeed);
            RequestBehavior(st.nTargetSpeed > jog ? BEHAVIOR_RUNBACKWARD : BEHAVIOR_STEPBACKWARD);
        }
        // Must come before the new velocity is set, because it compares the way with the old one
        // to detect a reversal.
        if (st.nSpeed >= run && Dot(way, st.vVelocity) < 0) st.nSpeed = jog;
        CVectorHelper vh;
        st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nTargetSpeed, way.x, way.z);
    }
    // The filter can hold the guard pose for several updates after a move is chosen; until it
    // changes he only creeps toward the ball at half a walk.
    if (st.nBehavior == kGuardPose && st.nTargetSpeed > walk / 2) {
        st.nTargetSpeed = st.nSpeed = walk / 2;
        CVectorHelper vh;
        M3DXVector3 toBall = ball->m_vPos - st.vPos;
        st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nTargetSpeed, toBall.x, toBall.z);
    }
    // Coming out for a cross he faces his way at once, without the turning limit of GetDirection.
    if (p->m_bComeOutForCross && L > 4000 && ad <= 2) {
        st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromCoordinate(way.x, way.z));
        st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(st.nFacing));
    }
}
