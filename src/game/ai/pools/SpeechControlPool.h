// Pool 4 of a side: players told what to do by a team-mate. No operation of this system gives it
// members, so it stays empty.
#pragma once
#include "game/ai/AIPool.h"

class CSpeechControlPool : public CAIPool {
public:
    int GetType() override { return 4; }  // its row of the pool table
    // No effect on this device: nothing gives this pool members, so there is nobody to drive.
    void Update() override {}
};
