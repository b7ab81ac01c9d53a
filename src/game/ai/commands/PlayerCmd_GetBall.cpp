/*
 * Brings a player to a ball nobody owns, with m_nStep recording how far he has come. He chooses a
 * point, runs to it, turns to face the ball, waits or moves on the ball's line and, if it slips
 * past him, chases it. UpdateCommand refreshes the target point and then passes control to the
 * method of the current step, which waits for the player's state to finish before starting the
 * next one. Completion runs through SetComplete, which also releases the team's receiver entry, so
 * later steps must not bypass it.
 */
#include "game/ai/commands/PlayerCmd_GetBall.h"
#include <cstdlib>
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/PlayerState_RunOn.h"
#include "game/ai/states/PlayerState_RunTo.h"
#include "game/ai/states/PlayerState_TurnOn.h"
#include "system/MathKV.h"

using ground::Ground;
using ground::Len;

namespace {

const int kDefenderUndo = 5000;  // a defender's move on a high ball smaller than this is undone
const int kBackOff = 600;        // a sprint onto an air ball ends this short of the point
const int kOffLine = 600;        // off the ground pass's line by more than this, he steps back onto it
const int kRunAtFar = 9600;      // a computer runs toward A only from farther than this
const int kLongLine = 128;       // ... and only on a ball line longer than this many 256-units
const int kOffFirstLine = 1400;  // ... and only when the ball left its first line by this much
// In the race test an opponent counts as a rival while his distance to the ball is less than the
// player's own plus this margin.
const int kReceiverMargin = 2400;

}  // namespace

// ---- Moving ----

void CPlayerCmd_GetBall::StartRun(int mode, int arg, int autoTurn, const M3DXVector3& dest) {
    _RunToStartParam run = {mode, arg, autoTurn, Ground(dest), 0};
    m_pPlayer->SetState(PLAYER_STATE_RUNTO, &run);
}

// Clears both the wanted and the present speed, so that no leftover movement carries into the turn
// or wait that follows.
void CPlayerCmd_GetBall::Stop() {
    m_pStatus->nTargetSpeed = 0;
    m_pStatus->vVelocity = M3DXVector3();
}

void CPlayerCmd_GetBall::StartTurn(int direction) {
    // Wraps the direction, as half turns are added to it unchecked: 15 + 2 becomes 1.
    _TurnOnStartParam turn = {direction & 15, 0, 0};
    m_pPlayer->SetState(PLAYER_STATE_TURNON, &turn);
}

void CPlayerCmd_GetBall::StartWait() { m_pPlayer->SetState(PLAYER_STATE_WAIT, nullptr); }

void CPlayerCmd_GetBall::DoRunAction_ShortPass(const M3DXVector3& point, int style, int n) {
    m_nStep = STEP_RUN_GROUND;
    // A jog keeps a fixed speed and passes 0 for the automatic turning, which the other styles
    // switch on.
    if (style == STYLE_JOG) {
        StartRun(RUNTO_BY_SPEED, m_pStatus->nJogSpeed, 0, point);
    } else if (m_pFootBall->m_nState == FOOTBALL_THROUGHPASS) {
        // The run counts against the ball's own samples: arrive with the ball.
        StartRun(RUNTO_BY_FRAME, m_pFootBall->m_nCurFrame + n, 1, point);
    } else {
        StartRun(RUNTO_BY_GAIT, RUNTO_GAIT_SPRINT, 1, point);
    }
}

