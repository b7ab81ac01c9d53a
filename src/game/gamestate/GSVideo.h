// A still logo, then the splash; no flow of the game requests this state.
#pragma once
#include "game/GameState.h"

class CGLImage;

class CGSVideo : public CGameState {
public:
    enum { LOGO_FRAMES = 20 };

    explicit CGSVideo(CGame* game) : CGameState(game) {}
    ~CGSVideo() override;
    int InitiaOthers() override;
    void Render() override;
    void Update() override;

    CGLImage* m_pImage = nullptr;
};
