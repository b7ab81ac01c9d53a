/*
 * Drives a player against the man on the ball. Each update checks that the press still holds,
 * refreshes the target point and its flags, and then tries a tackle or steers the run. The point
 * comes first because Press and DecideSpeed read what ComputePoint leaves in m_Param. ReactToDelay
 * stands in front of it and can hold the old point back, which is how slow reactions and feints
 * work. Finish marks the command complete and moves the step on, so later steps of the same update
 * no longer press.
 */
#include "game/ai/commands/PlayerCmd_Press.h"
#include <algorithm>
#include <cstdlib>
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/PlayerState_RunTo.h"
#include "game/ai/states/PlayerState_Tackle.h"
#include "game/ai/states/PlayerState_TurnOn.h"
#include "m3d/M3DXMatrix.h"
#include "system/MathKV.h"

using ground::Ground;
using ground::Len;

namespace {
const int kClose = 2000;        // his shadow this near him on the owner's line: right beside him
const int kTurnReact = 8000;    // an owner turning this near makes him wait and read it
const int kCloseTackle = 1500;  // this near he tackles from the run
// Out of 0x10000 for a full turn, about 66 degrees to either side.
const int kCloseTackleCone = 12000;
const int kStand = 1200;  // a point this near: he stands
const int kFollowNear = 2500;
const int kSlideNear = 5000, kSlideBallFrom = 3500, kSlideBallTo = 8000;
const int kGoalX = 135168;
const int kDeepZone = -81100;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
int LenTo(const M3DXVector3& a, const M3DXVector3& b) { return CVectorHelper::Distance(b.x - a.x, b.z - a.z); }
int AngleTo(const M3DXVector3& from, const M3DXVector3& to) {
    return CVectorHelper::DegreeFromCoordinate(to.x - from.x, to.z - from.z);
}
int DirTo(const M3DXVector3& from, const M3DXVector3& to) {
    return CVectorHelper::DirFromCoordinate(to.x - from.x, to.z - from.z);
}
// A pressing point on the ground inside the bounds players are held in: one led on by a run (his
// position plus his velocity for the reaction delay) or by a fast owner would send him off the pitch.
M3DXVector3 InRange(const M3DXVector3& v) {
    return M3DXVector3(std::clamp(v.x, -static_cast<int>(PLAYER_RANGE_X), static_cast<int>(PLAYER_RANGE_X)), 0,
                       std::clamp(v.z, -static_cast<int>(PLAYER_RANGE_Z), static_cast<int>(PLAYER_RANGE_Z)));
}

// The owner's way: for a man turning with the ball, where the turn takes him.
int OwnerDirection(const CPlayer& o) {
    return o.m_Status.nState == PLAYER_STATE_TURNONWITHBALL ? o.m_StateTurnOnWithBall.m_nTakeDir & 15
                                                            : o.m_Status.nDirection;
}

bool Feinting(const CPlayer& o) {
    int s = o.m_Status.nState;
    return s == PLAYER_STATE_TURNONWITHBALL || s == PLAYER_STATE_SPECIALDRIBBLE;
}
}  // namespace

CPlayer* CPlayerCmd_Press::Owner() const {
    // The slot is always looked up among the opponents. If a team-mate has the ball, this gives
    // another man than the real owner, and the comparison in UpdateCommand ends the press.
    CTeam* them = m_pPlayer->m_pOpTeam;
    return them ? them->GetPlayer(m_Param.nOwnerSlot) : nullptr;
}

void CPlayerCmd_Press::Finish() {
    SetComplete(true);
    m_nStep = STEP_DONE;
}

