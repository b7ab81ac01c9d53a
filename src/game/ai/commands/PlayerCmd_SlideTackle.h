// A slide tackle: the slide the ball's line asks for (147 straight, 148 left, 149 right), or, with no
// contact found, a slide at where the ball is going. Player command 8.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_SlideTackle : public CPlayerCommand {
public:
    enum { STEP_WAIT = 0, STEP_SLIDE = 1, STEP_DONE = 2 };

    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_SLIDETACKLE; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;

    int m_nStep = STEP_WAIT;
};
