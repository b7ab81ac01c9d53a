// A stadium preview; no flow of the game requests this state.
#pragma once
#include "game/GameState.h"

class ASprite;
class CIndexedImage;

class CGSStadium : public CGameState {
public:
    explicit CGSStadium(CGame* game) : CGameState(game) {}
    ~CGSStadium() override;
    int InitiaTexture() override;
    void Render() override;
    // The preview only draws.
    void Update() override {}

    ASprite* m_pSprite = nullptr;
    CIndexedImage* m_pBackground = nullptr;
};
