// Texts from the network as kvonline prints them: at most 200 bytes, anything but printable ASCII as
// \xNN, so that a peer's bytes cannot steer the terminal.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>

inline std::string Printable(const char* text, int length) {
    std::string out;
    const int shown = length < 200 ? length : 200;
    for (int i = 0; i < shown; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (shown < length) out += "...";
    return out;
}

inline std::string Printable(const char* text) {
    return text ? Printable(text, static_cast<int>(std::strlen(text))) : std::string();
}
