// One online player's profile as the service sends it: 43 fields separated by '^'.
#pragma once

struct PlayerProfileData {
    enum {
        NAME_SIZE = 16,
        PICTURE_SIZE = 16,
        TEXT_SIZE = 32,
        CODE_SIZE = 2,
        SIGNATURE_SIZE = 34,
        GROUPS = 5,
        COUNTERS = 7,
        FIELDS = 43,
    };
    // The counters of a group, in record order: one group per ranking period (0 day, 1 week, 2 month,
    // 3 year, 4 total).
    enum { GAMES, WINS, DRAWS, LOSSES, GOALS_FOR, GOALS_AGAINST, ABANDONED };

    char szName[NAME_SIZE];
    char szPicture[PICTURE_SIZE];  // a file among the service's local files; "" when the server's was unsafe
    char szText[TEXT_SIZE];        // the country's name
    int nNumber;                   // the account's number
    char szCode[CODE_SIZE + 1];    // the country's code
    char szSignature[SIGNATURE_SIZE];
    int nCounters[GROUPS][COUNTERS];
    int nRating;  // shown as the value + 1000
    int nRank;
};

class CPlayerProfile {
public:
    // Where reply fields 8 to 42 go: record group g comes from reply group GROUPS - 1 - g, and its
    // counter c from the group's reply field kGroupOrder[c].
    static const int kGroupOrder[PlayerProfileData::COUNTERS];

    static void ResetProfile(PlayerProfileData* p);
    // Reads the '^'-separated fields of text into p (cleared first); texts are cut to their fields.
    static void ParseBufferIntoPlayerProfile(PlayerProfileData* p, const char* text);
    // The win percentage of a counter group, or -1 with no games ("--%").
    static int WinPercent(const PlayerProfileData& p, int group);
};
