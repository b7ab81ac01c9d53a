// The referee of a match: the match-state machine with its placement steps, the clock and added time,
// period ends and the shoot-out, offside, substitutions, results and statistics, and the status record
// every side and player shares. It chooses camera modes, commentary and effects, starts replays and
// sets the caption. Built once by the AI manager; cleared for every new match.
#pragma once
#include <cstdint>
#include <vector>
#include "game/ai/AIBase.h"
#include "game/ai/CupAndLeague/MatchResult.h"
#include "game/ai/CupAndLeague/PlayerCardsInjuryInfo.h"
#include "game/ai/FormationFile.h"
#include "game/ai/MatchStatisticsInfo.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"

class CKVCamera;
class CSoundManager;

// Told of every request the referee makes of the camera, the replay, the sound, the caption and a
// multiplayer peer, as it makes it. kvmatch prints them and the tests record them; none in the game.
class IRefereeListener {
public:
    virtual ~IRefereeListener() {}
    // kind: "camera", "replay", "sound", "comment" or "mp"; what names the call; a, b its values.
    virtual void OnRefereeRequest(const char* kind, const char* what, int a, int b) = 0;
};

class CTeamManager : public CAIBase {
public:
    enum {
        CLOCK_MINUTE = 12000,
        CLOCK_HALF = 540000,
        CLOCK_FULL = 1080000,
        CLOCK_EXTRA_HALF = 1260000,
        CLOCK_EXTRA_FULL = 1440000,
        DEEP_BALL_X = 67584,  // beyond it the period waits for the defending side to hold the ball
        OFFSIDE_MARGIN = 1280,
        SHOOTOUT_JUDGE_UPDATES = 60,
        INJURY_WAIT_UPDATES = 180,
        BANNER_UPDATES = 60,  // a substitution banner's time on screen
    };
    CTeamManager() {}
    virtual ~CTeamManager() {}

    // Set-up (TeamManager.cpp).
    void SetupStatusAndInfo();
    // Clears the match status for a new match; the shoot-out option keeps its value.
    void ClearAll();
    int GetPlayerInitalPosX(const CPlayer* player) const;
    CTeam* GetTeam(int side) { return side >= 0 && side <= 1 ? &m_Team[side] : nullptr; }
    void UpdateInfo();
    void UpdateBallOwnerState();
    void SetDefaultPosition();
    void SetPotentialPlayer();
    // The team-mate player would pass to with a pass of the given SELECTPASSPOINT_TYPE, and its point;
    // 1 when there is one.
    int FindPassPlayer(CPlayer* player, int type, M3DXVector3* target, CPlayer** receiver);
    void ClearOneTwoPass(int side);
    void ClearBallReceivers();
    // Each update (TeamManager_Focus.cpp): the users' switch requests, read from their keys, for the
    // sides' team AI of the same update.
    void UpdateManuelFocusSwitch();
    void EnableReferee(int on, CPlayer* carded = nullptr, int kind = 0, int value = 0);
    bool CanRenderReferee() const { return m_bRefereeEnabled != 0; }
    bool IsRefereeEnabled() const { return m_bRefereeEnabled != 0; }
    void InitializeReferee();
    int GetMatchState() const { return m_ShareStatus.nMatchState; }
    int GetMatchStateFrames() const { return m_ShareStatus.nMatchStateUpdates; }
    bool HasBallOwner() const { return m_ShareStatus.pBallOwner != nullptr; }
    // The side (0 or 1) of the ball owner, else of the last kicker; -1 when neither exists.
    int GetBallHolderTeam() const;
    static int GetPoolTypeByMatchState(int state);

    // The match-state machine (TeamManager_States.cpp).
    void SetMatchState(int state, CTeam* side, int x, int z);
    void SetPlacementState(int placement);
    void OnMatchStateChange();
    void OnPlacementStateChange();
    void OnMatchStateForSoundChange(int value);
    void OnPlacementVoiceChange();
    // Set-piece flow, every update; 0.
    int UpdatePlacement();

    // Clock, period ends, shoot-out, offside and results (TeamManager_Clock.cpp).
    void UpdateMatchTime();
    void EnterHalfTime();
    int CanEndMatch();
    void ContinueMatch();
    void EndMatch();
    void JudgeShootOut();
    // The break between periods: players available again, directions swapped, fatigue recovered,
    // period + 1 and the other side's kick-off. The runner and the statistics menu call it.
    void StartNextPeriod();
    int IsPlayerOffside(CPlayer* player, int record);
    void FindAllOffsidePlayer(CTeam* attackers);
    bool IsInOffsidePlayerList(const CPlayer* player) const;
    void ClearPotentialOffsidePlayerList();
    void GetMatchResult(MatchResult& result) const;
    void GetMatchStatisticsInfo(MatchStatisticsInfo& info) const;
    void GetPlayerCardsInjuryInfo(std::vector<PlayerCardsInjuryInfo>& list) const;
    void GetPlayerScore(std::vector<unsigned short>& list) const;
    bool IsInCompetition() const;
    int GetMatchType() const;

