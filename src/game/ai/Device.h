// The match device: starts a match from its settings (NewMatch), holds the formation table of
// "form.bin", runs the per-frame AI order (UpdateAI) and the animation clocks (AdvanceFrame), the
// reduced twins a multiplayer guest runs, and the training and touch-pad lessons.
// Built once by the AI manager; the settings record and the lesson state belong to the current match.
#pragma once
#include <cstdint>
#include "game/ai/AIBase.h"
#include "game/ai/FormationFile.h"
#include "game/ai/NewMatchInfo.h"

class CGame;
class CSoundManager;
class IMatchRuler;

enum AI_TYPE {
    AI_TYPE_NORMAL = 0,
    AI_TYPE_NO_TEAM_AI = 1,
    AI_TYPE_BOTH_TEAM_AI = 4,
    AI_TYPE_TRAINING = 5,
    AI_TYPE_ALL_PLAYERS = 6,  // practice with every player of both sides
    AI_TYPE_BASIC_LESSONS = 7,
    AI_TYPE_ADVANCED_LESSONS = 8,
    AI_TYPE_TOUCHPAD_LESSONS = 9,
};

// Training states: the steps of the basic lessons (2 to 10) and of the advanced lessons (11 to 18),
// each done when the user does what it asks, and the touch-pad lessons. The states tested by the match
// code have names.
enum TRAINING_STATE {
    TRAINING_NO_LESSON = 1,
    TRAINING_TUTORIAL_START = 2,  // the first-run tutorial's greeting
    TRAINING_BASIC_START = 3,
    TRAINING_SHORT_PASS = 5,  // steps 5 to 8 are done when the pass reaches a team-mate
    TRAINING_ONE_TWO = 6,
    TRAINING_LONG_PASS = 7,
    TRAINING_CROSS = 8,
    TRAINING_SHOOT = 9,
    TRAINING_BASIC_DONE = 10,
    TRAINING_ADVANCED_START = 11,
    TRAINING_ONE_TWO_REQUEST = 12,
    TRAINING_LOB = 17,
    TRAINING_ADVANCED_DONE = 18,
    TRAINING_TOUCHPAD_FIRST = 25,  // 25 to 41: the touch-pad lessons, set up in Device_Training.cpp
    TRAINING_TOUCHPAD_LAST = 41,
};

class CDevice : public CAIBase {
public:
    CDevice();
    virtual ~CDevice() {}

    // Null means the device's own record.
    void InitializeNewMatchInfo(_NewMatchInfo* info);
    void NewMatch(int type, int guest);
    void UpdateAI();
    void UpdateAIForClient();
    void AdvanceFrame();
    void AdvanceFrameForClient();
    int GetAIType() const { return m_NewMatchInfo.nAIType; }
    // True when no human plays: the computer plays both sides (and may be sped up).
    bool IsComputerOnlyMatch() const { return m_NewMatchInfo.nCareerHeroMode == CAREER_HERO_WATCHES; }
    // The runner's setting: the matches NewMatch starts have no human player, as a career match whose
    // hero is left out. Kept out of the settings record, which saved replays store.
    void SetWatchMatch(bool watch) { m_bWatchMatch = watch; }
    bool IsWatchMatch() const { return m_bWatchMatch; }

    // Reads "form.bin"; false (and an empty table) when it is missing or short.
    bool LoadFormationInfo();
    bool ParseFormationInfo(const uint8_t* data, int length);
    // Null for an index outside the table.
    const _TeamFormationInfo* GetTeamFormationInfo(int formation) const;
    int GetRowGridLine(int i) const { return i >= 0 && i < FORM_GRID_LINES ? m_nRowGridLine[i] : 0; }
    int GetColumnGridLine(int i) const { return i >= 0 && i < FORM_GRID_LINES ? m_nColumnGridLine[i] : 0; }

    // Training lessons (Device_Training.cpp).
    int InitTrainingState(int type);
    void SetTrainingState(int state);
    void SetNextTrainingState(int state);
    void SwitchNextTrainingState();
    int WaitTrainingStateComplete(int state);
    int IsWaitingStateComplete(int state, unsigned frames);
    int IsTrainingStateComplete(int state, unsigned frames);

    // Touch-pad lessons (training states 25 to 41). Their steps: 0 set up, 1 the demonstration (one
    // update), 2 the user's turn, 3 the lesson done with its result.
    enum { TP_STEP_SETUP = 0, TP_STEP_DEMONSTRATION = 1, TP_STEP_USER = 2, TP_STEP_RESULT = 3 };
    void InitializeTouchPadTraining(int step);
    void SetTPStep(int step);
    void SetNextTPStep() { SetTPStep(m_nTPStep + 1); }
    void UpdateTPTraining();
    void SetResult(int result);
    int GetLessonResult() const { return m_nLessonValue[0]; }
    void StartDemonstration(int lesson);

    int m_nClockStep = 30;  // match-clock units per update
    _NewMatchInfo m_NewMatchInfo;
    int m_bGuest = 0;  // this device only mirrors a host
    CSoundManager* m_pSoundManager = nullptr;
    _TeamFormationInfo m_FormationInfo[FORM_COUNT];
    uint8_t m_nFormKeptByte[2] = {};
    int16_t m_nRowGridLine[FORM_GRID_LINES] = {};     // z, 256 engine units, own frame
    int16_t m_nColumnGridLine[FORM_GRID_LINES] = {};  // x, 256 engine units, own frame
    bool m_bFormationLoaded = false;
    uint32_t m_nTrainingFrame = 0;
    uint8_t m_nNextTrainingState = 0;
    uint8_t m_nWaitedTrainingState = 0;
    uint8_t m_nTrainingState = TRAINING_NO_LESSON;
    uint32_t m_bTrainingComplete = 0;
    int m_nLessonValue[2] = {};  // [0] the result SetResult gave; cleared with each lesson's set-up
    uint8_t m_nTPStep = 0;
    CGame* m_pGame = nullptr;

private:
    // NewMatch's steps, in its order.
    // A lesson or training match: fixed settings, and each team's own formation from the database.
    void UseLessonSettings();
    void SetCareerHeroMode(IMatchRuler* ruler);
    // Directions, formations, squads, line-ups and statistics; the competition's settings if any.
    void SetUpTeams(IMatchRuler* ruler, int requested, int guest, bool playback);
    void LoadSquad(int side, bool playback);
    // Returns the AI type the match plays.
    int StartTutorialIfDue(int type, int guest, bool playback);
    void SetStartingState(int type, int requested);

    bool m_bWatchMatch = false;
};
