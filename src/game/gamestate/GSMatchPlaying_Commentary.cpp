// The commentary's name lookup: a player's surname to its entry in the sorted table of commentary
// surnames, whose numbered variants ("name", "name.2", ...) follow one another.
#include <cctype>
#include <cstring>
#include "game/gamestate/CommentaryNames.h"
#include "game/gamestate/GSMatchPlaying.h"

static_assert(int(CGSMatchPlaying::SURNAME_COUNT) == int(COMMENTARY_NAME_COUNT), "the commentary table's size");
static_assert(int(CGSMatchPlaying::SURNAME_SIZE) == int(COMMENTARY_NAME_SIZE), "the commentary table's entries");

namespace {

// The content's table unless a test gives another.
const char (*s_pSurnames)[CGSMatchPlaying::SURNAME_SIZE] = g_CommentaryNames;
int s_nSurnames = COMMENTARY_NAME_COUNT;

}  // namespace

void CGSMatchPlaying::SetSurnameTable(const char (*table)[SURNAME_SIZE], int n) {
    s_pSurnames = table;
    s_nSurnames = table ? n : 0;
}

int CGSMatchPlaying::KV_strcmp(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (*a != *b) {
            // A key that has ended where the entry goes on with its variant mark equals the entry.
            if (*a == '\0' && *b == '.') return 0;
            return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
        }
        if (*a == '\0') return 0;
    }
}

int CGSMatchPlaying::BinarySearch(const char* key, const char (*table)[SURNAME_SIZE], int n) {
    if (!table || n <= 0) return -1;
    int lo = 0, hi = n - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        // The entries are NUL-padded to their 16 bytes; one that fills them is cut there.
        char entry[SURNAME_SIZE + 1];
        std::memcpy(entry, table[mid], SURNAME_SIZE);
        entry[SURNAME_SIZE] = '\0';
        int c = KV_strcmp(key, entry);
        if (c == 0) return mid;
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

int CGSMatchPlaying::BinarySearch(const char* key, int n) {
    return BinarySearch(key, s_pSurnames, n < s_nSurnames ? n : s_nSurnames);
}

int CGSMatchPlaying::FindSoundIndex(const char* surname, int& count) {
    return FindSoundIndex(surname, count, s_pSurnames, s_nSurnames);
}

int CGSMatchPlaying::FindSoundIndex(const char* surname, int& count, const char (*table)[SURNAME_SIZE], int n) {
    if (!surname || !surname[0]) return -1;
    char name[32];
    int len = 0;
    for (; surname[len] && len < 31; ++len) {
        char c = surname[len];
        name[len] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    name[len] = '\0';
    // A trailing non-letter goes, and one more before it.
    if (len > 0 && !IsLetter(name[len - 1])) {
        name[--len] = '\0';
        if (len > 0 && !IsLetter(name[len - 1])) name[--len] = '\0';
    }
    if (len == 0) return -1;
    int last = -1, marks = 0;
    for (int i = 0; i < len && marks < 5; ++i)
        if (!IsLetter(name[i])) last = i, ++marks;
    char key[32], second[32];
    bool hasSecond = false;
    if (last < 0) {
        std::memcpy(key, name, static_cast<size_t>(len) + 1);
    } else {
        // The first initial with the last word ("j smith" -> "jsmith"), then the last word alone.
        key[0] = name[0];
        std::strcpy(key + 1, name + last + 1);
        std::strcpy(second, name + last + 1);
        hasSecond = true;
    }
    int found = BinarySearch(key, table, n);
    const char* used = key;
    if (found < 0 && hasSecond) {
        found = BinarySearch(second, table, n);
        used = second;
    }
    if (found < 0) return -1;
    count++;
    for (int i = found + 1; i <= found + 2 && i < n; ++i) {
        char entry[SURNAME_SIZE + 1];
        std::memcpy(entry, table[i], SURNAME_SIZE);
        entry[SURNAME_SIZE] = '\0';
        if (KV_strcmp(used, entry) == 0) count++;
    }
    return found;
}
