/*
 * Finds the tools beside the running test program and runs shell command lines, gathering what
 * they print and how they ended.
 */
#include "ToolRun.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>

namespace kvtest {

std::string ToolPath(const std::string& tool) {
    char self[4096] = {};
    // readlink adds no terminating zero, so the string is built from the returned length; a
    // failure leaves the folder empty.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
    std::string path = dir.substr(0, dir.rfind('/')) + "/" + tool;
    if (access(path.c_str(), X_OK) == 0) return path;
    ADD_FAILURE() << tool << " is not built: " << path;
    return std::string();
}

ToolResult RunTool(const std::string& tool, const std::string& args) {
    std::string path = ToolPath(tool);
    if (path.empty()) return ToolResult();
    return RunCommand("'" + path + "' " + args + " 2>&1");
}

ToolResult RunCommand(const std::string& cmd) {
    ToolResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[65536];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, got);
    // The output is read to its end before the wait. A command killed by a signal keeps exit code
    // -1.
    int status = pclose(p);
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    return r;
}

}  // namespace kvtest
