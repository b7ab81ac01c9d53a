/*
 * Picks the menu number of the current competition's hub from the tournament store's type; without
 * a store the type is CL_NONE, which gives the cup and league hub.
 */
#include "game/menu_iphone/cup/CupHub.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"

int CupHub::Menu() {
    CTournament* store = CTournament::GetTournament();
    const int type = store ? static_cast<int>(store->GetCurTourType()) : static_cast<int>(CL_NONE);
    return type == CL_MASTER_LEAGUE   ? CMenuFactory::MENU_MASTER_LEAGUE
           : type == CL_BECOME_LEGEND ? CMenuFactory::MENU_BECOME_LEGEND
                                      : CMenuFactory::MENU_CUP_LEAGUE_MAIN;
}
