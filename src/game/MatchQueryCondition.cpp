/*
 * Looks up the fields of a match query by name or by position in two parallel arrays, where one
 * index gives a field's name and its type, and a type of 0 means no such field.
 */
#include "game/MatchQueryCondition.h"
#include "QuillmarLive/Online/Common/XP_API.h"

namespace {

const char* const kMatchDataPacketFieldName[CMatchQueryCondition::FIELD_COUNT] = {"MatchTime", "ExtraTimeRules",
                                                                                  "ChooseSameTeam", "TeamType"};
const unsigned char kMatchDataPacketFieldType[CMatchQueryCondition::FIELD_COUNT] = {3, 3, 3, 3};

}  // namespace

int CMatchQueryCondition::GetFieldCount() { return FIELD_COUNT; }

int CMatchQueryCondition::GetFieldType(const char* name) {
    if (!name) return 0;
    for (int i = 0; i < FIELD_COUNT; ++i)
        if (XP_API_STRCMP_UNICODE(kMatchDataPacketFieldName[i], name) == 0) return kMatchDataPacketFieldType[i];
    return 0;
}

int CMatchQueryCondition::GetFieldAlias(int position, char* out) {
    if (!out) return 0;
    if (position < 0 || position >= FIELD_COUNT) {
        out[0] = '\0';
        return 0;
    }
    // No size is passed, so out needs room for 15 characters: the longest names have 14.
    XP_API_STRCPY(out, kMatchDataPacketFieldName[position]);
    return kMatchDataPacketFieldType[position];
}
