/*
 * Drives the part that service screens share: the request components are built with the first
 * living screen, deleted with the last, and updated by whichever screen runs UpdateAnimation.
 * Failures come in through OnNetworkError, OnRequestTimeout and OnChatDisconnect, which all end in
 * OnRequestFailure; its counter is static, so failures add up across a change of screen. Chat
 * messages and presences that reach a screen other than the chat are handed on to it. The painting
 * helpers share m_frameCount as their clock, while the text, country, file and Base64 helpers are
 * static and use no screen state.
 */
#include "QuillmarLive/QMLiveState/QMLiveState.h"
#include <cstdio>
#include <cstring>
#include <vector>
#include "Online/OnlineState.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateChatInvitation.h"
#include "QuillmarLive/QMLiveState/QMLiveStateDisconnect.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Display.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

QMVarnetLogin* QMLiveState::m_qm_login = nullptr;
QMVarnetMessage* QMLiveState::m_qm_message = nullptr;
QMVarnetUser* QMLiveState::m_qm_user = nullptr;
QMVarnetUserFriend* QMLiveState::m_qm_userFriend = nullptr;
QMVarnetChat* QMLiveState::m_qm_chat = nullptr;
// Number of living screens. A new screen built before the old one is deleted keeps this above 0,
// so the components survive the change.
int QMLiveState::m_instanceCount = 0;
int QMLiveState::m_frameCount = 0;
int QMLiveState::m_iKeepFailedCount = 0;
unsigned char QMLiveState::m_bAutoLogin = 0;

// clang-format off
const char QMLiveState::k_country[COUNTRY_COUNT][3] = {
    "US", "AR", "AU", "AT", "BE", "BW", "BR", "BG", "CF", "CM", "CA", "CL", "CO", "HR", "CZ", "DK", "DO",
    "FI", "FR", "EC", "EG", "SV", "EE", "DE", "GR", "GT", "GN", "HN", "HK", "HU", "IN", "ID", "IE", "IT",
    "CI", "JM", "JP", "JO", "KE", "LV", "LI", "LT", "LU", "MO", "MK", "MG", "MY", "ML", "MT", "MU", "MX",
    "MD", "ME", "NL", "NZ", "NI", "NE", "NO", "PA", "PY", "PE", "PH", "PL", "PT", "PR", "RO", "RU", "AS",
    "SN", "SG", "ZA", "ES", "SI", "SE", "CH", "TW", "TH", "TR", "AE", "GB", "UY", "VG", "VE",
};
// clang-format on

namespace {

enum { SPRITE_MENU = 1, SPRITE_TEXTBOX = 3, BUTTON_FONT = 2 };
enum { FRAME_BACK = 15, FRAME_BACK_DOWN = 149, FRAME_GO = 16, FRAME_GO_DOWN = 150 };
// The spinner uses frames 137 to 148. Frame 149 is already the pressed back button, so
// SPINNER_FRAMES cannot grow without new numbers.
enum { FRAME_LOADING = 136, FRAME_SPINNER = 137, SPINNER_FRAMES = 12 };
enum { FRAME_AVATAR_EMPTY = 113, FRAME_AVATAR_FRAME = 3, AVATAR_WAIT_FRAMES = 8, AVATAR_SIZE = 64 };
enum { TEXT_BACK = 0, TEXT_GO = 3 };

// The online-match driver's states in which it waits on the service.
bool DriverWaitsOnService() { return COnlineState::m_nState == 24 || COnlineState::m_nState == 25; }

}  // namespace

