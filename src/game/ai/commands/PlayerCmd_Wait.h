// Stands by: the player waits for the team AI or a set piece. Player command 1.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Wait : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_WAIT; }
    void OnCommand(void* start) override;
    // Not built yet: the steps of this command; the movement work.
    void UpdateCommand() override {}
};
