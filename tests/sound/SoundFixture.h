// A headless host with an empty content folder that the sound tests fill with WAV files.
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "host/Host.h"

namespace soundtest {

class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        host::ResetConfig();
        host::GetConfig().headless = true;
        m_home = kvtest::FreshHome();
        m_res = m_home + "/res";
        std::string cmd = "mkdir -p '" + m_res + "/sound'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        host::GetConfig().resDir = m_res;
        host::GetConfig().homeDir = m_home;
    }
    // Writes a file under the content folder ("sound/x.wav").
    void Put(const std::string& rel, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen((m_res + "/" + rel).c_str(), "wb");
        ASSERT_TRUE(f);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string m_home, m_res;
};

}  // namespace soundtest