// The components must exist before CancelRequest and RegisterOnlineObject run, because both skip
// null pointers without a word. A screen built without a host is not registered and gets no
// replies until someone registers it.
QMLiveState::QMLiveState(QMLiveStateHandler* host, bool cancel) : m_pHost(host), m_pMenu(new Menu(0, 0)) {
    MenuItem* back = m_pMenu->AddMenuItem(this, ITEM_BACK, GetString(TEXT_BACK), {0, 283, 72, 32});
    back->SetPic(SPRITE_MENU, FRAME_BACK, 0, 0);
    back->SetSelPic(SPRITE_MENU, FRAME_BACK_DOWN, 0, 0);
    back->SetFont(BUTTON_FONT);
    MenuItem* go = m_pMenu->AddMenuItem(this, ITEM_GO, GetString(TEXT_GO), {408, 283, 72, 32});
    go->SetPic(SPRITE_MENU, FRAME_GO, 0, 0);
    go->SetSelPic(SPRITE_MENU, FRAME_GO_DOWN, 0, 0);
    go->SetFont(BUTTON_FONT);
    if (m_instanceCount == 0) {
        m_qm_login = new QMVarnetLogin();
        m_qm_message = new QMVarnetMessage();
        m_qm_user = new QMVarnetUser();
        m_qm_userFriend = new QMVarnetUserFriend();
        m_qm_chat = new QMVarnetChat();
    }
    ++m_instanceCount;
    // Inside a constructor this call reaches the base version, even when a derived screen
    // overrides CancelRequest.
    if (cancel) CancelRequest();
    if (host) RegisterOnlineObject();
    m_frameCount = 0;
}

QMLiveState::~QMLiveState() {
    delete m_pMenu;
    delete m_pMessageBox;
    // Replies never reach a screen that is gone.
    for (QMVarnetComponent* c :
         {static_cast<QMVarnetComponent*>(m_qm_login), static_cast<QMVarnetComponent*>(m_qm_message),
          static_cast<QMVarnetComponent*>(m_qm_user), static_cast<QMVarnetComponent*>(m_qm_userFriend)})
        if (c) c->UnregisterObserver(this);
    // The chat client has one slot per kind of observer. A newer screen may already have put
    // itself there, so a slot is cleared only while it still points to this screen.
    if (m_qm_chat) {
        if (m_qm_chat->m_pChatObserver == this) m_qm_chat->m_pChatObserver = nullptr;
        if (m_qm_chat->m_pRoomObserver == this) m_qm_chat->m_pRoomObserver = nullptr;
    }
    if (--m_instanceCount > 0) return;
    delete m_qm_message;
    delete m_qm_login;
    delete m_qm_user;
    delete m_qm_userFriend;
    if (m_qm_chat) m_qm_chat->Logout();
    delete m_qm_chat;
    // The pointers are static and outlive the objects. Null makes the checks in UpdateAnimation,
    // RegisterOnlineObject and CancelRequest skip them until another screen builds new ones.
    m_qm_message = nullptr;
    m_qm_login = nullptr;
    m_qm_user = nullptr;
    m_qm_userFriend = nullptr;
    m_qm_chat = nullptr;
}

// Also null when there is no host at all, so callers test the result before use.
CQMLive* QMLiveState::Live() const { return dynamic_cast<CQMLive*>(m_pHost); }

void QMLiveState::RegisterOnlineObject() {
    if (m_qm_login) m_qm_login->RegisterObserver(this);
    if (m_qm_message) m_qm_message->RegisterObserver(this);
    if (m_qm_userFriend) m_qm_userFriend->RegisterObserver(this);
    if (m_qm_user) m_qm_user->RegisterObserver(this);
    if (m_qm_chat) {
        m_qm_chat->m_pChatObserver = this;
        m_qm_chat->m_pRoomObserver = this;
    }
}

void QMLiveState::CancelRequest() {
    if (m_qm_message) m_qm_message->Cancel();
    if (m_qm_user) m_qm_user->Cancel();
    if (m_qm_userFriend) m_qm_userFriend->Cancel();
}

void QMLiveState::EnableGo(bool enable) {
    if (MenuItem* go = m_pMenu->GetItemById(ITEM_GO)) go->SetVisible(enable);
}

void QMLiveState::OnMenuItemClicked(int id) {
    if (id == ITEM_BACK && m_pHost) m_pHost->PopQMLiveState(true);
}

