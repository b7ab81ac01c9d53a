// The menus state: hands update and paint to the menu factory.
#pragma once
#include <GLES/gl.h>
#include "game/GameState.h"

class CGSMenu : public CGameState {
public:
    explicit CGSMenu(CGame* game) : CGameState(game) {}
    // Until this state draws its own screen it shows the clear colour.
    void Render() override { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
    void Update() override {}
};