// The point is taken by value because a sprint moves it: he aims a little short of where the ball
// comes down.
void CPlayerCmd_GetBall::DoRunAction_LongPass(M3DXVector3 point, int style, int n) {
    m_nStep = STEP_RUN_AIR;
    CFootBall* ball = m_pFootBall;
    const _PlayerStatus& st = *m_pStatus;
    if (style == STYLE_JOG) {
        StartRun(RUNTO_BY_SPEED, st.nJogSpeed, 0, point);
    } else if (style == STYLE_SPRINT) {
        int arrive;
        M3DXVector3 way = point - st.vPos;
        if (ball->m_nState == FOOTBALL_CROSS) {
            // Below 3 in the draw he comes one sample late for a cross, otherwise two early, so
            // runs onto crosses vary.
            arrive = MathKV::Random(0, 10) < 3 ? n + 1 : n - 2;
        } else {
            int wayDir = CVectorHelper::DirFromCoordinate(way.x, way.z);
            int ballDir = CVectorHelper::DirFromCoordinate(ball->m_vVelocity.x, ball->m_vVelocity.z);
            // Running across or against the flight (4 or more of 16 steps apart) he arrives 12
            // samples early, along it only 2. With the ball at sample 30 and n = 40 that is sample
            // 58 or 68.
            arrive = std::abs(CVectorHelper::DirDiff(wayDir, ballDir)) >= 4 ? n - 12 : n - 2;
        }
        // Standing on the point already, he has no direction to back off in.
        if (Len(way) != 0) {
            CVectorHelper vh;
            point = point - vh.Vec3FromCoordinateAndLen(kBackOff, way.x, way.z);
        }
        StartRun(RUNTO_BY_FRAME, ball->m_nCurFrame + arrive, 1, point);
    } else if (ball->m_nState == FOOTBALL_LONGPASS2) {
        StartRun(RUNTO_FOLLOW_PASS, 0, 1, point);
    } else {
        StartRun(RUNTO_BY_GAIT, RUNTO_GAIT_SPRINT, 1, point);
    }
}

void CPlayerCmd_GetBall::DoRunAction_Other(const M3DXVector3& point) {
    m_nStep = STEP_RUN_OTHER;
    StartRun(RUNTO_BY_GAIT, RUNTO_GAIT_SPRINT, 1, point);
}

void CPlayerCmd_GetBall::TraceBall() {
    m_nStep = STEP_TRACE;
    // Aims at where the ball is now. RefreshPoint also runs during this step, so on tracks of kind
    // 0 or 1 the next update passes m_vPoint to the run instead.
    StartRun(RUNTO_BY_GAIT, RUNTO_GAIT_SPRINT, 1, m_pFootBall->m_vPos);
}

void CPlayerCmd_GetBall::StartRunAfterTurn() {
    // The track kind decides which run follows; on other kinds the chosen style is not used.
    if (m_BallTrack.nKind == 0)
        DoRunAction_ShortPass(m_vPoint, m_nRunStyle, 1);
    else if (m_BallTrack.nKind == 1)
        DoRunAction_LongPass(m_vPoint, m_nRunStyle, 1);
    else
        DoRunAction_Other(m_vPoint);
}

void CPlayerCmd_GetBall::TurnToBall_BeforeRun() {
    m_nStep = STEP_TURN_BEFORE;
    // Already facing the ball, he runs in the same update instead of spending one on an empty
    // turn.
    if (m_pStatus->nDirection == m_pStatus->nBallDir) {
        StartRunAfterTurn();
        return;
    }
    Stop();
    StartTurn(m_pPlayer->GetBestDirTurnToBall());
}

bool CPlayerCmd_GetBall::CheckWhetherCanTurnToBall(int d) const {
    CFootBall* ball = m_pFootBall;
    // The number of samples the turn is taken to need, by its size in 16-step directions; passes
    // in the air add 6. A turn of 4 on a long pass looks 8 + 6 = 14 samples ahead.
    int k = d <= 1 ? 2 : d <= 5 ? 8 : 10;
    if (ball->m_nState == FOOTBALL_LONGPASS || ball->m_nState == FOOTBALL_CROSS) k += 6;
    M3DXVector3 q;
    ball->GetFutureFramePos(k, &q);
    // There is time if he still lies beyond the ball's position at that later sample, meaning it
    // will not have reached him yet.
    return CVectorHelper::CalculateShadowPointSideInfo(Ground(ball->m_vPos), Ground(q), Ground(m_pStatus->vPos)) == 1;
}

