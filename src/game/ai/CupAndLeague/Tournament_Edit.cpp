// The store's database edits: renames, formations, line-ups, default squads and transfers.
#include <algorithm>
#include <cstring>

#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "osp/Log.h"

using namespace DataBaseFormat;

namespace {

// Copies at most n characters of a caller's text into a fixed field, zero-filling the rest; the text
// may be shorter than the field.
void CopyBounded(char* field, const char* text, size_t n) {
    // Clearing all n bytes first removes the tail of a longer earlier name, and a null text leaves
    // the field empty. The text must not lie in the field itself, since it would be wiped before
    // the copy. A text of n characters or more leaves no terminator within the n bytes.
    std::memset(field, 0, n);
    if (text) std::memcpy(field, text, strnlen(text, n));
}

// The substitute search: per main position, the positions tried in order.
const uint16_t s_SubTable[14][7] = {
    {0x1, 0x8, 0x2, 0x4, 0x10, 0x20, 0x40},
    {0x8, 0x8, 0x8, 0x8, 0x8, 0x8, 0x8},
    {0x2, 0x4, 0x10, 0x20, 0x80, 0x100, 0x8},
    {0x4, 0x2, 0x20, 0x10, 0x100, 0x80, 0x8},
    {0x10, 0x20, 0x2, 0x4, 0x80, 0x100, 0x40},
    {0x20, 0x10, 0x4, 0x2, 0x100, 0x80, 0x40},
    {0x40, 0x200, 0x1000, 0x8, 0x8, 0x8, 0x8},
    {0x80, 0x100, 0x400, 0x800, 0x10, 0x20, 0x2},
    {0x100, 0x80, 0x800, 0x400, 0x20, 0x10, 0x4},
    {0x200, 0x1000, 0x40, 0x80, 0x100, 0x400, 0x800},
    {0x1000, 0x200, 0x80, 0x100, 0x400, 0x800, 0x2000},
    {0x400, 0x800, 0x2000, 0x2000, 0x2000, 0x2000, 0x2000},
    {0x800, 0x400, 0x2000, 0x2000, 0x2000, 0x2000, 0x2000},
    {0x2000, 0x2000, 0x2000, 0x2000, 0x2000, 0x2000, 0x2000},
};

}  // namespace

// NO_ID stands for an empty slot as well as a bad team or slot. The team is checked against both
// lists, because the records and the squads are sized apart.
uint16_t CTournament::GetTeamMemberIndex(int team, int slot) const {
    if (!ValidTeam(team) || slot < 0 || slot >= SQUAD_SLOTS || team >= static_cast<int>(m_TeamPlayers.size()))
        return NO_ID;
    return m_TeamPlayers[team][slot];
}

// The first squad in team order that holds the player wins. A player in no squad, such as a free
// agent, gives NO_ID and not -1, and passing NO_ID itself would find the first team with an empty
// slot.
int CTournament::GetPlayerCurTeamID(int id) const {
    // The single-player career's hero also stands in his national squad; his team is his club.
    if (id == HERO_ID && m_nType == CL_BECOME_LEGEND && m_pRuler)
        return static_cast<CBecomeLegend*>(m_pRuler)->GetHero().m_nClub;
    for (size_t t = 0; t < m_TeamPlayers.size(); ++t)
        for (uint16_t p : m_TeamPlayers[t])
            if (p == id) return static_cast<int>(t);
    return NO_ID;
}

// Also finds a squad's first empty slot when asked for NO_ID, which SignFreeAgent relies on.
int CTournament::FindSlot(int team, int id) const {
    if (team < 0 || team >= static_cast<int>(m_TeamPlayers.size())) return -1;
    const std::vector<uint16_t>& squad = m_TeamPlayers[team];
    for (int s = 0; s < static_cast<int>(squad.size()); ++s)
        if (squad[s] == id) return s;
    return -1;
}

// The name goes into the record of whoever stands in the slot now, so it follows him when he is
// transferred. His database name stays in m_szName, and the flag decides which one is shown.
void CTournament::RenamePlayer(int team, int slot, const char* name) {
    uint16_t id = GetTeamMemberIndex(team, slot);
    // Turns away empty slots, whose NO_ID lies past the list, and ids that have no base record.
    if (id >= m_Players.size()) return;
    CopyBounded(m_Players[id].m_szCustomName, name, NAME_MAX);
    m_Players[id].m_bCustomName = 1;
}

void CTournament::RenameTeam(int team, const char* name) {
    if (!ValidTeam(team)) return;
    CopyBounded(m_Teams[team].m_szCustomName, name, NAME_MAX);
    m_Teams[team].m_bCustomName = 1;
}

