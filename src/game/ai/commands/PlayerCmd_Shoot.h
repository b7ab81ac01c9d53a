// A shot at goal. Player command 14.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Shoot : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_SHOOT; }
    // Not built yet: the steps of this command; the ball-play work.
    void UpdateCommand() override { SetComplete(true); }
};
