/*
 * Sets up a match from the new-match settings and then runs the AI and movement of one update at a
 * time. The settings record m_NewMatchInfo is the shared state: it is reset to defaults here, and
 * NewMatch turns it into clock, squad, ball and match state. During that set-up the record is also
 * written to, because lessons, a career, a competition or the tutorial override parts of it. The
 * order inside NewMatch matters, since later steps read what earlier ones stored. After that,
 * UpdateAI drives a full update, while UpdateAIForClient covers just the referee and the players'
 * fatigue.
 */
#include "game/ai/Device.h"
#include <cstdio>
#include <cstring>
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_TeamDataBase.h"
#include "game/ai/FootBall.h"
#include "game/ai/InputManager.h"
#include "game/ai/PlayerShove.h"
#include "game/ai/TeamManager.h"
#include "osp/Log.h"
#include "system/MathKV.h"
#include "system/MemoryStream.h"

CDevice::CDevice() {
    std::memset(m_FormationInfo, 0, sizeof(m_FormationInfo));
    LoadFormationInfo();
    InitializeNewMatchInfo(nullptr);
    m_bGuest = 0;
}

// Resets the caller's record, or the device's own when info is null. The shoot-out option in the
// team manager is cleared in both cases.
void CDevice::InitializeNewMatchInfo(_NewMatchInfo* info) {
    _NewMatchInfo& m = info ? *info : m_NewMatchInfo;
    std::memset(&m, 0, sizeof(m));
    // Integer division turns the draw into whole steps: a draw of 7400 gives 5 + 7 = 12.
    m.nRefereeLeniency = static_cast<uint16_t>(5 + MathKV::Random(0, 10000) / 1000);
    m.nAIType = AI_TYPE_NO_TEAM_AI;
    m.nUnset0 = m.nUnset1 = -1;
    m.nSubstitutions = 3;
    m.nTeamID[1] = 1;
    m.nKit[1] = 1;
    m.nMentality[0] = m.nMentality[1] = 2;
    // Each slot starts out naming the member of its own number, so LoadSquad keeps the squad in
    // its plain order unless the settings change it.
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 26; ++i) m.Squad[side][i] = {2, static_cast<uint8_t>(i)};
    }
    if (m_pTeamManager) m_pTeamManager->m_ShareStatus.bShootOutOption = 0;
}

// Clears the tables before checking the input, so a refused buffer leaves zeros and
// m_bFormationLoaded false. LoadFormationInfo relies on this and passes null just to clear. Longer
// data is accepted.
bool CDevice::ParseFormationInfo(const uint8_t* data, int length) {
    std::memset(m_FormationInfo, 0, sizeof(m_FormationInfo));
    std::memset(m_nRowGridLine, 0, sizeof(m_nRowGridLine));
    std::memset(m_nColumnGridLine, 0, sizeof(m_nColumnGridLine));
    m_bFormationLoaded = false;
    if (!data || length < FORM_FILE_SIZE) return false;
    m_nFormKeptByte[0] = data[2];
    m_nFormKeptByte[1] = data[3];
    for (int i = 0; i < FORM_GRID_LINES; ++i) {
        // Both tables hold little-endian signed 16-bit values, rows from byte 4 and columns from
        // byte 12. Bytes 0x9C 0xFF make 0xFF9C, which the cast turns into -100.
        m_nRowGridLine[i] = static_cast<int16_t>(data[4 + 2 * i] | (data[5 + 2 * i] << 8));
        m_nColumnGridLine[i] = static_cast<int16_t>(data[12 + 2 * i] | (data[13 + 2 * i] << 8));
    }
    // A raw copy, so the layout of _TeamFormationInfo must match the file byte for byte.
    std::memcpy(m_FormationInfo, data + FORM_HEADER_SIZE, sizeof(m_FormationInfo));
    m_bFormationLoaded = true;
    return true;
}

bool CDevice::LoadFormationInfo() {
    CMemoryStream* stream = new CMemoryStream("form.bin");
    int length = stream->GetLength();
    // Parsing copies what it needs out of the stream's buffer, so it has to happen before the
    // stream is closed and deleted.
    bool ok = length >= FORM_FILE_SIZE && stream->GetBuffer() && ParseFormationInfo(stream->GetBuffer(), length);
    stream->Close();
    delete stream;
    if (!ok) {
        // The check above can stop before the parser runs, so the tables are cleared here
        // explicitly.
        ParseFormationInfo(nullptr, 0);
        AppLogException("form.bin: missing or short (%d of %d bytes); no formations", length, FORM_FILE_SIZE);
    }
    return ok;
}

