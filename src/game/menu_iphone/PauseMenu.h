// The pause of a match (menu 1): back to the match, its replay, or leave it for the title screen.
#pragma once
#include "game/menu_iphone/ButtonMenu.h"

class CPauseMenu : public CButtonMenu {
public:
    enum { BUTTON_RESUME, BUTTON_REPLAY, BUTTON_LEAVE, BUTTON_COUNT };
    explicit CPauseMenu(CMenuFactory* factory) : CButtonMenu(factory) {}
    void OnEnter() override;
    void Update() override;
    void Paint(CGraphics* g) override;
    static Button GetButton(int i);
    // The match runs again from where it was paused.
    void Resume();
    // The match runs again, showing the last moments under the replay controls.
    void Replay();
    // Asks first: the confirmation's yes leaves the match, its no comes back here.
    void LeaveMatch();
};
