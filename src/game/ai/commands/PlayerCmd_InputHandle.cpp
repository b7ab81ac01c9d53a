/*
 * Turns the pad into the next state or command of the player being steered. UpdateCommand reads
 * the direction first, because the later steps use m_nDirection, then gives a standing or running
 * player a quick per-frame pass, and only when his state has ended, or during a free run, makes
 * the full choice with or without the ball. The per-frame pass can hand him to another command, so
 * the command is tested again before anything else sets a state. The helpers use m_pInput
 * unchecked and rely on UpdateCommand having found one.
 */
#include "game/ai/commands/PlayerCmd_InputHandle.h"
#include <cstdlib>
#include "game/ai/Behaviors.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {
const int kLostBall = 8000;      // an owner this far from the ball has lost it
const int kCloseToOwner = 2000;  // on the owner's line to the ball this near, he goes for it
const int kInertiaBallReach = 2070;
// A full turn is 0x10000 units, so this is just under 45 degrees to either side.
const int kGoalSideAngle = 8191;
const int kOwnGoalX = 135168;

bool InState(const CPlayer& p, int state) { return p.m_Status.nState == state; }
}  // namespace

void CPlayerCmd_InputHandle::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    // A direction left from an earlier spell must not count before the pad is read; the remembered
    // dribble direction is cleared by GetDirection instead, whenever he is not dribbling.
    m_nDirection = -1;
}

void CPlayerCmd_InputHandle::UpdateCommand() {
    CPlayer* p = m_pPlayer;
    m_pInput = p->m_pInput;
    if (!m_pInput || p->MatchState() == MATCH_STATE_ENTRANCE) return;
    _PlayerStatus& st = *m_pStatus;
    const bool owner = p->IsBallOwner();
    // At 8000 he still keeps it, at 8001 it is gone. The branches below ask IsBallOwner again
    // instead of using owner, so they follow what happened here.
    if (owner && st.nBallDist > kLostBall) p->LoseBall();
    m_nDirection = GetDirection();

    if (InState(*p, PLAYER_STATE_RUNTO) && !p->IsStateFinished() && !p->m_nCoachAction) {
        // A human's run ends as soon as the command looks again, unless a kick is on its way.
        int acted = 0;
        // The state is tested a second time because the check may have started another one, and
        // completing the current state would then cut that new one short.
        if (!p->CheckForInputAction(&acted) && !acted && InState(*p, PLAYER_STATE_RUNTO))
            p->m_pCurState->SetComplete(true);
    }
    // Turns, dribbles and tackles get no per-frame pass; they run on until the tests further down
    // let them go.
    if (InState(*p, PLAYER_STATE_RUNTO) || InState(*p, PLAYER_STATE_RUNON) || InState(*p, PLAYER_STATE_WAIT)) {
        if (p->IsBallOwner())
            Update_WithBall_EveryFrame();
        else
            Update_NoBall_EveryFrame();
    }
    // Pressing, ball winning or a slide tackle may have just taken over; going on would put a
    // state of this command over theirs.
    if (st.nCommand != PLAYER_COMMAND_INPUTHANDLE) return;
    if (InState(*p, PLAYER_STATE_TURNONWITHBALL) && st.nPrevState == PLAYER_STATE_WAIT &&
        st.nBehavior >= BEHAVIOR_TURN90_WITHBALL_LLEG2L && st.nBehavior <= BEHAVIOR_TURN90_WITHBALL_LLEG2L_MIRRORED) {
        // A reception turned from a stand gives way to a new direction close to its own.
        const int target = p->m_StateTurnOnWithBall.m_Param.nDirection & 15;
        // A direction equal to the target changes nothing, as the turn already leads there.
        // Completing the state lets the test below pick the next move within this same update.
        if (m_nDirection != -1 && m_nDirection != target && CVectorHelper::DirDiff(target, m_nDirection) <= 2)
            p->m_pCurState->SetComplete(true);
    }
    // A free run is decided anew every update, so it follows the pad at once; other states have to
    // end first.
    if ((p->IsStateFinished() || InState(*p, PLAYER_STATE_RUNON)) && st.nCommand == PLAYER_COMMAND_INPUTHANDLE) {
        if (p->IsBallOwner())
            Update_WithBall();
        else
            Update_NoBall();
        return;
    }
    // Reached while the state is still going on: a dribble may be broken off for a new direction,
    // but not while an action waits in the cache.
    if (p->IsBallOwner() && InState(*p, PLAYER_STATE_RUNTOWITHBALL) && m_nDirection != -1 &&
        m_nDirection != st.nDirection && m_pInput->GetActionCache() == -1)
        DoTurnOnWithBall();
}

