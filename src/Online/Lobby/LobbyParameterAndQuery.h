// A room's settings as the lobby keeps them: seven slots, each empty or one record of slot index, kind
// (a value's type, or a search condition's comparison), 16-bit length and text. The same block carries
// the values of a room and the conditions of a search.
#pragma once
#include <string>

enum compareOptT { COMPARE_EQUAL = 2 };

class CLobbyParameterAndQuery {
public:
    static const int kSlots = 7;
    // The type of each slot's value: slot 5 is text, the others numbers.
    static const unsigned char MY_LOBBY_PARAMETER_DATA[kSlots];

    CLobbyParameterAndQuery();
    virtual ~CLobbyParameterAndQuery();
    CLobbyParameterAndQuery(const CLobbyParameterAndQuery&) = delete;
    CLobbyParameterAndQuery& operator=(const CLobbyParameterAndQuery&) = delete;

    virtual void SetParameterValue(int index, char* text);
    virtual void AddQueryCondition(int index, compareOptT op, char* text);
    // A new[] block (count byte, then the records in slot order) or null with len 0 when all are empty.
    virtual unsigned char* PackParameter(int& len);

private:
    void Set(int index, unsigned char kind, const char* text);
    bool m_bFilled[kSlots] = {};
    unsigned char m_kind[kSlots] = {};
    std::string m_text[kSlots];
};