void CPlayerCmd_GetBall::TurnToBall_AfterRun() {
    m_nStep = STEP_TURN_AFTER;
    const _PlayerStatus& st = *m_pStatus;
    if (st.nDirection == st.nBallDir) {
        RunOnBallLine();
        return;
    }
    int diff = CVectorHelper::DirDiff(st.nDirection, st.nBallDir);
    if (CheckWhetherCanTurnToBall(std::abs(diff))) {
        Stop();
        StartTurn(m_pPlayer->GetBestDirTurnToBall());
        return;
    }
    // No time for the whole turn: half of it, the same half he then turns.
    int half = diff >> 1;
    // Halving helps when it lowers the samples needed: from direction 2 to ball direction 8 the
    // difference is 6 and needs 10, its half is 3 and needs 8, and he then turns to direction 5.
    if (CheckWhetherCanTurnToBall(std::abs(half))) {
        Stop();
        StartTurn(st.nDirection + half);
        return;
    }
    // Not even half a turn fits, so he stays as he faces and UpdateNoTimeTurn watches the ball
    // from here.
    m_nStep = STEP_NO_TIME_TURN;
    Stop();
    StartWait();
}

void CPlayerCmd_GetBall::RunOnBallLine() {
    // Set before the update below, which may replace it with STEP_TRACE.
    m_nStep = STEP_ON_LINE;
    Stop();
    UpdateOnBallLine();
}

void CPlayerCmd_GetBall::UpdateOnBallLine() {
    CPlayer* p = m_pPlayer;
    CFootBall* ball = m_pFootBall;
    const _PlayerStatus& st = *m_pStatus;
    const _BallTrack& t = m_BallTrack;
    M3DXVector3 pos = Ground(st.vPos), at = Ground(ball->m_vPos);
    // The ball lies between him and the end of its track, so it has gone past him; a ball at rest
    // will not come to him either. In both cases he chases it.
    if (CVectorHelper::IsPointBetweenTwoPoints(at, pos, t.B) || !ball->IsBallMoving()) {
        TraceBall();
        return;
    }
    if (p->m_pInput) {
        int h = p->m_pInput->GetHoldDirection();
        // A human moves from here only while holding a direction within one step of the ball's;
        // anything else makes him wait.
        if (h < 0 || !CVectorHelper::DirDiffAbsIn(1, h, st.nBallDir)) {
            StartWait();
            return;
        }
        int rc = CVectorHelper::CalculateShadowPointSideInfo(t.A, t.B, pos);
        // The last two values bound the run by the track from A to B. If he stands outside it, his
        // own position replaces the nearer end, so the bounds always include him.
        _RunOnStartParam run = {-1, M3DXVector3(),        p->m_pInput->IsKeyHold(CInput::KEY_SPRINT) ? 1 : 0,
                                1,  rc == -1 ? pos : t.A, rc == 1 ? pos : t.B};
        M3DXVector3 line = t.B - t.A;
        int e = CVectorHelper::DirFromCoordinate(line.x, line.z);
        if (CVectorHelper::DirDiffAbsIn(2, h, e)) {
            // With the ball's travel: toward where it ends.
            if (rc == 1) {
                StartWait();
                return;
            }
            M3DXVector3 to = t.B;
            if (ball->m_nState == FOOTBALL_REFLECT || ball->m_nState == FOOTBALL_REFLECT_OVERHEAD)
                ball->GetBallCurrentDest(&to, nullptr);
            run.vDirection = Ground(to) - pos;
        } else if (CVectorHelper::DirDiffAbsIn(2, h, (e + 8) & 15)) {
            // Against it: toward the ball.
            if (rc == -1) {
                StartWait();
                return;
            }
            run.vDirection = at - pos;
        } else {
            StartWait();
            return;
        }
        p->SetState(PLAYER_STATE_RUNON, &run);
        return;
    }
    // The computer runs toward A only to win a race for a long ball the opponent is running onto.
    M3DXVector3 first = Ground(ball->m_FramePos[0]), foot;
    // Projects the ball onto the line from its first sample to him. D is how far it has strayed
    // from that line, and s tells whether it is still on the stretch between the two.
    CVectorHelper::CalculateShadowPoint(foot, first, pos, at);
    int D = Len(at - foot);
    int s = CVectorHelper::CalculateShadowPointSideInfo(first, pos, at);
    CPlayer* r = p->GetOpTeamReceiver();
    bool race =
        r && r->m_Status.nTargetSpeed > r->m_Status.nJogSpeed && r->m_Status.nBallDist < st.nBallDist + kReceiverMargin;
    // All of these must hold, or he waits. The shift truncates, so the track has to measure at
    // least 129 * 256 = 33024 to count as long.
    if (Len(t.A - pos) > kRunAtFar && (Len(t.B - t.A) >> 8) > kLongLine && (s != 0 || D >= kOffFirstLine) && race) {
        StartRun(RUNTO_BY_GAIT, RUNTO_GAIT_SPRINT, 1, t.A);
        return;
    }
    StartWait();
}

