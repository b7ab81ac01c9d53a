// The database interface every query of CDataBase rests on; the competition store implements it, so
// all code reads teams and players through one place.
#pragma once
#include <cstdint>
#include <vector>

#include "game/ai/CupAndLeague/ISerialable.h"

class CPlayerInfo;
struct STeamExDatabase;
struct _TeamDataBase;
struct _PlayerDataBase;

class IDataBase : public ISerialable {
public:
    // Appends the team's squad ids in slot order, skipping empty slots.
    virtual void GetTeamPlayIDs(int team, std::vector<uint16_t>& out) = 0;
    virtual CPlayerInfo* GetPlayer(short id) = 0;
    virtual void LoadTeamInfo(int team, _TeamDataBase* info) = 0;
    virtual void LoadPlayerDataBase(int id, _PlayerDataBase* info) = 0;
    virtual CPlayerInfo* GetPlayerInfo(uint16_t id) = 0;
    virtual STeamExDatabase* GetTeamInfo(uint8_t team) = 0;
};
