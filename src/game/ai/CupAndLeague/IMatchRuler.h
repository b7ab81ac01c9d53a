// The interface of every competition ruler, as far as the competition store drives it: saving and
// loading its state, its team set-up, its ball and its auto-save choice. The rulers complete it.
#pragma once
#include <cstdint>
#include <vector>

#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/ISerialable.h"

class IMatchRuler : public ISerialable {
public:
    virtual void InitTeams(uint16_t myTeam, CL_TYPE type) = 0;
    virtual void InitTeams(std::vector<uint16_t>& teams, uint16_t myTeam, CL_TYPE type) = 0;
    // The ball the competition chose, -1 when it chose none.
    virtual int GetBallType() = 0;
    virtual bool GetAutoSave() = 0;
};