// ---- Stops ----

bool CPlayerCmd_GetBall::IsBallOutOfBound() const { return IsPointOutOfBound(m_pFootBall->m_vPos, nullptr); }

bool CPlayerCmd_GetBall::IsStateRunTo() const {
    // The pointer is part of the test because callers use m_pCurState straight after it.
    return m_pStatus->nState == PLAYER_STATE_RUNTO && m_pPlayer->m_pCurState;
}

bool CPlayerCmd_GetBall::StopCommandWhenBallOutOfBound() {
    // Only a run is broken off here; in any other state the result is false and that state plays
    // on.
    if (!IsBallOutOfBound() || !IsStateRunTo()) return false;
    m_pPlayer->m_pCurState->SetComplete(true);
    return true;
}

bool CPlayerCmd_GetBall::StopCommandWhenBallTrackChanged() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    // If he was the last owner himself, a changed destination does not stop him.
    if (ss && ss->pLastBallOwner == p) return false;
    M3DXVector3 dest;
    m_pFootBall->GetBallCurrentDest(&dest, nullptr);
    // Compared with the destination noted in OnCommand: a difference means the ball was redirected
    // since, and the chosen point no longer fits.
    if (dest.x == m_vStartDest.x && dest.z == m_vStartDest.z) return false;
    // On the line he is expected to wait, in the run steps to run. In any other state, such as a
    // reception, nothing is broken off.
    int running = m_nStep == STEP_ON_LINE ? PLAYER_STATE_WAIT : PLAYER_STATE_RUNTO;
    if (m_pStatus->nState != running || !p->m_pCurState) return false;
    p->m_pCurState->SetComplete(true);
    int t = p->GetTeamID();
    if (ss && t >= 0 && t <= 1) ss->pReceiver[t] = nullptr;
    return true;
}

// ---- The protocol ----

void CPlayerCmd_GetBall::Complete() {
    SetComplete(true);
    // Makes later calls of UpdateCommand return at once.
    m_nStep = STEP_DONE;
}

// Does the clean-up for each way the command completes. A call with false only passes the flag on
// and must not clear anything.
void CPlayerCmd_GetBall::SetComplete(bool complete) {
    CPlayerCommand::SetComplete(complete);
    if (!complete) return;
    CPlayer* p = m_pPlayer;
    p->m_nCoachAction = 0;
    int t = p->GetTeamID();
    if (p->m_pShareStatus && t >= 0 && t <= 1) p->m_pShareStatus->pReceiver[t] = nullptr;
    // A human who took the ball in his stride runs on after it.
    static const int kRunningTraps[] = {2, 3, 35, 36, 72, 73, 75, 76, 201, 202, 203, 204, 205};
    // The reception has to be finished, or the inertia state would cut into it.
    if (p->m_pInput && m_pStatus->nState == PLAYER_STATE_TRAP && p->IsStateFinished()) {
        for (int b : kRunningTraps)
            if (m_pStatus->nBehavior == b) {
                p->SetState(PLAYER_STATE_INERTIA, nullptr);
                break;
            }
    }
}

void CPlayerCmd_GetBall::OnCancel() {
    CPlayerCommand::OnCancel();
    // A cancelled command does not pass through SetComplete here, so the coach action has to be
    // cleared separately.
    m_pPlayer->m_nCoachAction = 0;
}

