// kvmatch --render-every: the match drawn headless and written every K updates as 800 x 480 PNGs; bad
// counts, missing folders and modes that draw nothing are refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "ToolRun.h"

namespace {

// Width and height of a PNG from its header; 0, 0 when it is none.
void PngSize(const std::string& path, int& w, int& h) {
    // The size is zeroed first, so a file that is missing, shorter than 24 bytes or not a PNG
    // reports 0, 0 and fails the caller's size checks.
    w = h = 0;
    unsigned char head[24] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    // A PNG starts with an 8-byte signature, then the first chunk's length and type in 4 bytes
    // each, so its width sits at byte 16 and its height at byte 20. Those 24 bytes must all have
    // been read before they are used.
    if (got < sizeof head || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return;
    // PNG numbers are stored high byte first: a width of 800 is 0, 0, 3, 32, which gives 3 * 256 +
    // 32.
    w = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
    h = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
}

// What kvmatch prints on its standard output.
std::string Trace(const std::string& args) {
    // The error output is dropped, so that two runs are compared by their trace alone.
    return kvtest::RunCommand(kvtest::ToolPath("kvmatch") + " " + args + " --res " KAVRIN_TEST_RES_DIR " 2>/dev/null")
        .output;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

TEST(KvmatchPictures, EveryKUpdatesAnEightHundredByFourHundredEightyPicture) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    const std::string dir = kvtest::FreshDir("pictures");
    // With 25 updates, numbered 0 to 24, and a picture every 10, the drawn ones are 0, 10 and 20:
    // three pictures.
    kvtest::ToolResult r =
        kvtest::RunTool("kvmatch", "--updates 25 --seed 2 --stadium 4 --weather 2 --render-every 10 '" + dir +
                                       "' --res " KAVRIN_TEST_RES_DIR);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("3 pictures in"), std::string::npos) << r.output;
    for (const char* name : {"frame_000000.png", "frame_000010.png", "frame_000020.png"}) {
        int w, h;
        PngSize(dir + "/" + name, w, h);
        EXPECT_EQ(w, 800) << name;
        EXPECT_EQ(h, 480) << name;
    }
    EXPECT_FALSE(Exists(dir + "/frame_000005.png"));
    // The match it plays is the one of a run without pictures.
    const std::string plain = Trace("--updates 25 --seed 2 --stadium 4 --weather 2");
    // Update 24 is the last of the 25. Finding its line first keeps the comparison below from
    // passing on two empty or cut-off traces.
    ASSERT_NE(plain.find("\n24 ball"), std::string::npos);
    EXPECT_EQ(Trace("--updates 25 --seed 2 --stadium 4 --weather 2 --render-every 10 '" + dir + "'"), plain);
}

TEST(KvmatchPictures, AWholeMatchDrawnIsTheMatchPlayedWithoutPictures) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    const std::string dir = kvtest::FreshDir("match-pictures");
    const std::string match = "--match --seed 7 --json --res " KAVRIN_TEST_RES_DIR;
    // The match's line, without what the drawing logs.
    auto json = [](const std::string& output) {
        // Takes the text from the opening brace to the end of its line. An output without the line
        // gives an empty string, which has to be ruled out before two results are compared.
        const size_t at = output.find("{\"seed\"");
        return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
    };
    kvtest::ToolResult drawn = kvtest::RunTool("kvmatch", match + " --render-every 1000 '" + dir + "'");
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    ASSERT_NE(json(drawn.output), "") << drawn.output;
    EXPECT_EQ(json(drawn.output), json(kvtest::RunTool("kvmatch", match).output));
    // A picture every 1,000 updates from the first, to the last thousand.
    const size_t at = drawn.output.find("\"updates\": ");
    ASSERT_NE(at, std::string::npos);
    // The searched key is 11 characters long, so the number starts right behind it; atoi stops at
    // the first character that is no digit.
    const int updates = std::atoi(drawn.output.c_str() + at + 11);
    // More than 3,000 updates means that the loop below looks at four pictures or more: 0, 1000,
    // 2000 and 3000.
    ASSERT_GT(updates, 3000);
    for (int u = 0; u < updates; u += 1000) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%06d.png", u);
        int w = 0, h = 0;
        PngSize(dir + name, w, h);
        EXPECT_EQ(w, 800) << name;
        EXPECT_EQ(h, 480) << name;
    }
}

TEST(KvmatchPictures, RefusesWhatItCannotDraw) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    struct Case {
        const char* args;
        const char* reason;
    };
    for (const Case& c :
         {Case{"--render-every 0 x", "--render-every takes a count"},
          Case{"--render-every -2 x", "--render-every takes a count"},
          Case{"--render-every 5", "--render-every takes a count"},
          Case{"--lineups --render-every 5 x", "--render-every draws the trace, --match, --referee or --open-play"},
          Case{"--matches 2 --render-every 5 x", "--render-every draws the trace, --match, --referee or --open-play"},
          Case{"--stadium 13", "--stadium 13 is out of range"}, Case{"--weather 3", "--weather 3 is out of range"}}) {
        // The case's arguments go last, so that in "--render-every 5" nothing follows the count
        // that could be taken for the folder.
        kvtest::ToolResult r = kvtest::RunTool("kvmatch", "--res " KAVRIN_TEST_RES_DIR " " + std::string(c.args));
        // A refusal is told by exit code 2 together with its reason in the output; the code alone
        // would not show which argument was refused.
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.args << "\n" << r.output;
    }
}

}  // namespace
