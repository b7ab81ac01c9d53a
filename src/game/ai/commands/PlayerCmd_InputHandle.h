// Player command 2, the default command of the footballer a human steers: every update it turns his
// input (the pad's direction, the tackle keys) into standing, turning, running and dribbling, and
// hands him to pressing, ball winning or a slide tackle. The kicks are started by the states from
// the power gauge; this command only lets a run give way to them.
#pragma once
#include "game/ai/PlayerCommand.h"

class CInput;

class CPlayerCmd_InputHandle : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_INPUTHANDLE; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;

    // The direction the pad asks for this update (0..15, -1 none); a dribbler keeps the last one pressed.
    int GetDirection();
    void Update_WithBall();
    void Update_NoBall();
    void Update_WithBall_EveryFrame();
    void Update_NoBall_EveryFrame();
    void DoRunOn(int direction);
    void RunToBall(int flag);
    void DoDribble(bool forceSprint);
    void DoTurnOnWithBall();
    void TurnToBall();
    bool IsTurnAngleNeedInertia() const;

    int m_nDirection = -1;         // this update's, -1 none
    int m_nDribbleDirection = -1;  // remembered while dribbling, -1 none
    CInput* m_pInput = nullptr;

private:
    void StartTurnOn(int direction, int runTurn);
    // An opponent owns the ball and the player stands on its line from him, within reach of it.
    bool IsCloseToOwner() const;
};
