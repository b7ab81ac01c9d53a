// What the resource packs' reader (CResFile) and writer (tools/lib) share beyond the layout in
// ResFile.h: the storage methods and the hash that orders the index.
#pragma once

namespace PackFormat {

enum { METHOD_STORED = 0, METHOD_ZLIB = 1, METHOD_LZMA = 2 };
enum { MAX_HASHED_NAME = 127 };  // characters of a name that take part in its hash

// The index hash of a resource name: letters A-Z count as lower case and '/' as '\\', so a name
// finds its record whatever its letter case and separator.
inline unsigned int NameHash(const char* name) {
    unsigned int h = 0;
    for (int i = 0; name && name[i] && i < MAX_HASHED_NAME; ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '/') c = '\\';
        h = h * 31u + static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(c)));
    }
    return h;
}

}  // namespace PackFormat
