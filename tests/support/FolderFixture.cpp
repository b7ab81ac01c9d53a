/*
 * Creates a res and a home folder under a fresh test folder and points the host's configuration at
 * them. SetUp has to run before PutRes, since it sets the paths.
 */
#include "FolderFixture.h"
#include <sys/stat.h>
#include <cstdio>
#include "HeadlessGame.h"
#include "host/Host.h"

namespace kvtest {

void FolderFixture::SetUp() {
    host::ResetConfig();
    std::string root = FreshHome();
    m_res = root + "/res";
    m_home = root + "/home";
    ::mkdir(m_res.c_str(), 0755);
    ::mkdir(m_home.c_str(), 0755);
    host::GetConfig().resDir = m_res;
    host::GetConfig().homeDir = m_home;
}

void FolderFixture::TearDown() { host::ResetConfig(); }

void FolderFixture::WriteHostFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_NE(f, nullptr) << path;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::vector<unsigned char> FolderFixture::ReadHostFile(const std::string& path) {
    std::vector<unsigned char> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    std::fseek(f, 0, SEEK_END);
    long n = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    // A short read gives an empty result, never part of a file.
    if (n > 0 && std::fread(out.data(), 1, out.size(), f) != out.size()) out.clear();
    std::fclose(f);
    return out;
}

bool FolderFixture::ExistsOnHost(const std::string& path) {
    // lstat looks at the link itself, so a link to nothing still counts.
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace kvtest
