// The picker's purposes, the menus it opens that have no name in the factory and the store it works
// on: shared by the picker's files.
#pragma once
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"

namespace picker {

using F = CMenuFactory;

// The purposes the picker serves.
enum {
    P_TRAINING = 6,
    P_CUP_ROAD = 7,
    P_MANUAL_GROUPS = 8,
    P_KVLEAGUE = 10,
    P_CLUB_OWN = 13,
    P_CLUB_OTHER = 14,
    P_LEGEND_NATION = 20,
    P_LEGEND_TRANSFER = 24,
    P_EDIT_SOURCE = 36,
    P_EDIT_TARGET = 37,
    P_EDIT_LINEUP = 38,
    P_EDIT_STRATEGY = 39,
    P_EDIT_RENAME_PLAYER = 40,
    P_EDIT_RENAME1 = 41,
    P_EDIT_RENAME2 = 42,
    P_EDIT_TRANSFERRED = 44,
    P_EDIT_SWAP = 45,
    P_EDIT_EMPTY = 46,
    P_EDIT_RENAMED1 = 48,
    P_EDIT_RENAMED2 = 49,
};
// Menus the dispatch opens that have no name in the factory.
enum {
    M_MANUAL_GROUPS = 17,
    M_EDIT_PLAYERS = 69,
    M_EDIT_LINEUP = 70,
    M_EDIT_STRATEGY = 71,
    M_EDIT_RENAME = 73,
    M_EDIT_EMPTY_TEAM = 75,
    M_CLUB_RULES = 84,
    M_LEGEND_REGISTER = 87,
    M_LEGEND_STYLE = 89,
    M_LEGEND_TRANSFER_POPUP = 95,
    M_LEGEND_TRANSFER_RESULT = 96,
    M_CLUB_BUY = 100,
    M_EDITOR_TEAM = 110,
};
const int kFewPlayers = 16, kFullSquad = 26;

inline int Wrap(int v, int n) { return n > 0 ? ((v % n) + n) % n : 0; }

inline CTournament* Store() { return CTournament::GetTournament(); }
inline int CurType() { return Store() ? static_cast<int>(Store()->GetCurTourType()) : static_cast<int>(CL_NONE); }

}  // namespace picker
