// The player state "WARM UP" (id 27): one of six exercises, changed now and then; the two players of
// slots 9 and 10 warm up together and never show the same one. Never completes.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_WarmUp : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_WARMUP; }
    const char* GetStateName() override { return "WARM UP"; }
    void Start(void* start) override;
    void Update() override;

    int m_nCount = 0;
    int m_nLimit = 0;

private:
    void ChooseExercise(bool avoidOwn);
};
