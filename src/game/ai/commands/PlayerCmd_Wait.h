// Stands by: the player waits for the team AI or a set piece. Player command 1. The start record is
// a number of frames; without one the command is complete at once and still starts "WAIT".
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Wait : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_WAIT; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;

    int m_nStep = 0;
    int m_nCounter = -1;
};
