/*
 * Shows the rooms of the last search and drives the requests around them. Update acts on a
 * finished request by its state: a search leads to the owner's profile, the profile to the room's
 * settings, and the settings clear the request and set the next refresh time. Choosing another row
 * starts again at the profile, while joining and leaving run through the same switch. The rooms
 * and the request state are static fields of COnlineState, so the menu itself keeps only the
 * chosen row, two flags and the refresh time.
 */
#include "game/menu_iphone/online/MPRoomListMenu.h"
#include <cstring>
#include "Online/PlayerProfile.h"
#include "Online/ProfileManager.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/online/MPNewCreateMatchMenu.h"
#include "game/menu_iphone/online/MPOnlineMainMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

namespace {

const unsigned kWhite = 0xFFFFFFFFu, kGrey = 0xFFB0B0B0u, kOrange = 0xFFFF8000u;
const int kWaitStates[] = {COnlineState::STATE_LEAVE, COnlineState::STATE_WAIT_IN_ROOM, COnlineState::STATE_WAIT_START,
                           0};

}  // namespace

int CMPRoomListMenu::Rooms() const {
    const int n = COnlineState::m_nLobbyCount;
    // Rows index the lobby arrays and the ten places on the screen, so the count is held to 0 to
    // 10: 14 gives 10, a negative count 0.
    return n < 0 ? 0 : n > ROWS ? ROWS : n;
}

bool CMPRoomListMenu::Joined() {
    // In these states back leaves the room instead of the menu, and next does nothing.
    const int s = COnlineState::m_nState;
    return s == COnlineState::STATE_JOINED || s == COnlineState::STATE_WAIT_START ||
           s == COnlineState::STATE_WAIT_IN_ROOM;
}

void CMPRoomListMenu::OnEnter() {
    SetupBackground();
    m_nItemCount = ROWS + 1;
    m_nCurItem = 0;
    m_nRoom = 0;
    m_bShown = false;
    m_bInfo = false;
    m_bShowBack = 1;
    m_bShowNext = 1;
    // Due at once, but a finished search handed over by the menu before is read first: the time
    // counts only when the state is none.
    m_nRefreshAt = Now();
}

// Input stays open in a joined room so that GoBack can leave it during the wait.
bool CMPRoomListMenu::AcceptsInput() const { return CLobbyMenu::AcceptsInput() || Joined(); }

void CMPRoomListMenu::AskRoom() {
    COnlineState* driver = Driver();
    if (!driver || m_nRoom >= Rooms()) return;
    m_bInfo = false;
    CProfileManager* profiles = driver->GetProfileManager();
    const char* owner = COnlineState::m_arszLobbyName[m_nRoom];
    // Once this request is sent, Update asks for the settings when it is done. Without a manager,
    // a name or a sent request they are asked for directly, so the chain goes on.
    if (profiles && owner && profiles->SendGetProfileByName(owner)) return;
    driver->GetLobbyInfo(COnlineState::m_arLobbyID[m_nRoom]);
}

void CMPRoomListMenu::Update() {
    COnlineState* driver = Driver();
    if (driver && !CheckWaitTimeOut(kWaitStates) && COnlineState::m_nProcessState == COnlineState::PROCESS_DONE) {
        switch (COnlineState::m_nState) {
            case COnlineState::STATE_SEARCH:
                m_bShown = true;
                // A shorter list can lose the chosen row: with row 7 chosen and 5 rooms found, the
                // choice falls back to 0.
                if (m_nRoom >= Rooms()) m_nRoom = 0;
                if (Rooms() > 0) {
                    AskRoom();
                } else {
                    // No request follows an empty answer, so it is cleared here; left in place,
                    // this case would run again at each update and the refresh would not come.
                    ClearRequest();
                    m_nRefreshAt = Now() + REFRESH_MS;
                }
                break;
            case CProfileManager::STATE_PROFILE_BY_NAME:
                if (m_nRoom < Rooms()) driver->GetLobbyInfo(COnlineState::m_arLobbyID[m_nRoom]);
                break;
            case COnlineState::STATE_ROOM_INFO:
                m_bInfo = true;
                // An accepted invitation joins row 0 by itself, without waiting for next.
                if (COnlineState::m_nMatchState == KIND_INVITED) {
                    driver->JoinMatch(0);
                    break;
                }
                ClearRequest();
                m_nRefreshAt = Now() + REFRESH_MS;
                break;
            case COnlineState::STATE_JOIN: SetBusy(COnlineState::STATE_JOINED); break;
            case COnlineState::STATE_WAIT_IN_ROOM:
                SetBusy(COnlineState::STATE_WAIT_START);
                StartWaitClock();
                break;
            case COnlineState::STATE_LEAVE:
                ClearRequest();
                m_nRefreshAt = Now();
                break;
            case COnlineState::STATE_NONE:
                // The list is asked again a few seconds after the last answer.
                if (Reached(m_nRefreshAt)) driver->UpdateSearchMatch();
                break;
            default: break;
        }
    }
    CLobbyMenu::Update();
}

