// Presses the opponent who has the ball: each update a pressing point (goal-side of the owner, in his
// path, or just in front of the ball) and a speed matched to his, a run kept pointed at it, a turn to
// the ball up close, and a standing (or, for the computer, a slide) tackle when the angles allow.
// The press pool gives it to a presser and an assistant. Player command 16.
#pragma once
#include <cstdint>
#include "game/ai/PlayerCommand.h"
#include "m3d/M3DXVector3.h"

struct _TeamShareStatus;

// The command's record, also its start record (13 words; the press pool fills the owner slot, the
// type and the counter).
struct _PressCmdParam {
    int nOwnerSlot;    // the pressed opponent's slot; the current owner's at the start
    int nType;         // low byte: 0 presser, 1 assistant
    int nPartnerSlot;  // the other press-pool member, -1 none; the pool's
    int nCounter;      // the pool's
    M3DXVector3 vPoint;
    int nFollow;    // updates spent closing in
    int nZone;      // the ball in the side's own frame: 1 x > 0, 2 down to -81100, 3 beyond
    int nDelay;     // reaction delay, updates
    int nTurnFlag;  // low byte: reacting to the owner's turn or feint
    int nSide;      // his shadow on the line owner -> ball: -1 before the owner, 0 between, 1 beyond
    uint8_t bGoalSide, bInLine, bCloseFront, bOwnerNotForward;
};
static_assert(sizeof(_PressCmdParam) == 13 * 4, "the press record is 13 words");

class CPlayerCmd_Press : public CPlayerCommand {
public:
    enum { STEP_PRESSING = 3, STEP_DONE = 5 };
    enum { TYPE_PRESSER = 0, TYPE_ASSISTANT = 1 };

    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_PRESS; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;

    // The pressing point (first: the call at the start).
    void UpdateGoDest(bool type, bool first);
    // The running speed.
    int DecideSpeed();
    // A run at the point at a speed: jog and below forward without turning by itself, the run and
    // the sprint by gait, anything else by that speed.
    void KeepFollow(int speed, int autoTurn);

    _PressCmdParam m_Param = {};
    uint8_t m_nStep = STEP_DONE;
    _TeamShareStatus* m_pShareStatus = nullptr;

private:
    CPlayer* Owner() const;
    bool IsAssistant() const { return (m_Param.nType & 0xFF) == TYPE_ASSISTANT; }
    void Finish();
    bool CloseToOwner(const CPlayer* owner) const;
    bool TrySlideTackle(CPlayer* owner);
    bool LateInOwnersTurn(const CPlayer* owner) const;
    bool TryStandingTackle(CPlayer* owner);
    void Press(CPlayer* owner);
    bool ReactToDelay(CPlayer* owner, bool first);
    void ComputePoint(CPlayer* owner, bool assistant);
};
