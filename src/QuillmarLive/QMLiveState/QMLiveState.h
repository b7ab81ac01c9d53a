// The base of every service screen. A screen is at once the observer of the service's request
// components and of the chat client: whichever screen registered last gets their replies, and the host
// registers each screen that becomes current. The base owns the two-item button menu (back, go), holds
// the components all screens share, turns the third failed keep-alive in a row into the disconnect
// screen, queues chat invitations for the overlay, and maps error codes to texts.
#pragma once
#include <string>
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"
#include "system/Touchpad.h"

class QMLiveStateHandler;
class CQMLive;
class Menu;
class CQMLiveMessageBox;
class CGLImage;
class QMVarnetLogin;
class QMVarnetMessage;
class QMVarnetUser;
class QMVarnetUserFriend;
class QMVarnetChat;

class QMLiveState : public QMVarnetObserver {
public:
    // Screen numbers (State()).
    enum {
        STATE_ONLINE = 0,
        STATE_PROFILE = 1,
        STATE_FRIENDS = 2,
        STATE_MENU = 3,
        STATE_LOGIN = 4,
        STATE_CHAT = 6,
        STATE_EDIT = 7,
        STATE_MESSAGE = 8,
        STATE_TROPHY = 9,
        STATE_CHAT_INVITATION = 10,
        STATE_DISCONNECT = 11,
    };
    enum { ITEM_BACK = 0, ITEM_GO = 1 };
    enum { REQUEST_KEEP_ALIVE = 16, REQUEST_LOGOUT = 17, CODE_NETWORK_ERROR = -2, CODE_TIMEOUT = 41 };
    enum { KEEP_ALIVE_FAILURES = 3 };
    enum { COUNTRY_COUNT = 83 };
    static const char k_country[COUNTRY_COUNT][3];

    QMLiveState(QMLiveStateHandler* host, bool cancel);
    ~QMLiveState() override;

    // The observer's calls the base answers.
    void OnMenuItemClicked(int id) override;
    void OnNetworkError() override;
    void OnRequestTimeout(int id) override;
    void OnRequestSuccess(int id, char* text, int length) override;
    void OnRequestFailure(int id, int code) override;
    void OnChatDisconnect(int code) override;
    void OnChatRoomInvitation(const char* room, const char* invitor, const char* reason, const char* password) override;
    void OnChatRoomMessage(const char* room, const char* from, const char* text) override;
    void OnChatRoomPresence(const char* room, const char* who, int presence) override;

    virtual int HandleEvent(const _event& e);
    virtual void SwitchState() = 0;
    virtual void Paint();
    virtual int UpdateAnimation();
    virtual int State() = 0;
    virtual bool IsProcess() = 0;
    virtual void PaintLoading();
    virtual void PaintAvatar(CGLImage* image, int x, int y, int w, int h);
    // A picture the service sent, scaled into (x, y, w, h); nothing for one without pixels.
    void PaintPicture(CGLImage* image, int x, int y, int w, int h);
    // Dims the whole screen under a box or the loading indicator.
    void DimScreen();
    // Cancels the pending requests of the message, user and friend components (not the login's).
    virtual void CancelRequest();

    void RegisterOnlineObject();
    void EnableGo(bool enable);
    static const char* GetErrorString(int code);
    static int CountryToIndex(const char* code);
    static const char* IndexToCountry(int index);
    static bool CheckInput(const char* text);
    static bool CheckEmail(const char* text);

    // The service's files by name (CQMLive::DataFileName); names that could leave the folder are refused.
    static bool SaveFileToLocal(const char* name, const char* data, int size);
    static bool LoadFileFromLocal(const char* name, char*& data, int& size);
    static bool SavePicToLocal(const char* id, const char* data, int size);
    static CGLImage* LoadPicFromLocal(const char* id);
    // A picture sent as Base64 text: decoded, kept under saveAs (".png" added) when given and it
    // decodes; an empty picture for no data.
    static CGLImage* PictureFromBase64(const char* text, int length, const char* saveAs);
    // The texts users send each other travel Base64-encoded; a text that does not decode gives "".
    static std::string DecodeBase64(const std::string& text);
    static std::string EncodeBase64(const std::string& text);

    QMLiveStateHandler* GetHost() const { return m_pHost; }
    Menu* GetMenu() const { return m_pMenu; }
    CQMLiveMessageBox* GetMessageBox() const { return m_pMessageBox; }

    static QMVarnetLogin* m_qm_login;
    static QMVarnetMessage* m_qm_message;
    static QMVarnetUser* m_qm_user;
    static QMVarnetUserFriend* m_qm_userFriend;
    static QMVarnetChat* m_qm_chat;
    static int m_instanceCount;
    static int m_frameCount;
    static int m_iKeepFailedCount;
    // The remember choice of the login form.
    static unsigned char m_bAutoLogin;

protected:
    // The host as itself, for what only the real host keeps (pending screens); null for a stand-in.
    CQMLive* Live() const;

    QMLiveStateHandler* m_pHost;
    Menu* m_pMenu;
    CQMLiveMessageBox* m_pMessageBox = nullptr;

    QMLiveState(const QMLiveState&) = delete;
    QMLiveState& operator=(const QMLiveState&) = delete;
};
