// The platform's log. Every line goes to the run's log file (kavrin.log in the user's data folder, opened
// when the application starts) and to the lines tests read; standard error shows the exceptions
// (warnings and errors) and, with --verbose, every line.
#include "osp/Log.h"
#include <cstdarg>
#include <cstdio>
#include <string>
#include "HostInternal.h"

namespace host {

namespace {

FILE* s_logFile = nullptr;
long long s_logBytes = 0;
// A run that logs every frame for hours stops writing here rather than filling the disc.
constexpr long long kLogFileLimit = 16LL << 20;
constexpr size_t kKeptLines = 4096;

void LogLine(const char* level, bool always, const char* func, int line, const char* format, va_list args) {
    char text[2048];
    int n = std::snprintf(text, sizeof text, "[%s] %s(%d) ", level, func ? func : "", line);
    if (n < 0) return;
    size_t used = static_cast<size_t>(n) < sizeof text ? static_cast<size_t>(n) : sizeof text - 1;
    std::vsnprintf(text + used, sizeof text - used, format, args);
    std::string s = text;
    while (!s.empty() && s.back() == '\n') s.pop_back();

    if (always || GetConfig().verbose) std::fprintf(stderr, "%s\n", s.c_str());
    std::vector<std::string>& kept = GetStats().log;
    if (kept.size() < kKeptLines) kept.push_back(s);
    if (s_logFile && s_logBytes < kLogFileLimit) {
        s_logBytes += static_cast<long long>(s.size()) + 1;
        std::fprintf(s_logFile, "%s\n", s_logBytes < kLogFileLimit ? s.c_str() : "[log full]");
        std::fflush(s_logFile);
    }
}

}  // namespace

bool OpenLog(const std::string& path) {
    CloseLog();
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) MakeDirs(path.substr(0, slash));
    s_logFile = std::fopen(path.c_str(), "w");
    s_logBytes = 0;
    if (!s_logFile) std::fprintf(stderr, "kavrin: cannot write the log %s\n", path.c_str());
    return s_logFile != nullptr;
}

void CloseLog() {
    if (s_logFile) std::fclose(s_logFile);
    s_logFile = nullptr;
}

}  // namespace host

extern "C" void __App_info(const char* func, int line, const char* format, ...) {
    va_list a;
    va_start(a, format);
    host::LogLine("INFO", false, func, line, format, a);
    va_end(a);
}

extern "C" void __App_debug(const char* func, int line, const char* format, ...) {
    va_list a;
    va_start(a, format);
    host::LogLine("DEBUG", false, func, line, format, a);
    va_end(a);
}

extern "C" void __App_exception(const char* func, int line, const char* format, ...) {
    va_list a;
    va_start(a, format);
    host::LogLine("EXCEPTION", true, func, line, format, a);
    va_end(a);
}
