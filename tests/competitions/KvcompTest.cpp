// kvcomp over the sample content: a season played round by round, one program run each, equals the
// season played in one run, in what it prints and in the save file it leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "HeadlessGame.h"
#include "ToolRun.h"

namespace {

// Runs the command-line tool as separate processes and checks what it prints, its exit status and
// the files it leaves. A competition lives between runs only in the home folder, so each command
// depends on those given earlier for the same home. The two fixture helpers play one start twice,
// in big and in small steps, compare the results and keep the first run's text in the fixture's
// members, which the tests then search. Free helpers read names, fixtures, trophies and season
// results back from printed text and the save file, so they depend on wording and layout.
struct Outcome {
    int status = -1;
    std::string out;
};

// Pastes the arguments into a shell command, so they may hold several words. The error output is
// thrown away: the result holds only what the program prints to its standard output, and a test
// that needs the text of a refusal calls RunCommand itself.
Outcome Kvcomp(const std::string& home, const std::string& args) {
    std::string cmd =
        kvtest::ToolPath("kvcomp") + " " + args + " --home " + home + " --res " KAVRIN_TEST_RES_DIR " 2>/dev/null";
    kvtest::ToolResult run = kvtest::RunCommand(cmd);
    Outcome r;
    r.status = run.exitCode;
    r.out = run.output;
    return r;
}

// A missing file reads as an empty string, so two missing files compare equal unless the bytes are
// also checked for being empty.
std::string ReadFile(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, got);
        std::fclose(f);
    }
    return bytes;
}

// Plays a career's days one program run each until the season's end; their outputs in order.
std::string DaysToSeasonEnd(const std::string& home) {
    std::string out;
    // A bound for a run that never reports a season's end: a calendar has 52 weeks of two days,
    // 104 dates, so 110 is enough for one season.
    for (int day = 0; day < 110; ++day) {
        Outcome one = Kvcomp(home, "day");
        // EXPECT and not ASSERT, because ASSERT can only leave a function that returns void; the
        // break below ends the loop on a failed day instead.
        EXPECT_EQ(one.status, 0) << "day " << day;
        out += one.out;
        // The day's output is appended before this test, so the season's last day is part of the
        // result and can be compared with the single run.
        if (one.out.find(" over: ") != std::string::npos || one.status != 0) break;
    }
    return out;
}

class KvcompTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(kvtest::ToolPath("kvcomp").empty()); }
    // The same competition played to its end in one run and round by round; both outputs must agree.
    void ExpectSameRoundByRound(const std::string& start, int rounds) {
        std::string whole = kvtest::FreshDir("whole"), steps = kvtest::FreshDir("steps");
        Outcome a = Kvcomp(whole, "new " + start), b = Kvcomp(steps, "new " + start);
        ASSERT_EQ(a.status, 0) << start;
        EXPECT_EQ(a.out, b.out);
        Outcome all = Kvcomp(whole, "play --to-end");
        ASSERT_EQ(all.status, 0);
        std::string stepped;
        for (int i = 0; i < rounds; ++i) {
            Outcome one = Kvcomp(steps, "play --rounds 1");
            ASSERT_EQ(one.status, 0) << "round " << i + 1;
            stepped += one.out;
        }
        // The round count must be exact: with one round too few, this run would still play. It
        // also comes before the files are compared, so a refused play that changed a file would
        // show there.
        EXPECT_EQ(Kvcomp(steps, "play --rounds 1").status, 1) << "nothing left to play";
        EXPECT_EQ(all.out, stepped);
        // The store's save file, and kvcomp's own file (which keeps a friendly series).
        for (const char* file : {"/kvbsav", "/kvbcomp"}) {
            std::string saved = ReadFile(whole + file);
            // Without this, a file missing in both homes would count as equal. The comparison
            // below uses EXPECT_TRUE so that a difference does not print the whole binary file.
            EXPECT_FALSE(saved.empty()) << file;
            EXPECT_TRUE(saved == ReadFile(steps + file)) << file << " differs";
        }
        // The list is the same for every competition. A view the competition lacks, such as the
        // groups of a league cup, must still print the same in both homes.
        for (const char* view : {"table", "scorers", "awards", "mine", "bans", "round", "groups", "bracket"})
            EXPECT_EQ(Kvcomp(whole, std::string("show ") + view).out, Kvcomp(steps, std::string("show ") + view).out)
                << view;
        // Reached only when every ASSERT above has passed; a second call replaces the values, so a
        // test must look at them before it plays the next competition.
        m_home = whole;
        m_play = all.out;
    }
    // A career started alike in two homes and played for `seasons` seasons, a season a program run in
    // one and a day a program run in the other: both print the same, leave the same files and show
    // the same views. m_start and m_play keep what the first printed, m_home its folder.
    void ExpectSameDayByDay(const std::string& start, int seasons, std::initializer_list<const char*> views) {
        std::string whole = kvtest::FreshDir("whole"), steps = kvtest::FreshDir("steps");
        Outcome a = Kvcomp(whole, "new " + start), b = Kvcomp(steps, "new " + start);
        ASSERT_EQ(a.status, 0) << start;
        EXPECT_EQ(a.out, b.out);
        std::string all, stepped;
        // Both homes finish season s before either starts the next one, and a failed season ends
        // the helper before its day runs begin.
        for (int s = 0; s < seasons; ++s) {
            Outcome season = Kvcomp(whole, "day --to-season-end");
            ASSERT_EQ(season.status, 0) << "season " << s + 1;
            all += season.out;
            stepped += DaysToSeasonEnd(steps);
        }
        EXPECT_TRUE(all == stepped) << "a program run a day plays as one run";
        for (const char* file : {"/kvbsav", "/kvbcomp"})
            EXPECT_TRUE(ReadFile(whole + file) == ReadFile(steps + file)) << file;
        for (const char* view : views) EXPECT_EQ(Kvcomp(whole, view).out, Kvcomp(steps, view).out) << view;
        m_home = whole;
        m_start = a.out;
        m_play = all;
    }
    std::string m_home, m_start, m_play;
};

