// Runs one of the command-line tools built beside the tests and gives back its exit code and what it
// printed (standard output and standard error together).
#pragma once
#include <string>

namespace kvtest {

struct ToolResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string output;
};

// The tool's path in the build's bin folder. The suites that run a tool depend on it, so one that is
// missing is a broken build: it fails the running test, never skips it, and gives the empty string.
std::string ToolPath(const std::string& tool);
// args is passed to the shell as it stands: quote paths that may hold spaces.
ToolResult RunTool(const std::string& tool, const std::string& args);
// A whole shell command line as it stands (its redirections are the caller's).
ToolResult RunCommand(const std::string& cmd);

}  // namespace kvtest