void CTournament::RenameTeamAbbr(int team, const char* abbr) {
    if (!ValidTeam(team)) return;
    CopyBounded(m_Teams[team].m_szCustomAbbr, abbr, ABBR_MAX);
    m_Teams[team].m_bCustomAbbr = 1;
}

// Both edited flags are needed: FillTeamDataBase ignores a custom formation or strategy whose flag
// is 0. The values are cut to a byte.
void CTournament::EditTeamFormation(int team, int formation, int strategy) {
    if (!ValidTeam(team)) return;
    m_Teams[team].m_nCustomFormation = static_cast<uint8_t>(formation);
    m_Teams[team].m_nCustomStrategy = static_cast<uint8_t>(strategy);
    m_Teams[team].m_bFormationEdited = 1;
    m_Teams[team].m_bStrategyEdited = 1;
}

// The count is not used, so the array must hold SQUAD_SLOTS ids, with -1 or 0xFFFF for the empty
// ones. The squad count is not recomputed; the ids should therefore be a new order of the same
// number of players, filled from slot 0 without gaps.
void CTournament::EditTeamLineup(int team, const int* ids, int) {
    if (!ids || team < 0 || team >= static_cast<int>(m_TeamPlayers.size())) return;
    for (int s = 0; s < SQUAD_SLOTS; ++s) m_TeamPlayers[team][s] = static_cast<uint16_t>(ids[s]);
}

// Resetting only drops the flag. The custom text stays in its field unused until the next rename
// overwrites it.
void CTournament::ResetPlayerRename() {
    for (CPlayerInfo& p : m_Players) p.m_bCustomName = 0;
}

void CTournament::ResetTeamRename() {
    for (STeamExDatabase& t : m_Teams) t.m_bCustomName = 0;
}

void CTournament::ResetTeamAbbrRename() {
    for (STeamExDatabase& t : m_Teams) t.m_bCustomAbbr = 0;
}

void CTournament::ResetTeamFormation() {
    for (STeamExDatabase& t : m_Teams) t.m_bFormationEdited = t.m_bStrategyEdited = 0;
}

void CTournament::ResetOnePlayerName(int team, int slot) {
    uint16_t id = GetTeamMemberIndex(team, slot);
    if (id < m_Players.size()) m_Players[id].m_bCustomName = 0;
}

void CTournament::ResetOneTeamName(int team) {
    if (ValidTeam(team)) m_Teams[team].m_bCustomName = 0;
}

void CTournament::ResetOneTeamAbbr(int team) {
    if (ValidTeam(team)) m_Teams[team].m_bCustomAbbr = 0;
}

// Rebuilds the default squads from the numbering alone: team t gets the DEFAULT_SQUAD ids from t *
// DEFAULT_SQUAD on, and its remaining slots are empty. Names and formations keep their edits.
void CTournament::ResetTeamPlayerInfo() {
    m_TeamPlayers.assign(TEAM_COUNT, std::vector<uint16_t>(SQUAD_SLOTS, NO_ID));
    for (int t = 0; t < TEAM_COUNT; ++t) {
        for (int s = 0; s < DEFAULT_SQUAD; ++s) {
            int id = t * DEFAULT_SQUAD + s;
            m_TeamPlayers[t][s] = static_cast<uint16_t>(id);
            if (id < static_cast<int>(m_Players.size())) m_Players[id].m_nTeamID = static_cast<uint8_t>(t);
        }
        // The count has to match the filled slots, because TransferPlayerByID uses it as the index
        // of the next free one.
        if (t < static_cast<int>(m_Teams.size())) m_Teams[t].m_nSquadCount = DEFAULT_SQUAD;
    }
}

// --- transfers ---

int CTournament::GetBasePosFlagFromDetailPos(int flags) {
    // Widens each position flag to the mask of its whole group, so two players share a group when
    // their results have a common bit. For example 0x2 and 0x20 both give 0x403E, and 0x41 gives
    // 0x1 and 0x3C0 together, 0x3C1.
    int groups = 0;
    if (flags & 0x403E) groups |= 0x403E;
    if (flags & 0x1) groups |= 0x1;
    if (flags & 0x3C0) groups |= 0x3C0;
    if (flags & 0x3C00) groups |= 0x3C00;
    return groups;
}

