// kvmatch --updates N --seed S [--home TEAM] [--away TEAM] [--res DIR] [--step MS] [--ai-type T]
// kvmatch --lineups | --referee | --scenario FILE [--seed S] [--home TEAM] [--away TEAM] [--time-type T]
//         [--match-type M] [--shoot-out 0|1]
// kvmatch --open-play [--check] [--updates N] [--seed S] [--difficulty 0-3] [--ai-type T] and the options above
// kvmatch --match | --matches K [--pairs random] [--json] [--trace] [--seed S] [--difficulty 0-3] [--fps N]
//         and the options above
// kvmatch --keys FILE | --monkey SEED and the options of --match: side 0 played by the user's keys
// Any of them with [--stadium 0-12] [--weather 0-2] [--night 0|1] and, but for --lineups and
// --scenario, [--render-every K DIR]: the match drawn headless every K updates into DIR as 800 x 480
// PNGs.
// Builds the match machinery headless, sets up a match between two different teams of the database
// (ids 0 to 248), runs N match updates (at most kMaxUpdates) and
// prints a trace: each kick with its precomputed samples, then per update the ball and every
// player's command, state, behaviour, action and animation clock (index:command/state/behaviour/
// action/clock, the clock in 1/512 key frame).
// Until players kick for themselves, the runner kicks the ball whenever it lies still, with a
// velocity drawn from the seeded random numbers, so the trace shows real flights.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include "CommandLine.h"
#include "Keys.h"
#include "Runner.h"
#include "ToolPaths.h"
#include "ToolUsage.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_TeamDataBase.h"
#include "game/ai/FootBall.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "host/Host.h"
#include "system/Keypad.h"
#include "system/MathKV.h"

