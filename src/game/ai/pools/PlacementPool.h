// The base of the set-piece and scene pools while they are declared stand-ins: a clock of updates in
// the current placement step, the side that acts (the set-piece side), and the restart itself (the
// taker touches the ball and play resumes). The set-piece and scene work replaces the stand-ins.
#pragma once
#include "game/ai/AIPool.h"

struct _TeamShareStatus;
class CTeamManager;

class CPlacementPool : public CAIPool {
public:
    // Updates each stand-in waits before it steps its placement.
    enum {
        REACTION_UPDATES = 30,
        LAYOUT_UPDATES = 20,
        TAKE_UPDATES = 30,
        CARD_UPDATES = 40,
        SCENE_UPDATES = 60,
        ENTRANCE_STEP_UPDATES = 40
    };
    void Skip() override { m_bSkip = 1; }

protected:
    _TeamShareStatus* Status() const;
    CTeamManager* Manager() const;
    // This side restarts play (side 0 when no side is set).
    bool IsActingSide() const;
    // Updates of this pool's task since the match state or the placement last changed; 1 on the first.
    int Elapsed();
    // True once the stand-in has waited n updates or was told to skip.
    bool Waited(int n);
    // Puts the ball down at (x, z) once, at the start of the step.
    void PutBallDownOnce(int x, int z);
    // The taker (pitch slot) touches the ball and play resumes.
    void TakeRestart(int taker);
    // The stand-in of a laid-out restart in match state: ball at the spot, taken after a wait.
    void UpdateRestart(int state, int taker);

    int m_bSkip = 0;
    int m_nSeenState = -1, m_nSeenPlacement = -1, m_nSeenUpdate = -1;
    int m_nElapsed = 0;
    int m_bBallDown = 0;
};