// Null for an index outside 0 to FORM_COUNT - 1. After a failed load a valid index still gives a
// record, but one filled with zeros.
const _TeamFormationInfo* CDevice::GetTeamFormationInfo(int formation) const {
    return formation >= 0 && formation < FORM_COUNT ? &m_FormationInfo[formation] : nullptr;
}

namespace {
// Match-clock units per update, by the match's time type.
const int kClockStep[5] = {120, 60, 40, 30, 300};
}  // namespace

void CDevice::NewMatch(int type, int guest) {
    if (m_pGame) m_pGame->ReportLobbyMatchStart();
    _NewMatchInfo& m = m_NewMatchInfo;
    CTeamManager* tm = m_pTeamManager;
    // The caller's type is kept because InitTrainingState may return another one, and SetUpTeams
    // and SetStartingState still need to know what was asked for.
    int requested = type;
    type = InitTrainingState(type);
    m.nAIType = static_cast<uint8_t>(type);
    if (tm && (type == AI_TYPE_NORMAL || type == AI_TYPE_TRAINING)) tm->ClearAll();
    m_bGuest = guest;
    if (type != AI_TYPE_NORMAL) UseLessonSettings();
    // Time type 1 gives a step of 60; a type of 5 or more gives 30. In a competition SetUpTeams
    // replaces this with the step for the ruler's time type.
    m_nClockStep = m.nTimeType < 5 ? kClockStep[m.nTimeType] : 30;
    CTournament* competition = CTournament::GetTournament();
    // A null ruler means the match is not part of a competition, and the steps below branch on
    // that.
    IMatchRuler* ruler = competition && competition->IsInTournament() ? CTournament::GetCurTournament() : nullptr;
    SetCareerHeroMode(ruler);
    if (m_pAIManager) m_pAIManager->m_nCvCIndex = 0;

    if (m_pFootBall) {
        m_pFootBall->ResetStatus();
        m_pFootBall->PutDownFootball(0, 0);
    }
    bool playback = m_pGame && m_pGame->m_bWatchingSavedReplay;
    if (tm) SetUpTeams(ruler, requested, guest, playback);
    if (m_pAIManager) {
        m_pAIManager->SetPaused(0, 0);
        if (m_pAIManager->m_bInReplay) {
            m_pAIManager->m_bInReplay = 0;
            if (m_pAnimationManager) m_pAnimationManager->EndReplay();
        }
    }
    if (tm)
        for (CTeam& team : tm->m_Team)
            for (int k = 0; k < AI_POOL_COUNT; ++k) team.GetPool(k)->Clean();
    // Runs after SetCareerHeroMode because it reads the hero mode. It may change the type, so the
    // starting state is chosen from its result.
    type = StartTutorialIfDue(type, guest, playback);
    if (tm) SetStartingState(type, requested);
}

// Replaces the chosen difficulty, weather, time of day and line-up options for every type but the
// normal match. The formations come from the teams' database records and stay as set when there is
// no database.
void CDevice::UseLessonSettings() {
    _NewMatchInfo& m = m_NewMatchInfo;
    m.nDifficulty = 4;
    m.nWeather = 0;
    m.nDayNight = 0;
    m.bAutoLineUp[0] = m.bAutoLineUp[1] = 0;
    if (!CDataBase::GetCurrentDataBase()) return;
    for (int side = 0; side < 2; ++side) {
        _TeamDataBase team = {};
        CDataBase::LoadTeamInfo(m.nTeamID[side], &team);
        m.nFormation[side] = team.m_nFormation;
    }
}

void CDevice::SetCareerHeroMode(IMatchRuler* ruler) {
    // The career player of a single-player career plays when his side has selected him; else the match
    // is the computer's, as is every match the runner watches.
    _NewMatchInfo& m = m_NewMatchInfo;
    m.nCareerHeroMode = CAREER_HERO_NONE;
    // Watching takes precedence over a career, so a watched match is not counted for the hero.
    if (m_bWatchMatch) {
        m.nCareerHeroMode = CAREER_HERO_WATCHES;
        m.nHeroSlot = 0;
        m.nHeroCurrentSlot = 0xFFFF;
    } else if (CBecomeLegend* career = ruler ? CTournament::GetBecomeLegend() : nullptr) {
        int slot = 0;
        bool selected = career->IsHeroSelected(slot);
        m.nCareerHeroMode = selected ? CAREER_HERO_PLAYS : CAREER_HERO_WATCHES;
        m.nHeroSlot = static_cast<int16_t>(slot);
        // The hero's slot is stored above even when he is not selected; 0xFFFF here marks that he
        // holds no current slot.
        m.nHeroCurrentSlot = selected ? static_cast<uint16_t>(slot) : 0xFFFF;
        if (selected) career->CountHeroMatch(m.nTeamID[0], m.nTeamID[1]);
    }
}

