// Carries the ball towards a point. Player command 10.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Dribble : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_DRIBBLE; }
    // Not built yet: the steps of this command; the ball-play work.
    void UpdateCommand() override { SetComplete(true); }
};
