/*
 * Runs the main view of the service: it paints the user's name, avatar, stars, trophies, counts
 * and news, and turns touches into requests whose answers open the next screen. m_nProcess decides
 * which input is taken and what is painted over the view. Longer tasks are chains in which
 * OnRequestSuccess sends the next request, and flags such as m_bRefreshing, m_bFriendsFlow and
 * m_bAwaitingUserInfo tell apart equal answers that belong to different chains. The static fields
 * of COnlineState and the game's current menu are shared with the game, so answers and failures
 * update them too.
 */
#include "QuillmarLive/QMLiveState/QMLiveStateMenu.h"
#include <algorithm>
#include <cstdio>
#include <vector>
#include "Online/OnlineState.h"
#include "Online/ProfileManager.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateChat.h"
#include "QuillmarLive/QMLiveState/QMLiveStateFriends.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMessage.h"
#include "QuillmarLive/QMLiveState/QMLiveStateProfile.h"
#include "QuillmarLive/QMLiveState/QMLiveStateTrophy.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Display.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

namespace {

enum { FRAME_BACKGROUND = 0, FRAME_STAR = 76, FRAME_STAR_LIT = 74, FRAME_PANELS = 78, FRAME_TROPHY = 133 };
// Three of these start a run of frames. The press counter, 0 to 3, is added to the two line
// frames, giving 204 to 207 and 199 to 202, and the language index is added to FRAME_AVATAR_NONE,
// so language 2 paints frame 116.
enum {
    FRAME_FRIENDS_LINE = 204,
    FRAME_MESSAGES_LINE = 199,
    FRAME_MESSAGES_NEW = 218,
    FRAME_AVATAR_NONE = 114,
    FRAME_AVATAR_WAIT = 113
};
// These number frames of other sprites than the menu one: the first two belong to SPRITE_TEXTBOX,
// the thumbs to SPRITE_EVALUATE.
enum { FRAME_DETAIL = 12, FRAME_LOADED_AVATAR = 3, FRAME_THUMBS_UP = 0, FRAME_THUMBS_DOWN = 1 };
enum { NAME_FONT = 4, COUNT_FONT = 5, NEWS_FONT = 6, TROPHY_FONT = 10, DETAIL_TITLE_FONT = 2, DETAIL_FONT = 3 };
// The counts end at the right edge of their lines.
enum { STARS = 5, PRESS_FRAMES = 3, COUNT_WIDTH = 73 };
const _TouchRect kAvatarPanel = {55, 44, 72, 72};
// Spans x 130 to 250 and y 65 to 100, around the five stars painted from x 142 to 222 at y 73.
// Move it together with them.
const _TouchRect kStarsArea = {130, 65, 120, 35};

// Gives null when the game, its factory or its current menu is absent, so callers test one
// pointer.
CMenu* GameMenu() {
    CGame* game = GameApp();
    CMenuFactory* factory = game ? game->GetMenuFactory() : nullptr;
    return factory ? factory->GetCurrentMenu() : nullptr;
}

// Looks at the factory's menu number and not at the menu object, so a true result does not promise
// that GameMenu() is non-null. Callers test both.
bool GameShowsOnlineMainMenu() {
    CGame* game = GameApp();
    return game && game->GetMenuFactory() && game->GetMenuFactory()->m_nCurMenu == QMLiveStateMenu::MENU_ONLINE_MAIN;
}

void ShowService(bool shown) {
    if (CGame* game = GameApp()) game->m_bOnlineShown = shown ? 1 : 0;
}

// Keeps the low 31 bits of the clock, so the result fits an int and is not negative.
int Now() { return static_cast<int>(XP_API_GET_TIME() & 0x7FFFFFFF); }

// A negative frame leaves the item without a normal picture, and a null title becomes "". The
// offsets go to both pictures, so the item does not shift when pressed.
MenuItem* AddButton(Menu* menu, QMVarnetObserver* observer, int id, const _TouchRect& r, int frame, int pressed,
                    const char* title = nullptr, int offsetX = 0, int offsetY = 0) {
    MenuItem* item = menu->AddMenuItem(observer, id, title ? title : "", r);
    if (frame >= 0) item->SetPic(CQMLive::SPRITE_MENU, frame, offsetX, offsetY);
    item->SetSelPic(CQMLive::SPRITE_MENU, pressed, offsetX, offsetY);
    return item;
}

}  // namespace