void CDevice::SetUpTeams(IMatchRuler* ruler, int requested, int guest, bool playback) {
    _NewMatchInfo& m = m_NewMatchInfo;
    CTeamManager* tm = m_pTeamManager;
    tm->m_Team[0].m_nAttackDirection = 1;
    tm->m_Team[1].m_nAttackDirection = -1;
    for (int side = 0; side < 2; ++side)
        if (!playback) tm->m_Team[side].LoadFormationInfo(m.nFormation[side]);
    if (ruler) {
        // A competition sets the match's type, difficulty and length itself.
        m.nMatchType = static_cast<uint8_t>(ruler->GetMatchType());
        m.nDifficulty = static_cast<uint8_t>(ruler->GetDifficult());
        int timeType = ruler->GetTimeType();
        // A time type outside 0 to 4 becomes 0, which keeps the table index in range and gives a
        // step of 120.
        m.nTimeType = static_cast<uint8_t>(timeType >= 0 && timeType < 5 ? timeType : 0);
        m_nClockStep = kClockStep[m.nTimeType];
    }
    // Squads are loaded before availability and the starting line-up are worked out. Loading also
    // detaches the players' inputs, and the inputs are recounted afterwards.
    for (int side = 0; side < 2; ++side) LoadSquad(side, playback);
    for (CTeam& team : tm->m_Team) team.SetupPlayersAvailableStatus(requested, guest);
    if (m_pInputManager) m_pInputManager->RecountInputs();
    // The computer manages side 1, or side 0 when the user plays away in a competition.
    tm->m_Team[ruler && !ruler->IsHomeTeam() ? 0 : 1].SetStartingLineUp();
    tm->m_ShareStatus.nCommentNo = COMMENT_NONE;
    for (CTeam& team : tm->m_Team) team.ResetMatchStatistics();
    if (!playback)
        for (CTeam& team : tm->m_Team)
            for (CPlayer& p : team.m_Players) p.ApplyPlayerStatistics();
    tm->EnableReferee(0);
}

void CDevice::LoadSquad(int side, bool playback) {
    // The squad table, cards, injuries and pre-match condition come with the settings.
    const _NewMatchInfo& m = m_NewMatchInfo;
    CTeam& team = m_pTeamManager->m_Team[side];
    team.m_nSubstitutionsMade = 0;
    for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) {
        // A member number beyond the squad falls back to the slot's own: 200 in slot 3 becomes 3.
        uint8_t member = m.Squad[side][i].nMember < CTeam::SQUAD_SIZE ? m.Squad[side][i].nMember : i;
        team.m_Squad[i] = {0, member, member};
        team.m_Cards[i].nYellowCards = m.Discipline[side][i].nYellowCards;
        team.m_Cards[i].bRedCard = m.Discipline[side][i].bRedCard;
        team.m_nInjury[i] = m.nInjury[side][i];
        team.m_bSentOff[i] = 0;
    }
    team.LoadTeamAndPlayerStatisticInfo(m.nTeamID[side]);
    // A saved replay keeps the condition values and player inputs it already has.
    if (playback) return;
    for (int i = 0; i < CTeam::SQUAD_SIZE; ++i)
        team.m_Condition[i][0] = static_cast<uint8_t>(team.GetNewMatchFatigueStateByPlayerIndexInDB(i));
    for (CPlayer& p : team.m_Players) p.m_pInput = nullptr;
}

int CDevice::StartTutorialIfDue(int type, int guest, bool playback) {
    // The first match of a new player is the first-run tutorial.
    _NewMatchInfo& m = m_NewMatchInfo;
    CTournament* store = CTournament::GetTournament();
    // Needs a setting above 0, so -1 (not chosen yet) does not start the tutorial. Replays,
    // competitions, multiplayer and hero or watched matches are excluded too.
    m.bTutorial = store && store->GetSetting(SaveFileLayout::SETTING_TUTORIAL) > 0 && !playback &&
                          !store->IsInTournament() && type == AI_TYPE_NORMAL &&
                          !(m_pGame && m_pGame->m_pMultiPlayerManager) && m.nCareerHeroMode == CAREER_HERO_NONE
                      ? 1
                      : 0;
    if (!m.bTutorial) return type;
    type = InitTrainingState(AI_TYPE_BASIC_LESSONS);
    m.nAIType = static_cast<uint8_t>(type);
    if (m_pGame) m_pGame->m_nTrainingLesson = AI_TYPE_BASIC_LESSONS;
    // SetUpTeams worked out availability for the normal type, so side 1 is done again for the
    // lesson type.
    if (m_pTeamManager) m_pTeamManager->m_Team[1].SetupPlayersAvailableStatus(type, guest);
    return type;
}

