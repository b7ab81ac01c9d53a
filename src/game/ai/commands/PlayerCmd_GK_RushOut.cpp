/*
 * Steers a goalkeeper who has left his line. The first update after his current state ends picks
 * one approach in CheckTowardType and starts GK_GUARDMOVE; later updates ask whether he should
 * still rush and let the handler of that approach rewrite the destination. The approaches by fall
 * point, crossing and stopping point switch to going at the ball itself once their point is
 * reached or overtaken, and there is no way back from that. The points they share are stored in
 * m_vStart, m_vEnd and m_vTarget when the approach is picked.
 */
#include "game/ai/commands/PlayerCmd_GK_RushOut.h"
#include <algorithm>
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

using ground::Ground;
using ground::Len;

namespace {
// q lies beyond b seen from a.
bool Beyond(const M3DXVector3& a, const M3DXVector3& b, const M3DXVector3& q) {
    return CVectorHelper::CalculateShadowPointSideInfo(Ground(a), Ground(b), Ground(q)) == 1;
}
}  // namespace

void CPlayerCmd_GK_RushOut::OnCommand(void* start) {
    m_bAtOnce = start ? *static_cast<int*>(start) : 0;
    CPlayerCommand::OnCommand(start);
    m_nType = TOWARD_UNCHOSEN;
    // Run directly, so that a keeper whose state is already finished picks his approach without
    // losing an update.
    UpdateCommand();
    CDevice* device = m_pPlayer->GetDevice();
    if (device && device->GetAIType() == AI_TYPE_TRAINING) device->WaitTrainingStateComplete(41);
}

bool CPlayerCmd_GK_RushOut::CheckWhetherGoonRushOut() { return m_pPlayer->IsGKNeedRushOut() != 0; }

void CPlayerCmd_GK_RushOut::UpdateCommand() {
    CPlayer* p = m_pPlayer;
    if (m_nType == TOWARD_UNCHOSEN) {
        if (!p->IsStateFinished()) return;
        CheckTowardType();
        if (m_pStatus->nState != PLAYER_STATE_GK_GUARDMOVE) p->SetState(PLAYER_STATE_GK_GUARDMOVE, nullptr);
        return;
    }
    // Asked again on each update; once the answer is 0 the command ends, whatever the approach.
    if (!CheckWhetherGoonRushOut()) {
        SetComplete(true);
        return;
    }
    switch (m_nType) {
        case TOWARD_BALL_OWNER: UpdateGuardDest_TowardBallOwner(); break;
        case TOWARD_FALL_POINT: UpdateGuardDest_TowardFallPoint(); break;
        case TOWARD_INTERSECT_POINT: UpdateGuardDest_TowardIntersectPoint(); break;
        case TOWARD_BALL_STOP_POINT: UpdateGuardDest_TowardBallStopPoint(); break;
        default: UpdateGuardDest_TowardBall(); break;
    }
}

void CPlayerCmd_GK_RushOut::CheckTowardType() {
    CFootBall* ball = m_pFootBall;
    _TeamShareStatus* ss = m_pPlayer->m_pShareStatus;
    // Returns before the owner is stored, which is harmless to this approach: only the ball-owner
    // handler reads it.
    if (m_bAtOnce) {
        m_nType = TOWARD_BALL;
        return;
    }
    CPlayer* owner = ss ? ss->pBallOwner : nullptr;
    const int kind = ball->m_nState;
    if (owner) {
        // An owner within 4000 is close enough to go straight for the ball.
        m_nType = m_pStatus->nBallDist > 4000 ? TOWARD_BALL_OWNER : TOWARD_BALL;
    } else if (kind == FOOTBALL_STILL) {
        m_nType = TOWARD_BALL;
    } else if (kind == FOOTBALL_LONGPASS || kind == FOOTBALL_LONGPASS2 || kind == FOOTBALL_CROSS) {
        ball->GetBallStartPosition(&m_vStart);
        ball->GetBallCurrentDest(&m_vEnd, nullptr);
        int frame = 0;
        // A flight never above 5,000 has no fall point: he goes where it ends.
        if (!ball->GetBallInfoByHeight(5000, &m_vTarget, &frame)) m_vTarget = m_vEnd;
        // Keeps the point within the limit on both sides, so a ball dropping farther out does not
        // draw him past it.
        m_vTarget.x = std::min(std::max(m_vTarget.x, -(int)CFootBall::HAND_LIMIT_X), (int)CFootBall::HAND_LIMIT_X);
        m_nType = ball->IsBallArriveTarget() ? TOWARD_BALL : TOWARD_FALL_POINT;
    } else {
        m_vStart = Ground(ball->m_vPos);
        ball->GetBallCurrentDest(&m_vEnd, nullptr);
        // The point of the ball's line nearest to him, compared with the stretch the ball still
        // has to travel. Beyond its end the ball stops before reaching him, before its start the
        // ball has already gone by, and in between he can cut it off there.
        CVectorHelper::CalculateShadowPoint(m_vTarget, m_vStart, Ground(m_vEnd), Ground(m_pStatus->vPos));
        int side = CVectorHelper::CalculateShadowPointSideInfo(m_vStart, Ground(m_vEnd), Ground(m_vTarget));
        if (side == 1) {
            // A ball that is both slower than his jog and below 1000 in height is fetched directly
            // instead of awaited where it stops.
            bool rolling = ball->m_vVelocity.Length() < m_pStatus->nJogSpeed && ball->m_vPos.y < 1000;
            m_nType = rolling ? TOWARD_BALL : TOWARD_BALL_STOP_POINT;
        } else if (side == -1 || Ground(m_vTarget) == m_vStart) {
            m_nType = TOWARD_BALL;
        } else {
            m_nType = TOWARD_INTERSECT_POINT;
        }
    }
    m_pBallOwner = owner;
    m_nKickCount = ball->m_nKickCount;
}

