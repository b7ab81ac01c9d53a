// The touch dispatch of the menus: the mask of the regions under the finger, and on release the action
// of the topmost region under the release point, with the menus' sound exceptions.
#include "game/Game.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Touchpad.h"

namespace {

// The count is split over the first two shorts, low half first, so {5, 0} gives 5. A second short
// below zero makes the count negative, which UpdateTouchpad turns into 0.
int ListCount(const short* list) {
    return static_cast<int>(static_cast<unsigned short>(list[0]) | static_cast<unsigned>(list[1]) << 16);
}

}  // namespace

// The mask is rebuilt on every call, so it falls back to 0 as soon as the finger lifts or no list
// is found. A held finger only fills the mask; the action waits for the release.
void CMenu::UpdateTouchpad() {
    m_nTouchMask = 0;
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    const short* list = m_pGame ? m_pGame->GetTouchList(m_nTouchPage) : nullptr;
    if (!tp || !list) return;
    int count = ListCount(list);
    if (count < 0) count = 0;
    if (count > CMenuFactory::TOUCH_REGIONS) count = CMenuFactory::TOUCH_REGIONS;
    const _TouchPoint p = {tp->m_nX, tp->m_nY};
    const short* r = list + 2;
    if (tp->m_bDown) {
        // Bit i stands for the i-th region of the list, so only the first 32 regions can light up.
        // The release scan below has no such limit.
        for (int i = 0; i < count && i < 32; ++i) {
            const _TouchRect rect = {r[6 * i], r[6 * i + 1], r[6 * i + 2], r[6 * i + 3]};
            if (rect.Contain(p)) m_nTouchMask |= 1u << i;
        }
        return;
    }
    if (!tp->IsUp()) return;
    // Runs backwards because a later region lies over an earlier one. The scan ends at the first
    // region that takes the tap; a false from DoTouchAction hands it to the region beneath.
    for (int i = count - 1; i >= 0; --i) {
        const short* e = r + 6 * i;
        const _TouchRect rect = {e[0], e[1], e[2], e[3]};
        if (!rect.Contain(p)) continue;
        const int action = e[4], param = e[5];
        if (action >= TOUCH_ACTION_COUNT || action < 0) return;
        m_nPrevItem = m_nCurItem;
        if (DoTouchAction(action, param)) return;
    }
}

// Returns true when the tap is used up, even if nothing changed. False comes only from an arrow
// that belongs to another item.
bool CMenu::DoTouchAction(int action, int p) {
    switch (action) {
        case TOUCH_PRESS_ITEM: {
            const bool move = m_nCurItem != p;
            if (noSoundEffect) {
                if (move) {
                    m_nCurItem = p - 1;
                    // With the flag set, a tap on items 2 to 4 ends here, the cursor one short of
                    // the item and the flag still set.
                    if (p == 2 || p == 3 || p == 4) return true;
                    noSoundEffect = 0;
                    OnItemMoveDown();
                } else {
                    if (p != 5) return true;
                    noSoundEffect = 0;
                }
            } else if (move) {
                // The cursor is put one before the item so that the menu's own OnItemMoveDown
                // makes the last step: for p = 3 it goes to 2 and then down to 3, for p = 0 from
                // -1 to 0.
                m_nCurItem = p - 1;
                OnItemMoveDown();
            }
            checkUnavailable = p >= 3 && p <= 5 ? 1 : 0;
            StartClickEffect();
            // The press is only noted here; GoNext is not called from the dispatch.
            m_nPressed = PRESSED_NEXT;
            PlayTouchSound(action, p);
            return true;
        }
        case TOUCH_LEFT:
        case TOUCH_RIGHT:
            // 255 means the arrow serves whichever item is current; any other value must equal the
            // cursor.
            if (p != 255 && p != m_nCurItem) return false;
            if (action == TOUCH_LEFT)
                OnItemMoveLeft();
            else
                OnItemMoveRight();
            PlayTouchSound(action, p);
            return true;
        case TOUCH_UP:
            OnItemMoveUp();
            PlayTouchSound(action, p);
            return true;
        case TOUCH_DOWN:
            OnItemMoveDown();
            PlayTouchSound(action, p);
            return true;
        case TOUCH_NEXT:
            if (!m_bShowNext) return true;
            StartClickEffect();
            PlayTouchSound(action, p);
            m_nPressed = PRESSED_NEXT;
            return true;
        case TOUCH_BACK:
            if (!m_bShowBack) return true;
            StartClickEffect();
            PlayTouchSound(action, p);
            m_nPressed = PRESSED_BACK;
            return true;
        case TOUCH_PAGE_UP:
            OnItemPageUp();
            PlayTouchSound(action, p);
            return true;
        case TOUCH_PAGE_DOWN:
            OnItemPageDown();
            PlayTouchSound(action, p);
            return true;
        case TOUCH_SELECT_ITEM:
            m_nCurItem = p - 1;
            OnItemMoveDown();
            PlayTouchSound(action, p);
            return true;
        default: return true;
    }
}

void CMenu::PlayTouchSound(int action, int p) {
    const int menu = m_pFactory ? m_pFactory->m_nCurMenu : -1;
    const int sub = m_pFactory ? m_pFactory->m_nSubState : 0;
    const int purpose = m_pFactory ? m_pFactory->m_nPurpose : -1;
    switch (action) {
        case TOUCH_PRESS_ITEM:
            if (menu == CMenuFactory::MENU_PAUSE) {
                // Only the first item sounds here; CPauseMenu::GoNext plays a sound of its own
                // after a choice.
                if (p == 0) PlaySfx(786);
                return;
            }
            if (menu == 19 || menu == 35 || menu == 79 || menu == 93 || menu == CMenuFactory::MENU_CONFIRM) return;
            if (menu == 115 && (sub == 0 || ((sub == 1 || sub == 3) && p == 0))) return;
            if (menu == 116 && (sub == 4 || ((sub == 5 || sub == 6) && p == 0))) return;
            break;
        case TOUCH_LEFT:
        case TOUCH_RIGHT:
        case TOUCH_SELECT_ITEM:
            if (menu == 23 || menu == 123) return;
            if (menu == 94 && sub == 9 && action != TOUCH_SELECT_ITEM) return;
            break;
        case TOUCH_NEXT:
            if (menu == 123 || (menu == 90 && purpose == 23) || (menu == 7 && sub == 7) || (menu == 6 && sub == 8))
                return;
            break;
        case TOUCH_PAGE_DOWN:
            if (menu == CMenuFactory::MENU_TEAM_SELECTION || menu == 16 || (menu == 6 && sub == 8)) return;
            break;
        default: break;
    }
    if (action >= 0 && action < TOUCH_SFX_COUNT) PlaySfx(m_nTouchSfx[action]);
}
