/*
 * Carries the ball by pushing it ahead and running after it until it can be touched again. Start
 * tries the alternatives in order, from special dribbles and turns with the ball to input actions,
 * then makes the touch and sets off through DoRunToBall. Update watches for loss of the ball,
 * input and turns, and otherwise aims the velocity at the ball's destination, not at the player's
 * own. A nonzero action in the start record marks a preset kick, which shuts out most of the input
 * handling.
 */
#include "game/ai/states/PlayerState_RunToWithBall.h"
#include <cstdlib>
#include "game/ai/Behaviors.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/BallCarrying.h"
#include "game/ai/states/PlayerState_TurnOn.h"

namespace {

const int kHighBall = 2000;
const int kUnit = 4096;        // the touch only needs a direction: one unit, 20.12
const int kBallAhead = 1200;   // a ball this near is touched on
const int kFarBall = 4000;     // a ball this far ahead is sprinted after
const int kSprintNear = 3600;  // within this of the ball a sprint is held to the dribbling sprint

int DirTo(const M3DXVector3& from, const M3DXVector3& to) {
    return CVectorHelper::DirFromCoordinate(to.x - from.x, to.z - from.z);
}

}  // namespace

bool CPlayerState_RunToWithBall::HumanWithoutPreset() const {
    return m_pPlayer->IsHumanControlled() && m_Param.nAction == 0;
}

bool CPlayerState_RunToWithBall::SkillMovePending() const {
    return m_pPlayer->IsHumanControlled() && m_pPlayer->m_pInput->GetSpecialDribbleAction() != 0;
}

// A human with no cached direction gets his present one back, so callers that compare the two see
// no turn wanted.
int CPlayerState_RunToWithBall::GetInputDirection() const {
    const _PlayerStatus& st = *m_pStatus;
    if (m_pPlayer->IsHumanControlled()) {
        int cached = m_pPlayer->m_pInput->GetDirectionCache();
        return cached >= 0 ? cached : st.nDirection;
    }
    return DirTo(st.vPos, m_vDest);
}

void CPlayerState_RunToWithBall::Start(void* start) {
    CPlayerState::Start(start);
    if (!start) return;
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_Param = *static_cast<_RunToWithBallStartParam*>(start);
    m_Param.vDest.y = 0;
    m_vDest = m_Param.vDest;
    m_bStop = 0;
    if (p->IsBallOwner() && p->CheckSpecialDribbleInput()) return;
    if (st.nCommand == PLAYER_COMMAND_LOSEBALLINERTIA) {
        SetComplete(true);
        return;
    }
    bool human = p->IsHumanControlled();
    // The previous state is tested so that a player who has just finished a turn with the ball
    // does not go straight into another.
    if (st.nTargetSpeed <= st.nJogSpeed / 2 && st.nPrevState != PLAYER_STATE_TURNONWITHBALL) {
        // Setting off from a stand: the first touch of the dribble.
        int wanted = human ? p->m_pInput->GetHoldDirection() : DirTo(st.vPos, m_vDest);
        if (wanted == st.nDirection && BallCarrying::TryTurnWithBall(*p, this, wanted, 4)) return;
    }
    m_vStartPos = st.vPos;
    // A forced sprint outranks the key and the computer's wish. At difficulty 0 a team without
    // human input does not get the latter.
    if (m_Param.bForceSprint)
        m_bSprint = 1;
    else if (human)
        m_bSprint = BallCarrying::SprintKey(*p);
    else
        m_bSprint = m_Param.bSprint && !(p->MatchDifficulty() == 0 && !p->TeamHasHumanInput());
    if (HumanWithoutPreset() && p->CheckForInputAction()) {
        SetComplete(true);
        return;
    }
    if (CheckNeedTurnWithBall()) return;
    int dir = st.nDirection;
    // The reach is 2500 if he has just taken the ball in front of him and 1000 otherwise; a ball
    // nearer than kBallAhead counts without a collision test.
    bool touch = (st.nBehavior == BEHAVIOR_TAKE_THE_BALL_IN_FRONT &&
                  p->CheckCanCollideBall(2500, dir, 0, kHighBall, 0, -1, -1)) ||
                 p->CheckCanCollideBall(1000, dir, 0, kHighBall, 0, -1, -1) || st.nBallDist < kBallAhead;
    // With a kick pending he only runs after the ball: its command plays it, and a touch here would
    // take a set piece with a dribble.
    bool pending = m_Param.nAction != 0;
    // A human must be holding the direction he faces, or the ball is not pushed on. The -1 lets
    // DribblePower use m_bSprint, which therefore has to be settled above.
    if (touch && !pending && (!human || p->m_pInput->GetHoldDirection() == dir)) SendBallDribble(dir, -1);
    if (CheckInAirAction()) return;
    // Comes after the touch because it looks at the ball's destination, which the touch has just
    // changed.
    if (CheckNeedTurnToBall()) return;
    DoRunToBall();
}

