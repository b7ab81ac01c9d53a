/*
 * Plays a skill move as a script keyed to 50-ms ticks. Start copies the record, sets the behaviour
 * and gives the first velocity; Update then turns elapsed time into ticks, lets BreakOff hand over
 * to another action, runs OnTick for each tick passed and calls Finish at the last one. OnTick
 * changes the velocity and kicks the ball, and because Ahead projects from the current velocity,
 * that has to be set before the ball's point is worked out. The direction is left alone until
 * Finish, so side offsets count from the direction at the start.
 */
#include "game/ai/states/PlayerState_SpecialDribble.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/BallCarrying.h"
#include "game/ai/states/PlayerState_RunToWithBall.h"
#include "system/MathKV.h"

namespace {
const int kVoiceSkill = 107;
const int kCrowdStepOver = 129, kCrowdTurn = 130;
const int kTouchHigh = 3840;
const int kBreakFrom = 12;  // the drag back may be broken off from this tick on
}  // namespace

M3DXVector3 CPlayerState_SpecialDribble::Along(int len, int dir) const {
    CVectorHelper vh;
    // The mask wraps sums such as dir + 8 or dir - 2 back into 0..15: direction 1 less 2 is -1,
    // which becomes 15.
    return vh.Vec3FromDirAndLen(len, dir & 15);
}

M3DXVector3 CPlayerState_SpecialDribble::Ahead(int n) const {
    const _PlayerStatus& st = *m_pStatus;
    return M3DXVector3(st.vPos.x + st.vVelocity.x * n, 0, st.vPos.z + st.vVelocity.z * n);
}

bool CPlayerState_SpecialDribble::CheckCanTouchBall(int reach, int dir) const {
    // A ball with no owner passes as well as his own; an owner other than himself rules the touch
    // out before any distance is tested.
    CPlayer* owner = m_pPlayer->m_pShareStatus ? m_pPlayer->m_pShareStatus->pBallOwner : nullptr;
    if (owner && owner != m_pPlayer) return false;
    return m_pPlayer->CheckCanCollideBall(reach, dir, 0, kTouchHigh, 150, 0, -1) != 0;
}

void CPlayerState_SpecialDribble::SendBallToDest(const M3DXVector3& point, int speed) {
    m_vBallTarget = M3DXVector3(point.x, 0, point.z);
    m_pFootBall->SetBallOutTo(FOOTBALL_REFLECT, point.x, point.z, 0, speed, 0, 0);
}

void CPlayerState_SpecialDribble::SendBallDribble(int dir) { m_pPlayer->m_StateRunToWithBall.SendBallDribble(dir, -1); }

void CPlayerState_SpecialDribble::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_nElapsedMs = 0;
    m_nTick = -1;
    m_bKeepBall = 0;
    m_vHeld = M3DXVector3();
    if (!start) {
        SetComplete(true);
        return;
    }
    m_Param = *static_cast<_SpecialDribbleStartParam*>(start);
    m_nMove = m_Param.nBehavior;
    p->SetBehavior(m_nMove);
    // With 20 action ticks the length is 19, and since m_nTick starts at -1, ticks 0 to 19 are all
    // acted on.
    m_nLength = p->GetActionTicks() - 1;
    st.nSpecialDribbleStep++;
    CDevice* device = p->GetDevice();
    if (device && device->GetAIType() == AI_TYPE_TRAINING) {
        // The ranges lean on the order of the enum. Each training step moves on by its own move
        // alone: 14 by the step-over, 15 by a flip-flap, 16 by a roulette; the drag back gives 0
        // and moves nothing.
        int from = m_nMove == MOVE_CROSSING         ? 14
                   : m_nMove <= MOVE_FLIP_FLAP_LEFT ? 15
                   : m_nMove <= MOVE_ROULETTE_RIGHT ? 16
                                                    : 0;
        if (from && device->m_nTrainingState == from) device->SetTrainingState(from + 1);
    }
    int dir = st.nDirection;
    M3DXVector3 at;
    switch (m_nMove) {
        case MOVE_CROSSING:
            st.vVelocity = Along(st.nRunSpeed, dir);
            if (p->IsBallOwner()) {
                // The push grows with his pace so that he does not overrun the ball: at a run
                // speed of 300 it goes 6 * 300 + 1200 = 3000 ahead.
                M3DXVector3 to = BallCarrying::Ahead(st.vPos, 6 * st.nRunSpeed + 1200, dir);
                m_vBallTarget = to;
                m_pFootBall->SetBallOutTo(FOOTBALL_REFLECT, to.x, to.z, 0, 0, 7, 0);
            }
            break;
        case MOVE_FLIP_FLAP_RIGHT:
        case MOVE_FLIP_FLAP_LEFT:
            if (p->IsBallOwner()) SendBallDribble(dir);
            m_pFootBall->GetFutureFramePos(3, &at);
            // He is to be 1600 short of the ball when tick 3 plays its touch. If the ball will
            // then lie 4600 straight ahead, he has 3000 to cover, 1000 a tick.
            at = at - Along(1600, dir) - st.vPos;
            st.vVelocity = M3DXVector3(at.x / 3, 0, at.z / 3);
            break;
        case MOVE_ROULETTE_LEFT:
        case MOVE_ROULETTE_RIGHT:
            // The same approach as the flip-flap's, but over four ticks and ending 1800 short.
            m_pFootBall->GetFutureFramePos(4, &at);
            at = at - Along(1800, dir) - st.vPos;
            st.vVelocity = M3DXVector3(at.x / 4, 0, at.z / 4);
            break;
        default: st.vVelocity = M3DXVector3(m_Param.vMove.x / 4, 0, m_Param.vMove.z / 4); break;
    }
    st.nTargetSpeed = CVectorHelper::Distance(st.vVelocity.x, st.vVelocity.z);
}