// The user's team's name, as "show mine" gives it.
std::string MyName(const std::string& home) {
    std::string mine = Kvcomp(home, "show mine").out;
    // The name lies between the 9 characters of "my team: " and the first " (" of the output. In
    // "my team: Abc (5)" from is 0 and to is 12, so 12 - 0 - 9 = 3 characters are taken.
    size_t from = mine.find("my team: "), to = mine.find(" (");
    return from == std::string::npos || to == std::string::npos ? std::string() : mine.substr(from + 9, to - from - 9);
}

// A result of the next round that my team wins (or loses), home goals first.
std::string ResultFor(const std::string& home, bool win) {
    std::string round = Kvcomp(home, "show round").out;
    size_t mine = round.find("\n  * ");
    bool atHome = mine != std::string::npos && round.compare(mine + 5, MyName(home).size(), MyName(home)) == 0;
    // Home and winning or away and losing both need 3-0; the two mixed cases need 0-3. An away
    // win, for example, has atHome false and win true, so it gives 0-3. The answer holds for the
    // next round only and must be asked for again before each play.
    return atHome == win ? "3-0" : "0-3";
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Byte 0 (won) and byte 1 (team) of a trophy record in the save file.
std::pair<int, int> Trophy(const std::string& home, int kind) {
    std::string save = ReadFile(home + "/kvbsav");
    // Each record takes 4 bytes, so kind 3 starts at 307 + 4 + 12 = 323 and its team is byte 324.
    // A missing or short file gives -1 for both, which no byte can equal.
    size_t at = 307 + 4 + 4 * static_cast<size_t>(kind);
    if (save.size() < at + 2) return {-1, -1};
    // Without the cast a team above 127 could come out negative where char is signed.
    return {static_cast<uint8_t>(save[at]), static_cast<uint8_t>(save[at + 1])};
}

}  // namespace

TEST_F(KvcompTest, ALeagueRoundByRoundEqualsOneRun) {
    ExpectSameRoundByRound("--type 6 --team 70 --seed 1", 38);
    EXPECT_NE(m_play.find("round 38 of 38"), std::string::npos);
    EXPECT_NE(m_play.find("league over: "), std::string::npos);
    std::string table = Kvcomp(m_home, "show table").out;
    // 20 clubs play 38 rounds each, 760 games counted club by club; every fixture has two clubs,
    // so there are 380.
    EXPECT_NE(table.find("totals: 760 games of 380 fixtures"), std::string::npos) << table;
    // Goals for and against agree; the points are three a win and one a draw.
    size_t goals = table.find("; goals ");
    ASSERT_NE(goals, std::string::npos);
    int gf = 0, ga = 0, points = 0, wins = 0, draws = 0;
    // All five numbers must be read, or the checks below could compare the zeros they start with.
    ASSERT_EQ(std::sscanf(table.c_str() + goals, "; goals %d for = %d against; %d points = 3 x %d + %d", &gf, &ga,
                          &points, &wins, &draws),
              5);
    // Every goal is counted once for one club and once against another, so the sums over the table
    // must be equal.
    EXPECT_EQ(gf, ga);
    EXPECT_EQ(points, 3 * wins + draws);
    std::string scorers = Kvcomp(m_home, "show scorers").out;
    EXPECT_NE(scorers.find("  1  "), std::string::npos) << scorers;
    EXPECT_NE(Kvcomp(m_home, "show awards").out.find("golden boot"), std::string::npos);

    // Another seed plays another season.
    std::string other = kvtest::FreshDir("other");
    ASSERT_EQ(Kvcomp(other, "new --type 6 --team 70 --seed 2").status, 0);
    EXPECT_NE(Kvcomp(other, "play --to-end").out, m_play);
}