void CMPRoomListMenu::GoNext() {
    COnlineState* driver = Driver();
    if (!driver || IsBusy() || Joined()) return;
    const int item = m_nCurItem;
    // The first press on a room only chooses it and loads its details. Joining takes the separate
    // item 10, and a press on the row already chosen does nothing.
    if (item >= 0 && item < Rooms() && item != m_nRoom) {
        m_nRoom = item;
        AskRoom();
        return;
    }
    if (item == ITEM_JOIN && m_nRoom < Rooms()) driver->JoinMatch(m_nRoom);
}

void CMPRoomListMenu::GoBack() {
    COnlineState* driver = Driver();
    if (Joined()) {
        StartWaitClock();
        if (driver) driver->ExitMatch();
        return;
    }
    if (IsBusy()) return;
    // The kind of failure is read before the request is cleared.
    const bool lost = IsConnectionFailure();
    ClearRequest();
    if (lost) {
        DeleteLobby();
        CMPOnlineMainMenu::Open(m_pFactory, CMPOnlineMainMenu::PAGE_MAIN);
        return;
    }
    BackToOnlineMain();
}

void CMPRoomListMenu::DrawItems(CGraphics* g) {
    if (IsFailed() || Joined() || COnlineState::m_nState == COnlineState::STATE_JOIN ||
        COnlineState::m_nState == COnlineState::STATE_LEAVE) {
        DrawRequestBox(g, COnlineState::m_nState == COnlineState::STATE_LEAVE
                              ? CMPNewCreateMatchMenu::TEXT_LEAVING
                              : CMPNewCreateMatchMenu::TEXT_WAITING_FOR_PLAYER);
        return;
    }
    CMenuFactory::FillRoundRect(g, 10, 44, 250, 206, 0xC0000000u);
    const int rooms = Rooms();
    if (!m_bShown) {
        Text(g, 1, CFont::COLOR_KEEP, kGrey, TEXT_SEARCHING, 135, 146, ANCHOR_HCENTER | ANCHOR_VCENTER);
    } else if (rooms == 0) {
        Text(g, 1, CFont::COLOR_KEEP, kGrey, TEXT_EMPTY, 135, 146, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    for (int i = 0; i < rooms; ++i) {
        const int y = 46 + 20 * i;
        if (i == m_nRoom || Pressed(i)) CMenuFactory::FillRoundRect(g, 12, y, 246, 19, 0xE0FF8000u);
        const char* name = COnlineState::m_arszLobbyName[i];
        Text(g, 0, CFont::COLOR_KEEP, kWhite, name ? name : "", 20, y + 10, ANCHOR_LEFT | ANCHOR_VCENTER);
        const bool full = COnlineState::m_arszLobbyStatus[i] != 0;
        Text(g, 0, CFont::COLOR_KEEP, full ? kGrey : kWhite, full ? TEXT_FULL : TEXT_OPEN, 250, y + 10,
             ANCHOR_RIGHT | ANCHOR_VCENTER);
    }
    if (rooms == 0) return;
    COnlineState* driver = Driver();
    CProfileManager* profiles = driver ? driver->GetProfileManager() : nullptr;
    PlayerProfileData* owner = profiles ? profiles->GetOtherProfile() : nullptr;
    const char* name = COnlineState::m_arszLobbyName[m_nRoom];
    // The manager's other profile may still belong to the room chosen before, so it is drawn only
    // if its name matches this room's owner.
    DrawProfile(g, owner && name && std::strcmp(owner->szName, name) == 0 ? owner : nullptr, 270, 42, 200);
    if (!m_bInfo) return;
    // The room's settings: its match length and its teams.
    const unsigned char length = COnlineState::m_sGameParam[0], teams = COnlineState::m_sGameParam[3];
    CMenuFactory::FillRoundRect(g, 270, 104, 200, 100, 0xC0000000u);
    Text(g, 0, CFont::COLOR_KEEP, kOrange, 1764, 370, 118, ANCHOR_HCENTER | ANCHOR_VCENTER);
    // Values without a text draw nothing: length 2 shows text 24, length 4 none. Teams likewise
    // pass only 0 to 2, which pick entries 6 to 8.
    if (length < 4) Text(g, 1, CFont::COLOR_KEEP, kWhite, 22 + length, 370, 138, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Text(g, 0, CFont::COLOR_KEEP, kOrange, 1767, 370, 164, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (teams < 3)
        Text(g, 1, CFont::COLOR_KEEP, kWhite, CMPNewCreateMatchMenu::kCreateTexts[6 + teams], 370, 184,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
}