// Unread messages known at this point set the icon badge and open the view with a notice over it;
// with none, the view starts without the notice.
QMLiveStateMenu::QMLiveStateMenu(QMLiveStateHandler* host, bool logOutItem) : QMLiveState(host, true) {
    CQMLive* live = Live();
    // The language index picks the worded button picture. The runs starting at 79, 85 and 91 are
    // six frames apart, so an index of 6 would show the next button's picture.
    const int lang = live ? live->getLang() : 0;
    m_pScreenMenu = new Menu(0, 0);
    AddButton(m_pScreenMenu, this, ITEM_TROPHIES, {196, 221, 50, 48}, 79 + lang, 174);
    AddButton(m_pScreenMenu, this, ITEM_PROFILE, {287, 221, 50, 48}, 85 + lang, 175);
    AddButton(m_pScreenMenu, this, ITEM_CHAT, {377, 221, 50, 48}, 91 + lang, 176);
    // The item is created in either case and just hidden when logOutItem is false.
    AddButton(m_pScreenMenu, this, ITEM_LOGOUT, {285, 281, 244, 28}, 260 + lang, 265)->SetVisible(logOutItem);
    // Touch areas over the painted friends and messages lines.
    m_pScreenMenu->AddMenuItem(this, ITEM_MESSAGES, "", {286, 84, 134, 39});
    // This area ends at y 84, where the messages area begins (45 + 39). The friends count painted
    // at y 64 and the messages count at y 103 fall inside their own areas.
    m_pScreenMenu->AddMenuItem(this, ITEM_FRIENDS, "", {286, 45, 134, 39});
    m_pPair = new Menu(0, 0);
    AddButton(m_pPair, this, ITEM_NO, {136, 190, 79, 32}, 60, 161, GetString(TEXT_NO), 0, 9);
    AddButton(m_pPair, this, ITEM_YES, {263, 190, 79, 32}, 61, 162, GetString(TEXT_YES), 0, 9);
    // One box serves errors, the new message notice and the binding question. Title and text must
    // be set before m_nProcess takes one of those values, as Paint shows whatever the box holds.
    m_pMessageBox = new CQMLiveMessageBox("", "");
    EnableGo(false);
    // Counting from now delays the first timed refresh by REFRESH_MS; SwitchState can still start
    // one earlier.
    m_nLastRefreshTime = Now();
    const int count = GetNewMsgCount();
    changeIconBadgeNumber(count);
    if (count > 0) {
        char text[160];
        std::snprintf(text, sizeof text, GetString(TEXT_MESSAGES_FORMAT), count);
        m_pMessageBox->SetTitle(GetString(TEXT_NEW_MESSAGES));
        m_pMessageBox->SetText(text);
        m_nProcess = PROCESS_NEW_MESSAGES;
    }
}

QMLiveStateMenu::~QMLiveStateMenu() {
    delete m_pScreenMenu;
    delete m_pPair;
    delete[] m_pTrophyList;
}

// Adds the unread counts of the six message types, whose bits together make the mask 63 used in
// the requests. Counts of zero or below are skipped, so 3, -1 and 2 add up to 5. Without a message
// service the result is 0.
int QMLiveStateMenu::GetNewMsgCount() {
    if (!m_qm_message) return 0;
    int n = 0;
    for (int type : {2, 1, 4, 8, 16, 32}) {
        const int count = m_qm_message->getMsgCount(type, 1);
        if (count > 0) n += count;
    }
    return n;
}

// Counts of 0 and 1 take the singular word, 2 and more the plural. outSize must be positive,
// because it is cast to size_t; a longer text is cut to fit.
void QMLiveStateMenu::FormatVotes(int count, char* out, int outSize) {
    std::snprintf(out, static_cast<size_t>(outSize), "%d %s", count, GetString(count <= 1 ? TEXT_VOTE : TEXT_VOTES));
}

// Sends the first request of the refresh chain: reputation, then message count, then friend count.
// The flag must be set before the answer comes, since a reputation answer without it opens the
// vote detail. The timed refresh passes false and so runs without Busy().
void QMLiveStateMenu::StartRefresh(bool busy) {
    m_bRefreshing = 1;
    if (busy) Busy();
    if (m_qm_user) m_qm_user->sendGetReputation(nullptr);
}