void CPlayerCmd_GetBall::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CPlayer* owner = p->m_pShareStatus ? p->m_pShareStatus->pBallOwner : nullptr;
    // He gives up at once if a team-mate or he himself owns the ball, or if an opposing owner is
    // nearer to it than he is.
    if (owner && (owner->m_pMyTeam == p->m_pMyTeam || owner->m_Status.nBallDist < st.nBallDist)) {
        Complete();
        return;
    }
    m_nStep = STEP_CHOOSE;
    // The reference that StopCommandWhenBallTrackChanged compares against for the rest of the
    // command.
    if (m_pFootBall) m_pFootBall->GetBallCurrentDest(&m_vStartDest, nullptr);
    st.bCoachPreset = 0;
    m_bPower = 0;
    m_nCountdown = 0;
    // A fast run toward the attacked goal goes on a little before he stops to choose.
    bool running = st.nState == PLAYER_STATE_RUNON || st.nState == PLAYER_STATE_RUNTO;
    // Attack direction 0 means toward -x, so forward there is a negative x velocity.
    bool forward = p->m_pMyTeam && (p->m_pMyTeam->GetAttackDirection() == 0 ? st.vVelocity.x < 0 : st.vVelocity.x > 0);
    // The countdown covers about 3000 units at the wanted speed: a speed of 300 gives 10 updates.
    // The test for a speed above 0 also protects the division.
    if (running && st.nTargetSpeed > 0 && st.nTargetSpeed >= st.nRunSpeed && forward)
        m_nCountdown = 3000 / st.nTargetSpeed;
}

void CPlayerCmd_GetBall::UpdatePowerFlag() {
    m_bPower = 0;
    int bs = m_pFootBall->m_nState;
    CInput* in = m_pPlayer->m_pInput;
    if ((bs == FOOTBALL_LONGPASS || bs == FOOTBALL_CROSS) && in) {
        // Charging counts: he meets the ball higher with a kick on its way.
        int action = in->GetPowerGuage()->GetPendingAction();
        m_bPower = action == 1 || action == 2 || action == 4;
    }
}

void CPlayerCmd_GetBall::RefreshPoint() {
    CPlayer* p = m_pPlayer;
    CFootBall* ball = m_pFootBall;
    GetBallTrack(&m_BallTrack);
    M3DXVector3 point;
    int style = STYLE_NONE, n = 0;
    if (m_BallTrack.nKind == 0) FindBallTrack0Dest(&point, &style, &n);
    if (m_BallTrack.nKind == 1) FindBallTrack1Dest(&point, &style, &n);
    CPlayer* r = p->GetOpTeamReceiver();
    // From here on the opponent's destination replaces the point; a run already under way is
    // redirected and nothing else is recalculated.
    if (r && (r->m_Status.nState == PLAYER_STATE_TRAP || r->m_Status.nState == PLAYER_STATE_TURNONWITHBALL)) {
        // The opponent is already taking it: go where he takes it.
        m_vPoint = Ground(r->m_Status.vDest);
        if (IsStateRunTo()) {
            p->m_StateRunTo.ModifyDestination(m_vPoint);
            return;
        }
    } else {
        if (p->m_pMyTeam && p->m_pMyTeam->m_nAttackFlag == -1 && r && r->m_Status.nCommand == PLAYER_COMMAND_GETBALL) {
            // A defender aims one sample ahead of the point the opponent meets the ball at.
            int theirs = ball->GetBallFrameByPositionShadow(r->m_Status.vDest.x, r->m_Status.vDest.z);
            int mine = ball->GetBallFrameByPositionShadow(m_vPoint.x, m_vPoint.z);
            // Only while the ball has yet to reach the opponent's point and would get there before
            // it gets to his own.
            if (theirs < mine && ball->m_nCurFrame < theirs) {
                M3DXVector3 ahead;
                // Counted from the ball's current sample: at sample 20 with the opponent meeting
                // it at 35, the offset is 14, which is sample 34.
                ball->GetFutureFramePos(theirs - ball->m_nCurFrame - 1, &ahead);
                ahead = Ground(ahead);
                bool high = ball->m_nState == FOOTBALL_LONGPASS || ball->m_nState == FOOTBALL_CROSS;
                // On a high ball a small shift would only make him fidget, so the point moves
                // there only from a certain distance on.
                if (!high || Len(ahead - m_vPoint) >= kDefenderUndo) m_vPoint = ahead;
            }
        }
        if (m_BallTrack.nKind == 0 || m_BallTrack.nKind == 1) {
            CaliberateGoDestination();
            // Only the point moves: the run keeps the gait and the turning its style chose.
            if (IsStateRunTo()) p->m_StateRunTo.ReplaceDestination(m_vPoint);
        }
    }
}

