// kavrin: the stand-in for the phone's application host. Reads the host options, loads libKavrin.so and
// enters it through OspMain, as the platform would.
#include <dlfcn.h>
#include <unistd.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "host/Host.h"

static std::string ExeDir() {
    char buf[PATH_MAX];
    // readlink writes no terminator, so one byte of the buffer is held back for it. On failure the
    // current directory stands in for the program's own.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    std::string p(buf);
    return p.substr(0, p.rfind('/'));
}

int main(int argc, char** argv) {
    host::ResetConfig();
    host::Config& cfg = host::GetConfig();
    std::string error;
    bool help = false;
    if (!host::ParseArgs(argc, argv, cfg, error, help)) {
        std::fprintf(stderr, "kavrin: %s\n%s", error.c_str(), host::Usage());
        return 2;
    }
    if (help) {
        std::fputs(host::Usage(), stdout);
        return 0;
    }
    std::string dir = ExeDir();
    if (cfg.resDir.empty()) cfg.resDir = dir + "/../res";
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    if (!(display && *display) && !(wayland && *wayland)) cfg.headless = true;
    // Without a script nothing else is sure to end a headless run, so it stops after 300 frames. A
    // script, or a frame count that was given, leaves the limit as it is.
    if (cfg.headless && cfg.frames < 0 && cfg.script.empty()) cfg.frames = 300;

    std::string lib = dir + "/../lib/libKavrin.so";
    // RTLD_NOW makes an unresolved symbol fail here, with a message, and not in the middle of the
    // game.
    void* handle = dlopen(lib.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        std::fprintf(stderr, "kavrin: cannot load %s: %s\n", lib.c_str(), dlerror());
        return 1;
    }
    using OspMainFn = int (*)(int, char**);
    auto ospMain = reinterpret_cast<OspMainFn>(dlsym(handle, "OspMain"));
    if (!ospMain) {
        std::fprintf(stderr, "kavrin: %s has no OspMain\n", lib.c_str());
        return 1;
    }
    // The game gets no host options but its developer options, as launch arguments.
    std::vector<std::string> args = {argv[0]};
    // Zero is a valid menu number; only a negative one means that none was asked for.
    if (cfg.startMenu >= 0) args.insert(args.end(), {"--menu", std::to_string(cfg.startMenu)});
    if (cfg.showTouch) args.push_back("--show-touch");
    if (cfg.computerMatch) args.push_back("--computer-match");
    if (cfg.mpHost) args.push_back("--mp-host");
    if (!cfg.mpJoin.empty()) args.insert(args.end(), {"--mp-join", cfg.mpJoin});
    if (cfg.mpPort > 0) args.insert(args.end(), {"--mp-port", std::to_string(cfg.mpPort)});
    std::vector<char*> gameArgv;
    // These pointers lead into the strings of args, so args must not change from here until the
    // game returns. With "--menu 2" alone the game gets a count of 3 and an array of 4 entries,
    // the last one null.
    for (std::string& a : args) gameArgv.push_back(&a[0]);
    gameArgv.push_back(nullptr);
    int rc = ospMain(static_cast<int>(args.size()), gameArgv.data());
    return rc == 0 ? 0 : 1;
}
