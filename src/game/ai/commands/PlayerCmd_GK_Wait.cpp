/*
 * Keeps a goalkeeper on guard and decides when he leaves. Once his earlier state has ended, each
 * update asks IsGKNeedRushOut: 2 hands over to the rush-out at once, 1 leads to Decide or
 * continues a hold, and other answers leave his destination alone. Decide either follows a shot,
 * holds the line for a few updates or starts the rush-out.
 */
#include "game/ai/commands/PlayerCmd_GK_Wait.h"
#include <algorithm>
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "system/MathKV.h"

void CPlayerCmd_GK_Wait::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    m_nStep = 0;
    UpdateCommand();
    m_nHold = -1;
}

void CPlayerCmd_GK_Wait::UpdateCommand() {
    CPlayer* p = m_pPlayer;
    if (m_nStep == 0) {
        if (p->IsStateFinished()) {
            m_nStep = 1;
            p->SetState(PLAYER_STATE_GK_GUARDMOVE, nullptr);
            m_nHold = -1;
        }
        return;
    }
    switch (p->IsGKNeedRushOut()) {
        case 2: {
            SetComplete(true);
            int atOnce = 1;
            p->SetCommand(PLAYER_COMMAND_GK_RUSHOUT, &atOnce);
            return;
        }
        case 1:
            if (!p->IsBlockDoor() || m_pFootBall->m_nState == FOOTBALL_SHOOT) {
                m_nHold = -1;
                Decide();
            } else if (m_nHold >= 0) {
                // A hold of 6 lasts seven updates, as 0 still counts, and then Decide draws again.
                m_nHold--;
                m_pStatus->vDest = p->GetGKNeedPosition();
            } else {
                Decide();
            }
            break;
        default: break;
    }
    // Decide may have put the rush-out in place of this command, which must then leave the state
    // alone.
    if (p->m_pCurCommand != this) return;
    if (m_pStatus->nState != PLAYER_STATE_GK_GUARDMOVE && p->IsStateFinished())
        p->SetState(PLAYER_STATE_GK_GUARDMOVE, nullptr);
}

void CPlayerCmd_GK_Wait::Decide() {
    CPlayer* p = m_pPlayer;
    M3DXVector3 guard = p->GetGKNeedPosition();
    M3DXVector3& dest = m_pStatus->vDest;
    if (guard == dest) return;
    if (m_pFootBall->m_nState == FOOTBALL_SHOOT) {
        dest = guard;
        return;
    }
    // A keeper quick off his line gives it up more readily.
    int q = (std::max(p->Ability(5), 60) - 60) * 80 / 39;
    int r = MathKV::Random(0, 100);
    if (m_pStatus->nState != PLAYER_STATE_GK_GUARDMOVE) return;
    // The chance to hold shrinks with the ability: at 60 or less q is 0 and a draw up to 80 holds,
    // at 80 q is 41 and the limit is 39, at 99 q is 80 and only a 0 holds.
    if (r <= 80 - q && p->IsBlockDoor()) {
        m_nHold = 6;
        return;
    }
    SetComplete(true);
    int atOnce = 0;
    p->SetCommand(PLAYER_COMMAND_GK_RUSHOUT, &atOnce);
    dest = guard;
}
