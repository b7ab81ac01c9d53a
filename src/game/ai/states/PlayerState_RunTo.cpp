/*
 * Takes a player to a ground point and decides on each update whether he plays the ball, brakes,
 * turns, runs on or has arrived. Start stores the record and hands over to DoAction, which ends
 * the run, pauses it for a TURNON or sets him running through DoRunTo; ResumeState goes through
 * DoAction again. Update deals with input and ball play first and steers only if neither took
 * over. The methods share the start record, the target speed and the run direction. The
 * destination is held in both the record and the player's status, so the two are written together.
 */
#include "game/ai/states/PlayerState_RunTo.h"
#include <cstdlib>
#include "game/ai/Behaviors.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/PlayerState_TurnOn.h"

using ground::Ground;

namespace {
// Largest change of heading per update while curving. With 0x10000 to the full circle, 1800 is a
// little under 10 degrees.
const int kCurveStep = 1800;
const int kTurnFirst = 0x3000;  // more than three sixteenths off: turn before running
const int kFarAway = 0x10000;
// Used on two scales: CheckArrival compares it with a distance scaled by the tick,
// CheckSpeedToFollowBall with the plain distance to the ball.
const int kArriveFar = 4800;

}  // namespace

// Ground covered in this tick at the present velocity, which counts per 50 units of tick time:
// velocity 1000 with an offset of 25 gives 500. DoAction, and Update when a turn is due, take a
// destination nearer than this as reached.
int CPlayerState_RunTo::FrameDistance() const {
    const M3DXVector3& v = m_pStatus->vVelocity;
    return CVectorHelper::Distance(v.x, v.z) * m_pPlayer->GetTickTimeOffset() / 50;
}

// The cached angle is keyed on the offset to the destination, so both a step of the player and a
// new point force a fresh one. Methods that move the destination need not reset anything.
int CPlayerState_RunTo::WayToDest() const {
    const M3DXVector3 d = m_Param.vDest - m_pStatus->vPos;
    if (!m_bWayKnown || d.x != m_nWayX || d.z != m_nWayZ) {
        m_nWay = CVectorHelper::DegreeFromCoordinate(d.x, d.z);
        m_nWayX = d.x, m_nWayZ = d.z, m_bWayKnown = true;
    }
    return m_nWay;
}

void CPlayerState_RunTo::Start(void* start) {
    CPlayerState::Start(start);
    // A null record leaves m_Param as it was and sets no run going.
    if (!start) return;
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_Param = *static_cast<_RunToStartParam*>(start);
    m_Param.vDest.y = 0;
    st.vDest = m_Param.vDest;
    // Below difficulty 2 a team without human input is held to run speed: gait 0 lands in the
    // default case of SpeedByGait, and a requested speed is capped. The other modes are not
    // limited here.
    if (p->MatchDifficulty() < 2 && !p->TeamHasHumanInput()) {
        if (m_Param.nMode == RUNTO_BY_GAIT) m_Param.nArg = 0;
        if (m_Param.nMode == RUNTO_BY_SPEED && m_Param.nArg > st.nRunSpeed) m_Param.nArg = st.nRunSpeed;
    }
    m_nInputDir = -1;
    // DoAction alone would not end this run for a standing player: his frame distance is 0, and a
    // distance of 0 is not less than that.
    if (m_Param.vDest.x == st.vPos.x && m_Param.vDest.z == st.vPos.z) {
        SetComplete(true);
        return;
    }
    // Lets UpdateDirection curve onto the way. The destination changers do not set it again, so a
    // point given after it is cleared is headed for directly.
    m_bTurning = 1;
    m_vStartPos = st.vPos;
    DoAction();
}

void CPlayerState_RunTo::ResumeState() {
    CPlayerState::ResumeState();
    DoAction();
}