void CPlayerCmd_Press::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    CPlayer* p = m_pPlayer;
    m_pShareStatus = p->m_pShareStatus;
    CPlayer* current = m_pShareStatus ? m_pShareStatus->pBallOwner : nullptr;
    if (!current) {
        Finish();
        return;
    }
    m_Param = start ? *static_cast<_PressCmdParam*>(start) : _PressCmdParam();
    // Whatever slot the start record names, the man on the ball now is the one pressed.
    m_Param.nOwnerSlot = current->m_nPosIndex;
    // The speed may read these before the first point computation sets them.
    m_Param.nZone = m_Param.nSide = 0;
    m_Param.bGoalSide = m_Param.bInLine = m_Param.bCloseFront = m_Param.bOwnerNotForward = 0;
    CPlayer* owner = Owner();
    bool computerSide = !p->TeamHasHumanInput();
    int difficulty = p->MatchDifficulty();
    m_Param.nDelay = 0;
    // Difficulty 0 gives 60 updates of delay, 1 gives 40, 2 gives 20, and from 3 on there is none.
    if (difficulty < 3 && computerSide) m_Param.nDelay = (3 - difficulty) * 20;
    // Near an owner who is turning, 8 replaces the delay above, even a longer one.
    if (computerSide && owner && owner->m_Status.nState == PLAYER_STATE_TURNONWITHBALL &&
        m_pStatus->nBallDist < kTurnReact)
        m_Param.nDelay = 8;
    m_Param.nTurnFlag = 0;
    m_nStep = STEP_PRESSING;
    UpdateGoDest(IsAssistant(), true);
    // A run already under way is redirected at once; from another state he sets off in a later
    // update.
    if (m_pStatus->nState == PLAYER_STATE_RUNTO && !p->IsStateFinished())
        p->m_StateRunTo.ModifyDestination(m_Param.vPoint, DecideSpeed(), 1, 1);
}

bool CPlayerCmd_Press::CloseToOwner(const CPlayer* owner) const {
    const _PlayerStatus& st = *m_pStatus;
    // UpdateCommand asks this before it has checked the owner, so null has to be handled here.
    if (!owner || owner == m_pPlayer) return false;
    const M3DXVector3& ball = m_pFootBall->m_vPos;
    if (CVectorHelper::CalculateShadowPointSideInfo(owner->m_Status.vPos, ball, st.vPos) != 0) return false;
    M3DXVector3 shadow;
    CVectorHelper::CalculateShadowPoint(shadow, owner->m_Status.vPos, ball, st.vPos);
    return LenTo(shadow, st.vPos) <= kClose;
}

void CPlayerCmd_Press::UpdateCommand() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CPlayer* owner = Owner();
    CPlayer* current = m_pShareStatus ? m_pShareStatus->pBallOwner : nullptr;
    bool human = p->IsHumanControlled();
    // Letting go of the tackle key ends the press unless he is right beside the owner's line to
    // the ball. His run is completed too, so it does not carry on toward the old point.
    if (human && !p->m_pInput->IsKeyHold(CInput::KEY_TACKLE) && !CloseToOwner(owner)) {
        Finish();
        if (st.nState == PLAYER_STATE_RUNTO && p->m_pCurState) p->m_pCurState->SetComplete(true);
        return;
    }
    // Past this test owner is known to exist, because it equals a non-null current.
    if (!current || current != owner || current == p) {
        Finish();
        return;
    }
    if (st.nState == PLAYER_STATE_TURNONWITHBALL && !p->IsStateFinished()) return;
    if (human) {
        if (p->IsIdleCareerHero()) {
            Finish();
            return;
        }
        if (p->m_pInput->IsKeyHold(CInput::KEY_SLIDE_TACKLE)) {
            Finish();
            p->SetCommand(PLAYER_COMMAND_SLIDETACKLE, nullptr);
            return;
        }
    }
    bool tackling = st.nState == PLAYER_STATE_TACKLE || st.nState == PLAYER_STATE_SLIDETACKLE;
    // A tackle under way is left to play out; neither the point nor the run is touched meanwhile.
    if (IsComplete() || (tackling && !p->IsStateFinished())) return;
    UpdateGoDest(IsAssistant(), false);
    // A tackle started from the run at the ball goes on without him pressing.
    bool tackled = st.nState == PLAYER_STATE_TACKLE && !p->IsStateFinished();
    if (m_nStep == STEP_PRESSING && !tackled) Press(owner);
    // Asked last, since the steps above may have cost the owner the ball.
    if (!owner->IsBallOwner()) Finish();
}

