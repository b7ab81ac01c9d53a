// A slide tackle. Player command 8.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_SlideTackle : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_SLIDETACKLE; }
    // Not built yet: the steps of this command; the defending work.
    void UpdateCommand() override { SetComplete(true); }
};
