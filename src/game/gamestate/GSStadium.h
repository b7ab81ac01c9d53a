// A stadium preview; no flow of the game requests this state.
#pragma once
#include "game/GameState.h"

class CGSStadium : public CGameState {
public:
    explicit CGSStadium(CGame* game) : CGameState(game) {}
    void Render() override;
    void Update() override {}
};
