// The one-line text editor every form opens to change a field: a title, the text (masked for
// passwords, the last key shown for a moment), the keyboard, back and go. Go copies the text into the
// form's field; both return to the form, which then saves or sends.
#pragma once
#include <string>
#include "QuillmarLive/QMLiveState/QMLiveState.h"
#include "QuillmarLive/System/InputBox.h"

class QMLiveStateEdit : public QMLiveState {
public:
    enum { KEYBOARD_X = 60, KEYBOARD_Y = 180, TEXT_FONT = 1, SHOW_LAST_FRAMES = 20, CURSOR_FRAMES = 15 };

    // target holds maximum + 1 bytes; the last flag has no effect.
    QMLiveStateEdit(QMLiveStateHandler* host, const char* title, char* target, bool masked, unsigned maximum, bool);

    void OnMenuItemClicked(int id) override;
    int HandleEvent(const _event& e) override;
    // No effect on this screen: nothing is ever pushed over it.
    void SwitchState() override {}
    void Paint() override;
    int State() override { return STATE_EDIT; }
    // Never busy: it sends nothing.
    bool IsProcess() override { return false; }

    const char* GetText() const { return m_Text.c_str(); }
    // What the screen shows of the text: stars for a masked one, its last character for a moment.
    std::string ShownText() const;
    InputBox& GetKeyboard() { return m_Keyboard; }

private:
    InputBox m_Keyboard;
    std::string m_Text;
    std::string m_Title;
    char* m_pTarget;
    unsigned m_nMaximum;
    bool m_bMasked;
};
