// The squad table, the computer's line-up and substitutions, cards, injuries and sending off.
#include <cstring>
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/InputManager.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "system/MathKV.h"

// clang-format off
const int16_t CTeam::FORMATION_CHANGE_MATRIX[8][4] = {
    {3, 1, 0, 0}, {5, 1, 4, -1}, {0, 0, 2, -1}, {0, 3, -3, 4},
    {-2, 0, 0, 1}, {-4, -1, 0, 0}, {0, 0, -5, -3}, {0, -4, 0, 0}};
// clang-format on

int CTeam::GetOnPitchCount() const {
    int n = 0;
    for (const CPlayer& p : m_Players) n += IsAvailable(p) ? 1 : 0;
    return n;
}

// ---- the computer's line-up ----

void CTeam::SortFormationPos(int* order) const {
    // Builds the order in which positions get to pick a player. The selection is greedy, so a
    // position early in the order takes a good player before the later ones see him. The result
    // holds each of slots 0 to 10 once.
    int flags[PLAYER_COUNT];
    CTeamManager::GetPlyDetailPosFlagFromTeamFormation(flags, GetFormation());
    // Groups of position flags, tried from left to right; where two bits are joined, either one is
    // enough. Within a group the higher slot goes first.
    static const int kPriority[9] = {8192, 4096, 64, 512, 8 | 0x4000, 128 | 256, 2 | 4, 1024 | 2048, 16 | 32};
    int n = 0;
    order[n++] = 0;
    bool placed[PLAYER_COUNT] = {true};
    for (int mask : kPriority)
        for (int pos = 10; pos >= 1; --pos)
            if (!placed[pos] && (flags[pos] & mask)) order[n++] = pos, placed[pos] = true;
    // Slots whose flags matched no group must still be listed, otherwise SelectPlayerForFormation
    // would read unset entries of the order.
    for (int pos = 10; pos >= 1; --pos)
        if (!placed[pos]) order[n++] = pos;
}

// Gives each unfilled position in turn the free member with the highest GetPlayerAbilityValue.
// chosen and taken carry over between calls: chosen must start at -1 and taken at false, and the
// strict pass must come first so that the loose one fills what is left.
void CTeam::SelectPlayerForFormation(const int* order, int* chosen, bool* taken, bool strict) const {
    int flags[PLAYER_COUNT];
    CTeamManager::GetPlyDetailPosFlagFromTeamFormation(flags, GetFormation());
    int count = m_TeamDataBase.m_nSquadCount > SQUAD_SIZE ? static_cast<int>(SQUAD_SIZE) : m_TeamDataBase.m_nSquadCount;
    for (int k = 0; k < PLAYER_COUNT; ++k) {
        int pos = order[k];
        if (chosen[pos] >= 0) continue;
        int best = -1;
        for (int m = 0; m < count; ++m) {
            if (taken[m] || m_nInjury[m] || IsMemberSentOff(m)) continue;
            bool keeper = (m_PlayerDataBase[m].m_nPosFlags & 1) != 0;
            // A keeper plays nowhere but in goal.
            if (keeper && pos != 0) continue;
            // In the strict pass the member's flags must suit the position. The loose pass drops
            // this test, so an outfield player can even end up in goal, while the keeper rule
            // above still holds.
            if (strict && !CTeamManager::CheckPlyPositionRole(m_PlayerDataBase[m].m_nPosFlags, flags[pos])) continue;
            if (best < 0 || GetPlayerAbilityValue(m) > GetPlayerAbilityValue(best)) best = m;
        }
        if (best >= 0) {
            chosen[pos] = best;
            taken[best] = true;
        }
    }
}

