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
#include "game/menu_iphone/StatisticsMenu.h"
#include "host/Host.h"
#include "system/Keypad.h"

namespace kvmatch {

namespace {

const char* PlayerName(int id) { return id == 0xFFFF ? "-" : CDataBase::GetPlayerName(static_cast<uint16_t>(id)); }

// Minutes count from 1: a clock from 0 to CLOCK_MINUTE - 1 is minute 1.
int Minute(int clock) { return clock / CTeamManager::CLOCK_MINUTE + 1; }

// A member outside the squad gives 0xFFFF, the id PlayerName prints as "-", so callers need no
// range check of their own.
int PlayerID(const CTeam& team, int member) {
    return member >= 0 && member < CTeam::SQUAD_SIZE ? team.m_PlayerDataBase[member].m_nPlayerID : 0xFFFF;
}

// Mixes three sources: the team manager as the match left it, the events the watch counted, and
// the report. The report's score has to be filled in first, as the goal lines are limited by it.
void PrintText(const CTeamManager& tm, const MatchWatch& watch, const MatchReport& r) {
    const CTeam& home = tm.m_Team[0];
    const CTeam& away = tm.m_Team[1];
    std::printf("result home %d away %d %d-%d", home.m_nTeamID, away.m_nTeamID, r.score[0], r.score[1]);
    // The shoot-out is period 5, so a match that ends in one gets this phrase as well as the
    // penalties.
    if (tm.m_ShareStatus.nPeriod >= 3) std::printf(" after extra time");
    if (r.hadShootOut) std::printf(", %d-%d on penalties", r.shootOut[0], r.shootOut[1]);
    std::printf("%s\n", r.ended ? "" : " (did not end)");
    std::printf("updates %d frames %d minute %d period %d longest-still %d\n", r.updates, r.frames,
                Minute(tm.m_ShareStatus.nMatchClock), tm.m_ShareStatus.nPeriod, watch.LongestStill());
    // The limit is r.score and not the team's m_nGoals, which also grows during a shoot-out. The
    // second bound keeps the loop within the goals that have a record.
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
            team.m_nTeamIndex, team.m_nTeamID, r.score[team.m_nTeamIndex],
            CStatisticsMenu::PossessionShare(tm, team.m_nTeamIndex), team.m_nShots, team.m_nDangerousShots,
            team.m_nCorners, team.m_nFreeKicks, team.m_nPenalties, team.m_nOffsideCount, team.m_nFouls,
            team.m_nYellowCards, team.m_nRedCards);
    // These counts come from the watch and not from the game's own statistics above, so the two
    // lines can be compared. Kind 0 is left out, and kinds without a name of their own all print
    // as "other".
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
    // The scores lie side after side, SQUAD_SIZE entries each: member 3 of side 1 is at SQUAD_SIZE
    // + 3.
    tm.GetPlayerScore(scores);
    for (const CTeam& team : tm.m_Team) {
        std::printf("ratings side %d", team.m_nTeamIndex);
        for (int m = 0; m < team.m_TeamDataBase.m_nSquadCount && m < CTeam::SQUAD_SIZE; ++m) {
            int id = PlayerID(team, m);
            // A member has played if a pitch slot holds him now or a substitution took him off.
            // Someone who came on and stayed is found by his slot, someone who came on and left
            // again by the list.
            bool played = false;
            for (int slot = 0; slot < CTeam::PLAYER_COUNT; ++slot) played |= team.GetSquadMember(slot) == m;
            for (const Substitution& s : watch.Substitutions()) played |= s.side == team.m_nTeamIndex && s.out == id;
            if (played) std::printf(" %d:%d", id, scores[team.m_nTeamIndex * CTeam::SQUAD_SIZE + m]);
        }
        std::printf("\n");
    }
}

// Writes one object on one line, so the output of a batch can be read line by line. The commas are
// placed by hand: every field after the first brings its own leading ", ", and two-element arrays
// are home first, then away.
void PrintJson(const CTeamManager& tm, const MatchWatch& watch, const MatchReport& r) {
    std::printf("{\"seed\": %u, \"home\": %d, \"away\": %d, \"score\": [%d, %d], \"shootout\": ", r.seed, r.home,
                r.away, r.score[0], r.score[1]);
    // null tells a match without a shoot-out from one whose shoot-out stands at 0-0.
    if (r.hadShootOut)
        std::printf("[%d, %d]", r.shootOut[0], r.shootOut[1]);
    else
        std::printf("null");
    std::printf(", \"updates\": %d, \"ended\": %s, \"goals\": [", r.updates, r.ended ? "true" : "false");
    const char* comma = "";
    for (const CTeam& team : tm.m_Team)
        for (int g = 0; g < r.score[team.m_nTeamIndex] && g < team.m_nGoalRecords; ++g) {
            const _TeamGoalRecord& goal = team.m_GoalRecord[g];
            // The id for no player, 0xFFFF, is written as -1.
            std::printf("%s{\"side\": %d, \"player\": %d, \"minute\": %d}", comma, team.m_nTeamIndex,
                        goal.nScorerID == 0xFFFF ? -1 : goal.nScorerID, Minute(goal.nClock));
            comma = ", ";
        }
    std::printf("], \"restarts\": {");
    for (int k = 0; k < RESTART_COUNT; ++k)
        std::printf("%s\"%s\": %d", k ? ", " : "", kRestartName[k], watch.Restarts(k));
    const SideCounts& c0 = watch.Count(0);
    const SideCounts& c1 = watch.Count(1);
    int substitutions[2] = {};
    for (const Substitution& sub : watch.Substitutions()) substitutions[sub.side & 1]++;
    const CTeam& h = tm.m_Team[0];
    const CTeam& a = tm.m_Team[1];
    auto pair = [](const char* key, int home, int away) { std::printf(", \"%s\": [%d, %d]", key, home, away); };
    std::printf("}");
    pair("shots", h.m_nShots, a.m_nShots);
    pair("shots_on_target", h.m_nDangerousShots, a.m_nDangerousShots);
    pair("passes_completed", c0.passesReceived, c1.passesReceived);
    // A pass counts as received or lost only once it is resolved, so one still in flight after the
    // last update is missing from both numbers.
    pair("passes_attempted", c0.passesReceived + c0.passesLost, c1.passesReceived + c1.passesLost);
    pair("saves", c0.saves, c1.saves);
    pair("corners", h.m_nCorners, a.m_nCorners);
    pair("fouls", h.m_nFouls, a.m_nFouls);
    pair("yellow", h.m_nYellowCards, a.m_nYellowCards);
    pair("red", h.m_nRedCards, a.m_nRedCards);
    pair("offsides", h.m_nOffsideCount, a.m_nOffsideCount);
    pair("possession", CStatisticsMenu::PossessionShare(tm, 0), CStatisticsMenu::PossessionShare(tm, 1));
    pair("substitutions", substitutions[0], substitutions[1]);
    std::printf(", \"longest_still\": %d, \"frames\": %d}\n", watch.LongestStill(), r.frames);
}

}  // namespace