void CPlayerState_RunTo::DoAction() {
    M3DXVector3 d = m_Param.vDest - m_pStatus->vPos;
    int dist = CVectorHelper::Distance(d.x, d.z);
    if (dist < FrameDistance()) {
        SetComplete(true);
        return;
    }
    if (!CheckNeedTurnTo()) {
        DoRunTo();
        return;
    }
    // Only a player fresh out of TURNON with 0x10000 or more to go skips a further turn and runs
    // at once, which keeps turn and run from alternating over a long way. Otherwise he brakes if
    // he is too fast, then turns; a point within 1999 that would need a turn ends the run instead.
    if (m_pStatus->nPrevState != PLAYER_STATE_TURNON || dist < kFarAway) {
        if (CheckNeedSlowDown()) return;
        if (dist > 1999)
            DoTurnTo();
        else
            SetComplete(true);
        return;
    }
    DoRunTo();
}

// Compares the facing, not nDirection. Without auto-turn he may run sideways or backwards, so the
// angle does not matter, and a paused run asks for no further turn.
bool CPlayerState_RunTo::CheckNeedTurnTo() const {
    if (!m_Param.bAutoTurn || m_bPaused) return false;
    return !CVectorHelper::DegreeDiffAbsIn(kTurnFirst, m_pStatus->nFacing, WayToDest());
}

// Brakes before a sharp turn. True means this call was spent on slowing, and the caller must leave
// turning and steering for a later one. It applies above jog speed when the way is more than four
// of the sixteen directions off, a quarter circle; the three commands tested here turn without
// braking.
bool CPlayerState_RunTo::CheckNeedSlowDown() {
    _PlayerStatus& st = *m_pStatus;
    int cmd = st.nCommand;
    if (st.nSpeed <= st.nJogSpeed || cmd == PLAYER_COMMAND_INPUTHANDLE || cmd == PLAYER_COMMAND_GETBALL ||
        cmd == PLAYER_COMMAND_PRESS)
        return false;
    if (CVectorHelper::DirDiffAbsIn(4, st.nDirection, CVectorHelper::DirFromDegree(WayToDest()))) return false;
    // The velocity keeps its heading while its length drops by 100 a call: a target of 250 goes to
    // 150, 50 and then 0. Without the clamp a negative length would follow.
    st.nTargetSpeed -= 100;
    if (st.nTargetSpeed < 0) st.nTargetSpeed = 0;
    CVectorHelper vh;
    st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nTargetSpeed, st.vVelocity.x, st.vVelocity.z);
    return true;
}

void CPlayerState_RunTo::DoTurnTo() {
    // Pausing instead of completing keeps the run's record for ResumeState, which decides afresh
    // from wherever he then stands.
    PauseState();
    _TurnOnStartParam turn = {CVectorHelper::DirFromDegree(WayToDest()), PLAYER_STATE_RUNTO, 0};
    m_pPlayer->SetState(PLAYER_STATE_TURNON, &turn);
}

void CPlayerState_RunTo::DoRunTo() {
    _PlayerStatus& st = *m_pStatus;
    // Must come first, as the velocity below is built from the target speed it sets. The facing
    // then follows nDirection and not the way, so without auto-turn he can move one way while
    // looking another.
    DeterminSpeedAndBehavior();
    M3DXVector3 d = m_Param.vDest - st.vPos;
    CVectorHelper vh;
    st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nTargetSpeed, d.x, d.z);
    st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(st.nDirection));
    m_vRunDir = vh.Vec3FromCoordinateAndLen(4096, d.x, d.z);
}

void CPlayerState_RunTo::SpeedByGait(int gait) {
    _PlayerStatus& st = *m_pStatus;
    switch (gait) {
        case RUNTO_GAIT_SPRINT: st.nTargetSpeed = st.nSprintSpeed, m_pPlayer->SetBehavior(BEHAVIOR_RUN_FAST); break;
        case RUNTO_GAIT_JOG: st.nTargetSpeed = st.nJogSpeed, m_pPlayer->SetBehavior(BEHAVIOR_STEPFORWARD); break;
        case RUNTO_GAIT_WALK: st.nTargetSpeed = st.nWalkSpeed, m_pPlayer->SetBehavior(BEHAVIOR_WALK); break;
        // Also takes gait 0, which Start puts in for a team held to run speed.
        default: st.nTargetSpeed = st.nRunSpeed, m_pPlayer->SetBehavior(BEHAVIOR_RUN); break;
    }
}