// Picks the side when the match info asks for it and otherwise keeps the squad table as it stands.
// The request is cleared on use, so a second call takes the early return unless it is set again.
void CTeam::SetStartingLineUp() {
    _NewMatchInfo* info = m_pDevice ? &m_pDevice->m_NewMatchInfo : nullptr;
    int side = m_nTeamIndex & 1;
    if (!info || !info->bAutoLineUp[side]) {
        UpdatePlayerStatisticBySubstitutions();
        return;
    }
    info->bAutoLineUp[side] = 0;
    for (_SquadEntry& e : m_Squad) e.bPlayed = 0;
    int order[PLAYER_COUNT];
    SortFormationPos(order);
    int chosen[PLAYER_COUNT];
    for (int& c : chosen) c = -1;
    bool taken[SQUAD_SIZE] = {};
    SelectPlayerForFormation(order, chosen, taken, true);
    SelectPlayerForFormation(order, chosen, taken, false);
    for (int i = 0; i < SQUAD_SIZE; ++i) m_Squad[i].nCommitted = m_Squad[i].nPending = static_cast<uint8_t>(i);
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        if (chosen[i] < 0) continue;
        // The member has to be searched for because an earlier swap may have moved him. With
        // chosen[0] = 3 and chosen[3] = 0, the first swap puts member 0 in entry 3, so at i = 3 he
        // is already in place.
        for (int j = 0; j < SQUAD_SIZE; ++j) {
            if (m_Squad[j].nPending != chosen[i]) continue;
            if (j != i) ChangeCPUPlayer(i, j);
            break;
        }
    }
    for (int i = 0; i < SQUAD_SIZE; ++i) info->Squad[side][i].nMember = m_Squad[i].nPending;
    CTeam* op = m_pOpTeam;
    // Without an opponent the ratings are equal and the mentality is 2. The gap must exceed 5: 80
    // against 74 gives 3, 80 against 75 still gives 2.
    int mine = m_TeamDataBase.m_nRatings[0], theirs = op ? op->m_TeamDataBase.m_nRatings[0] : mine;
    SetTeamMentality(mine > theirs + 5 ? 3 : mine < theirs - 5 ? 1 : 2);
}

// Swaps two entries in nPending alone. nCommitted keeps the old members, so GetBestSubRolePlayer,
// which reads nCommitted, does not notice the swap. An index outside the table changes nothing and
// counts nothing.
void CTeam::ChangeCPUPlayer(int a, int b) {
    if (a < 0 || a >= SQUAD_SIZE || b < 0 || b >= SQUAD_SIZE) return;
    uint8_t t = m_Squad[a].nPending;
    m_Squad[a].nPending = m_Squad[b].nPending;
    m_Squad[b].nPending = t;
    _TeamShareStatus* ss = m_pShareStatus;
    if (ss && ss->nPeriod >= 1 && ss->nPeriod <= 4) {
        ss->nSubstitutionMade = 1;
        ss->nSubstitutionAnnounce = 1;
    }
    int allowed = m_pDevice ? m_pDevice->m_NewMatchInfo.nSubstitutions : 3;
    // The swap has been made whatever the allowance says; this test just stops the counter at the
    // limit. A caller that must respect the limit checks it first, as UpdateCPUTeamTactic does
    // with its remaining count.
    if (m_nSubstitutionsMade < allowed) m_nSubstitutionsMade++;
}

// Returns a squad entry on the bench, not a member number, or -1 when nobody qualifies.
int CTeam::GetBestSubRolePlayer(int line) const {
    int count = m_TeamDataBase.m_nSquadCount > SQUAD_SIZE ? static_cast<int>(SQUAD_SIZE) : m_TeamDataBase.m_nSquadCount;
    // The record's ability behind each line's choice: the second for keepers and defenders, the
    // sixth for midfielders, the first for attackers.
    int ability = line == 0 || line == 1 ? 1 : line == 2 ? 5 : 0;
    int best = -1, bestValue = -1;
    for (int e = PLAYER_COUNT; e < count; ++e) {
        int m = m_Squad[e].nCommitted;
        // Two yellow cards are tested apart from m_bSentOff because SetYellowCard raises the count
        // without setting that flag.
        if (m_Squad[e].bPlayed || m_bSentOff[m] || m_Cards[m].nYellowCards >= 2 || m_nInjury[m]) continue;
        bool keeper = (m_PlayerDataBase[m].m_nPosFlags & 1) != 0;
        if ((line == 0) != keeper) continue;
        int v = m_PlayerDataBase[m].m_nAbilities[ability];
        if (v > bestValue) best = e, bestValue = v;
    }
    return best;
}

void CTeam::SetTeamMentality(int m) {
    if (m_pDevice)
        m_pDevice->m_NewMatchInfo.nMentality[m_nTeamIndex & 1] = static_cast<uint8_t>(m < 0 ? 0 : m > 4 ? 4 : m);
}

int CTeam::GetTeamMentality() const {
    int m = m_pDevice ? m_pDevice->m_NewMatchInfo.nMentality[m_nTeamIndex & 1] : 2;
    return m > 4 ? 2 : m;
}

