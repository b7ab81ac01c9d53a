// Replay images: the highlights of a match kept in six slots (goals first, then the others), the
// image of a replay filled from the ring and the match and applied back, and the check every image
// read from outside passes before it is applied.
#include <cstring>
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/TeamManager.h"
#include "osp/Log.h"

void CAnimationManager::ResetHighlights() {
    // An index of -1 means that no highlight is shown. The images keep their old content; with
    // both counts at zero their slots are simply free again.
    m_nHighlightIndex = -1;
    m_nGoalHighlights = m_nOtherHighlights = 0;
    m_bLiveBackedUp = 0;
}

void CAnimationManager::CopyReplayName(const char* name, char* out) {
    std::memset(out, 0, REPLAY_NAME_SIZE);
    // The field keeps its terminator: a longer name is cut to 15 characters.
    if (name) std::memcpy(out, name, strnlen(name, REPLAY_NAME_SIZE - 1));
}

void CAnimationManager::SavePlayerName(int playerId, char* out) {
    if (!out) return;
    // The id 0xFFFF stands for no player and gives an empty name.
    CopyReplayName(playerId == 0xFFFF ? nullptr : CDataBase::GetPlayerName(uint16_t(playerId)), out);
}

// Picks the slot for a new highlight. Goals fill slots 0 to g - 1, the others follow up to g + o -
// 1, and the rest are free; each group runs from oldest to newest. Only the pointers are moved, so
// no image is copied and none may be dropped or appear twice.
void CAnimationManager::SaveReplayInfo(int kind) {
    const bool goal = kind == MATCH_STATE_KICKOFF_GOAL;
    int& g = m_nGoalHighlights;
    int& o = m_nOtherHighlights;
    _ReplayInHalfMatch** p = m_pHighlight;
    int slot;
    if (goal && g == HIGHLIGHT_SLOTS) {
        // Six goals already: the oldest goal's image goes to the end and is filled anew.
        _ReplayInHalfMatch* oldest = p[0];
        for (int i = 0; i < HIGHLIGHT_SLOTS - 1; ++i) p[i] = p[i + 1];
        slot = HIGHLIGHT_SLOTS - 1;
        p[slot] = oldest;
    } else if (goal && g + o < HIGHLIGHT_SLOTS) {
        // The first free image is moved in behind the goals and the others shift up by one. With g
        // = 2 and o = 3, the image from slot 5 lands in slot 2, the others take slots 3 to 5, and
        // g becomes 3.
        _ReplayInHalfMatch* free = p[g + o];
        for (int i = g + o; i > g; --i) p[i] = p[i - 1];
        slot = g++;
        p[slot] = free;
    } else if (goal) {
        // All slots are taken but not all by goals, so the oldest other highlight gives way. With
        // g = 4 and o = 2, slot 4 becomes the fifth goal and one other remains.
        slot = g++;
        o--;
    } else if (g == HIGHLIGHT_SLOTS) {
        // A full set of goals is never displaced by another kind of highlight.
        return;
    } else if (g + o < HIGHLIGHT_SLOTS) {
        slot = g + o++;
    } else {
        // Goals stay put and only the others rotate: with g = 4 and o = 2, the image in slot 4
        // moves to slot 5 and is overwritten there.
        _ReplayInHalfMatch* oldest = p[g];
        for (int i = g; i < HIGHLIGHT_SLOTS - 1; ++i) p[i] = p[i + 1];
        slot = HIGHLIGHT_SLOTS - 1;
        p[slot] = oldest;
    }
    // Remembered first, so that the image takes its own clock and names.
    m_nHighlightIndex = slot;
    SaveReplayInfo(p[slot], goal);
}

void CAnimationManager::FillReplaySquad(int side, _ReplaySquadBlock* block) const {
    // Cleared before the early return, so an invalid side or a missing team manager leaves an
    // empty block.
    std::memset(block, 0, sizeof *block);
    if (!m_pTeamManager || side < 0 || side > 1) return;
    const CTeam& team = m_pTeamManager->m_Team[side];
    const _NewMatchInfo* info = m_pDevice ? &m_pDevice->m_NewMatchInfo : nullptr;
    block->nTeamID = info ? info->nTeamID[side] : uint16_t(team.m_nTeamID);
    block->nKitVariant = uint8_t(GetTeamKitVariant(side));
    block->nKeeperKit = uint8_t(GetKeeperKit(side));
    block->nFormation = uint8_t(team.m_nFormation);
    block->nMentality = uint8_t(team.GetTeamMentality());
    const int count = team.m_TeamDataBase.m_nSquadCount;
    // The count is limited to the entries the block holds, since the loop below always writes
    // SQUAD_SIZE of them.
    block->nMembers = uint8_t(count < CTeam::SQUAD_SIZE ? count : CTeam::SQUAD_SIZE);
    for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) {
        const _SquadEntry& e = team.m_Squad[i];
        block->Squad[i][0] = e.bPlayed, block->Squad[i][1] = e.nCommitted, block->Squad[i][2] = e.nPending;
        const _PlayerDataBase& r = team.m_PlayerDataBase[i];
        _ReplaySquadMember& m = block->Member[i];
        m.nPlayerID = r.m_nPlayerID, m.nTeam = r.m_nTeam;
        m.nFlags = uint8_t((team.m_bSentOff[i] ? REPLAY_MEMBER_SENT_OFF : 0) |
                           (team.m_nInjury[i] ? REPLAY_MEMBER_INJURED : 0));
        std::memcpy(m.szName, r.m_szName, sizeof m.szName);
        // The copy may fill the whole field, so the last byte is forced to a terminator. The short
        // name is treated the same way.
        m.szName[sizeof m.szName - 1] = 0;
        std::memcpy(m.szShort, r.m_szShort, sizeof m.szShort);
        m.szShort[sizeof m.szShort - 1] = 0;
        std::memcpy(m.nAbilities, r.m_nAbilities, sizeof m.nAbilities);
        m.nFoot = r.m_nValue1, m.nValue2 = r.m_nValue2;
        std::memcpy(m.nSkills, r.m_nSkills, sizeof m.nSkills);
        m.nFlag = r.m_nFlag, m.nPosFlags = r.m_nPosFlags;
    }
}