void CPlayerState_RunTo::SpeedBySpeed(int speed) {
    _PlayerStatus& st = *m_pStatus;
    if (speed < st.nWalkSpeed) speed = st.nWalkSpeed;
    if (speed > st.nSprintSpeed) speed = st.nSprintSpeed;
    st.nTargetSpeed = speed;
    // The steps lie halfway between neighbouring speeds, except the last, which is jog speed
    // itself. With jog 600, run 1000 and sprint 1400, a speed of 1200 is a fast run, 800 a run,
    // 600 a forward step and anything less a walk.
    int behavior = speed >= (st.nRunSpeed + st.nSprintSpeed) / 2 ? BEHAVIOR_RUN_FAST
                   : speed >= (st.nRunSpeed + st.nJogSpeed) / 2  ? BEHAVIOR_RUN
                   : speed >= st.nJogSpeed                       ? BEHAVIOR_STEPFORWARD
                                                                 : BEHAVIOR_WALK;
    m_pPlayer->SetBehavior(behavior);
}

// With auto-turn the mode alone decides. Without it the angle between direction and way decides
// first, and the mode counts only while the way is within two steps of straight ahead.
void CPlayerState_RunTo::DeterminSpeedAndBehavior() {
    _PlayerStatus& st = *m_pStatus;
    CPlayer* p = m_pPlayer;
    int d = CVectorHelper::DirDiff(st.nDirection, CVectorHelper::DirFromDegree(WayToDest()));
    if (m_Param.bAutoTurn) {
        switch (m_Param.nMode) {
            case RUNTO_BY_GAIT: SpeedByGait(m_Param.nArg); return;
            case RUNTO_BY_SPEED: SpeedBySpeed(m_Param.nArg); return;
            case RUNTO_FOLLOW_PASS:
            case RUNTO_CUT_PATH:
                st.nTargetSpeed = st.nSprintSpeed;
                p->SetBehavior(BEHAVIOR_RUN_FAST);
                return;
            default: break;
        }
        // Of the named modes only RUNTO_BY_FRAME gets here. f is the number of ball samples until
        // the ball reaches the destination, less a margin of four: due at 134 with the ball at 100
        // gives 30, so 30000 to go asks for speed 1000. With no ball, or f at 0 or below, he
        // sprints, which also avoids dividing by zero.
        int f = m_pFootBall ? m_pFootBall->GetBallFrameByPositionShadow(m_Param.vDest.x, m_Param.vDest.z) -
                                  (m_pFootBall->m_nCurFrame + 4)
                            : 0;
        if (f > 0) {
            M3DXVector3 w = m_Param.vDest - st.vPos;
            int speed = CVectorHelper::Distance(w.x, w.z) / f;
            if (speed >= st.nSprintSpeed) {
                st.nTargetSpeed = st.nSprintSpeed;
                p->SetBehavior(BEHAVIOR_RUN_FAST);
            } else {
                st.nTargetSpeed = speed;
                p->SetBehavior(speed < (st.nRunSpeed + st.nSprintSpeed) / 2 ? BEHAVIOR_RUN : BEHAVIOR_RUN_FAST);
            }
        } else {
            st.nTargetSpeed = st.nSprintSpeed;
            p->SetBehavior(BEHAVIOR_RUN_FAST);
        }
        return;
    }
    // The difference is signed: 7 or more steps either way is backwards, 3 to 6 is sideways with
    // the sign picking the side. Here an argument of 2 means walk speed in every mode, although
    // gait 2 is a jog when running forwards.
    if (std::abs(d) >= 7) {
        bool walk = m_Param.nArg == 2;
        st.nTargetSpeed = walk ? st.nWalkSpeed : st.nRunSpeed;
        p->SetBehavior(walk ? BEHAVIOR_STEPBACKWARD : BEHAVIOR_RUNBACKWARD);
    } else if (d >= 3) {
        st.nTargetSpeed = st.nJogSpeed;
        p->SetBehavior(BEHAVIOR_STEPSIDE_LEFT_MIRRORED);
    } else if (d <= -3) {
        st.nTargetSpeed = st.nJogSpeed;
        p->SetBehavior(BEHAVIOR_STEPSIDE_LEFT);
    } else if (m_Param.nMode == RUNTO_BY_GAIT) {
        SpeedByGait(m_Param.nArg);
    } else {
        SpeedBySpeed(m_Param.nArg);
    }
}

