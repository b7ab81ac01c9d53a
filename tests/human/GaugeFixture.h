// A kicking match with one human on input 0: the keys of the match touch pad are given frame by frame
// as the held word, the pressed and released words following from the frame before.
#pragma once
#include "../kicking/KickingFixture.h"
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "system/Keypad.h"

namespace kvtest {

class HumanTest : public KickingTest {
protected:
    CInput* Human(CPlayer* p) {
        CInput* in = m.ai.m_pInputManager->GetInput(0);
        in->m_nTeam = p->GetTeamID();
        p->SetInputHandle(in);
        return in;
    }
    CInput* input() { return m.ai.m_pInputManager->GetInput(0); }
    CActionPowerGuage& gauge() { return *input()->GetPowerGuage(); }
    // The pad's word for this frame; direction -1 none, else the cached and held one.
    void Keys(int held, int direction = -1) {
        CKeypad* pad = input()->GetKeypad();
        pad->m_nPressed = held & ~m_nHeld;
        pad->m_nReleased = m_nHeld & ~held;
        pad->m_nHeld = held;
        pad->m_nDirection = direction;
        m_nHeld = held;
    }
    // One frame of the gauge under the given keys.
    void GaugeFrame(int held) {
        Keys(held);
        gauge().Update();
    }
    void Attacking(int side) {
        m.side(side).m_nAttackFlag = 1;
        m.side(1 - side).m_nAttackFlag = -1;
    }

    int m_nHeld = 0;
};

}  // namespace kvtest