void CAnimationManager::ApplyReplaySquad(int side, const _ReplaySquadBlock& block) {
    if (!m_pTeamManager || side < 0 || side > 1) return;
    CTeam& team = m_pTeamManager->m_Team[side];
    for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) {
        _SquadEntry& e = team.m_Squad[i];
        e.bPlayed = block.Squad[i][0], e.nCommitted = block.Squad[i][1], e.nPending = block.Squad[i][2];
        const _ReplaySquadMember& m = block.Member[i];
        _PlayerDataBase& r = team.m_PlayerDataBase[i];
        // Reset first, so that fields the image does not carry get their defaults instead of
        // values from the player who held this entry before.
        r = _PlayerDataBase();
        r.m_nPlayerID = m.nPlayerID, r.m_nTeam = m.nTeam;
        std::memcpy(r.m_szName, m.szName, sizeof r.m_szName);
        std::memcpy(r.m_szShort, m.szShort, sizeof r.m_szShort);
        std::memcpy(r.m_nAbilities, m.nAbilities, sizeof r.m_nAbilities);
        r.m_nValue1 = m.nFoot, r.m_nValue2 = m.nValue2;
        std::memcpy(r.m_nSkills, m.nSkills, sizeof r.m_nSkills);
        r.m_nFlag = m.nFlag, r.m_nPosFlags = m.nPosFlags;
        team.m_bSentOff[i] = (m.nFlags & REPLAY_MEMBER_SENT_OFF) ? 1 : 0;
    }
    team.m_TeamDataBase.m_nSquadCount = block.nMembers;
    // Called last, when the entries, the records and the squad count are all in place.
    team.UpdatePlayerStatisticBySubstitutions();
}

void CAnimationManager::SaveReplayInfo(_ReplayInHalfMatch* image, bool isGoal) {
    if (!image) return;
    std::memset(image, 0, sizeof *image);
    if (m_pDevice) image->MatchInfo = m_pDevice->m_NewMatchInfo;
    const _TeamShareStatus* ss = m_pTeamManager ? &m_pTeamManager->m_ShareStatus : nullptr;
    image->nClock = ss ? ss->nMatchClock : 0;
    if (m_pTeamManager)
        for (int side = 0; side < 2; ++side) {
            const CTeam& team = m_pTeamManager->m_Team[side];
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
                const _PlayerDataBase* r = team.GetPlayer(i)->m_pDataBase;
                // Three bytes per player: the id's low byte, its high byte and the team. Id 0x1234
                // is stored as 0x34, 0x12; a player without a record gives three zeros.
                uint8_t* at = &image->LineUp[side][i * 3];
                at[0] = r ? uint8_t(r->m_nPlayerID) : 0, at[1] = r ? uint8_t(r->m_nPlayerID >> 8) : 0;
                at[2] = r ? r->m_nTeam : 0;
            }
            image->nGoals[side] = int16_t(team.m_nGoals);
        }
    // A goal's kick-off is taken by the side that conceded: the goal is the latest of the other side.
    const CTeam* scoring = ss && ss->pSetPieceSide ? ss->pSetPieceSide->m_pOpTeam : nullptr;
    if (isGoal && scoring && scoring->m_nGoalRecords > 0) {
        const _TeamGoalRecord& g = scoring->m_GoalRecord[scoring->m_nGoalRecords - 1];
        image->nClock = g.nClock;
        SavePlayerName(g.nScorerID, image->szName[0]);
        SavePlayerName(g.nAssistID, image->szName[1]);
    }
    // When another highlight is on show, its clock and names replace those of the match, since the
    // ring copied below is then that highlight's. This must come after the goal's own values to
    // win over them.
    const _ReplayInHalfMatch* shown = ShownHighlight();
    if (shown && shown != image) {
        image->nClock = shown->nClock;
        std::memcpy(image->szName, shown->szName, sizeof image->szName);
    }
    image->Ring = *m_pRing;
    for (int side = 0; side < 2; ++side) FillReplaySquad(side, &image->Squad[side]);
}