// The order matters: whatever takes the ball, tackles or ends the run returns before the steering,
// so velocity and facing are not written over an action that has just begun.
void CPlayerState_RunTo::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    _TeamShareStatus* ss = p->m_pShareStatus;
    CPlayer* owner = ss ? ss->pBallOwner : nullptr;
    CPlayer* holder = m_pFootBall ? m_pFootBall->GetCapture() : nullptr;
    bool keeperHolds = holder && holder->IsGK();
    if (p->IsHumanControlled()) {
        int held = p->m_pInput->GetDirectionCache();
        m_nInputDir = held;
        // A newly held direction ends a human's run only if the start record allows it, and not
        // during the entrance, under a press command or while a goalkeeper has the ball. A value
        // below 0 means no direction.
        bool changed = held >= 0 && held != st.nDirection && m_Param.bDirChangeEnds &&
                       p->MatchState() != MATCH_STATE_ENTRANCE && st.nCommand != PLAYER_COMMAND_PRESS && !keeperHolds;
        if (changed || (p->IsIdleCareerHero() && !keeperHolds)) {
            p->ClearInputCache(1, 0);
            p->ClearPowerGuage();
            SetComplete(true);
            return;
        }
    } else {
        m_nInputDir = p->GetInputDirection();
    }
    bool contest = false;
    // Opens the ball play below against an opposing owner who is waiting or running and is no
    // goalkeeper. The player's own direction then replaces the input, so the branch for a wanted
    // direction is taken even with nothing held.
    if ((p->IsHumanControlled() || st.nCommand == PLAYER_COMMAND_PRESS) && owner && owner->m_pMyTeam != p->m_pMyTeam &&
        !owner->IsGK()) {
        int os = owner->m_Status.nState;
        bool running = os == PLAYER_STATE_WAIT || os == PLAYER_STATE_RUNON || os == PLAYER_STATE_RUNTO ||
                       os == PLAYER_STATE_RUNTOWITHBALL;
        contest = running && p->MayContestBall(owner);
        if (contest) m_nInputDir = st.nDirection;
    }
    if (!owner || owner == p || contest) {
        if (st.nCommand != PLAYER_COMMAND_TACKLE) {
            if (p->m_nCoachAction ? p->CheckCoachPresetAction() : p->CheckForInputAction()) return;
            _PlayerGetBallParam answer;
            int ballState = m_pFootBall ? m_pFootBall->m_nState : 0;
            bool pass = ballState == FOOTBALL_PASS || ballState == FOOTBALL_THROUGHPASS;
            bool ai = !p->IsHumanControlled();
            // Without a wanted direction he traps the ball where he is; with one he tries to take
            // it while turning that way. On success the run is completed before the new action
            // starts, and Update returns at once.
            if (m_nInputDir < 0) {
                int sub = 1;
                if (p->GetPlayerGetBallAction(GETBALL_IN_PLACE, st.nDirection, &sub, &answer)) {
                    SetComplete(true);
                    p->StartTrap(answer, st.nDirection);
                    return;
                }
                if (pass && ai && !p->GetMyTeamReceiver() && p->CheckPlayerTackleTheShortPass(0, &answer)) {
                    SetComplete(true);
                    p->StartTrap(answer, CVectorHelper::DirFromCoordinate(answer.vOffset.x, answer.vOffset.z));
                    return;
                }
            } else {
                if (p->GetPlayerGetBallAction(GETBALL_TURNING, m_nInputDir, nullptr, &answer)) {
                    SetComplete(true);
                    p->StartTurnOnWithBall(answer, m_nInputDir);
                    return;
                }
                // Further tries for a computer player sent for the ball who wants another
                // direction: first cutting out a short pass, then taking the ball in stride along
                // his present direction.
                if (ai && st.nCommand == PLAYER_COMMAND_GETBALL && m_nInputDir != st.nDirection) {
                    if (pass && p->CheckPlayerTackleTheShortPass(0, &answer)) {
                        SetComplete(true);
                        p->StartTrap(answer, CVectorHelper::DirFromCoordinate(answer.vOffset.x, answer.vOffset.z));
                        return;
                    }
                    if (p->GetPlayerGetBallAction(GETBALL_RUNNING, st.nDirection, nullptr, &answer)) {
                        SetComplete(true);
                        p->StartTrap(answer, st.nDirection);
                        return;
                    }
                }
            }
        }
    }
    if ((!owner || owner->m_pMyTeam != p->m_pMyTeam) && p->CanTackle() && p->CheckForTackleAction()) return;
    if (p->m_pMyTeam && p->m_pMyTeam->m_nAttackFlag != 1 &&
        p->CheckAndReflectBall(st.nBehavior == BEHAVIOR_RUN_FAST ? 1000 : 600, -1))
        return;
    p->CheckSlideTackle();
    // CheckSlideTackle's outcome is read from the current state. If that has changed, the code
    // below would steer a player who is no longer in this run.
    if (p->m_pCurState != this) return;
    if (CheckNeedSlowDown()) return;
    if (CheckNeedTurnTo()) {
        M3DXVector3 d = m_Param.vDest - st.vPos;
        if (CVectorHelper::Distance(d.x, d.z) < FrameDistance())
            SetComplete(true);
        else
            DoTurnTo();
        return;
    }
    // Writes the plain velocity for the target speed, which the mode checks may then replace.
    // CheckArrival stays last so that nothing overwrites its stop.
    UpdateDirection();
    if (m_Param.nMode == RUNTO_FOLLOW_PASS) CheckSpeedToFollowBall();
    if (m_Param.nMode == RUNTO_CUT_PATH) CheckSpeedToFollowBall2();
    if (m_Param.nMode == RUNTO_BY_FRAME) CheckSpeedToRunToDestAtLimitFrame();
    CheckArrival();
}

