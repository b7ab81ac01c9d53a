// A long pass or cross. Player command 13.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_LongPass : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_LONGPASS; }
    // Not built yet: the steps of this command; the ball-play work.
    void UpdateCommand() override { SetComplete(true); }
};
