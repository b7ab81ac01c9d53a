#include "game/ui/CustomEditBox.h"
#include <cstring>

CCustomEditBox::CCustomEditBox(int x, int y, int w, int h) : CCustomControl(TYPE_EDIT_BOX, x, y, w, h) {}

void CCustomEditBox::SetValue(const char* text) {
    // A longer text is cut: the box holds 256 characters and its terminator.
    std::strncpy(m_szValue, text ? text : "", VALUE_SIZE - 1);
    m_szValue[VALUE_SIZE - 1] = 0;
}

const char* CCustomEditBox::GetText() {
    if (!m_bPassword) return m_szValue;
    const size_t n = std::strlen(m_szValue);
    std::memset(m_szShown, '*', n);
    m_szShown[n] = 0;
    return m_szShown;
}