namespace {

// The fatigue measure of a condition record: the float after the first value and the two integers
// that follow it, summed and truncated.
int FatigueMeasure(const uint8_t* condition) {
    // The record is raw bytes, and copying into typed variables avoids misaligned reads. Values
    // 10.5, 4 and 4 return 18, which just reaches the tired limit in UpdateCPUTeamTactic.
    float f;
    int32_t a, b;
    std::memcpy(&f, condition + 4, 4);
    std::memcpy(&a, condition + 8, 4);
    std::memcpy(&b, condition + 12, 4);
    return static_cast<int>(f + static_cast<float>(a) + static_cast<float>(b));
}

// The career player's own change as his side's manager makes it in the second half, unless the
// career's start-match screen banned changes of him: with his year's average at his club (or, in a
// national-team match, with his national team) below 62 he comes on for the first pitch player of his
// line; from 62 to 64 he goes off past the 60th minute for the first bench player of his position.
// The {off, on} squad entries, or false when he stays where he is.
bool FindCareerHeroChange(const CTeam& team, int period, int minutes, int& off, int& on) {
    CTournament* store = CTournament::GetTournament();
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    if (!store || !career || career->m_bManualSubBanned || period != 2) return false;
    const CCalendar::MATCH_TYPE type = career->GetCurMatchType();
    const bool national = type == CCalendar::FRIENDLY || type == CCalendar::CUP;
    const BaLHeroStatistic* year = national ? career->GetYearHeroRecrodsNational(career->GetSeason())
                                            : career->GetYearHeroRecrodsClub(career->GetSeason());
    if (!year) return false;
    const int x = year->Get(BaLHeroStatistic::AVERAGE_RATING);
    int entry = -1;
    for (int e = 0; e < CTeam::SQUAD_SIZE && entry < 0; ++e) {
        int m = team.m_Squad[e].nCommitted;
        if (m < CTeam::SQUAD_SIZE && team.m_PlayerDataBase[m].m_nPlayerID == DataBaseFormat::HERO_ID) entry = e;
    }
    if (entry < 0) return false;
    const int posFlag = career->GetHero().m_nPosFlag;
    if (x < 62) {
        if (entry < CTeam::PLAYER_COUNT) return false;
        off = store->BaLFindSubHeroUpPlayerDown(posFlag, team.m_nTeamID);
        on = entry;
        // Slot 0 is refused, so the keeper does not make way for him, and the player named by the
        // finder must still be available.
        return off > 0 && off < CTeam::PLAYER_COUNT && CTeam::IsAvailable(team.m_Players[off]);
    }
    // Averages below 62 have already returned, so this covers 62 to 64. Minute 61 is the first
    // that passes.
    if (x < 65 && minutes > 60) {
        if (entry >= CTeam::PLAYER_COUNT || !CTeam::IsAvailable(team.m_Players[entry])) return false;
        off = entry;
        on = store->BaLFindSubHeroDownPlayerUp(posFlag, team.m_nTeamID);
        // Without a bench player of his position the finder names pitch slot 1: a swap of places
        // that would take nobody off, so he stays on.
        return on >= CTeam::PLAYER_COUNT && on < CTeam::SQUAD_SIZE;
    }
    return false;
}

}  // namespace