// Outside a dribble the cached direction wins and the held one fills in when the cache is empty.
// In a dribble the answer is remembered: with 4 remembered, an empty cache and the pad held at 5,
// it stays 4, while a cached 6 gives 6 and replaces the memory. With neither held nor cached it is
// -1.
int CPlayerCmd_InputHandle::GetDirection() {
    CPlayer* p = m_pPlayer;
    m_pInput = p->m_pInput;
    if (!m_pInput) return -1;
    const int ms = p->MatchState();
    if (ms == MATCH_STATE_KICKOFF_GOAL || ms == MATCH_STATE_KICKOFF) return -1;
    // In a stoppage the pad stays without effect until the placement is ready.
    if (ms != MATCH_STATE_PLAY && p->m_pShareStatus && p->m_pShareStatus->nPlacementState < PLACEMENT_READY) return -1;
    int h = m_pInput->GetHoldDirection();
    const int c = m_pInput->GetDirectionCache();
    const bool dribbling = InState(*p, PLAYER_STATE_RUNTOWITHBALL);
    if (!dribbling) m_nDribbleDirection = -1;
    // m_nDirection still holds the previous update's value here, since the caller stores the
    // result only after the return.
    if (c != h || (m_nDribbleDirection == -1 && dribbling && m_nDirection != c)) {
        if (c != -1) {
            h = c;
            m_nDribbleDirection = c;
        } else if (m_nDribbleDirection == -1) {
            return h;
        }
    }
    if (h == -1) return c;
    if (m_nDribbleDirection == h || !dribbling) return h;
    return m_nDribbleDirection != -1 ? m_nDribbleDirection : c;
}

void CPlayerCmd_InputHandle::Update_WithBall_EveryFrame() {
    // He was standing or running when he got the ball: pushing the way he already faces starts the
    // dribble without waiting for that state to end.
    if (m_nDirection == m_pStatus->nDirection) DoDribble(false);
}

void CPlayerCmd_InputHandle::Update_WithBall() {
    CPlayer* p = m_pPlayer;
    const _PlayerStatus& st = *m_pStatus;
    if (m_nDirection != -1) {
        // With an action cached and another direction pressed, neither turn nor dribble starts; he
        // is brought to a stop by the last branch.
        if (m_nDirection != st.nDirection && m_pInput->GetActionCache() == -1)
            DoTurnOnWithBall();
        else if (m_nDirection == st.nDirection)
            DoDribble(false);
        else
            p->SetState(IsTurnAngleNeedInertia() ? PLAYER_STATE_INERTIA : PLAYER_STATE_WAIT, nullptr);
        return;
    }
    // With no direction he comes to rest, through the inertia state if he was moving with the
    // ball. A player already waiting is left alone, so his wait is not restarted.
    if (InState(*p, PLAYER_STATE_DRIBBLESIDE) || InState(*p, PLAYER_STATE_RUNTOWITHBALL) ||
        (InState(*p, PLAYER_STATE_TURNONWITHBALL) && IsTurnAngleNeedInertia()))
        p->SetState(PLAYER_STATE_INERTIA, nullptr);
    else if (!InState(*p, PLAYER_STATE_WAIT))
        p->SetState(PLAYER_STATE_WAIT, nullptr);
}

bool CPlayerCmd_InputHandle::IsTurnAngleNeedInertia() const {
    const _PlayerStatus& st = *m_pStatus;
    if (st.nState != PLAYER_STATE_TURNONWITHBALL) return true;
    const int b = st.nBehavior;
    if ((b >= 61 && b <= 64) || b == 206 || b == 207) return false;
    // For behaviors 55 to 58 the ball decides: at 2069 he can stop without inertia, at 2070 he
    // needs it.
    return !(b >= 55 && b <= 58 && st.nBallDist < kInertiaBallReach);
}