void CPlayerCmd_GetBall::UpdateCommand() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    if (!m_pFootBall || !ss || m_nStep == STEP_DONE) return;
    UpdatePowerFlag();
    // Before the choice there is no point to refresh.
    if (m_nStep != STEP_CHOOSE) {
        RefreshPoint();
    }
    CPlayer* owner = ss->pBallOwner;
    CPlayerState* state = p->m_pCurState;
    int sid = m_pStatus->nState;
    // Relies on the order of the step values: those from STEP_TURN_BEFORE on end as soon as
    // someone owns the ball. The run steps are left out because UpdateRun has to stop the run, or
    // let a reception finish, first.
    if (m_nStep == STEP_CHOOSE || m_nStep >= STEP_TURN_BEFORE) {
        if (owner) {
            Complete();
            return;
        }
    }
    switch (m_nStep) {
        case STEP_CHOOSE: UpdateChoose(state, sid); return;
        case STEP_RUN_AIR:
        case STEP_RUN_OTHER:
            // A wait for a cross takes precedence over the run's own checks; the ground run has no
            // such wait.
            if (WaitForCross(state, sid)) return;
            [[fallthrough]];
        case STEP_RUN_GROUND: UpdateRun(state, sid, owner); return;
        case STEP_TURN_BEFORE:
            if (StopCommandWhenBallOutOfBound()) {
                Complete();
                return;
            }
            if (p->IsStateFinished()) StartRunAfterTurn();
            return;
        case STEP_TURN_AFTER:
            if (StopCommandWhenBallOutOfBound()) {
                Complete();
                return;
            }
            if (p->IsStateFinished()) RunOnBallLine();
            return;
        case STEP_ON_LINE: UpdateOnLine(sid); return;
        case STEP_TRACE:
            if (StopCommandWhenBallOutOfBound()) {
                Complete();
                return;
            }
            // The run may have handed over to a reception; one that missed the ball is as finished as
            // the run, and nothing else would end the command while its last velocity carries him on.
            if (p->IsStateFinished()) Complete();
            return;
        case STEP_NO_TIME_TURN: UpdateNoTimeTurn(sid); return;
        default: return;
    }
}

void CPlayerCmd_GetBall::UpdateChoose(CPlayerState* state, int sid) {
    CPlayer* p = m_pPlayer;
    CFootBall* ball = m_pFootBall;
    if (StopCommandWhenBallOutOfBound()) {
        Complete();
        return;
    }
    if (state && (sid == PLAYER_STATE_RUNON || sid == PLAYER_STATE_RUNTO)) {
        // With a countdown of 10 the run goes on for ten updates and is ended on the eleventh.
        // With 0 it ends right away.
        if (m_nCountdown < 1) state->SetComplete(true);
        m_nCountdown--;
    } else if (state && (sid == PLAYER_STATE_RUNTOWITHBALL || sid == PLAYER_STATE_TURNON)) {
        state->SetComplete(true);
    }
    // The choice is made only from a finished state, so the distances are measured from where he
    // really stops.
    if (!p->IsStateFinished()) return;
    GetBallTrack(&m_BallTrack);
    GetFavoriteDestinationAndRunStyle();
    CPlayer* r = p->GetOpTeamReceiver();
    if (p->m_pMyTeam && p->m_pMyTeam->m_nAttackFlag == -1 && r && r->m_Status.nCommand == PLAYER_COMMAND_GETBALL) {
        int k = FramesTo(m_vPoint);
        int theirs = ball->GetBallFrameByPositionShadow(r->m_Status.vDest.x, r->m_Status.vDest.z);
        // An opponent due at the ball sooner than he is at his own point makes that meeting point
        // the better target.
        if (theirs > 0 && theirs < k) m_vPoint = Ground(r->m_Status.vDest);
    }
}

