/*
 * Owns its items and turns touches into single clicks. HandleEvent selects an item on a press, and
 * the click then comes from the release or, after a quick tap, from Update. Both share the
 * selected slot and the press counter, so Update must run once per frame.
 */
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"

Menu::Menu(int originX, int originY) : m_nOriginX(originX), m_nOriginY(originY) {}

Menu::~Menu() { RemoveAll(); }

MenuItem* Menu::AddMenuItem(QMVarnetObserver* observer, int id, const char* title, const _TouchRect& rect) {
    if (m_nCount >= MAX_ITEMS) return nullptr;
    _TouchRect r = rect;
    r.x = static_cast<short>(r.x + m_nOriginX);
    r.y = static_cast<short>(r.y + m_nOriginY);
    m_pItems[m_nCount] = new MenuItem(observer, id, r, title);
    return m_pItems[m_nCount++];
}

MenuItem* Menu::GetItemById(int id) const {
    for (int i = 0; i < m_nCount; ++i)
        if (m_pItems[i]->GetId() == id) return m_pItems[i];
    return nullptr;
}

void Menu::RemoveAll() {
    // Walks every slot, not just the filled ones; deleting null does nothing.
    for (MenuItem*& item : m_pItems) {
        delete item;
        item = nullptr;
    }
    m_nCount = 0;
    m_nSelected = -1;
    m_nPressCounter = -1;
    m_bTouching = 0;
}

void Menu::Unselect() {
    if (MenuItem* item = GetItem(m_nSelected)) item->SetSelected(false);
    m_nSelected = -1;
    m_nPressCounter = -1;
}

bool Menu::HandleEvent(const _event& e) {
    const _TouchPoint p = {e.x, e.y};
    MenuItem* selected = GetItem(m_nSelected);
    switch (e.nState) {
        case _event::STATE_PRESSED:
            for (int i = 0; i < m_nCount; ++i) {
                // Where items overlap, the one added first wins; disabled ones let the press
                // through.
                if (!m_pItems[i]->IsEnable() || !m_pItems[i]->GetRect().Contain(p)) continue;
                Unselect();
                m_nSelected = i;
                m_pItems[i]->SetSelected(true);
                m_bTouching = 1;
                m_nPressCounter = 0;
                return true;
            }
            return false;
        case _event::STATE_RELEASED:
            if (!selected) return false;
            m_bTouching = 0;
            if (!selected->GetRect().Contain(p)) {
                // Released elsewhere: no click, and the button no longer shows pressed.
                Unselect();
                return false;
            }
            // Too early to click: the selection stays and Update finishes it. Released at count 3,
            // the item is clicked when the count reaches 6.
            if (m_nPressCounter <= SHOW_FRAMES) return true;
            Unselect();
            selected->OnClicked();
            return true;
        case _event::STATE_HELD:
            if (selected && !selected->GetRect().Contain(p)) {
                Unselect();
                m_bTouching = 0;
                return true;
            }
            return false;
        default: return false;
    }
}

bool Menu::Update() {
    MenuItem* selected = GetItem(m_nSelected);
    if (!selected) return false;
    ++m_nPressCounter;
    if (m_bTouching || m_nPressCounter <= SHOW_FRAMES) return false;
    // Deselecting comes first, so the observer finds the menu idle; selected still points to the
    // item for the click.
    Unselect();
    selected->OnClicked();
    return true;
}

void Menu::Repaint(QMLiveStateHandler* host) {
    for (int i = 0; i < m_nCount; ++i) m_pItems[i]->Repaint(host);
}
