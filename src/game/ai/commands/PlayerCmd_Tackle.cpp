/*
 * Runs the player at the ball while the tackle key is held and goes over to a tackle when the
 * check allows one. The wait step ends any earlier run, then finishes, tackles or starts a new
 * run. The run step re-aims that run on each update and, once it has ended, turns him to the ball
 * if needed before the command finishes.
 */
#include "game/ai/commands/PlayerCmd_Tackle.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/PlayerState_RunTo.h"
#include "game/ai/states/PlayerState_TurnOn.h"

namespace {
int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
const int kLineBeside = 1000, kNearOwner = 1200;
}  // namespace

void CPlayerCmd_Tackle::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    m_nStep = STEP_WAIT;
}

// Clears the gauge here so that every route to completion does it, including one from outside this
// class.
void CPlayerCmd_Tackle::SetComplete(bool complete) {
    CPlayerCommand::SetComplete(complete);
    if (complete && m_pPlayer) m_pPlayer->ClearPowerGuage();
}

void CPlayerCmd_Tackle::Finish() {
    SetComplete(true);
    m_nStep = STEP_DONE;
}

// A player without human control counts as holding the key, so a release never stops him.
bool CPlayerCmd_Tackle::KeyHeld() const {
    const CPlayer* p = m_pPlayer;
    return !p->IsHumanControlled() || p->m_pInput->IsKeyHold(CInput::KEY_TACKLE);
}

M3DXVector3 CPlayerCmd_Tackle::Destination() const {
    const CPlayer* p = m_pPlayer;
    const _PlayerStatus& st = *m_pStatus;
    M3DXVector3 ball = m_pFootBall->m_vPos;
    ball.y = 0;
    // With no tackle possible or no opponent on the ball, the run goes straight to the ball's
    // ground position.
    CPlayer* o = p->CanTackle() ? p->GetOpponentOwner() : nullptr;
    if (!o) return ball;
    const _PlayerStatus& os = o->m_Status;
    // The lead grows with his distance from the ball and the owner's speed: distance 12000 gives k
    // = 10, target speed 300 gives m = 3, so the ball is led by 9 times the owner's velocity. The
    // clamps keep n within 0 to 22.
    int k = Clamp(st.nBallDist / 1200, 4, 20), m = Clamp(os.nTargetSpeed / 100, 0, 6);
    int n = k - 4 + m;
    M3DXVector3 ahead(ball.x + os.vVelocity.x * n, 0, ball.z + os.vVelocity.z * n);
    CVectorHelper vh;
    M3DXVector3 toOwner = os.vPos - st.vPos;
    int d = CVectorHelper::DirDiff(os.nDirection, CVectorHelper::DirFromCoordinate(toOwner.x, toOwner.z));
    if (d >= -6 && d <= 6 && CVectorHelper::DirDiffAbsIn(1, st.nDirection, os.nDirection)) {
        // Behind him going his way: onto a line beside him, not into his back.
        M3DXVector3 from = os.vPos + vh.Vec3FromDirAndLen(kLineBeside, os.nDirection + (d < 0 ? -4 : 4));
        M3DXVector3 u = vh.Vec3FromDirAndLen(4096, os.nDirection);
        // Projects the led ball onto the line; u has length 4096, so one division leaves a plain
        // distance. With u = (4096, 0), from.x = 1000 and ahead.x = 4000, along is 3000 and the
        // point's x is 4000.
        int64_t along = (int64_t(ahead.x - from.x) * u.x + int64_t(ahead.z - from.z) * u.z) / 4096;
        return M3DXVector3(from.x + static_cast<int>(along * u.x / 4096), 0,
                           from.z + static_cast<int>(along * u.z / 4096));
    }
    M3DXVector3 gap = ahead - os.vPos;
    // A led ball still close to the owner gets the longer lead: a gap of 1000 adds 2400 along his
    // direction, a gap of 1200 adds 1200.
    int lead = CVectorHelper::Distance(gap.x, gap.z) < kNearOwner ? 2400 : 1200;
    M3DXVector3 on = vh.Vec3FromDirAndLen(lead, os.nDirection);
    return M3DXVector3(ahead.x + on.x, 0, ahead.z + on.z);
}

void CPlayerCmd_Tackle::UpdateCommand() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    const _TeamShareStatus* ss = p->m_pShareStatus;
    if (m_nStep == STEP_WAIT) {
        if (!KeyHeld() || !p->CanTackle()) {
            Finish();
            return;
        }
        if (st.nState == PLAYER_STATE_RUNTO && p->m_pCurState) p->m_pCurState->SetComplete(true);
        if (!p->IsStateFinished()) return;
        CPlayer* owner = ss->pBallOwner;
        if (owner && owner->m_pMyTeam == p->m_pMyTeam) {
            Finish();
            return;
        }
        if (owner && p->CanTackle() && p->CheckForTackleAction()) {
            m_nStep = STEP_TACKLE;
            return;
        }
        _RunToStartParam run = {owner ? RUNTO_CUT_PATH : RUNTO_BY_GAIT, 1, 1, Destination(), 0};
        p->SetState(PLAYER_STATE_RUNTO, &run);
        m_nStep = STEP_RUN;
        return;
    }
    if (m_nStep == STEP_RUN) {
        // Nothing in this step starts a tackle; it only notices that the state has changed and
        // then waits for its end.
        if (st.nState == PLAYER_STATE_TACKLE) {
            m_nStep = STEP_TACKLE;
        } else if (st.nState == PLAYER_STATE_RUNTO) {
            if (!KeyHeld()) {
                if (p->m_pCurState) p->m_pCurState->SetComplete(true);
                Finish();
                return;
            }
            if (!p->IsStateFinished()) {
                p->m_StateRunTo.ReplaceDestination(Destination());
            } else if (st.nDirection != st.nBallDir) {
                _TurnOnStartParam turn = {st.nBallDir, 0, 0};
                p->SetState(PLAYER_STATE_TURNON, &turn);
                // Returning keeps the step at the run, so a later update finds the turn finished
                // and ends the command below.
                return;
            }
        }
    }
    if ((m_nStep == STEP_RUN || m_nStep == STEP_TACKLE) && p->IsStateFinished()) Finish();
}
