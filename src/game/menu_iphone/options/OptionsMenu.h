// The options (menu 23): match length, difficulty, language, the three volumes, the match camera,
// touch and tilt control and player switching. From the title it shows nine rows on two pages, from a
// match's pause list seven (four in a computer match). Every change takes effect at once so the player
// hears and sees it; back puts back what was found on entry, next stores it in the save file.
#pragma once
#include "game/menu_iphone/Menu.h"

class COptionsMenu : public CMenu {
public:
    enum Kind {
        KIND_LENGTH,
        KIND_DIFFICULTY,
        KIND_LANGUAGE,
        KIND_MUSIC,
        KIND_VOICE,  // the commentary
        KIND_SFX,
        KIND_CAMERA,
        KIND_NEWS,
        KIND_ROTATION,
        KIND_TOUCH,
        KIND_SWITCH,
        KIND_TILT,
        KIND_COUNT
    };
    enum { ROWS_PER_PAGE = 7, MAX_ROWS = 9, ROW_STEP = 26, TEXT_TITLE = 1636 };
    // The page numbers' places: right of the longest title.
    enum { PAGE_X = 360, OTHER_PAGE_X = 430 };
    enum { TOUCH_PAGE_MENUS = 0, TOUCH_PAGE_MATCH = 1, TOUCH_PAGE_COMPUTER = 2 };
    enum { SFX_PREVIEW = 784, SFX_BROWSE = 783, STREAM_SAMPLE = 126, PREVIEW_VOLUME = 5, PAGE_FLIP_FRAMES = 15 };
    // Per kind: the number of values, the label, up to eight value texts.
    static const int kMenuItemText[KIND_COUNT][10];

    explicit COptionsMenu(CMenuFactory* factory) : CMenu(factory) {}
    // Ready at once: the menu draws with the shared sprites; nothing of its own to load or free.
    int Load() override { return 1; }
    void OnEnter() override;
    // No effect on this device: nothing of the menu's own to free on leaving.
    void OnExit() override {}
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override { Change(-1); }
    void OnItemMoveRight() override { Change(1); }
    void OnItemPageUp() override;
    void OnItemPageDown() override;
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    // The rows' slots; a row outside the list gives -1 (texts) or 0.
    virtual int GetItemText(int row);
    virtual int GetItemValueCount(int row);
    virtual int GetItemValueText(int row);
    virtual int GetItemValue(int row);
    // Stores (value + count) mod count, so the values wrap.
    virtual void SetItemValue(int row, int value);
    virtual int GetItem(int row);

    // Writes the settings block through the store and saves it.
    void Save();
    // Loads the texts (and the Japanese glyphs) of another language.
    void SwitchLanguage(int language);

    int Rows() const { return m_nRowCount; }
    int Pages() const { return m_nRowCount > ROWS_PER_PAGE ? 2 : 1; }
    bool InMatch() const;

    int m_nValues[KIND_COUNT] = {};
    int m_nEntryValues[KIND_COUNT] = {};  // what back puts back
    int m_nRowKinds[MAX_ROWS] = {};
    int m_nRowCount = 0;
    int m_nPage = 0;
    int m_nTiltValues = 2;  // 1 while touch control is on
    int m_nFlipFrames = 0;  // frames of the page mark's animation still to run

private:
    // Steps the current row's value and applies it.
    void Change(int step);
    // Hands a kind's value to the game, the sound or the touch screen.
    void Apply(int kind);
    void ReadValues();
    // Touch control switched: tilt control is offered only without it.
    void ApplyTouch();
    void RestartPageMark();
};
