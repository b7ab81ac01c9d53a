// The host's own pieces: the script, the view-to-device mapping and the file folders.
#include <gtest/gtest.h>
#include "host/Host.h"
#include "osp/Io.h"

namespace {

TEST(HostScript, ParsesEveryEventAndRejectsBadLines) {
    std::vector<host::ScriptEvent> ev;
    std::string err;
    const char* text =
        "# a comment\n"
        "1 down 10 20\n"
        "2 move 11 21 3   # trailing comment\n"
        "3 up 12 22\n"
        "4 key 1\n"
        "5 tilt 0.5 -1 9.8\n"
        "6 background\n"
        "7 foreground\n"
        "8 screenshot shot.png\n"
        "9 quit\n";
    ASSERT_TRUE(host::ParseScript(text, ev, err)) << err;
    ASSERT_EQ(ev.size(), 9u);
    EXPECT_EQ(ev[1].kind, host::ScriptEvent::Move);
    EXPECT_EQ(ev[1].id, 3);
    EXPECT_EQ(ev[3].x, 1);
    EXPECT_FLOAT_EQ(ev[4].ty, -1.0f);
    EXPECT_EQ(ev[7].file, "shot.png");

    const char* bad[] = {"x down 1 2", "1 jump", "1 down 5", "1 key", "1 quit now", "-1 quit"};
    for (const char* b : bad) {
        std::vector<host::ScriptEvent> out;
        EXPECT_FALSE(host::ParseScript(b, out, err)) << b;
    }
}

TEST(HostView, ViewPointsMapOntoTheDeviceAsTheWindowShowsIt) {
    struct Case {
        int vx, vy, dx, dy;
    };
    const Case cases[] = {{0, 0, 479, 0}, {799, 479, 0, 799}, {799, 0, 479, 799}, {0, 479, 0, 0}, {-5, 900, 0, 0}};
    for (const Case& c : cases) {
        int dx, dy;
        host::ViewToDevice(c.vx, c.vy, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.vx << "," << c.vy;
        EXPECT_EQ(dy, c.dy) << c.vx << "," << c.vy;
    }
}

TEST(HostFiles, FoldersMapAndEscapesAreRefused) {
    host::ResetConfig();
    host::GetConfig().resDir = "/content";
    host::GetConfig().homeDir = "/userdata";
    struct Case {
        const char* path;
        bool write;
        const char* host;
    };
    const Case cases[] = {
        {"/Res/res.pak", false, "/content/res.pak"},
        {"/Res/res_new_db.pak", true, "/userdata/res-overlay/res_new_db.pak"},
        {"/Home/kvbsav", false, "/userdata/kvbsav"},
        {"/Home/../etc/passwd", false, ""},
        {"/Res/sound/../../x", false, ""},
        {"/Res/", false, ""},
        {"/etc/passwd", false, ""},
        {"relative", false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Osp::Io::File::ToHostPath(c.path, c.write), c.host) << c.path;
}

TEST(HostOptions, ParsesTheDocumentedOptions) {
    host::Config cfg;
    std::string err;
    bool help = false;
    const char* argv[] = {"kavrin", "--headless", "--frames", "30", "--screenshot", "a.png", "--screenshot-every",
                          "5",      "shots",      "--res",    "r",  "--home",       "h",     "--locale",
                          "fr",     "--silent"};
    ASSERT_TRUE(host::ParseArgs(16, const_cast<char**>(argv), cfg, err, help)) << err;
    EXPECT_TRUE(cfg.headless);
    EXPECT_EQ(cfg.frames, 30);
    EXPECT_EQ(cfg.screenshotLast, "a.png");
    EXPECT_EQ(cfg.screenshotEvery, 5);
    EXPECT_EQ(cfg.screenshotDir, "shots");
    EXPECT_EQ(cfg.locale, "fr");
    EXPECT_TRUE(cfg.silent);
    const char* bad[][2] = {{"kavrin", "--frames"}, {"kavrin", "--bogus"}};
    for (auto& b : bad) {
        host::Config c2;
        EXPECT_FALSE(host::ParseArgs(2, const_cast<char**>(b), c2, err, help)) << b[1];
    }
}

}  // namespace
