// In a multiplayer match both devices read the teams and players from the unedited database files,
// so that neither side's edits reach the other. Read once per team load, through the database's own
// readers; a file that does not hold its records, or a name outside "db_name.bin", is refused whole.
#pragma once
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/CupAndLeague/_TeamDataBase.h"

class CTeamMultiplayerReader {
public:
    // Reads the three files again (a downloaded database may have replaced them); false when refused.
    static bool Refresh();
    // An id outside the file's teams loads nothing.
    static void LoadTeamInfo(int team, _TeamDataBase* out);
    static void LoadPlayerDataBase(int player, _PlayerDataBase* out);
    // Member i of a team: only the team's own 21 records; anything else loads nothing.
    static void LoadTeamPlayer(int team, int i, _PlayerDataBase* out);
};