void CPlayerState_RunTo::UpdateDirection() {
    _PlayerStatus& st = *m_pStatus;
    int want = WayToDest();
    int now =
        m_vRunDir.x == 0 && m_vRunDir.z == 0 ? want : CVectorHelper::DegreeFromCoordinate(m_vRunDir.x, m_vRunDir.z);
    // Example: heading 1000, wanted 10000. Four updates bring it to 2800, 4600, 6400 and 8200,
    // give or take rounding; the gap is then 1800, so the fifth snaps to 10000 and ends the curve.
    // The mask wraps a heading that passes the full circle.
    if (m_bTurning) {
        int diff = CVectorHelper::DegreeDiff(now, want);
        if (std::abs(diff) <= kCurveStep) {
            now = want;
            m_bTurning = 0;
        } else {
            now = (now + (diff > 0 ? kCurveStep : -kCurveStep)) & CVectorHelper::ANGLE_MASK;
        }
    } else {
        now = want;
    }
    CVectorHelper vh;
    m_vRunDir = vh.Vec3FromDegreeAndLen(4096, now);
    st.vVelocity = vh.Vec3FromDegreeAndLen(st.nTargetSpeed, now);
    if (m_Param.bAutoTurn) {
        st.nFacing = static_cast<uint16_t>(now);
        st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(now));
    }
}

