// The four fields of the online match search, by name and by position.
#include <gtest/gtest.h>
#include <string>
#include "game/MatchQueryCondition.h"

// Looks fields up through the CQueryCondition base, by name and then by position, expecting type 3
// for the four fields and 0 otherwise. Names must match exactly: a different case or a trailing
// space gives 0.
TEST(MatchQueryCondition, FieldsByNameAndPosition) {
    CMatchQueryCondition q;
    CQueryCondition& condition = q;
    EXPECT_EQ(condition.GetFieldCount(), 4);
    struct Case {
        const char* name;
        int type;
    } byName[] = {
        {"MatchTime", 3}, {"ExtraTimeRules", 3}, {"ChooseSameTeam", 3},
        {"TeamType", 3},  {"matchtime", 0},      {"MatchTime ", 0},
        {"", 0},          {nullptr, 0},
    };
    for (const Case& c : byName) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(condition.GetFieldType(c.name), c.type);
    }
    struct Alias {
        int position;
        const char* name;
        int type;
    } byPosition[] = {
        {0, "MatchTime", 3}, {1, "ExtraTimeRules", 3}, {2, "ChooseSameTeam", 3}, {3, "TeamType", 3}, {4, "", 0},
        {-1, "", 0},
    };
    for (const Alias& a : byPosition) {
        SCOPED_TRACE(a.position);
        // The filler shows that a position out of range, such as 4 or -1, still writes an empty
        // string.
        char out[32] = "unchanged";
        EXPECT_EQ(condition.GetFieldAlias(a.position, out), a.type);
        EXPECT_EQ(std::string(out), a.name);
    }
    // Position 0 is valid, so the 0 here comes from the null buffer.
    EXPECT_EQ(condition.GetFieldAlias(0, nullptr), 0);
}