void CPlayerCmd_InputHandle::DoTurnOnWithBall() {
    CPlayer* p = m_pPlayer;
    _PlayerGetBallParam answer;
    // Without a fitting contact for the turn, or with a special dribble asked for, the change of
    // direction is left to a sprinting dribble.
    if (!p->GetPlayerGetBallAction(GETBALL_TURNING, m_nDirection, nullptr, &answer) ||
        m_pInput->GetSpecialDribbleAction() != 0) {
        DoDribble(true);
        return;
    }
    p->StartTurnOnWithBall(answer, m_nDirection, 0);
}

void CPlayerCmd_InputHandle::DoDribble(bool forceSprint) {
    _RunToWithBallStartParam run = {};
    run.bForceSprint = forceSprint ? 1 : 0;
    m_pPlayer->SetState(PLAYER_STATE_RUNTOWITHBALL, &run);
}

// Drops the player onto the line from owner to ball and measures how far off he is. With the owner
// at (0,0), the ball at (3000,0) and him at (1000,1500), the foot is (1000,0) and 1500 is near
// enough; from (4000,0) the foot lies past the ball and it fails. The owner's team is left to the
// caller.
bool CPlayerCmd_InputHandle::IsCloseToOwner() const {
    const CPlayer* p = m_pPlayer;
    const _TeamShareStatus* ss = p->m_pShareStatus;
    const CPlayer* owner = ss ? ss->pBallOwner : nullptr;
    if (!owner || owner == p || !ss->pFootBall) return false;
    const M3DXVector3& o = owner->m_Status.vPos;
    const M3DXVector3 b = ss->pFootBall->m_vPos;
    const M3DXVector3& me = m_pStatus->vPos;
    M3DXVector3 shadow;
    CVectorHelper::CalculateShadowPoint(shadow, o, b, me);
    return CVectorHelper::IsPointBetweenTwoPoints(shadow, o, b) &&
           CVectorHelper::Distance(shadow.x - me.x, shadow.z - me.z) <= kCloseToOwner;
}

void CPlayerCmd_InputHandle::Update_NoBall_EveryFrame() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    if (!ss || p->MatchState() != MATCH_STATE_PLAY) return;
    if (ss->pFootBall && ss->pFootBall->GetCapture()) return;
    const int side = p->GetTeamID() & 1;
    CPlayer* receiver = ss->pReceiver[side];
    CDevice* device = p->GetDevice();
    if (device && device->m_NewMatchInfo.nCareerHeroMode == CAREER_HERO_PLAYS && m_pInput->GetAssociatePlayer() == p) {
        // The career player leaves a ball he just played, or one a team-mate is nearer to, alone.
        if (ss->pLastKicker == p || ss->pLastDeflector == p) return;
        if (receiver && receiver->m_Status.nBallDist < m_pStatus->nBallDist) return;
    }
    const bool close = IsCloseToOwner();
    const bool tackleKeys = m_pInput->IsKeyHold(CInput::KEY_TACKLE);
    if (tackleKeys || close) {
        CPlayer* owner = ss->pBallOwner;
        // A team-mate on the ball is normally not pressed; only an attack flag of -1 lifts that
        // test.
        if (p->CanTackle() && owner && (p->m_pMyTeam->m_nAttackFlag == -1 || owner->m_pMyTeam != p->m_pMyTeam)) {
            _PressCmdParam press = {};
            press.nOwnerSlot = owner->m_nPosIndex;
            press.nType = 0;
            press.nPartnerSlot = -1;
            press.nCounter = 0;
            p->SetCommand(PLAYER_COMMAND_PRESS, &press);
            p->ClearPowerGuage();
            return;
        }
        if (tackleKeys) {
            p->SetCommand(PLAYER_COMMAND_GETBALL, nullptr);
            return;
        }
        // Near the ball without the tackle keys, he leaves it to another receiver of his side, and
        // does not restart ball winning that he is already doing.
        if ((receiver && receiver != p) || (receiver == p && m_pStatus->nCommand == PLAYER_COMMAND_GETBALL)) return;
        p->SetCommand(PLAYER_COMMAND_GETBALL, nullptr);
        return;
    }
    if (p->CanSlideTackle() && m_pInput->IsKeyPressed(CInput::KEY_SLIDE_TACKLE))
        p->SetCommand(PLAYER_COMMAND_SLIDETACKLE, nullptr);
}

