// The service's on-screen keyboard: four rows of keys drawn as blue squares with their characters.
// "<" takes the last character back, "^" types the mail domain, every other key its character. The
// edit screen owns one and limits the length.
#pragma once
#include <string>
#include "system/Touchpad.h"

class QMLiveStateHandler;

class InputBox {
public:
    enum { KEY_SIZE = 25, KEY_PITCH = 27, MAX_KEYS = 64, KEY_FONT = 2 };
    static const char kLayout[128];
    // What "^" types: a setting of the system; empty here, so the key types nothing.
    static const char* s_szMailDomain;

    InputBox(int x, int y);

    // Acts on a press only: the first key under the point; true when a key was hit.
    bool updateInputBox(const _event& e);
    void showTextBox(QMLiveStateHandler* host);
    const char* getInputBoxString() const { return m_Text.c_str(); }
    // A copy; null or empty clears it.
    void setInputBoxString(const char* text);
    int GetKeyCount() const { return m_nKeys; }
    const _TouchRect& GetKeyRect(int k) const { return m_Keys[k]; }
    char GetKeyChar(int k) const { return m_cKeys[k]; }
    // The key that types c; -1 when none does.
    int FindKey(char c) const;

private:
    void Press(char key);

    _TouchRect m_Keys[MAX_KEYS] = {};
    char m_cKeys[MAX_KEYS] = {};
    int m_nKeys = 0;
    std::string m_Text;
};