const _ReplayInHalfMatch* CAnimationManager::ShownHighlight() const {
    const int i = m_nHighlightIndex;
    return i >= 0 && i < HIGHLIGHT_SLOTS ? m_pHighlight[i] : nullptr;
}

// Returns null for an acceptable image, otherwise the text of the fault. The length limits are
// half the period, the same value ShowRecordedPlayer uses for the clock.
const char* CAnimationManager::CheckReplayImage(const _ReplayInHalfMatch& image) const {
    ReplayImageLimits limits;
    int lengths[ACTION_COUNT];
    for (int a = 0; a < ACTION_COUNT; ++a) lengths[a] = m_AnimationSetInfo[a].nPeriod / 2;
    // Before the sets are loaded (a tool, a test without content) only the clock's range is known.
    if (m_pAnimController) limits.pSetLength = lengths;
    return ReplayImageFault(image, limits);
}

bool CAnimationManager::ApplaySavedReplay(const _ReplayInHalfMatch* image) {
    if (!image) return false;
    // The check comes before the first write, so a refused image leaves the match, the ring and
    // the squads as they were.
    if (const char* fault = CheckReplayImage(*image)) {
        AppLogException("[AnimationManager] replay image refused: %s", fault);
        return false;
    }
    if (m_pTeamManager) {
        m_pTeamManager->m_ShareStatus.nMatchClock = image->nClock;
        for (int side = 0; side < 2; ++side) m_pTeamManager->m_Team[side].m_nGoals = image->nGoals[side];
    }
    *m_pRing = image->Ring;
    m_pRing->nSteps = 0;
    // Starts at the oldest frame, whatever cursor the image was saved with. Adding one ring length
    // is enough as long as nWrite is not negative and nCount is at most that length.
    m_pRing->nCursor = (m_pRing->nWrite - m_pRing->nCount + REPLAY_RING_FRAMES) % REPLAY_RING_FRAMES;
    if (m_pDevice) {
        m_pDevice->m_NewMatchInfo.nUnset0 = image->MatchInfo.nUnset0;
        m_pDevice->m_NewMatchInfo.nUnset1 = image->MatchInfo.nUnset1;
    }
    // A replay read from the file brings the squads the teams were loaded without.
    CGame* game = m_pAIManager ? m_pAIManager->m_pGame : nullptr;
    if (game && game->m_bWatchingSavedReplay)
        for (int side = 0; side < 2; ++side) ApplyReplaySquad(side, image->Squad[side]);
    // Before the loading's kit step there are no kits yet: that step builds them from these settings.
    if (m_nLoadStep > KIT_LOAD_STEP) BuildPlayerTexture();
    return true;
}

// ---- the highlights at half time and full time ----

void CAnimationManager::StartReplayInHalfMatch() {
    // Must be cleared before the save: with a highlight still marked as shown, the live image
    // would take that highlight's clock and names.
    m_nHighlightIndex = -1;
    SaveReplayInfo(m_pLiveImage.get(), false);
}

bool CAnimationManager::SwitchToNextReplay(bool) {
    ClearReplayKeys();
    m_OffsidePause = {0, 0};
    // From -1 the first call gives slot 0. With three highlights the calls show 0, 1, 2 and then 0
    // again.
    m_nHighlightIndex++;
    const int count = m_nGoalHighlights + m_nOtherHighlights;
    if (count == 0) {
        BuildPlayerTexture();
        m_nHighlightIndex = -1;
        return false;
    }
    m_nHighlightIndex %= count;
    // Applying a highlight overwrites the ring, the goals and the squads, so the live ones are
    // copied once before the first. The flag prevents a second copy when the index returns to 0,
    // as the ring then holds a highlight. The clock is not refreshed here; it is the one
    // StartReplayInHalfMatch stored.
    if (m_nHighlightIndex == 0 && !m_bLiveBackedUp) {
        _ReplayInHalfMatch& live = *m_pLiveImage;
        live.Ring = *m_pRing;
        if (m_pTeamManager)
            for (int side = 0; side < 2; ++side) live.nGoals[side] = int16_t(m_pTeamManager->m_Team[side].m_nGoals);
        for (int side = 0; side < 2; ++side) FillReplaySquad(side, &live.Squad[side]);
        m_bLiveBackedUp = 1;
    }
    ApplaySavedReplay(m_pHighlight[m_nHighlightIndex]);
    return true;
}

void CAnimationManager::EndReplayInHalfMatch() {
    // If no highlight was shown yet, this call is what brings the live copy up to date before it
    // is applied. Otherwise it shows one more highlight, which the live image replaces at once.
    SwitchToNextReplay(false);
    ApplaySavedReplay(m_pLiveImage.get());
    m_bLiveBackedUp = 0;
    m_nHighlightIndex = -1;
}