bool CPlayerCmd_Press::TrySlideTackle(CPlayer* owner) {
    CPlayer* p = m_pPlayer;
    const _PlayerStatus& st = *m_pStatus;
    const _PlayerStatus& os = owner->m_Status;
    if (p->IsHumanControlled() || p->MatchDifficulty() <= 0) return false;
    bool running = p->IsStateFinished() || st.nState == PLAYER_STATE_RUNTO || st.nState == PLAYER_STATE_RUNON;
    // Exactly 6 of the 16 steps apart, 135 degrees, so he comes at the owner slantwise from the
    // front.
    if (!running || st.bContact || std::abs(CVectorHelper::DirDiff(st.nDirection, os.nDirection)) != 6) return false;
    int D = st.nBallDist;
    // The ball has to be within reach and nearer to him than the owner is.
    if (D >= kSlideNear || D >= LenTo(st.vPos, os.vPos)) return false;
    M3DXVector3 f8;
    m_pFootBall->GetFutureFramePos(8, &f8);
    int toF8 = LenTo(st.vPos, f8);
    // The slide is judged by where the ball will be in 8 frames: closer than 3500 or farther than
    // 8000 it is not tried, and the owner must be heading roughly the way that point lies from
    // him.
    if (toF8 <= kSlideBallFrom || toF8 >= kSlideBallTo) return false;
    if (!CVectorHelper::DirDiffAbsIn(2, os.nDirection, DirTo(st.vPos, f8))) return false;
    if (os.nState == PLAYER_STATE_TURNONWITHBALL) return false;
    Finish();
    p->SetCommand(PLAYER_COMMAND_SLIDETACKLE, nullptr);
    return true;
}

bool CPlayerCmd_Press::LateInOwnersTurn(const CPlayer* owner) const {
    // While the owner turns with the ball, a tackle is not tried once his own animation is past the
    // middle of the first record's set and his contact: the turn has taken the ball away from him.
    if (owner->m_Status.nState != PLAYER_STATE_TURNONWITHBALL) return false;
    const CAnimationManager* anim = m_pPlayer->m_pAnimationManager;
    _PlayerKeyFrameInfo first, mine;
    CAnimationManager::GetPlayerKeyFrameInfo(0, &first);
    CAnimationManager::GetPlayerKeyFrameInfo(m_pStatus->nBehavior, &mine);
    const _AnimationSetInfo* set = anim ? anim->GetAnimationSetInfo(first.nAction) : nullptr;
    int length = set ? set->nPeriod / 1024 : 0;
    // The clock and contact frame are the presser's own, and a missing set counts as length 0.
    // With a period of 20480 and a contact frame of 10 the limit is 30: a clock of 7680 gives 30
    // and is in time, 8192 gives 32 and is late.
    return (m_pAnim->nClock >> 9) * 2 > length + mine.nContactFrame;
}

bool CPlayerCmd_Press::TryStandingTackle(CPlayer* owner) {
    CPlayer* p = m_pPlayer;
    const _PlayerStatus& st = *m_pStatus;
    const _PlayerStatus& os = owner->m_Status;
    if (!p->CanTackle() || LateInOwnersTurn(owner)) return false;
    int b = os.nBehavior;
    bool shielding = b == 53 || b == 54 || b == 55 || b == 56 || b == 59 || b == 60;
    bool across = std::abs(CVectorHelper::DirDiff(st.nDirection, os.nDirection)) >= 4;
    // He needs to be at least 90 degrees across the owner's way, unless the owner is in one of the
    // listed behaviors.
    if (!across && !shielding) return false;
    // Asked after the cheaper tests, because a yes ends the press.
    if (!p->CheckForTackleAction()) return false;
    Finish();
    return true;
}

