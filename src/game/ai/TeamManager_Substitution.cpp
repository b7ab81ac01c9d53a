// Substitutions: the queued changes of the squad table applied at the first update of a stoppage,
// then committed.
#include <cstring>
#include "Wireless/MultiPlayerManager3.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"

int CTeamManager::FindPlayerByTeamIDAndStIndex(int side, int member) const {
    if (side < 0 || side > 1 || member < 0 || member >= CTeam::SQUAD_SIZE) return -1;
    const CTeam& team = m_Team[side];
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i)
        if (team.m_Players[i].m_pDataBase == &team.m_PlayerDataBase[member]) return i;
    return -1;
}

namespace {

void MoveOffPitch(CPlayer& p) {
    p.SetAvailable(0);
    M3DXVector3 off(0, 0, CTeam::OFF_PITCH_Z);
    p.SetPosition(&off);
}

bool StandsOffPitch(const CPlayer& p) { return p.m_Status.vPos.x == 0 && p.m_Status.vPos.z == CTeam::OFF_PITCH_Z; }

// A slot keeps its place on the pitch when its member changes. When changes move a man sent off into
// another slot, the slot he left (off the pitch) is back in play: it takes the place where the slot now
// holding him stood before the changes, which goes off.
void KeepSentOffOffPitch(CTeam& team, const M3DXVector3 (&before)[CTeam::PLAYER_COUNT]) {
    for (CPlayer& back : team.m_Players) {
        if (!CTeam::IsAvailable(back) || !StandsOffPitch(back)) continue;
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            CPlayer& out = team.m_Players[i];
            if (CTeam::IsAvailable(out) || before[i].z == CTeam::OFF_PITCH_Z) continue;
            back.SetPosition(&before[i]);
            MoveOffPitch(out);
            break;
        }
    }
}

// The pitch slot of the squad member of the given player id, -1 when he is not on the pitch.
int PitchSlotOfPlayerId(const CTeam& team, int id) {
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer& p = team.m_Players[i];
        if (CTeam::IsAvailable(p) && p.m_pDataBase && p.m_pDataBase->m_nPlayerID == id) return i;
    }
    return -1;
}

// The bit of the user whose input this is, 0 for none.
int UserBit(CInputManager* inputs, const CInput* input) {
    for (int k = 0; input && inputs && k < inputs->GetInputCount(); ++k)
        if (inputs->GetInput(k) == input) return 1 << k;
    return 0;
}

// The users of the mask choose their footballers again; their own requests of this update stay for the
// team AI.
void ManualSwitch(CTeam& team, int users) {
    const int asked = team.m_nManualSwitchMask;
    team.m_nManualSwitchMask = users;
    team.SetupPlayerInputHandle_Manuel();
    team.m_nManualSwitchMask = asked;
}

}  // namespace

int CTeamManager::CareerUserSide() {
    CTournament* store = CTournament::GetTournament();
    if (!store || !store->IsInTournament() || store->GetCurTourType() != CL_BECOME_LEGEND) return -1;
    IMatchRuler* ruler = CTournament::GetCurTournament();
    return ruler && !ruler->IsHomeTeam() ? 1 : 0;
}

void CTeamManager::FollowCareerHero(CTeam& team) {
    if (!m_pDevice || team.m_nTeamIndex != CareerUserSide()) return;
    _NewMatchInfo& info = m_pDevice->m_NewMatchInfo;
    if (info.nCareerHeroMode == CAREER_HERO_NONE) return;
    const int slot = PitchSlotOfPlayerId(team, DataBaseFormat::HERO_ID);
    CInput* input = m_pInputManager ? m_pInputManager->GetInput(0) : nullptr;
    if (info.nCareerHeroMode == CAREER_HERO_PLAYS && slot < 0) {
        // He went off: the match is the computer's from here, at its normal speed.
        info.nCareerHeroMode = CAREER_HERO_WATCHES;
        info.nHeroCurrentSlot = 0xFFFF;
        if (m_pAIManager) m_pAIManager->m_nCvCIndex = 0;
        for (CPlayer& p : team.m_Players)
            if (input && p.m_pInput == input) p.SetInputHandle(nullptr);
        return;
    }
    if (info.nCareerHeroMode == CAREER_HERO_WATCHES && slot >= 0) {
        info.nCareerHeroMode = CAREER_HERO_PLAYS;
        if (CBecomeLegend* career = CTournament::GetBecomeLegend())
            career->CountHeroMatch(info.nTeamID[0], info.nTeamID[1]);
    }
    if (info.nCareerHeroMode != CAREER_HERO_PLAYS || slot < 0) return;
    // The user's input stays with him wherever the changes put him.
    info.nHeroCurrentSlot = static_cast<uint16_t>(slot);
    for (CPlayer& p : team.m_Players)
        if (input && p.m_pInput == input && &p != &team.m_Players[slot]) p.SetInputHandle(nullptr);
    if (input && team.m_Players[slot].m_pInput != input) team.m_Players[slot].SetInputHandle(input);
}