// True when he is early for a cross that is not his own and waits for it rather than arrive too soon.
bool CPlayerCmd_GetBall::WaitForCross(CPlayerState* state, int sid) {
    _PlayerStatus& st = *m_pStatus;
    // The man who hit the cross does not wait for it.
    if (m_pFootBall->m_nState != FOOTBALL_CROSS || m_pPlayer->m_pShareStatus->pLastKicker == m_pPlayer) return false;
    int n = FramesTo(m_vPoint);
    M3DXVector3 way = m_vPoint - st.vPos;
    int wayAngle = CVectorHelper::DegreeFromCoordinate(way.x, way.z);
    // Allows 3 more samples when his way and the direction to the ball differ by more than 0x2000,
    // an eighth of a turn.
    int e = std::abs(CVectorHelper::DegreeDiff(wayAngle, st.nBallAngle)) > 0x2000 ? 3 : 0;
    // Early means the sprint takes fewer ticks than the ball leaves, less a reserve: with n = 40
    // he waits below 33 ticks, or below 30 with the extra 3.
    if (Ticks(Len(way), st.nSprintSpeed) >= n - e - 7) return false;
    // Only a run is replaced by the wait, so later updates do not restart a wait already begun.
    if (state && (sid == PLAYER_STATE_RUNTO || sid == PLAYER_STATE_RUNON)) {
        state->SetComplete(true);
        StartWait();
    }
    return true;
}

void CPlayerCmd_GetBall::UpdateRun(CPlayerState* state, int sid, CPlayer* owner) {
    CPlayer* p = m_pPlayer;
    if (StopCommandWhenBallOutOfBound() || StopCommandWhenBallTrackChanged()) {
        Complete();
        return;
    }
    // Someone has the ball: a run is stopped and the command ends, while another unfinished state,
    // such as his own reception, is allowed to play out first.
    if (owner) {
        if (p->IsStateFinished()) {
            Complete();
        } else if (sid == PLAYER_STATE_RUNTO) {
            state->SetComplete(true);
            Complete();
        }
        return;
    }
    if (!p->IsStateFinished()) return;
    if (sid == PLAYER_STATE_RUNTO) {
        // Depends on the order of the style values: for a through pass at a jog or a lower style
        // he goes to the ball's line without turning first.
        if (m_pFootBall->m_nState == FOOTBALL_THROUGHPASS && m_nRunStyle <= STYLE_JOG)
            RunOnBallLine();
        else
            TurnToBall_AfterRun();
    } else if (sid != PLAYER_STATE_TURNON) {
        Complete();
    }
}

void CPlayerCmd_GetBall::UpdateOnLine(int sid) {
    CFootBall* ball = m_pFootBall;
    _PlayerStatus& st = *m_pStatus;
    if (StopCommandWhenBallOutOfBound() || StopCommandWhenBallTrackChanged()) {
        Complete();
        return;
    }
    if (!m_pPlayer->IsStateFinished()) return;
    M3DXVector3 foot;
    // The nearest point to him on the line from the ball to its target.
    CVectorHelper::CalculateShadowPoint(foot, Ground(ball->m_vPos), Ground(ball->m_vTargetPos), Ground(st.vPos));
    foot.y = 0;
    // Only a waiting player on a ground pass steps back onto the line; otherwise the line is
    // judged afresh, which may start a chase or another wait.
    if (Len(foot - st.vPos) > kOffLine && sid == PLAYER_STATE_WAIT && ball->m_nState == FOOTBALL_PASS)
        StartRun(RUNTO_BY_SPEED, st.nJogSpeed, 0, foot);
    else
        UpdateOnBallLine();
}

void CPlayerCmd_GetBall::UpdateNoTimeTurn(int sid) {
    CFootBall* ball = m_pFootBall;
    // A ball at rest will not come to him, so waiting for it has no purpose.
    if (StopCommandWhenBallOutOfBound() || !ball->IsBallMoving()) {
        Complete();
        return;
    }
    if (!m_pPlayer->IsStateFinished()) return;
    // Waiting is done in WAIT, which keeps watching the ball; a finished reception does not.
    if (sid != PLAYER_STATE_WAIT)
        Complete();
    else if (CVectorHelper::IsPointBetweenTwoPoints(Ground(ball->m_vPos), Ground(m_pStatus->vPos), m_BallTrack.B))
        TraceBall();
}
