// The pool of the players' reaction at the start of a stoppage.
// A declared stand-in: it lays nothing out; it puts the ball down at the restart spot and steps the
// placement after fixed numbers of updates, so that every match state runs to its end.
#pragma once
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

class CPlacementEmotion : public CPlacementPool {
public:
    int GetType() override { return 8; }   // its row of the pool table
    int GetLevel() override { return 2; }  // its row of the pool table
    // The reaction begins: play has stopped, so the ball owner lets the ball go and every member stops
    // what he was doing (a run or a dribble would carry him on past the lines); its first placement step
    // is announced once, by the side that acts.
    void OnInitializeAction() override {
        for (int i = 0; i < GetCount(); ++i) StopMember(GetMember(i));
        if (IsActingSide()) SetPlacementState(PLACEMENT_BEGIN);
    }
    static void StopMember(CPlayer* p) {
        if (!p) return;
        if (p->IsBallOwner()) p->LoseBall();
        p->CancelCurrentCommand();
        HoldStill(p);
    }
    // Ends a run or a turn: a run left as it was carries him on at its speed, and a turn (the one a fetch
    // starts with) runs on once it is done.
    static void HoldStill(CPlayer* p) {
        int state = p->m_Status.nState;
        if (p->m_pCurState &&
            (state == PLAYER_STATE_RUNTO || state == PLAYER_STATE_RUNON || state == PLAYER_STATE_TURNON)) {
            p->m_pCurState->SetComplete(true);
            p->SetState(PLAYER_STATE_WAIT, nullptr);
        }
    }
    // No effect on this device: the stand-in has no reaction to end.
    void OnExit() {}
    // Not built yet: the players' reaction at the start of a stoppage; the set-piece work.
    void Update() override {
        _TeamShareStatus* ss = Status();
        if (!ss) return;
        int state = ss->nMatchState, placement = ss->nPlacementState;
        // Those the restart did not take are let go when play resumes, for the team AI to place.
        if (state == MATCH_STATE_PLAY) {
            Clean();
            return;
        }
        if (state == MATCH_STATE_PLAY || state == MATCH_STATE_KICKOFF || state >= MATCH_STATE_PERIOD_OVER) return;
        // Still while they react: a run begun after the stop (a tackle's run-on) is ended too.
        for (int i = 0; i < GetCount(); ++i) HoldStill(GetMember(i));
        if (!IsActingSide()) return;
        if (placement == PLACEMENT_BEGIN && Waited(REACTION_UPDATES)) {
            bool prepare = state == MATCH_STATE_CARD || state == MATCH_STATE_INJURY;
            SetPlacementState(state == MATCH_STATE_PERIOD_END ? PLACEMENT_READY
                              : prepare                       ? PLACEMENT_PREPARE
                                                              : PLACEMENT_SCENE_END);
        } else if (placement == PLACEMENT_SCENE_END &&
                   (state == MATCH_STATE_THROWIN || state == MATCH_STATE_CORNER || state == MATCH_STATE_FREEKICK ||
                    state == MATCH_STATE_PENALTY) &&
                   Waited(LAYOUT_UPDATES)) {
            SetPlacementState(PLACEMENT_READY);
        }
    }
};
