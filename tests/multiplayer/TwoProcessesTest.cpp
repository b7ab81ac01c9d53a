// Two game processes of this build play one match over loopback, headless with scripted input
// (scripts/mp-match.sh): one hosts, the other joins; both reach the final whistle and end with the
// same result. And both through the multiplayer menus from the title into the match.
#include <gtest/gtest.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include "HeadlessGame.h"
#include "ToolRun.h"

TEST(TwoProcesses, HostAndClientEndTheirMatchWithTheSameResult) {
    const std::string kavrin = kvtest::ToolPath("kavrin");
    ASSERT_FALSE(kavrin.empty());
    // A port of its own, so that a game left running on the default one does not answer.
    const std::string port = std::to_string(20000 + getpid() % 20000);
    kvtest::ToolResult r =
        kvtest::RunCommand("'" KAVRIN_TEST_SOURCE_DIR "/scripts/mp-match.sh' '" + kavrin + "' " + port + " 900 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("host:   multiplayer: final result"), std::string::npos);
}

TEST(TwoProcesses, BothGoThroughTheMenusFromTheTitleIntoTheMatch) {
    const std::string kavrin = kvtest::ToolPath("kavrin");
    ASSERT_FALSE(kavrin.empty());
    const std::string port = std::to_string(20000 + (getpid() + 7) % 20000);
    const char* const side[2] = {"host", "client"};
    // A home each: each process its own log.
    const std::string home[2] = {kvtest::FreshDir(side[0]), kvtest::FreshDir(side[1])};
    std::string both;
    for (int i = 0; i < 2; ++i) {
        both += "'" + kavrin + "' --headless --silent --locale en --frames 3500 --mp-port " + port + " --home '" +
                home[i] + "' --script '" KAVRIN_TEST_SOURCE_DIR "/scripts/mp-menus-" + side[i] +
                ".txt' >/dev/null 2>&1 & ";
        // A client gives up a host silent for 5 s: it starts once the host hosts (a loaded machine may
        // start the host late).
        if (i == 0)
            both += "for w in $(seq 1200); do grep -aq 'multiplayer: phase 2 ' '" + home[0] +
                    "/kavrin.log' 2>/dev/null && break; sleep 0.1; done; ";
    }
    kvtest::ToolResult r = kvtest::RunCommand(both + "wait");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string match[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(side[i]);
        std::ifstream in(home[i] + "/kavrin.log");
        std::stringstream log;
        log << in.rdbuf();
        // The sides, the teams (each leader its own), the stadium, settings, kits and match day, then
        // the entrance of the match on both.
        for (const char* line : {"multiplayer: phase 3 ", "multiplayer: teams 12 and 12 chosen",
                                 "multiplayer: phase 6 ", "multiplayer: phase 8 "})
            EXPECT_NE(log.str().find(line), std::string::npos) << line;
        const size_t at = log.str().find("multiplayer: teams 12 and 12 in stadium ");
        if (at != std::string::npos) match[i] = log.str().substr(at, log.str().find('\n', at) - at);
    }
    // The host's random stadium is the client's too.
    EXPECT_FALSE(match[0].empty());
    EXPECT_EQ(match[0], match[1]);
}
