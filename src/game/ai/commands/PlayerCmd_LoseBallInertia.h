// Stumbles after losing the ball to a tackle: the fall, or for a man turning or running with the
// ball a stagger once that move ends. Player command 15.
#pragma once
#include "game/ai/PlayerCommand.h"

// Start record: a slide did it, the tackler, the tackle touched the ball first, the 16-step direction
// from the victim to a slide tackler.
struct _LoseBallInertiaCmdParam {
    int bSlide;
    CPlayer* pOther;
    int bTouched;
    int nDirection;
};

class CPlayerCmd_LoseBallInertia : public CPlayerCommand {
public:
    enum { FRAMES = 40 };

    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_LOSEBALLINERTIA; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;

    // The fall of a tackled player: 8 or 9 (standing, slowing) with the tackler far, else the tackle's
    // or the slide's reaction.
    static int ChooseReaction(CPlayer& p, CPlayer* other, int slide, int direction);

    _LoseBallInertiaCmdParam m_Param = {};
    int m_nCounter = 0;
};
