/*
 * Makes a player who lost the ball stumble, then ends the command. OnCommand starts the fall
 * straight away unless he is turning with the ball; UpdateCommand then waits for that turn, or
 * cuts a dribble, and starts a stagger instead. A countdown ends the command even if the state
 * never finishes.
 */
#include "game/ai/commands/PlayerCmd_LoseBallInertia.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/PlayerState_Fool.h"

namespace {
const int kFarTackler = 4001;  // a tackler this far off does not knock him down
}

int CPlayerCmd_LoseBallInertia::ChooseReaction(CPlayer& p, CPlayer* other, int slide, int direction) {
    const _PlayerStatus& st = p.m_Status;
    // With no tackler he counts as far, so only the mild reactions remain. At 4000 the tackle
    // decides, at 4001 his own target speed does.
    bool far = true;
    if (other) {
        const M3DXVector3& o = other->m_Status.vPos;
        far = CVectorHelper::Distance(o.x - st.vPos.x, o.z - st.vPos.z) >= kFarTackler;
    }
    if (far) return st.nTargetSpeed == 0 ? FOOL_STAND : FOOL_SLOW_DOWN;
    return slide ? p.GetSlideTackleReaction(direction) : p.GetTackleReaction();
}

void CPlayerCmd_LoseBallInertia::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    CPlayer* p = m_pPlayer;
    m_nCounter = FRAMES;
    if (!start) {
        SetComplete(true);
        return;
    }
    m_Param = *static_cast<_LoseBallInertiaCmdParam*>(start);
    // A man turning with the ball finishes the turn first.
    if (m_pStatus->nState == PLAYER_STATE_TURNONWITHBALL) return;
    int reaction = ChooseReaction(*p, m_Param.pOther, m_Param.bSlide, m_Param.nDirection);
    _FoolStartParam fool = {
        static_cast<int8_t>(reaction), m_Param.pOther, m_Param.bTouched, m_Param.bSlide, m_Param.nDirection, 0};
    if (p->m_pCurState) p->m_pCurState->SetComplete(true);
    p->SetState(PLAYER_STATE_FOOL, &fool);
}

void CPlayerCmd_LoseBallInertia::UpdateCommand() {
    CPlayer* p = m_pPlayer;
    int state = m_pStatus->nState;
    // Forty updates are counted down, and the next one ends the command whatever the state.
    if (m_nCounter <= 0) {
        SetComplete(true);
        return;
    }
    if (state == PLAYER_STATE_RUNTOWITHBALL && p->m_pCurState) p->m_pCurState->SetComplete(true);
    // This can be met twice: first when the turn or dribble ends, which starts the stagger, then
    // when the stagger ends, which completes the command.
    if (p->IsStateFinished()) {
        if (state == PLAYER_STATE_TURNONWITHBALL || state == PLAYER_STATE_RUNTOWITHBALL) {
            const _TeamShareStatus* ss = p->m_pShareStatus;
            CPlayer* against = ss && ss->pBallOwner ? ss->pBallOwner : ss ? ss->pLastBallOwner : nullptr;
            if (against == p) against = nullptr;  // he lost it himself
            _FoolStartParam fool = {FOOL_STAGGER_FAST,  against, m_Param.bTouched, m_Param.bSlide,
                                    m_Param.nDirection, 0};
            p->SetState(PLAYER_STATE_FOOL, &fool);
        } else {
            SetComplete(true);
        }
    }
    m_nCounter--;
}
