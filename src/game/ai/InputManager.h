// The match's human inputs: one per possible user, created at once and bound to players by the sides.
#pragma once
#include "game/ai/AIBase.h"
#include "game/ai/Input.h"

class CInputManager : public CAIBase {
public:
    enum { INPUT_COUNT = 2 };
    virtual ~CInputManager() {}
    // Null for an index outside the inputs.
    CInput* GetInput(int i) { return i >= 0 && i < INPUT_COUNT ? &m_Input[i] : nullptr; }
    // Not built yet: binding the inputs to the sides' users; the human-play work.
    void RecountInputs() {}

    CInput m_Input[INPUT_COUNT];
};