// The time is taken at the end of the chain, so a slow refresh does not shorten the pause before
// the next one.
void QMLiveStateMenu::EndRefresh() {
    m_nProcess = PROCESS_IDLE;
    m_bRefreshing = 0;
    m_nLastRefreshTime = Now();
}

void QMLiveStateMenu::SwitchState() { StartRefresh(true); }

// 63 is 1 + 2 + 4 + 8 + 16 + 32, the same six types GetNewMsgCount adds up. The message screen is
// opened by the REQUEST_MESSAGE_HEADERS answer.
void QMLiveStateMenu::SendMessageHeaders() {
    Busy();
    if (m_qm_message) m_qm_message->SendGetMessageHeader(63, 0, 0, 0);
}

// Most items just send a request, and the screen they lead to is pushed when the answer arrives.
// Chat is pushed at once, as its room is created here. ITEM_BACK leaves the switch and is handled
// below it.
void QMLiveStateMenu::OnMenuItemClicked(int id) {
    switch (id) {
        case ITEM_TROPHIES:
            Busy();
            if (m_qm_user) m_qm_user->sendGetUserGameList(nullptr, 0, 0);
            return;
        case ITEM_PROFILE:
            Busy();
            if (m_qm_user) m_qm_user->sendGetUserInfo(nullptr);
            return;
        case ITEM_CHAT:
            // The user's own name is passed for both arguments, and without a room no screen is
            // pushed.
            if (m_qm_chat && m_qm_user && m_pHost)
                if (QMVarnetChatRoom* room =
                        m_qm_chat->CreateChatRoom(m_qm_user->getUserName(), m_qm_user->getUserName()))
                    m_pHost->PushQMLiveState(new QMLiveStateChat(m_pHost, room));
            return;
        case ITEM_MESSAGES: SendMessageHeaders(); return;
        case ITEM_FRIENDS:
            // Friends and trophies begin with the same game list request; this flag makes
            // OnGameList go on to the friend list.
            m_bFriendsFlow = 1;
            Busy();
            if (m_qm_user) m_qm_user->sendGetUserGameList(nullptr, 0, 0);
            return;
        case ITEM_LOGOUT:
            // Keeps the answer to this logout, good or bad, from changing
            // COnlineState::m_nProcessState.
            m_bLogoutByItem = 1;
            Busy();
            if (m_qm_login) m_qm_login->SendLogout();
            return;
        case ITEM_YES:
            // Binding comes before the requests that follow from it: game trophies, an award with
            // user info if there is something to award, then the game list again. OnGameList opens
            // the trophy screen once the recorded account matches the user.
            if (m_qm_user) CQMLive::BindTrophyAccount(m_qm_user->getUserNumber());
            Busy();
            if (m_qm_user) m_qm_user->sendGetGameTrophyList(-1);
            return;
        case ITEM_NO: m_nProcess = PROCESS_IDLE; return;
        case ITEM_BACK: break;
        default: return;
    }
    // When the game stands on its online main menu, back hides the service and sends no logout.
    // The menu flag and both state fields are reset so that the game's menu can go on, and the
    // game's own profile is asked for.
    CMenu* menu = GameMenu();
    if (menu && GameShowsOnlineMainMenu()) {
        ShowService(false);
        menu->m_bMenuFlag = 0;
        COnlineState::m_nProcessState = 0;
        COnlineState::m_nState = 0;
        CGame* game = GameApp();
        if (CProfileManager* profiles =
                game && game->m_pOnlineState ? game->m_pOnlineState->GetProfileManager() : nullptr)
            profiles->SendGetMyProfile();
        return;
    }
    // Anywhere else back logs out of the service and the chat. m_bLoggingOut lets a failure with
    // id 0 end the service as well.
    Busy();
    XP_DEBUG_OUT("[QMLiveStateMenu] Login out...\n");
    if (m_qm_login) m_qm_login->SendLogout();
    if (m_qm_chat) m_qm_chat->Logout();
    m_bLoggingOut = 1;
}

