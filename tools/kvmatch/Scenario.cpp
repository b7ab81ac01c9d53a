// kvmatch --scenario FILE: a small script that places the ball, flies it, sets match states, runs
// updates and prints or checks what the referee and the ball decided. The line format is in the README.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "Runner.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/KineticGoal.h"
#include "game/ai/TeamManager.h"

namespace kvmatch {

namespace {

struct Request {
    std::string kind, what;
    int a, b;
};

// Keeps the referee's requests since the last run, and prints them as they come.
class Recorder : public IRefereeListener {
public:
    void OnRefereeRequest(const char* kind, const char* what, int a, int b) override {
        m_Requests.push_back({kind, what, a, b});
        std::printf("  %s %s %d %d\n", kind, what, a, b);
    }
    std::vector<Request> m_Requests;
};

bool Ints(std::istringstream& in, int* out, int n) {
    for (int i = 0; i < n; ++i)
        if (!(in >> out[i])) return false;
    return true;
}

void PrintStatus(CTeamManager& tm, CFootBall& ball) {
    const _TeamShareStatus& ss = tm.m_ShareStatus;
    int side = ss.pSetPieceSide ? ss.pSetPieceSide->m_nTeamIndex : -1;
    std::printf("state %d placement %d period %d side %d spot %d %d score %d %d comment %d ball %d pos %d %d %d\n",
                ss.nMatchState, ss.nPlacementState, ss.nPeriod, side, ss.nSpotX, ss.nSpotZ, tm.m_Team[0].m_nGoals,
                tm.m_Team[1].m_nGoals, ss.nCommentNo, ball.m_nState, ball.m_vPos.x, ball.m_vPos.y, ball.m_vPos.z);
}

}  // namespace

int RunScenario(CAIManager& ai, const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "kvmatch: cannot read scenario %s\n", path.c_str());
        return 2;
    }
    CTeamManager& tm = *ai.GetTeamManager();
    CFootBall& ball = *ai.m_pFootBall;
    _TeamShareStatus& ss = tm.m_ShareStatus;
    Recorder recorder;
    tm.SetListener(&recorder);
    int failures = 0, lineNo = 0;
    std::string line;
    while (std::getline(file, line)) {
        lineNo++;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string op;
        if (!(in >> op)) continue;
        std::printf("%s\n", line.c_str());
        int v[6] = {};
        bool ok = true;
        if (op == "state") {
            ok = Ints(in, v, 1);
            int side = 0, x = 0, z = 0;
            if (in >> side) ok = ok && side >= 0 && side <= 1 && Ints(in, v + 1, 2);
            x = v[1], z = v[2];
            if (ok) tm.SetMatchState(v[0], tm.GetTeam(side), x, z);
        } else if (op == "period") {
            ok = Ints(in, v, 1) && v[0] >= 1 && v[0] <= 5;
            if (ok) ss.nPeriod = static_cast<uint8_t>(v[0]);
        } else if (op == "put") {
            ok = Ints(in, v, 2);
            if (ok) ball.PutDownFootball(v[0], v[1]);
        } else if (op == "touch") {
            ok = Ints(in, v, 2) && v[0] >= 0 && v[0] <= 1 && v[1] >= 0 && v[1] <= 10;
            if (ok) {
                CPlayer* p = tm.GetTeam(v[0])->GetPlayer(v[1]);
                ss.pLastKicker = ss.pLastBallOwner = p;
                ss.pBallOwner = nullptr;
            }
        } else if (op == "fly") {
            ok = Ints(in, v, 6);
            if (ok)
                ball.StartFreeFlight(FOOTBALL_SHOOT, M3DXVector3(v[0], v[1], v[2]), M3DXVector3(v[3], v[4], v[5]), 0);
        } else if (op == "run" || op == "watch") {
            // watch prints the match and the ball after every update.
            ok = Ints(in, v, 1) && v[0] >= 0 && v[0] <= 100000;
            recorder.m_Requests.clear();
            for (int i = 0; ok && i < v[0]; ++i) {
                ai.Update();
                if (ai.IsReplaying()) ai.EndReplay();
                if (op == "watch") PrintStatus(tm, ball);
            }
        } else if (op == "print") {
            PrintStatus(tm, ball);
        } else if (op == "expect") {
            std::string key;
            in >> key;
            int got[2] = {0, 0}, n = 1;
            bool known = true;
            if (key == "state") {
                got[0] = ss.nMatchState;
            } else if (key == "placement") {
                got[0] = ss.nPlacementState;
            } else if (key == "period") {
                got[0] = ss.nPeriod;
            } else if (key == "side") {
                got[0] = ss.pSetPieceSide ? ss.pSetPieceSide->m_nTeamIndex : -1;
            } else if (key == "spot") {
                got[0] = ss.nSpotX, got[1] = ss.nSpotZ, n = 2;
            } else if (key == "score") {
                got[0] = tm.m_Team[0].m_nGoals, got[1] = tm.m_Team[1].m_nGoals, n = 2;
            } else if (key == "comment") {
                got[0] = ss.nCommentNo;
            } else if (key == "ball") {
                got[0] = ball.m_nState;
            } else if (key == "kick") {
                int k = 0;
                ok = static_cast<bool>(in >> k) && k >= 0 && k < 10;
                got[0] = ok ? ss.nKickRing[k] : 0;
            } else if (key == "sound" || key == "camera") {
                // A request of that kind with that first value (sound) or that name (camera) since the last run.
                std::string want;
                in >> want;
                got[0] = 0;
                for (const Request& r : recorder.m_Requests)
                    if (r.kind == key && (key == "camera" ? r.what == want : std::to_string(r.a) == want)) got[0] = 1;
                if (!got[0]) {
                    std::printf("FAIL line %d: no %s request %s\n", lineNo, key.c_str(), want.c_str());
                    failures++;
                }
                continue;
            } else if (key == "net") {
                // goal (0 at +x, 1 at -x) and part (top, back, left, right): shaken and not yet settled.
                int goal = 0;
                std::string part;
                ok = static_cast<bool>(in >> goal >> part) && goal >= 0 && goal <= 1;
                CKineticGoal* g = ok && ai.m_pAnimationManager ? ai.m_pAnimationManager->GetGoal(goal) : nullptr;
                CKineticGoalNet* net = !g                ? nullptr
                                       : part == "top"   ? static_cast<CKineticGoalNet*>(g->m_pTop)
                                       : part == "back"  ? static_cast<CKineticGoalNet*>(g->m_pBack)
                                       : part == "left"  ? static_cast<CKineticGoalNet*>(g->m_pLeft)
                                       : part == "right" ? static_cast<CKineticGoalNet*>(g->m_pRight)
                                                         : nullptr;
                got[0] = net && net->NeedUpdate() ? 1 : 0;
            } else {
                known = false;
            }
            int want[2] = {0, 0};
            if (!known || !Ints(in, want, n)) {
                std::printf("FAIL line %d: cannot read the expectation\n", lineNo);
                failures++;
                continue;
            }
            if (got[0] != want[0] || (n == 2 && got[1] != want[1])) {
                std::printf("FAIL line %d: %s is", lineNo, key.c_str());
                for (int i = 0; i < n; ++i) std::printf(" %d", got[i]);
                std::printf(", expected");
                for (int i = 0; i < n; ++i) std::printf(" %d", want[i]);
                std::printf("\n");
                failures++;
            }
        } else {
            ok = false;
        }
        if (!ok) {
            std::printf("FAIL line %d: cannot read \"%s\"\n", lineNo, line.c_str());
            failures++;
        }
    }
    tm.SetListener(nullptr);
    std::printf("%s: %d failed\n", path.c_str(), failures);
    return failures ? 1 : 0;
}

}  // namespace kvmatch
