// The host's own pieces: the script, the view-to-device mapping, the file folders and the swap.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstring>
#include <string>
#include <vector>
#include "GLTestSurface.h"
#include "HeadlessGame.h"
#include "host/Host.h"
#include "host/PlatformAccess.h"
#include "osp/Io.h"
#include "osp/Sgl.h"

namespace {

// Every event line is a frame number, a kind and that kind's own arguments. The text holds ten
// lines but nine events, because a line that is only a comment adds none, while a comment after an
// event is cut off it.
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
    // The event fields are shared between kinds: the third number of "2 move 11 21 3" lands in id,
    // the single number of "4 key 1" in x, and the second of "5 tilt 0.5 -1 9.8" in ty.
    EXPECT_EQ(ev[1].kind, host::ScriptEvent::Move);
    EXPECT_EQ(ev[1].id, 3);
    EXPECT_EQ(ev[3].x, 1);
    EXPECT_FLOAT_EQ(ev[4].ty, -1.0f);
    EXPECT_EQ(ev[7].file, "shot.png");

    // In order: a frame that is no number, an unknown kind, a missing y, a missing key number, a
    // word too many, and a negative frame.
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
    // The view lies on its side against the device, so dx = 479 - vy and dy = vx: view (799, 0) is
    // device (479, 799). A point outside is clamped first: (-5, 900) becomes (0, 479), which gives
    // (0, 0).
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
    // An empty result means refusal. A write below /Res is sent to res-overlay in the home folder,
    // so the content folder is not the target. A path with ".." is refused, and so are a bare
    // folder and a path under neither root.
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
    for (const Case& c : cases) EXPECT_EQ(host::PlatformAccess::ToHostPath(c.path, c.write), c.host) << c.path;
}

TEST(HostOptions, ParsesTheDocumentedOptions) {
    host::Config cfg;
    std::string err;
    bool help = false;
    const char* argv[] = {"kavrin", "--headless", "--frames", "30", "--screenshot", "a.png", "--screenshot-every",
                          "5",      "shots",      "--res",    "r",  "--home",       "h",     "--locale",
                          "fr",     "--silent"};
    // The count 16 must follow the array, which has no end marker. --screenshot-every takes two
    // values, here 5 and the folder "shots".
    ASSERT_TRUE(host::ParseArgs(16, const_cast<char**>(argv), cfg, err, help)) << err;
    EXPECT_TRUE(cfg.headless);
    EXPECT_EQ(cfg.frames, 30);
    EXPECT_EQ(cfg.screenshotLast, "a.png");
    EXPECT_EQ(cfg.screenshotEvery, 5);
    EXPECT_EQ(cfg.screenshotDir, "shots");
    EXPECT_EQ(cfg.locale, "fr");
    EXPECT_TRUE(cfg.silent);
    // The first command line ends before the value --frames needs; the second has an unknown
    // option. Each gets its own Config, so nothing parsed earlier can matter.
    const char* bad[][2] = {{"kavrin", "--frames"}, {"kavrin", "--bogus"}};
    for (auto& b : bad) {
        host::Config c2;
        EXPECT_FALSE(host::ParseArgs(2, const_cast<char**>(b), c2, err, help)) << b[1];
    }
}

// A two-device match: host or join (a dotted IPv4 address only), and a port.
TEST(HostOptions, TwoDeviceOptions) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
    };
    const Case cases[] = {
        {{"--mp-host"}, true},
        {{"--mp-join", "127.0.0.1", "--mp-port", "7891"}, true},
        {{"--mp-join", "10.0.0.255"}, true},
        {{"--mp-join"}, false},
        {{"--mp-join", "localhost"}, false},
        {{"--mp-join", "127.0.0.256"}, false},
        {{"--mp-join", "1.2.3"}, false},
        {{"--mp-join", "1.2.3.4.5"}, false},
        {{"--mp-join", "1..2.3"}, false},
        {{"--mp-join", "../etc"}, false},
        {{"--mp-port", "0"}, false},
        {{"--mp-port", "65536"}, false},
        {{"--mp-host", "--mp-join", "127.0.0.1"}, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"kavrin"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        host::Config cfg;
        std::string err;
        bool help = false;
        EXPECT_EQ(host::ParseArgs(int(argv.size()), const_cast<char**>(argv.data()), cfg, err, help), c.ok)
            << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "") << ": " << err;
        // Just one accepted row has four arguments, the join with a port, so the stored values are
        // read back for that row alone.
        if (c.ok && c.args.size() == 4) {
            EXPECT_EQ(cfg.mpJoin, "127.0.0.1");
            EXPECT_EQ(cfg.mpPort, 7891);
        }
    }
}

