#include "QuillmarLive/QMLiveState/QMLiveStateTrophy.h"
#include <string>
#include "QuillmarLive/Online/Common/XP_API.h"
#include "system/GLImage.h"

TrophyInfo::~TrophyInfo() {
    delete icon;
    delete[] name;
    delete[] description;
    delete[] extra;
}

TrophyInfo* QMLiveStateTrophy::processTrophyList(const char* text, int length, int& count) {
    count = 0;
    if (!text || length <= 0 || !*text) return nullptr;
    // Within the given length, and no further than the text's end.
    int n = 0;
    while (n < length && text[n]) ++n;
    const std::string all(text, static_cast<size_t>(n));
    int entries = 1;
    for (char c : all)
        if (c == '|') ++entries;
    TrophyInfo* list = new TrophyInfo[entries];
    size_t start = 0;
    for (int i = 0; i < entries; ++i) {
        size_t bar = all.find('|', start);
        std::string entry = all.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        start = bar == std::string::npos ? all.size() : bar + 1;
        entry = entry.substr(0, TrophyInfo::ENTRY_BYTES - 1);
        char field[TrophyInfo::FIELD_BYTES];
        XP_API_PARSE_DATA(entry.c_str(), field, sizeof field, 0, '^');
        list[i].id = XP_API_ATOI(field);
        XP_API_PARSE_DATA(entry.c_str(), field, sizeof field, 1, '^');
        list[i].name = XP_API_STRNEW(field);
        XP_API_PARSE_DATA(entry.c_str(), field, sizeof field, 2, '^');
        list[i].description = XP_API_STRNEW(field);
        XP_API_PARSE_DATA(entry.c_str(), field, sizeof field, 3, '^');
        list[i].value = XP_API_ATOI(field);
        XP_API_PARSE_DATA(entry.c_str(), field, sizeof field, 4, '^');
        list[i].extra = XP_API_STRNEW(field);
    }
    count = entries;
    return list;
}

bool QMLiveStateTrophy::HasTheTrophy(const TrophyInfo* list, int count, int id) {
    for (int i = 0; list && i < count; ++i)
        if (list[i].id == id) return true;
    return false;
}
