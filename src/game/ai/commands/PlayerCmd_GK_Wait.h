// The goalkeeper guards his goal: keeps him in GK_GUARDMOVE, moves his destination to the guard
// position while he holds his line, and hands over to the rush-out when he should come out. Player
// command 3, his default; no start record.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_GK_Wait : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_GK_WAIT; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;

    int m_nStep = 0;   // 0 waiting for the current state to end, 1 guarding
    int m_nHold = -1;  // updates he still holds his line; -1 not holding

private:
    void Decide();
};