// A network error belongs to no single request, hence id 0; OnRequestFailure counts it by its code
// instead. The call is virtual, so a derived screen such as the chat sees it first.
void QMLiveState::OnNetworkError() { OnRequestFailure(0, CODE_NETWORK_ERROR); }

// A timeout counts towards the disconnect only when the keep-alive itself timed out; for other ids
// the base ignores it.
void QMLiveState::OnRequestTimeout(int id) { OnRequestFailure(id, CODE_TIMEOUT); }

// Other successful requests leave the count as it is; just the keep-alive reply sets it back.
void QMLiveState::OnRequestSuccess(int id, char*, int) {
    if (id == REQUEST_KEEP_ALIVE) m_iKeepFailedCount = 0;
}

// Counts failed keep-alives and network errors, except on the login screen. The first two calls
// raise the count to 1 and 2 and return, the third raises it to 3 and goes on to the disconnect,
// and a fourth stops at the first test, so a second disconnect screen is not made.
void QMLiveState::OnRequestFailure(int id, int code) {
    if (m_iKeepFailedCount > 2) return;  // a disconnect is under way
    if (State() == STATE_LOGIN || (id != REQUEST_KEEP_ALIVE && code != CODE_NETWORK_ERROR)) return;
    ++m_iKeepFailedCount;
    XP_DEBUG_OUT("[QMLiveState] Keep Alive Failed Count----------- %d\n", m_iKeepFailedCount);
    if (m_iKeepFailedCount < KEEP_ALIVE_FAILURES || !m_pHost) return;
    // The edit screen goes first because GetCurState is read again below: the disconnect screen is
    // handed whatever is current after the pop.
    if (QMLiveState* current = m_pHost->GetCurState(); current && current->State() == STATE_EDIT)
        m_pHost->PopQMLiveState(false);
    if (CQMLive* live = Live()) live->SetPendingDisconnect(new QMLiveStateDisconnect(m_pHost, m_pHost->GetCurState()));
    // Just a driver in one of its two waiting states is moved on; in other states its values are
    // left alone.
    if (DriverWaitsOnService()) {
        CGame* game = GameApp();
        CMenuFactory* factory = game ? game->GetMenuFactory() : nullptr;
        if (CMenu* menu = factory ? factory->GetCurrentMenu() : nullptr) menu->m_bMenuFlag = 0;
        COnlineState::m_nProcessState = 2;
        COnlineState::m_nState = 21;
    }
}

// A lost chat link does not wait for three failures: with the count put at 2, the call below makes
// it 3 and goes straight on to the disconnect.
void QMLiveState::OnChatDisconnect(int) {
    m_iKeepFailedCount = 2;
    OnRequestFailure(REQUEST_KEEP_ALIVE, 0);
}

// Invitations are dropped while there is no current screen or the login is shown. An open edit
// screen is closed first, and one overlay collects the invitations until the host no longer has
// it.
void QMLiveState::OnChatRoomInvitation(const char* room, const char* invitor, const char* reason, const char*) {
    XP_DEBUG_OUT("[QMLiveState] Receive Chat Room Invitation!\n");
    XP_DEBUG_OUT("[QMLiveState] Room    : %s\n", room);
    XP_DEBUG_OUT("[QMLiveState] Invitor : %s\n", invitor);
    XP_DEBUG_OUT("[QMLiveState] Reason  : %s\n", reason);
    CQMLive* live = Live();
    if (!live) return;
    QMLiveState* current = live->GetCurState();
    if (!current || current->State() == STATE_LOGIN) return;
    if (current->State() == STATE_EDIT) live->PopQMLiveState(false);
    QMLiveStateChatInvitation* overlay = live->GetInvitation();
    if (!overlay) {
        overlay = new QMLiveStateChatInvitation(live, this);
        live->SetInvitation(overlay);
        // Takes the observer slots back, so replies still come to this screen after the overlay
        // has been built.
        RegisterOnlineObject();
    }
    // A 51st waiting invitation is dropped.
    overlay->PushInvitation(room, invitor, reason);
}

