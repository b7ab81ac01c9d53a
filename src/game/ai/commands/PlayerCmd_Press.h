// Presses the ball owner. Player command 16.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Press : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_PRESS; }
    // Not built yet: the steps of this command; the defending work.
    void UpdateCommand() override { SetComplete(true); }
};
