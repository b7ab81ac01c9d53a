/*
 * Lays out the keys from one string, turns presses into edits of the text and draws the keys. The
 * constructor fills parallel arrays of rectangles and characters, which hit testing, lookup and
 * drawing all walk by the same index.
 */
#include "QuillmarLive/System/InputBox.h"
#include "QuillmarLive/QMLiveStateHandler.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "system/Graphics.h"

const char InputBox::kLayout[128] = "1234567890<|qwertyuiop(|asdfghjkl@)|zxcvbnm .:^";
const char* InputBox::s_szMailDomain = "";

InputBox::InputBox(int x, int y) {
    int row = 0, key = 0;
    for (const char* c = kLayout; *c && m_nKeys < MAX_KEYS; ++c) {
        if (*c == '|') {
            ++row;
            key = 0;
            continue;
        }
        // The first key sits one pitch right of x: "w", second in the second row, lands at x + 54,
        // y + 27.
        m_Keys[m_nKeys] = {static_cast<short>(x + KEY_PITCH * (key + 1)), static_cast<short>(y + KEY_PITCH * row),
                           KEY_SIZE, KEY_SIZE};
        m_cKeys[m_nKeys++] = *c;
        ++key;
    }
}

int InputBox::FindKey(char c) const {
    for (int k = 0; k < m_nKeys; ++k)
        if (m_cKeys[k] == c) return k;
    return -1;
}

void InputBox::Press(char key) {
    if (key == '<') {
        // A character of several bytes goes back whole.
        while (!m_Text.empty() && (static_cast<unsigned char>(m_Text.back()) & 0xC0) == 0x80) m_Text.pop_back();
        // Removes the lead byte left by the loop above, or a plain one-byte character; empty text
        // stays empty.
        if (!m_Text.empty()) m_Text.pop_back();
    } else if (key == '^') {
        m_Text += s_szMailDomain ? s_szMailDomain : "";
    } else {
        m_Text += key;
    }
}

bool InputBox::updateInputBox(const _event& e) {
    // Holds and releases are ignored, so a finger kept down types once.
    if (!e.bPressed) return false;
    const _TouchPoint p = {e.x, e.y};
    for (int k = 0; k < m_nKeys; ++k) {
        if (!m_Keys[k].Contain(p)) continue;
        Press(m_cKeys[k]);
        return true;
    }
    return false;
}

void InputBox::showTextBox(QMLiveStateHandler* host) {
    if (!host) return;
    CQMLiveFont* font = host->GetFont(KEY_FONT);
    for (int k = 0; k < m_nKeys; ++k) {
        host->DrawButton(m_Keys[k]);
        const char text[2] = {m_cKeys[k], 0};
        if (font)
            font->DrawString(host->GetGraphics(), text, m_Keys[k].x + 2, m_Keys[k].y + 2, ANCHOR_LEFT | ANCHOR_TOP);
    }
}

void InputBox::setInputBoxString(const char* text) { m_Text = text ? text : ""; }
