/*
 * Finds the running program's folder through Linux's /proc/self/exe link, or "." when that cannot
 * be read.
 */
#include "ToolPaths.h"

#include <unistd.h>

namespace kvtools {

std::string ExeDir() {
    char buf[4096];
    // One byte stays free because readlink does not add a terminator.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    std::string p(buf);
    return p.substr(0, p.rfind('/'));
}

}  // namespace kvtools
