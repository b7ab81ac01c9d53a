// The four fields of the online match search (match length, extra-time rules, same team allowed,
// team type), each a byte. The online match menus build their search from it.
#pragma once
#include "QuillmarLive/Online/QueryCondition.h"

class CMatchQueryCondition : public CQueryCondition {
public:
    enum { FIELD_COUNT = 4 };

    int GetFieldCount() override;
    int GetFieldType(const char* name) override;
    // A position outside the four fields gives an empty name and type 0.
    int GetFieldAlias(int position, char* out) override;
};
