// kvmatch --scenario FILE: a small script that places the ball, flies it, sets match states, runs
// updates and prints or checks what the referee and the ball decided. The line format is in docs/tools.md;
// each verb is one entry of kVerbs, with the expectations of "expect" in Scenario_Expect.cpp and the
// file's weathers and lines of one weather read in Scenario_Lines.cpp.
#include "Scenario.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "PackWriter.h"
#include "Runner.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/PlayerGetBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "system/MathKV.h"

namespace kvmatch {

// Planned draws are used strictly in order, and the asked range must equal the front entry's range
// exactly. With {1, 10, 7} in front, Draw(1, 10) returns 7 and drops the entry, while Draw(0, 99)
// counts a failure.
int ScriptedDraws::Draw(int lo, int hi) {
    if (m_Plan.empty() || m_Plan.front().lo != lo || m_Plan.front().hi != hi) {
        std::printf("FAIL: unplanned draw %d..%d\n", lo, hi);
        m_nFailures++;
        // The low bound lies in the asked range, so the match can go on. The front entry stays in
        // the plan, and the next draw is compared with that same entry.
        return lo;
    }
    // The value is copied out before erase destroys the entry it stands in.
    int v = m_Plan.front().value;
    m_Plan.erase(m_Plan.begin());
    std::printf("  draw %d..%d = %d\n", lo, hi, v);
    return v;
}

// ss is bound through tm, and members are initialised in the order the class declares them, not in
// the order of this list, so tm has to stay declared ahead of ss.
ScenarioRun::ScenarioRun(CAIManager& manager)
    : ai(manager), tm(*manager.GetTeamManager()), ball(*manager.m_pFootBall), ss(tm.m_ShareStatus) {}

// Null for a side outside 0..1 or a slot outside 0..10. The verbs use this as their range check
// first and fetch the player with a second call once the line is accepted.
CPlayer* ScenarioRun::Player(int side, int slot) {
    return side >= 0 && side <= 1 && slot >= 0 && slot <= 10 ? tm.GetTeam(side)->GetPlayer(slot) : nullptr;
}

// Stops at the first number that cannot be read. Values read before it stay in out and the stream
// stays failed, so later reads from it fail too. Text after the n-th number is left for the
// caller.
bool Ints(std::istringstream& in, int* out, int n) {
    for (int i = 0; i < n; ++i)
        if (!(in >> out[i])) return false;
    return true;
}

// Accepts a behaviour as a number or as a name, with or without the BEHAVIOR_ prefix. The out
// value may have been changed even when the result is false, so callers must not use it then.
bool BehaviorValue(std::istringstream& in, int* out) {
    std::string word;
    if (!(in >> word)) return false;
    std::istringstream number(word);
    // The whole word has to be a number: "12" is taken here, while "12x" leaves an x behind and
    // goes on to the name lookup.
    if (number >> *out && number.peek() == std::char_traits<char>::eof()) return true;
    const std::string prefix = "BEHAVIOR_";
    if (word.rfind(prefix, 0) == 0) word.erase(0, prefix.size());
    // The index in kBehaviorNames is the behaviour's value, so the order of that table matters.
    for (int b = 0; b < static_cast<int>(sizeof kBehaviorNames / sizeof kBehaviorNames[0]); ++b)
        if (word == kBehaviorNames[b]) return *out = b, true;
    return false;
}

// A number the line may end with. Absent is fine; a word there, or a number out of range, makes the
// line unreadable (a failed read leaves the stream's own value, such as INT_MAX, in `out`).
enum class Optional { Absent, Read, Bad };
// Writes out only when the result is Read, so a default the caller put there survives the other
// two. "7" gives Read, "7a" gives Bad, and an exhausted line gives Absent.
Optional OptionalInt(std::istringstream& in, int& out) {
    std::string word;
    if (!(in >> word)) return Optional::Absent;
    std::istringstream number(word);
    int value = 0;
    if (!(number >> value) || number.peek() != std::char_traits<char>::eof()) return Optional::Bad;
    out = value;
    return Optional::Read;
}

void PrintStatus(CTeamManager& tm, CFootBall& ball) {
    const _TeamShareStatus& ss = tm.m_ShareStatus;
    // -1 stands for no set-piece side; the pointer may be null and is tested before the team index
    // is taken.
    int side = ss.pSetPieceSide ? ss.pSetPieceSide->m_nTeamIndex : -1;
    std::printf("state %d placement %d period %d side %d spot %d %d score %d %d comment %d ball %d pos %d %d %d\n",
                ss.nMatchState, ss.nPlacementState, ss.nPeriod, side, ss.nSpotX, ss.nSpotZ, tm.m_Team[0].m_nGoals,
                tm.m_Team[1].m_nGoals, ss.nCommentNo, ball.m_nState, ball.m_vPos.x, ball.m_vPos.y, ball.m_vPos.z);
}

namespace {

// 1 << 20 is 1048576, the size cap RunScenario hands to ReadInputFile.
const long long kScenarioFileMax = 1 << 20;

// Both ends are included, and n = 0 gives true, which Command relies on when no record numbers
// follow the ID.
bool Within(const int* v, int n, int limit) {
    for (int i = 0; i < n; ++i)
        if (v[i] < -limit || v[i] > limit) return false;
    return true;
}

bool OnPitch(const CPlayer& p) { return p.m_nControl != PLAYER_CONTROL_OFF; }

// One update of every player on the pitch: command/state/behaviour/action/clock, position, speed.
void PrintPlayers(CTeamManager& tm, int update) {
    for (CTeam& team : tm.m_Team)
        for (CPlayer& p : team.m_Players) {
            // Players switched off are left out, so the number of lines for an update follows the
            // number of players on the pitch.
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

// ---- the match and the ball

bool State(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[3] = {};
    bool ok = Ints(in, v, 1);
    int side = 0;
    Optional hasSide = OptionalInt(in, side);
    if (hasSide == Optional::Bad) ok = false;
    // A side must be followed by both X and Z. "state 3 1 1000 -2000" calls SetMatchState(3, team
    // 1, 1000, -2000), while a bare "state 3" passes team 0 and the spot 0, 0.
    if (hasSide == Optional::Read) ok = ok && side >= 0 && side <= 1 && Ints(in, v + 1, 2);
    if (ok) r.tm.SetMatchState(v[0], r.tm.GetTeam(side), v[1], v[2]);
    return ok;
}

bool Shots(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int count = 0;
    const bool ok = Ints(in, &count, 1) && count >= 1 && count <= 10000;
    // A shot that does not finish is a failure of the scenario, not an unreadable line, so it is
    // counted here and the handler still returns true. Returning false would make RunOnce count it
    // a second time.
    if (ok && RunKeeperShots(r.ai, count, &r.update) != 0) r.failures++;
    return ok;
}

// keeper X Z AIM POWER ELEVATION: one shot at side 1's keeper, followed until it is over.
bool Keeper(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[5] = {};
    // The first three values, X, Z and AIM, share the position limit; power runs 0..100 and
    // elevation 0..90, ends included.
    const bool ok = Ints(in, v, 5) && Within(v, 3, kPositionMax) && v[3] >= 0 && v[3] <= 100 && v[4] >= 0 && v[4] <= 90;
    if (ok) r.keeperResult = FireKeeperShot(r.ai, KeeperShot{v[0], v[1], v[2], v[3], v[4]}, "  shot", &r.update);
    return ok;
}

bool Period(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int period = 0;
    const bool ok = Ints(in, &period, 1) && period >= 1 && period <= 5;
    // Only the period number is written; nothing else that belongs to the start of a period is
    // done here.
    if (ok) r.ss.nPeriod = static_cast<uint8_t>(period);
    return ok;
}

bool Put(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int at[2] = {};
    const bool ok = Ints(in, at, 2);
    if (ok) r.ball.PutDownFootball(at[0], at[1]);
    return ok;
}

bool Touch(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[2] = {};
    const bool ok = Ints(in, v, 2) && v[0] >= 0 && v[0] <= 1 && v[1] >= 0 && v[1] <= 10;
    if (ok) {
        CPlayer* p = r.tm.GetTeam(v[0])->GetPlayer(v[1]);
        // A restart's taker holds the ball; the touch takes it from him.
        if (r.ss.pBallOwner) r.ss.pBallOwner->LoseBall();
        // Written after LoseBall, so these values stand whatever that call leaves in the fields.
        // The ball ends without an owner and with p as its last toucher.
        r.ss.pLastKicker = r.ss.pLastBallOwner = p;
        r.ss.pBallOwner = nullptr;
    }
    return ok;
}

bool Fly(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[6] = {};
    // The first three numbers are the position and the last three the velocity, each triple with
    // its own limit. A negative VY sends the ball upwards, as in the runner's own kicks.
    const bool ok = Ints(in, v, 6) && Within(v, 3, kPositionMax) && Within(v + 3, 3, kSpeedMax);
    if (ok) r.ball.StartFreeFlight(FOOTBALL_SHOOT, M3DXVector3(v[0], v[1], v[2]), M3DXVector3(v[3], v[4], v[5]), 0);
    return ok;
}

// run N, watch N, trace N: N updates; watch prints the match and the ball after every one, trace the
// ball and the players.
bool Updates(ScenarioRun& r, const std::string& verb, std::istringstream& in) {
    int count = 0;
    const bool ok = Ints(in, &count, 1) && count >= 0 && count <= 100000;
    // Requests and played behaviours are cleared at the start of every run, watch or trace line,
    // so afterwards they describe that line's updates alone and not the whole scenario.
    r.recorder.m_Requests.clear();
    for (auto& side : r.played)
        for (auto& slot : side) slot.clear();
    for (int i = 0; ok && i < count; ++i) {
        r.ai.Update();
        ++r.update;
        // Behaviours are sampled once after each update, into one set per player. A behaviour that
        // starts and ends within a single update is therefore not recorded.
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < CTeam::PLAYER_COUNT; ++k)
                r.played[s][k].insert(r.tm.GetTeam(s)->GetPlayer(k)->m_Status.nBehavior);
        // A replay found running is told to end before anything is printed and before the next
        // update, so that a line of N updates is not spent on it.
        if (r.ai.IsReplaying()) r.ai.EndReplay();
        if (verb == "watch") PrintStatus(r.tm, r.ball);
        if (verb == "trace") {
            PrintBall(r.ball, r.ss.nMatchState, r.update);
            PrintPlayers(r.tm, r.update);
        }
    }
    return ok;
}

bool Kick(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[3] = {};
    const bool ok = Ints(in, v, 3);
    int extra[4] = {};
    // Up to four further numbers may follow. Reading stops at the first one missing and the others
    // stay 0: "kick 1 5000 0 30" gives extra = {30, 0, 0, 0}.
    for (int k = 0; ok && k < 4 && (in >> extra[k]); ++k) {
    }
    if (ok) {
        CFootBall& ball = r.ball;
        ball.SetBallOutTo(v[0], v[1], v[2], extra[0], extra[1], extra[2], extra[3]);
        std::printf("  kick kind %d samples %d target %d at %d %d dest %d at %d %d\n", ball.m_nState,
                    ball.m_nFrameCount, ball.m_nTargetFrame, ball.m_vTargetPos.x, ball.m_vTargetPos.z,
                    ball.m_nDestFrame, ball.m_vDestPos.x, ball.m_vDestPos.z);
    }
    return ok;
}

// Naming a player goes through his own GetBall. The form with -1 only clears the shared owner
// pointer and, unlike touch, does not call LoseBall on the player who had the ball.
bool Owner(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[2] = {};
    bool ok = Ints(in, v, 1);
    if (ok && v[0] == -1) {
        r.ss.pBallOwner = nullptr;
    } else if (ok) {
        // The slot is read into v[1] before Player looks at it, which the left-to-right order of
        // && guarantees.
        ok = Ints(in, v + 1, 1) && r.Player(v[0], v[1]);
        if (ok) r.Player(v[0], v[1])->GetBall();
    }
    return ok;
}

bool Receiver(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[2] = {};
    // The side is checked on its own because a slot of -1 skips the Player check, and the side
    // indexes pReceiver in either case.
    const bool ok = Ints(in, v, 2) && v[0] >= 0 && v[0] <= 1 && (v[1] == -1 || r.Player(v[0], v[1]));
    if (ok) r.ss.pReceiver[v[0]] = v[1] == -1 ? nullptr : r.Player(v[0], v[1]);
    return ok;
}

// ---- the players

bool Off(ScenarioRun& r, const std::string&, std::istringstream& in) {
    std::string what;
    bool ok = static_cast<bool>(in >> what);
    if (ok && what == "all") {
        for (CTeam& team : r.tm.m_Team)
            for (CPlayer& p : team.m_Players) p.SetAvailable(0);
    } else if (ok) {
        // The first word has already been taken from the stream, so it is put back in front of
        // what remains. For "off 1 7", what is "1" and the rest is " 7", which together read as
        // side 1, slot 7.
        std::istringstream rest(what + " " + std::string(std::istreambuf_iterator<char>(in), {}));
        int v[2] = {};
        ok = Ints(rest, v, 2) && r.Player(v[0], v[1]);
        if (ok) r.Player(v[0], v[1])->SetAvailable(0);
    }
    return ok;
}

bool Place(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[4] = {};
    bool ok = Ints(in, v, 4) && r.Player(v[0], v[1]);
    // Facing 0 is the default when the line ends after Z.
    int dir = 0;
    if (ok) switch (OptionalInt(in, dir)) {
            case Optional::Absent: break;
            case Optional::Read: ok = dir >= 0 && dir <= 15; break;
            case Optional::Bad: ok = false; break;
        }
    if (ok) {
        CPlayer* p = r.Player(v[0], v[1]);
        // Makes the player available again first, so place also works on one an earlier off line
        // removed.
        p->SetAvailable(1);
        _PlayerStatus& st = p->m_Status;
        // The previous position is set along with the current one, so the move does not look like
        // a step run in one update.
        st.vPos = st.vPrevPos = M3DXVector3(v[2], 0, v[3]);
        st.vVelocity = M3DXVector3();
        st.nSpeed = st.nTargetSpeed = 0;
        st.nDirection = static_cast<int16_t>(dir);
        // Sixteen directions of 4096 each span the 16-bit facing: 4 gives 16384 and 15 gives
        // 61440. The 0..15 check above keeps the shift within the type.
        st.nFacing = static_cast<uint16_t>(dir << 12);
        // Command and state are reset last, when position, speed and direction already hold their
        // new values.
        p->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
        p->SetState(PLAYER_STATE_WAIT, nullptr);
    }
    return ok;
}

// Ability k (0..22) of a player as the match reads it; the speed levels follow ability 2.
void SetAbility(CPlayer& p, int k, int value) {
    // A player without an ability table is left unchanged, and the line that asked for it still
    // counts as read.
    if (!p.m_pAbility) return;
    p.m_pAbility[k] = static_cast<uint8_t>(value);
    if (k == 2) p.ApplySpeedLevels();
}

// The upper bound of 255 is what lets SetAbility narrow the value to uint8_t without changing it.
bool AbilityInRange(int k, int value) { return k >= 0 && k < 23 && value >= 0 && value <= 255; }

bool Ability(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[4] = {};
    const bool ok = Ints(in, v, 4) && r.Player(v[0], v[1]) && AbilityInRange(v[2], v[3]);
    if (ok) SetAbility(*r.Player(v[0], v[1]), v[2], v[3]);
    return ok;
}

// abilities SIDE SLOT K=VALUE...: several abilities of one player, set in their order as as many
// "ability" lines would set them; nothing is set when one of them cannot be read.
bool Abilities(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int who[2] = {};
    if (!Ints(in, who, 2) || !r.Player(who[0], who[1])) return false;
    std::vector<std::pair<int, int>> values;
    std::string pair;
    while (in >> pair) {
        int k = 0, value = 0;
        char end = 0;
        // Exactly two conversions are wanted. "2=90" gives 2, "2=90x" gives 3 through the trailing
        // %c, and "2=" gives 1, so the last two are refused. A pair with spaces around = is split
        // into separate words and refused as well.
        if (std::sscanf(pair.c_str(), "%d=%d%c", &k, &value, &end) != 2 || !AbilityInRange(k, value)) return false;
        values.emplace_back(k, value);
    }
    if (values.empty()) return false;
    // Reached only after every pair has been parsed. When a K is given twice, the later value
    // wins.
    for (const auto& kv : values) SetAbility(*r.Player(who[0], who[1]), kv.first, kv.second);
    return true;
}

bool Command(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[3] = {};
    bool ok = Ints(in, v, 3) && r.Player(v[0], v[1]) && v[2] >= 1 && v[2] < PLAYER_COMMAND_COUNT;
    // SetCommand takes its record as untyped memory, so these numbers have to follow the field
    // order of the command's own record. Up to 16 are read, and entries that were not given stay
    // 0.
    int record[16] = {};
    int n = 0;
    while (ok && n < 16 && (in >> record[n])) ++n;
    ok = ok && Within(record, n, kPositionMax);
    // A fall's record names a player: it cannot be written as numbers.
    if (n && (v[2] == PLAYER_COMMAND_FOOL || v[2] == PLAYER_COMMAND_LOSEBALLINERTIA)) ok = false;
    // With no numbers the command gets a null record, which is distinct from a record full of
    // zeros.
    if (ok) r.Player(v[0], v[1])->SetCommand(v[2], n ? record : nullptr);
    return ok;
}

bool Skill(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[3] = {};
    std::string code;
    bool ok = Ints(in, v, 2) && r.Player(v[0], v[1]) && static_cast<bool>(in >> code) && Ints(in, v + 2, 1);
    char* end = nullptr;
    // Base 0 lets the code be written in decimal, hexadecimal or octal: "0x1F" is 31 and "010" is
    // 8.
    long value = ok ? std::strtol(code.c_str(), &end, 0) : 0;
    // The end pointer is still null when an earlier read failed, so ok is tested before it is
    // followed. The whole word must have been used up.
    ok = ok && end && *end == '\0' && value >= 0 && value <= 0xFFFF;
    // The mask wraps the direction into 0..15 instead of refusing it: 17 becomes 1 and -1 becomes
    // 15.
    if (ok) r.Player(v[0], v[1])->SetCoachPresetSpecialDribble(static_cast<int>(value), v[2] & 15);
    return ok;
}

bool Pass(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[3] = {};
    // Passer and receiver are both looked up on side v[0], so a pass to the other side cannot be
    // written.
    const bool ok = Ints(in, v, 3) && r.Player(v[0], v[1]) && r.Player(v[0], v[2]);
    if (ok) {
        CPlayer* to = r.Player(v[0], v[2]);
        // The target is the receiver's position at the moment the line is read; this record does
        // not follow him if he moves later.
        _ShortPassCmdParam rec = {to, to->m_Status.vPos};
        r.Player(v[0], v[1])->SetCommand(PLAYER_COMMAND_SHORTPASS, &rec);
    }
    return ok;
}

bool Preset(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[5] = {};
    std::string kind;
    bool ok = Ints(in, v, 2) && r.Player(v[0], v[1]) && static_cast<bool>(in >> kind) && Ints(in, v + 2, 3);
    // -1 means no receiver was named. It cannot be written on the line, because Player(side, -1)
    // is null and the line is then refused.
    int to = -1;
    if (ok) switch (OptionalInt(in, to)) {
            case Optional::Absent: break;
            case Optional::Read: ok = r.Player(v[0], to) != nullptr; break;
            case Optional::Bad: ok = false; break;
        }
    // Maps the kind word to the action code; 0 marks an unknown word, which makes the line
    // unreadable below. "preset 0 9 cross 120000 0 50 10" gives action 0xC001, target 120000, 0,
    // value 50 and receiver slot 10.
    int action = kind == "pass"      ? 2
                 : kind == "through" ? 0x8002
                 : kind == "long"    ? 1
                 : kind == "cross"   ? 0xC001
                 : kind == "shot"    ? 4
                                     : 0;
    ok = ok && action != 0;
    if (ok) {
        M3DXVector3 at(v[2], 0, v[3]);
        r.Player(v[0], v[1])->SetCoachPresetAction(action, v[4], to >= 0 ? r.Player(v[0], to) : nullptr, &at);
    }
    return ok;
}

// longpass|cross SIDE SLOT X Z [TO]
bool LongBall(ScenarioRun& r, const std::string& verb, std::istringstream& in) {
    int v[4] = {};
    bool ok = Ints(in, v, 4) && r.Player(v[0], v[1]);
    int to = -1;
    if (ok) switch (OptionalInt(in, to)) {
            case Optional::Absent: break;
            case Optional::Read: ok = r.Player(v[0], to) != nullptr; break;
            case Optional::Bad: ok = false; break;
        }
    if (ok) {
        // Both verbs build the same long-pass record; only its last field tells a cross (1) from a
        // plain long pass (0). Without TO the receiver is null and just the target point is given.
        _LongPassCmdParam rec = {to >= 0 ? r.Player(v[0], to) : nullptr, M3DXVector3(v[2], 0, v[3]),
                                 verb == "cross" ? 1 : 0};
        r.Player(v[0], v[1])->SetCommand(PLAYER_COMMAND_LONGPASS, &rec);
    }
    return ok;
}

bool Shot(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[5] = {};
    const bool ok = Ints(in, v, 5) && r.Player(v[0], v[1]) && v[4] >= 0 && v[4] <= 100;
    if (ok) {
        // The target lies on the ground (y = 0), and the last field is the power, checked to be
        // 0..100.
        _ShootCmdParam rec = {0, M3DXVector3(v[2], 0, v[3]), v[4]};
        r.Player(v[0], v[1])->SetCommand(PLAYER_COMMAND_SHOOT, &rec);
    }
    return ok;
}

// Only the kinds in place and turning take a SUB: the first-time kicks read a kick record there.
bool Ask(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[4] = {};
    bool ok = Ints(in, v, 4) && r.Player(v[0], v[1]) && v[2] >= 0 && v[2] <= 7;
    int sub = 0;
    const Optional subWord = ok ? OptionalInt(in, sub) : Optional::Absent;
    const bool hasSub = subWord == Optional::Read;
    if (subWord == Optional::Bad) ok = false;
    if (hasSub && v[2] != GETBALL_IN_PLACE && v[2] != GETBALL_TURNING) ok = false;
    if (ok) {
        _PlayerGetBallParam answer;
        // A missing SUB is passed as null, not as a pointer to 0, so "ask" without SUB and with
        // SUB 0 are different questions.
        int fits = r.Player(v[0], v[1])->GetPlayerGetBallAction(v[2], v[3], hasSub ? &sub : nullptr, &answer);
        // -1 records that no action fitted.
        r.lastAnswer = fits ? answer.nBehavior : -1;
        std::printf("  answer %d offset %d %d turn %d\n", r.lastAnswer, answer.vOffset.x, answer.vOffset.z,
                    answer.nResidualTurn);
    }
    return ok;
}

// ---- the settings and the random numbers

bool Step(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int ms = 0;
    CDevice* device = r.ai.GetDevice();
    // Without a device or its game the line fails, unlike leniency, difficulty and weather, which
    // are accepted without effect when there is no device.
    const bool ok = Ints(in, &ms, 1) && ms > 0 && ms <= 1000 && device && device->m_pGame;
    if (ok) device->m_pGame->m_nTickTimeOffset = ms;
    return ok;
}

bool Seed(ScenarioRun&, const std::string&, std::istringstream& in) {
    int seed = 0;
    const bool ok = Ints(in, &seed, 1) && seed >= 0;
    if (ok) std::srand(static_cast<unsigned>(seed));
    return ok;
}

// leniency L: the referee's (5..15); difficulty D: the match's (0..3).
bool MatchSetting(ScenarioRun& r, const std::string& verb, std::istringstream& in) {
    int value = 0;
    // The verb picks both the range and the field: 12 is accepted for leniency and refused for
    // difficulty.
    const bool ok = Ints(in, &value, 1) && (verb == "leniency" ? value >= 5 && value <= 15 : value >= 0 && value <= 3);
    if (ok && r.ai.GetDevice()) {
        _NewMatchInfo& info = r.ai.GetDevice()->m_NewMatchInfo;
        if (verb == "leniency")
            info.nRefereeLeniency = static_cast<uint16_t>(value);
        else
            info.nDifficulty = static_cast<uint8_t>(value);
    }
    return ok;
}

bool Weather(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int weather = 0;
    const bool ok = Ints(in, &weather, 1) && weather >= 0 && weather <= 2;
    // Changes the match's setting only. Which lines of the file belong to this run still depends
    // on the weather RunOnce was given.
    if (ok && r.ai.GetDevice()) r.ai.GetDevice()->m_NewMatchInfo.nWeather = static_cast<uint8_t>(weather);
    return ok;
}

// weathers clear rain snow: the run's own weather from here on (the file runs once in each).
bool Weathers(ScenarioRun& r, const std::string&, std::istringstream&) {
    // The words after the verb are not read here: r.weather was set by RunOnce from the list
    // RunScenario walks. A run without a weather (-1) makes the line fail.
    if (r.weather >= 0 && r.ai.GetDevice()) r.ai.GetDevice()->m_NewMatchInfo.nWeather = static_cast<uint8_t>(r.weather);
    return r.weather >= 0;
}

bool Script(ScenarioRun& r, const std::string&, std::istringstream& in) {
    std::string mode;
    const bool ok = static_cast<bool>(in >> mode) && (mode == "on" || mode == "off");
    // MathKV now points at an object inside this run, so the source has to be removed before the
    // run goes away; RunOnce does that even when the script never says "off".
    if (ok) MathKV::SetRandomSource(mode == "on" ? &r.draws : nullptr);
    return ok;
}

bool Draw(ScenarioRun& r, const std::string&, std::istringstream& in) {
    int v[3] = {};
    const bool ok = Ints(in, v, 3) && v[0] <= v[1];
    // Entries queue up behind one another and ScriptedDraws::Draw takes them from the front, so
    // draw lines must stand in the order the code will ask for them.
    if (ok) r.draws.m_Plan.push_back({v[0], v[1], v[2]});
    return ok;
}

bool Print(ScenarioRun& r, const std::string&, std::istringstream&) {
    PrintStatus(r.tm, r.ball);
    return true;
}

// clang-format off
const ScenarioVerb kVerbs[] = {
    {"state",      "STATE [SIDE X Z]",             State},
    {"keeper",     "X Z AIM POWER ELEVATION",      Keeper},
    {"shots",      "N",                            Shots},
    {"period",     "1-5",                          Period},
    {"put",        "X Z",                          Put},
    {"touch",      "SIDE SLOT",                    Touch},
    {"fly",        "X Y Z VX VY VZ",               Fly},
    {"run",        "N",                            Updates},
    {"watch",      "N",                            Updates},
    {"trace",      "N",                            Updates},
    {"off",        "all | SIDE SLOT",              Off},
    {"place",      "SIDE SLOT X Z [DIR]",          Place},
    {"ability",    "SIDE SLOT K VALUE",            Ability},
    {"abilities",  "SIDE SLOT K=VALUE...",         Abilities},
    {"command",    "SIDE SLOT ID [INT...]",        Command},
    {"owner",      "SIDE SLOT | -1",               Owner},
    {"kick",       "KIND X Z [C D E F]",           Kick},
    {"skill",      "SIDE SLOT CODE DIR",           Skill},
    {"pass",       "SIDE SLOT TO",                 Pass},
    {"preset",     "SIDE SLOT KIND X Z VALUE [TO]", Preset},
    {"longpass",   "SIDE SLOT X Z [TO]",           LongBall},
    {"cross",      "SIDE SLOT X Z [TO]",           LongBall},
    {"shot",       "SIDE SLOT X Z POWER",          Shot},
    {"receiver",   "SIDE SLOT | SIDE -1",          Receiver},
    {"ask",        "SIDE SLOT KIND DIR [SUB]",     Ask},
    {"step",       "MS",                           Step},
    {"seed",       "S",                            Seed},
    {"leniency",   "5-15",                         MatchSetting},
    {"difficulty", "0-3",                          MatchSetting},
    {"weather",    "0-2",                          Weather},
    {"weathers",   "clear|rain|snow...",           Weathers},
    {"script",     "on | off",                     Script},
    {"draw",       "LO HI VALUE",                  Draw},
    {"print",      "",                             Print},
    {"expect",     "KEY ...",                      Expect},
};
// clang-format on

const ScenarioVerb* FindVerb(const std::string& name) {
    for (const ScenarioVerb& verb : kVerbs)
        if (name == verb.name) return &verb;
    return nullptr;
}

// One run of the file's lines on ai, in weather (-1 for a file without weathers), each line of another
// weather passed over; ends with the line "label: N failed" and returns N.
int RunOnce(CAIManager& ai, const ScenarioLines& file, int weather, const std::string& label) {
    ScenarioRun run(ai);
    run.weather = weather;
    // A scenario drives its players itself.
    for (CTeam& team : run.tm.m_Team) team.m_bHoldTeamAI = true;
    // The recorder is a member of the local run, so the listener must be detached before this
    // function returns.
    run.tm.SetListener(&run.recorder);
    for (const ScenarioLine& line : file.lines) {
        // Lines with a negative weather run every time. A line of weather 1 is passed over in a
        // run of weather 2, and in a run of -1 all lines tied to a weather are.
        if (line.weather >= 0 && line.weather != weather) continue;
        run.lineNo = line.number;
        std::istringstream in(line.text);
        std::string name;
        in >> name;
        // Echoed before the handler runs, so that whatever the verb prints appears below its own
        // line.
        std::printf("%s\n", line.text.c_str());
        const ScenarioVerb* verb = FindVerb(name);
        // An unknown verb and a handler returning false are treated alike. The run goes on with
        // the next line, so one pass reports every bad line.
        if (!verb || !verb->handler(run, name, in)) {
            std::printf("FAIL line %d: cannot read \"%s\"\n", run.lineNo, line.text.c_str());
            run.failures++;
        }
    }
    run.tm.SetListener(nullptr);
    MathKV::SetRandomSource(nullptr);
    // The draw source keeps its own failure count, which is added once, after the last line.
    run.failures += run.draws.m_nFailures;
    // Leftover planned draws add a single failure however many there are: three unused entries
    // raise the count by 1.
    if (!run.draws.m_Plan.empty()) {
        std::printf("FAIL: %d planned draws never came\n", static_cast<int>(run.draws.m_Plan.size()));
        run.failures++;
    }
    std::printf("%s: %d failed\n", label.c_str(), run.failures);
    return run.failures;
}

}  // namespace

int RunScenario(const std::string& path, const ScenarioStart& start) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!kvtools::ReadInputFile(path, kScenarioFileMax, bytes, error)) {
        std::fprintf(stderr, "kvmatch: scenario %s\n", error.c_str());
        return 2;
    }
    const ScenarioLines file = ReadScenarioLines(std::string(bytes.begin(), bytes.end()));
    // Failures found while splitting the file into lines end the scenario before start is called,
    // so no match is made for it.
    if (file.failures) {
        std::printf("%s: %d failed\n", path.c_str(), file.failures);
        return 1;
    }
    if (file.weathers.empty()) {
        CAIManager* ai = start(0);
        // A match that could not be made gives 1, the same as a failed run.
        return ai && RunOnce(*ai, file, -1, path) == 0 ? 0 : 1;
    }
    int failures = 0;
    for (size_t k = 0; k < file.weathers.size(); ++k) {
        const std::string run = path + " in " + WeatherName(file.weathers[k]);
        std::printf("%s\n", run.c_str());
        // A fresh match for each weather. The pointer from the previous round must not be used
        // after this call, since start may end that match.
        CAIManager* ai = start(static_cast<int>(k));
        // Gives up the remaining weathers too, and the total line is not printed.
        if (!ai) return 1;
        failures += RunOnce(*ai, file, file.weathers[k], run);
    }
    // The total covers all weathers: 2 failures in one and 1 in another print 3, while the return
    // value is just 1.
    std::printf("%s: %d failed\n", path.c_str(), failures);
    return failures ? 1 : 0;
}

}  // namespace kvmatch
