// Goes for a loose or passed ball. Player command 6.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_GetBall : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_GETBALL; }
    // Not built yet: the steps of this command; the ball-play work.
    void UpdateCommand() override { SetComplete(true); }
};