// Turns a speed into the run's start record. Up to jog speed it is a jog that never turns by
// itself, the exact sprint and run speeds go as gaits, and anything else is passed on as a plain
// speed.
void CPlayerCmd_Press::KeepFollow(int speed, int autoTurn) {
    const _PlayerStatus& st = *m_pStatus;
    _RunToStartParam run = {RUNTO_BY_GAIT, 0, autoTurn ? 1 : 0, m_Param.vPoint, 1};
    if (speed <= st.nJogSpeed)
        run.nArg = RUNTO_GAIT_JOG, run.bAutoTurn = 0;
    else if (speed == st.nSprintSpeed)
        run.nArg = RUNTO_GAIT_SPRINT;
    else if (speed != st.nRunSpeed)
        run.nMode = RUNTO_BY_SPEED, run.nArg = speed;
    m_pPlayer->SetState(PLAYER_STATE_RUNTO, &run);
}

void CPlayerCmd_Press::Press(CPlayer* owner) {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    const _PlayerStatus& os = owner->m_Status;
    // The slide is tried before the standing tackle; either one ends the press, so no run may be
    // started after it.
    if (TrySlideTackle(owner) || TryStandingTackle(owner)) return;
    bool between = m_Param.nSide == 0;
    if (between) {
        // Between owner and ball: match his pace, a little quicker.
        int pace = Len(os.vVelocity) * os.nSpeedFactor / 256 * 5 / 4;
        int speed = Clamp(pace, st.nRunSpeed, st.nSprintSpeed);
        if (p->IsStateFinished()) {
            KeepFollow(speed, 1);
        } else if (st.nState == PLAYER_STATE_RUNTO) {
            if (LenTo(st.vPos, os.vPos) <= kFollowNear) {
                if (CVectorHelper::DirDiff(st.nDirection, os.nDirection) < 3)
                    p->m_StateRunTo.ModifyDestination(m_Param.vPoint, speed, 1, 0);
            } else {
                // Farther from the owner only the destination is moved, with no new speed given.
                p->m_StateRunTo.ModifyDestination(m_Param.vPoint);
            }
        }
    }
    if (p->IsStateFinished()) {
        int L = LenTo(st.vPos, m_Param.vPoint);
        // Just out of a turn with a middling way to go, he starts at a jog.
        if (L > 1500 && L < 5000 && st.nState == PLAYER_STATE_TURNON) {
            KeepFollow(st.nJogSpeed, 0);
        } else if (L > 1500) {
            int speed = DecideSpeed();
            // A fresh start is never a sprint; only a run already going can be raised to that by
            // the call at the end.
            if (speed > st.nRunSpeed) speed = st.nRunSpeed;
            KeepFollow(speed, speed > st.nJogSpeed);
        } else if (st.nState == PLAYER_STATE_WAIT) {
            // Near his point he stands and faces the ball, but while the turn flag is set he does
            // not turn, as he is still reading the feint.
            if (st.nDirection != st.nBallDir && !(m_Param.nTurnFlag & 0xFF)) {
                _TurnOnStartParam turn = {p->GetBestDirTurnToBall(), 0, 0};
                p->SetState(PLAYER_STATE_TURNON, &turn);
            }
        } else {
            p->SetState(PLAYER_STATE_WAIT, nullptr);
        }
        return;
    }
    // The man between owner and ball has had his run adjusted above, and states other than a run
    // are not steered.
    if (between || st.nState != PLAYER_STATE_RUNTO) return;
    int speed = DecideSpeed(), autoTurn = 1;
    if (st.nBehavior == BEHAVIOR_RUN || st.nBehavior == BEHAVIOR_RUN_FAST || speed > st.nJogSpeed) {
        int off = std::abs(CVectorHelper::DirDiff(st.nDirection, DirTo(st.vPos, m_Param.vPoint)));
        // When the point lies well to the side but the ball is straight ahead, he jogs over
        // without turning and keeps facing the ball. Facing 0 with the point at 4 and the ball at
        // 1 is such a case.
        if (off >= 3 && off <= 5 && CVectorHelper::DirDiffAbsIn(1, st.nDirection, st.nBallDir))
            autoTurn = 0, speed = st.nJogSpeed;
    } else {
        autoTurn = 0;
    }
    p->m_StateRunTo.ModifyDestination(m_Param.vPoint, speed, autoTurn, 1);
}

