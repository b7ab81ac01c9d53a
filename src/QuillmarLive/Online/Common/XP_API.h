// The online service's portability layer: strings, memory, time, field splitting, debug output and
// files, as plain functions. Its texts are zero-terminated 8-bit strings, the _UNICODE forms included.
// Every copy into a caller's buffer takes the buffer's size and is cut to it.
#pragma once
#include <cstring>

void* XP_API_MEMSET(void* p, int value, int len);
void* XP_API_MEMCPY(void* dst, const void* src, int len);
int XP_API_STRLEN_UNICODE(const char* s);
inline int XP_API_STRCMP_UNICODE(const char* a, const char* b) { return std::strcmp(a, b); }
int XP_API_STRNCMP(const char* a, const char* b, int n);
char* XP_API_STRNCPY(char* dst, const char* src, int n);
char* XP_API_STRCAT(char* dst, const char* src);
const char* XP_API_STRSTR(const char* s, const char* pattern);
inline char* XP_API_STRCPY(char* destination, const char* source) { return std::strcpy(destination, source); }
// A new[] copy with its terminator; null for a null text.
char* XP_API_STRNEW(const char* text);
// -1 if either is null; n < 0 compares whole texts, else the first n characters, ignoring letter case.
int XP_API_STRICMP(const char* a, const char* b, int n);
// Removes the leading spaces in place (trailing ones stay).
char* XP_API_STRTRIM(char* s);
void XP_API_TOLOWER(const char* src, char* dst);
char* XP_API_STRSET(char* s);
char* XP_API_STRNSET(char* s, int c, int n);
int XP_API_ATOI(const char* s);
double XP_API_ATOF(const char* s);
unsigned int XP_API_GET_TIME();
// A draw from the service's own generator plus the sum of the (signed) bytes of s; n is ignored. The
// game's random numbers never move with it.
int XP_API_GET_RANDOM(const char* s, int n);

// Copies field n (from 0) of src, fields separated by sep, into dst (at most dstSize - 1 characters,
// cut, always terminated). Returns the offset in src where the field starts, -1 when it is empty or
// absent (dst then holds "").
int XP_API_PARSE_DATA(const char* src, char* dst, int dstSize, int n, char sep);
// The same copy; returns 0.
int getValue(const char* src, char* dst, int dstSize, int n, char sep);
// A new[] copy of field n in *out (never null); returns the field's start offset or -1.
int XP_API_PARSE_DATA_NEW(const char* src, char** out, int n, char sep);

// Formats with "%d" and "%s" only (a null string adds nothing; '%' before any other character is
// dropped) into a 40,960-byte buffer, cut there, and prints it.
void XP_DEBUG_OUT(const char* format, ...);
// Writes value in base 2..36 into out (at most outSize - 1 characters); returns out.
char* XP_API_ITOA(int value, char* out, int outSize, int base);
// Standard Base64 (RFC 4648, padding optional, white space skipped) of length characters into out
// (room for outSize bytes): the byte count, or -1 for another character or more bytes than out holds.
int XP_API_BASE64_DECODE(const char* text, int length, unsigned char* out, int outSize);
// Standard Base64 with padding of length bytes into out (room for outSize characters, no terminator
// counted): the character count, or -1 when out is too small.
int XP_API_BASE64_ENCODE(const unsigned char* data, int length, char* out, int outSize);
void XP_DEBUG_INIT();
void XP_DEBUG_FINALIZE();

// Files of the service in the user's data folder ("/Home/"); a name read and not found there is read
// from the content ("/Res/"). Names are plain relative paths: a name that could leave the folder is
// refused. On a device without network services no file opens. Handles are 1-based; 0 is failure.
int XP_API_FILE_OPEN(const char* name, const char* mode);
int XP_API_FILE_CLOSE(int h);
int XP_API_FILE_READ(void* buf, int size, int count, int h);
int XP_API_FILE_WRITE(const void* buf, int size, int count, int h);
int XP_API_FILE_GET_LENGTH(int h);
// Whether a name from outside may become a file name of the service: not empty, no '/', '\\', "..",
// control characters or a leading '.'.
bool XP_API_IS_SAFE_FILE_NAME(const char* name);
