// kvmatch --scenario FILE: a small script that places the ball, flies it, sets match states, runs
// updates and prints or checks what the referee and the ball decided. The line format is in docs/tools.md.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "PackWriter.h"
#include "Runner.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/KineticGoal.h"
#include "game/ai/Player.h"
#include "game/ai/PlayerGetBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "system/MathKV.h"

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

// The draws of a scenario: once "script on", every draw must be the next planned one with its range;
// an unplanned or different draw is a failure of the run.
class ScriptedDraws : public MathKV::IRandomSource {
public:
    int Draw(int lo, int hi) override {
        if (m_Plan.empty() || m_Plan.front().lo != lo || m_Plan.front().hi != hi) {
            std::printf("FAIL: unplanned draw %d..%d\n", lo, hi);
            m_nFailures++;
            return lo;
        }
        int v = m_Plan.front().value;
        m_Plan.erase(m_Plan.begin());
        std::printf("  draw %d..%d = %d\n", lo, hi, v);
        return v;
    }
    struct Planned {
        int lo, hi, value;
    };
    std::vector<Planned> m_Plan;
    int m_nFailures = 0;
};

bool Ints(std::istringstream& in, int* out, int n) {
    for (int i = 0; i < n; ++i)
        if (!(in >> out[i])) return false;
    return true;
}

// Positions and command values reach twice past the pitch's edge, speeds eight times a hard shot's:
// the simulation's integer arithmetic is sized for such values, not for any int.
const int kPositionMax = 262144, kSpeedMax = 32768;
const long long kScenarioFileMax = 1 << 20;

bool Within(const int* v, int n, int limit) {
    for (int i = 0; i < n; ++i)
        if (v[i] < -limit || v[i] > limit) return false;
    return true;
}

void PrintStatus(CTeamManager& tm, CFootBall& ball) {
    const _TeamShareStatus& ss = tm.m_ShareStatus;
    int side = ss.pSetPieceSide ? ss.pSetPieceSide->m_nTeamIndex : -1;
    std::printf("state %d placement %d period %d side %d spot %d %d score %d %d comment %d ball %d pos %d %d %d\n",
                ss.nMatchState, ss.nPlacementState, ss.nPeriod, side, ss.nSpotX, ss.nSpotZ, tm.m_Team[0].m_nGoals,
                tm.m_Team[1].m_nGoals, ss.nCommentNo, ball.m_nState, ball.m_vPos.x, ball.m_vPos.y, ball.m_vPos.z);
}

bool OnPitch(const CPlayer& p) { return p.m_nControl != PLAYER_CONTROL_OFF; }

// One update of every player on the pitch: command/state/behaviour/action/clock, position, speed.
void PrintPlayers(CTeamManager& tm, int update) {
    for (CTeam& team : tm.m_Team)
        for (CPlayer& p : team.m_Players) {
            if (!OnPitch(p)) continue;
            const _PlayerStatus& st = p.m_Status;
            std::printf("%d %d:%d %d/%d/%d/%d/%d pos %d %d dir %d speed %d/%d\n", update, team.m_nTeamIndex,
                        p.m_nPosIndex, st.nCommand, st.nState, st.nBehavior, p.m_Anim.nAction, p.m_Anim.nClock,
                        st.vPos.x, st.vPos.z, st.nDirection, st.nSpeed, st.nTargetSpeed);
        }
}

// The match state, then the ball.
void PrintBall(const CFootBall& ball, int matchState, int update) {
    std::printf("%d state %d ball kind %d sample %d/%d pos %d %d %d\n", update, matchState, ball.m_nState,
                ball.m_nCurFrame, ball.m_nFrameCount, ball.m_vPos.x, ball.m_vPos.y, ball.m_vPos.z);
}

bool Near(const M3DXVector3& p, int x, int z, int tolerance) {
    return std::abs(p.x - x) <= tolerance && std::abs(p.z - z) <= tolerance;
}

}  // namespace

