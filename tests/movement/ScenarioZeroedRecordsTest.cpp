// Every scenario file again over content whose "KeyFrameInfo.dat" is all zero (every contact frame,
// window, reach and run count 0): the expectations may fail, but nothing divides by zero or traps.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>
#include "ToolRun.h"

namespace {

std::string ScenarioDir() { return std::string(KAVRIN_TEST_SOURCE_DIR) + "/tests/scenarios"; }

std::vector<std::string> ScenarioFiles() {
    std::vector<std::string> files;
    if (DIR* d = opendir(ScenarioDir().c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name.size() > 4 && name.substr(name.size() - 4) == ".kvs") files.push_back(name);
        }
        closedir(d);
    }
    return files;
}

}  // namespace

TEST(ScenariosOverZeroedRecords, RunToTheirEndWithoutATrap) {
    // The content's packs beside a plain "KeyFrameInfo.dat" of 225 zero records, which wins over them.
    std::string res = std::string(KAVRIN_TEST_OUT_DIR) + "/zeroed-keyframes";
    ASSERT_EQ(system(("rm -rf '" + res + "' && mkdir -p '" + res + "'").c_str()), 0);
    for (const char* pak : {"res.pak", "res_db.pak"})
        ASSERT_EQ(symlink((std::string(KAVRIN_TEST_RES_DIR) + "/" + pak).c_str(), (res + "/" + pak).c_str()), 0);
    {
        std::ofstream out(res + "/KeyFrameInfo.dat", std::ios::binary);
        const uint8_t count[4] = {225, 0, 0, 0};
        out.write(reinterpret_cast<const char*>(count), 4);
        std::string zeros(225 * 10, '\0');
        out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
    std::vector<std::string> files = ScenarioFiles();
    ASSERT_GE(files.size(), 10u);
    for (const std::string& f : files) {
        kvtest::ToolResult r =
            kvtest::RunTool("kvmatch", "--res '" + res + "' --scenario '" + ScenarioDir() + "/" + f + "'");
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << f << " exit " << r.exitCode << "\n" << r.output;
        EXPECT_NE(r.output.find(f + ": "), std::string::npos) << f;
        EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << f << "\n" << r.output;
    }
}
