// The local service for a benchmark: kvservice in a folder of its own with `users` accounts (PREFIXi,
// password Passi), the game's settings file for it, ended and removed with the object.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include "host/Host.h"

namespace bench {

// readlink writes no terminating zero, so one byte is kept free and the zero is put at the
// returned length; a failure (-1) leaves an empty string. Cutting at the last slash turns
// /a/build/bench into /a/build.
inline std::string BinDir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    buf[n > 0 ? n : 0] = 0;
    std::string p(buf);
    return p.substr(0, p.rfind('/'));
}

struct LocalService {
    pid_t pid = -1;
    std::string dir;
    int port = 0, lobbyPort = 0;
    LocalService(int users, const std::string& prefix, bool lobby) {
        char templ[] = "/tmp/kavrin-bench-XXXXXX";
        dir = mkdtemp(templ);
        const std::string tool = BinDir() + "/kvservice", db = dir + "/service.db";
        // Each account is added by a tool run that ends before the next starts, and all of them
        // before the server is forked. With prefix l, i = 3 adds l3 with Pass3.
        for (int i = 0; i < users; ++i)
            std::system(("'" + tool + "' --db '" + db + "' user add " + prefix + std::to_string(i) + " Pass" +
                         std::to_string(i))
                            .c_str());
        const std::string out = dir + "/out";
        pid = fork();
        if (pid == 0) {
            freopen(out.c_str(), "w", stdout);
            freopen("/dev/null", "w", stderr);
            // Without the lobby the conditional yields a null pointer, which ends the argument
            // list there, so the "0" after it is not passed on.
            execl(tool.c_str(), "kvservice", "serve", "--db", db.c_str(), "--port", "0",
                  lobby ? "--lobby-port" : static_cast<char*>(nullptr), "0", static_cast<char*>(nullptr));
            // Reached only when execl fails; _exit keeps the child from running the parent's exit
            // handlers.
            _exit(127);
        }
        // At most 100 waits of 50 ms, about 5 seconds. The output is reopened and read from the
        // top each time, and the number after a line's last colon is the port.
        for (int i = 0; i < 100 && (!port || (lobby && !lobbyPort)); ++i) {
            usleep(50000);
            std::ifstream f(out);
            std::string line;
            while (std::getline(f, line)) {
                const size_t colon = line.rfind(':');
                const int value = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
                if (line.rfind("kvservice: listening on ", 0) == 0) port = value;
                if (line.rfind("kvservice: lobby on ", 0) == 0) lobbyPort = value;
            }
        }
        if (!port || (lobby && !lobbyPort)) std::fprintf(stderr, "bench: kvservice did not start\n");
        host::ResetConfig();
        host::GetConfig().homeDir = dir;
        std::ofstream conf(dir + "/oconf.bar");
        conf << "GGI:1\nVarnetURL:http://127.0.0.1:" << port << "/kvservice/service.php\nXPPHPVerNo:1.0\n";
    }
    ~LocalService() {
        // The process is waited for before its folder goes, so it cannot still be writing there.
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    // The service's peak resident memory in kB.
    long PeakKb() const {
        // Works only while the service runs; without a VmHWM line the result is 0.
        std::ifstream f("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(f, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
        return 0;
    }
};

}  // namespace bench
