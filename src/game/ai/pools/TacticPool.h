// Pool 2 of a side: the team's tactic runs. No operation of this system gives it members, so it stays
// empty; its tactic type -1 also keeps the formation's exchange of the wide midfielders off.
#pragma once
#include "game/ai/AIPool.h"

class CTacticPool : public CAIPool {
public:
    int GetType() override { return 2; }  // its row of the pool table
    // No effect on this device: nothing gives this pool members, so there is nobody to drive.
    void Update() override {}
    int m_nTacticType = -1;  // -1 none
};