// The rows must stay in the order of the first column of s_SubTable. A flag without a row, such as
// 0x4000 or 0, falls back to row 0, the same answer as for 0x1.
int CTournament::TransferConvertPos(uint16_t flag) {
    static const uint16_t kRowFlag[14] = {0x1,  0x8,   0x2,   0x4,    0x10,  0x20,  0x40,
                                          0x80, 0x100, 0x200, 0x1000, 0x400, 0x800, 0x2000};
    for (int row = 0; row < 14; ++row)
        if (kRowFlag[row] == flag) return row;
    return 0;
}

int CTournament::TransferFindSub(int team, int id) const {
    if (team < 0 || team >= static_cast<int>(m_TeamPlayers.size()) || id < 0 ||
        id >= static_cast<int>(m_Players.size()))
        return 0;
    uint16_t pos = m_Players[id].m_Record.GetPosFlags();
    uint16_t main = 0;
    // The highest set bit counts as the main position: flags 0x42 give 0x40, whose row tries 0x40,
    // then 0x200, then 0x1000.
    for (int bit = 15; bit >= 0 && !main; --bit)
        if (pos & (1u << bit)) main = static_cast<uint16_t>(1u << bit);
    const uint16_t* row = s_SubTable[TransferConvertPos(main)];
    const std::vector<uint16_t>& squad = m_TeamPlayers[team];
    // Positions are the outer loop, so a better position far down the bench beats a poorer one in
    // slot 11. A bench player matches by any of his flags, not only his main one.
    for (int e = 0; e < 7; ++e) {
        for (int s = FIRST_BENCH_SLOT; s < SQUAD_SLOTS; ++s) {
            uint16_t p = squad[s];
            // An empty slot ends the bench, which relies on squads being kept without gaps.
            if (p == NO_ID) break;
            if (p < m_Players.size() && (m_Players[p].m_Record.GetPosFlags() & row[e])) return s;
        }
    }
    return 0;
}

// The team is not checked here: the caller must have found the player in it first, as
// TeamReleasePlayerWithSwitchOrder does with FindSlot.
int CTournament::ReplacementSlot(int team, int slot, int id) const {
    const std::vector<uint16_t>& squad = m_TeamPlayers[team];
    // An id without a base record has no flags, so such a player passes neither the goalkeeper's
    // test nor the outfield one and can be picked only as a last resort.
    auto flags = [&](uint16_t p) { return p < m_Players.size() ? m_Players[p].m_Record.GetPosFlags() : 0; };
    // Slot 0 is the goalkeeper's; the search's first fallback row would put him in an outfield slot.
    auto canPlay = [&](int s) { return (flags(squad[s]) & (slot == 0 ? 0x1 : ~0x1)) != 0; };
    int bench = FIRST_BENCH_SLOT;
    while (bench < SQUAD_SLOTS && squad[bench] != NO_ID) ++bench;
    if (bench == FIRST_BENCH_SLOT) return -1;
    // "No match" answers slot 0, which would put the keeper's slot's player here and move a defender
    // into goal.
    int found = TransferFindSub(team, id);
    // Take a leaving outfield player whose highest flag is 0x4000: he has no row, so the search
    // starts with row 0 and offers a bench goalkeeper. That choice is refused here, and the group
    // search below looks for a bench player of group 0x403E instead.
    if (found >= FIRST_BENCH_SLOT && canPlay(found)) return found;
    int group = GetBasePosFlagFromDetailPos(id >= 0 ? flags(static_cast<uint16_t>(id)) : 0);
    for (int s = FIRST_BENCH_SLOT; s < bench; ++s)
        if (canPlay(s) && (GetBasePosFlagFromDetailPos(flags(squad[s])) & group)) return s;
    for (int s = FIRST_BENCH_SLOT; s < bench; ++s)
        if (canPlay(s)) return s;
    // Nobody on the bench can play there, but the starter's slot must still be filled.
    return found >= FIRST_BENCH_SLOT ? found : FIRST_BENCH_SLOT;
}

// Keeps the other starters in their slots: when slot 3 leaves and slot 14 is chosen, 14 moves into
// 3 and only the slots from 15 on shift down by one. With an empty bench the later starters close
// up instead. The player's team byte and the free-agent list are left to the caller.
void CTournament::TeamReleasePlayerWithSwitchOrder(int team, int id) {
    int s = FindSlot(team, id);
    if (s < 0) return;
    std::vector<uint16_t>& squad = m_TeamPlayers[team];
    int removed = s;
    int b = s < FIRST_BENCH_SLOT ? ReplacementSlot(team, s, id) : -1;
    if (b >= 0) {
        // A starter's place goes to the bench player who fits it best.
        squad[s] = squad[b];
        removed = b;
    }
    squad.erase(squad.begin() + removed);
    // Restores the squad to its full number of slots after the erase, since other methods index it
    // without checking its size.
    squad.push_back(NO_ID);
    if (ValidTeam(team) && m_Teams[team].m_nSquadCount > 0) --m_Teams[team].m_nSquadCount;
}

