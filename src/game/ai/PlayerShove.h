// Pushes players apart where their bodies overlap; run once per match update after every player moved.
#pragma once
#include "game/ai/AIBase.h"

class CPlayerShove : public CAIBase {
public:
    virtual ~CPlayerShove() {}
    // Not built yet: the shove pass; the movement work.
    void ShoveAll() {}
};
