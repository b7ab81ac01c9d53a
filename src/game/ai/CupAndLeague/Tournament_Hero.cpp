// The store's squads and the single-player career's hero (player 5229): into a squad, out of his club,
// into the first eleven. The hero's slots in the career follow every move.
#include <algorithm>

#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/Tournament.h"

using namespace DataBaseFormat;

namespace {

enum { FIRST_ELEVEN = CBecomeLegend::FIRST_ELEVEN };

uint8_t& SlotOf(CBecomeLegendPlayer& hero, bool national) { return national ? hero.m_nNationalSlot : hero.m_nClubSlot; }

uint8_t& DisplacedOf(CBecomeLegendPlayer& hero, bool national) {
    return national ? hero.m_bNationalStarterDisplaced : hero.m_bClubStarterDisplaced;
}

}  // namespace

CBecomeLegend* CTournament::GetBecomeLegend() {
    // The static_cast checks nothing at run time, so the type test has to come first. The result
    // is null too while the tournament has no ruler, so callers test it before use.
    if (!s_pTournament || s_pTournament->m_nType != CL_BECOME_LEGEND) return nullptr;
    return static_cast<CBecomeLegend*>(s_pTournament->m_pRuler);
}

// Turns the position's group into a range of lineup slots and takes the first slot there whose
// player shares the group. If none does, the range's first slot is the answer: 5 for 0x3C0, 9 for
// 0x3C00, otherwise 1. Slot 0 is never chosen. The answer is also stored in the hero's
// m_nStarterSlot.
int CTournament::BaLFindSubHeroUpPlayerDown(int posFlag, int team) {
    int group = GetBasePosFlagFromDetailPos(posFlag);
    int first = 1, last = 10;
    if (group == 0x3C0) {
        first = 5;
        last = 8;
    } else if (group == 0x3C00) {
        first = 9;
        last = 10;
    } else if (group == 0x403E) {
        first = 1;
        last = 4;
    }
    int slot = first;
    for (int s = first; s <= last; ++s) {
        uint16_t id = GetTeamMemberIndex(team, s);
        if (id != NO_ID && (GetBasePosFlagFromDetailPos(GetPlayerInfo(id)->m_Record.GetPosFlags()) & group)) {
            slot = s;
            break;
        }
    }
    if (CBecomeLegend* career = GetBecomeLegend()) career->GetHero().m_nStarterSlot = slot;
    return slot;
}

// Searches the slots behind the first eleven, in order, for a player of the same group, passing
// over empty slots and the hero. An invalid team counts as 0 players and gives 1, as does a search
// without a match.
int CTournament::BaLFindSubHeroDownPlayerUp(int posFlag, int team) {
    int group = GetBasePosFlagFromDetailPos(posFlag);
    int count = ValidTeam(team) ? std::min<int>(m_Teams[team].m_nSquadCount, SQUAD_SLOTS) : 0;
    for (int s = FIRST_ELEVEN; s < count; ++s) {
        uint16_t id = GetTeamMemberIndex(team, s);
        if (id != NO_ID && id != HERO_ID &&
            (GetBasePosFlagFromDetailPos(GetPlayerInfo(id)->m_Record.GetPosFlags()) & group))
            return s;
    }
    return 1;
}

int CTournament::InsertBaLHeroToTeam(int team, bool intoLineup, bool national) {
    CBecomeLegend* career = GetBecomeLegend();
    if (!career || !ValidTeam(team) || m_Teams[team].m_nSquadCount >= SQUAD_SLOTS) return TRANSFER_HERO_FULL;
    CBecomeLegendPlayer& hero = career->GetHero();
    // Once in a squad is enough.
    int already = FindSlot(team, HERO_ID);
    if (already >= 0) return SlotOf(hero, national) = static_cast<uint8_t>(already);
    std::vector<uint16_t>& squad = m_TeamPlayers[team];
    int next = m_Teams[team].m_nSquadCount;
    int slot = next;
    if (intoLineup) {
        // With 20 players and the starter at slot 5, the starter is copied to slot 20, the hero
        // takes slot 5 and the count becomes 21. The copy must come first, or the starter's id is
        // lost.
        slot = BaLFindSubHeroUpPlayerDown(hero.m_nPosFlag, team);
        squad[next] = squad[slot];
    }
    squad[slot] = HERO_ID;
    ++m_Teams[team].m_nSquadCount;
    DisplacedOf(hero, national) = intoLineup ? 1 : 0;
    SlotOf(hero, national) = static_cast<uint8_t>(slot);
    return slot;
}

void CTournament::DelBaLHeroFromTeam(bool national) {
    if (CBecomeLegend* career = GetBecomeLegend()) DelBaLHeroFromTeam(career->GetHero().m_nClub, national);
}

void CTournament::DelBaLHeroFromTeam(int team, bool national) {
    CBecomeLegend* career = GetBecomeLegend();
    if (!career) return;
    CBecomeLegendPlayer& hero = career->GetHero();
    // Where he stands now, whatever slot was noted.
    int s = FindSlot(team, HERO_ID);
    if (s < 0 || !ValidTeam(team)) return;
    std::vector<uint16_t>& squad = m_TeamPlayers[team];
    int last = m_Teams[team].m_nSquadCount - 1;
    // With 21 players and the hero at slot 5, the player at slot 20 moves to 5 and slot 20 is
    // emptied. A hero who stands last has nobody behind him to bring back, so he takes the other
    // branch.
    if (DisplacedOf(hero, national) && s < last) {
        // The starter he displaced stands last: he takes his slot back.
        squad[s] = squad[last];
        squad[last] = NO_ID;
    } else {
        // Players behind the hero move up one slot; the NO_ID added at the end keeps the vector at
        // its old length.
        squad.erase(squad.begin() + s);
        squad.push_back(NO_ID);
    }
    --m_Teams[team].m_nSquadCount;
    DisplacedOf(hero, national) = 0;
}

int CTournament::BaLHeroJoinMainLineup(bool national) {
    CBecomeLegend* career = GetBecomeLegend();
    if (!career) return -1;
    CBecomeLegendPlayer& hero = career->GetHero();
    int team = national ? hero.m_nNationalTeam : hero.m_nClub;
    int at = FindSlot(team, HERO_ID);
    if (at < 0) return -1;
    if (at < FIRST_ELEVEN) return SlotOf(hero, national) = static_cast<uint8_t>(at);
    // The starter goes where the hero stood, the end of the squad.
    int slot = BaLFindSubHeroUpPlayerDown(hero.m_nPosFlag, team);
    std::vector<uint16_t>& squad = m_TeamPlayers[team];
    std::swap(squad[slot], squad[at]);
    DisplacedOf(hero, national) = 1;
    SlotOf(hero, national) = static_cast<uint8_t>(slot);
    return slot;
}