void CPlayerState_SpecialDribble::OnTick(int tick) {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    int dir = st.nDirection;
    bool owner = p->IsBallOwner();
    switch (m_nMove) {
        case MOVE_CROSSING:
            if (tick == 5 && owner) {
                M3DXVector3 to = BallCarrying::Ahead(st.vPos, 6 * st.nRunSpeed + 1200, dir);
                m_vBallTarget = to;
                m_pFootBall->SetBallOutTo(FOOTBALL_REFLECT, to.x, to.z, 0, 0, 7, 0);
            }
            break;
        case MOVE_FLIP_FLAP_RIGHT:
        case MOVE_FLIP_FLAP_LEFT: {
            int out = m_nMove == MOVE_FLIP_FLAP_RIGHT ? 2 : -2;
            // Two sixteenths are 45 degrees; the same offset with its sign turned gives the way
            // back on tick 5.
            if (tick == 3) {
                // Out to one side ...
                st.vVelocity = Along(300, dir + out) + Along(200, dir);
                // Ahead(6) already uses the velocity set just above, so the ball leads him along
                // the new diagonal.
                if (CheckCanTouchBall(1600, dir)) SendBallToDest(Ahead(6) + Along(1200, dir + out), 4);
            } else if (tick == 5) {
                // ... and back across the other way; he stands while the ball goes.
                M3DXVector3 v = Along(675, dir - out) + Along(200, dir);
                // The new velocity is put in only while Ahead(10) reads it. The ball is thus aimed
                // at where he will be heading, although he stops now and takes up m_vHeld on tick
                // 11.
                M3DXVector3 saved = st.vVelocity;
                st.vVelocity = v;
                M3DXVector3 to = Ahead(10);
                st.vVelocity = saved;
                m_bKeepBall = CheckCanTouchBall(1200, dir);
                if (m_bKeepBall) SendBallToDest(to, 19);
                m_vHeld = v;
                BallCarrying::Stop(*p);
            } else if (tick == 11) {
                st.vVelocity = m_vHeld;
                st.nTargetSpeed = CVectorHelper::Distance(m_vHeld.x, m_vHeld.z);
            }
            break;
        }
        case MOVE_ROULETTE_LEFT:
        case MOVE_ROULETTE_RIGHT: {
            int turn = m_nMove == MOVE_ROULETTE_LEFT ? -2 : 2;
            if (tick == 2) {
                st.vVelocity = Along(450, dir + turn);
                st.nTargetSpeed = 450;
                // Twelve ticks at 450 carry the point 5400 along the diagonal, and 3000 is then
                // taken off along the old direction, which draws the ball back beside him.
                if (CheckCanTouchBall(1800, dir)) SendBallToDest(Ahead(12) - Along(3000, dir), 3);
            } else if (tick == 6) {
                // By now the ball is looked for at a quarter turn to his side, four sixteenths,
                // and within 600 only.
                if (CheckCanTouchBall(600, dir + 2 * turn)) SendBallToDest(Ahead(13), 13);
            }
            break;
        }
        case MOVE_DRAG_BACK:
            if (tick == 2 && owner) {
                // Adding 8 reverses the direction: ball and player both go backwards, he at 240 a
                // tick.
                SendBallToDest(BallCarrying::Ahead(st.vPos, 2200, dir + 8), 3);
                st.vVelocity = Along(240, dir + 8);
                st.nTargetSpeed = 240;
            } else if (tick == 8 && owner) {
                // The ball is set down 300 in front of him while he still backs away, which ends
                // the drag.
                SendBallToDest(BallCarrying::Ahead(st.vPos, 300, dir), 1);
                st.vVelocity = Along(300, dir + 8);
                st.nTargetSpeed = 300;
            }
            break;
        default: break;
    }
}

