// kvmatch --match and --matches: whole computer matches from the entrance to the final whistle, played
// frame by frame as the match-playing state plays them, without drawing.
#include <cstdio>
#include <string>
#include "Keys.h"
#include "MatchWatch.h"
#include "Runner.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/TeamManager.h"
#include "host/Host.h"
#include "system/Keypad.h"

namespace kvmatch {

namespace {

// The nominal frame rate the virtual clock runs at.
constexpr int kFramesPerSecond = 15;

const char* PlayerName(int id) { return id == 0xFFFF ? "-" : CDataBase::GetPlayerName(static_cast<uint16_t>(id)); }

int Minute(int clock) { return clock / CTeamManager::CLOCK_MINUTE + 1; }

int PossessionShare(const CTeamManager& tm, int side) {
    long long held = static_cast<long long>(tm.m_Team[0].m_nPossessionTotal) + tm.m_Team[1].m_nPossessionTotal;
    return held > 0 ? static_cast<int>(tm.m_Team[side].m_nPossessionTotal * 100LL / held) : 0;
}

int PlayerID(const CTeam& team, int member) {
    return member >= 0 && member < CTeam::SQUAD_SIZE ? team.m_PlayerDataBase[member].m_nPlayerID : 0xFFFF;
}

void PrintText(const CTeamManager& tm, const MatchWatch& watch, const MatchReport& r) {
    const CTeam& home = tm.m_Team[0];
    const CTeam& away = tm.m_Team[1];
    std::printf("result home %d away %d %d-%d", home.m_nTeamID, away.m_nTeamID, r.score[0], r.score[1]);
    if (tm.m_ShareStatus.nPeriod >= 3) std::printf(" after extra time");
    if (r.hadShootOut) std::printf(", %d-%d on penalties", r.shootOut[0], r.shootOut[1]);
    std::printf("%s\n", r.ended ? "" : " (did not end)");
    std::printf("updates %d frames %d minute %d period %d\n", r.updates, r.frames, Minute(tm.m_ShareStatus.nMatchClock),
                tm.m_ShareStatus.nPeriod);
    for (const CTeam& team : tm.m_Team)
        for (int g = 0; g < r.score[team.m_nTeamIndex] && g < team.m_nGoalRecords; ++g) {
            const _TeamGoalRecord& goal = team.m_GoalRecord[g];
            std::printf("goal side %d minute %d scorer %d %s", team.m_nTeamIndex, Minute(goal.nClock), goal.nScorerID,
                        PlayerName(goal.nScorerID));
            if (goal.nAssistID != 0xFFFF) std::printf(" assist %d %s", goal.nAssistID, PlayerName(goal.nAssistID));
            std::printf("\n");
        }
    for (const CTeam& team : tm.m_Team)
        for (int m = 0; m < CTeam::SQUAD_SIZE; ++m) {
            int id = PlayerID(team, m);
            const _PlayerCardRecord& cards = team.m_Cards[m];
            if (cards.nYellowCards > 0 || cards.bRedCard)
                std::printf("card side %d player %d %s yellow %d red %d\n", team.m_nTeamIndex, id, PlayerName(id),
                            cards.nYellowCards, cards.bRedCard ? 1 : 0);
            if (team.m_nInjury[m]) std::printf("injury side %d player %d %s\n", team.m_nTeamIndex, id, PlayerName(id));
        }
    for (const Substitution& s : watch.Substitutions())
        std::printf("substitution side %d minute %d out %d %s in %d %s\n", s.side, s.minute, s.out, PlayerName(s.out),
                    s.in, PlayerName(s.in));
    for (const CTeam& team : tm.m_Team)
        std::printf(
            "side %d team %d goals %d possession %d%% shots %d on-target %d corners %d free-kicks %d penalties %d "
            "offsides %d fouls %d yellow %d red %d\n",
            team.m_nTeamIndex, team.m_nTeamID, r.score[team.m_nTeamIndex], PossessionShare(tm, team.m_nTeamIndex),
            team.m_nShots, team.m_nDangerousShots, team.m_nCorners, team.m_nFreeKicks, team.m_nPenalties,
            team.m_nOffsideCount, team.m_nFouls, team.m_nYellowCards, team.m_nRedCards);
    for (int side = 0; side < 2; ++side) {
        const SideCounts& c = watch.Count(side);
        std::printf("trace side %d kicks", side);
        for (int kind = 1; kind < 16; ++kind)
            if (c.kicks[kind]) std::printf(" %s %d", KickName(kind), c.kicks[kind]);
        std::printf(" passes-received %d shots-on %d offsides %d throw-ins %d goal-kicks %d saves %d\n",
                    c.passesReceived, c.shotsOn, watch.Restarts(side, RESTART_OFFSIDE),
                    watch.Restarts(side, RESTART_THROW_IN), watch.Restarts(side, RESTART_GOAL_KICK), c.saves);
    }
    // The rating scores the competitions read, of everyone who played.
    std::vector<unsigned short> scores;
    tm.GetPlayerScore(scores);
    for (const CTeam& team : tm.m_Team) {
        std::printf("ratings side %d", team.m_nTeamIndex);
        for (int m = 0; m < team.m_TeamDataBase.m_nSquadCount && m < CTeam::SQUAD_SIZE; ++m) {
            int id = PlayerID(team, m);
            bool played = false;
            for (int slot = 0; slot < CTeam::PLAYER_COUNT; ++slot) played |= team.GetSquadMember(slot) == m;
            for (const Substitution& s : watch.Substitutions()) played |= s.side == team.m_nTeamIndex && s.out == id;
            if (played) std::printf(" %d:%d", id, scores[team.m_nTeamIndex * CTeam::SQUAD_SIZE + m]);
        }
        std::printf("\n");
    }
}

void PrintJson(const CTeamManager& tm, const MatchWatch& watch, const MatchReport& r) {
    std::printf("{\"seed\": %u, \"home\": %d, \"away\": %d, \"score\": [%d, %d], \"shootout\": ", r.seed, r.home,
                r.away, r.score[0], r.score[1]);
    if (r.hadShootOut)
        std::printf("[%d, %d]", r.shootOut[0], r.shootOut[1]);
    else
        std::printf("null");
    std::printf(", \"updates\": %d, \"ended\": %s, \"goals\": [", r.updates, r.ended ? "true" : "false");
    const char* comma = "";
    for (const CTeam& team : tm.m_Team)
        for (int g = 0; g < r.score[team.m_nTeamIndex] && g < team.m_nGoalRecords; ++g) {
            const _TeamGoalRecord& goal = team.m_GoalRecord[g];
            std::printf("%s{\"side\": %d, \"player\": %d, \"minute\": %d}", comma, team.m_nTeamIndex,
                        goal.nScorerID == 0xFFFF ? -1 : goal.nScorerID, Minute(goal.nClock));
            comma = ", ";
        }
    std::printf("], \"restarts\": {");
    for (int k = 0; k < RESTART_COUNT; ++k)
        std::printf("%s\"%s\": %d", k ? ", " : "", kRestartName[k], watch.Restarts(k));
    const SideCounts& c0 = watch.Count(0);
    const SideCounts& c1 = watch.Count(1);
    std::printf("}, \"shots\": [%d, %d], \"passes_completed\": [%d, %d], \"saves\": [%d, %d]}\n", tm.m_Team[0].m_nShots,
                tm.m_Team[1].m_nShots, c0.passesReceived, c1.passesReceived, c0.saves, c1.saves);
}

}  // namespace

double PeakMemoryMiB() {
    long kib = 0;
    char line[256];
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        while (std::fgets(line, sizeof line, f)) std::sscanf(line, "VmHWM: %ld kB", &kib);
        std::fclose(f);
    }
    return kib / 1024.0;
}