// Works in a fixed order: note who might leave, perhaps choose a new formation, build {off, on}
// pairs, apply them while changes remain, then set the mentality. With career set, the career
// player's own change is the one possible pair, but the mentality is still updated.
void CTeam::UpdateCPUTeamTactic(bool career) {
    _TeamShareStatus* ss = m_pShareStatus;
    if (!ss || !m_pDevice) return;
    int allowed = m_pDevice->m_NewMatchInfo.nSubstitutions;
    int remaining = allowed - m_nSubstitutionsMade;
    // Formations come in threes, so formation 7 belongs to group 2. The cap at 7 matches the eight
    // rows of FORMATION_CHANGE_MATRIX.
    int group = m_nFormation / 3;
    if (group > 7) group = 7;
    int lineCount[4] = {};
    for (int i = 1; i < PLAYER_COUNT; ++i)
        lineCount[m_Players[i].m_nFormationLine > 2 ? 3 : m_Players[i].m_nFormationLine]++;

    // Candidates to leave, by kind; a later player replaces an earlier one of the same kind.
    int injured = -1, tired = -1, booked = -1, bestFatigue = -1;
    for (int i = 1; i < PLAYER_COUNT; ++i) {
        int m = GetSquadMember(i);
        if (m < 0 || !IsAvailable(m_Players[i])) continue;
        int fatigue = FatigueMeasure(m_Condition[m]);
        // Random(9) yields 0 to 9, so an injury is noted nine times in ten, tiredness from 18 up
        // half the time and a single yellow card one time in ten. An injured man who misses his
        // draw can still be noted by the later tests.
        if (m_nInjury[m] && MathKV::Random(9) != 0) {
            injured = i;
        } else if (fatigue > bestFatigue && fatigue >= 18 && MathKV::Random(9) > 4) {
            tired = i;
            bestFatigue = fatigue;
        } else if (m_Cards[m].nYellowCards == 1 && MathKV::Random(9) == 0) {
            booked = i;
        }
    }

    int own = m_nGoals, other = m_pOpTeam ? m_pOpTeam->m_nGoals : 0;
    int lead = own - other;
    // The clock runs 12000 units to a minute: 732000 gives 61 and passes the test for more than 60
    // below, 731999 gives 60 and does not.
    int minutes = ss->nMatchClock / 12000;
    int tacticOff = -1, tacticOn = -1, newFormation = -1;
    if (minutes > 60 && remaining > 0 && MathKV::Random(9) > 4) {
        // Draws one of the line's players, each in slot order with chance 1/k of those left.
        auto drawFromLine = [&](int line, bool humanOnly) {
            int k = 0;
            for (int i = 1; i < PLAYER_COUNT; ++i)
                if (m_Players[i].m_nFormationLine == line && (!humanOnly || m_Players[i].m_pInput)) k++;
            for (int i = 1; i < PLAYER_COUNT && k > 0; ++i) {
                if (m_Players[i].m_nFormationLine != line || (humanOnly && !m_Players[i].m_pInput)) continue;
                // Of three players the first is drawn with chance 1/3, the second with 1/2 of the
                // remaining 2/3 and the last for certain, so each has 1/3.
                if (MathKV::Random(k - 1) == 0) return i;
                k--;
            }
            return -1;
        };
        if (lead < 0) {
            int m = MathKV::Random(1, 2);
            // A trailing side uses columns 0 and 1, and a zero falls back to the other one. In
            // group 0, m = 1 gives offset 3 and so formations 9 to 11; in group 2 both are zero
            // and nothing changes.
            int offset = FORMATION_CHANGE_MATRIX[group][m - 1];
            if (offset == 0) offset = FORMATION_CHANGE_MATRIX[group][2 - m];
            if (offset != 0) {
                newFormation = (group + offset) * 3 + MathKV::Random(2);
                tacticOff = drawFromLine(m, false);
                tacticOn = GetBestSubRolePlayer(3);
            }
        } else if (lead > 0 && lineCount[3] >= 2) {
            int m = MathKV::Random(1, 2);
            // A leading side uses columns 2 and 3 in the same way. In group 1, m = 1 gives offset
            // 4, so group 5 and formations 15 to 17.
            int offset = FORMATION_CHANGE_MATRIX[group][m + 1];
            if (offset == 0) offset = FORMATION_CHANGE_MATRIX[group][4 - m];
            if (offset != 0) {
                newFormation = (group + offset) * 3 + MathKV::Random(2);
                // As the rule stands only attackers with a human input are drawn.
                tacticOff = drawFromLine(3, true);
                tacticOn = GetBestSubRolePlayer(m);
            }
        }
    }

    int pairs[5][2];
    int n = 0;
    auto addPair = [&](int off) {
        if (off < 0 || n >= 5) return;
        int on = GetBestSubRolePlayer(m_Players[off].m_nFormationLine);
        pairs[n][0] = off, pairs[n][1] = on, n++;
    };
    if (career) {
        int off = -1, on = -1;
        if (FindCareerHeroChange(*this, ss->nPeriod, minutes, off, on)) pairs[n][0] = off, pairs[n][1] = on, n++;
    } else {
        // The order is a priority: when fewer changes remain than pairs, the injured go before the
        // tired, the booked and the tactical change.
        addPair(injured);
        addPair(tired);
        addPair(booked);
        if (tacticOff >= 0 && n < 5) {
            pairs[n][0] = tacticOff, pairs[n][1] = tacticOn, n++;
            if (newFormation >= 0 && newFormation < FORM_COUNT) {
                if (m_pDevice)
                    m_pDevice->m_NewMatchInfo.nFormation[m_nTeamIndex & 1] = static_cast<uint16_t>(newFormation);
                LoadFormationInfo(newFormation);
            }
        }
    }
    int applied = 0;
    for (int k = 0; k < n && applied < remaining; ++k) {
        int on = pairs[k][1];
        // The test for -1 must come before the entry is read. A skipped pair uses up none of the
        // remaining changes.
        if (on < 0 || m_Squad[on].bPlayed) continue;
        ChangeCPUPlayer(pairs[k][0], on);
        applied++;
    }

    int mentality;
    if (lead > 1)
        mentality = minutes > 75 ? 4 : 3;
    else if (lead == 1)
        mentality = 3;
    else if (lead == 0)
        mentality = 2;
    else if (lead == -1)
        mentality = 1;
    else
        mentality = minutes > 75 ? 0 : 1;
    int mine = m_TeamDataBase.m_nRatings[0], theirs = m_pOpTeam ? m_pOpTeam->m_TeamDataBase.m_nRatings[0] : mine;
    // A clear rating gap moves the score's choice by one step within 0 to 4. Leading by one with
    // 80 against 70 turns 3 into 4.
    if (mine > theirs + 5 && mentality < 4) mentality++;
    if (mine < theirs - 5 && mentality > 0) mentality--;
    SetTeamMentality(mentality);
}

