/*
 * Edits a private copy of one field: the constructor loads the form's buffer into m_Text and the
 * keyboard, HandleEvent keeps the two in step, and only go writes m_Text back before the screen
 * pops, so back leaves the form's buffer as it was.
 */
#include "QuillmarLive/QMLiveState/QMLiveStateEdit.h"
#include <cstring>
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "system/Graphics.h"

QMLiveStateEdit::QMLiveStateEdit(QMLiveStateHandler* host, const char* title, char* target, bool masked,
                                 unsigned maximum, bool)
    : QMLiveState(host, true),
      m_Keyboard(KEYBOARD_X, KEYBOARD_Y),
      m_Title(title ? title : ""),
      m_pTarget(target),
      m_nMaximum(maximum),
      m_bMasked(masked) {
    m_Text = std::string(target ? target : "").substr(0, maximum);
    m_Keyboard.setInputBoxString(m_Text.c_str());
}

void QMLiveStateEdit::OnMenuItemClicked(int id) {
    if (id == ITEM_GO) {
        if (m_pTarget) {
            // m_Text never exceeds m_nMaximum, being cut in the constructor and checked on each
            // key, so the text and its closing zero fit the target's maximum + 1 bytes.
            std::memcpy(m_pTarget, m_Text.c_str(), m_Text.size());
            m_pTarget[m_Text.size()] = 0;
        }
    } else if (id != ITEM_BACK) {
        return;
    }
    if (m_pHost) m_pHost->PopQMLiveState(true);
}

int QMLiveStateEdit::HandleEvent(const _event& e) {
    if (e.nState == _event::STATE_PRESSED && m_Keyboard.updateInputBox(e)) {
        const std::string typed = m_Keyboard.getInputBoxString();
        if (typed.size() > m_nMaximum) {
            // One character too many: the keyboard is put back to the last accepted text, or it
            // would run ahead of m_Text.
            m_Keyboard.setInputBoxString(m_Text.c_str());
        } else {
            m_Text = typed;
            // Restarting the count shows the newest masked character for 20 frames.
            m_frameCount = 0;
        }
        return 1;
    }
    return QMLiveState::HandleEvent(e);
}

std::string QMLiveStateEdit::ShownText() const {
    if (!m_bMasked) return m_Text;
    std::string shown(m_Text.size(), '*');
    if (!m_Text.empty() && m_frameCount < SHOW_LAST_FRAMES) shown.back() = m_Text.back();
    return shown;
}

void QMLiveStateEdit::Paint() {
    if (!m_pHost) return;
    m_pHost->ClearScreen();
    CGraphics* g = m_pHost->GetGraphics();
    if (CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT)) {
        const std::string title = "--" + m_Title + "--";
        font->DrawString(g, title.c_str(), 100, 70, ANCHOR_LEFT | ANCHOR_TOP);
        std::string text = ShownText();
        if ((m_frameCount / CURSOR_FRAMES) % 2 == 0) text += "-";
        font->DrawString(g, text.c_str(), 100, 120, ANCHOR_LEFT | ANCHOR_TOP);
    }
    m_Keyboard.showTextBox(m_pHost);
    QMLiveState::Paint();
}
