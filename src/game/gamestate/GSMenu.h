// The menus state: the menu factory runs and paints the current menu. Entered from the splash (main
// menu), from a match or the trophy screen (the menu that asked for the switch stays current).
#pragma once
#include "game/GameState.h"

class CGSMenu : public CGameState {
public:
    explicit CGSMenu(CGame* game);
    int InitiaOthers() override;
    void Render() override;
    void Update() override;
};
