/*
 * Plays one scene reaction as a sequence of steps. OnCommand maps the scene kind to a movement
 * mode and a speed and stores the target as destination; UpdateCommand then turns the player if he
 * is to move, starts the EMOTION state and waits for its end. The mode decides where the sequence
 * begins: mode 0 starts with the turn at step 0, the others go straight to the pose at step 1.
 */
#include "game/ai/commands/PlayerCmd_Emotion.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/PlayerState_Emotion.h"
#include "game/ai/states/PlayerState_TurnOn.h"

namespace {
const int kGoalLineX = 135168;
const int kWalkOffSpeed = 206;

// Only both values at -1 mean "no target"; -1 on one axis alone is an ordinary coordinate.
bool HasTarget(const M3DXVector3& t) { return !(t.x == -1 && t.z == -1); }

// The poses held for the whole given duration rather than the length of their animation.
bool HoldsForDuration(int type) {
    switch (type) {
        case 1:
        case 3:
        case 4:
        case 9:
        case 10:
        case 14:
        case 15:
        case 16:
        case 17: return true;
        default: return false;
    }
}
}  // namespace

void CPlayerCmd_Emotion::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    // Without a start record the scene is kind 0 with no duration and no target, so the
    // destination he already has is kept.
    m_Param = start ? *static_cast<_EmotionParam*>(start) : _EmotionParam{0, 0, M3DXVector3(-1, 0, -1)};
    _PlayerStatus& st = *m_pStatus;
    switch (m_Param.nType) {
        case 0:
        case 7:
        case 8: m_nMode = 0, m_nSpeed = st.nSprintSpeed; break;
        case 11:
            m_nMode = 0, m_nSpeed = kWalkOffSpeed;
            // Behind a goal line he walks off along it rather than across the goal mouth.
            if (st.vPos.x > kGoalLineX || st.vPos.x < -kGoalLineX) m_Param.vTarget.z = st.vPos.z;
            break;
        case 2:
        case 5:
        case 6: m_nMode = 2, m_nSpeed = st.nSprintSpeed; break;
        default: m_nMode = 1, m_nSpeed = 0;
    }
    if (HasTarget(m_Param.vTarget)) st.vDest = M3DXVector3(m_Param.vTarget.x, 0, m_Param.vTarget.z);
    m_nStep = m_nMode == 0 ? 0 : 1;
    m_nFrames = 0;
}

void CPlayerCmd_Emotion::UpdateCommand() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    switch (m_nStep) {
        case 0: {
            // A run is cut short, while any other state is left to finish before he turns.
            if (st.nState == PLAYER_STATE_RUNTO && p->m_pCurState) p->m_pCurState->SetComplete(true);
            if (!p->IsStateFinished()) return;
            // The state he was in may have moved his destination meanwhile (a keeper's guard does).
            if (HasTarget(m_Param.vTarget)) st.vDest = M3DXVector3(m_Param.vTarget.x, 0, m_Param.vTarget.z);
            const int dx = st.vDest.x - st.vPos.x, dz = st.vDest.z - st.vPos.z;
            // On the very spot there is no direction to turn to, so the turn is skipped and the
            // next update goes on to the pose.
            if (dx != 0 || dz != 0) {
                _TurnOnStartParam turn = {CVectorHelper::DirFromCoordinate(dx, dz), 0, 0};
                p->SetState(PLAYER_STATE_TURNON, &turn);
            }
            m_nStep = 1;
            return;
        }
        case 1: {
            // Also waits for the turn started in step 0.
            if (!p->IsStateFinished()) return;
            _EmotionStartParam emotion = {static_cast<uint8_t>(m_Param.nType), static_cast<uint8_t>(m_nMode), m_nSpeed,
                                          m_Param.nDuration > 0 ? m_Param.nDuration : 0};
            p->SetState(PLAYER_STATE_EMOTION, &emotion);
            m_nStep = 2;
            return;
        }
        case 2:
            // Counts from the start of the pose, including the updates while its state still
            // plays.
            ++m_nFrames;
            if (!p->IsStateFinished()) return;
            // A held pose needs both its state finished and its duration used up: kind 3 with
            // duration 90 whose state ends after 40 updates stays until the count reaches 90.
            // Without a duration this test keeps the command open until something else replaces
            // it.
            if (HoldsForDuration(m_Param.nType) && !(m_Param.nDuration > 0 && m_nFrames >= m_Param.nDuration)) return;
            SetComplete(true);
            m_nStep = 3;
            return;
        default: return;
    }
}
