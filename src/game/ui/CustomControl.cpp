/*
 * Draws an on-screen keyboard and turns touches into edits of the focused control's text.
 * BecomeFirstResponder picks the control and places the field and the grid. HandlerEvent then maps
 * the touch to a cell and, on release, edits a copy of the control's value and hands it back.
 * Render reads the same statics, so the lit key and the letter case match what a release would
 * type. These statics are class-wide, so one control at a time can be edited.
 */
#include "game/ui/CustomControl.h"
#include <cstdio>
#include <cstring>
#include "game/Game.h"
#include "game/GameState.h"
#include "game/Global.h"
#include "system/Display.h"
#include "system/Font.h"
#include "system/Graphics.h"

void UnRegisterControlWin32(CCustomControl* control);

// clang-format off
const unsigned char CCustomControl::m_keyNumChars[KEYS] = {
    '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', '.',
    '@', 'Z', 'X', 'C', 'V', 'B', 'N', 'M', 127, 127,
    27,  27,  32,  32,  32,  32,  32,  32,  13,  13,
};
// clang-format on

CCustomControl* CCustomControl::m_pControl = nullptr;
bool CCustomControl::s_bIsEditMode = false;
unsigned char CCustomControl::b_pointer_pressed = 0;
unsigned char CCustomControl::b_caps_lock = 1;
int CCustomControl::width = 0, CCustomControl::height = 0, CCustomControl::posX = 0, CCustomControl::posY = 0;
int CCustomControl::n_pos_x = 0, CCustomControl::n_pos_y = 0;
// -1 means no key is under the finger.
int CCustomControl::n_selected_char_index = -1;

// Registering moves the focus to the newest control but does not start edit mode; that takes
// BecomeFirstResponder.
CCustomControl::CCustomControl(Type type, int x, int y, int w, int h)
    : m_nType(type), m_nX(x), m_nY(y), m_nW(w), m_nH(h) {
    RegisterControl();
}

CCustomControl::~CCustomControl() { UnRegisterControl(); }

void CCustomControl::UnRegisterControl() {
    // Focus is dropped only if it is this control's, so destroying one box leaves another's entry
    // alone. Edit mode stays on here; the next HandlerEvent finds no control and ends it.
    if (m_pControl == this) m_pControl = nullptr;
    UnRegisterControlWin32(this);
}

// Passing false only clears the flag: the focus and edit mode stay as they are.
void CCustomControl::SetActive(bool active) {
    m_bActive = active ? 1 : 0;
    if (active) BecomeFirstResponder();
}

int CCustomControl::BecomeFirstResponder() {
    if (m_nType == TYPE_EDIT_BOX) {
        width = 450;
        height = m_nH;
        posX = 15;
        posY = m_nY;
        n_pos_x = 6;
        // Must be set before the test below, which compares the field's bottom edge with the top
        // of the grid. A box at y 200 with height 30 gives 235 > 107, so the field moves to 107 -
        // 5 - 30 = 72.
        n_pos_y = 107;
        // The field stands above the keys.
        if (m_nH + m_nY + 5 > n_pos_y) posY = n_pos_y - 5 - m_nH;
    }
    m_pControl = this;
    s_bIsEditMode = true;
    return 1;
}

// A wide key is a run of equal codes in one row. Cell 45 holds a space, so the search widens to 42
// and 47. The row limits keep a run from crossing into the next row. A cell outside the grid, such
// as -1, comes back unchanged.
void CCustomControl::KeyCells(int cell, int& first, int& last) {
    first = last = cell;
    if (cell < 0 || cell >= KEYS) return;
    const int rowStart = cell - cell % KEY_COLUMNS, rowEnd = rowStart + KEY_COLUMNS - 1;
    while (first > rowStart && m_keyNumChars[first - 1] == m_keyNumChars[cell]) --first;
    while (last < rowEnd && m_keyNumChars[last + 1] == m_keyNumChars[cell]) ++last;
}

void CCustomControl::HandlerEvent(int x, int y, bool pressed) {
    // Without a box to type into the entry cannot go on.
    if (!m_pControl) {
        s_bIsEditMode = false;
        return;
    }
    if (pressed) {
        b_pointer_pressed = 1;
    } else if (!b_pointer_pressed) {
        // With no press on record, -1 puts the point outside the grid, so an idle frame types
        // nothing.
        x = y = -1;
    }
    // The bounds keep the index below KEYS: the largest x, 473, gives column 9 and the largest y,
    // 314, gives row 4.
    if (!(n_pos_x < x && x < n_pos_x + KEY_COLUMNS * CELL_W - 2 && n_pos_y < y &&
          y < n_pos_y + KEY_ROWS * CELL_H - 2)) {
        n_selected_char_index = -1;
        return;
    }
    // A touch at 100, 200 gives column 94 / 47 = 2 and row 93 / 42 = 2, so cell 22, the D.
    n_selected_char_index = (x - n_pos_x) / CELL_W + KEY_COLUMNS * ((y - n_pos_y) / CELL_H);
    // While the finger is down the key is only highlighted; the release types it, so sliding to
    // another key changes the choice.
    if (pressed) return;
    const int key = m_keyNumChars[n_selected_char_index];
    char value[260];
    std::snprintf(value, sizeof value, "%s", m_pControl->GetValue());
    size_t length = std::strlen(value);
    if (key == KEY_ACCEPT) {
        // Nothing needs storing here, as earlier keys already wrote their result to the control.
        s_bIsEditMode = false;
    } else if (key == KEY_SHIFT) {
        b_caps_lock = !b_caps_lock;
    } else if (key == KEY_DELETE) {
        // The check matters because length is unsigned: on an empty text, length - 1 would wrap
        // round to a huge index.
        if (length >= 1) value[length - 1] = 0;
    } else if (!(key == KEY_SPACE && length == 0)) {
        int c = key;
        // Shifts A to Z to lower case, 65 to 97 for A. The at sign is 64 and stays as it is.
        if (c >= 65 && c <= 126 && !b_caps_lock) c += 32;
        // Typing never makes the value longer than 60: at 60 or more the last character is replaced.
        if (length >= MAX_TYPED) --length;
        value[length] = static_cast<char>(c);
        value[length + 1] = 0;
    }
    if (key != KEY_ACCEPT && key != KEY_SHIFT) m_pControl->SetValue(value);
    n_selected_char_index = -1;
    // Clearing the press makes one release type one key; later frames without a finger take the -1
    // path above.
    b_pointer_pressed = 0;
}

