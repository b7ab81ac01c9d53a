// The goalkeeper guards his goal. Player command 3.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_GK_Wait : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_GK_WAIT; }
    // Not built yet: the steps of this command; the defending work.
    void UpdateCommand() override {}
};