// All refusals come before the first change, so an answer of 0 leaves both squads as they were.
// The same team twice is refused, because the player would be added and removed in one squad.
int CTournament::TransferPlayerByID(int from, int to, int id) {
    if (!ValidTeam(from) || !ValidTeam(to) || from == to || id < 0 || id >= static_cast<int>(m_Players.size()))
        return 0;
    if (m_Teams[from].m_nSquadCount <= MIN_SQUAD || m_Teams[to].m_nSquadCount >= SQUAD_SLOTS) return 0;
    // A player who is not in the source squad would end up in two squads.
    if (FindSlot(from, id) < 0) return 0;
    // The count serves as the index of the first empty slot, which holds only while players fill
    // the slots from 0 without gaps.
    int slot = m_Teams[to].m_nSquadCount;
    m_TeamPlayers[to][slot] = static_cast<uint16_t>(id);
    ++m_Teams[to].m_nSquadCount;
    TeamReleasePlayerWithSwitchOrder(from, id);
    m_Players[id].m_nTeamID = static_cast<uint8_t>(to);
    return 1;
}

int CTournament::TransferPlayerByID(int to, int id) {
    if (id < 0 || id >= static_cast<int>(m_Players.size())) return 0;
    // A free agent keeps the byte of the team that released him; he comes from the list.
    if (IsFreeAgent(id)) return SignFreeAgent(to, id);
    // The team byte names the source squad. Should it not match where he really stands, the
    // three-argument form finds no slot for him and answers 0.
    return TransferPlayerByID(m_Players[id].m_nTeamID, to, id);
}

bool CTournament::IsFreeAgent(int id) const {
    return std::find(m_FreeAgents.begin(), m_FreeAgents.end(), id) != m_FreeAgents.end();
}

int CTournament::SignFreeAgent(int to, int id) {
    if (!ValidTeam(to) || !IsFreeAgent(id) || id >= static_cast<int>(m_Players.size())) return 0;
    // Both the count and the slots are asked, so a count that disagrees with the squad cannot lead
    // to a write at slot -1.
    if (m_Teams[to].m_nSquadCount >= SQUAD_SLOTS || FindSlot(to, NO_ID) < 0) return 0;
    // He is signed once: into the first empty slot, and off the list.
    m_TeamPlayers[to][FindSlot(to, NO_ID)] = static_cast<uint16_t>(id);
    ++m_Teams[to].m_nSquadCount;
    // The list keeps its order by name when one entry is taken out; IsFreeAgent above ensures that
    // the search finds him.
    m_FreeAgents.erase(std::find(m_FreeAgents.begin(), m_FreeAgents.end(), id));
    m_Players[id].m_nTeamID = static_cast<uint8_t>(to);
    return 1;
}

// The slot is read at the time of the call. Each transfer shifts the source squad's bench, so
// slots noted before one may name other players after it.
int CTournament::TransferPlayerByIndex(int from, int to, int slot) {
    uint16_t id = GetTeamMemberIndex(from, slot);
    if (id == NO_ID) return 0;
    return TransferPlayerByID(from, to, id);
}

bool CTournament::ReleaseToNoneById(int team, int id) {
    // Without this test a player of another squad would be put on the free-agent list while still
    // in that squad.
    if (FindSlot(team, id) < 0) return false;
    if (m_FreeAgents.size() >= static_cast<size_t>(FREE_AGENT_MAX)) {
        // The save file keeps 1245 free agents; one more would be lost at the next save.
        AppLogException("free-agent list full, player %d stays", id);
        return false;
    }
    TeamReleasePlayerWithSwitchOrder(team, id);
    m_FreeAgents.push_back(static_cast<uint16_t>(id));
    const std::vector<CPlayerInfo>& players = m_Players;
    // Orders the list by database name, not by a custom one, comparing bytes. The sort is stable
    // and the newcomer was added last, so he comes after free agents of the same name; ids without
    // a base record count as an empty name and come first.
    std::stable_sort(m_FreeAgents.begin(), m_FreeAgents.end(), [&players](uint16_t a, uint16_t b) {
        const char* na = a < players.size() ? players[a].m_szName : "";
        const char* nb = b < players.size() ? players[b].m_szName : "";
        return std::strncmp(na, nb, NAME_MAX + 1) < 0;
    });
    return true;
}
