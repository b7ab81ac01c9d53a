#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <string>

namespace {

std::string KvmatchPath() {
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
    return dir.substr(0, dir.rfind('/')) + "/kvmatch";
}

}  // namespace

// The seeded random shots at a keeper, checked by their script: every one is over within its bound
// with the keeper on his feet, and the count of catches, parries and goals is printed.
TEST(KeeperShots, EverySeededRandomShotIsOverWithTheKeeperOnHisFeet) {
    for (int seed : {1, 7}) {
        std::string cmd = std::string(KAVRIN_TEST_SOURCE_DIR) + "/scripts/check-keeper-shots.sh " + KvmatchPath() +
                          " " + std::to_string(seed) + " --res " KAVRIN_TEST_RES_DIR " 2>&1";
        std::string out;
        int rc = -1;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            size_t got;
            while ((got = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, got);
            rc = pclose(p);
        }
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << out;
        EXPECT_NE(out.find("shots 200 caught "), std::string::npos) << out;
        EXPECT_NE(out.find("every shot is over"), std::string::npos) << out;
    }
}
