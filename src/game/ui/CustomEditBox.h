// An edit box: a text of up to 256 characters (60 by typing), shown masked for a password. Menus place
// boxes on their screens and activate one to type into it; the value stays between visits.
#pragma once
#include "game/ui/CustomControl.h"

class CCustomEditBox : public CCustomControl {
public:
    enum { VALUE_SIZE = 257 };
    CCustomEditBox(int x, int y, int w, int h);
    // Copies the text, cut to 256 characters.
    void SetValue(const char* text) override;
    const char* GetValue() const override { return m_szValue; }
    const char* GetText() override;

    char m_szValue[VALUE_SIZE] = {};
    char m_szShown[VALUE_SIZE + 1] = {};
    unsigned char m_bPassword = 0;
};
