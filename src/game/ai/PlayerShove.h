// Pushes players apart where their bodies overlap, and slows a ball owner and the opponent at his
// shoulder by their strength. Run once per match update after every player moved: the players are
// entered into a coarse grid and only neighbours in it are paired.
#pragma once
#include <cstdint>
#include "game/ai/AIBase.h"

class CPlayer;

enum _SHOVE_TYPE {
    SHOVE_NO_OWNER = 0,     // neither owns the ball
    SHOVE_OWNER_RIVAL = 1,  // the ball owner and an opponent
    SHOVE_OWNER_MATE = 2,   // the ball owner and a team-mate
};

class CPlayerShove : public CAIBase {
public:
    enum { GRID_X = 33, GRID_Z = 21 };
    virtual ~CPlayerShove() {}
    void ShoveAll();
    void DoShove(CPlayer* a, CPlayer* b, _SHOVE_TYPE type, int unused);

    // One word a cell: bytes 0 and 1 hold slots of side 0, bytes 2 and 3 slots of side 1 (0 empty).
    uint32_t m_Grid[GRID_X][GRID_Z] = {};
};
