// A newly earned trophy (menu 26), requested by the menus after statistics, results and training;
// its back action returns to the menus. Loads the menu resources itself and frees them on leaving.
#pragma once
#include "game/GameState.h"

class CGSTrophy : public CGameState {
public:
    explicit CGSTrophy(CGame* game);
    ~CGSTrophy() override;
    int InitiaState() override;
    int InitiaOthers() override;
    void Render() override;
    void Update() override;
};