bool CPlayerState_RunTo::CheckArrival() {
    _PlayerStatus& st = *m_pStatus;
    M3DXVector3 d = m_Param.vDest - st.vPos;
    int t = m_pPlayer->GetTickTimeOffset();
    // Puts the remaining distance on the scale of velocities: 400 to go with an offset of 25 gives
    // 800. That is close enough above jog speed, where the limit is 1200, but not at jog speed or
    // below, where it is 600.
    int v = t > 0 ? CVectorHelper::Distance(d.x, d.z) * 50 / t : 0;
    if (v > kArriveFar) return false;
    M3DXVector3 fromPrev = m_Param.vDest - st.vPrevPos;
    // Negative once he has passed the point in his last step: going from x 0 to 1300 with the
    // point at 1000, the offsets are 1000 and -300. The products are 64-bit because two offsets of
    // 0x10000 already overflow 32 bits.
    bool behind = int64_t(fromPrev.x) * d.x + int64_t(fromPrev.z) * d.z < 0;
    bool close = st.nTargetSpeed <= st.nJogSpeed ? v < 600 : v < 1200;
    if (!close && !behind) return false;
    st.vPos = M3DXVector3(m_Param.vDest.x, st.vPos.y, m_Param.vDest.z);
    st.nTargetSpeed = 0;
    st.vVelocity = M3DXVector3();
    SetComplete(true);
    return true;
}

void CPlayerState_RunTo::CheckSpeedToFollowBall() {
    CFootBall* ball = m_pFootBall;
    _PlayerStatus& st = *m_pStatus;
    if (!ball || st.nBallDist <= kArriveFar || !ball->IsBallMoving()) return;
    if (ball->m_nState != FOOTBALL_THROUGHPASS && ball->m_nState != FOOTBALL_LONGPASS2) return;
    M3DXVector3 dest;
    int frame = 0;
    ball->GetBallCurrentDest(&dest, &frame);
    CVectorHelper vh;
    M3DXVector3 way = vh.Vec3FromCoordinateAndLen(4096, dest.x - ball->m_vPos.x, dest.z - ball->m_vPos.z);
    // Both vectors are 4096 long, so this asks for a cosine above 1059/4096, or run and pass
    // within about 75 degrees of each other. On other courses the speed is left alone.
    if (int64_t(way.x) * m_vRunDir.x + int64_t(way.z) * m_vRunDir.z <= int64_t(1059) * 4096) return;
    M3DXVector3 ahead;
    ball->GetFutureFramePos(4, &ahead);
    // Places the player against the ball's next four samples of path. A positive side keeps his
    // speed, a negative one drops him to a jog, and 0 takes his distance to the far end as the
    // speed, clamped between jog and sprint.
    int side = CVectorHelper::CalculateShadowPointSideInfo(Ground(ball->m_vPos), Ground(ahead), Ground(st.vPos));
    if (side > 0) return;
    int speed = st.nJogSpeed;
    if (side == 0) {
        speed = CVectorHelper::Distance(ahead.x - st.vPos.x, ahead.z - st.vPos.z);
        if (speed < st.nJogSpeed) speed = st.nJogSpeed;
        if (speed > st.nSprintSpeed) speed = st.nSprintSpeed;
    }
    st.nTargetSpeed = speed;
    st.vVelocity = M3DXVector3(m_vRunDir.x * speed / 4096, 0, m_vRunDir.z * speed / 4096);
}