void CPlayerCmd_GK_RushOut::SetDest(const M3DXVector3& p) { m_pStatus->vDest = Ground(p); }

void CPlayerCmd_GK_RushOut::UpdateGuardDest_TowardBallOwner() {
    _TeamShareStatus* ss = m_pPlayer->m_pShareStatus;
    // Falls back on the owner seen when the approach was chosen, so a ball just released does not
    // leave him without a reference.
    CPlayer* owner = ss && ss->pBallOwner ? ss->pBallOwner : m_pBallOwner;
    const M3DXVector3& ball = m_pFootBall->m_vPos;
    if (!owner) {
        SetDest(ball);
        return;
    }
    // How many updates of the owner's movement to lead by: one per full 1200 of distance, at most
    // 5. At distance 3000 and velocity (200, 0) he aims 400 ahead of the ball.
    int k = std::min(m_pStatus->nBallDist / 1200, 5);
    const M3DXVector3& o = owner->m_Status.vPos;
    bool between = CVectorHelper::CalculateShadowPointSideInfo(Ground(o), Ground(m_pStatus->vPos), Ground(ball)) == 0;
    const M3DXVector3& v = owner->m_Status.vVelocity;
    // With the ball already between the owner and him he goes for it without a lead.
    SetDest(between ? ball : M3DXVector3(ball.x + v.x * k, 0, ball.z + v.z * k));
}

void CPlayerCmd_GK_RushOut::UpdateGuardDest_TowardFallPoint() {
    SetDest(m_vTarget);
    M3DXVector3 foot;
    // Taken from where he stands now, so the moment the ball counts as past him moves along with
    // him.
    CVectorHelper::CalculateShadowPoint(foot, Ground(m_vStart), Ground(m_vEnd), Ground(m_pStatus->vPos));
    if (Beyond(m_vStart, foot, m_pFootBall->m_vPos)) m_nType = TOWARD_BALL;
}

void CPlayerCmd_GK_RushOut::UpdateGuardDest_TowardIntersectPoint() {
    SetDest(m_vTarget);
    if (Beyond(m_vStart, m_vTarget, m_pFootBall->m_vPos) || Len(m_vTarget - m_pStatus->vPos) <= 1199)
        m_nType = TOWARD_BALL;
}

void CPlayerCmd_GK_RushOut::UpdateGuardDest_TowardBallStopPoint() {
    SetDest(m_vEnd);
    if (Len(m_vEnd - m_pStatus->vPos) <= 1199) m_nType = TOWARD_BALL;
}

void CPlayerCmd_GK_RushOut::UpdateGuardDest_TowardBall() {
    _PlayerStatus& st = *m_pStatus;
    // During a save or while he is off the ground, destination and facing stay as they are.
    if (st.nState == PLAYER_STATE_GK_SAVE || st.vPos.y != 0) return;
    CFootBall* ball = m_pFootBall;
    M3DXVector3 point = ball->m_vPos;
    if (st.nBallDist >= 4000 && ball->m_nFrameCount > 0) {
        M3DXVector3 foot;
        CVectorHelper::CalculateShadowPoint(foot, Ground(ball->m_FramePos[0]),
                                            Ground(ball->m_FramePos[ball->m_nFrameCount - 1]), Ground(st.vPos));
        // The search is for a keeper well off the path of a ball that still has pace; otherwise
        // the ball's present position will do.
        if (Len(foot - st.vPos) > 3999 && ball->m_vVelocity.Length() >= 200) {
            // The first point ahead on its way that he reaches in time at a sprint.
            int destFrame = 0;
            M3DXVector3 dest;
            ball->GetBallCurrentDest(&dest, &destFrame);
            // At least 1, since it divides the distance below.
            int sprint = std::max<int>(st.nSprintSpeed, 1);
            int last = std::max(destFrame - ball->m_nCurFrame, 0);
            for (int i = 0; i <= last; ++i) {
                ball->GetFutureFramePos(i, &point);
                // Compares the updates he needs with those the ball needs: a point 3000 away at
                // sprint speed 300 takes 10, so sample 10 or later fits. If no sample fits, the
                // last one tried remains the target.
                if (Len(point - st.vPos) / sprint <= i) break;
            }
        }
    }
    SetDest(point);
    M3DXVector3 way = point - st.vPos;
    // A zero way has no direction, so the old facing is kept.
    if (way.x != 0 || way.z != 0) {
        st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromCoordinate(way.x, way.z));
        st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(st.nFacing));
    }
}
