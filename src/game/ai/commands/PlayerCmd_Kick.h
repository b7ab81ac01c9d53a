// What the pass and shot commands share: the kick is tried at once and, while no contact fits yet, the
// player dribbles after the ball with the kick pending and tries it again every update until it starts.
#pragma once
#include "game/ai/PlayerCommand.h"
#include "m3d/M3DXVector3.h"

class CPlayerCmd_Kick : public CPlayerCommand {
public:
    // 0 waiting for the state to end, 1 dribbling with the kick pending, 2 kicking, 3 done or given up.
    enum { STEP_WAIT = 0, STEP_DRIBBLE = 1, STEP_KICKING = 2, STEP_DONE = 3 };
    void UpdateCommand() override;

    int m_nStep = STEP_DONE;
    int m_nAction = 0;       // the computer kick's action code
    int m_nRetryAction = 0;  // the code tried while dribbling
    int m_nValue = 0;
    int m_nExtra = 0;
    M3DXVector3 m_vTarget;
    CPlayer* m_pReceiver = nullptr;

protected:
    void Begin(int action, int retryAction, int value, CPlayer* receiver, const M3DXVector3& target, int extra);
    // Without a start record there is nothing to kick: the command ends at once.
    void Refuse();
    // Whether the state that ends the command may be state (the short pass waits for its own kick).
    virtual bool EndsWith(int state) const {
        (void)state;
        return true;
    }

private:
    bool TryKick(int action);
    // After the ball with the kick pending.
    void Dribble();
    void Finish();
};
