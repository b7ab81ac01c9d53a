// The player state "GK_RUNWITHBALL" (id 22): a keeper with the ball in his hands turns upfield, goes
// to the distribution line of his area, runs with the ball (a human up to 100 frames) and chooses a
// throw or a punt, which GK_KICKOUT carries out.
#pragma once
#include "game/ai/PlayerState.h"
#include "game/ai/pools/CPUDecision.h"

class CPlayerState_GK_RunWithBall : public CPlayerState {
public:
    enum { PHASE_TURN = 0, PHASE_TO_LINE = 1, PHASE_RUN = 2, PHASE_DISTRIBUTE = 3 };
    PLAYER_STATE GetState() override { return PLAYER_STATE_GK_RUNWITHBALL; }
    const char* GetStateName() override { return "GK_RUNWITHBALL"; }
    void Start(void* start) override;
    void Update() override;

    void TurnToOpTeam();
    void RunToDefault();
    void RunWithBall();
    void RunByInput();
    void KickOutBall();
    // The computer's choice among his team-mates; the decision chosen, kind 0 none.
    _CPUDecision DoDecision();

    int m_nPhase = PHASE_TURN;
    int m_nFrames = 0;

private:
    int Upfield() const;
    // The direction of a human's throw, the cached one mirrored into the half toward the opponent.
    int ThrowDirection(int cached) const;
    // The direction of a human's punt, always forward.
    int PuntDirection(int cached) const;
};
