/*
 * Works out a player's age for 2010 and terminates his two stored names.
 */
#include "game/ai/CupAndLeague/PlayerInfo.h"

int CPlayerInfo::Age() const {
    int age = 2010 - static_cast<int>(m_Record.GetBirthYear());
    return m_Record.GetBirthMonth() >= 11 ? age - 1 : age;
}

void CPlayerInfo::BoundNames() {
    m_szName[DataBaseFormat::NAME_MAX] = 0;
    m_nEnd = 0;
}