bool CPlayerState_SpecialDribble::BreakOff(int tick) {
    CPlayer* p = m_pPlayer;
    // The step-over can be left on any tick, the drag back from tick 12; flip-flaps and roulettes
    // play to their end. True means another action has taken over, and Update must then leave the
    // move alone.
    bool open = m_nMove == MOVE_CROSSING || (m_nMove == MOVE_DRAG_BACK && tick >= kBreakFrom);
    if (!open || !p->IsBallOwner()) return false;
    if (BallCarrying::TryActions(*p)) return true;
    int input = p->GetInputDirection();
    if (input < 0 || input == m_pStatus->nDirection) return false;
    // The drag back accepts a turn only where DirDiffAbsIn passes it with 6, so not every new
    // input breaks it.
    if (m_nMove == MOVE_DRAG_BACK && !CVectorHelper::DirDiffAbsIn(6, input, m_pStatus->nDirection)) return false;
    return BallCarrying::TryTurnWithBall(*p, this, input, 0);
}

void CPlayerState_SpecialDribble::Finish() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CTeamManager* tm = p->m_pShareStatus ? p->m_pShareStatus->pTeamManager : nullptr;
    if (m_nMove <= MOVE_FLIP_FLAP_LEFT) {
        // The voice is skipped when the behaviour before was itself one of 140 to 142, so moves
        // played in a row do not repeat it.
        int prev = st.nPrevBehavior;
        if ((prev < MOVE_CROSSING || prev > MOVE_FLIP_FLAP_LEFT) && tm)
            tm->PlayStream(kVoiceSkill + MathKV::Random(0, 1));
    }
    int turn = m_nMove == MOVE_FLIP_FLAP_RIGHT || m_nMove == MOVE_ROULETTE_LEFT   ? -2
               : m_nMove == MOVE_FLIP_FLAP_LEFT || m_nMove == MOVE_ROULETTE_RIGHT ? 2
                                                                                  : 0;
    if (turn) {
        // The turn matches the side the move went out to last. A right flip-flap begun in
        // direction 1 ends in (1 - 2) & 15 = 15, and the facing is derived from that.
        st.nDirection = static_cast<int16_t>((st.nDirection + turn) & 15);
        st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(st.nDirection));
    }
    if (m_nMove == MOVE_DRAG_BACK) BallCarrying::Stop(*p);
    if (tm) tm->PlayBank(m_nMove == MOVE_CROSSING || m_nMove == MOVE_DRAG_BACK ? kCrowdStepOver : kCrowdTurn);
    SetComplete(true);
    // This follows SetComplete, as the new state takes over from a finished one. If tick 5 missed
    // the ball, no run is started.
    if ((m_nMove == MOVE_FLIP_FLAP_RIGHT || m_nMove == MOVE_FLIP_FLAP_LEFT) && m_bKeepBall) {
        // Away with the ball he kept.
        _RunToWithBallStartParam run = {};
        run.vDest = M3DXVector3(m_pFootBall->m_vTargetPos.x, 0, m_pFootBall->m_vTargetPos.z);
        run.bForceSprint = 1;
        p->SetState(PLAYER_STATE_RUNTOWITHBALL, &run);
    }
}

void CPlayerState_SpecialDribble::Update() {
    CPlayer* p = m_pPlayer;
    // Won off him mid-move: the rest of the move plays without the ball.
    if (!p->IsBallOwner()) m_pStatus->bBallAtFeet = 0;
    int tick = m_nElapsedMs / 50;
    if (BreakOff(tick)) return;
    // A long frame can pass several ticks: going from 3 to 6 runs 4, 5 and 6 in order, so no touch
    // is lost. A frame within the same tick runs none.
    for (int k = m_nTick + 1; k <= tick && k <= m_nLength; ++k) {
        OnTick(k);
        // Input is dropped halfway, so keys pressed in the second half can still count for what
        // comes next; the step-over keeps its cache throughout.
        if (k == m_nLength / 2) {
            p->ClearSpecialDribble();
            if (m_nMove != MOVE_CROSSING) p->ClearInputCache(1, 1);
        }
    }
    if (tick > m_nTick) m_nTick = tick;
    if (tick >= m_nLength) {
        Finish();
        return;
    }
    m_nElapsedMs += p->GetTickTimeOffset();
}
