// One touch button of the service's screens: a rectangle, a picture and a pressed picture from the
// host's sprites, a title paged into the rectangle, and the observer told when it is clicked.
// Menu owns its items and decides when a touch clicks.
#pragma once
#include "system/Touchpad.h"

class QMVarnetObserver;
class QMLiveStateHandler;

// A sprite frame painted at (x, y); shown only when sprite and frame are both 0 or more.
struct ButtonPic {
    int sprite = -1;
    int frame = -1;
    int x = 0, y = 0;
    bool Shows() const { return sprite >= 0 && frame >= 0; }
};

class MenuItem {
public:
    enum { DEFAULT_FONT = 2, TIGHT_FONT = 9, TIGHT_LINE_SPACING = -7 };

    MenuItem(QMVarnetObserver* observer, int id, const _TouchRect& rect, const char* title);
    ~MenuItem();

    void Repaint(QMLiveStateHandler* host);
    void OnClicked();
    // Only while visible: an invisible item stays disabled.
    void SetEnable(bool enable);
    void SetVisible(bool visible);
    void SetSelected(bool selected) { m_bSelected = selected; }
    void SetRect(const _TouchRect& rect) { m_Rect = rect; }
    void SetPic(int sprite, int frame, int x, int y);
    void SetSelPic(int sprite, int frame, int x, int y);
    // A copy; null leaves the title as it is.
    void SetTitle(const char* title);
    // A negative font leaves it as it is.
    void SetFont(int font);
    bool IsEnable() const { return m_bEnabled; }
    bool IsVisible() const { return m_bVisible; }
    bool IsSelected() const { return m_bSelected; }
    const _TouchRect& GetRect() const { return m_Rect; }
    int GetId() const { return m_nId; }
    const char* GetTitle() const { return m_szTitle; }
    int GetFont() const { return m_nFont; }

private:
    _TouchRect m_Rect;
    QMVarnetObserver* m_pObserver;
    char* m_szTitle = nullptr;
    int m_nFont = DEFAULT_FONT;
    ButtonPic* m_pPic = nullptr;
    ButtonPic* m_pSelPic = nullptr;
    int m_nId;
    bool m_bSelected = false, m_bVisible = true, m_bEnabled = true;

    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;
};