// VmHWM is the peak resident size that Linux reports in kB, so 2048 kB comes back as 2.0. Lines
// that do not match leave kib alone, and the result is 0 where the file cannot be opened.
double PeakMemoryMiB() {
    long kib = 0;
    char line[256];
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        while (std::fgets(line, sizeof line, f)) std::sscanf(line, "VmHWM: %ld kB", &kib);
        std::fclose(f);
    }
    return kib / 1024.0;
}

namespace {

// A whole match: the trace's events, the shoot-out's start and the user's keys.
class WholeMatch : public FrameRunner {
public:
    WholeMatch(CGame& game, CAIManager& ai, const MatchRun& run)
        : FrameRunner(game, ai, run.clock, run.trace), m_Watch(ai, run.trace), m_bTrace(run.trace) {
        // Both pointers are members of the base class, so they are set here in the body and not in
        // the initializer list.
        m_pKeys = run.keys;
        m_pPictures = run.pictures;
    }
    const MatchWatch& Watch() const { return m_Watch; }
    // The score when the shoot-out began.
    bool m_bShootOut = false;
    int m_nScoreBeforeShootOut[2] = {};

private:
    // Gives the first Observe a state to compare with.
    void OnMatchStarted() override { m_Watch.Remember(); }
    // Observe must run before Remember. The other way round, the stored copy would equal the
    // present state and no change would be seen. Updates() - 1 turns the count into an update
    // number that starts at 0.
    void AfterUpdate() override {
        m_Watch.Observe(Updates() - 1);
        m_Watch.Remember();
        const CTeamManager& tm = *m_Ai.GetTeamManager();
        // Taken once, at the first update that shows period 5, because the penalties go on adding
        // to the same m_nGoals.
        if (tm.m_ShareStatus.nPeriod == 5 && !m_bShootOut) {
            m_bShootOut = true;
            for (int side = 0; side < 2; ++side) m_nScoreBeforeShootOut[side] = tm.m_Team[side].m_nGoals;
        }
    }
    void OnKeys(int word) override {
        // The test spares building the text when nothing is traced.
        if (m_bTrace) m_Watch.Event("keys " + KeyWordText(word));
    }
    // Logs the frame time only when it differs from the last one logged. The starting value of -1
    // makes the first frame count as a change.
    void OnFrameStart() override {
        const int frameTime = m_Game.GetTickTimeOffset();
        if (frameTime == m_nFrameTime) return;
        m_nFrameTime = frameTime;
        if (m_bTrace) m_Watch.Event("frame " + std::to_string(Frames()) + " frame-time " + std::to_string(frameTime));
    }

    MatchWatch m_Watch;
    bool m_bTrace;
    int m_nFrameTime = -1;
};

}  // namespace

// Plays the match to its end or to run.maxUpdates, then fills the report from the manager's final
// state. The printing comes last because both printers read the finished report.
MatchReport PlayWholeMatch(CGame& game, CAIManager& ai, const MatchRun& run) {
    CTeamManager& tm = *ai.GetTeamManager();
    MatchReport r;
    r.seed = run.seed;
    WholeMatch match(game, ai, run);
    r.ended = match.Play(run.aiType, run.maxUpdates);
    r.home = tm.m_Team[0].m_nTeamID;
    r.away = tm.m_Team[1].m_nTeamID;
    r.updates = match.Updates();
    r.frames = match.Frames();
    r.hadShootOut = match.m_bShootOut;
    for (int side = 0; side < 2; ++side) {
        const int goals = tm.m_Team[side].m_nGoals;
        // With 1-1 when the shoot-out began and m_nGoals at 5 and 4 after it, score becomes 1-1
        // and shootOut 4-3. The score must be set first, since the next line subtracts it.
        r.score[side] = r.hadShootOut ? match.m_nScoreBeforeShootOut[side] : goals;
        r.shootOut[side] = r.hadShootOut ? goals - r.score[side] : 0;
    }
    // Any other report value prints nothing, and the caller still gets the numbers.
    if (run.report == Report::JSON) PrintJson(tm, match.Watch(), r);
    if (run.report == Report::TEXT) {
        PrintText(tm, match.Watch(), r);
        // A match that ran out of updates also gets a dump of the ball and players, to show where
        // it hung.
        if (!r.ended) match.Watch().PrintMatch();
    }
    return r;
}

}  // namespace kvmatch