void CDevice::SetStartingState(int type, int requested) {
    CTeamManager* tm = m_pTeamManager;
    CTeam* side0 = &tm->m_Team[0];
    if (type == AI_TYPE_NORMAL) {
        // Normal and training matches begin with the entrance; the other types go straight to
        // play.
        tm->SetMatchState(MATCH_STATE_ENTRANCE, side0, 0, 0);
    } else if (requested == AI_TYPE_TOUCHPAD_LESSONS) {
        if (m_pKVCamera) {
            m_pKVCamera->ResetStatus();
            m_pKVCamera->ResetCameraModeStack(1);
        }
        tm->SetMatchState(MATCH_STATE_PLAY, nullptr, 0xFFFFFF, 0xFFFFFF);
    } else if (type == AI_TYPE_TRAINING) {
        tm->SetMatchState(MATCH_STATE_ENTRANCE, side0, 0, 0);
    } else {
        tm->SetMatchState(MATCH_STATE_PLAY, nullptr, 0xFFFFFF, 0xFFFFFF);
    }
    tm->m_ShareStatus.nPeriod = 1;
}

void CDevice::AdvanceFrame() {
    if (!m_pTeamManager) return;
    for (CTeam& team : m_pTeamManager->m_Team)
        for (CPlayer& p : team.m_Players) p.AdvanceFrame();
    if (m_pTeamManager->IsRefereeEnabled()) m_pTeamManager->m_Referee.AdvanceFrame();
}

void CDevice::AdvanceFrameForClient() {
    if (m_pTeamManager && m_pTeamManager->IsRefereeEnabled()) m_pTeamManager->m_Referee.AdvanceFrame();
}

void CDevice::UpdateAI() {
    CTeamManager* tm = m_pTeamManager;
    if (!tm || !m_pFootBall) return;
    tm->m_Team[0].CalGridCoordinates();
    tm->m_Team[1].CalGridCoordinates();
    tm->UpdateInfo();
    m_pFootBall->UpdateBallInfo();
    // A nonzero result ends the update here: no AI, fatigue, movement, shoving or lesson progress.
    if (tm->UpdatePlacement() != 0) return;
    int type = GetAIType();
    if (type != AI_TYPE_NO_TEAM_AI) {
        tm->m_Team[0].UpdateTeamAI();
        // Side 1 gets team AI in these two types alone, but the loop below still updates the
        // players of both sides.
        if (type == AI_TYPE_NORMAL || type == AI_TYPE_BOTH_TEAM_AI) tm->m_Team[1].UpdateTeamAI();
    }
    for (CTeam& team : tm->m_Team) {
        for (CPlayer& p : team.m_Players) {
            p.UpdatePlayerAI();
            p.UpdateFatigue();
            p.UpdatePosition();
        }
    }
    // The players have moved since the first ball update, so a captured ball is updated again from
    // their new positions.
    if (m_pFootBall->GetCapture()) m_pFootBall->UpdateBallInfo();
    if (tm->IsRefereeEnabled()) {
        tm->m_Referee.UpdatePlayerAI();
        tm->m_Referee.UpdatePosition();
    }
    // Runs once both teams and the referee have their new positions.
    if (m_pPlayerShove) m_pPlayerShove->ShoveAll();

    if (m_nTrainingState == TRAINING_NO_LESSON) return;
    // Touch-pad lessons 26 to 41 (25 has nobody on the pitch) turn the idle players to the ball.
    if (m_nTrainingState > TRAINING_TOUCHPAD_FIRST && m_nTrainingState <= TRAINING_TOUCHPAD_LAST) UpdateTPTraining();
    // A completed lesson waits for the frame count to pass 60: at 60 it stays, at 61 it switches.
    // A next state of 0 means there is nothing to switch to.
    if (m_bTrainingComplete == 1 && m_nNextTrainingState != 0 && m_nTrainingFrame > 60) SwitchNextTrainingState();
}

void CDevice::UpdateAIForClient() {
    CTeamManager* tm = m_pTeamManager;
    if (!tm) return;
    if (tm->IsRefereeEnabled()) {
        tm->m_Referee.UpdatePlayerAI();
        tm->m_Referee.UpdatePosition();
    }
    for (CTeam& team : tm->m_Team)
        for (CPlayer& p : team.m_Players) p.UpdateFatigue();
}