// Continues whichever flow asked for the game list. The friends flag is cleared before the next
// request, so a later list counts as one for trophies again.
void QMLiveStateMenu::OnGameList() {
    XP_DEBUG_OUT("[QMLiveStateMenu] Get user game list OK!\n");
    if (m_bFriendsFlow) {
        m_bFriendsFlow = 0;
        if (m_qm_userFriend) m_qm_userFriend->sendGetUserFriends(0, 0);
        return;
    }
    // Both numbers use -1 for none. For user 7, a recorded account of 7 or 9 leads straight to the
    // trophy screen, while -1 leads to the question if a trophy record exists. Without a user both
    // may be -1, and then nothing is asked.
    const int user = m_qm_user ? m_qm_user->getUserNumber() : -1;
    const int account = CQMLive::ReadTrophyAccount();
    // A record that belongs to another account stays that account's: it is never offered for binding
    // here, and the user's own trophies show as the service has them. Without a record there is
    // nothing to bind.
    if (account == user || account != -1 || !CQMLive::HasTrophyRecord()) {
        m_nProcess = PROCESS_IDLE;
        if (m_pHost) m_pHost->PushQMLiveState(new QMLiveStateTrophy(m_pHost));
        return;
    }
    // A missing name becomes "", since a null pointer for %s is undefined. The format receives the
    // name twice, so each translation has to fit two string arguments.
    const char* game = m_qm_user && m_qm_user->getUserGameName(0) ? m_qm_user->getUserGameName(0) : "";
    char text[512];
    std::snprintf(text, sizeof text, GetString(TEXT_BIND_UNBOUND), game, game);
    m_pMessageBox->SetTitle(GetString(TEXT_CONFIRM));
    m_pMessageBox->SetText(text);
    m_nProcess = PROCESS_BIND;
}

// Second step after the user agreed to bind. The old list is freed before its pointer is replaced.
// If nothing was earned offline, the award and user info steps are skipped and the game list is
// requested directly.
void QMLiveStateMenu::OnGameTrophies(const char* text, int length) {
    delete[] m_pTrophyList;
    m_pTrophyList = QMLiveStateTrophy::processTrophyList(text, length, m_nTrophyCount);
    const std::vector<int> earned =
        QMLiveStateTrophy::EarnedOffline(m_pTrophyList, m_nTrophyCount, m_qm_user ? m_qm_user->getUserNumber() : -1);
    if (!m_qm_user) return;
    if (!earned.empty())
        m_qm_user->sendAwardTrophy(earned.data(), static_cast<int>(earned.size()));
    else
        m_qm_user->sendGetUserGameList(nullptr, 0, 0);
}

