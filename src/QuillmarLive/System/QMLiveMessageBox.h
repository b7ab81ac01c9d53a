// The service's titled text box over the dimmed screen, for errors, notices and questions. Screens
// that need one own it and paint it over their view.
#pragma once
#include "system/Touchpad.h"

class QMLiveStateHandler;

class CQMLiveMessageBox {
public:
    enum { X = 100, Y = 76, W = 288, H = 160, TITLE_FONT = 2, TEXT_FONT = 6, FRAME = 13, SPRITE = 3 };

    CQMLiveMessageBox(const char* title, const char* text);
    ~CQMLiveMessageBox();

    // Null clears the title.
    void SetTitle(const char* title);
    // Null leaves the text as it is.
    void SetText(const char* text);
    const char* GetTitle() const { return m_szTitle ? m_szTitle : ""; }
    const char* GetText() const { return m_szText ? m_szText : ""; }
    void Repaint(QMLiveStateHandler* host);
    bool IsOn(const _TouchPoint& p) const { return m_Rect.Contain(p); }

private:
    char* m_szText = nullptr;
    char* m_szTitle = nullptr;
    _TouchRect m_Rect = {X, Y, W, H};

    CQMLiveMessageBox(const CQMLiveMessageBox&) = delete;
    CQMLiveMessageBox& operator=(const CQMLiveMessageBox&) = delete;
};
