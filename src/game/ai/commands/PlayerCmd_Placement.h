// Takes a set-piece position. Player command 18.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Placement : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_PLACEMENT; }
    // Not built yet: the steps of this command; the set-piece work.
    void UpdateCommand() override { SetComplete(true); }
};