// Cases that return deal with the answer completely; REQUEST_SEND_MESSAGE and unlisted ids go on
// to the base class.
void QMLiveStateMenu::OnRequestSuccess(int id, char* text, int length) {
    switch (id) {
        case REQUEST_LOGOUT:
            XP_DEBUG_OUT("[QMLiveStateMenu] Login out OK!\n");
            if (!m_bLogoutByItem) COnlineState::m_nProcessState = 0;
            if (m_pHost) m_pHost->TerminateGame();
            return;
        case REQUEST_FRIEND_LIST:
            XP_DEBUG_OUT("[QMLiveStateMenu] Get friends list OK!\n");
            // Idle is set before the push, so the view takes touches again when the user comes
            // back to it.
            m_nProcess = PROCESS_IDLE;
            if (m_pHost) m_pHost->PushQMLiveState(new QMLiveStateFriends(m_pHost, nullptr));
            ShowService(true);
            return;
        case REQUEST_GAME_LIST: OnGameList(); return;
        case REQUEST_GAME_TROPHIES: OnGameTrophies(text, length); return;
        case REQUEST_AWARD:
            // Makes the next user info answer continue with the game list instead of opening the
            // profile screen.
            m_bAwaitingUserInfo = 1;
            if (m_qm_user) m_qm_user->sendGetUserInfo(nullptr);
            return;
        case REQUEST_USER_INFO:
            XP_DEBUG_OUT("[QMLiveStateMenu] Get user info OK!\n");
            if (m_bAwaitingUserInfo) {
                m_bAwaitingUserInfo = 0;
                if (m_qm_user) m_qm_user->sendGetUserGameList(nullptr, 0, 0);
                return;
            }
            m_nProcess = PROCESS_IDLE;
            if (m_pHost) m_pHost->PushQMLiveState(new QMLiveStateProfile(m_pHost));
            return;
        case REQUEST_REPUTATION:
            // Outside a refresh this answer comes from a touch on the stars, and it opens the vote
            // detail.
            if (!m_bRefreshing) {
                m_nProcess = PROCESS_REPUTATION;
                return;
            }
            // An m_nState of 24 ends the refresh here and 25 ends it after the message count;
            // other values run on to the friend count.
            if (COnlineState::m_nState == 24)
                EndRefresh();
            else if (m_qm_message)
                m_qm_message->SendGetMessageCount(63, 1);
            return;
        case REQUEST_MESSAGE_COUNT:
            // The badge is set from the counts just received, before the chain moves on.
            changeIconBadgeNumber(GetNewMsgCount());
            XP_DEBUG_OUT("[QMLiveStateMenu] Get Message count OK!\n");
            if (COnlineState::m_nState == 25)
                EndRefresh();
            else if (m_qm_userFriend)
                m_qm_userFriend->sendGetUserFriendsCount();
            return;
        case REQUEST_FRIEND_COUNT:
            XP_DEBUG_OUT("[QMLiveStateMenu] Get friend count OK!\n");
            m_nProcess = PROCESS_IDLE;
            if (m_bRefreshing) EndRefresh();
            return;
        case REQUEST_MESSAGE_HEADERS:
            XP_DEBUG_OUT("[QMLiveStateMenu] Get Message list OK!\n");
            // Titles of type 2 arrive in Base64 and are decoded in place before the message screen
            // is created. The decoded string is a temporary that lives until the end of the
            // statement.
            for (int i = 0; m_qm_message && i < m_qm_message->getMsgListCount(); ++i)
                if (m_qm_message->getMsgType(i) == 2)
                    m_qm_message->setMsgTitle(i, DecodeBase64(m_qm_message->getMsgTitle(i)).c_str());
            m_nProcess = PROCESS_IDLE;
            if (m_pHost) m_pHost->PushQMLiveState(new QMLiveStateMessage(m_pHost, nullptr));
            ShowService(true);
            return;
        case REQUEST_SEND_MESSAGE:
            XP_DEBUG_OUT("[QMLiveStateMenu_KV10] Send Message Successfully!\n");
            if ((COnlineState::m_nMatchState == 3 || COnlineState::m_nMatchState == 4) && COnlineState::m_nState == 18)
                COnlineState::m_nProcessState = 0;
            break;
        default: break;
    }
    QMLiveState::OnRequestSuccess(id, text, length);
}

// Replaces whatever process was running; the next press anywhere closes the box.
void QMLiveStateMenu::ShowError(int code) {
    m_pMessageBox->SetTitle(GetString(TEXT_ERROR));
    m_pMessageBox->SetText(GetErrorString(code));
    m_nProcess = PROCESS_ERROR;
}

