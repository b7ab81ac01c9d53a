// A test with its own empty "/Res/" and "/Home/" folders, and helpers to put files there and read
// them back. The host's configuration is reset around each test.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kvtest {

class FolderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void WriteHostFile(const std::string& path, const std::vector<unsigned char>& bytes);
    // The whole file; empty when it cannot be read.
    static std::vector<unsigned char> ReadHostFile(const std::string& path);
    // Anything at the path, a link included.
    static bool ExistsOnHost(const std::string& path);
    void PutRes(const std::string& name, const std::vector<unsigned char>& bytes) {
        WriteHostFile(m_res + "/" + name, bytes);
    }

    std::string m_res, m_home;
};

}  // namespace kvtest
