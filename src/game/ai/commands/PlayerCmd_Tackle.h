// A standing tackle: runs at the ball owner, aiming where he is going, and tackles when the ball can
// be met. A human keeps it only while he holds the tackle keys. Player command 9.
#pragma once
#include "game/ai/PlayerCommand.h"
#include "m3d/M3DXVector3.h"

class CPlayerCmd_Tackle : public CPlayerCommand {
public:
    enum { STEP_WAIT = 0, STEP_RUN = 1, STEP_TACKLE = 2, STEP_DONE = 3 };

    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_TACKLE; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;
    // Completing also clears the power gauge.
    void SetComplete(bool complete) override;

    // Where he runs: ahead of the owner by how far he has to go and how fast the owner goes, on a line
    // beside the owner when he comes from behind, else a little in front of him.
    M3DXVector3 Destination() const;

    int m_nStep = STEP_WAIT;

private:
    bool KeyHeld() const;
    void Finish();
};
