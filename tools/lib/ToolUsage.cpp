/*
 * Gives the tools one way to read simple command lines and report mistakes. CommandFileError
 * returns a message built by UnknownCommand or UnknownArgument, and PrintUsage can print it with
 * the usage and return the exit code.
 */
#include "ToolUsage.h"
#include <cstdio>
#include <cstring>

namespace kvtools {

bool AskedForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) return true;
    return false;
}

int PrintUsage(const char* tool, const char* usage, bool help, const std::string& error) {
    if (help) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (!error.empty()) std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
    std::fputs(usage, stderr);
    return 2;
}

std::string UnknownArgument(const std::string& arg) {
    return arg.compare(0, 2, "--") == 0 ? "unknown option " + arg : "unexpected argument " + arg;
}

std::string UnknownCommand(const std::string& arg) {
    // Anything starting with a dash is treated as a mistyped option, not as a command.
    return arg.compare(0, 1, "-") == 0 ? UnknownArgument(arg) : "unknown command " + arg;
}

bool OneOf(const std::string& arg, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (arg == n) return true;
    return false;
}

std::string CommandFileError(int argc, char** argv, std::initializer_list<const char*> commands) {
    // The checks run from left to right, so the first mistake is the one reported, and each argv
    // entry is read only after argc has shown it exists.
    if (argc < 2) return "a command is missing";
    if (!OneOf(argv[1], commands)) return UnknownCommand(argv[1]);
    if (argc == 2) return std::string(argv[1]) + " needs a FILE";
    // A dash followed by more is taken for an option, but a lone "-" passes as the FILE.
    if (argv[2][0] == '-' && argv[2][1]) return UnknownArgument(argv[2]);
    if (argc > 3) return UnknownArgument(argv[3]);
    return "";
}

}  // namespace kvtools
