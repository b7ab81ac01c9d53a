// The first-run language choice: shows the language menu, which loads the chosen texts and goes on
// to the splash. Requested by the logo state when no language is stored or detected.
#pragma once
#include "game/GameState.h"

class CGSLanguage : public CGameState {
public:
    explicit CGSLanguage(CGame* game) : CGameState(game) {}
    // Shows the menu at once instead of the loading steps.
    int Initialize() override;
    void Render() override;
    void Update() override;
};
