#include <gtest/gtest.h>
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

std::string RunKvmatch(const std::string& args) {
    std::string cmd = KvmatchPath() + " " + args + " --res " KAVRIN_TEST_RES_DIR " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[65536];
        size_t got;
        while ((got = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, got);
        pclose(p);
    }
    return out;
}

}  // namespace

TEST(Kvmatch, ThousandUpdatesRepeatWithTheSameSeed) {
    if (access(KvmatchPath().c_str(), X_OK) != 0) GTEST_SKIP() << "kvmatch is not built";
    std::string a = RunKvmatch("--updates 1000 --seed 4"), b = RunKvmatch("--updates 1000 --seed 4");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("\n999 ball "), std::string::npos);
    EXPECT_NE(a.find("kick "), std::string::npos);
    EXPECT_NE(a, RunKvmatch("--updates 1000 --seed 5"));
    EXPECT_EQ(RunKvmatch("--updates x"), "");
}