// The general part runs first for each failure: game state, error box, end of a refresh. The
// switch then adds what the single request needs, and just the ids that break out of it reach the
// base class.
void QMLiveStateMenu::OnRequestFailure(int id, int code) {
    const int state = COnlineState::m_nState;
    if ((state == 24 || state == 25) && GameShowsOnlineMainMenu())
        if (CMenu* menu = GameMenu()) menu->m_bMenuFlag = 0;
    // Failures report 2 in m_nProcessState where the successful paths write 0.
    if (state == 20 || state == 24 || state == 25) COnlineState::m_nProcessState = 2;
    // A failed keep-alive shows no box, so it does not interrupt the user.
    if (id != REQUEST_KEEP_ALIVE) ShowError(code);
    // A refresh that failed is over; the next one comes a minute later.
    if (m_bRefreshing && (id == REQUEST_REPUTATION || id == REQUEST_MESSAGE_COUNT || id == REQUEST_FRIEND_COUNT)) {
        // EndRefresh is not used here: it would set the process to idle and close the error box
        // that ShowError has just opened.
        m_bRefreshing = 0;
        m_nLastRefreshTime = Now();
    }
    // Frees the game's online main menu after a failed request and reports the failure to it; on
    // other menus it does nothing.
    const auto menuWaits = [] {
        if (!GameShowsOnlineMainMenu()) return;
        if (CMenu* menu = GameMenu()) menu->m_bMenuFlag = 0;
        COnlineState::m_nProcessState = 2;
    };
    switch (id) {
        // Id 0 matters just after back has asked for a logout. This path also clears m_bAutoLogin,
        // which a failed REQUEST_LOGOUT leaves as it is.
        case 0:
            if (!m_bLoggingOut) break;
            XP_DEBUG_OUT("[QMLiveStateMenu] Login out failed!\n");
            m_bAutoLogin = 0;
            if (m_pHost) m_pHost->TerminateGame();
            return;
        // A logout that failed still ends the service, so the user is not held here by a bad
        // connection.
        case REQUEST_LOGOUT:
            XP_DEBUG_OUT("[QMLiveStateMenu] Login out failed!\n");
            if (!m_bLogoutByItem) COnlineState::m_nProcessState = 2;
            if (m_pHost) m_pHost->TerminateGame();
            return;
        case REQUEST_FRIEND_LIST:
            XP_DEBUG_OUT("[QMLiveStateMenu] Get friends list failed!\n");
            menuWaits();
            return;
        case REQUEST_MESSAGE_COUNT:
            XP_DEBUG_OUT("[QMLiveStateMenu] Get Message count failed!\n");
            menuWaits();
            return;
        case REQUEST_MESSAGE_HEADERS:
            XP_DEBUG_OUT("[QMLiveStateMenu] Get Message list failed\n");
            menuWaits();
            return;
        case REQUEST_FRIEND_COUNT: XP_DEBUG_OUT("[QMLiveStateMenu] Get friend count failed!\n"); return;
        case REQUEST_AWARD: XP_DEBUG_OUT("[QMLiveStateMenu] Award trophy failed!\n"); return;
        default: break;
    }
    QMLiveState::OnRequestFailure(id, code);
}

// The process decides who gets the touch, and 1 means it was used up. While idle, the avatar and
// star areas react to a press before the menu and the base class are tried.
int QMLiveStateMenu::HandleEvent(const _event& e) {
    const bool down = e.nState == _event::STATE_PRESSED;
    const _TouchPoint p = {e.x, e.y};
    switch (m_nProcess) {
        case PROCESS_IDLE:
            if (down && kAvatarPanel.Contain(p)) {
                Busy();
                if (m_qm_user) m_qm_user->sendGetUserInfo(nullptr);
                return 1;
            }
            if (down && kStarsArea.Contain(p)) {
                Busy();
                if (m_qm_user) m_qm_user->sendGetReputation(nullptr);
                return 1;
            }
            if (m_pScreenMenu->HandleEvent(e)) return 1;
            return QMLiveState::HandleEvent(e);
        case PROCESS_ERROR:
        // Releases are used up too, so lifting the finger does not reach the view underneath.
        case PROCESS_REPUTATION:
            if (down) m_nProcess = PROCESS_IDLE;
            return 1;
        // A press on the box opens the messages, one beside it just dismisses the notice. Idle has
        // to be set first, or it would overwrite the state SendMessageHeaders leaves.
        case PROCESS_NEW_MESSAGES:
            if (!down) return 1;
            m_nProcess = PROCESS_IDLE;
            if (m_pMessageBox->IsOn(p)) SendMessageHeaders();
            return 1;
        case PROCESS_BIND: return m_pPair->HandleEvent(e) ? 1 : 0;
        // Swallows touches in the remaining states, so no second request is started while one is
        // pending.
        default: return 1;
    }
}

int QMLiveStateMenu::UpdateAnimation() {
    // While the question is open the timed refresh is held back; its end would set the process to
    // idle and drop the question unanswered.
    if (m_nProcess == PROCESS_BIND) {
        m_pPair->Update();
        return QMLiveState::UpdateAnimation();
    }
    if (m_pScreenMenu->Update()) return QMLiveState::UpdateAnimation();
    const int r = QMLiveState::UpdateAnimation();
    // The flag test keeps a second chain from starting while one still runs.
    if (!m_bRefreshing && Now() - m_nLastRefreshTime > REFRESH_MS) StartRefresh(false);
    return r;
}