// Returns true when the point is to be left as it is this update, so that UpdateGoDest skips
// ComputePoint.
bool CPlayerCmd_Press::ReactToDelay(CPlayer* owner, bool first) {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    const _PlayerStatus& os = owner->m_Status;
    int difficulty = p->MatchDifficulty();
    bool computer = !p->IsHumanControlled();
    // For a computer player this runs from 40 at difficulty 0 down to 10 at 3, and is 0 above
    // that.
    int e = computer && difficulty <= 3 ? (4 - difficulty) * 10 : 0;
    // At the start of the press a delay only pins him to his own spot and uses up one update of
    // it; feints are looked at from the next call on.
    if (first) {
        if (m_Param.nDelay <= 0) return false;
        m_Param.nDelay--;
        m_Param.vPoint = Ground(st.vPos);
        return true;
    }
    // A slow reader of the game keeps his last point now and then.
    if (computer && MathKV::Random(100) < 100 - p->Ability(5) + e && p->IsStateFinished()) return true;
    // The flag keeps one feint from being read twice, and it is cleared only when the owner has
    // stopped turning or feinting.
    if (!Feinting(*owner)) m_Param.nTurnFlag = 0;
    int bs = m_pFootBall->m_nState;
    bool touch = bs == FOOTBALL_DRIBBLE || bs == FOOTBALL_REFLECT;
    if (m_Param.nDelay == 0 && !(m_Param.nTurnFlag & 0xFF) && st.nBallDist < kTurnReact && touch && Feinting(*owner)) {
        // The owner turns or feints: he waits to read it, the longer the worse he reads and the more
        // the turn is in front of him.
        m_Param.nTurnFlag = 1;
        // A computer player at difficulty 2 starts from 20, and ability 70 adds 4 - 2, giving 22.
        int delay = !computer && p->TeamHasHumanInput() ? 15 : 5 * (6 - difficulty);
        delay += 4 - (p->Ability(4) - 50) / 10;
        if (os.nState == PLAYER_STATE_TURNONWITHBALL) {
            CVectorHelper vh;
            int take = owner->m_StateTurnOnWithBall.m_nTakeDir & 15;
            // The angle is taken to a point 2000 along the owner's new way. The nearer that lies
            // to the presser's facing, the shorter he waits: at difficulty 2 an angle of 2048
            // gives k = 8192, which halves 22 to 11. From 16384 on the delay stays whole.
            M3DXVector3 t = os.vPos + vh.Vec3FromDirAndLen(2000, take);
            int a = std::abs(CVectorHelper::DegreeDiff(AngleTo(st.vPos, t), st.nFacing));
            int k = computer ? (6 - difficulty) * a : 2 * a;
            if (k < 16384) delay = delay * k / 16384;
            if (os.nDirection != take && st.nBallDist < kSlideNear && !computer && delay < 5) delay = 5;
        }
        m_Param.nDelay = delay;
        if (m_Param.nDelay > 0) {
            // A runner is led on along his present velocity for the whole delay, so he overruns
            // while he hesitates; in another state the old point stays.
            if (st.nState == PLAYER_STATE_RUNTO)
                m_Param.vPoint = InRange(st.vPos + M3DXVector3(st.vVelocity.x * delay, 0, st.vVelocity.z * delay));
            return true;
        }
        // Scaled down to nothing, the delay does not hold him and the point is computed now.
        return false;
    }
    if (m_Param.nDelay > 0) {
        m_Param.nDelay--;
        // The owner gets away at his full pace while he hesitates.
        owner->m_Status.nSpeedFactor = 255;
        owner->m_Status.nContactSpeed = os.nTargetSpeed;
        // Standing still he recovers faster: 22 goes to 10, 4, 1 and 0 in four updates.
        if (st.nState == PLAYER_STATE_WAIT) m_Param.nDelay /= 2;
        return true;
    }
    return false;
}