// Reached when a screen without its own handler holds the observer slot, for example while another
// screen lies over the chat. The test against this keeps the call from coming back to itself.
void QMLiveState::OnChatRoomMessage(const char* room, const char* from, const char* text) {
    CQMLive* live = Live();
    QMLiveState* chat = live ? live->GetChatState() : nullptr;
    if (chat && chat != this) chat->OnChatRoomMessage(room, from, text);
}

void QMLiveState::OnChatRoomPresence(const char* room, const char* who, int presence) {
    CQMLive* live = Live();
    QMLiveState* chat = live ? live->GetChatState() : nullptr;
    if (chat && chat != this) chat->OnChatRoomPresence(room, who, presence);
}

int QMLiveState::HandleEvent(const _event& e) { return m_pMenu->HandleEvent(e) ? 1 : 0; }

void QMLiveState::Paint() { m_pMenu->Repaint(m_pHost); }

int QMLiveState::UpdateAnimation() {
    if (m_qm_login) m_qm_login->Update();
    if (m_qm_message) m_qm_message->Update();
    if (m_qm_userFriend) m_qm_userFriend->Update();
    if (m_qm_user) m_qm_user->Update();
    if (m_qm_chat) m_qm_chat->Update();
    ++m_frameCount;
    return m_pMenu->Update() ? 1 : 0;
}

