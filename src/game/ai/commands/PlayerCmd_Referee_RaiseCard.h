// The referee shows a card. Player command 19.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Referee_RaiseCard : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_REFEREE_RAISECARD; }
    // Not built yet: the steps of this command; the set-piece work.
    void UpdateCommand() override {}
};