void CPlayerCmd_Press::UpdateGoDest(bool type, bool first) {
    CPlayer* owner = Owner();
    if (!owner) return;
    if (ReactToDelay(owner, first)) return;
    ComputePoint(owner, type);
}

// Sets the point to run for and the flags that describe where he stands. Three cases are tried in
// order: dropping back goal-side, stepping in front of the ball, or running at the owner's path.
void CPlayerCmd_Press::ComputePoint(CPlayer* owner, bool assistant) {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    const _PlayerStatus& os = owner->m_Status;
    CFootBall* ball = m_pFootBall;
    const M3DXVector3 at = Ground(ball->m_vPos);
    int D = st.nBallDist;
    bool human = p->IsHumanControlled();
    int s = st.nState;
    CVectorHelper vh;
    // Right at the ball on the run, facing it: he tackles straight away.
    if (D < kCloseTackle && s != PLAYER_STATE_TURNONWITHBALL && s != PLAYER_STATE_TACKLE &&
        CVectorHelper::DegreeDiffAbsIn(kCloseTackleCone, st.nFacing, st.nBallAngle) &&
        (s == PLAYER_STATE_RUNTO || s == PLAYER_STATE_RUNON)) {
        // The old state is completed before the tackle starts. The computation still goes on, so
        // the flags and the point are fresh, and UpdateCommand leaves out Press while that tackle
        // runs.
        if (p->m_pCurState) p->m_pCurState->SetComplete(true);
        _TackleStartParam tackle = {};
        tackle.nBehavior = static_cast<uint8_t>(CVectorHelper::DegreeDiff(st.nFacing, st.nBallAngle) > 0 ? 216 : 146);
        tackle.nBallDir = st.nDirection;
        tackle.nTurn = -1;
        tackle.vDisplacement = st.vVelocity;
        tackle.nLowHeight = 0;
        tackle.nHighHeight = 1200;
        p->SetState(PLAYER_STATE_TACKLE, &tackle);
    }
    int attack = owner->m_pMyTeam ? owner->m_pMyTeam->GetAttackDirection() : 1;
    // The goal the owner attacks, so the one this player defends.
    M3DXVector3 goal(attack == 1 ? kGoalX : -kGoalX, 0, 0);
    int aG = AngleTo(at, goal), aO = AngleTo(st.vPos, os.vPos);
    int Lg = LenTo(goal, at);
    // Capped so that the distance kept when dropping back stays at 20000 or less.
    if (Lg > kGoalX) Lg = kGoalX;
    M3DXVector3 f30;
    ball->GetFutureFramePos(30, &f30);
    f30 = Ground(f30);

    // A side of 0 means his foot on the line falls between the two points: here between owner and
    // ball, in the next test between goal and ball.
    int side = CVectorHelper::CalculateShadowPointSideInfo(os.vPos, at, st.vPos);
    bool goalSide = CVectorHelper::CalculateShadowPointSideInfo(goal, at, st.vPos) == 0;
    bool inLine = goalSide && std::abs(CVectorHelper::DegreeDiff(aG, aO)) <= 4095;
    // Step 4 points at the goal on the plus side and 12 at the other; more than 4 steps off means
    // the owner is heading back.
    bool notForward = !CVectorHelper::DirDiffAbsIn(4, OwnerDirection(*owner), attack == 1 ? 4 : 12);
    int ahead = os.nBallDist - D;
    int apart = std::abs(CVectorHelper::DegreeDiff(os.nBallAngle, st.nBallAngle));
    // He is nearer to the ball than the owner and both see it at almost the same angle. A lead of
    // 1500 allows them 1699 apart, a lead of 2500 allows 4999.
    bool closeFront = side == 0 && ((ahead > 1000 && apart <= 1699) || (ahead > 2000 && apart <= 4999));
    // The cone narrows with distance: 16384, a quarter turn, right at the ball, and 8192 at 50000.
    int n = static_cast<int>(int64_t(100000 - D) * 16384 / 100000);
    int fromOwner = (aO + 0x8000) % 0xFFFF;
    bool inFront = side != 1 && CVectorHelper::DegreeDiffAbsIn(n, fromOwner, os.nBallAngle);
    m_Param.nSide = side;
    m_Param.bGoalSide = goalSide, m_Param.bInLine = inLine;
    m_Param.bCloseFront = closeFront, m_Param.bOwnerNotForward = notForward;

    bool ownerNearer = os.nBallDist < D;
    bool behindOwner = LenTo(st.vPos, goal) > LenTo(os.vPos, goal);
    M3DXVector3 point;
    if ((assistant && ownerNearer) || (behindOwner && !human && ball->IsBallMoving() && ownerNearer)) {
        // Back goal-side of him, onto the line from the ball to the goal.
        M3DXVector3 u = vh.Vec3FromCoordinateAndLen(4096, goal.x - f30.x, goal.z - f30.z);
        M3DXVector3 foot;
        CVectorHelper::CalculateShadowPoint(foot, at, goal, st.vPos);
        int v = st.nSpeed > 0 ? st.nSpeed : st.nRunSpeed;
        // Frames he needs to reach the line from ball to goal at his present speed, or at run
        // speed when he stands.
        int k = v > 0 ? LenTo(foot, st.vPos) / v : 0;
        // With the ball 6000 away and k = 2 he holds 6000 * 13 / 15 = 5200 from it. At k = 5 the
        // second formula gives at least 10000, which the next line cuts back to 5200; from k = 6
        // it stands.
        int r = k < 4 ? D * (15 - k) / 15 : 10000 + static_cast<int>(int64_t(Lg) * 10000 / kGoalX);
        if (D * 13 / 15 < r && k < 6) r = D * 13 / 15;
        point =
            at + M3DXVector3(static_cast<int>(int64_t(u.x) * r / 4096), 0, static_cast<int>(int64_t(u.z) * r / 4096));
    } else if (closeFront) {
        // Already in front of the owner, he goes for the ball itself, two frames ahead of it.
        point = at + M3DXVector3(2 * ball->m_vVelocity.x, 0, 2 * ball->m_vVelocity.z);
    } else {
        // Frames to the ball at a sprint, and the test for a sprint speed of zero keeps the
        // division valid. A ball 4000 off at 500 gives 8, so the owner is led by 6 frames.
        int t = notForward || st.nSprintSpeed == 0 ? 0 : D / st.nSprintSpeed;
        int lead = (t + 1) * 2 / 3;
        M3DXVector3 P = at + M3DXVector3(os.vVelocity.x * lead, 0, os.vVelocity.z * lead);
        if (!inFront || (inLine && !human)) {
            point = P;
        } else {
            // In front of a man coming at him: into his path, more across him the nearer he is.
            M3DXVector3 V = P - st.vPos;
            V.y = 0;
            int r = CVectorHelper::DegreeDiff(aO, os.nBallAngle);
            // Coming straight at him the owner gets the largest turn, 16384 / 4 = 4096, or 2048
            // when the ball is beyond 16000. The turn shrinks to nothing as the two angles come to
            // a quarter turn apart.
            int theta = std::abs(std::abs(r) - 16384) / (D > 16000 ? 8 : 4);
            MtxFx44 turn;
            M3DXMatrix_DefRotateY(theta, &turn);
            M3DXVector3 turned;
            M3DXMatrix_TransformVector(&turn, &V, &turned);
            // Only the direction is bent; the distance to the point stays that of V.
            point = st.vPos + vh.Vec3FromCoordinateAndLen(Len(V), turned.x, turned.z);
        }
    }
    point = InRange(point);
    // Done after the clamp, so the distance tested is to a point he can really reach. Small shifts
    // then do not set him walking.
    if (LenTo(point, st.vPos) < kStand) point = Ground(st.vPos);
    m_Param.vPoint = point;
}