// Ends the running 2D drawing and starts a new one, so the grey lies over what was painted so far.
// Alpha 0x80 is about half cover. The draw colour stays grey afterwards, so PaintLoading and
// PaintColours set white again before they draw sprites.
void QMLiveState::DimScreen() {
    CGraphics* g = m_pHost ? m_pHost->GetGraphics() : nullptr;
    if (!g) return;
    g->EndDraw2D(true);
    g->BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    g->m_nColor = 0x80888888u;
    g->FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

void QMLiveState::PaintLoading() {
    CGraphics* g = m_pHost ? m_pHost->GetGraphics() : nullptr;
    ASprite* menu = m_pHost ? m_pHost->GetASprite(SPRITE_MENU) : nullptr;
    if (!g) return;
    DimScreen();
    if (!menu) return;
    g->m_nColor = 0xFFFFFFFFu;
    menu->PaintFrame(g, FRAME_LOADING, 0, 0, 0, 0, 0);
    CKeepColor keep(g);
    static const unsigned int kShades[3] = {0x990000FFu, 0xCC0000FFu, 0xFF0000FFu};
    // Three neighbouring frames with rising alpha form a trail with its brightest part in front.
    // The modulo wraps it round: at m_frameCount 11 the frames are 148, 137 and 138.
    for (int i = 0; i < 3; ++i) {
        g->m_nColor = kShades[i];
        menu->PaintFrame(g, FRAME_SPINNER + (m_frameCount + i) % SPINNER_FRAMES, 0, 0, 0, 0, 0);
    }
}

// Tells three cases without pixels apart: a null pointer means the picture is still awaited and
// runs an animation, an image whose IsNull is true shows the empty frame, and an image that is
// neither shows the first animation frame standing still.
void QMLiveState::PaintAvatar(CGLImage* image, int x, int y, int w, int h) {
    CGraphics* g = m_pHost ? m_pHost->GetGraphics() : nullptr;
    if (!g) return;
    if (image && image->HasPixels()) {
        PaintPicture(image, x, y, w, h);
        return;
    }
    const bool scaled = w >= 1 && h >= 1;
    // The replacement frames are scaled from 64 by 64 pixels with (x, y) as the fixed corner; a 78
    // pixel box gives a factor of about 1.22. A width or height below 1 draws them unscaled.
    if (scaled) g->BeginScale(static_cast<float>(w) / AVATAR_SIZE, static_cast<float>(h) / AVATAR_SIZE, x, y);
    ASprite* textbox = m_pHost->GetASprite(SPRITE_TEXTBOX);
    ASprite* menu = m_pHost->GetASprite(SPRITE_MENU);
    if (!image) {
        // Frames 3 to 10 in a loop: m_frameCount 9 gives 9 % 8 = 1 and so frame 4.
        if (textbox) textbox->PaintFrame(g, FRAME_AVATAR_FRAME + m_frameCount % AVATAR_WAIT_FRAMES, x, y, 0, 0, 0);
    } else if (image->IsNull()) {
        if (menu) menu->PaintFrame(g, FRAME_AVATAR_EMPTY, x, y, 0, 0, 0);
    } else if (textbox) {
        textbox->PaintFrame(g, FRAME_AVATAR_FRAME, x, y, 0, 0, 0);
    }
    if (scaled) g->EndScale();
}

void QMLiveState::PaintPicture(CGLImage* image, int x, int y, int w, int h) {
    CGraphics* g = m_pHost ? m_pHost->GetGraphics() : nullptr;
    if (!g || !image || !image->HasPixels()) return;
    // The picture fills the box, whatever its own size.
    const bool scaled = w >= 1 && h >= 1;
    // The factor comes from the picture's own size: 128 pixels into a box of 64 give 0.5.
    // HasPixels has been tested before these divisions.
    if (scaled)
        g->BeginScale(static_cast<float>(w) / image->GetWidth(), static_cast<float>(h) / image->GetHeight(), x, y);
    CKeepColor keep(g);
    g->m_nColor = 0xFFFFFFFFu;
    g->DrawImage(image, x, y, 0);
    if (scaled) g->EndScale();
}

// Pairs of error code and text number, searched in order. CODE_TIMEOUT (41) gives text 137; a code
// without an entry, such as CODE_NETWORK_ERROR (-2), falls through to the general text 136.
const char* QMLiveState::GetErrorString(int code) {
    // clang-format off
    static const int kTexts[][2] = {
        {41, 137}, {46, 138}, {47, 139}, {48, 141}, {49, 142}, {54, 143}, {55, 184}, {60, 144}, {62, 145},
        {63, 146}, {65, 147}, {67, 176}, {69, 185}, {70, 207}, {93, 217}, {1000, 149}, {1001, 154},
        {1002, 155}, {1003, 190}, {1004, 140},
    };
    // clang-format on
    for (const auto& t : kTexts)
        if (t[0] == code) return GetString(t[1]);
    return GetString(136);
}

// Indices start at 1, so "US" is 1 and "AR" is 2. Null or an unknown code also gives 1 and cannot
// be told from "US".
int QMLiveState::CountryToIndex(const char* code) {
    for (int i = 0; code && i < COUNTRY_COUNT; ++i)
        if (!std::strcmp(k_country[i], code)) return i + 1;
    return 1;
}

// The reverse of CountryToIndex: 1 gives "US", 83 gives "VE", and anything outside that range
// gives an empty text.
const char* QMLiveState::IndexToCountry(int index) {
    return index >= 1 && index <= COUNTRY_COUNT ? k_country[index - 1] : "";
}

// Accepts ASCII letters, digits and the underscore. Bytes of a multi-byte character fall outside
// these ranges and are refused; null and an empty text pass, so a caller that needs a text must
// test for that itself.
bool QMLiveState::CheckInput(const char* text) {
    for (const char* p = text; p && *p; ++p) {
        const char c = *p;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

bool QMLiveState::CheckEmail(const char* text) { return !text || !std::strchr(text, ' '); }

// Empty data is refused before the file is opened, so an existing file is not emptied by it. A
// short write returns false but leaves what was written.
bool QMLiveState::SaveFileToLocal(const char* name, const char* data, int size) {
    if (!data || size <= 0) {
        XP_DEBUG_OUT("[QMLiveState]SaveFile(), Error data!\n");
        return false;
    }
    char path[256];
    const int h = CQMLive::DataFileName(name, path, sizeof path) ? XP_API_FILE_OPEN(path, "wb") : 0;
    if (!h) {
        XP_DEBUG_OUT("[QMLiveState]SaveFile(), Error creating file %s \n", name ? name : "");
        return false;
    }
    const bool ok = XP_API_FILE_WRITE(data, 1, size, h) == size;
    XP_API_FILE_CLOSE(h);
    return ok;
}

// On success the caller owns data and frees it with delete[]; on failure data and size are
// untouched. An empty file succeeds with size 0 and a one-byte buffer, so data is not null.
bool QMLiveState::LoadFileFromLocal(const char* name, char*& data, int& size) {
    // A picture or a time stamp: anything larger is not one of ours.
    static const int kMaxBytes = 8 * 1024 * 1024;
    char path[256];
    const int h = CQMLive::DataFileName(name, path, sizeof path) ? XP_API_FILE_OPEN(path, "rb") : 0;
    if (!h) {
        XP_DEBUG_OUT("LoadFile(), Error creating file %s \n", name ? name : "");
        return false;
    }
    size = XP_API_FILE_GET_LENGTH(h);
    if (size > kMaxBytes) size = kMaxBytes;
    data = new char[size > 0 ? size : 1];
    const int got = size > 0 ? XP_API_FILE_READ(data, 1, size, h) : 0;
    // A short read lowers size to the bytes that came; a failed one gives 0.
    size = got > 0 ? got : 0;
    XP_API_FILE_CLOSE(h);
    return true;
}

bool QMLiveState::SavePicToLocal(const char* id, const char* data, int size) {
    if (!id) {
        XP_DEBUG_OUT("[QMLiveState] Save pic failed, for invalid data!\n");
        return false;
    }
    char name[160];
    // Ids of up to 155 characters keep their full ".png" ending in this buffer; LoadPicFromLocal
    // builds the name the same way, so both meet at the same file.
    std::snprintf(name, sizeof name, "%s.png", id);
    return SaveFileToLocal(name, data, size);
}

// The caller owns the result and must tell two cases apart: null means there is no such file and a
// download may help, while an empty image means there was no id to look for.
CGLImage* QMLiveState::LoadPicFromLocal(const char* id) {
    if (!id || !*id) return new CGLImage();
    char name[160];
    std::snprintf(name, sizeof name, "%s.png", id);
    char* data = nullptr;
    int size = 0;
    if (!LoadFileFromLocal(name, data, size)) return nullptr;
    CGLImage* image = new CGLImage(data, size);
    delete[] data;
    return image;
}

CGLImage* QMLiveState::PictureFromBase64(const char* text, int length, const char* saveAs) {
    if (!text || length <= 0) return new CGLImage();
    // Four characters carry three bytes, and the extra 3 cover rounding: length 10 gives 7 + 3 =
    // 10. The cast comes before the multiplication so that it is not done in int.
    std::vector<unsigned char> bytes(static_cast<size_t>(length) * 3 / 4 + 3);
    const int n = XP_API_BASE64_DECODE(text, length, bytes.data(), static_cast<int>(bytes.size()));
    if (n <= 0) return new CGLImage();
    CGLImage* image = new CGLImage(reinterpret_cast<char*>(bytes.data()), n);
    if (saveAs && !image->IsNull()) SavePicToLocal(saveAs, reinterpret_cast<const char*>(bytes.data()), n);
    return image;
}

std::string QMLiveState::DecodeBase64(const std::string& text) {
    std::vector<unsigned char> out(text.size() * 3 / 4 + 3);
    const int n =
        XP_API_BASE64_DECODE(text.c_str(), static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()));
    return n > 0 ? std::string(out.begin(), out.begin() + n) : std::string();
}

std::string QMLiveState::EncodeBase64(const std::string& text) {
    // Base64 grows the text by a third, and the extra 8 leave room for padding: 10 bytes need 16
    // characters and get 21. The text is then cut to the length actually written, or to nothing on
    // failure.
    std::string out(text.size() * 4 / 3 + 8, '\0');
    const int n = XP_API_BASE64_ENCODE(reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()), &out[0], static_cast<int>(out.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}