namespace {

using kvmatch::kLongestMatchClock;
using kvmatch::kMaxUpdates;
using kvmatch::Options;

// A kick of the runner: speed 600..2400 units per sample in a random direction, a random lift.
void Kick(CFootBall& ball) {
    int angle = MathKV::Random(0, 0xFFFF);
    int speed = MathKV::Random(600, 2400);
    int lift = -MathKV::Random(0, 1200);  // negative: upwards
    int turn = MathKV::Random(0, 20) - 10;
    M3DXVector3 v(speed * FX_SinIdx(angle) / 4096, lift, -speed * FX_CosIdx(angle) / 4096);
    M3DXVector3 start = ball.m_vPos;
    ball.m_nKickParam[0] = start.x + v.x * 20;
    ball.m_nKickParam[1] = start.z + v.z * 20;
    ball.m_nKickCount++;
    ball.StartFreeFlight(FOOTBALL_PASS, start, v, turn);
    ball.CalculateReachOutToParamFrameIndex();
    std::printf("kick speed=%d lift=%d angle=%d turn=%d weather=%d samples=%d target=%d dest=%d\n", speed, lift, angle,
                turn, ball.GetWeather(), ball.m_nFrameCount, ball.m_nTargetFrame, ball.m_nDestFrame);
    std::printf("samples");
    for (int i = 0; i < ball.m_nFrameCount; ++i)
        std::printf(" %d,%d,%d", ball.m_FramePos[i].x, ball.m_FramePos[i].y, ball.m_FramePos[i].z);
    std::printf("\n");
}

// The pairing of a match of --pairs random: two different teams derived from its seed alone
// (splitmix64), so that the seed and the teams its line prints play the same match again.
void RandomPair(unsigned seed, int& home, int& away) {
    uint64_t x = seed + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    const int n = DataBaseFormat::TEAM_COUNT;
    home = static_cast<int>(x % n);
    away = (home + 1 + static_cast<int>((x >> 32) % (n - 1))) % n;
}

// --match and --matches: whole matches from consecutive seeds, each on machinery of its own so that a
// match of a batch plays as the same seed plays alone. A batch ends with a summary: how many ended,
// the goals, and the matches and updates a second of play (on standard error with --json, whose
// standard output is one object a line).
int PlayWholeMatches(CGame& game, kvmatch::MatchSetup setup, const Options& o, kvmatch::KeySource* keys) {
    const int clockStep[5] = {120, 60, 40, 30, 300};
    // Within four times the updates of 120 minutes of play, however many set pieces stop the clock.
    const int bound = 4 * kLongestMatchClock / clockStep[o.timeType];
    int count = o.matches > 0 ? o.matches : 1;
    int ended = 0, goals = 0;
    long long updates = 0;
    double seconds = 0;
    // The animation sets are read for the first match and handed on from each to the next.
    _LoadedAnimationSets sets;
    for (int k = 0; k < count; ++k) {
        unsigned seed = o.seed + static_cast<unsigned>(k);
        if (o.randomPairs) RandomPair(seed, setup.home, setup.away);
        std::srand(seed);
        CAIManager* ai = kvmatch::BuildMachinery(game, setup, &sets);
        if (!ai) return 1;
        if (!o.json)
            std::printf("match seed %u home %d away %d time-type %d match-type %d shoot-out %d fps %d%s\n", seed,
                        setup.home, setup.away, o.timeType, o.matchType,
                        ai->GetTeamManager()->m_ShareStatus.bShootOutOption, o.fps, keys ? " user side 0" : "");
        if (keys) keys->Restart(static_cast<unsigned>(k));
        kvmatch::Pictures* pictures = nullptr;
        if (o.renderEvery > 0) {
            pictures = new kvmatch::Pictures(game, *ai, o.renderEvery, o.renderDir);
            if (!pictures->Open()) {
                delete pictures;
                return 1;
            }
        }
        kvmatch::MatchRun run;
        run.seed = seed;
        run.aiType = setup.aiType;
        run.maxUpdates = bound;
        run.clock.fps = o.fps;
        run.trace = o.trace;
        run.report = o.json ? kvmatch::Report::JSON : kvmatch::Report::TEXT;
        run.keys = keys;
        run.pictures = pictures;
        auto start = std::chrono::steady_clock::now();
        kvmatch::MatchReport r = kvmatch::PlayWholeMatch(game, *ai, run);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (pictures) std::fprintf(stderr, "kvmatch: %d pictures in %s\n", pictures->Written(), o.renderDir.c_str());
        delete pictures;
        ai->m_pAnimationManager->HandOverAnimationSets(&sets);
        ai->ReleaseAIManager();
        delete ai;
        ended += r.ended;
        goals += r.score[0] + r.score[1];
        updates += r.updates;
        std::fflush(stdout);
    }
    if (o.matches > 0) {
        std::fprintf(o.json ? stderr : stdout,
                     "matches %d ended %d goals %d (%.2f a match) updates %lld (%lld a match) seconds %.2f "
                     "matches-a-second %.2f updates-a-second %.0f peak-memory %.1f MiB\n",
                     count, ended, goals, static_cast<double>(goals) / count, updates, updates / count, seconds,
                     seconds > 0 ? count / seconds : 0, seconds > 0 ? updates / seconds : 0, kvmatch::PeakMemoryMiB());
    }
    return ended == count ? 0 : 1;
}

// The game object as every mode needs it: the sample packs, the store when the database has both
// teams (else the built-in fixture's), the camera and the global data that holds the key-frame
// records. Made after the random numbers are seeded; undone in reverse.
struct Session {
    CGame game;
    CTournament* store = nullptr;
    bool haveDataBase = false;
    std::unique_ptr<CGlobal> global;

