// The trophies screen (the user's games and their trophies). For now it holds the service's one parser
// of trophy lists, which the login chain uses to upload the trophies earned offline.
#pragma once
#include "QuillmarLive/QMLiveState/QMLiveState.h"

class CGLImage;

// One trophy of a game's list: id, value (points), icon (owned), name, description, a further text.
struct TrophyInfo {
    enum { ENTRY_BYTES = 256, FIELD_BYTES = 128 };
    int id = 0;
    int value = 0;
    CGLImage* icon = nullptr;
    char* name = nullptr;
    char* description = nullptr;
    char* extra = nullptr;
    TrophyInfo() {}
    ~TrophyInfo();
    TrophyInfo(const TrophyInfo&) = delete;
    TrophyInfo& operator=(const TrophyInfo&) = delete;
};

class QMLiveStateTrophy : public QMLiveState {
public:
    // Not built yet: the trophies screen (carousel, grid, icons); the profile and trophies screens work.
    // Entries separated by "|", fields by "^": id, name, description, value, further text. A new[]
    // array of count entries (delete[] it), null with count 0 for an empty text.
    static TrophyInfo* processTrophyList(const char* text, int length, int& count);
    static bool HasTheTrophy(const TrophyInfo* list, int count, int id);
};
