// The platform's log calls; the host writes them to standard error.
#pragma once

extern "C" {
// The format attribute has the compiler check the arguments from the fourth on against the third,
// the format string.
void __App_info(const char* func, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void __App_debug(const char* func, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void __App_exception(const char* func, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
}

// A macro, so that __FUNCTION__ and __LINE__ name the calling code; the format must come first.
#define AppLog(...) __App_info(__FUNCTION__, __LINE__, __VA_ARGS__)
#define AppLogDebug(...) __App_debug(__FUNCTION__, __LINE__, __VA_ARGS__)
#define AppLogException(...) __App_exception(__FUNCTION__, __LINE__, __VA_ARGS__)