// Has four outcomes: an image with pixels is drawn as a picture, one marked null gets the worded
// frame, one with neither gets the loaded frame from the text box sprite, and no image at all gets
// the waiting frame.
void QMLiveStateMenu::PaintAvatar(CGLImage* image, int x, int y, int w, int h) {
    CGraphics* g = m_pHost ? m_pHost->GetGraphics() : nullptr;
    ASprite* menu = m_pHost ? m_pHost->GetASprite(CQMLive::SPRITE_MENU) : nullptr;
    if (!g) return;
    if (image && image->HasPixels()) {
        PaintPicture(image, x, y, w, h);
        return;
    }
    if (image && image->IsNull()) {
        // The user has no avatar: the worded frame, unscaled.
        CQMLive* live = Live();
        if (menu) menu->PaintFrame(g, FRAME_AVATAR_NONE + (live ? live->getLang() : 0), x, y, 0, 0, 0);
        return;
    }
    // The frames are scaled from a base size of 64, so the width of 74 in the main view gives a
    // factor of about 1.16. A width or height below 1 means unscaled, and EndScale must run just
    // when BeginScale did.
    const bool scaled = w >= 1 && h >= 1;
    if (scaled) g->BeginScale(static_cast<float>(w) / 64, static_cast<float>(h) / 64, x, y);
    if (!image && menu) menu->PaintFrame(g, FRAME_AVATAR_WAIT, x, y, 0, 0, 0);
    if (image) {
        if (ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX))
            box->PaintFrame(g, FRAME_LOADED_AVATAR, x, y, 0, 0, 0);
    }
    if (scaled) g->EndScale();
}

// Paints from back to front and uses the host and its graphics untested, so it relies on the check
// at the top of Paint.
void QMLiveStateMenu::PaintMainView() {
    CGraphics* g = m_pHost->GetGraphics();
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* bg = m_pHost->GetASprite(CQMLive::SPRITE_BG)) bg->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    ASprite* sprite = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    if (sprite) sprite->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    // The glass panels first: they are see-through and would dim what they covered.
    if (sprite) sprite->PaintFrame(g, FRAME_PANELS, 0, -30, 0, 0, 0);
    PaintAvatar(g_pAvatarImage, 55, 44, 74, 74);
    if (CQMLiveFont* font = m_pHost->GetFont(NAME_FONT))
        font->DrawString(g, m_qm_user ? m_qm_user->getUserName() : "", 142, 49, ANCHOR_LEFT, 140);
    // A star is lit for each point begun: 3.5 lights four, 3 lights three, 0 none, and anything
    // above 4 all five.
    const double reputation = m_qm_user ? m_qm_user->getUserReputation() : 0;
    for (int i = 0; sprite && i < STARS; ++i) {
        sprite->PaintFrame(g, FRAME_STAR, 142 + 20 * i, 73, 0, 0, 0);
        if (reputation > i) sprite->PaintFrame(g, FRAME_STAR_LIT, 142 + 20 * i, 73, 0, 0, 0);
    }
    if (CQMLiveFont* font = m_pHost->GetFont(TROPHY_FONT)) {
        char total[16];
        std::snprintf(total, sizeof total, "%d", m_qm_user ? m_qm_user->getTotalTrophy() : 0);
        font->DrawString(g, total, 142, 125, ANCHOR_LEFT | ANCHOR_BOTTOM);
        // The text must be measured before its width is read; the trophy then stands 5 pixels to
        // the right of the number, however many digits it has.
        font->UpdateStringSizeEN(total);
        if (sprite) sprite->PaintFrame(g, FRAME_TROPHY, 142 + font->GetStringWidth() + 5, 99, 0, 0, 0);
    }
    // Gives -1 for a line that is not pressed, otherwise the press counter held between 0 and 3,
    // so a counter of 5 still picks the last frame of the run.
    const auto pressCount = [this](int id) {
        MenuItem* item = m_pScreenMenu->GetItemById(id);
        if (!item || !item->IsSelected()) return -1;
        return std::min(std::max(m_pScreenMenu->GetPressCounter(), 0), static_cast<int>(PRESS_FRAMES));
    };
    const int friendsPress = pressCount(ITEM_FRIENDS);
    if (sprite) sprite->PaintFrame(g, FRAME_FRIENDS_LINE + std::max(friendsPress, 0), 0, -10, 0, 0, 0);
    const int messagesPress = pressCount(ITEM_MESSAGES);
    const int unread = GetNewMsgCount();
    if (sprite) {
        // A press wins over the blinking. With unread messages the line alternates every ten
        // frames between its plain and its highlighted picture; frame counts ending in 10 to 19 of
        // each twenty show the highlight.
        if (messagesPress >= 0)
            sprite->PaintFrame(g, FRAME_MESSAGES_LINE + messagesPress, 0, 246, 0, 0, 0);
        else if (unread > 0 && m_frameCount % 20 >= 10)
            sprite->PaintFrame(g, FRAME_MESSAGES_NEW, 0, 249, 0, 0, 0);
        else
            sprite->PaintFrame(g, FRAME_MESSAGES_LINE, 0, 246, 0, 0, 0);
    }
    if (CQMLiveFont* font = m_pHost->GetFont(COUNT_FONT)) {
        char line[128];
        std::snprintf(line, sizeof line, "%s %d", GetString(TEXT_MESSAGES), unread);
        font->DrawString(g, line, 345, 103, ANCHOR_VCENTER, COUNT_WIDTH);
        std::snprintf(line, sizeof line, "%s %d", GetString(TEXT_FRIENDS),
                      m_qm_userFriend ? m_qm_userFriend->GetFriendsCount() : 0);
        font->DrawString(g, line, 345, 64, ANCHOR_VCENTER, COUNT_WIDTH);
    }
    if (CQMLiveFont* font = m_pHost->GetFont(NEWS_FONT)) {
        font->DrawString(g, GetString(TEXT_NEWS), 199, 157, ANCHOR_LEFT | ANCHOR_TOP);
        CQMLive* live = Live();
        const char* title = live ? live->m_szAdvTitle : "";
        font->InitPage(title, 220);
        font->DrawPage(g, title, 199, 188, ANCHOR_LEFT | ANCHOR_VCENTER, 0);
    }
    m_pScreenMenu->Repaint(m_pHost);
    QMLiveState::Paint();
}