void CPlayerState_RunToWithBall::ResumeState() {
    CPlayerState::ResumeState();
    DoRunToBall();
}

bool CPlayerState_RunToWithBall::CheckNeedTurnWithBall() {
    CPlayer* p = m_pPlayer;
    int wanted = GetInputDirection();
    if (wanted == m_pStatus->nDirection || SkillMovePending()) return false;
    if (HumanWithoutPreset() && p->m_pInput->GetPowerGuageAction() != 0) return false;
    _PlayerGetBallParam answer;
    // Asked before anything is paused, so when the ball cannot be taken that way the run carries
    // on undisturbed.
    if (!p->GetPlayerGetBallAction(GETBALL_TURNING, wanted, nullptr, &answer)) return false;
    PauseState();
    p->StartTurnOnWithBall(answer, wanted, PLAYER_STATE_RUNTOWITHBALL);
    return true;
}

bool CPlayerState_RunToWithBall::CheckInAirAction() {
    CPlayer* p = m_pPlayer;
    _PlayerGetBallParam answer;
    if (!p->GetPlayerGetBallAction(GETBALL_RUNNING, m_pStatus->nDirection, nullptr, &answer)) return false;
    if (answer.nLowHeight < kHighBall) return false;
    // A high ball is received again.
    SetComplete(true);
    p->StartTrap(answer, m_pStatus->nDirection);
    return true;
}

bool CPlayerState_RunToWithBall::CheckNeedTurnToBall() {
    CPlayer* p = m_pPlayer;
    M3DXVector3 dest;
    m_pFootBall->GetBallCurrentDest(&dest, nullptr);
    int way = DirTo(m_pStatus->vPos, dest);
    // One step of the sixteen directions is tolerated; beyond that he stops and turns to where the
    // ball is going.
    if (CVectorHelper::DirDiffAbsIn(1, m_pStatus->nDirection, way)) return false;
    PauseState();
    BallCarrying::Stop(*p);
    _TurnOnStartParam turn = {way, PLAYER_STATE_RUNTOWITHBALL, 0};
    p->SetState(PLAYER_STATE_TURNON, &turn);
    return true;
}

void CPlayerState_RunToWithBall::DoRunToBall() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    int cached = p->IsHumanControlled() ? p->m_pInput->GetDirectionCache() : -1;
    // A human already holding another direction gets the sprint speed for the start even without
    // the sprint flag, which stays unset.
    if (m_bSprint || (cached >= 0 && cached != st.nDirection)) {
        st.nTargetSpeed = BallCarrying::SprintSpeed(*p);
        p->SetBehavior(BEHAVIOR_RUN_FAST);
    } else {
        st.nTargetSpeed = BallCarrying::RunSpeed(*p);
        p->SetBehavior(BEHAVIOR_RUN);
    }
    M3DXVector3 dest;
    m_pFootBall->GetBallCurrentDest(&dest, nullptr);
    CVectorHelper vh;
    st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nTargetSpeed, dest.x - st.vPos.x, dest.z - st.vPos.z);
    CDevice* device = p->GetDevice();
    if (m_bSprint && device && device->GetAIType() == AI_TYPE_TRAINING) {
        if (device->m_nTrainingState == 4)
            device->SetTrainingState(5);
        else if (device->m_nTrainingState == 27)
            device->SetResult(1);
    }
}

// A negative sprint means the state's own flag. In both formulas higher endurance gives a softer
// push: with speed 80 and endurance 70 the sprint adds 15 - 140 + 180 = 55 to the sprint speed,
// and the run scales its speed by 745/700.
int CPlayerState_RunToWithBall::DribblePower(int sprint) const {
    const CPlayer& p = *m_pPlayer;
    const _PlayerStatus& st = *m_pStatus;
    int s = BallCarrying::Speed(p), e = BallCarrying::Endurance(p);
    if (sprint < 0) sprint = m_bSprint;
    int v = sprint ? BallCarrying::SprintSpeed(p) + (300 - 3 * s) / 4 - 2 * e + 180
                   : BallCarrying::RunSpeed(p) * (780 - (35 * e - 2100) / 10) / 700;
    // Still gathering pace: a softer touch.
    int toward = st.nSpeed < st.nTargetSpeed ? st.nTargetSpeed : st.nSpeed < st.nRunSpeed ? st.nRunSpeed : 0;
    // From a stand the push has three fifths of its strength, and the rest comes in with speed:
    // 1000 at half the aimed speed gives 600 + 200 = 800. The test on toward also keeps the
    // division from zero.
    if (toward > 0) v = 3 * v / 5 + (2 * v / 5) * st.nSpeed / toward;
    // Contact lengthens the push: 900 becomes 1012 in a sprint and 1200 in a run.
    if (st.bContact) v = sprint ? v * 9 / 8 : v * 4 / 3;
    return v;
}

