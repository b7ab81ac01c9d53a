// The stored replays (menu 104). Called from a match's replay controls it stores the replay being
// shown in the first free slot of the replay file; called from the title screen it lists the stored
// replays, and a touch on one watches it.
#pragma once
#include "game/menu_iphone/ButtonMenu.h"

class CSelectReplayMenu : public CButtonMenu {
public:
    enum { ROWS = 8, SLOTS_SHOWN = 16, LABEL_SIZE = 40 };
    enum { TEXT_TITLE = 1494, TEXT_SAVED = 1495, TEXT_NONE = 1293, TEXT_BACK = 1108 };
    // A used slot that cannot be read whole or whose image fails its check: listed by number only.
    enum { TEXT_DAMAGED = 1970 };
    explicit CSelectReplayMenu(CMenuFactory* factory) : CButtonMenu(factory) {}
    void OnEnter() override;
    void Update() override;
    void Paint(CGraphics* g) override;
    static Button GetBackButton() { return {250, 268, 140, 36, TEXT_BACK, nullptr}; }
    static Button GetStoreButton() { return {90, 268, 140, 36, -1, "Save"}; }
    // Row r of the list of stored replays.
    static Button GetSlotButton(int row);
    // Reads the list of used slots again.
    void Refresh();
    // Stores the replay being shown into the first free slot; the slot, or -1 (all used, or the write
    // failed).
    int Store();
    // Reads slot n and starts watching it; false when it cannot be read or its image is refused.
    bool Watch(int slot);
    // Back where the menu was called from: the paused replay, or the title screen.
    void GoBack() override;

    struct Entry {
        int slot;
        bool damaged;
        char label[LABEL_SIZE];
    };
    Entry m_Entries[SLOTS_SHOWN] = {};
    int m_nUsed = 0;
    int m_nMessage = -1;  // a text shown under the list: saved, or nothing to show
};
