// Takes a set piece: stands at the ball and aims ("PLACEMENT"), then kicks. Player command 18.
#pragma once
#include "game/ai/PlayerCommand.h"
#include "m3d/M3DXVector3.h"

struct _PowerGuage;

// The kinds of set piece the taker lays out.
enum PLACEMENT_KIND { PLACEMENT_KIND_TOWARD_GOAL = 0, PLACEMENT_KIND_CORNER = 1, PLACEMENT_KIND_PENALTY = 2 };

// The start record of the command and of the "PLACEMENT" state: the ball's spot (engine units) and
// the kind (PLACEMENT_KIND).
struct _PlacementParam {
    M3DXVector3 vSpot;
    int nKind;
};

class CPlayerCmd_Placement : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_PLACEMENT; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;

    int m_nStep = 0;
    _PlacementParam m_Param = {M3DXVector3(), PLACEMENT_KIND_TOWARD_GOAL};

private:
    // A human taker's gauge result becomes his shot or pass command.
    void TakeHumanKick(const _PowerGuage& gauge);
    // Whether the placement view lets the taker aim anywhere (the long pass follows his angle).
    bool IsAimedByAngle() const;
};