void CPlayerCmd_InputHandle::Update_NoBall() {
    CPlayer* p = m_pPlayer;
    const _PlayerStatus& st = *m_pStatus;
    const int d = m_nDirection;
    bool toStep3 = false;
    // Facing within two steps of the ball, he may be kept on it; otherwise, or when a team-mate
    // owns it, the pad is simply followed.
    if (CVectorHelper::DirDiffAbsIn(2, st.nDirection, st.nBallDir)) {
        const _TeamShareStatus* ss = p->m_pShareStatus;
        const CPlayer* owner = ss ? ss->pBallOwner : nullptr;
        if (d == -1) {
            toStep3 = true;
        } else if (!(owner && owner->m_pMyTeam == p->m_pMyTeam)) {
            // Between the ball and his own goal a wide turn is not taken: he goes at the ball.
            const int ownGoalX = p->m_pMyTeam && p->m_pMyTeam->GetAttackDirection() == 1 ? -kOwnGoalX : kOwnGoalX;
            const M3DXVector3 b = ss && ss->pFootBall ? ss->pFootBall->m_vPos : st.vPos;
            const int toGoal = CVectorHelper::DegreeFromCoordinate(ownGoalX - b.x, -b.z);
            // Half a turn added gives the angle from the ball back to him: 0x9000 becomes 0x11000,
            // masked to 0x1000. Close to the ball's angle to his own goal, it means he stands
            // between them.
            const int fromBall = (st.nBallAngle + 0x8000) & 0xFFFF;
            const bool goalSide = CVectorHelper::DegreeDiffAbsIn(kGoalSideAngle, toGoal, fromBall);
            if (goalSide && !CVectorHelper::DirDiffAbsIn(2, d, st.nDirection) &&
                !m_pInput->IsKeyHold(CInput::KEY_SPRINT)) {
                // A free run comes through here every update, so it is left to end before a new
                // one is started; holding sprint lets him turn away after all.
                if (p->IsStateFinished()) RunToBall(1);
                return;
            }
            if (d == st.nDirection)
                DoRunOn(d);
            else
                StartTurnOn(d, 0);
            return;
        }
    }
    if (!toStep3 && d != -1 && d != st.nDirection) {
        StartTurnOn(d, 0);
        return;
    }
    const int s = st.nState;
    // After a turn with no direction pressed, or a turn with the ball that left him without it, he
    // faces the ball.
    if ((s == PLAYER_STATE_TURNON && d == -1) || s == PLAYER_STATE_TURNONWITHBALL)
        TurnToBall();
    else
        DoRunOn(d);
}

void CPlayerCmd_InputHandle::StartTurnOn(int direction, int runTurn) {
    _TurnOnStartParam turn = {direction, 0, runTurn};
    m_pPlayer->SetState(PLAYER_STATE_TURNON, &turn);
}

void CPlayerCmd_InputHandle::DoRunOn(int direction) {
    if (direction == -1) {
        TurnToBall();
        return;
    }
    _RunOnStartParam run = {};
    run.nDirection = direction;
    run.bSprint = m_pInput->IsKeyHold(CInput::KEY_SPRINT) ? 1 : 0;
    m_pPlayer->SetState(PLAYER_STATE_RUNON, &run);
}

void CPlayerCmd_InputHandle::RunToBall(int flag) {
    (void)flag;  // the run always goes along the way to the ball
    const _PlayerStatus& st = *m_pStatus;
    const _TeamShareStatus* ss = m_pPlayer->m_pShareStatus;
    const M3DXVector3 b = ss && ss->pFootBall ? ss->pFootBall->m_vPos : st.vPos;
    _RunOnStartParam run = {};
    run.nDirection = m_nDirection;
    // The way is the flat vector to the ball, while nDirection keeps the pad's step; with no ball
    // the vector is zero.
    run.vDirection = M3DXVector3(b.x - st.vPos.x, 0, b.z - st.vPos.z);
    run.bSprint = m_pInput->IsKeyHold(CInput::KEY_SPRINT) ? 1 : 0;
    m_pPlayer->SetState(PLAYER_STATE_RUNON, &run);
}

void CPlayerCmd_InputHandle::TurnToBall() {
    CPlayer* p = m_pPlayer;
    const _PlayerStatus& st = *m_pStatus;
    // Already facing the ball, he just stands, and a running wait is not restarted.
    if (st.nDirection == st.nBallDir) {
        if (!InState(*p, PLAYER_STATE_WAIT)) p->SetState(PLAYER_STATE_WAIT, nullptr);
        return;
    }
    StartTurnOn(p->GetBestDirTurnToBall(), 1);
}
