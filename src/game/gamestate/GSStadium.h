// A stadium preview; no flow of the game requests this state.
#pragma once
#include "game/GameState.h"
#include "game/PlayGround.h"

class ASprite;
class CIndexedImage;
class CKVCamera;

class CGSStadium : public CGameState {
public:
    explicit CGSStadium(CGame* game);
    ~CGSStadium() override;
    int InitiaTexture() override;
    // Stadium 1 in daylight without weather.
    int InitiaMeshData() override;
    // The pitch from 6000 away at elevation 2000, turned by the camera's azimuth.
    void Render() override;
    // The preview only draws.
    void Update() override {}

    CPlayGround m_PlayGround;
    CKVCamera* m_pCamera = nullptr;  // the game's
    ASprite* m_pSprite = nullptr;
    CIndexedImage* m_pBackground = nullptr;
};
