// A scenario's "expect KEY ..." lines: one entry of kExpectations a key. Most read what they name and
// compare one or two values with the ones the line wants; "player", "near", "sound" and "camera" say
// themselves how they failed.
#include <cstdlib>
#include <string>
#include "Scenario.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/KineticGoal.h"
#include "game/ai/Player.h"

namespace kvmatch {

namespace {

void CannotRead(ScenarioRun& r) {
    std::printf("FAIL line %d: cannot read the expectation\n", r.lineNo);
    r.failures++;
}

// The values the line wants (n of them) against what the run has, in got; ok as the key's own words
// were read. A line whose wanted values cannot be read fails once, for that. A behaviour may be named.
bool Compare(ScenarioRun& r, const std::string& key, std::istringstream& in, const int* got, int n, bool ok = true,
             bool behavior = false) {
    int want[2] = {0, 0};
    if (!(behavior ? BehaviorValue(in, want) : Ints(in, want, n))) {
        CannotRead(r);
        return true;
    }
    if (got[0] != want[0] || (n == 2 && got[1] != want[1])) {
        std::printf("FAIL line %d: %s is", r.lineNo, key.c_str());
        for (int i = 0; i < n; ++i) std::printf(" %d", got[i]);
        std::printf(", expected");
        for (int i = 0; i < n; ++i) std::printf(" %d", want[i]);
        std::printf("\n");
        r.failures++;
    }
    return ok;
}

bool One(ScenarioRun& r, const std::string& key, std::istringstream& in, int value) {
    const int got[2] = {value, 0};
    return Compare(r, key, in, got, 1);
}

bool Two(ScenarioRun& r, const std::string& key, std::istringstream& in, int a, int b) {
    const int got[2] = {a, b};
    return Compare(r, key, in, got, 2);
}

// answer B: the behaviour the last "ask" found (-1 none).
bool Answer(ScenarioRun& r, const std::string& key, std::istringstream& in) {
    const int got[2] = {r.lastAnswer, 0};
    return Compare(r, key, in, got, 1, true, true);
}

// played SIDE SLOT B: behaviour B was on during the last run (read as B, else -1).
bool Played(ScenarioRun& r, const std::string& key, std::istringstream& in) {
    int who[2] = {}, b = 0;
    int got[2] = {0, 0};
    const bool ok = Ints(in, who, 2) && r.Player(who[0], who[1]);
    std::streampos at = in.tellg();
    if (ok && BehaviorValue(in, &b)) got[0] = r.played[who[0]][who[1]].count(b) ? b : -1;
    in.clear();
    in.seekg(at);
    return Compare(r, key, in, got, 1, ok, true);
}

// cards SIDE SLOT YELLOWS RED: the cards of the player in that slot.
bool Cards(ScenarioRun& r, const std::string& key, std::istringstream& in) {
    int who[2] = {};
    const bool ok = Ints(in, who, 2) && r.Player(who[0], who[1]);
    CTeam* team = ok ? r.tm.GetTeam(who[0]) : nullptr;
    const int got[2] = {team ? team->GetYellowCard(who[1]) : 0, team ? team->GetRedCard(who[1]) : 0};
    return Compare(r, key, in, got, 2, ok);
}

// fouls SIDE N: the fouls the side committed.
bool Fouls(ScenarioRun& r, const std::string& key, std::istringstream& in) {
    int side = -1;
    const bool ok = static_cast<bool>(in >> side) && side >= 0 && side <= 1;
    const int got[2] = {ok ? r.tm.GetTeam(side)->m_nFouls : 0, 0};
    return Compare(r, key, in, got, 1, ok);
}

// owner SIDE SLOT, or owner -1 -1 for nobody.
bool Owner(ScenarioRun& r, const std::string& key, std::istringstream& in) {
    CPlayer* o = r.ss.pBallOwner;
    return Two(r, key, in, o ? o->GetTeamID() : -1, o ? o->m_nPosIndex : -1);
}

bool Near(const M3DXVector3& p, int x, int z, int tolerance) {
    return std::abs(p.x - x) <= tolerance && std::abs(p.z - z) <= tolerance;
}

// near X Z TOL: the ball; player SIDE SLOT command|state|behaviour|dir|speed C, or near X Z TOL.
bool Where(ScenarioRun& r, const std::string& key, std::istringstream& in) {
    bool ok = true;
    CPlayer* p = nullptr;
    std::string what = "near";
    if (key == "player") {
        int who[2];
        ok = Ints(in, who, 2) && (p = r.Player(who[0], who[1])) != nullptr && static_cast<bool>(in >> what);
    }
    int want[3] = {};
    const bool read = what == "behaviour" ? BehaviorValue(in, want) : Ints(in, want, what == "near" ? 3 : 1);
    if (!ok || !read) {
        CannotRead(r);
        return true;
    }
    bool holds = false;
    if (what == "near") {
        const M3DXVector3& at = p ? p->m_Status.vPos : r.ball.m_vPos;
        holds = Near(at, want[0], want[1], want[2]);
        if (!holds)
            std::printf("FAIL line %d: at %d %d, expected %d %d within %d\n", r.lineNo, at.x, at.z, want[0], want[1],
                        want[2]);
    } else {
        const _PlayerStatus& st = p->m_Status;
        const int value = what == "command"     ? st.nCommand
                          : what == "state"     ? st.nState
                          : what == "behaviour" ? st.nBehavior
                          : what == "dir"       ? st.nDirection
                          : what == "speed"     ? st.nTargetSpeed
                                                : -1;
        holds = value == want[0];
        if (!holds) std::printf("FAIL line %d: %s is %d, expected %d\n", r.lineNo, what.c_str(), value, want[0]);
    }
    if (!holds) r.failures++;
    return true;
}

// kick K RESULT: entry K (0..9) of the kick ring.
bool KickRing(ScenarioRun& r, const std::string& key, std::istringstream& in) {
    int k = 0;
    const bool ok = static_cast<bool>(in >> k) && k >= 0 && k < 10;
    const int got[2] = {ok ? r.ss.nKickRing[k] : 0, 0};
    return Compare(r, key, in, got, 1, ok);
}

// sound N, camera NAME: a request of that kind with that first value (sound) or that name (camera)
// since the last run.
bool Request(ScenarioRun& r, const std::string& key, std::istringstream& in) {
    std::string want;
    in >> want;
    bool made = false;
    for (const ScenarioRecorder::Request& q : r.recorder.m_Requests)
        if (q.kind == key && (key == "camera" ? q.what == want : std::to_string(q.a) == want)) made = true;
    if (!made) {
        std::printf("FAIL line %d: no %s request %s\n", r.lineNo, key.c_str(), want.c_str());
        r.failures++;
    }
    return true;
}

// result NAME: what became of the last keeper shot (caught, parried, parried-out, scored, wide, stopped).
bool Result(ScenarioRun& r, const std::string&, std::istringstream& in) {
    std::string want, got = r.keeperResult;
    in >> want;
    for (char& c : got)
        if (c == ' ') c = '-';
    if (got != want) {
        std::printf("FAIL line %d: result is %s, expected %s\n", r.lineNo, got.c_str(), want.c_str());
        r.failures++;
    }
    return true;
}

// net GOAL top|back|left|right 1: that part of goal GOAL (0 at +x, 1 at -x) shaken and not yet settled.
bool Net(ScenarioRun& r, const std::string& key, std::istringstream& in) {
    int goal = 0;
    std::string part;
    const bool ok = static_cast<bool>(in >> goal >> part) && goal >= 0 && goal <= 1;
    CKineticGoal* g = ok && r.ai.m_pAnimationManager ? r.ai.m_pAnimationManager->GetGoal(goal) : nullptr;
    CKineticGoalNet* net = !g                ? nullptr
                           : part == "top"   ? static_cast<CKineticGoalNet*>(g->m_pTop)
                           : part == "back"  ? static_cast<CKineticGoalNet*>(g->m_pBack)
                           : part == "left"  ? static_cast<CKineticGoalNet*>(g->m_pLeft)
                           : part == "right" ? static_cast<CKineticGoalNet*>(g->m_pRight)
                                             : nullptr;
    const int got[2] = {net && net->NeedUpdate() ? 1 : 0, 0};
    return Compare(r, key, in, got, 1, ok);
}

typedef bool (*Check)(ScenarioRun& r, const std::string& key, std::istringstream& in);
struct Expectation {
    const char* key;
    const char* arguments;
    Check check;
};

// clang-format off
const Expectation kExpectations[] = {
    {"state",     "STATE",      [](ScenarioRun& r, const std::string& k, std::istringstream& in) { return One(r, k, in, r.ss.nMatchState); }},
    {"placement", "PLACEMENT",  [](ScenarioRun& r, const std::string& k, std::istringstream& in) { return One(r, k, in, r.ss.nPlacementState); }},
    {"period",    "PERIOD",     [](ScenarioRun& r, const std::string& k, std::istringstream& in) { return One(r, k, in, r.ss.nPeriod); }},
    {"side",      "SIDE",       [](ScenarioRun& r, const std::string& k, std::istringstream& in) {
         return One(r, k, in, r.ss.pSetPieceSide ? r.ss.pSetPieceSide->m_nTeamIndex : -1); }},
    {"spot",      "X Z",        [](ScenarioRun& r, const std::string& k, std::istringstream& in) { return Two(r, k, in, r.ss.nSpotX, r.ss.nSpotZ); }},
    {"score",     "A B",        [](ScenarioRun& r, const std::string& k, std::istringstream& in) {
         return Two(r, k, in, r.tm.m_Team[0].m_nGoals, r.tm.m_Team[1].m_nGoals); }},
    {"comment",   "N",          [](ScenarioRun& r, const std::string& k, std::istringstream& in) { return One(r, k, in, r.ss.nCommentNo); }},
    {"ball",      "KIND",       [](ScenarioRun& r, const std::string& k, std::istringstream& in) { return One(r, k, in, r.ball.m_nState); }},
    {"answer",    "BEHAVIOUR",  Answer},
    {"aim",       "X Z",        [](ScenarioRun& r, const std::string& k, std::istringstream& in) {
         return Two(r, k, in, r.ball.m_nKickParam[0], r.ball.m_nKickParam[1]); }},
    {"kicks",     "N",          [](ScenarioRun& r, const std::string& k, std::istringstream& in) { return One(r, k, in, r.ball.m_nKickCount); }},
    {"samples",   "N",          [](ScenarioRun& r, const std::string& k, std::istringstream& in) { return One(r, k, in, r.ball.m_nFrameCount); }},
    {"header",    "0|1",        [](ScenarioRun& r, const std::string& k, std::istringstream& in) { return One(r, k, in, r.ball.m_bHeader); }},
    {"played",    "SIDE SLOT B", Played},
    {"cards",     "SIDE SLOT YELLOWS RED", Cards},
    {"fouls",     "SIDE N",     Fouls},
    {"owner",     "SIDE SLOT",  Owner},
    {"near",      "X Z TOL",    Where},
    {"player",    "SIDE SLOT command|state|behaviour|dir|speed C | SIDE SLOT near X Z TOL", Where},
    {"kick",      "K RESULT",   KickRing},
    {"sound",     "N",          Request},
    {"camera",    "NAME",       Request},
    {"net",       "GOAL PART 1", Net},
    {"result",    "NAME",       Result},
};
// clang-format on

}  // namespace

bool Expect(ScenarioRun& r, const std::string&, std::istringstream& in) {
    std::string key;
    in >> key;
    for (const Expectation& e : kExpectations)
        if (key == e.key) return e.check(r, key, in);
    CannotRead(r);
    return true;
}

}  // namespace kvmatch
