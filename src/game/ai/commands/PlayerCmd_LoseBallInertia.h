// Runs on after losing the ball. Player command 15; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_LoseBallInertia : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_LOSEBALLINERTIA; }
    void UpdateCommand() override {}
};
