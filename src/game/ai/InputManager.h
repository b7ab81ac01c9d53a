// The match's human inputs: one per possible user, created at once and bound to players by the sides.
#pragma once
#include "game/ai/AIBase.h"
#include "game/ai/Input.h"

class CInputManager : public CAIBase {
public:
    enum { INPUT_COUNT = 2 };
    // Input 0 is the user's on side 0; input 1 belongs to no side until a second user takes it.
    CInputManager() { m_Input[1].m_nTeam = -1; }
    virtual ~CInputManager() {}
    // Null for an index outside the inputs.
    CInput* GetInput(int i) { return i >= 0 && i < INPUT_COUNT ? &m_Input[i] : nullptr; }
    // Not built yet: binding the inputs to the sides' users; the human-play work.
    void RecountInputs() {}

    CInput m_Input[INPUT_COUNT];
};
