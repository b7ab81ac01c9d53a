#include "osp/Log.h"
#include <cstdarg>
#include <cstdio>

static void LogLine(const char* level, const char* func, int line, const char* format, va_list args) {
    std::fprintf(stderr, "[%s] %s(%d) ", level, func ? func : "", line);
    std::vfprintf(stderr, format, args);
    size_t n = 0;
    while (format[n]) ++n;
    if (n == 0 || format[n - 1] != '\n') std::fputc('\n', stderr);
}

extern "C" void __App_info(const char* func, int line, const char* format, ...) {
    va_list a;
    va_start(a, format);
    LogLine("INFO", func, line, format, a);
    va_end(a);
}

extern "C" void __App_debug(const char* func, int line, const char* format, ...) {
    va_list a;
    va_start(a, format);
    LogLine("DEBUG", func, line, format, a);
    va_end(a);
}

extern "C" void __App_exception(const char* func, int line, const char* format, ...) {
    va_list a;
    va_start(a, format);
    LogLine("EXCEPTION", func, line, format, a);
    va_end(a);
}