int RunScenario(CAIManager& ai, const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!kvtools::ReadInputFile(path, kScenarioFileMax, bytes, error)) {
        std::fprintf(stderr, "kvmatch: scenario %s\n", error.c_str());
        return 2;
    }
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    CTeamManager& tm = *ai.GetTeamManager();
    CFootBall& ball = *ai.m_pFootBall;
    _TeamShareStatus& ss = tm.m_ShareStatus;
    Recorder recorder;
    // A scenario drives its players itself.
    for (CTeam& team : tm.m_Team) team.m_bHoldTeamAI = true;
    tm.SetListener(&recorder);
    ScriptedDraws draws;
    int failures = 0, lineNo = 0, update = 0, lastAnswer = -1;
    std::set<int> played[2][CTeam::PLAYER_COUNT];  // the behaviours of each player during the last run
    auto player = [&](int side, int slot) -> CPlayer* {
        return side >= 0 && side <= 1 && slot >= 0 && slot <= 10 ? tm.GetTeam(side)->GetPlayer(slot) : nullptr;
    };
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
        } else if (op == "shots") {
            ok = Ints(in, v, 1) && v[0] >= 1 && v[0] <= 10000;
            if (ok && RunKeeperShots(ai, v[0], &update) != 0) failures++;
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
                // A restart's taker holds the ball; the touch takes it from him.
                if (ss.pBallOwner) ss.pBallOwner->LoseBall();
                ss.pLastKicker = ss.pLastBallOwner = p;
                ss.pBallOwner = nullptr;
            }
        } else if (op == "fly") {
            ok = Ints(in, v, 6) && Within(v, 3, kPositionMax) && Within(v + 3, 3, kSpeedMax);
            if (ok)
                ball.StartFreeFlight(FOOTBALL_SHOOT, M3DXVector3(v[0], v[1], v[2]), M3DXVector3(v[3], v[4], v[5]), 0);
        } else if (op == "run" || op == "watch" || op == "trace") {
            // watch prints the match and the ball after every update, trace the ball and the players.
            ok = Ints(in, v, 1) && v[0] >= 0 && v[0] <= 100000;
            recorder.m_Requests.clear();
            for (auto& side : played)
                for (auto& slot : side) slot.clear();
            for (int i = 0; ok && i < v[0]; ++i) {
                ai.Update();
                ++update;
                for (int s = 0; s < 2; ++s)
                    for (int k = 0; k < CTeam::PLAYER_COUNT; ++k)
                        played[s][k].insert(tm.GetTeam(s)->GetPlayer(k)->m_Status.nBehavior);
                if (ai.IsReplaying()) ai.EndReplay();
                if (op == "watch") PrintStatus(tm, ball);
                if (op == "trace") {
                    PrintBall(ball, ss.nMatchState, update);
                    PrintPlayers(tm, update);
                }
            }
        } else if (op == "off") {
            // off all | off SIDE SLOT: off the pitch.
            std::string what;
            ok = static_cast<bool>(in >> what);
            if (ok && what == "all") {
                for (CTeam& team : tm.m_Team)
                    for (CPlayer& p : team.m_Players) p.SetAvailable(0);
            } else if (ok) {
                std::istringstream rest(what + " " + std::string(std::istreambuf_iterator<char>(in), {}));
                ok = Ints(rest, v, 2) && player(v[0], v[1]);
                if (ok) player(v[0], v[1])->SetAvailable(0);
            }
        } else if (op == "place") {
            // place SIDE SLOT X Z [DIR]: on the pitch, standing, facing DIR (0..15).
            ok = Ints(in, v, 4) && player(v[0], v[1]);
            int dir = 0;
            if (ok && (in >> dir)) ok = dir >= 0 && dir <= 15;
            if (ok) {
                CPlayer* p = player(v[0], v[1]);
                p->SetAvailable(1);
                _PlayerStatus& st = p->m_Status;
                st.vPos = st.vPrevPos = M3DXVector3(v[2], 0, v[3]);
                st.vVelocity = M3DXVector3();
                st.nSpeed = st.nTargetSpeed = 0;
                st.nDirection = static_cast<int16_t>(dir);
                st.nFacing = static_cast<uint16_t>(dir << 12);
                p->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
                p->SetState(PLAYER_STATE_WAIT, nullptr);
            }
        } else if (op == "ability") {
            // ability SIDE SLOT K VALUE: ability K (0..22) as the match reads it.
            ok = Ints(in, v, 4) && player(v[0], v[1]) && v[2] >= 0 && v[2] < 23 && v[3] >= 0 && v[3] <= 255;
            if (ok && player(v[0], v[1])->m_pAbility) {
                player(v[0], v[1])->m_pAbility[v[2]] = static_cast<uint8_t>(v[3]);
                if (v[2] == 2) player(v[0], v[1])->ApplySpeedLevels();
            }
        } else if (op == "command") {
            // command SIDE SLOT ID [INT...]: the command with its start record.
            ok = Ints(in, v, 3) && player(v[0], v[1]) && v[2] >= 1 && v[2] < PLAYER_COMMAND_COUNT;
            int record[16] = {};
            int n = 0;
            while (ok && n < 16 && (in >> record[n])) ++n;
            ok = ok && Within(record, n, kPositionMax);
            // A fall's record names a player: it cannot be written as numbers.
            if (n && (v[2] == PLAYER_COMMAND_FOOL || v[2] == PLAYER_COMMAND_LOSEBALLINERTIA)) ok = false;
            if (ok) player(v[0], v[1])->SetCommand(v[2], n ? record : nullptr);
        } else if (op == "owner") {
            // owner SIDE SLOT: he has the ball (owner -1 frees it).
            ok = Ints(in, v, 1);
            if (ok && v[0] == -1) {
                ss.pBallOwner = nullptr;
            } else if (ok) {
                ok = Ints(in, v + 1, 1) && player(v[0], v[1]);
                if (ok) player(v[0], v[1])->GetBall();
            }
        } else if (op == "kick") {
            // kick KIND X Z [C D E F]: through the kick entry.
            ok = Ints(in, v, 3);
            int extra[4] = {};
            for (int k = 0; ok && k < 4 && (in >> extra[k]); ++k) {
            }
            if (ok) {
                ball.SetBallOutTo(v[0], v[1], v[2], extra[0], extra[1], extra[2], extra[3]);
                std::printf("  kick kind %d samples %d target %d at %d %d dest %d at %d %d\n", ball.m_nState,
                            ball.m_nFrameCount, ball.m_nTargetFrame, ball.m_vTargetPos.x, ball.m_vTargetPos.z,
                            ball.m_nDestFrame, ball.m_vDestPos.x, ball.m_vDestPos.z);
            }
        } else if (op == "skill") {
            // skill SIDE SLOT CODE DIR: the skill move (0x8005, 0xC005, 0x4005) he is told to try.
            std::string code;
            ok = Ints(in, v, 2) && player(v[0], v[1]) && static_cast<bool>(in >> code) && Ints(in, v + 2, 1);
            char* end = nullptr;
            long value = ok ? std::strtol(code.c_str(), &end, 0) : 0;
            ok = ok && end && *end == '\0' && value >= 0 && value <= 0xFFFF;
            if (ok) player(v[0], v[1])->SetCoachPresetSpecialDribble(static_cast<int>(value), v[2] & 15);
        } else if (op == "pass") {
            // pass SIDE SLOT TO: a ground pass to team-mate TO at his feet.
            ok = Ints(in, v, 3) && player(v[0], v[1]) && player(v[0], v[2]);
            if (ok) {
                CPlayer* to = player(v[0], v[2]);
                _ShortPassCmdParam rec = {to, to->m_Status.vPos};
                player(v[0], v[1])->SetCommand(PLAYER_COMMAND_SHORTPASS, &rec);
            }
        } else if (op == "preset") {
            // preset SIDE SLOT KIND X Z VALUE [TO]: a kick (pass, through, long, cross, shot) toward (X, Z)
            // that he strikes as soon as a contact fits, at his feet or first time, as the computer's
            // ball owner asks for one.
            std::string kind;
            ok = Ints(in, v, 2) && player(v[0], v[1]) && static_cast<bool>(in >> kind) && Ints(in, v + 2, 3);
            int to = -1;
            if (ok && (in >> to)) ok = player(v[0], to) != nullptr;
            int action = kind == "pass"      ? 2
                         : kind == "through" ? 0x8002
                         : kind == "long"    ? 1
                         : kind == "cross"   ? 0xC001
                         : kind == "shot"    ? 4
                                             : 0;
            ok = ok && action != 0;
            if (ok) {
                M3DXVector3 at(v[2], 0, v[3]);
                player(v[0], v[1])->SetCoachPresetAction(action, v[4], to >= 0 ? player(v[0], to) : nullptr, &at);
            }
        } else if (op == "longpass" || op == "cross") {
            // longpass|cross SIDE SLOT X Z [TO]: a long ball or a cross to (X, Z), for team-mate TO.
            ok = Ints(in, v, 4) && player(v[0], v[1]);
            int to = -1;
            if (ok && (in >> to)) ok = player(v[0], to) != nullptr;
            if (ok) {
                _LongPassCmdParam rec = {to >= 0 ? player(v[0], to) : nullptr, M3DXVector3(v[2], 0, v[3]),
                                         op == "cross" ? 1 : 0};
                player(v[0], v[1])->SetCommand(PLAYER_COMMAND_LONGPASS, &rec);
            }
        } else if (op == "shot") {
            // shot SIDE SLOT X Z POWER: a shot at (X, Z) with power 0..100.
            ok = Ints(in, v, 5) && player(v[0], v[1]) && v[4] >= 0 && v[4] <= 100;
            if (ok) {
                _ShootCmdParam rec = {0, M3DXVector3(v[2], 0, v[3]), v[4]};
                player(v[0], v[1])->SetCommand(PLAYER_COMMAND_SHOOT, &rec);
            }
        } else if (op == "receiver") {
            // receiver SIDE SLOT: the side's receiver of the ball (SLOT -1 none).
            ok = Ints(in, v, 2) && v[0] >= 0 && v[0] <= 1 && (v[1] == -1 || player(v[0], v[1]));
            if (ok) ss.pReceiver[v[0]] = v[1] == -1 ? nullptr : player(v[0], v[1]);
        } else if (op == "ask") {
            // ask SIDE SLOT KIND DIR [SUB]: which behaviour meets the ball, and the way still to go. Only
            // the kinds in place and turning take a SUB: the first-time kicks read a kick record there.
            ok = Ints(in, v, 4) && player(v[0], v[1]) && v[2] >= 0 && v[2] <= 7;
            int sub = 0;
            bool hasSub = ok && static_cast<bool>(in >> sub);
            if (hasSub && v[2] != GETBALL_IN_PLACE && v[2] != GETBALL_TURNING) ok = false;
            if (ok) {
                _PlayerGetBallParam answer;
                int fits = player(v[0], v[1])->GetPlayerGetBallAction(v[2], v[3], hasSub ? &sub : nullptr, &answer);
                lastAnswer = fits ? answer.nBehavior : -1;
                std::printf("  answer %d offset %d %d turn %d\n", lastAnswer, answer.vOffset.x, answer.vOffset.z,
                            answer.nResidualTurn);
            }
        } else if (op == "step") {
            // step MS: the time step of an update (the game's frame time; kvmatch --step, 66 by default).
            ok = Ints(in, v, 1) && v[0] > 0 && v[0] <= 1000 && ai.GetDevice() && ai.GetDevice()->m_pGame;
            if (ok) ai.GetDevice()->m_pGame->m_nTickTimeOffset = v[0];
        } else if (op == "seed") {
            // seed S: the generator starts again from S.
            ok = Ints(in, v, 1) && v[0] >= 0;
            if (ok) std::srand(static_cast<unsigned>(v[0]));
        } else if (op == "leniency" || op == "difficulty") {
            // leniency L: the referee's (5..15); difficulty D: the match's (0..3).
            ok = Ints(in, v, 1) && (op == "leniency" ? v[0] >= 5 && v[0] <= 15 : v[0] >= 0 && v[0] <= 3);
            if (ok && ai.GetDevice()) {
                _NewMatchInfo& info = ai.GetDevice()->m_NewMatchInfo;
                if (op == "leniency")
                    info.nRefereeLeniency = static_cast<uint16_t>(v[0]);
                else
                    info.nDifficulty = static_cast<uint8_t>(v[0]);
            }
        } else if (op == "weather") {
            ok = Ints(in, v, 1) && v[0] >= 0 && v[0] <= 2;
            if (ok && ai.GetDevice()) ai.GetDevice()->m_NewMatchInfo.nWeather = static_cast<uint8_t>(v[0]);
        } else if (op == "script") {
            // script on | off: every draw planned with "draw LO HI VALUE", or the seeded generator.
            std::string mode;
            ok = static_cast<bool>(in >> mode) && (mode == "on" || mode == "off");
            if (ok) MathKV::SetRandomSource(mode == "on" ? &draws : nullptr);
        } else if (op == "draw") {
            ok = Ints(in, v, 3) && v[0] <= v[1];
            if (ok) draws.m_Plan.push_back({v[0], v[1], v[2]});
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
            } else if (key == "answer") {
                got[0] = lastAnswer;
            } else if (key == "aim") {
                got[0] = ball.m_nKickParam[0], got[1] = ball.m_nKickParam[1], n = 2;
            } else if (key == "kicks") {
                got[0] = ball.m_nKickCount;
            } else if (key == "samples") {
                got[0] = ball.m_nFrameCount;
            } else if (key == "header") {
                got[0] = ball.m_bHeader;
            } else if (key == "played") {
                // played SIDE SLOT B: behaviour B was on during the last run (read as B, else -1).
                int who[2] = {}, b = 0;
                ok = Ints(in, who, 2) && player(who[0], who[1]);
                std::streampos at = in.tellg();
                if (ok && (in >> b)) got[0] = played[who[0]][who[1]].count(b) ? b : -1;
                in.clear();
                in.seekg(at);
            } else if (key == "cards") {
                // cards SIDE SLOT YELLOWS RED: the cards of the player in that slot.
                int who[2] = {};
                ok = Ints(in, who, 2) && player(who[0], who[1]);
                CTeam* team = ok ? tm.GetTeam(who[0]) : nullptr;
                got[0] = team ? team->GetYellowCard(who[1]) : 0, got[1] = team ? team->GetRedCard(who[1]) : 0, n = 2;
            } else if (key == "fouls") {
                // fouls SIDE N: the fouls the side committed.
                int side = -1;
                ok = static_cast<bool>(in >> side) && side >= 0 && side <= 1;
                got[0] = ok ? tm.GetTeam(side)->m_nFouls : 0;
            } else if (key == "owner") {
                // owner SIDE SLOT, or owner -1 -1 for nobody.
                CPlayer* o = ss.pBallOwner;
                got[0] = o ? o->GetTeamID() : -1, got[1] = o ? o->m_nPosIndex : -1, n = 2;
            } else if (key == "near" || key == "player") {
                // near X Z TOL: the ball; player SIDE SLOT command|state|behaviour|dir C, or near X Z TOL.
                CPlayer* p = nullptr;
                std::string what = "near";
                if (key == "player") {
                    int who[2];
                    ok = Ints(in, who, 2) && (p = player(who[0], who[1])) != nullptr && static_cast<bool>(in >> what);
                }
                int want[3] = {};
                if (!ok || !Ints(in, want, what == "near" ? 3 : 1)) {
                    std::printf("FAIL line %d: cannot read the expectation\n", lineNo);
                    failures++;
                    continue;
                }
                int value = 0;
                bool holds = false;
                if (what == "near") {
                    const M3DXVector3& at = p ? p->m_Status.vPos : ball.m_vPos;
                    holds = Near(at, want[0], want[1], want[2]);
                    if (!holds)
                        std::printf("FAIL line %d: at %d %d, expected %d %d within %d\n", lineNo, at.x, at.z, want[0],
                                    want[1], want[2]);
                } else {
                    const _PlayerStatus& st = p->m_Status;
                    value = what == "command"     ? st.nCommand
                            : what == "state"     ? st.nState
                            : what == "behaviour" ? st.nBehavior
                            : what == "dir"       ? st.nDirection
                            : what == "speed"     ? st.nTargetSpeed
                                                  : -1;
                    holds = value == want[0];
                    if (!holds)
                        std::printf("FAIL line %d: %s is %d, expected %d\n", lineNo, what.c_str(), value, want[0]);
                }
                if (!holds) failures++;
                continue;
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
    MathKV::SetRandomSource(nullptr);
    failures += draws.m_nFailures;
    if (!draws.m_Plan.empty()) {
        std::printf("FAIL: %d planned draws never came\n", static_cast<int>(draws.m_Plan.size()));
        failures++;
    }
    std::printf("%s: %d failed\n", path.c_str(), failures);
    return failures ? 1 : 0;
}

}  // namespace kvmatch
