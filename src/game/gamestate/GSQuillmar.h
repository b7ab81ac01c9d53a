// The maker's logo and the intro video; start-up's first state.
#pragma once
#include <GLES/gl.h>
#include "game/GameState.h"

class CGSQuillmar : public CGameState {
public:
    explicit CGSQuillmar(CGame* game) : CGameState(game) {}
    // Until this state draws its own screen it shows the clear colour.
    void Render() override { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
    void Update() override {}
};