    explicit Session(const Options& o) {
        game.m_nTickTimeOffset = o.step;
        if (!kvmatch::OpenPacks(game).res) std::fprintf(stderr, "kvmatch: res.pak not found; use --res DIR\n");
        store = new CTournament();
        store->LoadDBFromPak();
        // A team of the database has an ability; the records of a missing database are all zero.
        haveDataBase = CDataBase::GetTeamAbility(static_cast<uint16_t>(o.home)) > 0 &&
                       CDataBase::GetTeamAbility(static_cast<uint16_t>(o.away)) > 0;
        if (!haveDataBase) {
            delete store;
            store = nullptr;
        }
        game.m_pKVCamera = new CKVCamera();
        global.reset(new CGlobal(&game));
        SetGlobal(global.get());
    }
    ~Session() {
        delete store;
        SetGlobal(nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// --match, --matches, --keys and --monkey: whole matches as the game plays them.
int RunWholeMatches(Session& s, kvmatch::MatchSetup setup, const Options& o) {
    setup.difficulty = o.difficulty;
    setup.watch = !o.Human();
    setup.human = o.Human();
    kvmatch::KeyScript script;
    kvmatch::Monkey monkey(static_cast<unsigned>(o.monkey));
    kvmatch::KeySource* keys = nullptr;
    if (!o.keys.empty()) {
        std::string why;
        if (!script.Load(o.keys, why)) {
            std::fprintf(stderr, "kvmatch: --keys %s: %s\n", o.keys.c_str(), why.c_str());
            return 2;
        }
        keys = &script;
    } else if (o.monkey >= 0) {
        keys = &monkey;
    }
    // The user's keys arrive at the game's main keypad (the game deletes it).
    if (keys && !s.game.m_pKeypads[0]) s.game.m_pKeypads[0] = new CKeypad(&s.game);
    if (o.digest)
        CMatchFrame::SetTraceHook([](const CMatchFrame& f) { std::printf("digest %s\n", f.Digest().c_str()); });
    return PlayWholeMatches(s.game, setup, o, keys);
}

kvmatch::FrameClock FixedStep(const Options& o) {
    kvmatch::FrameClock clock;
    clock.step = o.step;
    return clock;
}

// The modes on one match between the two teams, each chosen by its option (one at most).
struct MatchMode {
    const char* name;
    bool (*chosen)(const Options& o);
    int (*run)(CGame& game, CAIManager& ai, const Options& o, kvmatch::Pictures* pictures);
};

// The settings of the match the options ask for.
kvmatch::MatchSetup SetupOf(const Options& o) {
    kvmatch::MatchSetup setup;
    setup.home = o.home, setup.away = o.away;
    setup.aiType = o.aiType;
    setup.timeType = o.timeType, setup.matchType = o.matchType, setup.shootOut = o.shootOut;
    setup.stadium = o.stadium, setup.weather = o.weather, setup.night = o.night;
    setup.wholeMatch = o.MatchMode();
    return setup;
}

struct ReleaseMachinery {
    void operator()(CAIManager* ai) const {
        ai->ReleaseAIManager();
        delete ai;
    }
};

// A file's first run plays on the match built for the mode; each later one (a file with a weathers
// line runs once in each) on machinery of its own, built from the seed and the step as the first was,
// so that every run starts where a file of that weather alone would.
int Scenario(CGame& game, CAIManager& ai, const Options& o, kvmatch::Pictures*) {
    std::unique_ptr<CAIManager, ReleaseMachinery> later;
    return kvmatch::RunScenario(o.scenario, [&](int run) -> CAIManager* {
        CAIManager* match = &ai;
        if (run > 0) {
            later.reset();
            std::srand(o.seed);
            game.m_nTickTimeOffset = o.step;
            later.reset(kvmatch::BuildMatch(game, SetupOf(o)));
            if (!later) return nullptr;
            match = later.get();
            match->GetTeamManager()->m_Team[0].SetStartingLineUp();
        }
        CTeamManager* tm = match->GetTeamManager();
        tm->SetMatchState(MATCH_STATE_PLAY, &tm->m_Team[0], 0, 0);
        return match;
    });
}

// clang-format off
const MatchMode kMatchModes[] = {
    {"--lineups", [](const Options& o) { return o.lineups; },
     [](CGame&, CAIManager& ai, const Options&, kvmatch::Pictures*) { kvmatch::PrintLineUps(ai); return 0; }},
    {"--referee", [](const Options& o) { return o.referee; },
     [](CGame& game, CAIManager& ai, const Options& o, kvmatch::Pictures* pictures) {
         return kvmatch::RunReferee(game, ai, kMaxUpdates, FixedStep(o), pictures);
     }},
    {"--open-play", [](const Options& o) { return o.openPlay; },
     [](CGame& game, CAIManager& ai, const Options& o, kvmatch::Pictures* pictures) {
         return kvmatch::RunOpenPlay(game, ai, o.aiType, o.difficulty >= 0 ? o.difficulty : 3, o.updates, o.check,
                                     FixedStep(o), pictures);
     }},
    {"--scenario", [](const Options& o) { return !o.scenario.empty(); }, Scenario},
};
// clang-format on

// The match modes: the match's line, then the chosen mode's run.
int RunMatchMode(Session& s, CAIManager& ai, const Options& o, bool framed, kvmatch::Pictures* pictures) {
    CTeamManager* tm = ai.GetTeamManager();
    if (!framed) tm->m_Team[0].SetStartingLineUp();
    std::printf("match home=%d away=%d seed=%u time-type=%d match-type=%d shoot-out=%d\n", o.home, o.away, o.seed,
                o.timeType, o.matchType, tm->m_ShareStatus.bShootOutOption);
    int rc = 0;
    for (const MatchMode& mode : kMatchModes)
        if (mode.chosen(o)) rc = mode.run(s.game, ai, o, pictures);
    return rc;
}

// The trace: bare updates, the runner kicking the ball whenever it lies still, and after each update
// the ball and every player.
int RunTrace(Session& s, CAIManager& ai, const Options& o, kvmatch::Pictures* pictures) {
    CFootBall* ball = ai.m_pFootBall;
    CTeamManager* tm = ai.GetTeamManager();
    std::printf("match home=%d away=%d teams=%s formations=%d,%d seed=%u step=%d ai=%d state=%d\n", o.home, o.away,
                s.haveDataBase ? "database" : "fixture", tm->m_Team[0].m_nFormation, tm->m_Team[1].m_nFormation, o.seed,
                o.step, ai.GetDevice()->GetAIType(), tm->GetMatchState());
    for (int u = 0; u < o.updates; ++u) {
        if (!ball->IsBallMoving()) Kick(*ball);
        ai.Update();
        if (pictures) pictures->AfterUpdate(u);
        const M3DXVector3& p = ball->m_vPos;
        std::printf("%d ball kind=%d sample=%d t=%d pos=%d,%d,%d vel=%d,%d,%d\n", u, ball->m_nState, ball->m_nCurFrame,
                    ball->m_nTimeInFrame, p.x, p.y, p.z, ball->m_vVelocity.x, ball->m_vVelocity.y, ball->m_vVelocity.z);
        for (CTeam& team : tm->m_Team) {
            std::printf("%d side%d", u, team.m_nTeamIndex);
            for (CPlayer& pl : team.m_Players)
                std::printf(" %d:%d/%d/%d/%d/%d", pl.m_nPosIndex, pl.m_Status.nCommand, pl.m_Status.nState,
                            pl.m_Status.nBehavior, pl.m_Anim.nAction, pl.m_Anim.nClock);
            std::printf("\n");
        }
    }
    return 0;
}

// The modes on machinery built once for them: the match modes and the trace. The referee and open
// play run the game's match frame at a fixed step; the others bare updates.
int RunOnOneMatch(Session& s, const kvmatch::MatchSetup& setup, const Options& o) {
    const bool framed = o.referee || o.openPlay;
    CAIManager* ai = framed ? kvmatch::BuildMachinery(s.game, setup) : kvmatch::BuildMatch(s.game, setup);
    if (!ai) return 1;
    kvmatch::Pictures* pictures = nullptr;
    int rc = 0;
    if (o.renderEvery > 0) {
        pictures = new kvmatch::Pictures(s.game, *ai, o.renderEvery, o.renderDir);
        if (!pictures->Open()) rc = 1;
    }
    if (rc == 0) {
        rc = o.MatchMode() ? RunMatchMode(s, *ai, o, framed, pictures) : RunTrace(s, *ai, o, pictures);
        if (pictures) std::fprintf(stderr, "kvmatch: %d pictures in %s\n", pictures->Written(), o.renderDir.c_str());
        if (pictures && pictures->Failed() && rc == 0) rc = 1;
    }
    delete pictures;
    ai->ReleaseAIManager();
    delete ai;
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    const bool help = kvtools::AskedForHelp(argc, argv);
    if (help || !kvmatch::Parse(argc, argv, o, error)) return kvmatch::PrintUsage(help, error);
    // Without --res, the sample content built beside this program.
    host::GetConfig().resDir = o.res.empty() ? kvtools::ExeDir() + "/../res" : o.res;
    std::srand(o.seed);
    Session s(o);
    if (o.MatchMode() && (!o.openPlay || !o.aiTypeGiven)) o.aiType = AI_TYPE_NORMAL;
    const kvmatch::MatchSetup setup = SetupOf(o);
    return o.WholeMatches() ? RunWholeMatches(s, setup, o) : RunOnOneMatch(s, setup, o);
}
