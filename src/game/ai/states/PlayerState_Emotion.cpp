/*
 * Plays a scene animation on a player while he walks to a destination, moves along his direction
 * or slows to a stop. Start turns the scene kind into a behaviour, measures its animation and sets
 * the velocity; the movement mode then decides which of the two update paths runs. Lengths are
 * compared with m_nTicks, which counts updates and not milliseconds. Some scenes complete by
 * themselves, while others hold the player still until another state replaces this one.
 */
#include "game/ai/states/PlayerState_Emotion.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

int CPlayerState_Emotion::TickCount(int behavior) const {
    const _AnimationSetInfo* info =
        m_pAnimationManager
            ? m_pAnimationManager->GetAnimationSetInfo(CAnimationManager::GetPlayerActionFromBehavior(behavior))
            : nullptr;
    return info ? info->nTickCount : 0;
}

void CPlayerState_Emotion::HeadForDestination(int speed) {
    _PlayerStatus& st = *m_pStatus;
    const M3DXVector3 d = st.vDest - st.vPos;
    CVectorHelper vh;
    st.vVelocity = vh.Vec3FromCoordinateAndLen(speed, d.x, d.z);
    st.nTargetSpeed = st.nSpeed = speed;
    // A zero way has no direction, so at the destination he keeps the facing he had.
    if (d.x != 0 || d.z != 0) {
        st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromCoordinate(d.x, d.z));
        st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(st.nFacing));
    }
}

void CPlayerState_Emotion::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    // Without a record he stays on the spot in his present animation: kind 0, moving along his
    // direction at speed 0, with no end tick.
    m_Param = start ? *static_cast<_EmotionStartParam*>(start) : _EmotionStartParam{0, 1, 0, 0};
    const int kind = m_Param.nKind;
    // -1 keeps the animation already playing. This also covers an injured player who is lying down
    // already, whose animation must not start over.
    int behavior = -1;
    switch (kind) {
        case 1:
        case 3:
        case 4: behavior = BEHAVIOR_WIN_NORMAL; break;
        case 7: behavior = BEHAVIOR_CELEBRATION2; break;
        case 8: behavior = BEHAVIOR_CELEBRATION1; break;
        case 9:
        case 10:
        case 14: behavior = BEHAVIOR_LOSE_POSE; break;
        case 11: behavior = m_Param.nSpeed < st.nRunSpeed ? WALK_BEHAVIOR : DECSPEED_BEHAVIOR; break;
        case 12:
            if (st.nBehavior != INJURE_BEHAVIOR) behavior = INJURE_BEHAVIOR;
            break;
        case 13: behavior = BEHAVIOR_ANGRY; break;
        case 15: behavior = BEHAVIOR_POSE_01; break;
        case 16: behavior = BEHAVIOR_POSE_02; break;
        case 17: behavior = BEHAVIOR_STAND_FK; break;
        default: break;
    }
    if (behavior >= 0) p->SetBehavior(behavior);
    // Measured after SetBehavior, so it fits whichever animation now plays. The minimum of 1
    // matters because mode 2 divides by it.
    m_nLength = TickCount(st.nBehavior) - 1;
    if (m_nLength < 1) m_nLength = 1;
    m_nGetUpTicks = TickCount(GET_UP_BEHAVIOR) - 5;
    m_nDecSpeedTicks = TickCount(DECSPEED_BEHAVIOR) - 1;
    m_vStart = st.vPos;
    m_vSlowDown = M3DXVector3();
    m_bGettingUp = 0;
    m_nMs = m_nTicks = 0;

    if (m_Param.nMode != 0) {
        CVectorHelper vh;
        st.vVelocity = vh.Vec3FromDirAndLen(m_Param.nSpeed, st.nDirection);
        st.nTargetSpeed = st.nSpeed = m_Param.nSpeed;
        // An equal share for each tick: speed 600 over a length of 20 loses 30 a tick. 19 updates
        // subtract it, and the 20th clears the rest in UpdateAlong.
        if (m_Param.nMode == 2) m_vSlowDown = st.vVelocity / m_nLength;
        return;
    }
    if (st.vPos.x == st.vDest.x && st.vPos.z == st.vDest.z) {
        SetComplete(true);
        return;
    }
    // A walk-off above run speed keeps its pace while it slows down to the given speed.
    const bool slowing = kind == 11 && st.nBehavior == DECSPEED_BEHAVIOR;
    const int pace = slowing ? st.nSpeed : m_Param.nSpeed;
    // This also writes the pace to st.nSpeed, which the slow-down below reads, so the order
    // matters. From 500 to 300 over 20 ticks he loses 10 a tick; as the pace is never below the
    // given speed, the loss is never negative.
    HeadForDestination(pace > m_Param.nSpeed ? pace : m_Param.nSpeed);
    if (slowing && m_nDecSpeedTicks > 0) {
        CVectorHelper vh;
        const M3DXVector3 d = st.vDest - st.vPos;
        m_vSlowDown = vh.Vec3FromCoordinateAndLen((st.nSpeed - m_Param.nSpeed) / m_nDecSpeedTicks, d.x, d.z);
    }
}

