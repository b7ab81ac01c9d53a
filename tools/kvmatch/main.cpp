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
#include <cstring>
#include <string>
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
#include "system/ResFile.h"
#include "system/ResourceManager.h"

extern CGame* g_pGameApp;

namespace {

// The longest whole match: 120 minutes of 12,000 clock units at the slowest clock step, 30 a update.
constexpr int kWholeMatchUpdates = 120 * 12000 / 30;
// Room for added time, set pieces and a shoot-out: a run never exceeds four whole matches.
constexpr int kMaxUpdates = 4 * kWholeMatchUpdates;
// Match-clock units of the longest match, 120 minutes.
constexpr int kLongestMatchClock = 120 * 12000;

struct Options {
    int updates = 100;
    unsigned seed = 1;
    int home = 0, away = 1;
    int step = 66;  // ms per update
    bool stepGiven = false;
    int fps = kvmatch::FrameClock::HOST_FPS;  // whole matches: the frame rate of the virtual clock
    bool randomPairs = false;
    bool fpsGiven = false;
    int aiType = AI_TYPE_NO_TEAM_AI;
    bool aiTypeGiven = false;
    std::string res;
    // The modes that set up a whole match between two computer sides.
    bool lineups = false, referee = false, openPlay = false, check = false;
    // Whole matches: one (--match) or matches of them from consecutive seeds.
    bool match = false, json = false, trace = false, digest = false;
    int matches = 0;
    int difficulty = -1;  // -1: 3 in open play, else what the match leaves
    std::string scenario;
    int timeType = 4, matchType = 0;
    int shootOut = -1;  // -1: on for a match that must have a winner (match type other than 0)
    int stadium = 0, weather = 0, night = 0;
    int renderEvery = 0;  // 0: no pictures
    std::string renderDir;
    // A human match: the user's keys from a script or drawn from a seed.
    std::string keys;
    int monkey = -1;
    bool Human() const { return !keys.empty() || monkey >= 0; }
    bool WholeMatches() const { return match || matches > 0 || Human(); }
    bool MatchMode() const { return lineups || referee || openPlay || !scenario.empty() || WholeMatches(); }
};

bool ParseInt(const char* s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < -1000000000L || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

// False with the reason in error; an empty reason asks for the usage alone.
bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--lineups" || a == "--referee" || a == "--open-play" || a == "--check" || a == "--match" ||
            a == "--json" || a == "--trace" || a == "--digest") {
            (a == "--lineups"     ? o.lineups
             : a == "--referee"   ? o.referee
             : a == "--open-play" ? o.openPlay
             : a == "--check"     ? o.check
             : a == "--match"     ? o.match
             : a == "--json"      ? o.json
             : a == "--digest"    ? o.digest
                                  : o.trace) = true;
            continue;
        }
        if (!kvtools::OneOf(a,
                            {"--render-every", "--res",        "--scenario",  "--keys",    "--updates", "--seed",
                             "--matches",      "--home",       "--away",      "--step",    "--ai-type", "--difficulty",
                             "--time-type",    "--match-type", "--shoot-out", "--stadium", "--weather", "--night",
                             "--monkey",       "--fps",        "--pairs"})) {
            error = kvtools::UnknownArgument(a);
            return false;
        }
        if (i + 1 >= argc) {
            error = a + " needs a value";
            return false;
        }
        if (a == "--render-every") {
            if (i + 2 >= argc || !ParseInt(argv[i + 1], o.renderEvery) || o.renderEvery < 1) {
                error = "--render-every takes a count of updates from 1 and a folder";
                return false;
            }
            o.renderDir = argv[i + 2];
            i += 2;
            continue;
        }
        const char* v = argv[++i];
        int n = 0;
        if (a == "--pairs") {
            if (std::strcmp(v, "random") != 0) {
                error = std::string("--pairs takes random, not ") + v;
                return false;
            }
            o.randomPairs = true;
            continue;
        }
        if (a == "--res" || a == "--scenario" || a == "--keys") {
            (a == "--res" ? o.res : a == "--keys" ? o.keys : o.scenario) = v;
            continue;
        }
        if (!ParseInt(v, n)) {
            error = a + " takes a number, not " + v;
            return false;
        }
        if (a == "--updates" && n >= 0 && n <= kMaxUpdates)
            o.updates = n;
        else if (a == "--seed")
            o.seed = static_cast<unsigned>(n);
        else if (a == "--matches" && n >= 1 && n <= 100000)
            o.matches = n;
        else if (a == "--home" && n >= 0 && n < DataBaseFormat::TEAM_COUNT)
            o.home = n;
        else if (a == "--away" && n >= 0 && n < DataBaseFormat::TEAM_COUNT)
            o.away = n;
        else if (a == "--step" && n > 0 && n <= 1000)
            o.step = n, o.stepGiven = true;
        else if (a == "--fps" && n >= 1 && n <= 100)
            o.fps = n, o.fpsGiven = true;
        else if (a == "--ai-type" && n >= 0 && n <= 9)
            o.aiType = n, o.aiTypeGiven = true;
        else if (a == "--difficulty" && n >= 0 && n <= 3)
            o.difficulty = n;
        else if (a == "--time-type" && n >= 0 && n <= 4)
            o.timeType = n;
        else if (a == "--match-type" && n >= 0 && n <= 3)
            o.matchType = n;
        else if (a == "--shoot-out" && n >= 0 && n <= 1)
            o.shootOut = n;
        else if (a == "--stadium" && n >= 0 && n <= 12)
            o.stadium = n;
        else if (a == "--weather" && n >= 0 && n <= 2)
            o.weather = n;
        else if (a == "--night" && n >= 0 && n <= 1)
            o.night = n;
        else if (a == "--monkey" && n >= 0)
            o.monkey = n;
        else {
            error = a + " " + v + " is out of range";
            return false;
        }
    }
    if (o.renderEvery && (o.lineups || !o.scenario.empty() || o.matches > 0)) {
        error = "--render-every draws the trace, --match, --referee or --open-play";
        return false;
    }
    if (o.stepGiven && o.WholeMatches()) {
        error = "--step goes with the trace, --referee, --open-play and --scenario; a whole match takes --fps";
        return false;
    }
    if (o.fpsGiven && !o.WholeMatches()) {
        error = "--fps goes with --match or --matches";
        return false;
    }
    if (o.randomPairs && !o.WholeMatches()) {
        error = "--pairs goes with --match or --matches";
        return false;
    }
    if (o.check && !o.openPlay) {
        error = "--check goes with --open-play";
        return false;
    }
    if ((o.json || o.trace || o.digest) && !o.WholeMatches()) {
        error = "--json, --trace and --digest go with --match or --matches";
        return false;
    }
    if (!o.keys.empty() && o.monkey >= 0) {
        error = "choose one of --keys and --monkey";
        return false;
    }
    int modes = o.lineups + o.referee + o.openPlay + !o.scenario.empty() + o.WholeMatches() + (o.match && o.matches);
    if (modes > 1) {
        error = "choose one of --lineups, --referee, --open-play, --scenario, --match and --matches";
        return false;
    }
    if (o.home == o.away) {
        error = "home and away are the same team (" + std::to_string(o.home) + ")";
        return false;
    }
    return true;
}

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

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    const bool help = kvtools::AskedForHelp(argc, argv);
    if (help || !Parse(argc, argv, o, error)) {
        if (!help && !error.empty()) std::fprintf(stderr, "kvmatch: %s\n", error.c_str());
        std::fprintf(
            help ? stdout : stderr,
            "usage: kvmatch --updates N --seed S [--home TEAM] [--away TEAM] [--res DIR] [--step MS] "
            "[--ai-type T]\n"
            "       kvmatch --lineups | --referee | --scenario FILE [--seed S] [--home TEAM] [--away TEAM]\n"
            "               [--time-type 0-4] [--match-type 0-3] [--shoot-out 0|1]\n"
            "       kvmatch --open-play [--check] [--updates N] [--seed S] [--difficulty 0-3] and the above\n"
            "       kvmatch --match | --matches K [--pairs random] [--json] [--trace] [--seed S] [--fps N]\n"
            "               [--difficulty 0-3] and the above\n"
            "       kvmatch --keys FILE | --monkey SEED [--matches K] and the options of --match\n"
            "  with any: [--stadium 0-12] [--weather 0-2] [--night 0|1] [--render-every K DIR]\n"
            "  --render-every: the match drawn every K updates into DIR as 800 x 480 PNGs (trace, --match,\n"
            "    --referee, --open-play)\n"
            "  --step MS: the time an update stands for in the trace, --referee, --open-play and scenarios (66)\n"
            "  --open-play: both sides computer from a kick-off (difficulty 3 unless given); --check stops at\n"
            "    the first broken invariant of open play and exits 1\n"
            "  --match: a whole computer match as the game plays one, from the entrance to the final whistle,\n"
            "    then its statistics; --matches K: K of them from seeds S, S + 1, ... and a summary; --pairs\n"
            "    random: each match's teams drawn from its seed; --json: one object a match; --trace: every\n"
            "    event as it happens; --digest: a line of the match's state after every update (two runs of\n"
            "    one match agree line for line); --fps N: the frame rate of the virtual clock (30, the\n"
            "    game's own);\n"
            "    the difficulty is a new save's (0) unless given\n"
            "  --keys FILE: the user plays side 0, his keys held from the update of each line \"UPDATE KEYS\"\n"
            "    (names as right+sprint, or a number); --monkey SEED: random keys and gestures instead\n"
            "  N: 0 to %d updates, four times the %d of the longest whole match\n"
            "  TEAM: a team id of the database, 0 to %d (home 0 and away 1 unless given); the two differ\n",
            kMaxUpdates, kWholeMatchUpdates, DataBaseFormat::TEAM_COUNT - 1);
        return help ? 0 : 2;
    }
    // Without --res, the sample content built beside this program.
    host::GetConfig().resDir = o.res.empty() ? kvtools::ExeDir() + "/../res" : o.res;
    std::srand(o.seed);

    CGame game;
    g_pGameApp = &game;
    game.m_nTickTimeOffset = o.step;
    game.m_pResourceManager = new CResourceManager();
    game.m_pResFile = new CResFile();
    if (game.m_pResFile->Open("res.pak"))
        game.m_pResourceManager->AddResFile(game.m_pResFile, 1);
    else
        std::fprintf(stderr, "kvmatch: res.pak not found; use --res DIR\n");
    game.m_pDBResFile = new CResFile();
    if (game.m_pDBResFile->Open("res_db.pak")) game.m_pResourceManager->AddResFile(game.m_pDBResFile, 2);
    // The teams come from the sample database when it has them, else from the built-in fixture.
    CTournament* store = new CTournament();
    store->LoadDBFromPak();
    // A team of the database has an ability; the records of a missing database are all zero.
    bool haveDataBase = CDataBase::GetTeamAbility(static_cast<uint16_t>(o.home)) > 0 &&
                        CDataBase::GetTeamAbility(static_cast<uint16_t>(o.away)) > 0;
    if (!haveDataBase) {
        delete store;
        store = nullptr;
    }
    game.m_pKVCamera = new CKVCamera();
    // The key-frame records live in the global data.
    CGlobal global(&game);
    SetGlobal(&global);

    if (o.MatchMode() && (!o.openPlay || !o.aiTypeGiven)) o.aiType = AI_TYPE_NORMAL;
    kvmatch::MatchSetup setup;
    setup.home = o.home, setup.away = o.away;
    setup.aiType = o.aiType;
    setup.timeType = o.timeType, setup.matchType = o.matchType, setup.shootOut = o.shootOut;
    setup.stadium = o.stadium, setup.weather = o.weather, setup.night = o.night;
    setup.wholeMatch = o.MatchMode();
    auto finish = [&](int rc) {
        delete store;
        SetGlobal(nullptr);
        return rc;
    };
    if (o.WholeMatches()) {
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
                return finish(2);
            }
            keys = &script;
        } else if (o.monkey >= 0) {
            keys = &monkey;
        }
        // The user's keys arrive at the game's main keypad (the game deletes it).
        if (keys && !game.m_pKeypads[0]) game.m_pKeypads[0] = new CKeypad(&game);
        if (o.digest)
            CMatchFrame::SetTraceHook([](const CMatchFrame& f) { std::printf("digest %s\n", f.Digest().c_str()); });
        return finish(PlayWholeMatches(game, setup, o, keys));
    }
    // The referee and open play run the game's match frame at a fixed step; the others bare updates.
    const bool framed = o.referee || o.openPlay;
    CAIManager* ai = framed ? kvmatch::BuildMachinery(game, setup) : kvmatch::BuildMatch(game, setup);
    if (!ai) return finish(1);
    CDevice* device = ai->GetDevice();
    kvmatch::Pictures* pictures = nullptr;
    if (o.renderEvery > 0) {
        pictures = new kvmatch::Pictures(game, *ai, o.renderEvery, o.renderDir);
        if (!pictures->Open()) return finish(1);
    }
    if (o.MatchMode()) {
        CTeamManager* tm = ai->GetTeamManager();
        if (!framed) tm->m_Team[0].SetStartingLineUp();
        std::printf("match home=%d away=%d seed=%u time-type=%d match-type=%d shoot-out=%d\n", o.home, o.away, o.seed,
                    o.timeType, o.matchType, tm->m_ShareStatus.bShootOutOption);
        kvmatch::FrameClock clock;
        clock.step = o.step;
        int rc = 0;
        if (o.lineups) kvmatch::PrintLineUps(*ai);
        if (o.referee) rc = kvmatch::RunReferee(game, *ai, kMaxUpdates, clock, pictures);
        if (o.openPlay)
            rc = kvmatch::RunOpenPlay(game, *ai, o.aiType, o.difficulty >= 0 ? o.difficulty : 3, o.updates, o.check,
                                      clock, pictures);
        if (!o.scenario.empty()) {
            tm->SetMatchState(MATCH_STATE_PLAY, &tm->m_Team[0], 0, 0);
            rc = kvmatch::RunScenario(*ai, o.scenario);
        }
        if (pictures) std::fprintf(stderr, "kvmatch: %d pictures in %s\n", pictures->Written(), o.renderDir.c_str());
        if (pictures && pictures->Failed() && rc == 0) rc = 1;
        delete pictures;
        ai->ReleaseAIManager();
        delete ai;
        return finish(rc);
    }

    CFootBall* ball = ai->m_pFootBall;
    CTeamManager* tm = ai->GetTeamManager();
    std::printf("match home=%d away=%d teams=%s formations=%d,%d seed=%u step=%d ai=%d state=%d\n", o.home, o.away,
                haveDataBase ? "database" : "fixture", tm->m_Team[0].m_nFormation, tm->m_Team[1].m_nFormation, o.seed,
                o.step, device->GetAIType(), tm->GetMatchState());
    for (int u = 0; u < o.updates; ++u) {
        if (!ball->IsBallMoving()) Kick(*ball);
        ai->Update();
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
    if (pictures) std::fprintf(stderr, "kvmatch: %d pictures in %s\n", pictures->Written(), o.renderDir.c_str());
    const int rc = pictures && pictures->Failed() ? 1 : 0;
    delete pictures;
    ai->ReleaseAIManager();
    delete ai;
    delete store;
    SetGlobal(nullptr);
    return rc;
}