void CCustomControl::Render(CGraphics* g) {
    if (!g || !m_pControl || m_pControl->m_nType != TYPE_EDIT_BOX) return;
    CGame* game = GameApp();
    g->EnableBatch(false);
    g->BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    g->ResetClip();
    g->m_nColor = 0xDC666666u;
    // The height cancels posY out, so the panel reaches down to 320 wherever the field stands.
    g->FillRect(0, posY - 5, SCREEN_WIDTH, 325 - posY);
    g->m_nColor = 0xFFFFFFFFu;
    g->FillRect(posX, posY, width, height);
    g->m_nColor = 0xFF333333u;
    g->FillRect(posX, posY, width, 2);
    g->FillRect(posX, posY, 2, height);
    g->m_nColor = 0xFFCCCCCCu;
    g->FillRect(posX, posY + height - 2, width, 2);
    g->FillRect(posX + width - 2, posY, 2, height);
    CFont* font = game ? game->GetFont(1) : nullptr;
    CFont* keyFont = game ? game->GetFont(3) : nullptr;
    // GetText may be masked, so it serves for drawing only; HandlerEvent edits GetValue.
    const char* text = m_pControl->GetText();
    if (font) {
        font->UpdateStringSizeEN(text);
        const int textW = font->GetStringWidth();
        // Keeps the end of a long text in view: 440 pixels are visible, so a text 500 wide moves
        // left by 60.
        const int shift = textW > width - 10 ? textW - (width - 10) : 0;
        g->SetClip(posX + 5, posY, width - 10, height);
        font->SetFontColor(1);
        font->DrawStringEN(g, text, posX + 5 - shift, posY + 15, ANCHOR_LEFT | ANCHOR_VCENTER, false);
        g->ResetClip();
        const CGameState* state = game->GetCurrenState();
        // The caret shows for 5 of every 10 frames, or steadily without a state. It is drawn after
        // the clip is reset because with a shifted text it stands at x 461, just past the clip's
        // right edge at 460.
        if (!state || state->m_nFrameCounter % 10 < 5) {
            g->m_nColor = 0xFF000000u;
            g->FillRect(posX + 5 - shift + textW + 1, posY + 5, 2, height - 10);
        }
    }
    int selected = -1, dummy;
    KeyCells(n_selected_char_index, selected, dummy);
    for (int cell = 0; cell < KEYS;) {
        int first, last;
        KeyCells(cell, first, last);
        const int r = cell / KEY_COLUMNS, c = cell % KEY_COLUMNS, cells = last - first + 1;
        // Each extra cell adds a full 47, so the six-cell space bar is 45 + 235 = 280 wide and the
        // 2-pixel gap between keys remains.
        const int kx = n_pos_x + CELL_W * c, ky = n_pos_y + CELL_H * r, kw = 45 + CELL_W * (cells - 1);
        const bool lit = n_selected_char_index >= 0 && selected == first;
        const unsigned a = lit ? 0xFF000000u : 0x96000000u;
        g->m_nColor = a | 0xCCCCDDu;
        g->FillRoundRect(kx, ky, kw, 40);
        g->m_nColor = a | 0x333366u;
        g->FillRoundRect(kx, ky + 20, kw, 20);
        const int key = m_keyNumChars[cell];
        const unsigned labelColour = lit ? 0xFFFFCC33u : 0xFFFFFFFFu;
        const char* word = key == KEY_ACCEPT   ? "ACCEPT"
                           : key == KEY_SHIFT  ? "SHIFT"
                           : key == KEY_SPACE  ? "SPACE"
                           : key == KEY_DELETE ? "DELETE"
                                               : nullptr;
        if (word && font) {
            font->SetFontColor(CFont::COLOR_KEEP);
            g->m_nColor = labelColour;
            font->DrawStringEN(g, word, kx + kw / 2, ky + 16, ANCHOR_HCENTER | ANCHOR_VCENTER, false);
        } else if (keyFont) {
            char label[4];
            // The same case rule as in HandlerEvent; the two must change together or the label
            // would differ from the typed letter.
            const int shown = key >= 65 && key <= 126 && !b_caps_lock ? key + 32 : key;
            std::snprintf(label, sizeof label, "%c", shown);
            keyFont->SetFontColor(CFont::COLOR_KEEP);
            g->m_nColor = labelColour;
            keyFont->DrawStringEN(g, label, kx + kw / 2, ky + 10, ANCHOR_HCENTER | ANCHOR_TOP, false);
        }
        // Jumps past the whole run, so a wide key is drawn once.
        cell = last + 1;
    }
    // The screen behind was dimmed by its own paint; the keyboard itself stays bright.
    g->EndDraw2D(false);
}
