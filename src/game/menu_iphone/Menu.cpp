#include "game/menu_iphone/Menu.h"

int CMenu::GetTeamIDInCurrentState() {
    // Multiplayer sides and competitions choose the away team; neither can yet be entered.
    return 0;
}
