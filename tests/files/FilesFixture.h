// A fixture with its own empty "/Res/" and "/Home/" folders, and helpers to put files there.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdio>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "host/Host.h"

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::ResetConfig();
        std::string root = kvtest::FreshHome();
        m_res = root + "/res";
        m_home = root + "/home";
        ::mkdir(m_res.c_str(), 0755);
        ::mkdir(m_home.c_str(), 0755);
        host::GetConfig().resDir = m_res;
        host::GetConfig().homeDir = m_home;
    }
    void TearDown() override { host::ResetConfig(); }

    static void WriteHostFile(const std::string& path, const std::vector<unsigned char>& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    static std::vector<unsigned char> ReadHostFile(const std::string& path) {
        std::vector<unsigned char> out;
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return out;
        int c;
        while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
        return out;
    }
    void PutRes(const std::string& name, const std::vector<unsigned char>& bytes) { WriteHostFile(m_res + "/" + name, bytes); }

    std::string m_res, m_home;
};