// ---- cards, injuries, sending off ----

void CTeam::SetYellowCard(int slot) {
    int m = GetSquadMember(slot);
    if (m < 0) return;
    m_Cards[m].nYellowCards++;
    m_nYellowCards++;
    m_bLastCardRed = 0;
    // Remembered for the steps that follow: AssignCardPlayer shows this player and
    // IsPlayerNeedLeave judges him. A second yellow is recognised there from the count.
    m_nLastCardSlot = slot;
}

int CTeam::GetYellowCard(int slot) const {
    int m = GetSquadMember(slot);
    return m < 0 ? 0 : m_Cards[m].nYellowCards;
}

void CTeam::SetRedCard(int slot) {
    int m = GetSquadMember(slot);
    if (m < 0) return;
    m_Cards[m].bRedCard = 1;
    m_nRedCards++;
    m_bLastCardRed = 1;
    m_bSentOff[m] = 1;
    m_nLastCardSlot = slot;
}

int CTeam::GetRedCard(int slot) const {
    int m = GetSquadMember(slot);
    return m < 0 ? 0 : m_Cards[m].bRedCard;
}

bool CTeam::IsPlayerNeedLeave(int slot) const {
    (void)slot;
    // The answer concerns the player last carded, whatever slot is passed, so it has to be asked
    // before PunishPlayer resets m_nLastCardSlot.
    int m = GetSquadMember(m_nLastCardSlot);
    return m >= 0 && (m_Cards[m].bRedCard || m_Cards[m].nYellowCards > 1);
}

void CTeam::SetInjury(int slot) {
    int m = GetSquadMember(slot);
    if (m >= 0) m_nInjury[m] = 1;
}

int CTeam::GetInjury(int slot) const {
    int m = GetSquadMember(slot);
    return m < 0 ? 0 : m_nInjury[m];
}

void CTeam::PunishPlayer(int slot) {
    CPlayer* p = GetPlayer(slot);
    if (!p || !m_pDevice || m_pDevice->GetAIType() != AI_TYPE_NORMAL) return;
    if (IsPlayerNeedLeave(slot)) {
        if (p->m_pInput) {
            // Must run while the player still has his input, as the handle is cleared below. Input
            // 2, for example, sets the bit with value 4.
            for (int i = 0; m_pInputManager && i < m_pInputManager->GetInputCount(); ++i)
                if (m_pInputManager->GetInput(i) == p->m_pInput) m_nManualSwitchMask |= 1 << i;
        }
        p->SetInputHandle(nullptr);
        p->SetAvailable(0);
        M3DXVector3 off(0, 0, OFF_PITCH_Z);
        p->SetPosition(&off);
        p->m_Anim.vRenderPos = M3DXVector3(0, 0, OFF_PITCH_Z >> 4);
        _NewMatchInfo& info = m_pDevice->m_NewMatchInfo;
        if (info.nCareerHeroMode == CAREER_HERO_PLAYS && slot == info.nHeroCurrentSlot)
            info.nCareerHeroMode = CAREER_HERO_WATCHES;
        else
            SetupPlayerInputHandle();
    }
    // Reset after a mere booking as well, so the same card is not judged again on a later call.
    m_nLastCardSlot = -1;
    // Six players left on the pitch abandon the match, lost 0-3.
    if (GetOnPitchCount() <= 6 && m_pShareStatus && m_pShareStatus->pTeamManager) {
        // From eleven men, the fifth sending off gets here, since the player has already been made
        // unavailable above.
        m_nGoals = 0;
        if (m_pOpTeam) m_pOpTeam->m_nGoals = 3;
        m_pShareStatus->nPeriod = 2;
        m_pShareStatus->pTeamManager->SetMatchState(MATCH_STATE_PERIOD_END, this, -1, -1);
    }
}