void CPlayerState_RunToWithBall::SendBallDribble(int dir, int sprint) {
    const M3DXVector3& at = m_pFootBall->m_vPos;
    M3DXVector3 to = BallCarrying::Ahead(at, kUnit, dir);
    m_pFootBall->SetBallOutTo(FOOTBALL_DRIBBLE, to.x, to.z, 0, DribblePower(sprint), 0, 0);
    m_pStatus->bBallAtFeet = 1;
}

void CPlayerState_RunToWithBall::ModifyDestination(const M3DXVector3& dest) {
    m_vDest = m_Param.vDest = M3DXVector3(dest.x, 0, dest.z);
    // The start point moves too, because Update takes a computer player's way from the line
    // between start and destination.
    m_vStartPos = m_pStatus->vPos;
}

void CPlayerState_RunToWithBall::Sprint() {
    m_pStatus->nTargetSpeed = BallCarrying::SprintSpeed(*m_pPlayer);
    m_pPlayer->SetBehavior(BEHAVIOR_RUN_FAST);
    m_bSprint = 1;
}

void CPlayerState_RunToWithBall::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    bool human = p->IsHumanControlled();
    // Stays set once the key has been seen, so the stop still happens if the ball comes within
    // reach after the key is released.
    if (human && p->m_pInput->IsKeyHold(CInput::KEY_STOP)) m_bStop = 1;
    if (!p->IsBallOwner()) {
        SetComplete(true);
        st.bBallAtFeet = 0;
        return;
    }
    if (HumanWithoutPreset() && p->CheckForInputAction()) return;
    if (human && st.nSpeed <= st.nRunSpeed && BallCarrying::SprintKey(*p)) Sprint();
    if (m_Param.nAction == 0) {
        if (p->CheckSpecialDribbleInput()) return;
        int wanted;
        if (human) {
            wanted = GetInputDirection();
        } else {
            // Measured from the start point, not from where he is, so chasing the ball off the
            // line does not alter the wanted way.
            wanted = DirTo(m_vStartPos, m_vDest);
            // A small change of way is overdone, so that the turn is taken at all.
            int d = CVectorHelper::DirDiff(st.nDirection, wanted);
            // The mask wraps the sixteen directions: facing 15 with a difference of 1 gives 1,
            // facing 0 with -1 gives 14.
            if (d == 1 || d == -1) wanted = (st.nDirection + 2 * d) & 15;
        }
        if (wanted != st.nDirection && !SkillMovePending() && BallCarrying::TryTurnWithBall(*p, this, wanted, 0))
            return;
        if (human && p->m_pInput->GetHoldDirection() < 0 && m_bStop) {
            _PlayerGetBallParam answer;
            int option = 2;
            if (p->GetPlayerGetBallAction(GETBALL_IN_PLACE, st.nDirection, &option, &answer)) {
                SetComplete(true);
                p->StartTrap(answer, st.nDirection);
                return;
            }
        }
    }
    int dir = st.nDirection;
    if (m_pFootBall->m_vPos.y > kHighBall) {
        // Under a high ball within reach he stands and waits. If it is out of reach he runs on
        // towards its destination below.
        if (p->CheckCanCollideBall(0, dir, 0, 10240, 0, -1, -1)) {
            BallCarrying::Stop(*p);
            p->SetBehavior(BEHAVIOR_WAIT);
            return;
        }
    } else if (p->CheckCanCollideBall(800, dir, 0, kHighBall, 0, -1, -1)) {
        // At the ball: the dribble command starts the state again, which touches it on.
        SetComplete(true);
        st.bBallAtFeet = 0;
        return;
    } else if (!CVectorHelper::DirDiffAbsIn(4, dir, st.nBallDir)) {
        // The ball is behind him: he has lost it.
        SetComplete(true);
        p->ClearInputCache(1, 1);
        st.bBallAtFeet = 0;
        return;
    } else if (st.nTargetSpeed == 0) {
        st.nTargetSpeed = BallCarrying::RunSpeed(*p);
        p->SetBehavior(BEHAVIOR_RUN);
    }
    // A human needs some key held for this, while a computer player sprints after a distant ball
    // by himself.
    if (!m_bSprint && st.nBallDist > kFarBall && (!human || p->m_pInput->IsKeyHold(~0))) Sprint();
    M3DXVector3 dest;
    m_pFootBall->GetBallCurrentDest(&dest, nullptr);
    // Nearby, a sprint is held to dribbling pace so that he does not overrun the ball. At 5000 the
    // line above has already switched a computer player to sprinting, and he gets his full sprint
    // speed.
    int speed = !m_bSprint                    ? BallCarrying::RunSpeed(*p)
                : st.nBallDist <= kSprintNear ? BallCarrying::SprintSpeed(*p)
                                              : st.nSprintSpeed;
    st.nTargetSpeed = speed;
    CVectorHelper vh;
    st.vVelocity = vh.Vec3FromCoordinateAndLen(speed, dest.x - st.vPos.x, dest.z - st.vPos.z);
}
