// Stands by: the player waits for the team AI or a set piece. Player command 1; the player's own copy is switched to by
// id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Wait : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_WAIT; }
    void OnCommand(void* start) override;
    void UpdateCommand() override {}
};
