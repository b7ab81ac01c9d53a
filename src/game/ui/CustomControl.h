// The on-screen keyboard and the focus of the edit boxes. While a box is being edited the game runs
// HandlerEvent instead of the current state's update and draws Render over its paint: a text field
// above a keyboard of 5 x 10 cells, whose accept key ends the entry. The class-wide values are the
// keyboard's; every new control registers itself as the focused one.
#pragma once

class CGraphics;

class CCustomControl {
public:
    enum Type { TYPE_EDIT_BOX = 0 };
    enum { KEY_ROWS = 5, KEY_COLUMNS = 10, KEYS = KEY_ROWS * KEY_COLUMNS, CELL_W = 47, CELL_H = 42 };
    enum { KEY_DELETE = 127, KEY_SHIFT = 27, KEY_SPACE = 32, KEY_ACCEPT = 13, MAX_TYPED = 60 };
    static const unsigned char m_keyNumChars[KEYS];

    CCustomControl(Type type, int x, int y, int w, int h);
    virtual ~CCustomControl();
    // The base control holds no value: it ignores one and answers an empty text.
    virtual void SetValue(const char*) {}
    virtual const char* GetValue() const { return ""; }
    // The text the field shows (an edit box masks a password).
    virtual const char* GetText() { return GetValue(); }

    void SetActive(bool active);
    bool IsActive() const { return m_bActive != 0; }
    // Takes the keyboard: the field's place, the grid's, the focus and edit mode; 1.
    int BecomeFirstResponder();
    // No effect on this device: the focus stays until the entry ends.
    void ResignFirstResponder() {}
    void RegisterControl() { m_pControl = this; }
    void UnRegisterControl();

    // One frame of the entry: the raw touch point and whether the finger is down.
    static void HandlerEvent(int x, int y, bool pressed);
    static void Render(CGraphics* g);
    // The key of a cell, and the first and last cell of the key it belongs to.
    static void KeyCells(int cell, int& first, int& last);

    int m_nType;
    int m_nX, m_nY, m_nW, m_nH;
    unsigned char m_bActive = 0;

    static CCustomControl* m_pControl;
    static bool s_bIsEditMode;
    static unsigned char b_pointer_pressed;
    static unsigned char b_caps_lock;
    static int width, height, posX, posY;
    static int n_pos_x, n_pos_y;
    static int n_selected_char_index;
};
