// The fixed layout of the save file "kvbsav": a header, the user's base database, the unlock block,
// one database copy and one ruler slot per competition type. Read by the store and by tools/kvsave.
#pragma once
#include "game/ai/CupAndLeague/DataBaseFormat.h"

namespace SaveFileLayout {

enum : int {
    MAGIC = 0x0072A8F9,
    SETTING_SIZE = 13,
    ACHIEVEMENT_SIZE = 282,
    TROPHY_COUNT = 23,
    SAVED_FLAG_COUNT = 18,

    OFS_MAGIC = 0,
    OFS_DB_VERSION = 4,
    OFS_UNLOCK = 8,
    OFS_SETTINGS = 12,
    OFS_ACHIEVEMENTS = OFS_SETTINGS + SETTING_SIZE,         // 25
    OFS_TROPHIES = OFS_ACHIEVEMENTS + ACHIEVEMENT_SIZE,     // 307
    OFS_SAVED_FLAGS = OFS_TROPHIES + 4 + 4 * TROPHY_COUNT,  // 403
    OFS_BASE_DB = OFS_SAVED_FLAGS + 4 + SAVED_FLAG_COUNT,   // 425
    HEADER_END = OFS_BASE_DB,

    // Database block: teams, players, squads and the free agents.
    DB_TEAMS_SIZE = 4 + 40 * DataBaseFormat::TEAM_COUNT,                                      // 9964
    DB_PLAYERS_SIZE = 4 + 68 * DataBaseFormat::PLAYER_COUNT,                                  // 355576
    DB_SQUADS_SIZE = 4 + DataBaseFormat::TEAM_COUNT * (4 + 2 * DataBaseFormat::SQUAD_SLOTS),  // 13948
    DB_FREE_AGENTS_SIZE = 2 * DataBaseFormat::FREE_AGENT_MAX,                                 // 2490
    DB_BLOCK_SIZE = DB_TEAMS_SIZE + DB_PLAYERS_SIZE + DB_SQUADS_SIZE + DB_FREE_AGENTS_SIZE,   // 381978

    OFS_UNLOCK_BLOCK = OFS_BASE_DB + DB_BLOCK_SIZE,  // 382403
    UNLOCK_BLOCK_SIZE = 4412,                        // room for 3 teams and 63 players
    UNLOCK_MAX_TEAMS = 3,
    UNLOCK_MAX_PLAYERS = 63,
    NEW_FILE_SIZE = OFS_UNLOCK_BLOCK + 8,                                // 382411: both unlock vectors empty
    OFS_DB_COPIES = OFS_UNLOCK_BLOCK + UNLOCK_BLOCK_SIZE,                // 386815
    OFS_RULER_SLOTS = OFS_DB_COPIES + DB_BLOCK_SIZE * SAVED_FLAG_COUNT,  // 7262419
};
// The settings bytes of the header, in their order in the file. Bytes 0 to 2 hold 255 (read as -1)
// until the user has chosen; the volumes are steps 0 to 3.
enum SETTING : int {
    SETTING_MATCH_LENGTH = 0,
    SETTING_DIFFICULTY = 1,
    SETTING_LANGUAGE = 2,
    SETTING_RESERVED = 3,
    SETTING_MUSIC_VOLUME = 4,
    SETTING_VOICE_VOLUME = 5,  // the commentary
    SETTING_SFX_VOLUME = 6,
    SETTING_TOUCHPAD_OPTION = 7,  // the floating stick of the match pad
    SETTING_ORIENTATION = 8,      // the screen follows the device
    SETTING_GAME_OPTION = 9,      // the news feed
    SETTING_TUTORIAL = 10,        // the first-match tutorial is pending
    SETTING_PLAYER_SWITCH = 11,
    SETTING_TOUCH_MODE = 12,  // tilt control of the match pad
};
static_assert(SETTING_TOUCH_MODE + 1 == SETTING_SIZE, "one name a settings byte");

static_assert(OFS_SAVED_FLAGS == 403 && OFS_BASE_DB == 425 && DB_BLOCK_SIZE == 381978, "save layout");
static_assert(OFS_DB_COPIES == 386815 && OFS_RULER_SLOTS == 7262419, "save layout");

// Where competition type t keeps its copy of the database; type 15 keeps none.
inline int DataBaseCopyOffset(int type) { return OFS_DB_COPIES + DB_BLOCK_SIZE * type; }

// Ruler slot starts by competition type. The single-player career's slot starts 65536 bytes after the
// club career's: at 43515 bytes the club career could not hold its state with full 26-player squads.
// The last slot runs to the end of the file, which a save file reaches at most LAST_SLOT_ROOM after it.
enum : int { LAST_SLOT_ROOM = 1 << 20, SAVE_FILE_MAX = 7401499 + 65536 + LAST_SLOT_ROOM };
static const int s_RulerSlot[SAVED_FLAG_COUNT + 1] = {
    7262419, 7274690, 7287481, 7293764, 7296979, 7300194, 7303409, 7314044,         7324679,      7335314,
    7345949, 7355260, 7363311, 7373946, 7384581, 7395216, 7401499, 7401499 + 65536, SAVE_FILE_MAX};
inline int RulerSlotOffset(int type) { return type >= 0 && type < SAVED_FLAG_COUNT ? s_RulerSlot[type] : 0; }
// Bytes a ruler may write at its slot before reaching the next one.
inline int RulerSlotRoom(int type) {
    return type >= 0 && type < SAVED_FLAG_COUNT ? s_RulerSlot[type + 1] - s_RulerSlot[type] : 0;
}

}  // namespace SaveFileLayout
