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

private:
    // Pairs p with every player entered in the nine cells around cell (cx, cz), in the grid's order.
    void ShoveNeighbours(CPlayer* p, CPlayer* owner, int cx, int cz);

public:
    // One word a cell: bytes 0 and 1 hold slots of side 0, bytes 2 and 3 slots of side 1 (0 empty).
    // Cell (x, z) is m_Grid[x + 1][z + 1]; the border around the grid stays empty.
    uint32_t m_Grid[GRID_X + 2][GRID_Z + 2] = {};
};
