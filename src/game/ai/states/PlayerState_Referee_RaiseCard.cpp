/*
 * Plays the showing of a card in two phases that share one tick counter. Start puts the referee
 * face to face with the offender and the ball to one side; Update waits, switches to the card
 * animation and resets the counter, then fires its events at set ticks of that animation. The end
 * tick brings the voice and the crowd, then completes the state.
 */
#include "game/ai/states/PlayerState_Referee_RaiseCard.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_Emotion.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"

namespace {
const int kAfterCardCode = 31;
const int kLosePose = 9, kAngry = 13;

CTeamManager* Manager(const CPlayer* p) { return p->m_pShareStatus ? p->m_pShareStatus->pTeamManager : nullptr; }
}  // namespace

void CPlayerState_Referee_RaiseCard::Start(void* start) {
    CPlayerState::Start(start);
    if (!start) {
        SetComplete(true);  // nothing to show: do not hold the command
        return;
    }
    m_Param = *static_cast<_RefereeRaiseCardParam*>(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    const CPlayer* offender = m_Param.pCarded;
    // Eight of sixteen directions is a half turn, so he looks back at the offender: 3 becomes 11,
    // and 12 becomes 20 & 15 = 4. With no offender he stands near the origin, facing a random way.
    const int a = offender ? (offender->m_Status.nDirection + 8) & 15 : MathKV::Random(0, 15);
    const M3DXVector3 at = offender ? offender->m_Status.vPos : M3DXVector3();
    CVectorHelper vh;
    // Stepping back along his own direction puts him in front of the offender, looking at him.
    st.vPos = at - vh.Vec3FromDirAndLen(IN_FRONT, a);
    // A quarter turn, 0x4000, moves the ball sideways out of the line between the two.
    const M3DXVector3 beside = st.vPos - vh.Vec3FromDegreeAndLen(BALL_BESIDE, CVectorHelper::DegreeFromDir(a) + 0x4000);
    if (m_pFootBall) m_pFootBall->PutDownFootball(beside.x, beside.z);
    st.nDirection = static_cast<int16_t>(a);
    st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(a));
    st.vVelocity = M3DXVector3();
    st.nTargetSpeed = st.nSpeed = 0;
    m_pAnim->nClock = 0;
    p->SetBehavior(BEHAVIOR_WAIT);
    m_bShowing = 0;
    m_nMs = m_nTicks = 0;
    if (CTeamManager* tm = Manager(p)) tm->PlayStream(CSoundManager::VOICE_WHATS_THE_DECISION);
}

void CPlayerState_Referee_RaiseCard::Update() {
    CPlayer* p = m_pPlayer;
    m_nMs += p->GetTickTimeOffset();
    ++m_nTicks;
    if (!m_bShowing) {
        // The card comes up on the 30th update; the counter then restarts, so the ticks below
        // count from the animation's start.
        if (m_nTicks <= WALK_UP_TICKS) return;
        p->SetBehavior(CARD_BEHAVIOR);
        const _AnimationSetInfo* info = m_pAnimationManager
                                            ? m_pAnimationManager->GetAnimationSetInfo(
                                                  CAnimationManager::GetPlayerActionFromBehavior(CARD_BEHAVIOR))
                                            : nullptr;
        // With 60 ticks the phase ends at 58. Without animation data this is -2, and the next
        // update already finishes.
        m_nEndTick = (info ? info->nTickCount : 0) - 2;
        m_bShowing = 1;
        m_nMs = m_nTicks = 0;
        return;
    }
    _TeamShareStatus* ss = p->m_pShareStatus;
    if (m_nTicks == 1 && ss) ss->nCardKind = kAfterCardCode;
    // Tested before the end, so he still reacts if both fall on one tick; an animation that ends
    // earlier brings no reaction.
    if (m_nTicks == OFFENDER_REACTS_TICK && m_Param.pCarded) {
        _EmotionParam react = {MathKV::Random(0, 10000) < 5001 ? kLosePose : kAngry, 0, M3DXVector3(-1, 0, -1)};
        m_Param.pCarded->SetCommand(PLAYER_COMMAND_EMOTION, &react);
    }
    if (m_nTicks >= m_nEndTick) {
        p->SetBehavior(BEHAVIOR_WAIT);
        // Nonzero selects the red-card voice and the louder crowd, zero the yellow-card voice and
        // the quieter one.
        const int kind = m_Param.bYellow;
        if (CTeamManager* tm = Manager(p)) {
            tm->PlayStream((kind ? CSoundManager::VOICE_RED_CARD : CSoundManager::VOICE_YELLOW_CARD) +
                           MathKV::Random(0, 1));
            // The side of the set piece goes first, the offender's team second. Team index 1 draws
            // applause; any other, or no side at all, draws boos.
            const CTeam* side =
                ss && ss->pSetPieceSide ? ss->pSetPieceSide : (m_Param.pCarded ? m_Param.pCarded->m_pMyTeam : nullptr);
            if (side && side->m_nTeamIndex == 1)
                tm->PlayBank(kind ? CSoundManager::CROWD_APPLAUSE_MEDIUM : CSoundManager::CROWD_APPLAUSE_LIGHT);
            else
                tm->PlayBank(kind ? CSoundManager::CROWD_BOO_LARGE : CSoundManager::CROWD_BOO_MEDIUM);
        }
        SetComplete(true);
    }
}