MatchReport PlayWholeMatch(CGame& game, CAIManager& ai, unsigned seed, int maxUpdates, bool trace, Report report,
                           KeySource* keys) {
    CTeamManager& tm = *ai.GetTeamManager();
    const _TeamShareStatus& ss = tm.m_ShareStatus;
    MatchReport r;
    r.seed = seed;
    r.home = tm.m_Team[0].m_nTeamID;
    r.away = tm.m_Team[1].m_nTeamID;
    // The frame time follows the measured frame rate; the clock is virtual, so every run measures the
    // same. Each match measures from its own first frame: 33 ms until a second has been seen.
    host::GetConfig().headless = true;
    game.m_nFps = game.m_nFpsFrames = 0;
    game.m_nFpsWindowStart = static_cast<int>(host::NowMs());
    game.UpdateLastFrameTime();
    const int64_t start = host::NowMs();

    MatchWatch watch(ai, trace);
    MatchFlow flow(ai, trace);
    watch.Remember();
    int frameTime = 0;
    while (r.updates < maxUpdates) {
        if (game.GetTickTimeOffset() != frameTime) {
            frameTime = game.GetTickTimeOffset();
            watch.Event("frame " + std::to_string(r.frames) + " frame-time " + std::to_string(frameTime));
        }
        // The match-playing state's frame: the keypad takes the frame's keys, the match runs one update
        // unless a replay is shown, the render moves the replay on, and the break between periods follows.
        if (CKeypad* pad = keys ? game.GetKeypad() : nullptr) {
            const int word = keys->Word(r.updates);
            if (trace && word != pad->m_nHeld) watch.Event("keys " + KeyWordText(word));
            pad->m_nAccumulator = word;
            pad->Update();
        }
        if (!ai.IsReplaying()) {
            ai.Update();
            watch.Observe(r.updates);
            watch.Remember();
            ++r.updates;
        }
        ai.ForwardReplay();
        if (ss.nPeriod == 5 && !r.hadShootOut) {
            r.hadShootOut = true;
            r.score[0] = tm.m_Team[0].m_nGoals, r.score[1] = tm.m_Team[1].m_nGoals;
        }
        r.ended = !flow.AfterUpdate(r.updates - 1);
        game.Paint();
        game.UpdateLastFrameTime();
        ++r.frames;
        host::AdvanceVirtualClock(static_cast<int>(start + r.frames * 1000LL / kFramesPerSecond - host::NowMs()));
        if (r.ended) break;
    }
    for (int side = 0; side < 2; ++side) {
        int goals = tm.m_Team[side].m_nGoals;
        if (r.hadShootOut)
            r.shootOut[side] = goals - r.score[side];
        else
            r.score[side] = goals;
    }
    if (report == Report::JSON) PrintJson(tm, watch, r);
    if (report == Report::TEXT) {
        PrintText(tm, watch, r);
        if (!r.ended) watch.PrintMatch();
    }
    return r;
}

}  // namespace kvmatch
