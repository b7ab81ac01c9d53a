// The fields of an online search: how many, the type of a named field and the name at a position.
// The lobby's queries are built from one of these.
#pragma once

class CQueryCondition {
public:
    virtual ~CQueryCondition() {}
    virtual int GetFieldCount() = 0;
    // The field's type; 0 when no field has the name.
    virtual int GetFieldType(const char* name) = 0;
    // Copies the name of the field at position into out and returns its type.
    virtual int GetFieldAlias(int position, char* out) = 0;
};