void CTeamManager::DoSubstitution() {
    _TeamShareStatus& ss = m_ShareStatus;
    ss.nSubstitutionAnnounce = 0;
    ss.nSubstitutionSides = 0;
    for (int side = 0; side < 2; ++side) {
        CTeam& team = m_Team[side];
        bool changed = false;
        M3DXVector3 before[CTeam::PLAYER_COUNT];
        const _PlayerDataBase* member[CTeam::PLAYER_COUNT];
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            before[i] = team.m_Players[i].m_Status.vPos;
            member[i] = team.m_Players[i].m_pDataBase;
        }
        for (int e = 0; e < CTeam::SQUAD_SIZE; ++e) {
            int committed = team.m_Squad[e].nCommitted, pending = team.m_Squad[e].nPending;
            if (committed == pending) continue;
            bool onPitch = e < CTeam::PLAYER_COUNT;
            bool sentOff = team.IsMemberSentOff(committed) || team.IsMemberSentOff(pending);
            if (sentOff) {
                // The entry holding the other member of the change: the one the sent-off member would move
                // to, or the one the incoming sent-off member comes from. Through a chain of changes (the
                // starting line-up's) those differ, and following the incoming one would bring the slot
                // of a player just sent off back into play.
                const bool leaving = team.IsMemberSentOff(committed);
                int l = -1;
                for (int k = 0; k < CTeam::SQUAD_SIZE && l < 0; ++k)
                    if (k != e &&
                        (leaving ? team.m_Squad[k].nPending == committed : team.m_Squad[k].nCommitted == pending))
                        l = k;
                bool sameSide = l >= 0 && (l < CTeam::PLAYER_COUNT) == onPitch;
                if (!sameSide) {
                    team.m_Squad[e].nPending = static_cast<uint8_t>(committed);
                    if (l >= 0) team.m_Squad[l].nPending = team.m_Squad[l].nCommitted;
                    continue;
                }
            }
            changed = true;
            if (onPitch) {
                int b = FindPlayerByTeamIDAndStIndex(side, pending);
                CPlayer& p = team.m_Players[e];
                p.SetAvailable(1);
                team.LoadOnePlayerData(e, pending);
                if (team.IsMemberSentOff(pending)) MoveOffPitch(p);
                if (b < 0) {
                    ss.nSubstitutionAnnounce = 1;
                } else if (b != e) {
                    team.LoadOnePlayerData(b, committed);
                    team.m_Players[b].SetAvailable(team.IsMemberSentOff(committed) ? 0 : 1);
                }
            } else {
                int slot = FindPlayerByTeamIDAndStIndex(side, committed);
                if (slot >= 0) team.LoadOnePlayerData(slot, committed);
                ss.nSubstitutionAnnounce = 1;
            }
        }
        if (!changed) continue;
        KeepSentOffOffPitch(team, before);
        FollowCareerHero(team);
        ss.nSubstitutionMade = 1;
        ss.nSubstitutionSides |= 1 << side;
        // A user whose footballer was changed chooses again by the manual rules; a career match has its
        // own (above).
        if (m_pDevice && m_pDevice->m_NewMatchInfo.nCareerHeroMode != CAREER_HERO_NONE) continue;
        int changedUsers = 0;
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            CPlayer& p = team.m_Players[i];
            if (!p.m_pInput || p.m_pDataBase == member[i]) continue;
            changedUsers |= UserBit(m_pInputManager, p.m_pInput);
            if (!CTeam::IsAvailable(p)) p.SetInputHandle(nullptr);
        }
        if (!changedUsers) continue;
        ManualSwitch(team, changedUsers);
        // A host's change reaches the other device's users too: they choose again as well.
        CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
        if (mp && mp->m_bIsHost) {
            CTeam& other = m_Team[1 - side];
            int otherUsers = 0;
            for (const CPlayer& p : other.m_Players) otherUsers |= UserBit(m_pInputManager, p.m_pInput);
            if (otherUsers) ManualSwitch(other, otherUsers);
        }
    }
}