void CPlayerState_Emotion::Update() {
    m_nMs += m_pPlayer->GetTickTimeOffset();
    ++m_nTicks;
    if (m_Param.nMode == 0)
        UpdateWalk();
    else
        UpdateAlong();
}

void CPlayerState_Emotion::UpdateAlong() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (m_nTicks < m_nLength) {
        st.vVelocity -= m_vSlowDown;
        return;
    }
    if (st.nBehavior == INJURE_BEHAVIOR) {
        const int ms = p->MatchState();
        // The range test relies on the order of the match states. Outside it the injured player
        // stays down, and his animation is played again from tick 0.
        if (ms >= MATCH_STATE_FREEKICK && ms <= MATCH_STATE_PERIOD_END) {
            SetComplete(true);
            return;
        }
        p->SetBehavior(INJURE_BEHAVIOR);  // lies on: the animation again
        m_nTicks = 0;
        return;
    }
    // Reached only after the animation's length has passed, so an end tick of 10 with a length of
    // 20 completes at tick 20, and an end tick of 30 at tick 31.
    if (m_Param.nEndTick > 0 && m_nTicks > m_Param.nEndTick) {
        SetComplete(true);
        return;
    }
    st.vVelocity = M3DXVector3();
    st.nTargetSpeed = st.nSpeed = 0;
    if (m_Param.nKind == 6) {
        // He lies 15 ticks after the fall before getting up. With a length of 20 and 25 get-up
        // ticks, he rises at tick 35 and completes at tick 60.
        if (!m_bGettingUp && m_nTicks >= m_nLength + GET_UP_DELAY) {
            p->SetBehavior(GET_UP_BEHAVIOR);
            m_bGettingUp = 1;
        } else if (m_bGettingUp && m_nTicks >= m_nLength + GET_UP_DELAY + m_nGetUpTicks) {
            SetComplete(true);
        }
    }
}

void CPlayerState_Emotion::UpdateWalk() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    const int kind = m_Param.nKind;
    // This celebration runs for its animation's length and returns before the destination test, so
    // passing the destination doesn't cut it short.
    if (kind == 7) {
        if (m_nTicks > 35) st.vVelocity = M3DXVector3(), st.nTargetSpeed = st.nSpeed = 0;
        if (m_nTicks >= m_nLength) SetComplete(true);
        return;
    }
    if (kind == 8 && m_nTicks >= m_nLength) {
        SetComplete(true);
        return;
    }
    if (kind == 11) {
        if (st.nBehavior == DECSPEED_BEHAVIOR && m_nTicks < m_nDecSpeedTicks) {
            st.vVelocity -= m_vSlowDown;
        } else {
            if (st.nBehavior != WALK_BEHAVIOR) p->SetBehavior(WALK_BEHAVIOR);
            // Aimed afresh on every update once the slowing is over, so he follows a destination
            // that changes on the way.
            HeadForDestination(m_Param.nSpeed);
        }
    }
    // Passed the destination: the way still to go points back against the way walked.
    const M3DXVector3 ahead = st.vDest - st.vPos, walked = st.vDest - m_vStart;
    // The dot product turns zero at the destination and negative beyond it: walking from x 0 to
    // 1000, he is done at 1040 because -40 * 1000 is below zero. Pitch distances multiplied
    // together exceed 32 bits, hence the int64_t.
    if (int64_t(ahead.x) * walked.x + int64_t(ahead.z) * walked.z <= 0) {
        SetComplete(true);
        return;
    }
    // A player leaving the pitch is released early when one of these restarts comes up, though not
    // while he is still slowing down.
    const bool outside = st.vDest.x > PITCH_X || st.vDest.x < -PITCH_X || st.vDest.z > PITCH_Z || st.vDest.z < -PITCH_Z;
    const int ms = p->MatchState();
    if (outside && st.nBehavior != DECSPEED_BEHAVIOR &&
        (ms == MATCH_STATE_KICKOFF_GOAL || ms == MATCH_STATE_THROWIN || ms == MATCH_STATE_CORNER))
        SetComplete(true);
}