void CPlayerState_RunTo::CheckSpeedToFollowBall2() {
    CFootBall* ball = m_pFootBall;
    _PlayerStatus& st = *m_pStatus;
    if (!ball) return;
    CVectorHelper vh;
    M3DXVector3 along = vh.Vec3FromCoordinateAndLen(1200, st.vVelocity.x, st.vVelocity.z);
    // The probe lies 1200 from the ball along the player's own heading and is set against his line
    // to the destination. A positive side changes nothing, a negative one makes him stand, and 0
    // sends him towards the probe's foot on that line.
    M3DXVector3 probe = Ground(ball->m_vPos) + along;
    int side = CVectorHelper::CalculateShadowPointSideInfo(Ground(st.vPos), m_Param.vDest, probe);
    if (side > 0) return;
    if (side < 0) {
        st.nTargetSpeed = 0;
        st.vVelocity = M3DXVector3();
        return;
    }
    M3DXVector3 shadow;
    CVectorHelper::CalculateShadowPoint(shadow, Ground(st.vPos), m_Param.vDest, probe);
    st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nTargetSpeed, shadow.x - st.vPos.x, shadow.z - st.vPos.z);
}

void CPlayerState_RunTo::CheckSpeedToRunToDestAtLimitFrame() {
    CFootBall* ball = m_pFootBall;
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (!ball) return;
    CVectorHelper vh;
    M3DXVector3 d = m_Param.vDest - st.vPos;
    // In this mode the argument is the ball sample at which he is due. Once it has passed he keeps
    // his speed and heads straight for the point.
    int left = m_Param.nArg - ball->m_nCurFrame;
    if (left <= 0) {
        st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nTargetSpeed, d.x, d.z);
        return;
    }
    const M3DXVector3& bv = ball->m_vVelocity;
    if (CVectorHelper::Distance(bv.x, bv.z) > 639) {
        // The needed speed only selects one of three fixed speeds. With jog 600 and sprint 1400,
        // 24000 to go in 20 samples needs 1200, so he gets run speed.
        int need = CVectorHelper::Distance(d.x, d.z) / left;
        if (need >= st.nSprintSpeed) {
            st.nTargetSpeed = st.nSprintSpeed;
            p->SetBehavior(BEHAVIOR_RUN_FAST);
        } else if (need <= st.nJogSpeed) {
            st.nTargetSpeed = st.nJogSpeed;
            p->SetBehavior(BEHAVIOR_WALK);
        } else {
            st.nTargetSpeed = st.nRunSpeed;
            p->SetBehavior(BEHAVIOR_RUN);
        }
        st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nTargetSpeed, d.x, d.z);
        return;
    }
    // For a slow or resting ball he sprints at the middle between ball and old destination. The
    // middle has to be taken before the destination is moved to the ball below.
    M3DXVector3 mid((ball->m_vPos.x + m_Param.vDest.x) / 2, 0, (ball->m_vPos.z + m_Param.vDest.z) / 2);
    st.nTargetSpeed = st.nSprintSpeed;
    st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nTargetSpeed, mid.x - st.vPos.x, mid.z - st.vPos.z);
    m_Param.vDest = st.vDest = Ground(ball->m_vPos);
    p->SetBehavior(BEHAVIOR_RUN_FAST);
}

void CPlayerState_RunTo::ModifyDestination(const M3DXVector3& dest) {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    bool throwIn = p->MatchState() == MATCH_STATE_THROWIN;
    m_Param.vDest = st.vDest = Ground(dest);
    if (!throwIn) m_Param.bAutoTurn = 1;
    m_Param.nMode = RUNTO_BY_GAIT;
    m_Param.nArg = RUNTO_GAIT_SPRINT;
    int speed = p->MatchDifficulty() > 1 || p->TeamHasHumanInput() ? st.nSprintSpeed : st.nRunSpeed;
    // With the speed unchanged, the new point alone is enough: the next update reads the way from
    // it.
    if (speed == st.nTargetSpeed) return;
    if (st.nState == PLAYER_STATE_RUNTO && !throwIn) {
        int behavior = speed >= (st.nRunSpeed + st.nSprintSpeed) / 2 ? BEHAVIOR_RUN_FAST
                       : speed >= (st.nRunSpeed + st.nJogSpeed) / 2  ? BEHAVIOR_RUN
                                                                     : BEHAVIOR_STEPFORWARD;
        p->SetBehavior(behavior);
    }
    int cmd = st.nCommand;
    // The velocity swings round at once only for a slow player roughly facing the new way, or
    // under these commands. Otherwise the change is left to the braking and turning in Update.
    bool near = CVectorHelper::DirDiffAbsIn(4, st.nDirection, CVectorHelper::DirFromDegree(WayToDest()));
    if ((near && st.nSpeed <= st.nJogSpeed) || cmd == PLAYER_COMMAND_INPUTHANDLE || cmd == PLAYER_COMMAND_GETBALL ||
        cmd == PLAYER_COMMAND_PRESS) {
        st.nTargetSpeed = speed;
        CVectorHelper vh;
        M3DXVector3 d = m_Param.vDest - st.vPos;
        st.vVelocity = vh.Vec3FromCoordinateAndLen(speed, d.x, d.z);
    }
}

