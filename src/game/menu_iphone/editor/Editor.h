// The team editor's menus and the purposes they hand to the team picker (menu 16) and to each other.
#pragma once

namespace Editor {

enum Menu {
    MENU_TITLE = 0,
    MENU_PAUSE = 1,
    MENU_START = 5,
    MENU_STRATEGY_TACTICS = 10,
    MENU_PICKER = 16,
    MENU_TRANSFER = 68,
    MENU_PLAYERS = 69,
    MENU_LINEUP = 70,
    MENU_TEAM_FORMATION = 71,
    MENU_POSITIONS = 72,
    MENU_RENAME = 73,
    MENU_TRANS = 74,
    MENU_EMPTY_TEAM = 75,
    MENU_RESET = 76,
    MENU_REFUSED = 77,
    MENU_EDITOR = 109,
    MENU_TEAM = 110,
    MENU_PLAYER = 111,
    MENU_TEAM_EDIT = 112,
    MENU_DB_CHECK = 115,
    MENU_DB_UPDATE = 116,
};

enum Purpose {
    IN_MATCH = 3,
    NO_TASK = 35,
    SOURCE = 36,
    TARGET = 37,
    LINEUP = 38,
    FORMATION = 39,
    RENAME_PLAYER = 40,
    RENAME_TEAM = 41,
    RENAME_ABBR = 42,
    MOVED = 44,
    SWAPPED = 45,
    EMPTIED = 46,
    PLAYER_RENAMED = 47,
    TEAM_RENAMED = 48,
    ABBR_RENAMED = 49,
    STORED_TEAM = 50,
};

// The editor step the reset opens with from the list menus.
enum { STEP_RESET = 8 };

}  // namespace Editor
