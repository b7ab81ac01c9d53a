// The command line every tool shares: --help prints the usage on standard output and exits 0; a command
// line the tool cannot read prints what is wrong and the usage on standard error and exits 2.
#pragma once
#include <initializer_list>
#include <string>

namespace kvtools {

// True when an argument is --help or -h.
bool AskedForHelp(int argc, char** argv);
// Prints the usage (and, unless help, the error first as "TOOL: ERROR"); returns the exit code, 0 or 2.
int PrintUsage(const char* tool, const char* usage, bool help, const std::string& error = std::string());
// "unknown option --x" for an argument that starts with "--", else "unexpected argument x".
std::string UnknownArgument(const std::string& arg);
// "unknown command x", or UnknownArgument for an option.
std::string UnknownCommand(const std::string& arg);
// True when arg is one of names.
bool OneOf(const std::string& arg, std::initializer_list<const char*> names);
// What is wrong with a command line "TOOL COMMAND FILE" for one of the commands; empty when nothing.
std::string CommandFileError(int argc, char** argv, std::initializer_list<const char*> commands);

}  // namespace kvtools
