// The match machinery of the benchmarks that time match updates: two computer elevens of the sample
// database on the pitch through the match frame's start (NewMatch, both chosen elevens fielded), and
// open play begun as kvmatch --open-play begins it: straight to the kick-off from the formation's spots,
// then the updates until it is taken.
#pragma once
#include <cstdlib>
#include "BenchContent.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/MatchFrame.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"

namespace bench {

enum {
    HOME = 11,
    AWAY = 57,
    TIME_TYPE = 0,  // the longest match, so that a period ends seldom
    DIFFICULTY = 3,
    // An update stands for a frame of the game's 30 a second (the game measures it; nothing moves at 0).
    FRAME_MS = 33,
    KICK_OFF_LIMIT = 2000,
    REPLAY_LIMIT = 2000,
};

inline int PlayersOnPitch(CAIManager& ai) {
    int n = 0;
    for (CTeam& t : ai.GetTeamManager()->m_Team)
        for (CPlayer& p : t.m_Players) n += p.m_nControl != PLAYER_CONTROL_OFF;
    return n;
}

inline bool InOpenPlay(CAIManager& ai) { return ai.GetTeamManager()->m_ShareStatus.nMatchState == MATCH_STATE_PLAY; }

// A period over (not a card or an injury, which hold play up and go on): the benchmark kicks off again.
inline bool PeriodOver(CAIManager& ai) {
    const int s = ai.GetTeamManager()->m_ShareStatus.nMatchState;
    return s >= MATCH_STATE_PERIOD_END && s != MATCH_STATE_CARD && s != MATCH_STATE_INJURY;
}

// The machinery over the sample content, with what the match reads of the game (camera, global data,
// the store), and its frame. device: the render device of a benchmark that draws.
struct Machinery {
    explicit Machinery(CM3DDevice2* device = nullptr) : game(SampleContent()), frame(game, &ai, hooks) {
        game.m_pKVCamera = &camera;
        if (!GetGlobal()) SetGlobal(new CGlobal(&game));
        if (!CTournament::GetTournament()) (new CTournament())->LoadDBFromPak();
        // No first-run lesson holds the kick-off up.
        CTournament::GetTournament()->SetSetting(SaveFileLayout::SETTING_TUTORIAL, 0);
        std::srand(1);
        ai.SetGame(&game);
        while (ai.InitializeAIManagerByStep(device) != 0) {
        }
        RequireContent(ai.GetDevice()->m_bFormationLoaded, "form.bin");
        RequireContent(ai.m_pAnimationManager->Initialize(device) == 1, "the animation sets");
    }
    ~Machinery() { game.m_pKVCamera = nullptr; }

    // A new match of aiType between the two elevens, nobody playing.
    void Start(int aiType) {
        game.m_nTickTimeOffset = FRAME_MS;
        _NewMatchInfo& info = ai.GetDevice()->m_NewMatchInfo;
        info.nTeamID[0] = HOME, info.nTeamID[1] = AWAY;
        info.nTimeType = TIME_TYPE;
        info.bAutoLineUp[0] = info.bAutoLineUp[1] = 1;
        ai.m_pInputManager->GetInput(0)->ModifyTeamID(-1);
        frame.StartMatch(aiType, 0);
        info.nDifficulty = DIFFICULTY;
    }
    // A replay the match started, played to its end as the frame plays one after drawing.
    void PastReplay() {
        for (int i = 0; i < REPLAY_LIMIT && ai.IsReplaying(); ++i) frame.AfterDraw();
    }
    // A new match from its kick-off, run until play has begun; false when it did not within the limit.
    bool BeginOpenPlay() {
        Start(AI_TYPE_NORMAL);
        CTeamManager* tm = ai.GetTeamManager();
        for (CTeam& team : tm->m_Team) team.LoadFormationInfo(team.m_nFormation);
        tm->SetMatchState(MATCH_STATE_KICKOFF, &tm->m_Team[0], 0, 0);
        for (int i = 0; i < KICK_OFF_LIMIT && !InOpenPlay(ai); ++i) {
            frame.Update();
            PastReplay();
        }
        return InOpenPlay(ai);
    }

    CGame& game;
    CKVCamera camera;
    CAIManager ai;
    IMatchFrameHooks hooks;
    CMatchFrame frame;
};

}  // namespace bench