void CTeamManager::RealDoSubstitution() {
    std::memset(m_SubstitutionLog, 0, sizeof m_SubstitutionLog);
    for (int side = 0; side < 2; ++side) {
        CTeam& team = m_Team[side];
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            m_SubstitutionLog[side][i][0] = team.m_Squad[i].nCommitted;
            m_SubstitutionLog[side][i][1] = team.m_Squad[i].nPending;
            if (team.m_Squad[i].nCommitted == team.m_Squad[i].nPending) continue;
            // The member who left the pitch has played; mark the bench entry that now holds him.
            for (int e = CTeam::PLAYER_COUNT; e < CTeam::SQUAD_SIZE; ++e)
                if (team.m_Squad[e].nPending == team.m_Squad[i].nCommitted) team.m_Squad[e].bPlayed = 1;
        }
        for (_SquadEntry& e : team.m_Squad) e.nCommitted = e.nPending;
    }
    if (m_pInputManager) m_pInputManager->RecountInputs();
    m_ShareStatus.nSubstitutionMade = 0;
}

void CTeamManager::FieldStartingElevens() {
    // A side whose automatic line-up is still asked for (NewMatch chose the computer's) chooses it now.
    for (CTeam& team : m_Team)
        if (m_pDevice && m_pDevice->m_NewMatchInfo.bAutoLineUp[team.m_nTeamIndex & 1]) team.SetStartingLineUp();
    DoSubstitution();
    RealDoSubstitution();
    std::memset(m_SubstitutionLog, 0, sizeof m_SubstitutionLog);
    for (CTeam& team : m_Team) {
        team.m_nSubstitutionsMade = 0;
        // Nobody has played yet: a starter the line-up left on the bench may still come on.
        for (_SquadEntry& e : team.m_Squad) e.bPlayed = 0;
    }
    m_ShareStatus.nSubstitutionAnnounce = 0;
    m_ShareStatus.nSubstitutionSides = 0;
    m_ShareStatus.nSubstitutionMade = 0;
}

bool CTeamManager::FindLoggedSubstitution(int n, LoggedSubstitution& found) const {
    int count = 0;
    for (int side = 0; side < 2; ++side) {
        const CTeam& team = m_Team[side];
        int squad = team.m_TeamDataBase.m_nSquadCount;
        squad = squad > CTeam::SQUAD_SIZE ? static_cast<int>(CTeam::SQUAD_SIZE) : squad;
        for (int k = 0; k < CTeam::PLAYER_COUNT; ++k) {
            const int left = m_SubstitutionLog[side][k][0];
            if (left == m_SubstitutionLog[side][k][1]) continue;
            int j = CTeam::PLAYER_COUNT;
            while (j < squad && team.m_Squad[j].nCommitted != left) ++j;
            if (j >= squad || ++count != n) continue;
            found = {side, k, j};
            return true;
        }
    }
    return false;
}

int CTeamManager::CountLoggedSubstitutions() const {
    LoggedSubstitution s;
    int count = 0;
    while (FindLoggedSubstitution(count + 1, s)) ++count;
    return count;
}

void CTeamManager::EndSubstitutionAnnouncement() {
    // The banner shows nothing for the stoppage's first 120 updates, then each substitution for 60 and
    // ends the announcement as it draws; the update ends it here at the same update, for a match
    // whose display is not drawn (the runner, the display switched off).
    _TeamShareStatus& ss = m_ShareStatus;
    if (ss.nSubstitutionAnnounce && ss.nMatchStateUpdates / BANNER_UPDATES - 1 > CountLoggedSubstitutions())
        ss.nSubstitutionAnnounce = 0;
}