// A script names its screenshots by path; the folders on the way are made, a path through a file fails.
TEST(HostPng, AScreenshotPathGetsItsFolders) {
    const std::string dir = kvtest::FreshDir("png");
    const std::vector<uint8_t> rgba(4 * 4 * 4, 0x80);
    // Two folder levels are missing here, and one has a space in its name.
    const std::string nested = dir + "/shots/run 1/a.png";
    ASSERT_TRUE(host::WritePng(nested, rgba, 4, 4));
    struct stat st = {};
    ASSERT_EQ(::stat(nested.c_str(), &st), 0);
    EXPECT_GT(st.st_size, 0);
    EXPECT_FALSE(host::WritePng(nested + "/b.png", rgba, 4, 4)) << "a.png is a file, not a folder";
}

// A headless swap ends the frame as a real swap would: the drawing queued before it is done when it
// returns, so it is not paid for in a later frame. A fence put after the drawing tells.
TEST(HostSwap, AHeadlessSwapFinishesTheFrame) {
    host::ResetConfig();
    host::GetConfig().headless = true;
    kvtest::GLTestSurface& surface = kvtest::GLTestSurface::Get();
    // The surface has to exist before the next line, since eglGetCurrentDisplay returns no display
    // while no context is current.
    ASSERT_TRUE(surface.Ok());
    EGLDisplay dpy = eglGetCurrentDisplay();
    auto createSync = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
    auto getSyncAttrib = reinterpret_cast<PFNEGLGETSYNCATTRIBKHRPROC>(eglGetProcAddress("eglGetSyncAttribKHR"));
    auto destroySync = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
    const char* extensions = eglQueryString(dpy, EGL_EXTENSIONS);
    // The extension string is checked as well as the pointers, because eglGetProcAddress may
    // return a non-null address for a function the display does not support.
    if (!createSync || !getSyncAttrib || !destroySync || !extensions || !std::strstr(extensions, "EGL_KHR_fence_sync"))
        GTEST_SKIP() << "no fences on this display";
    // Enough blended full-screen quads that the software renderer is still busy with them.
    const GLfloat quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, quad);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // With both matrices at identity the quad from -1 to 1 fills the viewport. An alpha of 0.1
    // makes each layer depend on the one below, so none can be dropped as hidden.
    for (int i = 0; i < 400; ++i) {
        glColor4f(i % 2, 0.5f, 1, 0.1f);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    EGLSyncKHR fence = createSync(dpy, EGL_SYNC_FENCE_KHR, nullptr);
    ASSERT_NE(fence, EGL_NO_SYNC_KHR);
    ASSERT_EQ(sglSwapBuffers(dpy, eglGetCurrentSurface(EGL_DRAW)), EGL_TRUE);
    EGLint status = 0;
    // The status is only queried. Waiting on the fence would itself finish the drawing and hide a
    // swap that returned too early.
    ASSERT_EQ(getSyncAttrib(dpy, fence, EGL_SYNC_STATUS_KHR, &status), EGL_TRUE);
    EXPECT_EQ(status, EGL_SIGNALED_KHR);
    destroySync(dpy, fence);
    // The vertex pointer refers to a local array, so the array is switched off before that goes
    // out of scope.
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4f(1, 1, 1, 1);
}

}  // namespace