void CPlayerState_RunTo::ModifyDestination(const M3DXVector3& dest, int speed, int autoTurn, int flag) {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_Param.vDest = st.vDest = Ground(dest);
    m_Param.nMode = RUNTO_BY_SPEED;
    if (p->MatchDifficulty() < 2 && !p->TeamHasHumanInput() && speed > st.nRunSpeed) speed = st.nRunSpeed;
    m_Param.nArg = speed;
    m_Param.bAutoTurn = autoTurn ? 1 : 0;
    int way = CVectorHelper::DirFromDegree(WayToDest());
    int d = CVectorHelper::DirDiff(st.nDirection, way);
    if (m_pAnim->nAction != 5) {
        int behavior;
        if (!autoTurn && d >= 3 && d <= 6) {
            behavior = BEHAVIOR_STEPSIDE_LEFT_MIRRORED;
        } else if (!autoTurn && d >= -6 && d <= -3) {
            behavior = BEHAVIOR_STEPSIDE_LEFT;
        } else if (speed >= (st.nRunSpeed + st.nSprintSpeed) / 2) {
            behavior = BEHAVIOR_RUN_FAST;
        } else {
            // Keeps a running player in his run animation when the new speed is only a jog, so
            // small speed changes do not switch it. A set flag lifts this for the normal run but
            // not for the fast one.
            bool runs = (st.nBehavior == BEHAVIOR_RUN && !flag) || st.nBehavior == BEHAVIOR_RUN_FAST;
            int toBall = std::abs(CVectorHelper::DirDiff(way, st.nBallDir));
            bool pressLine = st.nCommand == PLAYER_COMMAND_PRESS && (toBall < 3 || toBall > 5);
            behavior = speed > st.nJogSpeed || runs || pressLine ? BEHAVIOR_RUN : BEHAVIOR_STEPFORWARD;
        }
        if (autoTurn || std::abs(d) <= 2 || behavior == 11 || behavior == 12) p->SetBehavior(behavior);
    }
    // Beyond three directions off, only the record changes here; target speed and velocity stay
    // until the run is steered again.
    if (CVectorHelper::DirDiffAbsIn(3, st.nDirection, way)) {
        st.nTargetSpeed = speed;
        CVectorHelper vh;
        M3DXVector3 w = m_Param.vDest - st.vPos;
        st.vVelocity = vh.Vec3FromCoordinateAndLen(speed, w.x, w.z);
    }
}

void CPlayerState_RunTo::ReplaceDestination(const M3DXVector3& dest) {
    m_Param.vDest = m_pStatus->vDest = Ground(dest);
}

void CPlayerState_RunTo::EnableAutoTurn(int on) {
    m_Param.bAutoTurn = on ? 1 : 0;
    // Switching it on reopens the decision at once, so this call can start a turn or even complete
    // the run. Switching it off only changes the flag.
    if (on) DoAction();
}

void CPlayerState_RunTo::SetComplete(bool complete) {
    if (complete) m_pPlayer->ClearInputCache(0, 1);
    CPlayerState::SetComplete(complete);
}