TEST_F(KvcompTest, AFriendlySeriesAndALeagueB) {
    ExpectSameRoundByRound("--type friendly --team 12 --seed 3", 8);
    EXPECT_NE(m_play.find("friendly series over"), std::string::npos);
    // Twelve clubs give 2 x 11 = 22 rounds. The user's team, 230, is in the list, and the totals
    // are 12 x 22 = 264 games and half as many fixtures.
    ExpectSameRoundByRound("--type 14 --team 230 --teams 223,225,226,227,228,230,232,233,237,238,239,240 --seed 2", 22);
    EXPECT_NE(Kvcomp(m_home, "show table").out.find("totals: 264 games of 132 fixtures"), std::string::npos);
}

TEST_F(KvcompTest, TheUsersResultAndBadInput) {
    std::string home = kvtest::FreshDir("home");
    ASSERT_EQ(Kvcomp(home, "new --type 7 --team 95").status, 0);
    Outcome first = Kvcomp(home, "play --user-result 4-3");
    ASSERT_EQ(first.status, 0);
    EXPECT_NE(first.out.find("4-3 "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("result given"), std::string::npos);
    EXPECT_NE(Kvcomp(home, "show mine").out.find("played 1:"), std::string::npos);
    struct Case {
        const char* args;
        // The expected exit status. In this table only "buy 5" gives 1; the other rows, from wrong
        // arguments to a command that does not fit the running competition, give 2.
        int status;
    } cases[] = {
        {"", 2},
        {"jump", 2},
        {"new --type 6", 2},
        {"new --type 6 --team 249", 2},
        {"new --type 99 --team 1", 2},
        {"new --type 17 --team 70", 2},   // the single-player career makes its hero
        {"new --type 16 --team 230", 2},  // the club career starts in a national league
        {"new --type 16 --team 70 --teams 70,71", 2},
        {"day", 2},                       // a league is played round by round
        {"buy 5", 1},                     // purchases only in the club career
        {"new --type 0 --team 100", 2},   // a club in the world cup
        {"new --type 22 --team 230", 2},  // a second-division club in the league cup
        {"new --type 2 --team 5 --third-place", 2},
        {"new --type 3 --team 33 --teams 33,34,34,35,36,37,38,39", 2},
        {"new --type 6 --team 70 --teams 1,2,3", 2},
        {"play --user-result 3", 2},
        {"play --rounds 0", 2},
        {"show league", 2},
        {"show round 99", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(Kvcomp(home, c.args).status, c.status) << c.args;
    EXPECT_EQ(Kvcomp(kvtest::FreshDir("empty"), "play").status, 1) << "nothing started";
}

TEST_F(KvcompTest, ALeagueTakesOnlyItsOwnTeams) {
    // A competition under way, which a refused start leaves as it was.
    std::string home = kvtest::FreshDir("leagues");
    ASSERT_EQ(Kvcomp(home, "new --type 7 --team 95 --seed 1").status, 0);
    ASSERT_EQ(Kvcomp(home, "play").status, 0);
    const std::string save = ReadFile(home + "/kvbsav"), comp = ReadFile(home + "/kvbcomp");
    struct Case {
        int type, team;    // a team of another league
        // The plain groups apply here: the run from 149 has 18 teams, not the 20 of the club
        // career's German league.
        int first, count;  // the league's teams
    } cases[] = {{6, 100, 69, 20},  {7, 69, 89, 20},   {8, 70, 109, 20},   {9, 70, 129, 20}, {10, 70, 149, 18},
                 {11, 70, 167, 16}, {12, 70, 183, 20}, {13, 230, 203, 20}, {14, 70, 0, 69}};
    std::string own = kvtest::FreshDir("own");
    for (const Case& c : cases) {
        std::string args = "new --type " + std::to_string(c.type) + " --team " + std::to_string(c.team);
        // Run directly because Kvcomp drops the error output; with 2>&1 the text of the refusal is
        // in run.output whichever stream it is written to.
        kvtest::ToolResult run = kvtest::RunCommand(kvtest::ToolPath("kvcomp") + " " + args + " --home " + home +
                                                    " --res " KAVRIN_TEST_RES_DIR " 2>&1");
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.output.find("its teams: " + std::to_string(c.first) + " "), std::string::npos) << run.output;
        // The teams are listed with a comma and a space between them, so 20 teams have 19
        // separators; a message with another ", " in it would break this count.
        EXPECT_EQ(Count(run.output, ", "), c.count - 1) << run.output;
        EXPECT_TRUE(ReadFile(home + "/kvbsav") == save) << args;
        EXPECT_TRUE(ReadFile(home + "/kvbcomp") == comp) << args;
        // The league's own first team is taken.
        EXPECT_EQ(Kvcomp(own, "new --type " + std::to_string(c.type) + " --team " + std::to_string(c.first)).status, 0)
            << c.type;
    }
    // One round was played before the refused starts, so the next one is the second.
    EXPECT_NE(Kvcomp(home, "play").out.find("round 2 of 38"), std::string::npos) << "the league goes on";
    std::string fresh = kvtest::FreshDir("refused");
    EXPECT_EQ(Kvcomp(fresh, "new --type 6 --team 100").status, 2);
    EXPECT_TRUE(ReadFile(fresh + "/kvbcomp").empty()) << "no competition is written";
}

TEST_F(KvcompTest, AWorldCupFromItsDrawToItsFinal) {
    // Three matchdays in the groups and four knock-out rounds for 16 teams: 3 + 4 = 7.
    ExpectSameRoundByRound("--type 0 --team 5 --seed 2", 7);
    EXPECT_NE(m_play.find("round 1 of 7: group stage, matchday 1 of 3"), std::string::npos);
    EXPECT_NE(m_play.find("world cup over: "), std::string::npos);
    std::string bracket = Kvcomp(m_home, "show bracket").out;
    for (char g = 'A'; g <= 'H'; ++g) EXPECT_EQ(Count(bracket, std::string("group ") + g + " "), 1) << g;
    EXPECT_EQ(Count(bracket, "\n " + std::string(1, 'A') + "4"), 1) << "four teams a group";
    EXPECT_NE(bracket.find("round of 16 (round 4 of 7)\n  drawn from the groups: A1-B2, C1-D2, B1-A2, D1-C2, E1-F2, "
                           "G1-H2, F1-E2, H1-G2\n"),
              std::string::npos)
        << bracket;
    size_t draw = bracket.find("drawn from the groups");
    // The space after A1 matters: in the line of pairings A1 is followed by a dash and B2 by a
    // comma, so these searches pass over it and find the teams in the fixtures below.
    EXPECT_NE(bracket.find("A1 ", draw), std::string::npos);
    EXPECT_LT(bracket.find("A1 ", draw), bracket.find("B2 ", draw)) << "A1 plays B2 first";
    for (const char* stage :
         {"quarter-finals (round 5 of 7)", "semi-finals (round 6 of 7)", "final (round 7 of 7)", "winner: "})
        EXPECT_NE(bracket.find(stage), std::string::npos) << stage;
    // One for each match from the round of 16 on: 8 + 4 + 2 + 1 = 15.
    EXPECT_EQ(Count(bracket, " through"), 15) << "every match of the bracket has gone to its end";
    EXPECT_NE(Kvcomp(m_home, "show groups").out.find("groups after 3 of 3 matchdays"), std::string::npos);
}

TEST_F(KvcompTest, AChampionsCupAndALeagueCup) {
    // Six matchdays, three stages of two legs and a single final: 6 + 6 + 1 = 13.
    ExpectSameRoundByRound("--type 1 --team 70 --seed 2", 13);
    for (const char* text : {"group stage, matchday 6 of 6", "round of 16, first leg", "round of 16, second leg",
                             "aggregate ", "round 13 of 13: final"})
        EXPECT_NE(m_play.find(text), std::string::npos) << text;
    std::string bracket = Kvcomp(m_home, "show bracket").out;
    EXPECT_EQ(Count(bracket, "both legs and the aggregate"), 3) << bracket;
    // One for each tie over two legs: 8 + 4 + 2 = 14; the final is a single match and has none.
    EXPECT_EQ(Count(bracket, "  aggregate "), 14);
    EXPECT_NE(bracket.find("final (round 13 of 13)"), std::string::npos);
    EXPECT_NE(Kvcomp(m_home, "show groups").out.find("groups after 6 of 6 matchdays"), std::string::npos);

    // Knock-out from the start: 32 teams need five rounds, of 16, 8, 4, 2 and 1 matches.
    ExpectSameRoundByRound("--type 22 --team 70 --seed 2", 5);
    bracket = Kvcomp(m_home, "show bracket").out;
    for (const char* stage : {"round of 32 (round 1 of 5)", "round of 16", "final (round 5 of 5)", "winner: "})
        EXPECT_NE(bracket.find(stage), std::string::npos) << stage;
    EXPECT_NE(Kvcomp(m_home, "show groups").out.find("has no groups"), std::string::npos);
}

TEST_F(KvcompTest, TheUsersTeamOutAndCupsWon) {
    // Out in the round of 16: the cup is over for the user, and is played on to its final without him.
    std::string home = kvtest::FreshDir("out");
    ASSERT_EQ(Kvcomp(home, "new --type 0 --team 5 --seed 2").status, 0);
    // ResultFor is called again for each round, as my team may be at home in one and away in the
    // next. Three wins take it through the group.
    for (int r = 0; r < 3; ++r) ASSERT_EQ(Kvcomp(home, "play --user-result " + ResultFor(home, true)).status, 0);
    Outcome out = Kvcomp(home, "play --user-result " + ResultFor(home, false));
    EXPECT_NE(out.out.find("the world cup is over for " + MyName(home) + ": out in the round of 16"), std::string::npos)
        << out.out;
    Outcome rest = Kvcomp(home, "play --to-end");
    EXPECT_EQ(Count(rest.out, "my team does not play"), 3);
    EXPECT_NE(rest.out.find("world cup over: " + MyName(home) + " out in the round of 16; "), std::string::npos);
    EXPECT_EQ(Trophy(home, 0).first, 0);

    // A world cup with a third-place match: my team loses its semi-final and wins the match for third.
    home = kvtest::FreshDir("third");
    ASSERT_EQ(Kvcomp(home, "new --type 0 --team 5 --seed 2 --third-place").status, 0);
    // r counts from 0, so 5 is round 6, the semi-final. The rounds before it are won, and so is r
    // = 6, the third-place match that my team plays in round 7.
    for (int r = 0; r < 7; ++r) ASSERT_EQ(Kvcomp(home, "play --user-result " + ResultFor(home, r != 5)).status, 0);
    std::string bracket = Kvcomp(home, "show bracket").out;
    EXPECT_NE(bracket.find("third-place match (round 7 of 7)"), std::string::npos) << bracket;
    EXPECT_NE(bracket.find("third place: " + MyName(home)), std::string::npos);
    EXPECT_NE(Kvcomp(home, "show awards").out.find("  third place\n"), std::string::npos);
    // Record 21 holds the third place, apart from record 0 of the world cup; the pair is won = 1
    // and team 5.
    EXPECT_EQ(Trophy(home, 21), std::make_pair(1, 5));
    EXPECT_EQ(Trophy(home, 0).first, 0) << "third place is no world cup";
    EXPECT_NE(Kvcomp(home, "show round").out.find("third-place match (played)"), std::string::npos);

    // The Asia cup won: its trophy goes into the cabinet of the save file.
    home = kvtest::FreshDir("won");
    ASSERT_EQ(Kvcomp(home, "new --type 3 --team 33 --seed 4").status, 0);
    Outcome last;
    for (int r = 0; r < 3; ++r) last = Kvcomp(home, "play --user-result " + ResultFor(home, true));
    EXPECT_NE(last.out.find("Asia cup over: " + MyName(home) + " won the final"), std::string::npos) << last.out;
    EXPECT_NE(last.out.find("trophies: the Asia cup (type 3)"), std::string::npos);
    EXPECT_EQ(Trophy(home, 3), std::make_pair(1, 33));
    EXPECT_EQ(Kvcomp(home, "play").status, 1) << "nothing left to play";
}

TEST_F(KvcompTest, ALevelKnockOutMatchNeedsItsShootOut) {
    std::string home = kvtest::FreshDir("shootout");
    ASSERT_EQ(Kvcomp(home, "new --type 4 --team 41 --seed 3").status, 0);
    // A refused result leaves the round unplayed, so the three results here are all for the same
    // first match.
    EXPECT_EQ(Kvcomp(home, "play --user-result 1-1").status, 2) << "a knock-out match needs a winner";
    EXPECT_EQ(Kvcomp(home, "play --user-result 2-1 --shootout home").status, 2) << "no shoot-out after a win";
    Outcome level = Kvcomp(home, "play --user-result 1-1 --shootout away");
    ASSERT_EQ(level.status, 0);
    EXPECT_NE(level.out.find("won the shoot-out"), std::string::npos);
    EXPECT_NE(level.out.find(" 1-2 "), std::string::npos) << "the winner goes on with a goal more" << level.out;
    // In a group a level match stands.
    home = kvtest::FreshDir("group");
    ASSERT_EQ(Kvcomp(home, "new --type 2 --team 3 --seed 3").status, 0);
    EXPECT_EQ(Kvcomp(home, "play --user-result 1-1").status, 0);
    EXPECT_EQ(Kvcomp(home, "play --user-result 1-1 --shootout home").status, 2);
    // One round and not two: the play with a shoot-out was refused and counted for nothing.
    EXPECT_NE(Kvcomp(home, "show table").out.find("table after 1 of 6 rounds"), std::string::npos);
}

namespace {

// The place and grade of "finished P of N in grade G", and what the season's end decided.
struct SeasonEnd {
    // These starting values stay when no season's end is found in the text; callers tell that case
    // by the empty decision.
    int place = 0, clubs = 0;
    char grade = '?';
    std::string decision;
};

SeasonEnd ReadSeasonEnd(const std::string& out) {
    SeasonEnd e;
    size_t at = out.find(" finished ");
    if (at == std::string::npos) return e;
    std::sscanf(out.c_str() + at, " finished %d of %d in grade %c", &e.place, &e.clubs, &e.grade);
    // Searched from the place of "finished" on, so that earlier text cannot match. The loop does
    // not stop at a hit; if the text held two of these phrases, the later one in this list would
    // win.
    for (const char* d : {"promoted to grade A", "relegated to grade B", "stays in grade", "the career is over"})
        if (out.find(d, at) != std::string::npos) e.decision = d;
    return e;
}

}  // namespace

TEST_F(KvcompTest, AClubCareerDayByDayEqualsOneRunToTheSeasonsEnd) {
    ExpectSameDayByDay("--type 16 --team 150 --seed 3", 1, {"show career"});
    // A failed ASSERT in the helper leaves only the helper, so without this the test would go on
    // with empty texts.
    if (HasFatalFailure()) return;
    EXPECT_NE(m_start.find("new club career of type 16"), std::string::npos) << m_start;
    const std::string whole = m_home;
    const std::string& season = m_play;
    // The season's days on calendar B: the league's 22 rounds, the league cup, the champions cup (played
    // by the computer, as my club starts in grade B), and the days without a match.
    EXPECT_EQ(Count(season, ": league round "), 22);
    EXPECT_NE(season.find("league round 22 of 22"), std::string::npos);
    EXPECT_NE(season.find(": league cup round 1 of 5: round of 32"), std::string::npos);
    EXPECT_EQ(Count(season, ": champions cup round "), 13);
    // A day without my club shows its fixtures too: the champions cup's final, one fixture.
    size_t final = season.find("champions cup round 13 of 13: final\n    ");
    ASSERT_NE(final, std::string::npos);
    // The text found at final is 40 characters long, so final + 40 is the first character of the
    // fixture. The next line break ends that fixture, and exactly there the "played without my
    // club" line and the next day must follow; a second fixture would move them apart.
    EXPECT_EQ(season.find("\n  played without my club\nweek ", final), season.find('\n', final + 40));
    EXPECT_NE(season.find("week 7 day 1: no match"), std::string::npos) << "a friendly date";
    EXPECT_NE(season.find("week 2 day 2: league round 1 of 22"), std::string::npos);
    EXPECT_NE(season.find("  budget "), std::string::npos);
    SeasonEnd end = ReadSeasonEnd(season);
    EXPECT_EQ(end.grade, 'B');
    EXPECT_EQ(end.clubs, 12);
    EXPECT_FALSE(end.decision.empty()) << season.substr(season.size() - 600);
    std::string show = Kvcomp(whole, "show career").out;
    EXPECT_EQ(show, Kvcomp(whole, "show").out) << "a career shows itself";
    for (const char* text : {"club career: ", "grade ", "budget ", "league: place ",
                             "season records:\n  2009-2010 grade B: ", "next match: ", "pending purchases: none"})
        EXPECT_NE(show.find(text), std::string::npos) << text << "\n" << show;
    // The views of the career's competitions.
    EXPECT_NE(Kvcomp(whole, "show table").out.find("table after 0 of "), std::string::npos);
    EXPECT_NE(Kvcomp(whole, "show bracket --competition league-cup").out.find("league cup of 32 teams"),
              std::string::npos);
    // A name that is no competition of this career is refused as bad input.
    EXPECT_EQ(Kvcomp(whole, "show table --competition cup").status, 2);
    EXPECT_EQ(Kvcomp(whole, "play").status, 2) << "a career is played day by day";
}

TEST_F(KvcompTest, ThreeClubSeasonsDecidedByTheTable) {
    std::string home = kvtest::FreshDir("seasons");
    ASSERT_EQ(Kvcomp(home, "new --type 16 --team 150 --seed 3").status, 0);
    int changes = 0, seasons = 0;
    for (int s = 0; s < 3; ++s) {
        Outcome o = Kvcomp(home, "day --to-season-end");
        if (o.status != 0) break;
        SeasonEnd end = ReadSeasonEnd(o.out);
        ASSERT_FALSE(end.decision.empty()) << o.out.substr(o.out.size() - 600);
        ++seasons;
        // Grade B: first two up, last two out; grade A: last two down; everyone else stays.
        std::string expected = end.grade == 'B' ? (end.place <= 2    ? "promoted to grade A"
                                                   : end.place >= 11 ? "the career is over"
                                                                     : "stays in grade")
                                                : (end.place >= 19 ? "relegated to grade B" : "stays in grade");
        // The bounds are places in a table of 12 or 20: in grade B place 2 goes up and place 11
        // ends the career, in grade A place 19 goes down.
        EXPECT_EQ(end.decision, expected) << "season " << s << ": place " << end.place << " in " << end.grade;
        changes += end.decision == "promoted to grade A" || end.decision == "relegated to grade B";
        if (end.decision == "the career is over") {
            EXPECT_EQ(Kvcomp(home, "day").status, 1);
            break;
        }
    }
    EXPECT_GE(changes, 1) << "a promotion or a relegation in three seasons";
    std::string show = Kvcomp(home, "show career").out;
    EXPECT_NE(show.find("season records:\n  2009-2010 "), std::string::npos) << show;
    // The first season is 2009-2010, so after three seasons the row beginning with 2012 is looked
    // for, one year past the last season played, 2011-2012.
    EXPECT_NE(show.find("\n  " + std::to_string(2009 + seasons) + "-"), std::string::npos) << show;
}

TEST_F(KvcompTest, PurchasesAndReleasesInTheClubCareer) {
    std::string home = kvtest::FreshDir("transfers");
    ASSERT_EQ(Kvcomp(home, "new --type 16 --team 150 --seed 3").status, 0);
    EXPECT_EQ(Kvcomp(home, "buy").status, 2);
    EXPECT_EQ(Kvcomp(home, "buy 99999").status, 2);
    // A player's id is his team times 21 plus his place in the squad, so this is player 3 of team
    // 150, id 3153.
    EXPECT_EQ(Kvcomp(home, "buy " + std::to_string(150 * 21 + 3)).status, 1) << "my own player";
    // The first bench player of another club the budget allows.
    int bought = -1;
    // Ids 1481 to 1490. The loop stops at the first purchase accepted, so only one player is on
    // the list.
    for (int id = 70 * 21 + 11; id <= 70 * 21 + 20 && bought < 0; ++id)
        if (Kvcomp(home, "buy " + std::to_string(id)).status == 0) bought = id;
    ASSERT_GE(bought, 0) << "no player of team 70 within 500";
    EXPECT_EQ(Kvcomp(home, "buy " + std::to_string(bought)).status, 1) << "already on the list";
    std::string show = Kvcomp(home, "show career").out;
    EXPECT_NE(show.find("pending purchases:\n  "), std::string::npos) << show;
    Outcome sold = Kvcomp(home, "sell " + std::to_string(150 * 21 + 20));
    ASSERT_EQ(sold.status, 0);
    EXPECT_NE(sold.out.find("released: "), std::string::npos);
    // A release takes effect at once, while a purchase waits for the next day.
    EXPECT_EQ(Kvcomp(home, "sell " + std::to_string(150 * 21 + 20)).status, 1) << "no longer mine";
    // The next match day decides the purchase.
    Outcome day = Kvcomp(home, "day");
    ASSERT_EQ(day.status, 0);
    EXPECT_NE(day.out.find("  purchases: "), std::string::npos) << day.out;
    EXPECT_NE(Kvcomp(home, "show career").out.find("pending purchases: none"), std::string::npos);
    // Out of the transfer window (weeks 1-9, 26-30, 46-48) nothing is bought or sold.
    ASSERT_EQ(Kvcomp(home, "day --days 20").status, 0);
    // One day and then 20 more are played, two a week: 10 full weeks and one day, so the career
    // stands in week 11, outside the window.
    EXPECT_NE(Kvcomp(home, "show career").out.find("date: week 11 "), std::string::npos);
    // The top players' rankings: the league's best scorer heads its goals; each competition ranks apart.
    std::string top = Kvcomp(home, "show top").out, scorers = Kvcomp(home, "show scorers").out;
    size_t line = scorers.find("\n  1  ");
    ASSERT_NE(line, std::string::npos) << scorers;
    // Skips the 6 characters of the line break and the rank, and takes the 36 after them, to find
    // the same text behind rank 1 in the other view.
    std::string best = scorers.substr(line + 6, 36);
    EXPECT_EQ(top.find("goals:\n  1  " + best), 0u) << top << scorers;
    for (const char* list : {"\nassists:\n", "\nrating:\n  1  "}) EXPECT_NE(top.find(list), std::string::npos) << top;
    EXPECT_NE(Kvcomp(home, "show top --competition league-cup").out, top);
    EXPECT_EQ(Kvcomp(home, "show top --competition world-cup").status, 2) << "the club career plays none";
    EXPECT_EQ(Kvcomp(home, "buy " + std::to_string(bought + 1)).status, 1);
    // Player 19 is still in the squad, unlike 20, so it is the closed window that refuses his
    // release.
    EXPECT_EQ(Kvcomp(home, "sell " + std::to_string(150 * 21 + 19)).status, 1);
}

TEST_F(KvcompTest, ASinglePlayerCareerFromItsHeroToTheNationalTeam) {
    std::string home = kvtest::FreshDir("legend");
    // Names the creation screen refuses, leagues without twenty clubs, a position outside 1 to 13.
    for (const char* bad :
         {"--name Str!ker --pos 10 --nation 5 --league 5", "--name Striker --pos 10 --nation 5 --league 13",
          "--name Striker --pos 14 --nation 5 --league 5", "--name Striker --pos 10 --nation 60 --league 5",
          "--name ThirteenChars --pos 10 --nation 5 --league 5", "--pos 10 --nation 5 --league 5"})
        EXPECT_EQ(Kvcomp(home, std::string("new --type 17 ") + bad).status, 2) << bad;
    Outcome made = Kvcomp(home, "new --type 17 --name Striker --pos 10 --nation 5 --league 5 --seed 4");
    ASSERT_EQ(made.status, 0);
    EXPECT_NE(made.out.find("new single-player career of type 17: Striker, attacker (position 0x400), age 16"),
              std::string::npos)
        << made.out;
    EXPECT_NE(made.out.find("  first offers from England: "), std::string::npos);
    EXPECT_NE(made.out.find("  signed for "), std::string::npos);
    EXPECT_EQ(Kvcomp(home, "offers").status, 1) << "the window opens at the season's end";
    EXPECT_EQ(Kvcomp(home, "buy 1").status, 1) << "the club career's purchases";
    // A season: his matches, growth and form move; the season's end opens the transfer window.
    Outcome season = Kvcomp(home, "day --to-season-end");
    ASSERT_EQ(season.status, 0);
    EXPECT_GT(Count(season.out, "\n  hero: growth points +"), 40);
    EXPECT_GT(Count(season.out, "\n  growth: a"), 10);
    EXPECT_NE(season.out.find("season 2009-2010 over: "), std::string::npos);
    EXPECT_NE(season.out.find("\n  2009-2010 club "), std::string::npos);
    EXPECT_NE(season.out.find("  transfer window: "), std::string::npos) << season.out.substr(season.out.size() - 800);
    std::string hero = Kvcomp(home, "show hero").out;
    for (const char* text : {"hero: Striker, attacker", "club: ", "national team: not called up", "growth points ",
                             "form ", "abilities (level.growth): a0 ", "special skills: ", "caps: 0",
                             "season records:\n  2009-2010 club ", "awards this season: golden globe "})
        EXPECT_NE(hero.find(text), std::string::npos) << text << "\n" << hero;
    // Offers, and the move to the first club listed.
    Outcome offers = Kvcomp(home, "offers");
    ASSERT_EQ(offers.status, 0);
    size_t first = offers.out.find("\n  ");
    ASSERT_NE(first, std::string::npos) << offers.out;
    // first + 3 skips the line break and the two spaces, and the name runs to the next " (". The
    // number after it is the team id, which atoi reads up to the first character that is no digit.
    std::string club = offers.out.substr(first + 3, offers.out.find(" (", first) - first - 3);
    int team = std::atoi(offers.out.c_str() + offers.out.find(" (", first) + 2);
    // The refused move must leave the window open, since the accept after it is expected to
    // succeed.
    EXPECT_EQ(Kvcomp(home, "accept 3").status, 1) << "a national team takes no club's player";
    Outcome moved = Kvcomp(home, "accept " + std::to_string(team));
    ASSERT_EQ(moved.status, 0) << offers.out;
    EXPECT_NE(moved.out.find("transfer: Striker moves from "), std::string::npos);
    EXPECT_NE(moved.out.find("season 2010-2011 begins at " + club), std::string::npos) << moved.out;
    EXPECT_NE(Kvcomp(home, "show hero").out.find("club: " + club + " (" + std::to_string(team)), std::string::npos);
    EXPECT_EQ(Kvcomp(home, "accept " + std::to_string(team)).status, 1) << "the window is closed again";
    // Seasons until the call-up: then the friendlies and the world cup are his matches.
    std::string after;
    for (int s = 0; s < 6 && after.empty(); ++s) {
        Outcome next = Kvcomp(home, "day --to-season-end");
        ASSERT_EQ(next.status, 0);
        size_t call = next.out.find(" called up to ");
        // Keeps only the text from the call-up on, so the friendlies and the world cup found below
        // come after it.
        if (call != std::string::npos) after = next.out.substr(call);
    }
    ASSERT_FALSE(after.empty()) << "no call-up in six more seasons";
    EXPECT_NE(after.find(": friendly round "), std::string::npos);
    size_t cup = after.find(": cup round 1 of 7");
    ASSERT_NE(cup, std::string::npos);
    // The next "week" begins the next day's text; a "hero" line before it belongs to the cup day
    // itself.
    EXPECT_LT(after.find("\n  hero: ", cup), after.find("\nweek ", cup)) << "the world cup's first match is his";
    std::string called = Kvcomp(home, "show hero").out;
    EXPECT_NE(called.find("national team: called up "), std::string::npos) << called;
    EXPECT_EQ(called.find("caps: 0\n"), std::string::npos) << called;
    EXPECT_NE(Kvcomp(home, "show career").out.find("national team: Saronia, called up"), std::string::npos);
    EXPECT_NE(Kvcomp(home, "show table --competition world-cup").out.find("table after "), std::string::npos);
}

TEST_F(KvcompTest, ThreeSinglePlayerSeasonsDayByDayEqualOneRun) {
    ExpectSameDayByDay("--type 17 --name Striker --pos 10 --nation 5 --league 5 --seed 4", 3,
                       {"show hero", "show career", "offers"});
    EXPECT_EQ(Count(m_play, " over: "), 3);
    // Two and not three: the window after the third season is still open, and the "offers" view
    // above compares it in both homes.
    EXPECT_EQ(Count(m_play, "no transfer; season "), 2);
}
