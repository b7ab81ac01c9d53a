// The sound question (menu 39); no flow of the game requests this state.
#pragma once
#include "game/GameState.h"

class CGSSound : public CGameState {
public:
    explicit CGSSound(CGame* game) : CGameState(game) {}
    int InitiaOthers() override;
    void Render() override;
    void Update() override;
};