// Besides returning the speed this may set nZone, which the early returns leave at its previous
// value.
int CPlayerCmd_Press::DecideSpeed() {
    CPlayer* p = m_pPlayer;
    const _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    const M3DXVector3& at = ball->m_vPos;
    int D = st.nBallDist;
    if (p->IsHumanControlled()) {
        M3DXVector3 next = at + ball->m_vVelocity;
        // A ball within 7000 that gains no more than his jog speed per frame can be had at a run.
        // From 6000 with a jog speed of 400, a next distance of 6300 means a run and 6500 a
        // sprint.
        return D < 7000 && LenTo(next, st.vPos) - D <= st.nJogSpeed ? st.nRunSpeed : st.nSprintSpeed;
    }
    if (IsAssistant()) return st.nRunSpeed;
    if (st.nState == PLAYER_STATE_RUNTO) {
        int R = LenTo(p->m_StateRunTo.GetDestination(), st.vPos);
        // Close to his destination he slows down so as not to overrun it: with 900 left at a
        // target speed of 500 he takes 450.
        if (R < 2 * st.nTargetSpeed && st.nTargetSpeed > st.nJogSpeed) return R / 2;
    }
    int x = p->m_pMyTeam ? p->m_pMyTeam->ConvertPos(at.x) : at.x;
    // The position is converted for his team first, so the zones read the same for both sides.
    m_Param.nZone = x > 0 ? 1 : x > kDeepZone ? 2 : 3;
    const M3DXVector3& point = m_Param.vPoint;
    // Already on the line to goal and close to the ball, he holds the owner up and does not rush
    // in.
    if (m_Param.bInLine && LenTo(point, at) < 3000)
        return ball->IsBallMoving() ? (st.nJogSpeed + st.nRunSpeed) / 2 : st.nJogSpeed;
    CPlayer* owner = Owner();
    M3DXVector3 ov = owner ? owner->m_Status.vVelocity : M3DXVector3();
    bool near = LenTo(point, st.vPos) < 10000 && (m_Param.nSide != -1 || m_Param.bInLine);
    // Outside zone 1 he sprints until he is near his point and well placed.
    if (m_Param.nZone != 1 && !near) return st.nSprintSpeed;
    // The owner's speed and a quarter more, so he gains on him.
    int s = Len(ov) * 30 / 24;
    M3DXVector3 way = point - st.vPos;
    // A negative product means the owner is running against the way this player has to go; they
    // close by themselves, and a jog is enough.
    if (int64_t(ov.x) * way.x + int64_t(ov.z) * way.z < 0) s = st.nJogSpeed;
    M3DXVector3 soon = at + M3DXVector3(5 * ov.x, 0, 5 * ov.z);
    // If five frames of the owner's run bring the ball nearer, a player who is only jogging need
    // not speed up.
    if (LenTo(soon, st.vPos) < D && st.nTargetSpeed <= st.nJogSpeed) return st.nJogSpeed;
    return Clamp(s, st.nJogSpeed, st.nSprintSpeed);
}
