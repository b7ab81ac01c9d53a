#include "game/menu_iphone/Menu.h"

// Not built yet: the side of the user in multiplayer matches and competitions (either may be the away
// team); the competitions and multiplayer work.
int CMenu::GetTeamIDInCurrentState() { return 0; }
