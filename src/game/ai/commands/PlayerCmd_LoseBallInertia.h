// Runs on after losing the ball. Player command 15.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_LoseBallInertia : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_LOSEBALLINERTIA; }
    // Not built yet: the steps of this command; the defending work.
    void UpdateCommand() override { SetComplete(true); }
};
