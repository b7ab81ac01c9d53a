/*
 * Turns one '^'-separated reply text into a PlayerProfileData and works out a percentage from its
 * counters. The parser clears the record first, so a null text leaves it empty.
 */
#include "Online/PlayerProfile.h"
#include <cstring>
#include "QuillmarLive/Online/Common/XP_API.h"

const int CPlayerProfile::kGroupOrder[PlayerProfileData::COUNTERS] = {5, 6, 0, 2, 1, 3, 4};

void CPlayerProfile::ResetProfile(PlayerProfileData* p) {
    if (p) std::memset(p, 0, sizeof *p);
}

void CPlayerProfile::ParseBufferIntoPlayerProfile(PlayerProfileData* p, const char* text) {
    if (!p) return;
    ResetProfile(p);
    if (!text) return;
    char field[256];
    // Each call reuses the one buffer, so a result must be converted before the next call.
    auto Field = [&](int n) {
        getValue(text, field, sizeof field, n, '^');
        return field;
    };
    auto Copy = [&](char* dst, int size, int n) { getValue(text, dst, size, n, '^'); };
    p->nNumber = XP_API_ATOI(Field(0));
    Copy(p->szName, sizeof p->szName, 1);
    Copy(p->szText, sizeof p->szText, 2);
    Copy(p->szCode, sizeof p->szCode, 3);
    Copy(p->szPicture, sizeof p->szPicture, 4);
    // The picture names a local file: a name that could leave the service's folder is not kept.
    if (p->szPicture[0] && !XP_API_IS_SAFE_FILE_NAME(p->szPicture)) {
        XP_DEBUG_OUT("[PlayerProfile] refused the picture name %s\n", p->szPicture);
        p->szPicture[0] = 0;
    }
    Copy(p->szSignature, sizeof p->szSignature, 5);
    p->nRating = XP_API_ATOI(Field(6));
    p->nRank = XP_API_ATOI(Field(7));
    for (int g = 0; g < PlayerProfileData::GROUPS; ++g) {
        // The reply holds the groups in reverse: group 4 starts at field 8 and group 0 at 8 + 4 x
        // 7 = 36. As kGroupOrder[GAMES] is 5, the games of group 0 come from field 41.
        const int first = 8 + (PlayerProfileData::GROUPS - 1 - g) * PlayerProfileData::COUNTERS;
        for (int c = 0; c < PlayerProfileData::COUNTERS; ++c)
            p->nCounters[g][c] = XP_API_ATOI(Field(first + kGroupOrder[c]));
    }
}

int CPlayerProfile::WinPercent(const PlayerProfileData& p, int group) {
    if (group < 0 || group >= PlayerProfileData::GROUPS) return -1;
    const int games = p.nCounters[group][PlayerProfileData::GAMES];
    if (games <= 0) return -1;
    // Whatever was not lost counts, draws included, and the division truncates: 7 games with 2
    // losses give 500 / 7 = 71.
    return (games - p.nCounters[group][PlayerProfileData::LOSSES]) * 100 / games;
}
