// kvcomp over the sample content: a season played round by round, one program run each, equals the
// season played in one run, in what it prints and in the save file it leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "HeadlessGame.h"

namespace {

std::string KvcompPath() {
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
    return dir.substr(0, dir.rfind('/')) + "/kvcomp";
}

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome Kvcomp(const std::string& home, const std::string& args) {
    std::string cmd = KvcompPath() + " " + args + " --home " + home + " --res " KAVRIN_TEST_RES_DIR " 2>/dev/null";
    Outcome r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[65536];
        size_t got;
        while ((got = fread(buf, 1, sizeof(buf), p)) > 0) r.out.append(buf, got);
        int status = pclose(p);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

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

class KvcompTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(KvcompPath().c_str(), X_OK) != 0) GTEST_SKIP() << "kvcomp is not built";
    }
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
        EXPECT_EQ(Kvcomp(steps, "play --rounds 1").status, 1) << "nothing left to play";
        EXPECT_EQ(all.out, stepped);
        // The store's save file, and kvcomp's own file (which keeps a friendly series).
        for (const char* file : {"/kvbsav", "/kvbcomp"}) {
            std::string saved = ReadFile(whole + file);
            EXPECT_FALSE(saved.empty()) << file;
            EXPECT_TRUE(saved == ReadFile(steps + file)) << file << " differs";
        }
        for (const char* view : {"table", "scorers", "awards", "mine", "bans", "round"})
            EXPECT_EQ(Kvcomp(whole, std::string("show ") + view).out, Kvcomp(steps, std::string("show ") + view).out)
                << view;
        m_home = whole;
        m_play = all.out;
    }
    std::string m_home, m_play;
};

}  // namespace

TEST_F(KvcompTest, ALeagueRoundByRoundEqualsOneRun) {
    ExpectSameRoundByRound("--type 6 --team 70 --seed 1", 38);
    EXPECT_NE(m_play.find("round 38 of 38"), std::string::npos);
    EXPECT_NE(m_play.find("league over: "), std::string::npos);
    std::string table = Kvcomp(m_home, "show table").out;
    EXPECT_NE(table.find("totals: 760 games of 380 fixtures"), std::string::npos) << table;
    // Goals for and against agree; the points are three a win and one a draw.
    size_t goals = table.find("; goals ");
    ASSERT_NE(goals, std::string::npos);
    int gf = 0, ga = 0, points = 0, wins = 0, draws = 0;
    ASSERT_EQ(std::sscanf(table.c_str() + goals, "; goals %d for = %d against; %d points = 3 x %d + %d", &gf, &ga,
                          &points, &wins, &draws),
              5);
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
        int status;
    } cases[] = {
        {"", 2},
        {"jump", 2},
        {"new --type 6", 2},
        {"new --type 6 --team 249", 2},
        {"new --type 99 --team 1", 2},
        {"new --type 16 --team 70", 1},  // the careers come later
        {"new --type 6 --team 70 --teams 1,2,3", 2},
        {"play --user-result 3", 2},
        {"play --rounds 0", 2},
        {"show league", 2},
        {"show round 99", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(Kvcomp(home, c.args).status, c.status) << c.args;
    EXPECT_EQ(Kvcomp(kvtest::FreshDir("empty"), "play").status, 1) << "nothing started";
}