    // Substitutions (TeamManager_Substitution.cpp).
    void DoSubstitution();
    void RealDoSubstitution();
    // Puts each side's chosen line-up on the pitch for the walk-on: a side whose automatic line-up is
    // still asked for chooses it, and the changes the line-ups queued are made at once, announced to
    // nobody and counted as no substitution, so that every side keeps its substitutions for the match.
    // The match's loading calls it after NewMatch.
    void FieldStartingElevens();
    // The substitutions of the last change that the banner shows: pitch slots whose logged members
    // differ, the one who left now on the bench; side 0 first, slots 0 to 10.
    struct LoggedSubstitution {
        int side, slot, bench;  // bench: the bench entry that now holds the one who left
    };
    // The n-th of them, counted from 1; false when fewer are logged.
    bool FindLoggedSubstitution(int n, LoggedSubstitution& found) const;
    int CountLoggedSubstitutions() const;
    // Ends the announcement once the banner has shown each logged substitution.
    void EndSubstitutionAnnouncement();
    int FindPlayerByTeamIDAndStIndex(int side, int member) const;
    // The career player's side: the user's side of a single-player career match, else -1.
    static int CareerUserSide();
    // After a side's changes: the career player who went off leaves the match to the computer, one
    // who came on plays it (a match of his career), and the user's input follows him.
    void FollowCareerHero(CTeam& team);

    // A multiplayer guest's mirror of the host (TeamManager_Client.cpp).
    void SetMatchStateForClient(int state, int side, int x, int z);
    void OnMatchStateChangeForClient();
    int UpdatePlacementForClient();
    void OnPlacementStateChangeForClient();

    // Position flags of formation slots (one bit each).
    static int GetPlayerDetailPos(int player, const _TeamFormationInfo* formation);
    static void GetPlyDetailPosFlagFromTeamFormation(int* out, const _TeamFormationInfo* formation);
    static void GetPlyBasePosFlagFromTeamFormation(int* out, const _TeamFormationInfo* formation);
    static int GetBasePosFlagFromDetailPos(int flag);
    static void GetAllBasePosFlagFromDetailPosFlag(const int* in, int* out, int n);
    static int GetPosTextIndex(int flag, int detailed);
    static int GetPosNumberFromDetailPos(int flag, int* out);
    static int CheckPlyPositionRole(int a, int b);

    void SetListener(IRefereeListener* listener) { m_pListener = listener; }
    // The referee's sound requests, also made for the ball (woodwork, nets, goals).
    void PlayEffect(int id);
    void PlayStream(int id);
    void PlayBank(int id);
    void SetExcitement(bool on);
    bool IsExcited() const { return m_bExcitement != 0; }

    _TeamShareStatus m_ShareStatus;
    CTeam m_Team[2];
    int m_nInjuryWait = 0;
    int m_nResultCode = 0;
    bool m_bClientPlayersOff = false;  // a guest took the players off for the host's period-over state
    int m_bRefereeEnabled = 0;
    // Whether a free kick draws the keep-away circle, and whether the user's ring is hidden.
    uint8_t m_bFreeKickCircle = 1;
    uint8_t m_bRingOff = 0;
    CPlayer m_Referee;
    int m_SubstitutionLog[2][11][2] = {};

private:
    // Requests of the camera, the replay, the sound and the caption, each reported to the listener.
    void Camera(void (CKVCamera::*call)(), const char* what);
    void Camera(void (CKVCamera::*call)(int), const char* what, int value);
    void Replay(int replayCameraMode);
    void SetComment(int number);
    void PlayMusic(int track, int loop);
    void StopStream();
    void StopMusic();
    void SoundCall(void (CSoundManager::*call)(), const char* what);
    void Report(const char* kind, const char* what, int a = 0, int b = 0);
    CSoundManager* Sound() const;
    bool IsTapped() const;
    bool IsKeyPressed(int mask) const;
    int GameMatchMode() const;
    void EnterMPStateForHost(int state);
    void RestartAfterCardOrInjury();
    void UpdateSubstitutionStep();
    // The caption at the end of a period: 4 the match ends, 0 a half, 1 extra time, 2 penalties follow.
    int PeriodEndComment();
    // Each player's direction, angle and distance to the ball.
    void UpdatePlayersToBall();

    IRefereeListener* m_pListener = nullptr;
    int m_bExcitement = 0;
};