// The whole main view is painted again and dimmed under the detail, so the screen keeps its
// context.
void QMLiveStateMenu::PaintReputation() {
    PaintMainView();
    DimScreen();
    CGraphics* g = m_pHost->GetGraphics();
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX)) box->PaintFrame(g, FRAME_DETAIL, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = m_pHost->GetFont(DETAIL_TITLE_FONT))
        font->DrawString(g, GetString(TEXT_REPUTATION), 240, 75, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (ASprite* votes = m_pHost->GetASprite(CQMLive::SPRITE_EVALUATE)) {
        // The thumbs' colour is set inside this block under CKeepColor, apart from the vote counts
        // drawn after it.
        CKeepColor keep(g);
        g->m_nColor = 0x80888888u;
        votes->PaintFrame(g, FRAME_THUMBS_UP, 100, 115, 0, 0, 0);
        votes->PaintFrame(g, FRAME_THUMBS_DOWN, 290, 115, 0, 0, 0);
    }
    if (CQMLiveFont* font = m_pHost->GetFont(DETAIL_FONT)) {
        char line[64];
        FormatVotes(m_qm_user ? m_qm_user->getUserGoodReputationCount() : 0, line, sizeof line);
        font->DrawString(g, line, 140, 220, ANCHOR_HCENTER | ANCHOR_VCENTER);
        FormatVotes(m_qm_user ? m_qm_user->getUserBadReputationCount() : 0, line, sizeof line);
        font->DrawString(g, line, 335, 220, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}

// The test for host and graphics here covers the painters called below, which do not repeat it.
void QMLiveStateMenu::Paint() {
    if (!m_pHost || !m_pHost->GetGraphics()) return;
    m_pHost->ClearScreen();
    if (m_nProcess == PROCESS_REPUTATION) {
        PaintReputation();
        return;
    }
    PaintMainView();
    if (m_nProcess == PROCESS_BUSY) PaintLoading();
    // The box goes over the finished view, and the yes and no buttons come after it because they
    // lie on top of it.
    if (m_nProcess == PROCESS_ERROR || m_nProcess == PROCESS_NEW_MESSAGES || m_nProcess == PROCESS_BIND)
        m_pMessageBox->Repaint(m_pHost);
    if (m_nProcess == PROCESS_BIND) m_pPair->Repaint(m_pHost);
}
